/*
 * Times two document jobs, each beside a floor. A daily plan for 365 days from buildDailyPlan is
 * paired with yearOfTodayRows, which runs the Today statement for the same days through the C API.
 * The layout of a contact report for 10,000 generated records is paired with measuring the width
 * of every cell in the report's font. The plan and its floor read the same data only when `db` and
 * `archiveFile` refer to the same archive. With withContactLayout false, the second pair is
 * skipped and its figures keep their defaults.
 */
#include "DocumentsBench.h"

#include "Paired.h"

#include "agenda/DayPieces.h"
#include "agenda/DaySelection.h"
#include "documents/ReportLayout.h"
#include "documents/Reports.h"
#include "documents/TaskDocuments.h"
#include "store/Dialect.h"
#include "store/SqlDate.h"

#include <QFontMetricsF>
#include <QSqlField>

#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace brivane::bench {

namespace {

// Every row of the Today statement for each of the 365 days, every column
// read as text, through the C API: what any daily plan must at least do.
int yearOfTodayRows(const QString& archiveFile, const QDate& firstDay)
{
    // Opens a connection of its own, read-only, so the floor neither shares nor changes the
    // caller's connection.
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(archiveFile.toUtf8().constData(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK)
        return -1;
    sqlite3_stmt* statement = nullptr;
    // The Dialect is taken from a default-constructed QSqlDatabase, not from an open connection.
    // The statement is prepared once and reused for all 365 days.
    const QByteArray text = agenda::todayStatement(store::Dialect::of(QSqlDatabase()), false).toUtf8();
    // Returns -1 when the file cannot be opened or the statement cannot be prepared, which keeps
    // failure apart from a count of 0 rows.
    if (sqlite3_prepare_v2(db, text.constData(), int(text.size()), &statement, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return -1;
    }
    int rows = 0;
    for (int i = 0; i < 365; ++i) {
        const QDate day = firstDay.addDays(i);
        const agenda::DayPieces pieces = agenda::DayPieces::of(day);
        const std::pair<const char*, QString> values[] = {{":datefull", store::toSqlDate(day)},
                                                          {":dd", pieces.dd},
                                                          {":dayname", pieces.dayName},
                                                          {":md", pieces.md},
                                                          {":xm", pieces.xm},
                                                          {":xw", pieces.xw},
                                                          {":xy", pieces.xy}};
        // A name that is not in the statement has index 0 and is skipped. SQLITE_TRANSIENT makes
        // SQLite copy each value, which is needed because the UTF-8 buffer from toUtf8() is a
        // temporary freed once the call returns.
        for (const auto& [name, value] : values) {
            const int index = sqlite3_bind_parameter_index(statement, name);
            if (index > 0)
                sqlite3_bind_text(statement, index, value.toUtf8().constData(), -1, SQLITE_TRANSIENT);
        }
        const int columns = sqlite3_column_count(statement);
        while (sqlite3_step(statement) == SQLITE_ROW) {
            // Calling sqlite3_column_text on each column forces every value into text, the least a
            // plan must read. The result is not kept.
            for (int c = 0; c < columns; ++c)
                sqlite3_column_text(statement, c);
            ++rows;
        }
        // Reset lets the statement run again for the next day. Each name present in the statement
        // is bound again on every pass, so no value from the previous day is left.
        sqlite3_reset(statement);
    }
    sqlite3_finalize(statement);
    sqlite3_close(db);
    return rows;
}

// Builds `count` records of nine text fields. Fields 4 and 5 are never set and stay null. The
// company is empty when i is a multiple of 3, and the site is set only when i is a multiple of 5;
// i = 10, for example, gets both a company and a site.
QList<QSqlRecord> generatedContacts(int count)
{
    QList<QSqlRecord> rows;
    const QStringList columns = {u"ragsoc"_s, u"company"_s, u"tel"_s,       u"mobile"_s, u"skype"_s,
                                 u"fax"_s,    u"email"_s,   u"indirizzo"_s, u"site"_s};
    for (int i = 0; i < count; ++i) {
        QSqlRecord row;
        for (const QString& column : columns)
            row.append(QSqlField(column, QMetaType(QMetaType::QString)));
        row.setValue(0, u"Surname%1 Name%2"_s.arg(i).arg(i % 97));
        row.setValue(1, i % 3 ? u"Company %1 and Partners"_s.arg(i % 211) : QString());
        row.setValue(2, u"+39 02 %1"_s.arg(1000000 + i));
        row.setValue(3, u"+39 333 %1"_s.arg(2000000 + i));
        row.setValue(6, u"person%1@example.com"_s.arg(i));
        row.setValue(7, u"Via Roma %1\n20100 Milano"_s.arg(i % 300));
        row.setValue(8, i % 5 ? QString() : u"www.example%1.com"_s.arg(i));
        rows << row;
    }
    return rows;
}

} // namespace

DocumentFigures measureDocuments(const QSqlDatabase& db, const QString& archiveFile, const QDate& firstDay,
                                 bool withContactLayout)
{
    DocumentFigures figures;
    documents::DailyPlanOptions options;
    options.start = firstDay;
    // Day 0 through day 364 inclusive is 365 days, the same span as the floor's loop.
    options.end = firstDay.addDays(364);
    // Plan and floor alternate, so both meet the same state of the machine.
    measurePaired(
        1, 3,
        [&] {
            documents::DocumentBuffer buffer;
            documents::buildDailyPlan(db, options, u"dddd d mmmm yyyy"_s, buffer);
            figures.planLines = int(buffer.lines().size());
        },
        [&] { figures.floorRows = yearOfTodayRows(archiveFile, firstDay); }, &figures.yearPlan,
        &figures.yearPlanFloor);
    if (!withContactLayout)
        return figures;

    // The report is built once outside the timing, so only layoutReport is measured.
    const documents::ReportData report = documents::contactsReport(generatedContacts(10000), {});
    const QFont font = documents::reportFont({}, report.definition.detailPointSize);
    measurePaired(
        1, 3,
        [&] {
            figures.contactPages =
                int(documents::layoutReport(report, documents::a4PageSize(true)).pages.size());
        },
        [&] {
            // Adds up horizontalAdvance for every cell of every row. The sum only gives the loop a
            // result, and Q_UNUSED keeps the compiler quiet about it.
            const QFontMetricsF metrics(font);
            qreal total = 0;
            for (const QStringList& row : report.rows)
                for (const QString& cell : row)
                    total += metrics.horizontalAdvance(cell);
            Q_UNUSED(total);
        },
        &figures.contactLayout, &figures.contactLayoutFloor);
    return figures;
}

} // namespace brivane::bench
