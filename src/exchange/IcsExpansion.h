#pragma once

#include "exchange/IcsZone.h"

#include <QByteArray>
#include <QDate>
#include <QList>

#include <functional>

typedef struct icalcomponent_impl icalcomponent;

namespace brivane::exchange {

// The zone a TZID names, or nullptr when it names none that is known.
using ZoneLookup = std::function<icaltimezone*(const QByteArray& tzid)>;

// One instance of an event, on the local wall clock.
struct EventInstance
{
    WallTime start;
    WallTime end; // invalid date when the event gives no end
    bool allDay = false;
};

// The instances of a VEVENT as an RFC 5545 expander gives them: DTSTART
// and every RRULE through libical's recurrence iterator, every RDATE, less
// the EXDATEs, each on the local wall clock. The event's own times are
// read in their zone: the zone its TZID names (through `lookup` when given,
// else through the VTIMEZONEs of the calendar the event sits in), UTC, or
// floating. Only instances whose local start day lies in [from, to] are
// returned, in order, each once. `limit` caps the count (0: no cap); when
// it is reached `*capped` is set.
QList<EventInstance> expandEvent(icalcomponent* event, const IcsZone& local, const QDate& from,
                                 const QDate& to, const ZoneLookup& lookup = {}, int limit = 0,
                                 bool* capped = nullptr);

// The local days an event covers: the start day of each instance, and for
// an all-day instance every day up to its (exclusive) end.
QList<QDate> coveredDays(const QList<EventInstance>& instances);

} // namespace brivane::exchange
