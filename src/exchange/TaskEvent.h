#pragma once

#include "agenda/Task.h"
#include "exchange/IcsZone.h"

#include <QDate>
#include <QLocale>
#include <QString>

namespace brivane::platform {
class ContentLineWriter;
}

namespace brivane::exchange {

// What every VEVENT of one export shares.
struct EventContext
{
    const IcsZone* zone = nullptr;
    QString identity; // the archive's, for the UIDs
    QByteArray stamp; // DTSTAMP, UTC
    // The days the export covers. Without a chosen period every task is
    // written whole and its rule runs open-ended; the period then only
    // bounds the single dates that correct a rule (see writeTaskEvent).
    QDate periodFrom;
    QDate periodTo;
    bool chosenPeriod = false;
    int lookAheadDays = 5; // how many days ahead important tasks are announced
    QLocale locale;
    QString programFolder; // where attachments stored by name are kept
};

enum class EventOutcome {
    Written,
    OutsidePeriod, // no day in the chosen period
    NeverOccurs,   // no day at all: the row is not written
};

// Writes the VEVENT of one task so that an RFC 5545 expander gives exactly
// the days the day-selection statement gives:
//   one-shot     DTSTART on its day; an all-day span is one multi-day
//                event, a timed span a daily series with UNTIL (one
//                instance a day at its time, as the program shows it)
//   every day    RRULE:FREQ=DAILY from its start
//   monthly      FREQ=MONTHLY[;INTERVAL=2];BYMONTHDAY=d from the first day
//   weekly       FREQ=WEEKLY;BYDAY=..; odd or even ISO weeks as
//                FREQ=YEARLY;BYWEEKNO=<weeks 2-51 of that parity>;BYDAY=..
//                with the days of weeks 1, 52 and 53 as RDATEs over the period
//   yearly       FREQ=YEARLY[;INTERVAL=2];BYMONTH=m;BYMONTHDAY=d; by the
//                ISO week-year on 29 December - 3 January: a BYDAY filter
//                keeps the years where week-year and calendar year agree,
//                the others are RDATEs over the period
// An expiry is UNTIL at the end of its day. `earliestYear` is lowered to
// the first year the event names (for the VTIMEZONE).
EventOutcome writeTaskEvent(const agenda::Task& task, const EventContext& context,
                            platform::ContentLineWriter& out, int* earliestYear);

// A stored time text read as the modify dialog reads it (first two and last
// two characters); an invalid time when it is blank or no time of day.
QTime storedTimeOfDay(const QString& stored);

} // namespace brivane::exchange
