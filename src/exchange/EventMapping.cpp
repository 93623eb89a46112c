/*
 * Maps one iCalendar event, with the components that override its occurrences, onto agenda task
 * entries for import. Mapper::run reads the event's fields and alarms, finds the local day of
 * DTSTART and collects the overrides. It then tries, in order, to restore a task this program
 * wrote (its X-BRIVANE-* properties), to import a lone occurrence as a one-shot task, and to keep
 * an RRULE as one or more recurring tasks. Failing those, it imports each occurrence up to the
 * horizon as a one-shot task. Every recurring candidate is checked by regenerating its days from
 * the row TaskWriter would store and comparing them with the expanded occurrences. MappedEvent
 * gathers the tasks and the flags, reason and action text describing the import.
 */
#include "exchange/EventMapping.h"

#include "agenda/DateFormat.h"
#include "agenda/IsoWeek.h"
#include "agenda/TaskDays.h"
#include "agenda/TaskWriter.h"
#include "agenda/TimeText.h"
#include "exchange/EventAttachment.h"
#include "platform/ContentLine.h"
#include "store/SqlDate.h"

#include <QHash>
#include <QMap>
#include <QSet>

#include <libical/ical.h>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::exchange {

namespace {

using agenda::TaskDays;
using agenda::TaskEntry;
using agenda::TaskKind;

// keepRule gives up on a rule that needs more than this many tasks and the event falls back to
// single occurrences.
constexpr int kMaxTasksPerEvent = 20;
// Upper bound on expanded instances; when it is hit, `capped` is set and restoring or keeping a
// rule is refused.
constexpr int kMaxExpansion = 100000;
// Titles are cut to this length and `titleCut` records the cut.
constexpr int kDescriptionLength = 255;
// Only the first CONTACT is kept, cut to this many characters.
constexpr int kLinkLength = 50;

// A null C string from libical becomes a null QString.
QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

// libical ends its BY* arrays with ICAL_RECURRENCE_ARRAY_MAX; counts entries before it, never more
// than `size`.
int arrayCount(const short* array, int size)
{
    int n = 0;
    while (n < size && array[n] != ICAL_RECURRENCE_ARRAY_MAX)
        ++n;
    return n;
}

// ---- the event's own fields ------------------------------------------------

struct EventFields
{
    QString title;
    QString note;
    QString link;
    QString attachment;
    bool important = false;
    QHash<QString, QString> own; // X-BRIVANE-* by name
};

// Fills `mapped` with flags for what the task cannot hold (other categories, attendees, embedded
// attachments, unreadable properties). A blank title becomes "(no title)" and line breaks become
// spaces.
EventFields fieldsOf(icalcomponent* event, MappedEvent& mapped)
{
    EventFields fields;
    fields.title = text(icalcomponent_get_summary(event)).trimmed();
    if (fields.title.isEmpty())
        fields.title = u"(no title)"_s;
    fields.title.replace(u'\n', u' ');
    if (fields.title.size() > kDescriptionLength) {
        fields.title.truncate(kDescriptionLength);
        mapped.titleCut = true;
    }
    fields.note = text(icalcomponent_get_description(event));
    // The location joins the note on its own line, after any description.
    const QString location = text(icalcomponent_get_location(event)).trimmed();
    if (!location.isEmpty())
        fields.note += (fields.note.isEmpty() ? QString() : u"\n"_s) + u"Location: "_s + location;

    // Every CATEGORIES property is split on unescaped commas; "Important" in any case marks the
    // task important, and any other non-empty name sets otherCategories.
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_CATEGORIES_PROPERTY)) {
        for (const QString& category : platform::splitEscaped(text(icalproperty_get_categories(p)), u',')) {
            const QString name = platform::unescapeText(category).trimmed();
            if (name.compare(u"Important"_s, Qt::CaseInsensitive) == 0)
                fields.important = true;
            else if (!name.isEmpty())
                mapped.otherCategories = true;
        }
    }
    if (icalproperty* contact = icalcomponent_get_first_property(event, ICAL_CONTACT_PROPERTY))
        fields.link = text(icalproperty_get_contact(contact)).left(kLinkLength);
    if (icalcomponent_get_first_property(event, ICAL_ATTENDEE_PROPERTY))
        mapped.attendees = true;
    // Names are upper-cased and the ten-character "X-BRIVANE-" prefix stripped, so keys read as
    // "KIND", "START" and so on; a repeated name keeps its last value.
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_X_PROPERTY)) {
        const QString name = text(icalproperty_get_x_name(p)).toUpper();
        if (name.startsWith(u"X-BRIVANE-"_s))
            fields.own.insert(name.mid(10), platform::unescapeText(text(icalproperty_get_x(p))));
    }
    QString url;
    if (icalproperty* p = icalcomponent_get_first_property(event, ICAL_URL_PROPERTY))
        url = text(icalproperty_get_url(p));
    QString attachUri;
    // Only the first ATTACH given as a URI is used; an inline one is not kept and only sets
    // embeddedAttachment.
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_ATTACH_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_ATTACH_PROPERTY)) {
        icalattach* attach = icalproperty_get_attach(p);
        if (attach && icalattach_get_is_url(attach)) {
            if (attachUri.isEmpty())
                attachUri = text(icalattach_get_url(attach));
        } else {
            mapped.embeddedAttachment = true;
        }
    }
    // The own text is preferred, then URL, then the ATTACH URI, and the result is cut to 255
    // characters.
    fields.attachment = attachmentOf(fields.own.value(u"ATTACHMENT"_s), url, attachUri).left(255);
    // libical adds an X-LIC-ERROR property for each part it could not parse.
    mapped.unreadableProperties = icalcomponent_count_properties(event, ICAL_XLICERROR_PROPERTY);
    return fields;
}

// Alarms: one at the start is the task's own (a timed task rings at its
// start); one a day or more before makes the task important (announced
// ahead); any other cannot be kept.
void readAlarms(icalcomponent* event, bool allDay, EventFields& fields, MappedEvent& mapped)
{
    // Trigger cases: an absolute time is never kept; a relative offset of -86400 seconds or less
    // marks the task important; offset 0 on a timed event is the task's own ring and is ignored;
    // anything else, and offset 0 on an all-day event, is flagged not kept. Example: -PT15M is
    // -900 seconds, so it is flagged.
    for (icalcomponent* alarm = icalcomponent_get_first_component(event, ICAL_VALARM_COMPONENT); alarm;
         alarm = icalcomponent_get_next_component(event, ICAL_VALARM_COMPONENT)) {
        icalproperty* trigger = icalcomponent_get_first_property(alarm, ICAL_TRIGGER_PROPERTY);
        if (!trigger)
            continue;
        const icaltriggertype value = icalproperty_get_trigger(trigger);
        const bool absolute = !icaltime_is_null_time(value.time);
        const int seconds = absolute ? 0 : icaldurationtype_as_int(value.duration);
        if (!absolute && seconds <= -86400) {
            fields.important = true;
        } else if (absolute || seconds != 0 || allDay) {
            mapped.alarmNotKept = true;
            if (allDay)
                mapped.allDayAlarmNotKept = true;
        }
    }
}

