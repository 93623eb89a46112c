/*
 * Turns records read from the archive into ReportData for the report painter. Each function fills
 * a ReportDefinition with a title, columns and a few layout settings. It then adds one text row
 * per record, with cells in the same order as the columns. The task reports share the From, To,
 * Description and Note columns and their cells. The task list report puts a date or day column
 * before them, chosen by the list's flag.
 */
#include "documents/Reports.h"

#include "agenda/DateFormat.h"
#include "store/SqlDate.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::documents {

namespace {

QList<ReportColumn> taskColumns()
{
    // From and To have a fixed width of 55 and no share. Description and Note carry no width but
    // shares of 1 and 1.2, so Note's share is a fifth larger.
    return {{u"From"_s, 55, 0, false, false},
            {u"To"_s, 55, 0, false, false},
            {u"Description"_s, 0, 1, false, false},
            {u"Note"_s, 0, 1.2, false, false}};
}

QStringList taskCells(const QSqlRecord& task)
{
    // The cell order must follow taskColumns: orario, orario2, id, note.
    return {task.value(u"orario"_s).toString(), task.value(u"orario2"_s).toString(),
            task.value(u"id"_s).toString(), task.value(u"note"_s).toString()};
}

} // namespace

ReportData todayReport(const QList<QSqlRecord>& tasks, const QDate& viewed)
{
    ReportData data;
    ReportDefinition& d = data.definition;
    d.title = u"  Daily Plan  "_s;
    d.columns = taskColumns();
    d.lineUnderHeader = true;
    d.dateLabel = agenda::formatDate(viewed, u" dddd d mmmm yyyy "_s);
    for (const QSqlRecord& task : tasks)
        data.rows << taskCells(task);
    return data;
}

ReportData taskListReport(const QString& flag, const QList<QSqlRecord>& tasks, const QString& dateFormat)
{
    ReportData data;
    ReportDefinition& d = data.definition;
    // Only "O", "Y" and "M" are tested for the title; any other flag, "W" included, gets the
    // Weekly title.
    const bool oneShot = flag == QLatin1String("O");
    const bool yearly = flag == QLatin1String("Y");
    const bool monthly = flag == QLatin1String("M");
    d.title = oneShot   ? u"One Shot   "_s
              : yearly  ? u"Yearly   "_s
              : monthly ? u"Monthly   "_s
                        : u"Weekly   "_s;
    if (flag == QLatin1String("W"))
        d.titleBoxWidth = 417;
    // One Shot and Yearly show full dates under "Date", while Monthly and Weekly show the stored
    // day under "Day". The last value is false only for Yearly.
    ReportColumn date{oneShot || yearly ? u"Date"_s : u"Day"_s, 0, 0, true,
                      !yearly};
    // Widths are 190, 120, 45 and 100 for One Shot, Yearly, Monthly and Weekly. fitsWidestCell is
    // set only for the two full-date lists.
    date.width = oneShot ? 190 : yearly ? 120 : monthly ? 45 : 100;
    date.fitsWidestCell = oneShot || yearly;
    d.columns = QList<ReportColumn>{date} + taskColumns();
    for (const QSqlRecord& task : tasks) {
        QString first;
        // A Monthly row's first cell is the dayofmonth text and a Weekly row's is the dayofweek
        // text, both taken as stored.
        if (oneShot || yearly)
            first =
                agenda::formatDate(store::fromSqlDate(task.value(u"datefull"_s)), dateFormat);
        else
            first =
                task.value(monthly ? u"dayofmonth"_s : u"dayofweek"_s).toString();
        data.rows << (QStringList{first} + taskCells(task));
    }
    return data;
}

ReportData contactsReport(const QList<QSqlRecord>& contacts, const QString& groupFilter)
{
    ReportData data;
    ReportDefinition& d = data.definition;
    d.title = u"Contacts  "_s;
    d.headerPointSize = 9;
    d.detailPointSize = 8;
    d.lineUnderHeader = true;
    d.showGroup = true;
    d.groupText = groupFilter;
    const QList<QPair<QString, QString>> columns = {{u"Name"_s, u"ragsoc"_s},
                                                    {u"Company"_s, u"company"_s},
                                                    {u"Phone"_s, u"tel"_s},
                                                    {u"Mobile"_s, u"mobile"_s},
                                                    {u"Skype"_s, u"skype"_s},
                                                    {u"Fax"_s, u"fax"_s},
                                                    {u"E-mail"_s, u"email"_s},
                                                    {u"Address"_s, u"indirizzo"_s},
                                                    {u"Internet"_s, u"site"_s}};
    // There is one share per entry of columns, in the same order. Both lists are indexed by i, so
    // they must keep the same length of nine.
    const QList<qreal> shares = {1.4, 1.1, 0.9, 0.9, 0.8, 0.8, 1.3, 1.6, 1.2};
    for (int i = 0; i < columns.size(); ++i)
        d.columns << ReportColumn{columns[i].first, 0, shares[i], false, false};
    // Cells are read by the record names in columns, so every row follows the header order.
    for (const QSqlRecord& contact : contacts) {
        QStringList cells;
        for (const auto& column : columns)
            cells << contact.value(column.second).toString();
        data.rows << cells;
    }
    return data;
}

ReportData toDoReport(const QList<to_do::ToDoItem>& items)
{
    ReportData data;
    ReportDefinition& d = data.definition;
    d.title = u"To-Do  "_s;
    // Portrait, with two columns of equal share.
    d.landscape = false;
    d.titleBoxWidth = 402;
    d.columns = {{u"Description"_s, 0, 1, false, false},
                 {u"Note"_s, 0, 1, false, false}};
    for (const to_do::ToDoItem& item : items)
        data.rows << QStringList{item.id, item.note};
    return data;
}

} // namespace brivane::documents
