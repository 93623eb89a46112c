/*
 * Reads upcoming and today's tasks through the agenda statements and turns them into popup
 * contents: a title, text lines, a height and a timeout. Heights are 80 pixels plus 16 per listed
 * line. fittedPopup cuts the lines of a popup that is too tall for a maximum height. lookAheadDays
 * and anythingAhead query the coming days from the farthest one back to tomorrow, reusing one
 * query per call.
 */
#include "reminders/Announcements.h"

#include "agenda/DateFormat.h"
#include "agenda/DaySelection.h"
#include "store/Dialect.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::reminders {

namespace {

const QString kIndent = u"              "_s; // fourteen spaces

QString timeOrPlaceholder(const QString& time)
{
    // A blank or one-character time, such as "  :  " once trimmed, prints as the placeholder.
    return time.trimmed().size() <= 1 ? u"__.__"_s : time;
}

} // namespace

QString announcementLine(const AnnouncedTask& task)
{
    return kIndent + u"From "_s + timeOrPlaceholder(task.orario) + u" To "_s
           + timeOrPlaceholder(task.orario2) + u" -> "_s + task.id;
}

bool lookAheadDays(const QSqlDatabase& db, const QDate& today, int dayCount, QList<LookAheadDay>& days,
                   QString* error)
{
    days.clear();
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement = agenda::lookAheadStatement(store::Dialect::of(db));
    // Days are visited from farthest to nearest, so days lists the farthest first and omits days
    // without tasks. On a failed query the days read so far stay in the list.
    for (int n = dayCount; n >= 1; --n) {
        LookAheadDay day;
        day.daysAhead = n;
        day.date = today.addDays(n);
        if (!agenda::selectDay(query, statement, day.date, error))
            return false;
        while (query.next()) {
            day.tasks << AnnouncedTask{query.value(u"orario"_s).toString(),
                                       query.value(u"orario2"_s).toString(),
                                       query.value(u"id"_s).toString(),
                                       query.value(u"flagfatto"_s).toString() == QLatin1String("Y")};
        }
        if (!day.tasks.isEmpty())
            days << day;
    }
    return true;
}

bool anythingAhead(const QSqlDatabase& db, const QDate& today, int dayCount)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement = agenda::lookAheadStatement(store::Dialect::of(db));
    for (int n = dayCount; n >= 1; --n) {
        // A failed query counts as nothing ahead and reports no error; the first row found ends
        // the search.
        if (agenda::selectDay(query, statement, today.addDays(n)) && query.next())
            return true;
    }
    return false;
}

PopupContent lookAheadPopup(const LookAheadDay& day)
{
    PopupContent popup;
    // Example: three tasks give a height of 128.
    popup.height = 16 * int(day.tasks.size()) + 80;
    popup.title = u"I inform you that left "_s + QString::number(day.daysAhead)
                  + u" days, in date: "_s + agenda::formatDate(day.date, u"dddd d mmmm yyyy"_s)
                  + QLatin1Char('\n');
    for (const AnnouncedTask& task : day.tasks)
        popup.text += announcementLine(task) + QLatin1Char('\n');
    return popup;
}

PopupContent nothingAheadPopup(int dayCount)
{
    PopupContent popup;
    popup.title = u"Important tasks"_s;
    popup.text = u"No important task for the next "_s + QString::number(dayCount) + u" days."_s;
    popup.height = 80;
    popup.timeoutSeconds = 5;
    return popup;
}

PopupContent lockedLookAheadPopup()
{
    PopupContent popup;
    popup.title = u"Important task incoming!"_s;
    popup.text = kIndent + u"Enter the password to see what I mean."_s;
    popup.height = 80;
    return popup;
}

bool dayStartHasTasks(const QSqlDatabase& db, const QDate& today, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // True only when the query succeeds and returns at least one row.
    return agenda::selectDay(query, agenda::dayStartCheckStatement(store::Dialect::of(db)), today, error) && query.next();
}

PopupContent todaysTasksPopup(const QList<AnnouncedTask>& todayList, const QDate& today)
{
    PopupContent popup;
    // The height counts ticked tasks too, even though they are left out of the text.
    popup.height = 80 + 16 * int(todayList.size());
    bool leftOut = false;
    for (const AnnouncedTask& task : todayList) {
        // Ticked tasks are skipped, and skipping any of them switches the title to the "not
        // checked" form.
        if (task.ticked) {
            leftOut = true;
            continue;
        }
        popup.text += announcementLine(task) + QLatin1Char('\n');
    }
    popup.title = (leftOut ? u"Today's tasks (not checked): "_s : u"Today's tasks: "_s)
                  + agenda::formatDate(today, u"dddd d mmmm yyyy"_s);
    popup.timeoutSeconds = 10;
    return popup;
}

PopupContent fittedPopup(PopupContent popup, int maxHeight)
{
    if (popup.height <= maxHeight)
        return popup;
    // The number of 16-pixel lines that fit above the 80-pixel base, minus one for the summary
    // line, with a minimum of one. Example: maxHeight 240 gives (240 - 80) / 16 - 1 = 9, so 15
    // lines become 9 lines plus "... and 6 more".
    const int fitting = qMax(1, (maxHeight - 80) / 16 - 1);
    QStringList lines = popup.text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() > fitting) {
        const qsizetype more = lines.size() - fitting;
        lines = lines.mid(0, fitting);
        lines << kIndent + u"... and "_s + QString::number(more) + u" more"_s;
        popup.text = lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
    }
    // The height becomes the maximum even when no lines had to be cut.
    popup.height = maxHeight;
    return popup;
}

PopupContent alarmPopup(const QString& taskText)
{
    PopupContent popup;
    popup.title = u"Hurry up! It is time to..."_s;
    popup.text = kIndent + taskText;
    popup.height = 96;
    popup.timeoutSeconds = 10;
    return popup;
}

} // namespace brivane::reminders
