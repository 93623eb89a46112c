/*
 * Turns a stored task row into a TaskDays value that answers which calendar days the task falls
 * on. TaskDays::of decodes the row's flag, dayofweek, dayofmonth, data and expiry columns into a
 * shape (days, every day, monthly, weekly or yearly), a start, an optional expiry and an odd/even
 * parity. occursOn tests one date. daysIn lists the matching dates of a range in ascending order.
 * firstOnOrAfter walks daysIn one year at a time to find the next occurrence.
 */
#include "agenda/TaskDays.h"

#include "agenda/DateFormat.h"
#include "agenda/IsoWeek.h"

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

// A Monday, from which the seven weekday names are taken.
const QDate kMonday(2024, 1, 1);

// "DI" asks for odd numbers and "PA" for even ones. Any other code, "T" included, sets no parity.
TaskDays::Parity parityOf(const QString& code)
{
    if (code == u"DI")
        return TaskDays::Parity::Odd;
    if (code == u"PA")
        return TaskDays::Parity::Even;
    return TaskDays::Parity::None;
}

bool parityHolds(TaskDays::Parity parity, int number)
{
    switch (parity) {
    case TaskDays::Parity::None:
        return true;
    case TaskDays::Parity::Odd:
        return number % 2 != 0;
    case TaskDays::Parity::Even:
        return number % 2 == 0;
    }
    return true;
}

// "01" to "31" as the day piece "dd" writes them; 0 for anything else.
int dayOfMonthText(const QString& text)
{
    // Accepts exactly two digits, so "5" or " 5" give 0 and make a monthly task never occur.
    if (text.size() != 2 || !text[0].isDigit() || !text[1].isDigit())
        return 0;
    const int day = text.toInt();
    return day >= 1 && day <= 31 ? day : 0;
}

// The month and day of a yearly `data` text, when the locale's "mm/dd"
// writes exactly that text for a real date (29 February included).
bool monthDayOf(const QString& text, const QLocale& locale, int* month, int* day)
{
    if (text.size() < 4)
        return false;
    bool okMonth = false;
    bool okDay = false;
    const int m = text.left(2).toInt(&okMonth);
    const int d = text.right(2).toInt(&okDay);
    // Year 2000 is a leap year, so 02/29 makes a valid date. Failed parses give month or day 0,
    // which makes the date invalid.
    const QDate date(2000, okMonth ? m : 0, okDay ? d : 0);
    // The round trip fails unless the locale's "mm/dd" rewrites the text unchanged, which rejects
    // texts like "2/3x".
    if (!date.isValid() || formatDate(date, u"mm/dd"_s, locale) != text)
        return false;
    *month = m;
    *day = d;
    return true;
}

} // namespace

int weekdayOfName(const QString& name, const QLocale& locale)
{
    // Weekdays run Monday 1 to Sunday 7, the same numbering as QDate::dayOfWeek, and 0 means the
    // name matched none.
    for (int weekday = 1; weekday <= 7; ++weekday) {
        if (nameOfWeekday(weekday, locale) == name)
            return weekday;
    }
    return 0;
}

QString nameOfWeekday(int weekday, const QLocale& locale)
{
    return formatDate(kMonday.addDays(weekday - 1), u"dddd"_s, locale);
}

TaskDays TaskDays::of(const Task& task, const QLocale& locale)
{
    TaskDays days;
    // The expiry test of the repeating clauses: flagscad 'N' or null means
    // none; any other value asks scadenza >= D, which a null never meets.
    if (!task.flagscad.isNull() && task.flagscad != u"N") {
        // Expiry is asked for but no date is stored, so every repeating test fails.
        days.expiry = task.scadenza.isValid() ? Expiry::OnDate : Expiry::Always;
        days.expiryDate = task.scadenza;
    }

    int month = 0;
    int day = 0;
    const bool yearly = task.flag == u"Y" && monthDayOf(task.data, locale, &month, &day);

    // Checked before the flag, so any row with dayofweek 'T' and a start date becomes every-day,
    // even when its flag is 'Y'.
    if (task.dayofweek == u"T" && task.datefull.isValid()) {
        days.shape = Shape::EveryDay;
        days.start = task.datefull;
        if (yearly && task.dayofmonth == u"NO" && days.expiry != Expiry::Always) {
            days.yearlyBeforeStart = true;
            days.month = month;
            days.day = day;
            // dayofweek is "T" on this path, so the parity here is always None.
            days.parity = parityOf(task.dayofweek);
        }
        return days;
    }

    if (task.flag == u"O") {
        if (!task.datefull.isValid())
            return days;
        days.shape = Shape::Days;
        days.start = task.datefull;
        days.last = task.datefull;
        // A span is kept only when scadenza lies after the start day. Otherwise the task covers
        // its single day.
        if (task.flagscad == u"Y" && task.scadenza.isValid() && task.scadenza > task.datefull)
            days.last = task.scadenza;
        // One-shot days ignore expiry; the span end above already bounds them.
        days.expiry = Expiry::None;
        return days;
    }

    // A repeating task whose expiry can never be met never occurs.
    if (days.expiry == Expiry::Always)
        return TaskDays();
    if (task.flag == u"M") {
        days.day = dayOfMonthText(task.dayofmonth);
        if (days.day == 0 || !task.datefull.isValid())
            return TaskDays();
        days.shape = Shape::Monthly;
        // Monthly parity tests the month number, for example "DI" with day 15 matches only the
        // 15th of odd months.
        days.parity = parityOf(task.dayofweek);
    } else if (task.flag == u"W") {
        days.weekday = weekdayOfName(task.dayofweek, locale);
        if (days.weekday == 0 || !task.datefull.isValid())
            return TaskDays();
        days.shape = Shape::Weekly;
        // Weekly parity comes from dayofmonth and tests the week number from isoWeek.
        days.parity = parityOf(task.dayofmonth);
    } else if (yearly) {
        // dayofmonth "NO" lets a yearly task occur in years before its start day, and then no
        // start date is needed.
        days.beforeStart = task.dayofmonth == u"NO";
        if (!days.beforeStart && !task.datefull.isValid())
            return TaskDays();
        days.shape = Shape::Yearly;
        days.month = month;
        days.day = day;
        days.parity = parityOf(task.dayofweek);
    } else {
        return TaskDays();
    }
    days.start = task.datefull;
    return days;
}

