#pragma once

#include "reminders/AlarmSchedule.h"
#include "reminders/Announcements.h"

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <optional>

namespace brivane::reminders {

// Notices the clock leaping forward between two ticks: the machine slept,
// or a virtual machine was suspended. Ticks up to a minute apart are a late
// timer, which the alarm schedule catches up by itself.
class ClockJump
{
public:
    static constexpr qint64 kThresholdSeconds = AlarmSchedule::kMaxCatchUpSeconds;

    struct Span
    {
        QDateTime from; // the last tick before the leap, already evaluated
        QDateTime to;   // the tick after it
    };

    // Records a tick; returns the span leapt over when this tick lies more
    // than the threshold after the previous one. A clock set back is no leap.
    std::optional<Span> tick(const QDateTime& now);

private:
    QDateTime m_last;
};

// An alarm that fell in a span the program did not see.
struct MissedAlarm
{
    AlarmEntry entry;
    QDateTime at;
};

// The alarms of every date from `from` to `to` whose start time lies after
// `from` and at or before `to`, in time order: each date's alarm list (its
// tasks not done for it and not suspended), read from the archive.
bool missedAlarms(const QSqlDatabase& db, const QDateTime& from, const QDateTime& to,
                  QList<MissedAlarm>& missed, QString* error = nullptr);

// The one notice of the alarms missed while the machine slept: each with
// its date (when not `today`) and time.
PopupContent missedAlarmsPopup(const QList<MissedAlarm>& missed, const QDate& today);

} // namespace brivane::reminders
