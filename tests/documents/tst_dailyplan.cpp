// The daily plan and the weekly document read each day's rows through the
// engine as one block of texts. These tests hold their output to what reading
// the same Today statement row by row through Qt SQL gives, on generated
// archives of every kind of task, including the odd values older archives
// hold, over periods that cross the turn of the year.

#include "agenda/DateFormat.h"
#include "agenda/DaySelection.h"
#include "agenda/DoneState.h"
#include "documents/DocumentWriters.h"
#include "documents/TaskDocuments.h"
#include "documents/TaskLines.h"
#include "store/Dialect.h"
#include "store/SqlDate.h"
#include "support/TaskGenerator.h"
#include "support/TestArchive.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace brivane;
using namespace brivane::documents;
using namespace Qt::StringLiterals;

namespace {

// Every row of one day through QSqlQuery, a QSqlRecord per row, columns
// looked up by name: the plain way, kept here as the yardstick.
QList<QSqlRecord> recordsOf(QSqlQuery& query, const QString& statement, const QDate& day)
{
    // Any failure in selecting or reading the day's rows ends the whole run through qFatal, as no
    // comparison is possible without them.
    QList<QSqlRecord> rows;
    if (!agenda::selectDay(query, statement, day) || !readAllRows(query, rows))
        qFatal("the Today statement failed");
    return rows;
}

// A note is added italic and left-aligned; an empty one adds nothing, so a task without a note
// leaves no blank line.
void addNote(DocumentBuffer& buffer, const QSqlRecord& task)
{
    const QString note = taskNote(task);
    if (!note.isEmpty())
        buffer.add(note, DocumentBuffer::Align::Left, DocumentBuffer::Style::Italic);
}

// Builds the expected daily plan by hand: the title, a blank line, then each day from start to end
// with its heading and filtered task lines. The days are read with a do-while, so the start day is
// always read.
DocumentBuffer planRowByRow(const QSqlDatabase& db, const DailyPlanOptions& options, const QString& dayFormat)
{
    DocumentBuffer buffer;
    buffer.addCentredBold(dailyPlanTitle(options.start, options.end).toUpper());
    buffer.add(QString());
    // Built once from the dialect and the suspended option; each day only binds a new date.
    const QString statement = agenda::todayStatement(brivane::store::Dialect::of(db), options.suspended);
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QDate day = options.start;
    do {
        const QList<QSqlRecord> rows = recordsOf(query, statement, day);
        // With free days shown, the heading is written at once; otherwise it comes just before the
        // first row to pass both filters. A day holding only a done task, with checked off, gets
        // no heading at all.
        bool headingDue = options.freeDays || !rows.isEmpty();
        // Clearing headingDue keeps it to one heading per day.
        auto writeHeading = [&] {
            buffer.add(QString());
            buffer.addBold(agenda::formatDate(day, dayFormat));
            headingDue = false;
        };
        if (options.freeDays)
            writeHeading();
        for (const QSqlRecord& task : rows) {
            // A task is done only when its fatto date counts as done for this day by isDoneFor and
            // flagfatto is yes; a done date with flagfatto off is not done.
            const bool done = agenda::isDoneFor(store::fromSqlDate(task.value(u"fatto"_s)), day) &&
                              isYes(task, u"flagfatto"_s);
            if (!options.checked && done)
                continue;
            // Only the first letter of flag is matched: 'O' passes with kinds "OYMW" but not with
            // "YW", and an empty kinds string lets nothing through.
            if (!options.kinds.contains(task.value(u"flag"_s).toString().left(1)))
                continue;
            if (headingDue)
                writeHeading();
            buffer.add(taskLine(task));
            if (options.notes)
                addNote(buffer, task);
        }
        // addDays carries over the year end, so 2024-12-31 becomes 2025-01-01.
        day = day.addDays(1);
    } while (day <= options.end);
    return buffer;
}

// Builds the expected weekly document by hand: the title, the centred Monday-to-Sunday range and
// two blank lines. Each ticked day then gets its bold weekday name, every row with optional notes,
// and a blank line; no done or kind filter applies.
DocumentBuffer weekRowByRow(const QSqlDatabase& db, const QDate& viewed, bool showSuspended,
                            const WeeklyOptions& options)
{
    DocumentBuffer buffer;
    const QDate monday = mondayOf(viewed);
    const QString pattern = u"dddd, d mmmm yyyy"_s;
    buffer.addCentredBold(weeklyTasksTitle().toUpper());
    buffer.add(
        (agenda::formatDate(monday, pattern) + u" - "_s + agenda::formatDate(monday.addDays(6), pattern))
            .toUpper(),
        DocumentBuffer::Align::Centre);
    buffer.add(QString());
    buffer.add(QString());
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Index 0 is Monday and 6 is Sunday; an unticked day leaves no heading or blank line, and a
    // ticked one always has both.
    for (int i = 0; i < 7; ++i) {
        if (!options.days[i])
            continue;
        const QDate day = monday.addDays(i);
        const QList<QSqlRecord> rows = recordsOf(query, agenda::todayStatement(brivane::store::Dialect::of(db), showSuspended), day);
        buffer.addBold(agenda::formatDate(day, u"dddd"_s));
        for (const QSqlRecord& task : rows) {
            buffer.add(taskLine(task));
            if (options.notes)
                addNote(buffer, task);
        }
        buffer.add(QString());
    }
    return buffer;
}

// Compares line by line first, so a failure names the first differing line and both texts;
// QCOMPARE returns on a count mismatch, so at() stays in range. After that, both renderings must
// match exactly.
void compareDocuments(const DocumentBuffer& built, const DocumentBuffer& expected)
{
    QCOMPARE(built.lines().size(), expected.lines().size());
    for (qsizetype i = 0; i < built.lines().size(); ++i) {
        const DocumentBuffer::Line& line = built.lines().at(i);
        const DocumentBuffer::Line& wanted = expected.lines().at(i);
        QVERIFY2(line == wanted,
                 qPrintable(u"line %1: \"%2\", expected \"%3\""_s.arg(i).arg(line.text, wanted.text)));
    }
    QCOMPARE(toPlainText(built), toPlainText(expected));
    QCOMPARE(toRtf(built, u"Sans"_s, 10), toRtf(expected, u"Sans"_s, 10));
}

// Rows the generator does not write: a note cut by a zero character, lines
// ended by CR LF and CR, letters outside ASCII, a null done date with the
// done flag, a done date far ahead, a done date with the flag off, and no
// times at all.
void addOddRows(QSqlDatabase db)
{
    QSqlQuery insert(db);
    const QString columns =
        u"INSERT INTO BRarc66 (flag, id, note, datefull, data, dayofweek, dayofmonth, orario, "
        "orario2, flagscad, scadenza, sospeso, anticipa, fatto, flagfatto) VALUES "_s;
    // SQL concatenation with char(0), char(13) and char(10) stores a real zero character, a CR LF
    // and a lone CR inside the notes.
    QStringList rows = {
        u"('O', 'Caffè ☕ con Ànna', 'kept' || char(0) || 'cut off', '2025-01-01', '', '', '', '07:05', "
        "'07:35', 'N', '2025-01-01', 'N', 'N', '2025-01-01', 'Y')"_s,
        u"('O', 'Two kinds of line end', 'one' || char(13) || char(10) || 'two' || char(13) || 'three', "
        "'2024-12-31', '', '', '', '  .  ', '  :  ', 'N', '2024-12-31', 'N', 'N', NULL, 'Y')"_s,
        u"('O', 'Done far ahead', '', '2025-01-02', '', '', '', NULL, NULL, 'N', '2025-01-02', 'N', 'N', "
        "'2030-01-01', 'Y')"_s,
        u"('O', 'Done on a date with a time', '', '2025-01-02', '', '', '', '10:00', '11:00', 'N', "
        "'2025-01-02', 'N', 'N', '2025-01-02 08:00:00', 'Y')"_s,
    };
    rows << u"('O', 'Unticked with a done date left', '', '2025-01-03', '', '', '', '09:00', '  :  ', 'N', "
            "'2025-01-03', 'N', 'N', '2025-02-01', 'N')"_s;
    for (const QString& values : rows) {
        if (!insert.exec(columns + values))
            qFatal("odd row: %s", qPrintable(insert.lastError().text()));
    }
}

} // namespace

