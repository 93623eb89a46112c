/*
 * Builds the text documents of tasks into a DocumentBuffer: the daily plan over a range of days,
 * the week's tasks for chosen weekdays, and one list section. The daily and weekly documents run
 * the Today statement once per day through DayRows. DayRows reads the rows as texts and finds its
 * columns by name on the first read. The list document works on records already read with
 * readAllRows. Each task becomes one taskLine, optionally followed by its note in italics.
 */
#include "documents/TaskDocuments.h"

#include "agenda/DateFormat.h"
#include "agenda/DaySelection.h"
#include "agenda/DoneState.h"
#include "documents/TaskLines.h"
#include "store/EngineRead.h"
#include "store/SqlDate.h"
#include "store/WriteTransaction.h"
#include "store/Dialect.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::documents {

using agenda::formatDate;

namespace {

QString dmy(const QDate& date)
{
    return formatDate(date, u"d-mm-yyyy"_s);
}

void addNote(DocumentBuffer& buffer, const QString& note)
{
    // An empty note adds no line at all.
    if (!note.isEmpty())
        buffer.add(note, DocumentBuffer::Align::Left, DocumentBuffer::Style::Italic);
}

// The Today rows of one day, read through the engine as one block of texts,
// and the columns the task documents read from them.
class DayRows
{
public:
    // The statement is run with each parameter taken from agenda::dayParameter for the day. Column
    // indices are looked up only while both m_fromColumn and m_id are still -1. So one DayRows
    // must only read results that share one set of columns.
    bool read(const QSqlDatabase& db, const QString& statement, const QDate& day, QString* error)
    {
        const auto valueOf = [&day](const QString& name) { return agenda::dayParameter(name, day); };
        if (!store::readEngineRows(db, statement, valueOf, m_rows, error))
            return false;
        if (m_fromColumn < 0 && m_id < 0) {
            m_fromColumn = m_rows.fields.indexOf(QLatin1String("orario"));
            m_toColumn = m_rows.fields.indexOf(QLatin1String("orario2"));
            m_id = m_rows.fields.indexOf(QLatin1String("id"));
            m_note = m_rows.fields.indexOf(QLatin1String("note"));
            m_doneColumn = m_rows.fields.indexOf(QLatin1String("fatto"));
            m_doneFlagColumn = m_rows.fields.indexOf(QLatin1String("flagfatto"));
            m_flag = m_rows.fields.indexOf(QLatin1String("flag"));
        }
        return true;
    }

    int count() const { return m_rows.rowCount(); }
    bool isEmpty() const { return count() == 0; }

    // The task is done for `day` (given as yyyy-MM-dd text).
    bool isDone(int row, QByteArrayView day) const
    {
        // Done needs both columns, the done text matching the day, and flagfatto being exactly
        // "Y"; a missing column means not done.
        return m_doneColumn >= 0 && m_doneFlagColumn >= 0 && agenda::isDoneForText(m_rows.text(row, m_doneColumn), day) &&
               m_rows.text(row, m_doneFlagColumn) == "Y";
    }

    // The first character of the kind, empty when there is none.
    QString kind(int row) const
    {
        const QByteArrayView flag = m_flag >= 0 ? m_rows.text(row, m_flag) : QByteArrayView();
        // An ASCII first byte is the kind itself. Otherwise the cell is decoded through Qt SQL and
        // its first character taken, so non-ASCII kinds still compare with the option letters.
        if (!flag.isEmpty() && uchar(flag.front()) < 0x80)
            return QString(QLatin1Char(flag.front()));
        return textOf(row, m_flag).left(1);
    }

    QString line(int row) const
    {
        return taskLine(textOf(row, m_fromColumn), textOf(row, m_toColumn), textOf(row, m_id));
    }
    QString note(int row) const { return taskNote(textOf(row, m_note)); }

private:
    // The cell as Qt SQL gives it, as text.
    QString textOf(int row, int column) const
    {
        // A column that was not found (-1) reads as empty text.
        return column < 0 ? QString() : m_rows.value(row, column).toString();
    }

    store::EngineRows m_rows;
    int m_fromColumn = -1;
    int m_toColumn = -1;
    int m_id = -1;
    int m_note = -1;
    int m_doneColumn = -1;
    int m_doneFlagColumn = -1;
    int m_flag = -1;
};

} // namespace

// Rows are appended, never cleared. On a query error the rows read so far stay in the list, false
// is returned, and finish runs only on success.
bool readAllRows(QSqlQuery& query, QList<QSqlRecord>& rows, QString* error)
{
    while (query.next())
        rows.append(query.record());
    if (query.lastError().isValid()) {
        if (error)
            *error = store::archiveErrorText(query.lastError());
        return false;
    }
    query.finish();
    return true;
}

QString dailyPlanTitle(const QDate& start, const QDate& end)
{
    // The days are compared as d-mm-yyyy text. Equal days give "Daily Plan " plus the day;
    // different days give "Tasks from ... to ...".
    if (dmy(start) != dmy(end))
        return u"Tasks from "_s + dmy(start) + u" to "_s + dmy(end);
    return u"Daily Plan "_s + dmy(start);
}

