#pragma once

#include "agenda/DoneState.h"
#include "agenda/TaskEntry.h"
#include "exchange/IcsExpansion.h"

#include <QDate>
#include <QList>
#include <QLocale>
#include <QString>

#include <optional>

typedef struct icalcomponent_impl icalcomponent;

namespace brivane::exchange {

// One task an event becomes, as an entry dialog would hold it.
struct PlannedTask
{
    QString part; // which task of the event, stable for the same event
    agenda::TaskEntry entry;
    std::optional<agenda::DoneState> done; // the done tick our own files carry
};

// What one event of a calendar file becomes, and what the summary says of it.
struct MappedEvent
{
    QString uid;
    QString title;
    QDate firstDay;       // local day of DTSTART
    bool repeats = false; // "from <day>" rather than "on <day>"
    bool listed = false;  // named in the summary with its reason and action
    bool skipped = false;
    QString reason;
    QString action;
    QList<PlannedTask> tasks;

    // What the tasks cannot hold, for the summary's last line.
    bool alarmNotKept = false;
    bool allDayAlarmNotKept = false;
    bool otherCategories = false;
    bool attendees = false;
    bool embeddedAttachment = false;
    bool titleCut = false;
    int unreadableProperties = 0;
};

struct MappingContext
{
    const IcsZone* local = nullptr;
    ZoneLookup zones;
    QDate today;
    QDate horizon; // single occurrences are imported up to this day
    QLocale locale;
};

// The day up to which the occurrences of rules no task kind holds are
// imported: 31 December of the year after next.
QDate importHorizon(const QDate& today);

// The most occurrences one event may become.
inline constexpr int kMaxOccurrences = 1000;

// Maps one event (a series with its moved or changed occurrences) to tasks:
//   a single event            a one-shot task, or a one-shot span when it
//                             lasts a day or more
//   every day                 an every-day task (with an end: a span)
//   weekly, monthly, yearly   one task per weekday, day of month or month
//                             and day; every 2 weeks, months or years by the
//                             parity of the first occurrence; every 3, 4, 6
//                             or 12 months as yearly tasks; an end as expiry
// The tasks must give exactly the event's local days: a rule is cut into
// pieces around excluded or moved dates (each piece a task of the same
// kind, a piece of one day a one-shot task), added dates become one-shot
// tasks, a fortnightly series across an ISO week 53 becomes one task per
// stretch of weeks of one parity. Each task's days are checked against the
// expansion. Whatever no kind holds becomes one one-shot task per occurrence
// up to the horizon, or is skipped when that makes more than
// kMaxOccurrences. An event of our own export is restored from its
// X-BRIVANE properties when its days are still theirs.
MappedEvent mapEvent(icalcomponent* event, const QList<icalcomponent*>& overrides,
                     const MappingContext& context);

} // namespace brivane::exchange
