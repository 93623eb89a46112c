/*
 * Maps a local zone id to one of three kinds and writes dates and times as iCalendar text through
 * libical. The constructor picks the kind: a set of UTC aliases becomes Utc, an id that libical
 * has built in becomes Named, and anything else becomes Floating. localText writes the wall-clock
 * fields as they are, while utcText and toLocal convert between the zone and UTC. vtimezone gives
 * the zone's own definition, trimmed to a first year.
 */
#include "exchange/IcsZone.h"

#include <QTimeZone>

#include <libical/ical.h>

namespace brivane::exchange {

namespace {

// A DATE-TIME (is_date 0) with the given zone attached; callers pass null when no conversion is
// wanted.
icaltimetype icalTime(const QDate& date, const QTime& time, icaltimezone* zone)
{
    icaltimetype t = icaltime_null_time();
    t.year = date.year();
    t.month = date.month();
    t.day = date.day();
    t.hour = time.hour();
    t.minute = time.minute();
    t.second = time.second();
    t.is_date = 0;
    t.zone = zone;
    return t;
}

// Zero-pads each field, e.g. 2027-01-12 09:30:05 gives "20270112T093005", with "Z" added only for
// UTC.
QByteArray dateTimeText(const icaltimetype& t, bool utc)
{
    QByteArray text = QByteArray::number(t.year).rightJustified(4, '0') +
                      QByteArray::number(t.month).rightJustified(2, '0') +
                      QByteArray::number(t.day).rightJustified(2, '0') + 'T' +
                      QByteArray::number(t.hour).rightJustified(2, '0') +
                      QByteArray::number(t.minute).rightJustified(2, '0') +
                      QByteArray::number(t.second).rightJustified(2, '0');
    if (utc)
        text += 'Z';
    return text;
}

} // namespace

QByteArray dateText(const QDate& date)
{
    return QByteArray::number(date.year()).rightJustified(4, '0') +
           QByteArray::number(date.month()).rightJustified(2, '0') +
           QByteArray::number(date.day()).rightJustified(2, '0');
}

IcsZone::IcsZone(const QByteArray& ianaId)
{
    // The system id can itself be empty; that case ends as Floating below.
    m_id = ianaId.isEmpty() ? QTimeZone::systemTimeZoneId() : ianaId;
    if (m_id == "UTC" || m_id == "Etc/UTC" || m_id == "Etc/Universal" || m_id == "Universal" ||
        m_id == "Zulu" || m_id == "Etc/Zulu" || m_id == "Etc/GMT" || m_id == "GMT") {
        m_kind = Kind::Utc;
        m_zone = icaltimezone_get_utc_timezone();
        return;
    }
    // An id libical does not know gives null here, and the zone becomes Floating, so its times
    // carry neither TZID nor Z.
    m_zone = m_id.isEmpty() ? nullptr : icaltimezone_get_builtin_timezone(m_id.constData());
    m_kind = m_zone ? Kind::Named : Kind::Floating;
}

QByteArray IcsZone::vtimezone(int firstYear) const
{
    if (m_kind != Kind::Named)
        return {};
    icalcomponent* builtin = icaltimezone_get_component(m_zone);
    if (!builtin)
        return {};
    // The clone is trimmed and renamed instead of libical's own component, and it is freed at the
    // end.
    icalcomponent* copy = icalcomponent_new_clone(builtin);
    icaltimetype from = icaltime_null_time();
    from.year = firstYear;
    from.month = 1;
    from.day = 1;
    from.zone = icaltimezone_get_utc_timezone();
    // Keeps the rules that apply from 1 January of firstYear (in UTC) on.
    icaltimezone_truncate_vtimezone(copy, from, icaltime_null_time(), 1);
    // libical's own TZIDs carry a prefix that other programs do not know.
    if (icalproperty* tzid = icalcomponent_get_first_property(copy, ICAL_TZID_PROPERTY))
        icalproperty_set_tzid(tzid, m_id.constData());
    // The _r variant returns a buffer the caller owns; it is copied into the QByteArray before
    // being freed.
    char* text = icalcomponent_as_ical_string_r(copy);
    QByteArray block(text);
    icalmemory_free_buffer(text);
    icalcomponent_free(copy);
    return block;
}

QByteArray IcsZone::localText(const QDate& date, const QTime& time) const
{
    // No conversion is done: in a UTC zone the wall clock is UTC, so only the trailing Z depends
    // on the kind.
    return dateTimeText(icalTime(date, time, nullptr), m_kind == Kind::Utc);
}

QByteArray IcsZone::utcText(const QDate& date, const QTime& time) const
{
    if (m_kind == Kind::Floating)
        return dateTimeText(icalTime(date, time, nullptr), false);
    // In a Named zone the offset for that date applies, e.g. 09:30 on 1 July in Europe/Rome
    // (UTC+2) gives "...T073000Z".
    icaltimetype local = icalTime(date, time, m_zone);
    icaltimetype utc = icaltime_convert_to_zone(local, icaltimezone_get_utc_timezone());
    return dateTimeText(utc, true);
}

WallTime IcsZone::toLocal(const QDate& utcDate, const QTime& utcTime) const
{
    // A floating zone has no offset, so the given values come back unchanged as wall-clock time.
    if (m_kind == Kind::Floating)
        return {utcDate, utcTime};
    icaltimetype t = icalTime(utcDate, utcTime, icaltimezone_get_utc_timezone());
    const icaltimetype local = icaltime_convert_to_zone(t, m_zone);
    return {QDate(local.year, local.month, local.day), QTime(local.hour, local.minute, local.second)};
}

} // namespace brivane::exchange
