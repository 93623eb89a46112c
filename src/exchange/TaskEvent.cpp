/*
 * Writes one task row as a VEVENT through a ContentLineWriter. writeTaskEvent takes the row's day
 * pattern from TaskDays and its stored times from timesOf. It writes a span of days as
 * DTSTART/DTEND or as a daily RRULE with UNTIL, and any other pattern as an RRULE from ruleText
 * plus RDATEs for the days inRule says that rule cannot give. The lines that depend on days go to
 * a separate writer first, so a row with no day adds nothing to the output. The UID, summary,
 * attachment, X-BRIVANE- properties and alarms come after them, and every day written lowers
 * *earliestYear when that pointer is set.
 */
#include "exchange/TaskEvent.h"

#include "agenda/DateFormat.h"
#include "agenda/IsoWeek.h"
#include "agenda/TaskDays.h"
#include "agenda/TimeText.h"
#include "exchange/EventAttachment.h"
#include "platform/ContentLine.h"
#include "store/ExchangeLinks.h"

#include <QStringList>

using namespace Qt::StringLiterals;

namespace brivane::exchange {

namespace {

using agenda::TaskDays;
using platform::ContentLineWriter;
using platform::ContentParameter;

// Indexed by weekday - 1, matching QDate::dayOfWeek (1 Monday ... 7 Sunday).
const char* const kByDay[] = {"MO", "TU", "WE", "TH", "FR", "SA", "SU"};

QString latin(const QByteArray& bytes)
{
    return QString::fromLatin1(bytes);
}

// Days at the turn of the year whose ISO week-year is the neighbouring
// year on these weekdays (1 Monday ... 7 Sunday).
QList<int> weekYearFlipDays(int month, int day)
{
    // ISO week 1 holds the year's first Thursday, e.g. 31 December falling on a Monday, Tuesday or
    // Wednesday is in week 1 of the next year, and 1 January falling on Friday to Sunday is in the
    // last week of the year before.
    if (month == 12 && day == 29)
        return {1};
    if (month == 12 && day == 30)
        return {1, 2};
    if (month == 12 && day == 31)
        return {1, 2, 3};
    if (month == 1 && day == 1)
        return {5, 6, 7};
    if (month == 1 && day == 2)
        return {6, 7};
    if (month == 1 && day == 3)
        return {7};
    return {};
}

// Whether the RRULE written for the row produces `date` (which the row's
// own pattern already gives); the rest of the row's days become RDATEs.
bool inRule(const TaskDays& days, const QDate& date)
{
    switch (days.shape) {
    case TaskDays::Shape::Weekly:
        // ruleText lists only weeks 2 to 51 for a parity weekly rule, so the row's days in weeks
        // 1, 52 and 53 have to be written as RDATEs.
        if (days.parity != TaskDays::Parity::None) {
            const int week = agenda::isoWeek(date).week;
            return week >= 2 && week <= 51;
        }
        return true;
    case TaskDays::Shape::Yearly:
        // ruleText leaves the flip weekdays out of BYDAY for a parity yearly rule, so the date
        // falls to an RDATE in years when it lands on one of them.
        if (days.parity != TaskDays::Parity::None)
            return !weekYearFlipDays(days.month, days.day).contains(date.dayOfWeek());
        return true;
    case TaskDays::Shape::EveryDay:
        // The low bound can be moved back to the period's start, and the row's days before
        // days.start are then written as RDATEs.
        return date >= days.start;
    default:
        return true;
    }
}

QString ruleText(const TaskDays& days)
{
    const bool parity = days.parity != TaskDays::Parity::None;
    switch (days.shape) {
    case TaskDays::Shape::EveryDay:
        return u"FREQ=DAILY"_s;
    case TaskDays::Shape::Monthly:
        // INTERVAL=2 counts from DTSTART, so the anchor day decides which months are kept.
        return u"FREQ=MONTHLY"_s + (parity ? u";INTERVAL=2"_s : QString()) + u";BYMONTHDAY="_s +
               QString::number(days.day);
    case TaskDays::Shape::Weekly: {
        const QString byDay = QLatin1String(kByDay[days.weekday - 1]);
        if (!parity)
            return u"FREQ=WEEKLY;BYDAY="_s + byDay;
        QStringList weeks;
        // Odd parity starts at 3 because week 1 is left out, e.g. Odd on Wednesday gives
        // BYWEEKNO=3,5,...,51;BYDAY=WE, and Even gives weeks 2 to 50.
        for (int week = days.parity == TaskDays::Parity::Odd ? 3 : 2; week <= 51; week += 2)
            weeks << QString::number(week);
        return u"FREQ=YEARLY;BYWEEKNO="_s + weeks.join(u',') + u";BYDAY="_s + byDay;
    }
    case TaskDays::Shape::Yearly: {
        QString text = u"FREQ=YEARLY"_s + (parity ? u";INTERVAL=2"_s : QString()) + u";BYMONTH="_s +
                       QString::number(days.month) + u";BYMONTHDAY="_s + QString::number(days.day);
        const QList<int> flips = weekYearFlipDays(days.month, days.day);
        // E.g. 31 December with parity has flips {1,2,3}, so BYDAY=TH,FR,SA,SU.
        if (parity && !flips.isEmpty()) {
            QStringList keep;
            for (int weekday = 1; weekday <= 7; ++weekday) {
                if (!flips.contains(weekday))
                    keep << QLatin1String(kByDay[weekday - 1]);
            }
            text += u";BYDAY="_s + keep.join(u',');
        }
        return text;
    }
    default:
        return {};
    }
}

// A row without a valid start time is all-day; `to` is set only when it is valid and differs from
// `from`.
struct Times
{
    QTime from;
    QTime to; // invalid: no DTEND
    bool overnight = false;
    bool timed() const { return from.isValid(); }
};

Times timesOf(const agenda::Task& task)
{
    Times times;
    times.from = storedTimeOfDay(task.orario);
    const QTime to = storedTimeOfDay(task.orario2);
    // E.g. 22:00 to 02:00 marks the event overnight, and its DTEND falls on the next day; equal
    // times give no DTEND at all.
    if (times.from.isValid() && to.isValid() && to != times.from) {
        times.to = to;
        times.overnight = to < times.from;
    }
    return times;
}

// Writes the lines that depend on days into the writer it is given. Timed values use the zone's
// local text with a TZID when the zone is named, and all-day values use VALUE=DATE.
class EventWriter
{
public:
    EventWriter(const EventContext& context, ContentLineWriter& out, const Times& times, int* earliestYear)
        : m_context(context), m_out(out), m_times(times), m_earliestYear(earliestYear)
    {
    }