// ---- tasks -----------------------------------------------------------------

QString fieldTime(const QTime& time, const QLocale& locale)
{
    // An invalid time gives the locale's blank time text; otherwise hours and minutes around the
    // locale's separator.
    if (!time.isValid())
        return agenda::blankTime(locale);
    return time.toString(u"hh"_s) + agenda::timeSeparator(locale) + time.toString(u"mm"_s);
}

struct Times
{
    QTime from;
    QTime to;
};

// The times a task shows for an instance: none for an all-day one; the
// start, and the end unless it is the start itself.
Times timesOf(const EventInstance& instance)
{
    // Seconds are dropped; an end on the start's own day and minute leaves `to` empty.
    Times times;
    if (instance.allDay)
        return times;
    times.from = QTime(instance.start.time.hour(), instance.start.time.minute());
    if (instance.end.date.isValid()) {
        const QTime end(instance.end.time.hour(), instance.end.time.minute());
        if (!(instance.end.date == instance.start.date && end == times.from))
            times.to = end;
    }
    return times;
}

// Whether an instance lasts a day or more (a span).
QDate lastDayOf(const EventInstance& instance)
{
    // Cases: no end gives the start day; an all-day DTEND is exclusive, so 5 to 6 May gives 5 May;
    // a timed event shorter than 24 hours stays on its start day even past midnight (22:00 to
    // 02:00); a longer one ends on the day of its last second, so 1 May 10:00 to 3 May 00:00 gives
    // 2 May.
    if (!instance.end.date.isValid())
        return instance.start.date;
    if (instance.allDay)
        return qMax(instance.start.date, instance.end.date.addDays(-1));
    // Both ends are taken as UTC wall times, so a clock change between them does not alter the
    // count.
    const qint64 seconds = QDateTime(instance.start.date, instance.start.time, Qt::UTC)
                               .secsTo(QDateTime(instance.end.date, instance.end.time, Qt::UTC));
    if (seconds < 86400)
        return instance.start.date;
    // The day of the end's last second.
    const QDateTime end = QDateTime(instance.end.date, instance.end.time, Qt::UTC).addSecs(-1);
    return end.date();
}

TaskEntry baseEntry(const EventFields& fields, const Times& times, const MappingContext& context)
{
    TaskEntry entry;
    entry.description = fields.title;
    entry.note = fields.note;
    entry.link = fields.link;
    entry.attachment = fields.attachment;
    entry.important = fields.important;
    entry.from = fieldTime(times.from, context.locale);
    entry.to = fieldTime(times.to, context.locale);
    return entry;
}

void setExpiry(TaskEntry& entry, const QDate& expiry, const MappingContext& context)
{
    entry.expiration = expiry.isValid();
    // Without an expiry the dialog's picker holds the working date (or the
    // viewed date when that is later); it is stored but never read.
    entry.expiry = expiry.isValid() ? expiry : qMax(context.today, entry.workingDate);
}

// A single occurrence: an expiry only when it spans past its start day, making the task a span up
// to its last day.
TaskEntry oneShot(const EventFields& fields, const EventInstance& instance, const MappingContext& context)
{
    TaskEntry entry = baseEntry(fields, timesOf(instance), context);
    entry.kind = TaskKind::OneShot;
    entry.workingDate = instance.start.date;
    const QDate last = lastDayOf(instance);
    setExpiry(entry, last > instance.start.date ? last : QDate(), context);
    return entry;
}

// The row the writer makes of an entry, read back as the statement reads it.
agenda::Task taskOf(const TaskEntry& entry, const MappingContext& context)
{
    // The entry goes through the same column building as a real insert, so the check reads exactly
    // what would be stored; a missing column reads as empty text.
    const agenda::TaskColumns columns =
        agenda::TaskWriter::insertColumns(entry, context.today, context.locale);
    agenda::Task task;
    const auto textOf = [&](const QString& name) {
        const QVariant value = columns.value(name);
        return value.isValid() ? value.toString() : QString();
    };
    task.flag = textOf(u"flag"_s);
    task.datefull = store::fromSqlDate(textOf(u"datefull"_s));
    task.data = textOf(u"data"_s);
    task.dayofweek = textOf(u"dayofweek"_s);
    task.dayofmonth = textOf(u"dayofmonth"_s);
    task.flagscad = textOf(u"flagscad"_s);
    task.scadenza = store::fromSqlDate(textOf(u"scadenza"_s));
    task.orario = textOf(u"orario"_s);
    task.orario2 = textOf(u"orario2"_s);
    return task;
}

// everyDay and parity pick the variant word; the plural just appends "s".
QString kindWord(const TaskEntry& entry, bool plural)
{
    QString word;
    switch (entry.kind) {
    case TaskKind::OneShot:
        word = entry.everyDay ? u"every-day task"_s : u"one-shot task"_s;
        break;
    case TaskKind::Yearly:
        word = entry.parity ? u"biennial task"_s : u"yearly task"_s;
        break;
    case TaskKind::Monthly:
        word = entry.parity ? u"bimonthly task"_s : u"monthly task"_s;
        break;
    case TaskKind::Weekly:
        word = entry.parity ? u"fortnightly task"_s : u"weekly task"_s;
        break;
    }
    return plural ? word + u's' : word;
}

