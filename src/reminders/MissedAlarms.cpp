/*
 * Detects forward leaps of the clock between ticks and lists the alarms that fell inside a leapt
 * span, reading each date's alarm list from the database. It then formats those alarms into a
 * single popup. ClockJump keeps only the previous tick.
 */
#include "reminders/MissedAlarms.h"

#include "agenda/DateFormat.h"

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::reminders {

std::optional<ClockJump::Span> ClockJump::tick(const QDateTime& now)
{
    const QDateTime last = m_last;
    m_last = now;
    // The first tick, a gap of at most the threshold, or a clock set back yields nothing. Example:
    // ticks at 10:00:00 and 10:01:01 are 61 seconds apart and form a span.
    if (!last.isValid() || last.secsTo(now) <= kThresholdSeconds)
        return std::nullopt;
    return Span{last, now};
}

bool missedAlarms(const QSqlDatabase& db, const QDateTime& from, const QDateTime& to,
                  QList<MissedAlarm>& missed, QString* error)
{
    missed.clear();
    QList<AlarmEntry> entries;
    // Every calendar date touched by the span is read, so a leap across midnight covers both days.
    for (QDate day = from.date(); day.isValid() && day <= to.date(); day = day.addDays(1)) {
        if (!loadAlarmList(db, day, entries, error))
            return false;
        for (const AlarmEntry& entry : std::as_const(entries)) {
            if (!entry.time.isValid())
                continue;
            const QDateTime at(day, entry.time);
            // from is excluded, since that tick was already evaluated.
            if (at > from && at <= to)
                missed << MissedAlarm{entry, at};
        }
    }
    // A stable sort keeps list order among alarms at the same moment.
    std::stable_sort(missed.begin(), missed.end(),
                     [](const MissedAlarm& a, const MissedAlarm& b) { return a.at < b.at; });
    return true;
}

PopupContent missedAlarmsPopup(const QList<MissedAlarm>& missed, const QDate& today)
{
    PopupContent popup;
    popup.title = u"Missed alarms:"_s;
    popup.height = 80 + 16 * int(missed.size());
    for (const MissedAlarm& alarm : missed) {
        QString when = agenda::formatTime(alarm.at.time(), u"hh:mm"_s);
        if (alarm.at.date() != today)
            when =
                agenda::formatDate(alarm.at.date(), u"dddd d mmmm"_s) + QLatin1Char(' ') + when;
        popup.text += u"              "_s + when + u" missed -> "_s +
                      alarm.entry.id + QLatin1Char('\n');
    }
    return popup;
}

} // namespace brivane::reminders