bool buildDailyPlan(const QSqlDatabase& db, const DailyPlanOptions& options, const QString& dayFormat,
                    DocumentBuffer& buffer, QString* error)
{
    buffer.clear();
    buffer.addCentredBold(dailyPlanTitle(options.start, options.end).toUpper());
    buffer.add(QString());
    // The dialect and the suspended option choose the statement, which is built once and then run
    // for each day.
    const QString statement = agenda::todayStatement(store::Dialect::of(db), options.suspended);
    DayRows rows;
    QDate day = options.start;
    // A do-while, so the start day is read even when the end comes before it.
    do {
        if (!rows.read(db, statement, day, error))
            return false;
        const QByteArray dayText = store::toSqlDate(day).toLatin1();
        // With freeDays every day gets its heading at once. Otherwise headingDue waits for the
        // first row that passes the filters, so a day whose rows are all filtered out gets no
        // heading.
        bool headingDue = options.freeDays || !rows.isEmpty();
        auto writeHeading = [&] {
            buffer.add(QString());
            buffer.addBold(formatDate(day, dayFormat));
            headingDue = false;
        };
        if (options.freeDays)
            writeHeading();
        for (int row = 0; row < rows.count(); ++row) {
            // Done rows are skipped unless checked is set, and rows whose kind letter is not among
            // the ticked kinds are dropped.
            if (!options.checked && rows.isDone(row, dayText))
                continue;
            if (!options.kinds.contains(rows.kind(row)))
                continue;
            if (headingDue)
                writeHeading();
            buffer.add(rows.line(row));
            if (options.notes)
                addNote(buffer, rows.note(row));
        }
        day = day.addDays(1);
    } while (day <= options.end);
    return true;
}

QDate mondayOf(const QDate& date)
{
    // dayOfWeek runs from 1 for Monday to 7 for Sunday, so a Sunday goes back 6 days and a Monday
    // stays.
    return date.addDays(1 - date.dayOfWeek());
}

QString weeklyTasksTitle()
{
    return u"Weekly tasks"_s;
}

bool buildWeeklyTasks(const QSqlDatabase& db, const QDate& viewed, bool showSuspended,
                      const WeeklyOptions& options, DocumentBuffer& buffer, QString* error)
{
    buffer.clear();
    const QDate monday = mondayOf(viewed);
    const QString pattern = u"dddd, d mmmm yyyy"_s;
    buffer.addCentredBold(weeklyTasksTitle().toUpper());
    buffer.add((formatDate(monday, pattern) + u" - "_s + formatDate(monday.addDays(6), pattern))
                   .toUpper(),
               DocumentBuffer::Align::Centre);
    buffer.add(QString());
    buffer.add(QString());
    const QString statement = agenda::todayStatement(store::Dialect::of(db), showSuspended);
    DayRows rows;
    // Each ticked weekday gets its heading and a closing blank line even with no tasks. Unlike the
    // daily plan, no done or kind filter applies.
    for (int i = 0; i < 7; ++i) {
        if (!options.days[i])
            continue;
        const QDate day = monday.addDays(i);
        // On a read error false is returned with the buffer partly filled.
        if (!rows.read(db, statement, day, error))
            return false;
        buffer.addBold(formatDate(day, u"dddd"_s));
        for (int row = 0; row < rows.count(); ++row) {
            buffer.add(rows.line(row));
            if (options.notes)
                addNote(buffer, rows.note(row));
        }
        buffer.add(QString());
    }
    return true;
}

QStringList listSectionNames()
{
    return {u"One Shot"_s, u"Yearly"_s, u"Monthly"_s,
            u"Weekly"_s};
}

QString flagOfSection(int section)
{
    // Sections 0 to 3 give O, Y, M, W, in the order of listSectionNames; a section outside that
    // range gives an empty flag.
    return u"OYMW"_s.mid(section, 1);
}

void buildListDocument(int section, const QList<QSqlRecord>& rows, const ListOptions& options,
                       const QString& dateFormat, DocumentBuffer& buffer)
{
    buffer.clear();
    buffer.addCentredBold(listSectionNames().value(section).toUpper());
    buffer.add(QString());
    const QString flag = flagOfSection(section);
    // Monthly rows show the day of month and Weekly rows the weekday name; One Shot and Yearly use
    // the caller's format.
    const QString pattern = flag == QLatin1String("M")   ? u"dd"_s
                            : flag == QLatin1String("W") ? u"dddd"_s
                                                         : dateFormat;
    for (const QSqlRecord& task : rows) {
        // Done and suspended tasks are left out unless their options were ticked.
        if (!options.checked && isYes(task, u"flagfatto"_s))
            continue;
        if (!options.suspended && isYes(task, u"sospeso"_s))
            continue;
        const QString date = formatDate(store::fromSqlDate(task.value(u"datefull"_s)), pattern);
        buffer.add(date + u": "_s + taskLine(task));
        if (options.notes)
            addNote(buffer, taskNote(task));
    }
}

} // namespace brivane::documents