// "1 weekly task and 2 one-shot tasks": the kinds of the rule first, the
// single tasks last.
QString tasksPhrase(const QList<PlannedTask>& tasks)
{
    // Counts are keyed by the kind's position in `order`, so the QMap yields a fixed sequence; a
    // one-shot and two weekly tasks give "2 weekly tasks and 1 one-shot task", three kinds "a, b
    // and c".
    QMap<int, std::pair<QString, int>> counts;
    for (const PlannedTask& task : tasks) {
        const QString singular = kindWord(task.entry, false);
        static const QStringList order{u"fortnightly task"_s, u"weekly task"_s,   u"bimonthly task"_s,
                                       u"monthly task"_s,     u"biennial task"_s, u"yearly task"_s,
                                       u"every-day task"_s,   u"one-shot task"_s};
        auto& entry = counts[int(order.indexOf(singular))];
        entry.first = singular;
        ++entry.second;
    }
    QStringList parts;
    for (const auto& [singular, count] : counts)
        parts << QString::number(count) + u' ' + (count == 1 ? singular : singular + u's');
    if (parts.size() == 1)
        return parts.first();
    const QString last = parts.takeLast();
    return parts.join(u", "_s) + u" and "_s + last;
}

// ---- rules -----------------------------------------------------------------

enum class Family { None, Daily, Weekly, Monthly, Yearly };

// family None means the rule fits no task kind; `reason` then says why.
struct RuleShape
{
    Family family = Family::None;
    bool parity = false;       // every 2 weeks, months or years
    QString reason;            // why no kind holds the rule (empty when one may)
    bool listedAnyway = false; // kept, but in other words (every 3 months as yearly tasks)
};

// Any frequency other than daily, weekly or monthly is worded in years.
QString everyText(int interval, icalrecurrencetype_frequency freq)
{
    QString unit;
    switch (freq) {
    case ICAL_DAILY_RECURRENCE:
        unit = u"days"_s;
        break;
    case ICAL_WEEKLY_RECURRENCE:
        unit = u"weeks"_s;
        break;
    case ICAL_MONTHLY_RECURRENCE:
        unit = u"months"_s;
        break;
    default:
        unit = u"years"_s;
        break;
    }
    return u"repeats every %1 %2"_s.arg(interval).arg(unit);
}

// Checks run in a fixed order and the first that fails sets the reason. A missing or zero interval
// counts as 1; `positioned` marks BYDAY entries such as 2MO, `fromEnd` negative BYMONTHDAY values.
RuleShape shapeOf(const icalrecurrencetype& rule)
{
    RuleShape shape;
    const int interval = rule.interval > 0 ? rule.interval : 1;
    const int byDay = arrayCount(rule.by_day, ICAL_BY_DAY_SIZE);
    bool positioned = false;
    for (int i = 0; i < byDay; ++i) {
        if (icalrecurrencetype_day_position(rule.by_day[i]) != 0)
            positioned = true;
    }
    const int byMonthDay = arrayCount(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE);
    bool fromEnd = false;
    for (int i = 0; i < byMonthDay; ++i) {
        if (rule.by_month_day[i] < 0)
            fromEnd = true;
    }
    const int byMonth = arrayCount(rule.by_month, ICAL_BY_MONTH_SIZE);

    switch (rule.freq) {
    case ICAL_SECONDLY_RECURRENCE:
        shape.reason = u"repeats every second"_s;
        return shape;
    case ICAL_MINUTELY_RECURRENCE:
        shape.reason = u"repeats every minute"_s;
        return shape;
    case ICAL_HOURLY_RECURRENCE:
        shape.reason = u"repeats every hour"_s;
        return shape;
    default:
        break;
    }
    // A single BYHOUR, BYMINUTE or BYSECOND value only sets the time; two or more give several
    // occurrences a day.
    if (arrayCount(rule.by_hour, ICAL_BY_HOUR_SIZE) > 1 ||
        arrayCount(rule.by_minute, ICAL_BY_MINUTE_SIZE) > 1 ||
        arrayCount(rule.by_second, ICAL_BY_SECOND_SIZE) > 1) {
        shape.reason = u"repeats several times a day"_s;
        return shape;
    }
    const bool monthlyOrYearly = rule.freq == ICAL_MONTHLY_RECURRENCE || rule.freq == ICAL_YEARLY_RECURRENCE;
    // In a monthly or yearly rule any BYDAY without BYSETPOS is refused like a positioned weekday;
    // with BYSETPOS the next check gives the reason.
    if (positioned ||
        (monthlyOrYearly && byDay > 0 && arrayCount(rule.by_set_pos, ICAL_BY_SETPOS_SIZE) == 0)) {
        shape.reason = u"repeats on a weekday position in the month"_s;
        return shape;
    }
    if (arrayCount(rule.by_set_pos, ICAL_BY_SETPOS_SIZE) > 0) {
        shape.reason = u"repeats on chosen positions (BYSETPOS)"_s;
        return shape;
    }
    if (arrayCount(rule.by_week_no, ICAL_BY_WEEKNO_SIZE) > 0) {
        shape.reason = u"repeats on week numbers"_s;
        return shape;
    }
    if (arrayCount(rule.by_year_day, ICAL_BY_YEARDAY_SIZE) > 0) {
        shape.reason = u"repeats on days of the year"_s;
        return shape;
    }
    if (fromEnd) {
        shape.reason = u"repeats on a day counted from the month's end"_s;
        return shape;
    }
    // A daily rule is kept only at interval 1 without month or month-day filters; with BYDAY it is
    // a weekly pattern on those weekdays.
    switch (rule.freq) {
    case ICAL_DAILY_RECURRENCE:
        if (interval != 1 || byMonth > 0 || byMonthDay > 0) {
            shape.reason = interval != 1 ? everyText(interval, rule.freq) : u"repeats on chosen days"_s;
            return shape;
        }
        shape.family = byDay > 0 ? Family::Weekly : Family::Daily;
        return shape;
    case ICAL_WEEKLY_RECURRENCE:
        // Interval 2 becomes the parity (fortnightly) form; 3 or more cannot be held.
        if (interval > 2) {
            shape.reason = everyText(interval, rule.freq);
            return shape;
        }
        if (byMonth > 0 || byMonthDay > 0) {
            shape.reason = u"repeats on chosen days"_s;
            return shape;
        }
        shape.family = Family::Weekly;
        shape.parity = interval == 2;
        return shape;
    case ICAL_MONTHLY_RECURRENCE:
        if (byMonth > 0) {
            shape.reason = u"repeats in chosen months"_s;
            return shape;
        }
        // Intervals 3, 4, 6 and 12 divide 12, so the months repeat each year: every 3 months from
        // 15 January gives 15 January, April, July and October, one yearly task per day. Interval
        // 5 is refused.
        if (interval == 1 || interval == 2) {
            shape.family = Family::Monthly;
            shape.parity = interval == 2;
        } else if (12 % interval == 0) {
            // The same months every year: yearly tasks.
            shape.family = Family::Yearly;
            shape.reason = everyText(interval, rule.freq);
            shape.listedAnyway = true;
        } else {
            shape.reason = everyText(interval, rule.freq);
        }
        return shape;
    case ICAL_YEARLY_RECURRENCE:
        // Every year or every other year only.
        if (interval > 2) {
            shape.reason = everyText(interval, rule.freq);
            return shape;
        }
        shape.family = Family::Yearly;
        shape.parity = interval == 2;
        return shape;
    default:
        shape.reason = u"repeats in a way no task kind holds"_s;
        return shape;
    }
}

