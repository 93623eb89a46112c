#!/usr/bin/python3
"""Reads an iCalendar file with python3-icalendar and expands every VEVENT
with python3-dateutil, a reader and an expander that share no code with the
organizer or libical. Prints one line "UID yyyy-mm-dd" per day an event
covers between two dates (an all-day event covers every day up to DTEND),
then "events N" and "todos N" with the to-do items' UID and PRIORITY."""
import datetime as dt
import sys

from dateutil.rrule import rruleset, rrulestr
from icalendar import Calendar


def as_datetime(value):
    return value if isinstance(value, dt.datetime) else dt.datetime.combine(value, dt.time())


def main(path, first, last):
    with open(path, "rb") as handle:
        calendar = Calendar.from_ical(handle.read())
    lo = dt.datetime.fromisoformat(first)
    hi = dt.datetime.fromisoformat(last) + dt.timedelta(days=1)
    events = 0
    for event in calendar.walk("VEVENT"):
        events += 1
        uid = str(event["UID"])
        start = event["DTSTART"].dt
        all_day = not isinstance(start, dt.datetime)
        begin = as_datetime(start)
        days = 1
        if all_day and "DTEND" in event:
            days = max(1, (event["DTEND"].dt - start).days)
        instances = rruleset()
        if "RRULE" in event:
            instances.rrule(rrulestr(event["RRULE"].to_ical().decode(), dtstart=begin))
        else:
            instances.rdate(begin)
        extra = event.get("RDATE", [])
        for group in extra if isinstance(extra, list) else [extra]:
            for value in group.dts:
                instances.rdate(as_datetime(value.dt))
        zone = None if all_day else begin.tzinfo
        a = (lo - dt.timedelta(days=days)) if all_day else (lo - dt.timedelta(days=1)).replace(tzinfo=zone)
        b = hi if all_day else (hi + dt.timedelta(days=1)).replace(tzinfo=zone)
        seen = set()
        for instance in instances.between(a, b, inc=True):
            if not all_day and zone is not None:
                instance = instance.astimezone(zone)
            for offset in range(days):
                day = (instance + dt.timedelta(days=offset)).date()
                if lo.date() <= day < hi.date() and day not in seen:
                    seen.add(day)
                    print(uid, day.isoformat())
    print("events", events)
    for todo in calendar.walk("VTODO"):
        print("todo", str(todo["UID"]), int(todo.get("PRIORITY", 0)), str(todo.get("STATUS", "")),
              str(todo["SUMMARY"]).replace(" ", "_"))


if __name__ == "__main__":
    main(*sys.argv[1:4])
