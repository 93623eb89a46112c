#pragma once

#include "agenda/Task.h"

#include <QDate>
#include <QList>
#include <QLocale>

namespace brivane::agenda {

// The days a stored row falls on, read the way the day-selection statement
// of the Today view (with suspended tasks) reads the row, so that a file
// format can say them in its own terms. The statement stays the reference:
// the tests compare the two on generated rows.
//
// The statement's clauses join with OR, and a row may meet several: an
// every-day row ("T") of any kind falls on every day from its start, and a
// yearly every-day row without years count ("NO") also on its yearly days
// before that start.
struct TaskDays
{
    enum class Shape {
        Never,    // no day at all
        Days,     // one-shot: the days from `start` to `last`
        EveryDay, // every day from `start`
        Monthly,  // day `day` of the months of `parity`
        Weekly,   // ISO weekday `weekday` in the weeks of `parity`
        Yearly,   // `month`/`day` in the week-years of `parity`
    };
    enum class Parity { None, Odd, Even };
    enum class Expiry { None, OnDate, Always };

    Shape shape = Shape::Never;
    QDate start;     // first possible day (invalid for a yearly "NO" row without a start)
    QDate last;      // Days: the last day of the span (the start for one day)
    int month = 0;   // Yearly
    int day = 0;     // Monthly, Yearly: day of month
    int weekday = 0; // Weekly: 1 Monday ... 7 Sunday
    Parity parity = Parity::None;
    bool beforeStart = false; // Yearly "NO": also before the start date
    // Monthly, weekly, yearly: the expiry test of the statement; "Always"
    // when flagscad asks for an expiry that scadenza does not hold.
    Expiry expiry = Expiry::None;
    QDate expiryDate;
    // EveryDay on a yearly "NO" row: the yearly days before `start` (the
    // fields month, day, parity and expiry describe them).
    bool yearlyBeforeStart = false;

    static TaskDays of(const Task& task, const QLocale& locale = QLocale());

    // Whether the row falls on `date`.
    bool occursOn(const QDate& date) const;
    // The kind's own day test, without start and expiry: the day of month,
    // the weekday or the month and day, and the parity.
    bool matchesPattern(const QDate& date) const;
    // The days in [from, to], in order.
    QList<QDate> daysIn(const QDate& from, const QDate& to) const;
    // The first day on or after `from` (an invalid date when there is none
    // up to `limit`).
    QDate firstOnOrAfter(const QDate& from, const QDate& limit) const;
    // The last day the row can fall on: invalid when it has no end.
    QDate lastPossibleDay() const;

    bool repeats() const
    {
        return shape == Shape::EveryDay || shape == Shape::Monthly || shape == Shape::Weekly ||
               shape == Shape::Yearly;
    }

private:
    bool notExpired(const QDate& date) const;
    bool patternOf(const QDate& date) const;
    bool yearlyPattern(const QDate& date) const;
};

// ISO 8601 weekday of a locale's long weekday name (1 Monday ... 7 Sunday);
// 0 when the name is none of the seven.
int weekdayOfName(const QString& name, const QLocale& locale = QLocale());
// The long weekday name the entry dialogs store for an ISO weekday.
QString nameOfWeekday(int weekday, const QLocale& locale = QLocale());

} // namespace brivane::agenda