// The task pattern of a piece that starts on `first`.
TaskEntry patternEntry(Family family, bool parity, const QDate& first, const TaskEntry& base,
                       const MappingContext& context)
{
    // Daily becomes an every-day one-shot task; monthly keeps the first day's day of month; yearly
    // keeps its month and day and counts years.
    TaskEntry entry = base;
    entry.workingDate = first;
    switch (family) {
    case Family::Daily:
        entry.kind = TaskKind::OneShot;
        entry.everyDay = true;
        break;
    case Family::Weekly:
        entry.kind = TaskKind::Weekly;
        entry.parity = parity;
        break;
    case Family::Monthly:
        entry.kind = TaskKind::Monthly;
        entry.parity = parity;
        entry.dayOfMonth = agenda::formatDate(first, u"dd"_s, context.locale);
        break;
    case Family::Yearly:
        entry.kind = TaskKind::Yearly;
        entry.parity = parity;
        entry.yearsCount = true;
        entry.monthDay = agenda::formatDate(first, u"mm/dd"_s, context.locale);
        break;
    case Family::None:
        break;
    }
    return entry;
}

// The key of what a task of the family holds fixed: the weekday 1 to 7, the day of the month, or
// month*100+day (14 March gives 314); daily instances all share key 0.
int groupKey(Family family, const QDate& day)
{
    switch (family) {
    case Family::Weekly:
        return day.dayOfWeek();
    case Family::Monthly:
        return day.day();
    case Family::Yearly:
        return day.month() * 100 + day.day();
    default:
        return 0;
    }
}

// How far the next day of a pattern may lie.
int nextDayReach(Family family)
{
    switch (family) {
    case Family::Daily:
        return 1;
    case Family::Weekly:
        return 31;
    case Family::Monthly:
        return 400;
    default:
        return 366 * 30;
    }
}

struct Piece
{
    // One task's worth of consecutive occurrences that its pattern produces with no day missing.
    QList<int> instances; // indexes into the instance list
    TaskEntry pattern;
    QDate next; // the pattern's next day after the piece (invalid: none within reach)
};

// Identifies a task by kind number, every-day and parity marks and working date, e.g. the kind's
// number then "P@2024-03-04" for a fortnightly task.
QString partKey(const TaskEntry& entry)
{
    return QString::number(int(entry.kind)) + (entry.everyDay ? u"T"_s : QString()) +
           (entry.parity ? u"P"_s : QString()) + u'@' + entry.workingDate.toString(Qt::ISODate);
}

// Whether a yearly rule falls on a day from 29 December to 3 January, where
// the ISO week-year may differ from the calendar year.
bool nearTurnOfYear(const icalrecurrencetype& rule, const QDate& start)
{
    QList<int> months;
    for (int i = 0; i < arrayCount(rule.by_month, ICAL_BY_MONTH_SIZE); ++i)
        months << rule.by_month[i];
    if (months.isEmpty())
        months << start.month();
    QList<int> days;
    for (int i = 0; i < arrayCount(rule.by_month_day, ICAL_BY_MONTHDAY_SIZE); ++i)
        days << rule.by_month_day[i];
    if (days.isEmpty())
        days << start.day();
    for (int month : months) {
        for (int day : days) {
            if ((month == 12 && day >= 29) || (month == 1 && day <= 3))
                return true;
        }
    }
    return false;
}

// The latest day an EXDATE, RDATE or moved occurrence names (on its own
// clock; a day either way does not matter here).
QDate lastNamedDay(icalcomponent* event, const QList<icalcomponent*>& overrides)
{
    // Dates are read as written, with no zone conversion; an RDATE period counts by its start.
    // With no date at all it returns 1 January of year 1, which leaves the caller's qMax
    // unchanged.
    QDate last;
    const auto note = [&last](const icaltimetype& t) {
        if (icaltime_is_null_time(t))
            return;
        const QDate day(t.year, t.month, t.day);
        if (day.isValid() && (!last.isValid() || day > last))
            last = day;
    };
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_EXDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_EXDATE_PROPERTY))
        note(icalproperty_get_exdate(p));
    for (icalproperty* p = icalcomponent_get_first_property(event, ICAL_RDATE_PROPERTY); p;
         p = icalcomponent_get_next_property(event, ICAL_RDATE_PROPERTY)) {
        const icaldatetimeperiodtype value = icalproperty_get_rdate(p);
        note(icaltime_is_null_time(value.time) ? value.period.start : value.time);
    }
    for (icalcomponent* override : overrides) {
        if (icalproperty* id = icalcomponent_get_first_property(override, ICAL_RECURRENCEID_PROPERTY))
            note(icalproperty_get_recurrenceid(id));
    }
    return last.isValid() ? last : QDate(1, 1, 1);
}

// ---- own files -------------------------------------------------------------