// Holds buildDailyPlan and buildWeeklyTasks to the row-by-row builders above, over one archive
// filled once with generated tasks and the odd rows.
class DailyPlanTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // US English as the default locale keeps locale-dependent formatting the same on every
        // machine.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        test::TaskGenerator generator(25);
        QVERIFY(generator.insert(m_archive.db(), 1500));
        addOddRows(m_archive.db());
    }

    void planIsTheRowByRowPlan_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<bool>("freeDays");
        QTest::addColumn<bool>("notes");
        QTest::addColumn<bool>("suspended");
        QTest::addColumn<bool>("checked");
        QTest::addColumn<QString>("kinds");
        const QDate newYearsEve(2024, 12, 31);
        // The columns are start, end, freeDays, notes, suspended, checked and kinds; this row
        // spans a year across the turn of the year with every option off.
        QTest::newRow("a year over the turn of the year")
            << QDate(2024, 7, 1) << QDate(2025, 6, 30) << false << false << false << false << u"OYMW"_s;
        QTest::newRow("free days, notes, suspended and done tasks")
            << QDate(2024, 12, 1) << QDate(2025, 2, 28) << true << true << true << true << u"OYMW"_s;
        QTest::newRow("notes, done tasks left out")
            << QDate(2024, 12, 1) << QDate(2025, 2, 28) << false << true << false << false << u"OYMW"_s;
        QTest::newRow("yearly and weekly only, free days")
            << QDate(2024, 12, 20) << QDate(2025, 1, 10) << true << false << false << false << u"YW"_s;
        QTest::newRow("one-shot only, checked")
            << QDate(2024, 12, 25) << QDate(2025, 1, 5) << false << true << false << true << u"O"_s;
        QTest::newRow("one day") << newYearsEve << newYearsEve << false << true << true << false << u"OYMW"_s;
        // An empty kinds string lets no task through, so the plan holds only the title and one
        // heading per day.
        QTest::newRow("no kind ticked, free days")
            << newYearsEve << newYearsEve.addDays(3) << true << false << false << false << QString();
        QTest::newRow("empty days far from every task")
            << QDate(1990, 2, 1) << QDate(1990, 2, 10) << true << false << false << false << u"OYMW"_s;
    }
    void planIsTheRowByRowPlan()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        DailyPlanOptions options;
        options.start = start;
        options.end = end;
        QFETCH(bool, freeDays);
        QFETCH(bool, notes);
        QFETCH(bool, suspended);
        QFETCH(bool, checked);
        QFETCH(QString, kinds);
        options.freeDays = freeDays;
        options.notes = notes;
        options.suspended = suspended;
        options.checked = checked;
        options.kinds = kinds;
        const QString dayFormat = u"dddd d mmmm yyyy"_s;
        DocumentBuffer built;
        QVERIFY(buildDailyPlan(m_archive.db(), options, dayFormat, built));
        // With free days there are at least the title, its blank line, and the first day's blank
        // line and heading; without them, an empty period may leave only the first two lines.
        QVERIFY(built.lines().size() > 2 || !freeDays);
        compareDocuments(built, planRowByRow(m_archive.db(), options, dayFormat));
    }

    // The odd rows are in the plans compared above, as they should read.
    void oddRowsAreInThePlan()
    {
        DailyPlanOptions options;
        options.start = QDate(2024, 12, 31);
        options.end = QDate(2025, 1, 3);
        options.notes = true;
        options.checked = true;
        DocumentBuffer built;
        QVERIFY(buildDailyPlan(m_archive.db(), options, u"dddd d mmmm yyyy"_s, built));
        const QString text = QString::fromUtf8(toPlainText(built));
        // Times and description are joined as from, " - ", to, three spaces and the description;
        // the note stops at the zero character, so "cut off" must be absent.
        QVERIFY(text.contains(u"07:05 - 07:35   Caffè ☕ con Ànna\nkept\n"_s));
        QVERIFY(!text.contains(u"cut off"_s));
        // "  .  " is printed as stored, while a blank "  :  " becomes "__:__"; the CR LF and the
        // lone CR each end one note line.
        QVERIFY(text.contains(u"  .   - __:__   Two kinds of line end\none\ntwo\nthree\n"_s));
        QVERIFY(text.contains(u"09:00 - __:__   Unticked with a done date left\n"_s));
        QVERIFY(text.contains(u"Done far ahead\n"_s));
        QVERIFY(text.contains(u"10:00 - 11:00   Done on a date with a time\n"_s));
    }

    void weekIsTheRowByRowWeek_data()
    {
        QTest::addColumn<QDate>("viewed");
        QTest::addColumn<bool>("showSuspended");
        QTest::addColumn<bool>("notes");
        QTest::newRow("the week of New Year's Day, notes") << QDate(2025, 1, 1) << false << true;
        QTest::newRow("with suspended tasks") << QDate(2024, 12, 29) << true << false;
    }
    void weekIsTheRowByRowWeek()
    {
        QFETCH(QDate, viewed);
        QFETCH(bool, showSuspended);
        QFETCH(bool, notes);
        WeeklyOptions options;
        // Sunday is ticked on top of the WeeklyOptions defaults, and both builders get the same
        // options.
        options.days[6] = true;
        options.notes = notes;
        DocumentBuffer built;
        QVERIFY(buildWeeklyTasks(m_archive.db(), viewed, showSuspended, options, built));
        compareDocuments(built, weekRowByRow(m_archive.db(), viewed, showSuspended, options));
    }

private:
    test::TestArchive m_archive;
};

QTEST_GUILESS_MAIN(DailyPlanTest)
#include "tst_dailyplan.moc"
