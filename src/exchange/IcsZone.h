#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QTime>

typedef struct _icaltimezone icaltimezone;

namespace brivane::exchange {

// A date and time of day on the wall clock of a zone (no instant).
struct WallTime
{
    QDate date;
    QTime time;
};

// The local time zone as the calendar files say it. The program keeps
// wall-clock times; a file names their zone (a TZID with its VTIMEZONE),
// or says UTC when the local zone is UTC, or leaves them floating when
// libical does not know the zone.
class IcsZone
{
public:
    enum class Kind { Named, Utc, Floating };

    // The zone of this IANA id ("Europe/Rome"); the system's zone when empty.
    explicit IcsZone(const QByteArray& ianaId = {});

    Kind kind() const { return m_kind; }
    QByteArray id() const { return m_id; }
    icaltimezone* zone() const { return m_zone; }

    // The VTIMEZONE block from the start of `firstYear`, as folded lines;
    // empty unless the zone is named.
    QByteArray vtimezone(int firstYear) const;

    // A local date and time as the value of a DATE-TIME property in this
    // zone ("20270112T093000", or "...Z" when the zone is UTC).
    QByteArray localText(const QDate& date, const QTime& time) const;
    // The same instant in UTC ("20270112T083000Z"); a floating zone keeps
    // the wall-clock text without "Z", as RFC 5545 asks of a floating rule.
    QByteArray utcText(const QDate& date, const QTime& time) const;

    // The local wall-clock date and time of an instant given in UTC.
    WallTime toLocal(const QDate& utcDate, const QTime& utcTime) const;

private:
    Kind m_kind = Kind::Floating;
    QByteArray m_id;
    icaltimezone* m_zone = nullptr;
};

// The date of a DATE value ("20270112").
QByteArray dateText(const QDate& date);

} // namespace brivane::exchange