    void start(const QDate& day)
    {
        note(day);
        if (m_times.timed()) {
            m_out.write(u"DTSTART", latin(m_context.zone->localText(day, m_times.from)), tzid());
            if (m_times.to.isValid()) {
                const QDate endDay = m_times.overnight ? day.addDays(1) : day;
                m_out.write(u"DTEND", latin(m_context.zone->localText(endDay, m_times.to)), tzid());
            }
        } else {
            m_out.write(u"DTSTART", latin(dateText(day)), dateValue());
        }
    }

    void allDayEnd(const QDate& lastDay)
    {
        // An all-day DTEND is exclusive, e.g. last day 2027-01-14 gives 20270115; a timed span is
        // given by a daily RRULE instead.
        if (!m_times.timed())
            m_out.write(u"DTEND", latin(dateText(lastDay.addDays(1))), dateValue());
    }

    void rule(const QString& text, const QDate& until)
    {
        QString value = text;
        if (until.isValid())
            value += u";UNTIL="_s + untilText(until);
        m_out.write(u"RRULE", value);
    }

    void extraDay(const QDate& day)
    {
        note(day);
        // A timed RDATE is written in UTC, so it needs no TZID parameter even in a named zone.
        if (m_times.timed())
            m_out.write(u"RDATE", latin(m_context.zone->utcText(day, m_times.from)));
        else
            m_out.write(u"RDATE", latin(dateText(day)), dateValue());
    }

private:
    void note(const QDate& day)
    {
        // A null pointer means the caller does not track the earliest year.
        if (m_earliestYear && day.year() < *m_earliestYear)
            *m_earliestYear = day.year();
    }

