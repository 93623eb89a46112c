/*
 * Expands one calendar event into its instances that fall on a range of local days, then flattens
 * instances into the days they cover. The event's DTSTART, its length (DTEND or DURATION) and its
 * EXDATEs are read first. Each RRULE's occurrences and each RDATE then pass one filter that drops
 * excluded, repeated and out-of-range instants. The result is sorted, cut to the limit and read on
 * the local clock. The helpers resolve a property's zone, turn a time into local wall time and
 * give an instant that instances are compared and sorted by.
 */
#include "exchange/IcsExpansion.h"

#include <QSet>

#include <libical/ical.h>

#include <algorithm>

namespace brivane::exchange {

namespace {

// Gives an empty array when the property has no TZID parameter.
QByteArray tzidOf(icalproperty* property)
{
    icalparameter* parameter = icalproperty_get_first_parameter(property, ICAL_TZID_PARAMETER);
    return parameter ? QByteArray(icalparameter_get_tzid(parameter)) : QByteArray();
}

// The time of a date or date-time property with its zone.
icaltimetype timeOf(icalproperty* property, icalcomponent* event, const ZoneLookup& lookup)
{
    icaltimetype t;
    // An RDATE may hold a period instead of a time; then the period's start is used.
    if (icalproperty_isa(property) == ICAL_RDATE_PROPERTY) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(property);
        t = icaltime_is_null_time(value.time) ? value.period.start : value.time;
    } else if (lookup) {
        t = icalvalue_get_datetime(icalproperty_get_value(property));
    } else {
        t = icalproperty_get_datetime_with_component(property, event);
    }
    // Date values and UTC times carry no TZID to resolve.
    if (t.is_date || icaltime_is_utc(t))
        return t;
    const QByteArray tzid = tzidOf(property);
    if (!tzid.isEmpty()) {
        if (lookup)
            t.zone = lookup(tzid);
        else if (!t.zone)
            t = icalproperty_get_datetime_with_component(property, event);
    }
    return t;
}

WallTime wallTime(icaltimetype t, const IcsZone& local)
{
    if (t.is_date)
        return {QDate(t.year, t.month, t.day), QTime()};
    // A zoneless time, or any time when the local zone is floating, keeps its wall clock as given.
    if (t.zone && local.kind() != IcsZone::Kind::Floating)
        t = icaltime_convert_to_zone(t, local.zone());
    return {QDate(t.year, t.month, t.day), QTime(t.hour, t.minute, t.second)};
}

// An instant to compare instances with (floating and date values by their
// wall clock).
qint64 instantOf(const icaltimetype& t)
{
    // A zoneless time is converted as if its fields were UTC, so floating and date values compare
    // by their wall clock fields.
    if (t.is_date || !t.zone)
        return qint64(icaltime_as_timet(t));
    return qint64(icaltime_as_timet_with_zone(t, t.zone));
}

} // namespace