std::optional<TaskEntry> ownEntry(const EventFields& fields, const QList<EventInstance>& instances,
                                  const MappingContext& context, std::optional<agenda::DoneState>* done,
                                  QDate* checkFrom, QDate* checkTo)
{
    // Rebuilds the entry from the properties this program writes: KIND O, M, W or Y; START,
    // EXPIRY, DONE and both halves of PERIOD as yyyyMMdd; FROM and TO override the times. Returns
    // nothing for an invalid START, no instances, an unknown kind, a yearly DAY not four
    // characters long, a bad PERIOD or an empty check range.
    const QHash<QString, QString>& own = fields.own;
    const QString kind = own.value(u"KIND"_s);
    const QDate start = QDate::fromString(own.value(u"START"_s), u"yyyyMMdd"_s);
    if (!start.isValid() || instances.isEmpty())
        return std::nullopt;
    TaskEntry entry = baseEntry(fields, timesOf(instances.first()), context);
    if (own.contains(u"FROM"_s))
        entry.from = own.value(u"FROM"_s);
    if (own.contains(u"TO"_s))
        entry.to = own.value(u"TO"_s);
    entry.workingDate = start;
    entry.suspended = own.value(u"SUSPENDED"_s) == u"Y";
    // PARITY counts by its presence alone, whatever its value.
    entry.parity = own.contains(u"PARITY"_s);
    const QDate expiry = QDate::fromString(own.value(u"EXPIRY"_s), u"yyyyMMdd"_s);
    setExpiry(entry, expiry, context);
    if (kind == u"O") {
        entry.kind = TaskKind::OneShot;
        // OPTION "X" marks delete-after, "T" every-day.
        entry.deleteAfter = own.value(u"OPTION"_s) == u"X";
        entry.everyDay = own.value(u"OPTION"_s) == u"T";
    } else if (kind == u"M") {
        entry.kind = TaskKind::Monthly;
        // DAY is padded to two digits, so "5" becomes "05".
        entry.dayOfMonth = own.value(u"DAY"_s).rightJustified(2, u'0');
    } else if (kind == u"W") {
        entry.kind = TaskKind::Weekly;
    } else if (kind == u"Y") {
        entry.kind = TaskKind::Yearly;
        const QString day = own.value(u"DAY"_s);
        if (day.size() != 4)
            return std::nullopt;
        // 2000 is a leap year, so a DAY of 0229 still forms a valid date.
        entry.monthDay = agenda::formatDate(QDate(2000, day.left(2).toInt(), day.right(2).toInt()),
                                            u"mm/dd"_s, context.locale);
        entry.yearsCount = own.value(u"YEARS"_s) == u"SI";
    } else {
        return std::nullopt;
    }
    const QDate doneDay = QDate::fromString(own.value(u"DONE"_s), u"yyyyMMdd"_s);
    if (doneDay.isValid())
        *done = agenda::DoneState{doneDay, true};
    // The file gives the row's days exactly over the period it was written
    // for; they are compared from the first day to a little past the horizon.
    const QStringList period = own.value(u"PERIOD"_s).split(u'/');
    const QDate first = instances.first().start.date;
    const QDate periodFrom = period.size() == 2 ? QDate::fromString(period[0], u"yyyyMMdd"_s) : QDate();
    const QDate periodTo = period.size() == 2 ? QDate::fromString(period[1], u"yyyyMMdd"_s) : QDate();
    if (!periodFrom.isValid() || !periodTo.isValid())
        return std::nullopt;
    *checkFrom = qMax(first, periodFrom);
    *checkTo = qMin(periodTo, qMax(context.horizon, first.addYears(2)));
    // Example: PERIOD 20240101/20261231, first instance 2024-03-01, horizon 2026-12-31: the check
    // runs 2024-03-01 to min(2026-12-31, max(2026-12-31, 2026-03-01)), that is 2026-12-31.
    if (*checkFrom > *checkTo)
        return std::nullopt;
    return entry;
}

// ---- the mapper ------------------------------------------------------------

class Mapper
{
public:
    // Built for one event and run once; `context` is held by reference and must outlive the
    // mapper.
    Mapper(icalcomponent* event, const QList<icalcomponent*>& overrides, const MappingContext& context)
        : m_event(event), m_overrides(overrides), m_context(context)
    {
    }

    MappedEvent run();

private:
    // The limit applies before replaced occurrences are filtered out, so fewer than `limit` may
    // come back; moved occurrences are added as tasks of their own instead.
    QList<EventInstance> expand(const QDate& from, const QDate& to, int limit, bool* capped) const
    {
        QList<EventInstance> instances =
            expandEvent(m_event, *m_context.local, from, to, m_context.zones, limit, capped);
        if (m_overridden.isEmpty())
            return instances;
        QList<EventInstance> kept;
        for (const EventInstance& instance : instances) {
            if (!m_overridden.contains(std::pair(instance.start.date, instance.start.time)))
                kept << instance;
        }
        return kept;
    }
    void readOverrides();
    bool restoreOwn(const QList<EventInstance>& firstInstances);
    void single(const QList<EventInstance>& instances);
    bool keepRule(const RuleShape& shape, const icalrecurrencetype& rule);
    void occurrences(const QString& reason);
    void addOverrideTasks();
    bool verified(const PlannedTask& task, const QList<QDate>& days, const QDate& from,
                  const QDate& to) const;

    icalcomponent* m_event;
    QList<icalcomponent*> m_overrides;
    const MappingContext& m_context;
    MappedEvent m_mapped;
    EventFields m_fields;
    bool m_allDay = false;
    // Local start date and time of every occurrence an override replaces, cancelled ones included.
    QSet<std::pair<QDate, QTime>> m_overridden;
    // Fields and first instance of each override that is not cancelled.
    QList<std::pair<EventFields, EventInstance>> m_moved;
};

// Each RECURRENCE-ID is expanded as the DTSTART of an empty probe event, with its TZID, so it
// lands on the same local clock as the main event's instances and can match them. A cancelled
// override only removes its occurrence; an override without RECURRENCE-ID is ignored. Flags read
// from override fields are discarded.
void Mapper::readOverrides()
{
    for (icalcomponent* override : std::as_const(m_overrides)) {
        icalproperty* id = icalcomponent_get_first_property(override, ICAL_RECURRENCEID_PROPERTY);
        if (!id)
            continue;
        // The occurrence it replaces, read like a DTSTART on the local clock.
        icalcomponent* probe = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalproperty* asStart = icalproperty_new_dtstart(icalproperty_get_recurrenceid(id));
        if (icalparameter* tzid = icalproperty_get_first_parameter(id, ICAL_TZID_PARAMETER))
            icalproperty_add_parameter(asStart, icalparameter_new_clone(tzid));
        icalcomponent_add_property(probe, asStart);
        const QList<EventInstance> replaced =
            expandEvent(probe, *m_context.local, QDate(1, 1, 1), QDate(9999, 12, 31), m_context.zones);
        // Freeing the probe frees the DTSTART property added to it.
        icalcomponent_free(probe);
        for (const EventInstance& instance : replaced)
            m_overridden.insert({instance.start.date, instance.start.time});
        if (icalcomponent_get_status(override) == ICAL_STATUS_CANCELLED)
            continue;
        MappedEvent ignored;
        EventFields fields = fieldsOf(override, ignored);
        const QList<EventInstance> own =
            expandEvent(override, *m_context.local, QDate(1, 1, 1), QDate(9999, 12, 31), m_context.zones, 1);
        if (!own.isEmpty())
            m_moved.append({fields, own.first()});
    }
}

