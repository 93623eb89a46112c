#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QTime>

namespace brivane::reminders {

// One row of the alarm list: a task of today not done and not suspended.
struct AlarmEntry
{
    QDate day; // the date whose list holds it
    qint64 codimp = 0;
    QString id;
    QString flag;
    QString orario;
    bool important = false; // anticipa "Y"
    QTime time; // invalid when the start time is blank or unreadable: never rings
};

// The minute a start time text names ("hh:mm", also with "." or the
// locale's separator); invalid for a blank "  :  " or anything else.
QTime alarmTime(const QString& orario);
// The same with the locale's time separator given, for a loop over many rows.
QTime alarmTime(const QString& orario, const QString& separatorOfLocale);

// Reads the alarm list of a day (today's tasks not done for it, not
// suspended, in time order) into memory, so the one-second tick never
// queries the archive.
bool loadAlarmList(const QSqlDatabase& db, const QDate& day, QList<AlarmEntry>& entries, QString* error = nullptr);

// Decides which alarms ring at a tick. Every wall-clock second after the
// last evaluated one is evaluated, at most a minute back, so a late or
// stalled timer still rings a task once, a woken computer does not ring an
// hour of old alarms, and no second is evaluated twice.
class AlarmSchedule
{
public:
    static constexpr int kMaxCatchUpSeconds = 60;

    void setEntries(const QDate& day, const QList<AlarmEntry>& entries);
    const QList<AlarmEntry>& entries() const { return m_entries; }
    QDate day() const { return m_day; }
    bool isLoaded() const { return m_day.isValid(); }

    // The entries whose start second lies in the evaluated span, in list
    // order, then the snoozed ones that come due (each once).
    QList<AlarmEntry> due(const QDateTime& now);
    // Forgets the last evaluated second (the next tick evaluates only itself).
    void restart() { m_lastEvaluated = -1; }
    // Counts every second up to `now` as evaluated, ringing nothing: the
    // alarms of a span the clock leapt over are reported as missed instead.
    void skipTo(const QDateTime& now) { m_lastEvaluated = now.toSecsSinceEpoch(); }

    // Rings the entry once more at `at` (a snoozed alarm). Snoozes outlive
    // list reloads; a reload of the same day drops those whose task left
    // the list (done, suspended or deleted meanwhile).
    void snooze(const AlarmEntry& entry, const QDateTime& at);
    // Removes and returns the snoozed entries due at or before `upTo`.
    QList<AlarmEntry> takeSnoozedUpTo(const QDateTime& upTo);
    qsizetype snoozedCount() const { return m_snoozed.size(); }

private:
    struct Snoozed
    {
        AlarmEntry entry;
        qint64 at = 0;
    };

    QDate m_day;
    QList<AlarmEntry> m_entries;
    // The second each entry rings, as seconds since the epoch; -1 never.
    QList<qint64> m_ringSeconds;
    qint64 m_lastEvaluated = -1;
    QList<Snoozed> m_snoozed;
};

// " " + description + "!", cut to 43 characters and "..." beyond 46.
QString alarmTaskText(const QString& description);

} // namespace brivane::reminders