QList<EventInstance> expandEvent(icalcomponent* event, const IcsZone& local, const QDate& from,
                                 const QDate& to, const ZoneLookup& lookup, int limit, bool* capped)
{
    QList<EventInstance> result;
    if (capped)
        *capped = false;
    icalproperty* startProperty = icalcomponent_get_first_property(event, ICAL_DTSTART_PROPERTY);
    if (!startProperty)
        return result;
    const icaltimetype start = timeOf(startProperty, event, lookup);
    if (icaltime_is_null_time(start))
        return result;

    // The length of every instance: DTEND - DTSTART, or DURATION.
    qint64 length = -1;
    // Length is in seconds; for example, 09:00 to 10:30 gives 5400. It stays -1 when nothing gives
    // it, and instance ends are then left unset.
    if (icalproperty* end = icalcomponent_get_first_property(event, ICAL_DTEND_PROPERTY)) {
        const icaltimetype t = timeOf(end, event, lookup);
        if (!icaltime_is_null_time(t))
            length = instantOf(t) - instantOf(start);
    } else if (icalproperty* duration = icalcomponent_get_first_property(event, ICAL_DURATION_PROPERTY)) {
        length = icaldurationtype_as_int(icalproperty_get_duration(duration));
    } else if (start.is_date) {
        length = 86400;
    }

    // Exclusions are keyed by instant, so an EXDATE matches an occurrence at the same moment
    // whatever zone it is written in.
    QSet<qint64> excluded;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        excluded.insert(instantOf(timeOf(p, event, lookup)));

    QList<icaltimetype> found;
    QSet<qint64> seen;
    // The seen set drops an RDATE that repeats a rule occurrence. The range test uses the local
    // day, not the zone day.
    const auto take = [&](const icaltimetype& t) {
        const qint64 instant = instantOf(t);
        if (excluded.contains(instant) || seen.contains(instant))
            return;
        const QDate day = wallTime(t, local).date;
        if (day < from || day > to)
            return;
        seen.insert(instant);
        found << t;
    };

    // Instances are read in the event's own zone; a day on that clock may
    // be the day before or after on the local clock.
    const QDate firstZoneDay = from.addDays(-2);
    const QDate lastZoneDay = to.addDays(2);
    bool hasRule = false;
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RRULE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RRULE_PROPERTY)) {
        hasRule = true;
        const icalrecurrencetype rule = icalproperty_get_rrule(p);
        icalrecur_iterator* it = icalrecur_iterator_new(rule, start);
        if (!it)
            continue;
        for (icaltimetype t = icalrecur_iterator_next(it); !icaltime_is_null_time(t);
             t = icalrecur_iterator_next(it)) {
            const QDate zoneDay(t.year, t.month, t.day);
            // The iterator gives occurrences in ascending order, so the first day past the window
            // ends this rule.
            if (zoneDay > lastZoneDay)
                break;
            if (zoneDay < firstZoneDay)
                continue;
            // Occurrences take DTSTART's zone and date flag, so instantOf and wallTime read them
            // as they read DTSTART.
            t.zone = start.zone;
            t.is_date = start.is_date;
            take(t);
            // One occurrence past the limit is enough to mark the result capped; a limit of zero
            // or less sets no cap.
            if (limit > 0 && found.size() > limit) {
                if (capped)
                    *capped = true;
                break;
            }
        }
        icalrecur_iterator_free(it);
    }
    // Without a rule, DTSTART is the only base occurrence.
    if (!hasRule)
        take(start);
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY))
        take(timeOf(p, event, lookup));

    // Rule and RDATE occurrences arrive interleaved, so sorting is needed before the earliest ones
    // are kept.
    std::sort(found.begin(), found.end(),
              [](const icaltimetype& a, const icaltimetype& b) { return instantOf(a) < instantOf(b); });
    if (limit > 0 && found.size() > limit) {
        found.resize(limit);
        if (capped)
            *capped = true;
    }
    for (const icaltimetype& t : found) {
        EventInstance instance;
        instance.allDay = t.is_date;
        instance.start = wallTime(t, local);
        if (length >= 0) {
            if (t.is_date) {
                // The length is taken in whole days, at least one; for example, 172800 seconds
                // ends two days later, and 0 still ends one day later.
                instance.end = {instance.start.date.addDays(qMax<qint64>(1, length / 86400)), QTime()};
            } else {
                // The length is added to the instant, then read on the local clock.
                icaltimetype end = t.zone ? icaltime_convert_to_zone(t, icaltimezone_get_utc_timezone()) : t;
                icaltime_adjust(&end, 0, 0, 0, int(length));
                instance.end = wallTime(end, local);
            }
        }
        result << instance;
    }
    return result;
}

QList<QDate> coveredDays(const QList<EventInstance>& instances)
{
    QList<QDate> days;
    for (const EventInstance& instance : instances) {
        days << instance.start.date;
        // The end day is exclusive: an all-day instance from 3 May to 6 May covers 3, 4 and 5 May.
        // A timed instance adds only its start day.
        if (instance.allDay && instance.end.date.isValid()) {
            for (QDate day = instance.start.date.addDays(1); day < instance.end.date; day = day.addDays(1))
                days << day;
        }
    }
    std::sort(days.begin(), days.end());
    // Overlapping instances would otherwise list a day twice.
    days.erase(std::unique(days.begin(), days.end()), days.end());
    return days;
}

} // namespace brivane::exchange