// Each moved occurrence becomes a one-shot task marked "moved@" with its day.
void Mapper::addOverrideTasks()
{
    for (const auto& [fields, instance] : std::as_const(m_moved)) {
        PlannedTask task;
        task.entry = oneShot(fields, instance, m_context);
        task.part = u"moved@"_s + instance.start.date.toString(Qt::ISODate);
        m_mapped.tasks << task;
    }
}

// The task's days over the range must equal the expected list exactly, in order and count.
bool Mapper::verified(const PlannedTask& task, const QList<QDate>& days, const QDate& from,
                      const QDate& to) const
{
    const TaskDays pattern = TaskDays::of(taskOf(task.entry, m_context), m_context.locale);
    return pattern.daysIn(from, to) == days;
}

MappedEvent Mapper::run()
{
    m_mapped.uid = text(icalcomponent_get_uid(m_event));
    icalproperty* startProperty = icalcomponent_get_first_property(m_event, ICAL_DTSTART_PROPERTY);
    m_fields = fieldsOf(m_event, m_mapped);
    m_mapped.title = m_fields.title;
    m_mapped.repeats = icalcomponent_get_first_property(m_event, ICAL_RRULE_PROPERTY) ||
                       icalcomponent_get_first_property(m_event, ICAL_RDATE_PROPERTY);
    // No DTSTART, or one that cannot be read, skips the event.
    if (!startProperty || icaltime_is_null_time(icalproperty_get_dtstart(startProperty))) {
        m_mapped.listed = m_mapped.skipped = true;
        m_mapped.action = u"skipped: its start cannot be read"_s;
        return m_mapped;
    }
    // A DATE-valued DTSTART makes the event all-day.
    m_allDay = icalproperty_get_dtstart(startProperty).is_date;
    readAlarms(m_event, m_allDay, m_fields, m_mapped);

    // The local day of DTSTART.
    bool capped = false;
    {
        // DTSTART alone, without rules, gives the local first day; it stays invalid if the
        // expansion yields nothing.
        icalcomponent* probe = icalcomponent_new(ICAL_VEVENT_COMPONENT);
        icalcomponent_add_property(probe, icalproperty_new_clone(startProperty));
        const QList<EventInstance> first =
            expandEvent(probe, *m_context.local, QDate(1, 1, 1), QDate(9999, 12, 31), m_context.zones, 1);
        icalcomponent_free(probe);
        if (!first.isEmpty())
            m_mapped.firstDay = first.first().start.date;
    }
    // Checked after firstDay is known, so a cancelled event still reports its day.
    if (icalcomponent_get_status(m_event) == ICAL_STATUS_CANCELLED) {
        m_mapped.listed = m_mapped.skipped = true;
        m_mapped.reason = u"cancelled"_s;
        m_mapped.action = u"skipped"_s;
        return m_mapped;
    }
    readOverrides();

    const int rules = icalcomponent_count_properties(m_event, ICAL_RRULE_PROPERTY);
    const bool hasExdate = icalcomponent_get_first_property(m_event, ICAL_EXDATE_PROPERTY);
    const bool hasRdate = icalcomponent_get_first_property(m_event, ICAL_RDATE_PROPERTY);

    // Expansion starts a day before firstDay so a zone shift cannot lose the first instance.
    if (!m_fields.own.value(u"KIND"_s).isEmpty()) {
        const QList<EventInstance> first =
            expand(m_mapped.firstDay.addDays(-1), QDate(9999, 12, 31), 1, &capped);
        if (restoreOwn(first))
            return m_mapped;
    }

    // Without an RRULE: expanding to one more than kMaxOccurrences tells whether there are too
    // many. Exactly one instance with no RDATE and no moved occurrence is a plain single task.
    if (rules == 0) {
        const QList<EventInstance> instances =
            expand(m_mapped.firstDay.addDays(-1), QDate(9999, 12, 31), kMaxOccurrences + 1, &capped);
        if (!hasRdate && m_moved.isEmpty() && instances.size() == 1) {
            single(instances);
        } else if (instances.isEmpty() && m_moved.isEmpty()) {
            m_mapped.listed = m_mapped.skipped = true;
            m_mapped.action = u"skipped: it has no occurrence"_s;
        } else if (instances.size() > kMaxOccurrences) {
            m_mapped.listed = m_mapped.skipped = true;
            m_mapped.reason = u"has added dates"_s;
            m_mapped.action = u"skipped: it has more than %1 occurrences"_s.arg(kMaxOccurrences);
        } else {
            for (const EventInstance& instance : instances) {
                PlannedTask task;
                task.entry = oneShot(m_fields, instance, m_context);
                task.part = u"on@"_s + instance.start.date.toString(Qt::ISODate);
                m_mapped.tasks << task;
            }
            addOverrideTasks();
            m_mapped.listed = true;
            m_mapped.reason = hasRdate ? u"has added dates"_s : u"has moved or changed occurrences"_s;
            m_mapped.action = u"imported as "_s + tasksPhrase(m_mapped.tasks);
        }
        return m_mapped;
    }

    m_mapped.repeats = true;
    // More than one RRULE always falls back to single occurrences.
    if (rules > 1) {
        occurrences(u"repeats by several rules"_s);
        return m_mapped;
    }
    const icalrecurrencetype rule =
        icalproperty_get_rrule(icalcomponent_get_first_property(m_event, ICAL_RRULE_PROPERTY));
    const RuleShape shape = shapeOf(rule);
    if (shape.family == Family::None) {
        occurrences(shape.reason);
        return m_mapped;
    }
    // keepRule returns true when it has kept tasks or skipped the event.
    if (keepRule(shape, rule))
        return m_mapped;
    // Fallback reason: the shape's own (a listed yearly form that failed checks), else one
    // keepRule set, else guessed from parity and the event's exceptions.
    QString reason = shape.reason;
    if (reason.isEmpty()) {
        if (m_mapped.reason.isEmpty()) {
            if (shape.family == Family::Yearly && shape.parity)
                reason = u"every 2 years across the turn of the year"_s;
            else if (shape.family == Family::Weekly && shape.parity)
                reason = u"every 2 weeks across an ISO week 53"_s;
            else if (hasExdate)
                reason = u"has excluded dates"_s;
            else if (hasRdate)
                reason = u"has added dates"_s;
            else if (!m_moved.isEmpty())
                reason = u"has moved or changed occurrences"_s;
            else
                reason = u"repeats in a way no task kind holds"_s;
        } else {
            reason = m_mapped.reason;
        }
    }
    occurrences(reason);
    return m_mapped;
}