    QString untilText(const QDate& day) const
    {
        // UNTIL takes the value type of DTSTART, and a timed rule takes the end of the last day in
        // UTC, so an occurrence at any hour of that day is kept.
        if (!m_times.timed())
            return latin(dateText(day));
        return latin(m_context.zone->utcText(day, QTime(23, 59, 59)));
    }

    QList<ContentParameter> tzid() const
    {
        // A UTC zone is marked by the trailing Z and a floating one by its absence, so neither
        // gets a TZID.
        if (m_context.zone->kind() != IcsZone::Kind::Named)
            return {};
        return {{u"TZID"_s, {QString::fromUtf8(m_context.zone->id())}}};
    }

    static QList<ContentParameter> dateValue() { return {{u"VALUE"_s, {u"DATE"_s}}}; }

    const EventContext& m_context;
    ContentLineWriter& m_out;
    Times m_times;
    int* m_earliestYear;
};

// The first day in [from, to] that the row gives and its rule produces.
QDate firstRuleDay(const TaskDays& days, const QDate& from, const QDate& to)
{
    // Scans one year at a time so that each daysIn call covers at most a year; the validity test
    // stops the scan when addYears runs past QDate's range. The result is an invalid date when no
    // day fits the rule.
    for (QDate begin = from; begin.isValid() && begin <= to; begin = begin.addYears(1)) {
        const QDate end = qMin(to, begin.addYears(1).addDays(-1));
        for (const QDate& day : days.daysIn(begin, end)) {
            if (inRule(days, day))
                return day;
        }
    }
    return {};
}

QString yesNoText(bool value)
{
    return value ? u"Y"_s : u"N"_s;
}

// Writes the row fields that the standard properties do not carry as X-BRIVANE- properties, and
// only when they are set or relevant.
void writeRoundTrip(const agenda::Task& task, const TaskDays& days, const Times& times,
                    const EventContext& context, ContentLineWriter& out)
{
    out.write(u"X-BRIVANE-KIND", task.flag);
    if (task.datefull.isValid())
        out.write(u"X-BRIVANE-START", latin(dateText(task.datefull)));
    switch (days.shape) {
    case TaskDays::Shape::Monthly:
        out.write(u"X-BRIVANE-DAY", QString::number(days.day));
        break;
    case TaskDays::Shape::Weekly:
        out.write(u"X-BRIVANE-DAY", QString::number(days.weekday));
        break;
    case TaskDays::Shape::Yearly:
        // Month and day as four digits, e.g. month 3, day 7 gives "0307".
        out.write(u"X-BRIVANE-DAY",
                  u"%1%2"_s.arg(days.month, 2, 10, QChar(u'0')).arg(days.day, 2, 10, QChar(u'0')));
        break;
    default:
        break;
    }
    if (days.parity != TaskDays::Parity::None)
        out.write(u"X-BRIVANE-PARITY", days.parity == TaskDays::Parity::Odd ? u"DI"_s : u"PA"_s);
    if (task.flag == u"Y" && (task.dayofmonth == u"SI" || task.dayofmonth == u"NO"))
        out.write(u"X-BRIVANE-YEARS", task.dayofmonth);
    if (task.flag == u"O" && (task.dayofweek == u"X" || task.dayofweek == u"T"))
        out.write(u"X-BRIVANE-OPTION", task.dayofweek);
    if (task.hasExpiry() && task.scadenza.isValid())
        out.write(u"X-BRIVANE-EXPIRY", latin(dateText(task.scadenza)));
    if (task.flagfatto == u"Y" && task.fatto.isValid())
        out.write(u"X-BRIVANE-DONE", latin(dateText(task.fatto)));
    if (task.isSuspended())
        out.write(u"X-BRIVANE-SUSPENDED", yesNoText(true));
    // The stored time texts, when DTSTART and DTEND do not give them back.
    const QString blank = agenda::blankTime(context.locale);
    // Rebuilds the text that DTSTART and DTEND would imply (hh, the locale's separator, mm, or the
    // locale's blank time). A stored text that differs, e.g. one that storedTimeOfDay cannot read,
    // is written as it is.
    const auto text = [&](const QTime& time) {
        return time.isValid()
                   ? time.toString(u"hh"_s) + agenda::timeSeparator(context.locale) + time.toString(u"mm"_s)
                   : blank;
    };
    if (text(times.from) != task.orario)
        out.writeText(u"X-BRIVANE-FROM", task.orario);
    if (text(times.to) != task.orario2)
        out.writeText(u"X-BRIVANE-TO", task.orario2);
    // The period is written for every row, even when it was not chosen.
    out.write(u"X-BRIVANE-PERIOD",
              latin(dateText(context.periodFrom)) + u'/' + latin(dateText(context.periodTo)));
}

void writeAlarms(const agenda::Task& task, const TaskDays& days, const Times& times,
                 const EventContext& context, ContentLineWriter& out)
{
    // Suspended rows get no alarms at all.
    if (task.isSuspended())
        return;
    const auto alarm = [&](const QString& trigger) {
        out.write(u"BEGIN", u"VALARM"_s);
        out.write(u"ACTION", u"DISPLAY"_s);
        out.writeText(u"DESCRIPTION", task.id.isEmpty() ? u"Brivane Organizer"_s : task.id);
        out.write(u"TRIGGER", trigger);
        out.write(u"END", u"VALARM"_s);
    };
    // A one-day row already marked done on or after its date gets no alarm at its start.
    const bool doneSingleDay = days.shape == TaskDays::Shape::Days && days.last == days.start &&
                               task.flagfatto == u"Y" && task.fatto.isValid() && task.fatto >= task.datefull;
    if (times.timed() && !doneSingleDay)
        alarm(u"PT0S"_s);
    // E.g. lookAheadDays 3 with a start at 09:30 gives -P3DT9H30M, which fires at midnight three
    // days before the start; all-day rows get -P3D. Rows of every day get no look-ahead alarm.
    if (task.isImportant() && days.shape != TaskDays::Shape::EveryDay && context.lookAheadDays > 0) {
        QString trigger = u"-P"_s + QString::number(context.lookAheadDays) + u'D';
        if (times.timed()) {
            trigger += u'T' + QString::number(times.from.hour()) + u'H';
            if (times.from.minute())
                trigger += QString::number(times.from.minute()) + u'M';
        }
        alarm(trigger);
    }
}

} // namespace

QTime storedTimeOfDay(const QString& stored)
{
    // The first and last two characters are read as hours and minutes, whatever stands between
    // them, e.g. "09.30" gives 09:30. Shorter text, characters that are not digits, or values
    // QTime rejects, such as hour 25, give an invalid time, which means untimed.
    if (stored.size() < 4)
        return {};
    const QString hours = stored.left(2);
    const QString minutes = stored.right(2);
    const auto digits = [](const QString& part) {
        return part.size() == 2 && part[0].isDigit() && part[1].isDigit();
    };
    if (!digits(hours) || !digits(minutes))
        return {};
    return QTime(hours.toInt(), minutes.toInt());
}

EventOutcome writeTaskEvent(const agenda::Task& task, const EventContext& context, ContentLineWriter& out,
                            int* earliestYear)
{
    const TaskDays days = TaskDays::of(task, context.locale);
    if (days.shape == TaskDays::Shape::Never)
        return EventOutcome::NeverOccurs;
    const Times times = timesOf(task);
    const QDate& from = context.periodFrom;
    const QDate& to = context.periodTo;

    // The lines of the event that depend on its days, collected first: a
    // row may turn out to have no day at all.
    ContentLineWriter dayLines;
    EventWriter event(context, dayLines, times, earliestYear);

    // A span runs from days.start to days.last; with a chosen period it is cut to the period, and
    // a row wholly outside the period is dropped.
    if (days.shape == TaskDays::Shape::Days) {
        QDate first = days.start;
        QDate last = days.last;
        if (context.chosenPeriod) {
            if (first > to || last < from)
                return EventOutcome::OutsidePeriod;
            first = qMax(first, from);
            last = qMin(last, to);
        }
        event.start(first);
        // A timed span of several days repeats daily at the same hours, e.g. 10:00–11:00 from 12
        // to 14 January gives three events.
        if (!times.timed())
            event.allDayEnd(last);
        else if (last > first)
            event.rule(u"FREQ=DAILY"_s, last);
    } else {
        // The first day the rule may give: the start, or for yearly tasks
        // without years count (and their every-day form) the period's start.
        QDate low = days.start;
        if ((days.shape == TaskDays::Shape::Yearly && days.beforeStart) || days.yearlyBeforeStart)
            low = from;
        if (!low.isValid())
            low = from;
        // The low bound is moved to the period's start (yearly rows without a years count), to the
        // period's start again when the row has no valid start, and never below the period's start
        // when a period was chosen.
        if (context.chosenPeriod)
            low = qMax(low, from);
        QDate last = days.lastPossibleDay();
        if (context.chosenPeriod)
            last = last.isValid() ? qMin(last, to) : to;
        // Rules run open-ended; the first rule day is looked for up to the
        // period's end or a cycle of the calendar past the start.
        const QDate searchEnd = last.isValid() ? last : qMax(to, low.addYears(400));
        const QDate firstInRule = firstRuleDay(days, low, searchEnd);

        QList<QDate> extra;
        // RDATEs are collected only inside the period, while the RRULE may still run past it when
        // no period was chosen.
        const QDate extraFrom = qMax(low, from);
        const QDate extraTo = last.isValid() ? qMin(last, to) : to;
        for (const QDate& day : days.daysIn(extraFrom, extraTo)) {
            if (!inRule(days, day))
                extra << day;
        }
        if (!firstInRule.isValid() && extra.isEmpty())
            return context.chosenPeriod ? EventOutcome::OutsidePeriod : EventOutcome::NeverOccurs;

        // DTSTART takes the first rule day, or else the first extra day, which is then left out of
        // the RDATEs because DTSTART already gives it; with no rule day no RRULE is written.
        const QDate anchor = firstInRule.isValid() ? firstInRule : extra.first();
        event.start(anchor);
        if (firstInRule.isValid())
            event.rule(ruleText(days), last);
        for (const QDate& day : extra) {
            if (day != anchor)
                event.extraDay(day);
        }
    }

    out.write(u"BEGIN", u"VEVENT"_s);
    out.write(u"UID", store::ownUid(u"task"_s, task.codimp, context.identity));
    out.write(u"DTSTAMP", latin(context.stamp));
    out.writeText(u"SUMMARY", task.id);
    if (!task.note.isEmpty())
        out.writeText(u"DESCRIPTION", task.note);
    // The day lines gathered earlier go after the fixed properties, once the row is known to have
    // at least one day.
    out.append(dayLines);
    if (task.isImportant())
        out.write(u"CATEGORIES", u"Important"_s);
    if (!task.ricerca.isEmpty())
        out.writeText(u"CONTACT", task.ricerca);
    writeAttachment(task.allegato, context.programFolder, out);
    writeRoundTrip(task, days, times, context, out);
    writeAlarms(task, days, times, context, out);
    out.write(u"END", u"VEVENT"_s);
    return EventOutcome::Written;
}

} // namespace brivane::exchange