bool TaskDays::notExpired(const QDate& date) const
{
    switch (expiry) {
    case Expiry::None:
        return true;
    case Expiry::OnDate:
        // The expiry day itself still counts.
        return date <= expiryDate;
    case Expiry::Always:
        return false;
    }
    return true;
}

bool TaskDays::yearlyPattern(const QDate& date) const
{
    // Yearly parity tests the year that isoWeek gives for the date, not date.year().
    return date.month() == month && date.day() == day && parityHolds(parity, isoWeek(date).year);
}

bool TaskDays::patternOf(const QDate& date) const
{
    switch (shape) {
    case Shape::Never:
        return false;
    case Shape::Days:
    case Shape::EveryDay:
        return true;
    case Shape::Monthly:
        return date.day() == day && parityHolds(parity, date.month());
    case Shape::Weekly:
        return date.dayOfWeek() == weekday && parityHolds(parity, isoWeek(date).week);
    case Shape::Yearly:
        return yearlyPattern(date);
    }
    return false;
}

bool TaskDays::matchesPattern(const QDate& date) const
{
    // Tests only the repeating pattern, without the start or expiry checks that occursOn adds.
    return patternOf(date);
}

bool TaskDays::occursOn(const QDate& date) const
{
    switch (shape) {
    case Shape::Never:
        return false;
    case Shape::Days:
        return date >= start && date <= last;
    case Shape::EveryDay:
        if (date >= start)
            return true;
        // Before the start, an every-day task still appears on its yearly day when the row also
        // set that up.
        return yearlyBeforeStart && yearlyPattern(date) && notExpired(date);
    case Shape::Monthly:
    case Shape::Weekly:
        return date >= start && patternOf(date) && notExpired(date);
    case Shape::Yearly:
        return (beforeStart || date >= start) && patternOf(date) && notExpired(date);
    }
    return false;
}

QList<QDate> TaskDays::daysIn(const QDate& from, const QDate& to) const
{
    QList<QDate> result;
    if (!from.isValid() || !to.isValid() || from > to)
        return result;
    const auto add = [&](const QDate& date) {
        // Generated candidates may be invalid (31 in a 30-day month, 29 February in a common year)
        // or outside the range; both are dropped here.
        if (date.isValid() && date >= from && date <= to && occursOn(date))
            result << date;
    };
    switch (shape) {
    case Shape::Never:
        break;
    case Shape::Days:
    case Shape::EveryDay: {
        // These yearly dates all lie before `start`, so adding them before the daily run keeps the
        // list ascending.
        if (shape == Shape::EveryDay && yearlyBeforeStart) {
            for (int year = from.year(); year <= to.year() && QDate(year, 1, 1) < start; ++year) {
                const QDate date(year, month, day);
                if (date < start)
                    add(date);
            }
        }
        const QDate end = shape == Shape::Days ? qMin(last, to) : to;
        for (QDate date = qMax(from, start); date <= end; date = date.addDays(1))
            result << date;
        break;
    }
    case Shape::Monthly:
        // Walks from the first of each month, because addMonths on the 31st would clamp and drift
        // to shorter month ends.
        for (QDate first(from.year(), from.month(), 1); first <= to; first = first.addMonths(1))
            add(QDate(first.year(), first.month(), day));
        break;
    case Shape::Weekly: {
        // Steps forward to the first wanted weekday: from a Wednesday (3) to Monday (1) is (1 - 3
        // + 7) % 7 = 5 days.
        QDate date = from.addDays((weekday - from.dayOfWeek() + 7) % 7);
        for (; date <= to; date = date.addDays(7))
            add(date);
        break;
    }
    case Shape::Yearly:
        for (int year = from.year(); year <= to.year(); ++year)
            add(QDate(year, month, day));
        break;
    }
    return result;
}

QDate TaskDays::firstOnOrAfter(const QDate& from, const QDate& limit) const
{
    // Whole years at a time keep the walk short for every shape.
    for (QDate begin = from; begin.isValid() && begin <= limit; begin = begin.addYears(1)) {
        // Each window covers one year less a day, so consecutive windows never overlap.
        const QDate end = qMin(limit, begin.addYears(1).addDays(-1));
        const QList<QDate> found = daysIn(begin, end);
        // daysIn lists in ascending order, so the first entry is the earliest occurrence.
        if (!found.isEmpty())
            return found.first();
        const QDate lastDay = lastPossibleDay();
        // Stops once the task's last possible day lies in a window already searched, instead of
        // walking on to `limit`.
        if (lastDay.isValid() && lastDay <= end)
            break;
    }
    return {};
}

QDate TaskDays::lastPossibleDay() const
{
    switch (shape) {
    case Shape::Never:
        return {};
    case Shape::Days:
        return last;
    case Shape::EveryDay:
        return {};
    case Shape::Monthly:
    case Shape::Weekly:
    case Shape::Yearly:
        // Only a dated expiry bounds a repeating task. An invalid date means no known last day.
        return expiry == Expiry::OnDate ? expiryDate : QDate();
    }
    return {};
}

} // namespace brivane::agenda