// Returns false whenever the restored row would not reproduce the event, so run continues with
// normal mapping.
bool Mapper::restoreOwn(const QList<EventInstance>& firstInstances)
{
    std::optional<agenda::DoneState> done;
    QDate from;
    QDate to;
    const std::optional<TaskEntry> entry = ownEntry(m_fields, firstInstances, m_context, &done, &from, &to);
    if (!entry)
        return false;
    PlannedTask task;
    task.entry = *entry;
    task.done = done;
    // The event's days must still be the row's: nobody changed it elsewhere.
    bool capped = false;
    // The days are gathered from the expansion between the check bounds; reaching the cap counts
    // as a mismatch.
    const QList<QDate> days = coveredDays(expand(from, to, kMaxExpansion, &capped));
    if (capped || !verified(task, days, from, to))
        return false;
    m_mapped.tasks << task;
    return true;
}

void Mapper::single(const QList<EventInstance>& instances)
{
    PlannedTask task;
    task.entry = oneShot(m_fields, instances.first(), m_context);
    m_mapped.tasks << task;
}

// Expands the rule, cuts the occurrences into pieces each one task reproduces, and verifies every
// task. Returns false to fall back to single occurrences.
bool Mapper::keepRule(const RuleShape& shape, const icalrecurrencetype& rule)
{
    // COUNT or UNTIL makes the rule end.
    const bool finite = rule.count > 0 || !icaltime_is_null_time(rule.until);
    // How far the rule is expanded to check the tasks against it: past the
    // horizon and two years past the start; a fortnightly rule to the next
    // ISO week 53 after the horizon (at most seven years on); a yearly rule
    // every other year on a day at the turn of the year a whole calendar
    // cycle, where its week-year may break; other yearly rules 30 years.
    const QDate start = m_mapped.firstDay;
    // Example: start 2024-03-04, today 2025-01-10 gives end 2026-01-10; a yearly rule lifts it to
    // 30 years past the start, 2054-03-04, or 400 years when it is biennial near the turn of the
    // year. Fortnightly rules go 12 years past the later of horizon and start.
    QDate end = qMax(m_context.today, start).addYears(1);
    if (shape.family == Family::Weekly && shape.parity)
        end = qMax(m_context.horizon, start).addYears(12);
    if (shape.family == Family::Yearly)
        end = qMax(end, start.addYears(shape.parity && nearTurnOfYear(rule, start) ? 400 : 30));
    // Every excluded, added or moved date lies inside.
    end = qMax(end, lastNamedDay(m_event, m_overrides).addMonths(2));
    bool capped = false;
    // Hitting the cap falls back rather than trusting a partial expansion.
    const QList<EventInstance> instances = expand(start.addDays(-1), end, kMaxExpansion, &capped);
    if (capped)
        return false;
    if (instances.isEmpty() && m_moved.isEmpty()) {
        m_mapped.listed = m_mapped.skipped = true;
        m_mapped.action = u"skipped: it has no occurrence"_s;
        return true;
    }
    // Tasks of a rule hold one day per occurrence; any longer occurrence sets the reason run falls
    // back with.
    for (const EventInstance& instance : instances) {
        if (lastDayOf(instance) > instance.start.date) {
            m_mapped.reason = u"each occurrence lasts more than a day"_s;
            return false;
        }
    }
    const Family family = shape.family;
    const bool hasExdate = icalcomponent_get_first_property(m_event, ICAL_EXDATE_PROPERTY);
    const bool hasRdate = icalcomponent_get_first_property(m_event, ICAL_RDATE_PROPERTY);

    // Group the local days by what a task of the family keeps fixed.
    QMap<int, QList<int>> groups;
    // QMap keeps the groups in key order, and each group's instances in expansion order.
    for (int i = 0; i < instances.size(); ++i)
        groups[groupKey(family, instances[i].start.date)] << i;

    struct PieceInfo
    {
        Piece piece;
        bool open = false; // runs to the end of the expansion
        bool finalOfGroup = false;
        int group = 0;
    };
    QList<PieceInfo> pieces;
    int groupIndex = 0;
    // Within a group, walks from each uncovered instance along its pattern's days; the chain stops
    // at the first pattern day that is not an occurrence of the group, recorded as `next`.
    // Example: Mondays with 18 March excluded give a piece 4 to 11 March with next 18 March, then
    // a piece from 25 March on.
    for (const QList<int>& members : std::as_const(groups)) {
        QHash<QDate, int> byDay;
        for (int index : members)
            byDay.insert(instances[index].start.date, index);
        QSet<int> covered;
        for (int index : members) {
            if (covered.contains(index))
                continue;
            const EventInstance& first = instances[index];
            Piece piece;
            piece.pattern = patternEntry(family, shape.parity, first.start.date,
                                         baseEntry(m_fields, timesOf(first), m_context), m_context);
            const TaskDays days = TaskDays::of(taskOf(piece.pattern, m_context), m_context.locale);
            QDate day = first.start.date;
            piece.instances << index;
            covered.insert(index);
            while (true) {
                const QDate next = days.firstOnOrAfter(day.addDays(1), day.addDays(nextDayReach(family)));
                const auto found = byDay.constFind(next);
                if (!next.isValid() || found == byDay.cend() || covered.contains(*found)) {
                    piece.next = next;
                    break;
                }
                piece.instances << *found;
                covered.insert(*found);
                day = next;
            }
            // An endless rule whose piece reaches past `end` (or has no next day) is open: kept
            // without an expiry.
            const bool open = !finite && (!piece.next.isValid() || piece.next > end);
            pieces.append({piece, open, false, groupIndex});
        }
        // Every group has at least one member, so `pieces` is never empty here.
        pieces.last().finalOfGroup = true;
        ++groupIndex;
    }

    // Every piece that is not open ends; the last piece of a finite rule
    // ends with the rule's last occurrence when no day of its pattern lies
    // between.
    const QDate ruleLast = instances.isEmpty() ? QDate() : instances.last().start.date;
    QList<PlannedTask> tasks;
    QList<std::pair<PlannedTask, QList<QDate>>> checks;
    // For an endless fortnightly rule, pieces starting after the horizon are dropped and the
    // import is marked as truncated.
    const bool stretchesOnly = !finite && family == Family::Weekly && shape.parity;
    bool truncated = false;
    QHash<int, QDate> lastKeptOfGroup;
    QSet<int> truncatedGroups;
    int stretches = 0;
    for (const PieceInfo& info : std::as_const(pieces)) {
        const Piece& piece = info.piece;
        const EventInstance& first = instances[piece.instances.first()];
        const QDate lastDay = instances[piece.instances.last()].start.date;
        // A fortnightly stretch that starts after the horizon is not kept.
        if (stretchesOnly && first.start.date > m_context.horizon) {
            truncated = true;
            truncatedGroups.insert(info.group);
            continue;
        }
        PlannedTask task;
        QList<QDate> days;
        for (int index : piece.instances)
            days << instances[index].start.date;
        // A lone occurrence that is not open is simply a one-shot task on its day.
        if (piece.instances.size() == 1 && !info.open) {
            task.entry = oneShot(m_fields, first, m_context);
            task.part = u"on@"_s + first.start.date.toString(Qt::ISODate);
        } else {
            task.entry = piece.pattern;
            QDate expiry;
            if (!info.open) {
                expiry = lastDay;
                // A finite rule's last piece of a group may run to the rule's last occurrence, but
                // stops the day before its pattern's next day if that comes first. Example:
                // Mondays ending 24 June with the rule's last occurrence Thursday 27 June give
                // expiry 27 June, next Monday 1 July being later.
                if (finite && info.finalOfGroup) {
                    expiry = ruleLast;
                    if (piece.next.isValid() && piece.next <= expiry)
                        expiry = piece.next.addDays(-1);
                }
                // Days of a series that ends: a span, not an every-day task.
                task.entry.everyDay = false;
            }
            // An open piece passes an invalid date, so the task has no expiration.
            setExpiry(task.entry, expiry, m_context);
            task.part = partKey(task.entry);
            if (family == Family::Weekly && shape.parity)
                ++stretches;
        }
        lastKeptOfGroup[info.group] = lastDay;
        tasks << task;
        checks.append({task, days});
    }
    if (tasks.size() > kMaxTasksPerEvent)
        return false;
    // The earliest last kept day among truncated groups, shown in the action.
    QDate keptUpTo;
    for (int group : std::as_const(truncatedGroups)) {
        const QDate last = lastKeptOfGroup.value(group);
        if (last.isValid())
            keptUpTo = keptUpTo.isValid() ? qMin(keptUpTo, last) : last;
    }
    // Each task gives exactly its piece's days.
    for (const auto& [task, days] : checks) {
        // Each task is checked from its first day up to its expiry, or up to `end` when open;
        // expected days past that bound are dropped first.
        const QDate checkTo = task.entry.expiration ? task.entry.expiry : end;
        QList<QDate> within;
        for (const QDate& day : days) {
            if (day <= checkTo)
                within << day;
        }
        if (!verified(task, within, days.first(), checkTo))
            return false;
    }

    m_mapped.tasks = tasks;
    addOverrideTasks();
    // More pieces than groups means some group needed several tasks.
    const bool split = pieces.size() > groups.size() || truncated;
    // Only an import that differs from the plain rule is listed with a reason and action;
    // otherwise those are left as they are.
    if (shape.listedAnyway || split || hasExdate || hasRdate || !m_moved.isEmpty()) {
        m_mapped.listed = true;
        if (shape.listedAnyway)
            m_mapped.reason = shape.reason;
        else if (family == Family::Weekly && shape.parity && stretches > int(groups.size()))
            m_mapped.reason = u"every 2 weeks across an ISO week 53"_s;
        else if (family == Family::Yearly && shape.parity && split)
            m_mapped.reason = u"every 2 years across the turn of the year"_s;
        else if (hasExdate)
            m_mapped.reason = u"has excluded dates"_s;
        else if (hasRdate)
            m_mapped.reason = u"has added dates"_s;
        else if (!m_moved.isEmpty())
            m_mapped.reason = u"has moved or changed occurrences"_s;
        else
            m_mapped.reason = u"its days shift between time zones"_s;
        m_mapped.action = u"imported as "_s + tasksPhrase(m_mapped.tasks);
        if (truncated && keptUpTo.isValid())
            m_mapped.action += u", kept up to "_s + keptUpTo.toString(Qt::ISODate);
    }
    return true;
}

// Imports every occurrence from the day before firstDay up to the horizon as a one-shot task, plus
// moved ones. A one-instance probe past the horizon, up to 100 years on, tells whether the event
// goes on, which adds "up to" the horizon to the action.
void Mapper::occurrences(const QString& reason)
{
    m_mapped.listed = true;
    m_mapped.reason = reason;
    m_mapped.tasks.clear();
    bool capped = false;
    const QList<EventInstance> instances =
        expand(m_mapped.firstDay.addDays(-1), m_context.horizon, kMaxExpansion, &capped);
    bool more = false;
    const QList<EventInstance> later =
        expand(m_context.horizon.addDays(1), m_context.horizon.addYears(100), 1, &more);
    const bool goesOn = !later.isEmpty() || capped;
    const QString horizon = m_context.horizon.toString(Qt::ISODate);
    // Too many occurrences skip the event; when the cap was hit, the message names the cap instead
    // of the count.
    if (instances.size() > kMaxOccurrences) {
        m_mapped.skipped = true;
        m_mapped.action =
            capped
                ? u"skipped: more than %1 occurrences up to %2 are too many"_s.arg(kMaxExpansion).arg(horizon)
                : u"skipped: %1 occurrences up to %2 are too many"_s.arg(instances.size()).arg(horizon);
        return;
    }
    if (instances.isEmpty() && m_moved.isEmpty()) {
        m_mapped.skipped = true;
        m_mapped.action = u"skipped: it has no occurrence"_s;
        return;
    }
    for (const EventInstance& instance : instances) {
        PlannedTask task;
        task.entry = oneShot(m_fields, instance, m_context);
        task.part = u"on@"_s + instance.start.date.toString(Qt::ISODate);
        m_mapped.tasks << task;
    }
    addOverrideTasks();
    // The count includes moved occurrences.
    const qsizetype count = instances.size() + m_moved.size();
    m_mapped.action =
        u"imported as its %1 %2"_s.arg(count).arg(count == 1 ? u"occurrence"_s : u"occurrences"_s);
    if (goesOn)
        m_mapped.action += u" up to "_s + horizon;
}

} // namespace

// The last day of the year two years on: 2025-06-10 gives 2027-12-31.
QDate importHorizon(const QDate& today)
{
    return QDate(today.year() + 2, 12, 31);
}

MappedEvent mapEvent(icalcomponent* event, const QList<icalcomponent*>& overrides,
                     const MappingContext& context)
{
    // A fresh Mapper for each event, so no state carries over between events.
    return Mapper(event, overrides, context).run();
}

} // namespace brivane::exchange
