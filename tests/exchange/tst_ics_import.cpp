/*
 * Tests the iCalendar import from file bytes to database rows. Each case reads a sample or built
 * file, runs exchange::IcsImport's read and then apply on a fresh test::TestArchive, and compares
 * the summary lines and the BRarc66 and BRtod63 rows with expected strings. The helpers flatten
 * query results into pipe-joined lines, so a whole table compares as one QStringList and a failure
 * shows the differing row. The import options are fixed to Europe/Rome and kToday, so expansion
 * and the horizon do not follow the real clock. Later tests import a second time, into the same or
 * another archive, and check that rows are updated in place, keys and done ticks are kept, and
 * refused files leave no rows.
 */
#include "agenda/DateFormat.h"
#include "agenda/DoneState.h"
#include "agenda/TaskEntry.h"
#include "agenda/TaskWriter.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsImport.h"
#include "support/TestArchive.h"

#include <QBuffer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlQuery>
#include <QTest>
#include <QTimeZone>

using namespace brivane;
using namespace Qt::StringLiterals;

namespace {

// A fixed day, used as the import's today, as the export's now and as the day tasks are inserted
// on, so every expected date in this file stays valid on any run date.
const QDate kToday(2026, 12, 13);

// The path is built from the BRIVANE_TEST_DATA macro at compile time. qFatal stops the whole test
// program rather than failing one case, because this is also called from the _data functions,
// where a missing file would otherwise give empty bytes and misleading comparisons.
QByteArray sample(const QString& name)
{
    QFile file(QStringLiteral(BRIVANE_TEST_DATA "/exchange/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing sample %s", qPrintable(name));
    return file.readAll();
}

// Every import in this file goes through this helper, so all cases share the same zone and the
// same today.
exchange::IcsImportOptions options()
{
    exchange::IcsImportOptions options;
    options.zoneId = "Europe/Rome";
    options.today = kToday;
    return options;
}

// The task columns an import decides, one row a line, in key order.
QStringList taskRows(QSqlDatabase db)
{
    QStringList rows;
    QSqlQuery query(db);
    // The CASE blanks scadenza unless flagscad is 'Y', so a stale expiry left on a row without one
    // does not change the compared text. ORDER BY codimp puts rows in key order, so expected lists
    // must be written in that order.
    query.exec(u"SELECT flag, id, datefull, data, dayofweek, dayofmonth, orario, orario2, flagscad,"
               " CASE flagscad WHEN 'Y' THEN scadenza ELSE '' END, anticipa FROM BRarc66 ORDER BY codimp"_s);
    while (query.next()) {
        QStringList columns;
        // The bound must match the number of selected columns, 11; adding a column to the SELECT
        // without changing it silently drops the new value.
        for (int i = 0; i < 11; ++i)
            columns << query.value(i).toString();
        rows << columns.join(u'|');
    }
    return rows;
}

QStringList toDoRows(QSqlDatabase db)
{
    QStringList rows;
    QSqlQuery query(db);
    // Ordered by codtod so the to-do list compares in key order.
    query.exec(u"SELECT id, note, priority, flag, percento, gruppo FROM BRtod63 ORDER BY codtod"_s);
    while (query.next()) {
        // The two-string arg fills %1 and %2 at once; each later arg fills the lowest marker still
        // left, so %3 to %6 take priority, flag, percento and gruppo in turn. priority and
        // percento go through toInt, so the compared text does not depend on how the column stores
        // the number.
        rows << u"%1|%2|%3|%4|%5|%6"_s.arg(query.value(0).toString(), query.value(1).toString())
                    .arg(query.value(2).toInt())
                    .arg(query.value(3).toString())
                    .arg(query.value(4).toInt())
                    .arg(query.value(5).toString());
    }
    return rows;
}

// Meant for statements that return one row with one number, such as count(*); the first column of
// the first row is the result.
int count(QSqlDatabase db, const QString& statement)
{
    QSqlQuery query(db);
    query.exec(statement);
    query.next();
    return query.value(0).toInt();
}

bool import(QSqlDatabase db, const QByteArray& bytes, const QString& name, QStringList* summary = nullptr,
            QString* error = nullptr)
{
    // read gets the file name as well as the bytes, and its errors name that file. When read
    // fails, apply is never reached and the error comes from import.error().
    exchange::IcsImport import;
    if (!import.read(db, bytes, name, options())) {
        if (error)
            *error = import.error();
        return false;
    }
    // The summary is taken after read and before apply, so it is the text read produced. apply
    // then writes and reports its own failure through the same error pointer. Both out pointers
    // may be null.
    if (summary)
        *summary = import.summary();
    return import.apply(db, error);
}

} // namespace

// Each slot builds its own TestArchive, so no rows pass from one test to the next. QTest runs the
// _data slot before its test slot, once for each row it adds.
class TestIcsImport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Sets the default QLocale before any test runs, so any text formatted through it reads the
    // same on every machine as the English expected strings.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Files in the shapes that Thunderbird, Evolution, Google Calendar,
    // Nextcloud and Outlook write: the summary's words and the rows made,
    // today being 2026-12-13 in Europe/Rome (the horizon 2028-12-31).
    void samples_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("summary");
        QTest::addColumn<QStringList>("tasks");
        QTest::addColumn<QStringList>("toDo");
        const QString blank = u"  :  "_s;
        // Five events give eight rows. Four kept exactly give six tasks: Gym becomes three weekly
        // tasks, one per weekday, plus the rent, the lesson and the party. Team meeting is listed
        // on its own line, because its excluded date splits it into a weekly task with an expiry
        // and a second one resuming after the gap. "  :  " is the time text of an untimed task.
        QTest::newRow("thunderbird")
            << u"thunderbird.ics"_s
            << QStringList{u"thunderbird.ics: 5 events, 1 to-do item."_s,
                           u"Kept exactly: 4 events as 6 tasks; 1 to-do item."_s,
                           u"  \"Team meeting\" (from 2026-11-03, has excluded dates): imported as 2 weekly tasks."_s,
                           u"Not kept: alarm times (1 event: a timed task rings at its start), categories "
                           u"other than "
                           "Important (1 event), due dates (1 to-do item)."_s}
            << QStringList{u"W|Gym|2026-11-02||Monday||07:30|08:30|N||N"_s,
                           u"W|Gym|2026-11-04||Wednesday||07:30|08:30|N||N"_s,
                           u"W|Gym|2026-11-06||Friday||07:30|08:30|N||N"_s,
                           u"M|Pay the rent|2027-01-31|||31|  :  |  :  |N||N"_s,
                           u"W|Piano lesson, Maria|2026-01-08||Thursday|PA|17:00|18:00|Y|2026-12-24|N"_s,
                           u"W|Team meeting|2026-11-03||Tuesday||10:00|11:00|Y|2026-12-29|N"_s,
                           u"W|Team meeting|2027-01-12||Tuesday||10:00|11:00|N||N"_s,
                           u"O|Anna's party – bring the cake and candles, forty-seven guests 🎂 and "
                           u"more|2027-03-20||||"
                           "  :  |  :  |N||Y"_s}
            << QStringList{u"Renew passport|Photos, form and the old passport|9|No|40|Errands"_s};
        // Six events kept exactly give six rows. The seventh, Book club, repeats on a weekday
        // position in the month, so each of its 10 occurrences becomes a one-shot row, giving 16
        // rows in all. Yearly rows carry the month and day in data, such as 02/29 for the leap-day
        // event.
        QTest::newRow("evolution")
            << u"evolution.ics"_s
            << QStringList{u"evolution.ics: 7 events, 0 to-do items."_s,
                           u"Kept exactly: 6 events as 6 tasks."_s,
                           u"  \"Book club\" (from 2027-01-12, repeats on a weekday position in the month): "
                           u"imported "
                           "as its 10 occurrences."_s}
            << QStringList{u"Y|Luca's birthday|1980-04-15|04/15||SI|  :  |  :  |N||N"_s,
                           u"Y|Leap day lunch|2024-02-29|02/29||SI|  :  |  :  |N||N"_s,
                           u"M|Water the bonsai|2027-03-15||DI|15|  :  |  :  |N||N"_s,
                           u"O|Book club|2027-01-12||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-02-09||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-03-09||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-04-13||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-05-11||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-06-08||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-07-13||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-08-10||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-09-14||||18:30|20:00|N||N"_s,
                           u"O|Book club|2027-10-12||||18:30|20:00|N||N"_s,
                           u"O|Tax advisor|2027-01-20||||14:00|15:30|N||N"_s,
                           u"O|Physiotherapy exercises|2027-02-01||||07:00|07:30|Y|2027-02-05|N"_s,
                           // 20:00 in New York is 02:00 of the next day in Rome.
                           u"O|Call with the New York office|2027-02-11||||02:00|03:00|N||N"_s}
            << QStringList();
        // One day per month across the two years up to the horizon. Their 24 rows are the 24
        // occurrences the google summary reports for Team drinks.
        QStringList drinks;
        for (const char* day :
             {"2027-01-29", "2027-02-26", "2027-03-26", "2027-04-30", "2027-05-28", "2027-06-25",
              "2027-07-30", "2027-08-27", "2027-09-24", "2027-10-29", "2027-11-26", "2027-12-31",
              "2028-01-28", "2028-02-25", "2028-03-31", "2028-04-28", "2028-05-26", "2028-06-30",
              "2028-07-28", "2028-08-25", "2028-09-29", "2028-10-27", "2028-11-24", "2028-12-29"})
            drinks << u"O|Team drinks|%1||||17:00|19:00|N||N"_s.arg(QLatin1String(day));
        // The rows are 3 events kept exactly, then 24 one-shot rows for Team drinks, then Cleaning
        // lady as two fortnightly weekly rows whose dayofmonth changes from DI to PA across ISO
        // week 53, then Spanish course as one weekly row and two one-shot rows, one of them the
        // moved occurrence with its own title. That is 32 rows from six events.
        QTest::newRow("google")
            << u"google.ics"_s
            << QStringList{u"google.ics: 6 events, 0 to-do items."_s,
                           u"Kept exactly: 3 events as 3 tasks."_s,
                           u"  \"Team drinks\" (from 2027-01-29, repeats on a weekday position in the "
                           u"month): imported "
                           "as its 24 occurrences up to 2028-12-31."_s,
                           u"  \"Cleaning lady\" (from 2026-11-02, every 2 weeks across an ISO week 53): "
                           u"imported as 2 "
                           "fortnightly tasks, kept up to 2032-12-20."_s,
                           u"  \"Spanish course\" (from 2027-01-06, has moved or changed occurrences): "
                           u"imported as 1 "
                           "weekly task and 2 one-shot tasks."_s,
                           u"Not kept: alarm times (1 event: a timed task rings at its start)."_s}
            << QStringList{u"O|Dentist|2027-01-12||||09:30|10:00|N||N"_s,
                           u"O|Holiday in Sicily|2027-08-01||||  :  |  :  |Y|2027-08-14|N"_s,
                           u"W|Choir rehearsal|2027-01-05||Tuesday||19:00|20:30|Y|2027-06-29|N"_s} +
                   drinks +
                   QStringList{u"W|Cleaning lady|2026-11-02||Monday|DI|09:00|10:00|Y|2026-12-28|N"_s,
                               u"W|Cleaning lady|2027-01-11||Monday|PA|09:00|10:00|Y|2032-12-20|N"_s,
                               u"O|Spanish course|2027-01-06||||18:00|19:00|N||N"_s,
                               u"W|Spanish course|2027-01-20||Wednesday||18:00|19:00|N||N"_s,
                               u"O|Spanish course (moved to Thursday)|2027-01-14||||18:00|19:00|N||N"_s}
            << QStringList();
        // The four exact events give 8 rows: the boiler, the pills, five weekday Stand-up tasks
        // and the concert. Every 3 months divides 12, so VAT becomes 12 / 3 = 4 yearly tasks.
        // Every 5 months does not, so car tax is expanded: 4 dates up to the horizon. The fishing
        // licence gives 2 dates and the dentist check 3, giving 21 rows. A to-do item at 100 %
        // carries flag Yes.
        QTest::newRow("nextcloud")
            << u"nextcloud.ics"_s
            << QStringList{u"nextcloud.ics: 8 events, 1 to-do item."_s,
                           u"Kept exactly: 4 events as 8 tasks; 1 to-do item."_s,
                           u"  \"Renew the fishing licence\" (from 2025-12-30, every 2 years across the turn "
                           u"of the "
                           "year): imported as its 2 occurrences up to 2028-12-31."_s,
                           u"  \"Quarterly VAT payment\" (from 2027-01-01, repeats every 3 months): imported "
                           u"as 4 yearly "
                           "tasks."_s,
                           u"  \"Pay the car tax\" (from 2027-05-20, repeats every 5 months): imported as "
                           u"its 4 "
                           "occurrences up to 2028-12-31."_s,
                           u"  \"Dentist check\" (from 2027-03-01, has added dates): imported as 3 one-shot tasks."_s}
            << QStringList{u"Y|Service the boiler|2026-06-10|06/10|PA|SI|  :  |  :  |N||N"_s,
                           u"O|Renew the fishing licence|2025-12-30||||  :  |  :  |N||N"_s,
                           u"O|Renew the fishing licence|2027-12-30||||  :  |  :  |N||N"_s,
                           u"Y|Quarterly VAT payment|2027-01-01|01/01||SI|  :  |  :  |N||N"_s,
                           u"Y|Quarterly VAT payment|2027-04-01|04/01||SI|  :  |  :  |N||N"_s,
                           u"Y|Quarterly VAT payment|2027-07-01|07/01||SI|  :  |  :  |N||N"_s,
                           u"Y|Quarterly VAT payment|2027-10-01|10/01||SI|  :  |  :  |N||N"_s,
                           u"O|Pay the car tax|2027-05-20||||  :  |  :  |N||N"_s,
                           u"O|Pay the car tax|2027-10-20||||  :  |  :  |N||N"_s,
                           u"O|Pay the car tax|2028-03-20||||  :  |  :  |N||N"_s,
                           u"O|Pay the car tax|2028-08-20||||  :  |  :  |N||N"_s,
                           u"O|Take the pills|2026-12-14||T||21:00|21:15|N||N"_s,
                           u"W|Stand-up|2027-01-04||Monday||08:30|09:00|Y|2027-01-29|N"_s,
                           u"W|Stand-up|2027-01-05||Tuesday||08:30|09:00|Y|2027-01-29|N"_s,
                           u"W|Stand-up|2027-01-06||Wednesday||08:30|09:00|Y|2027-01-29|N"_s,
                           u"W|Stand-up|2027-01-07||Thursday||08:30|09:00|Y|2027-01-29|N"_s,
                           u"W|Stand-up|2027-01-08||Friday||08:30|09:00|Y|2027-01-29|N"_s,
                           u"O|Dentist check|2027-03-01||||  :  |  :  |N||N"_s,
                           u"O|Dentist check|2027-04-01||||  :  |  :  |N||N"_s,
                           u"O|Dentist check|2027-05-01||||  :  |  :  |N||N"_s,
                           u"O|Concert|2027-03-05||||19:00|22:00|N||N"_s}
            << QStringList{u"Buy a new kettle||5|Yes|100|Shopping"_s};
        // Twelve monthly days; these are the 12 occurrences the outlook summary reports for the
        // BYSETPOS event, each stored as a one-shot row.
        QStringList board;
        for (const char* day :
             {"2027-01-14", "2027-02-11", "2027-03-11", "2027-04-08", "2027-05-13", "2027-06-10",
              "2027-07-08", "2027-08-12", "2027-09-09", "2027-10-14", "2027-11-11", "2027-12-09"})
            board << u"O|Board meeting|%1||||15:00|16:00|N||N"_s.arg(QLatin1String(day));
        // Hourly from 2027-01-01 00:00 to the horizon on the wall clock:
        // 731 days of 24 hours, less the two hours summer time skips.
        QTest::newRow("outlook")
            << u"outlook.ics"_s
            << QStringList{u"outlook.ics: 5 events, 0 to-do items."_s,
                           u"Kept exactly: 3 events as 4 tasks."_s,
                           u"  \"Board meeting\" (from 2027-01-14, repeats on chosen positions (BYSETPOS)): "
                           u"imported as "
                           "its 12 occurrences."_s,
                           u"  \"Server check\" (from 2027-01-01, repeats every hour): skipped: 17542 "
                           u"occurrences up to "
                           "2028-12-31 are too many."_s,
                           u"Not kept: alarm times (2 events: a timed task rings at its start, an all-day "
                           u"task has no "
                           "alarm)."_s}
            << board + QStringList{u"Y|Labour Day|2027-05-01|05/01||SI|  :  |  :  |N||N"_s,
                                   u"W|Induction course|2027-01-05||Tuesday||09:00|09:30|Y|2027-02-04|N"_s,
                                   u"W|Induction course|2027-01-07||Thursday||09:00|09:30|Y|2027-02-04|N"_s,
                                   u"O|Call with the New York office|2027-02-11||||02:00|03:00|N||N"_s}
            << QStringList();
        // The summary counts the calendars when a file holds more than one. The cancelled event is
        // reported as skipped and makes no row, so only two rows remain.
        QTest::newRow("two calendars in one file")
            << u"multi_calendar.ics"_s
            << QStringList{u"multi_calendar.ics: 3 events in 2 calendars, 0 to-do items."_s,
                           u"Kept exactly: 2 events as 2 tasks."_s,
                           u"  \"Summer fair\" (on 2027-07-10, cancelled): skipped."_s}
            << QStringList{u"W|Weekly report|2027-01-08||Friday||16:00|17:00|N||N"_s,
                           u"Y|Wedding anniversary|2010-06-21|06/21||SI|  :  |  :  |N||N"_s}
            << QStringList();
        Q_UNUSED(blank);
    }
    void samples()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, summary);
        QFETCH(QStringList, tasks);
        QFETCH(QStringList, toDo);
        test::TestArchive archive;
        QStringList said;
        QString error;
        // The first import into an empty archive must succeed; on failure the import's error text
        // is printed.
        QVERIFY2(import(archive.db(), sample(file), file, &said, &error), qPrintable(error));
        QCOMPARE(said, summary);
        QCOMPARE(taskRows(archive.db()), tasks);
        QCOMPARE(toDoRows(archive.db()), toDo);

        // The same file again updates what it made: same rows, same keys.
        const int links = count(archive.db(), u"SELECT count(*) FROM BRlink26"_s);
        const QString keys = u"SELECT group_concat(codimp) FROM BRarc66"_s;
        QSqlQuery before(archive.db());
        before.exec(keys);
        before.next();
        // The second import needs neither summary nor error; only its result and the rows after it
        // are checked.
        QVERIFY(import(archive.db(), sample(file), file));
        QCOMPARE(taskRows(archive.db()), tasks);
        QCOMPARE(toDoRows(archive.db()), toDo);
        QCOMPARE(count(archive.db(), u"SELECT count(*) FROM BRlink26"_s), links);
        QSqlQuery after(archive.db());
        after.exec(keys);
        after.next();
        // Both strings are group_concat of codimp over BRarc66, so equal text means the same set
        // of keys still exists.
        QCOMPARE(after.value(0).toString(), before.value(0).toString());
    }

    // A to-do group is registered like one typed in the dialog.
    void registersToDoGroups()
    {
        test::TestArchive archive;
        QVERIFY(import(archive.db(), sample(u"thunderbird.ics"_s), u"thunderbird.ics"_s));
        // Exactly one BRcat80 row in sezione 'L' for the group of the thunderbird to-do item is
        // required, so the import must register that group once.
        QCOMPARE(
            count(archive.db(), u"SELECT count(*) FROM BRcat80 WHERE sezione = 'L' AND id = 'Errands'"_s), 1);
    }

    // Importing a changed file again: the task ticked done keeps its tick
    // and key while its day stays; parts the file no longer gives go.
    void reimportUpdatesAndRemoves()
    {
        test::TestArchive archive;
        const QByteArray first = sample(u"thunderbird.ics"_s);
        QVERIFY(import(archive.db(), first, u"thunderbird.ics"_s));
        // Marks the rent task done, as a user would, before the changed file is imported over it.
        QSqlQuery tick(archive.db());
        QVERIFY(tick.exec(
            u"UPDATE BRarc66 SET fatto = '2026-12-13', flagfatto = 'Y' WHERE id = 'Pay the rent'"_s));
        QByteArray changed = first;
        // Removing the excluded date makes Team meeting one plain weekly rule again, so its two
        // rows must become one, from its first date and without an expiry.
        changed.replace("EXDATE;TZID=Europe/Berlin:20270105T100000\r\n", "");
        // The rent task is renamed; its done tick and day must survive, which shows the same row
        // was updated and not replaced.
        changed.replace("SUMMARY:Pay the rent", "SUMMARY:Pay the rent and the garage");
        QVERIFY(changed != first);
        QVERIFY(import(archive.db(), changed, u"thunderbird.ics"_s));
        QCOMPARE(count(archive.db(), u"SELECT count(*) FROM BRarc66 WHERE id = 'Team meeting'"_s), 1);
        QCOMPARE(count(archive.db(),
                       u"SELECT count(*) FROM BRarc66 WHERE id = 'Team meeting' AND flagscad = 'N' "
                       "AND datefull = '2026-11-03'"_s),
                 1);
        QCOMPARE(count(archive.db(), u"SELECT count(*) FROM BRarc66 WHERE id = 'Pay the rent and the garage' "
                                     "AND flagfatto = 'Y' AND fatto = '2026-12-13'"_s),
                 1);
        // Eight rows after the first import, less the Team meeting row that the merge removes,
        // gives 7.
        QCOMPARE(count(archive.db(), u"SELECT count(*) FROM BRarc66"_s), 7);
    }

    // Export, then import into an empty archive: the same tasks, done ticks,
    // suspended tasks and to-do items. Into the same archive: nothing new.
    void roundTrip()
    {
        test::TestArchive source;
        // A fixed seed makes the 400 generated entries the same on every run, so a failure can be
        // reproduced.
        QRandomGenerator random(5);
        const QList<agenda::TaskKind> kinds{agenda::TaskKind::OneShot, agenda::TaskKind::Yearly,
                                            agenda::TaskKind::Monthly, agenda::TaskKind::Weekly};
        // One transaction around the 400 inserts and the to-do insert, committed before the export
        // reads them.
        QVERIFY(source.db().transaction());
        for (int i = 0; i < 400; ++i) {
            agenda::TaskEntry entry;
            // Kinds cycle by i % 4 in the list's order: OneShot, Yearly, Monthly, Weekly. The
            // later i % 4 and i % 8 checks rely on this order.
            entry.kind = kinds[i % 4];
            entry.workingDate = QDate(2020, 1, 1).addDays(random.bounded(4000));
            // Every 7th entry instead gets a day from the 28th to the 31st of December in a year
            // from 2020 to 2029, so dates near the turn of the year are always covered.
            if (i % 7 == 0)
                entry.workingDate = QDate(2020 + random.bounded(10), 12, 28 + random.bounded(4));
            // The text holds a semicolon, commas, a backslash and quotes, characters that
            // iCalendar text values must escape, so the round trip tests escaping both ways.
            entry.description = u"Task %1; with, commas \\ and \"quotes\""_s.arg(i);
            entry.note = i % 3 ? QString() : u"first line\nsecond line"_s;
            entry.from = i % 2 ? u"09:15"_s : u"  :  "_s;
            entry.to = i % 4 == 1 ? u"10:45"_s : u"  :  "_s;
            entry.link = i % 5 ? QString() : u"Rossi"_s;
            entry.attachment =
                i % 6 == 0 ? u"https://example.org/x"_s : (i % 6 == 1 ? u"mailto:a@b.example"_s : QString());
            entry.important = i % 9 == 0;
            entry.suspended = i % 11 == 0;
            entry.parity = i % 3 == 0 && entry.kind != agenda::TaskKind::OneShot;
            entry.yearsCount = i % 2 == 0;
            entry.monthDay = agenda::formatDate(entry.workingDate, u"mm/dd"_s);
            entry.dayOfMonth = agenda::formatDate(entry.workingDate, u"dd"_s);
            // i % 4 == 3 marks the Weekly entries; i % 8 == 0 adds half of the OneShot ones.
            entry.expiration = i % 4 == 3 || (i % 8 == 0);
            // One-shot entries expire 3 days after their working date, the others 900 days after.
            entry.expiry = entry.workingDate.addDays(entry.kind == agenda::TaskKind::OneShot ? 3 : 900);
            // i % 8 == 4 is always a OneShot index, since it implies i % 4 == 0; these entries
            // repeat every day and have no expiry.
            if (entry.kind == agenda::TaskKind::OneShot && i % 8 == 4)
                entry.everyDay = true, entry.expiration = false;
            if (entry.kind == agenda::TaskKind::OneShot && i % 8 == 6)
                entry.deleteAfter = true, entry.expiration = false;
            // TaskWriter::insert returns the new row's key; any value above 0 counts as success.
            const qint64 key = agenda::TaskWriter::insert(source.db(), entry, kToday);
            QVERIFY(key > 0);
            // Every 10th entry is ticked done on the day after its working date, so done ticks
            // take part in the round trip.
            if (i % 10 == 0)
                QVERIFY(agenda::writeDone(source.db(), key, {entry.workingDate.addDays(1), true}));
        }
        QSqlQuery todo(source.db());
        QVERIFY(todo.exec(
            u"INSERT INTO BRtod63 (id, note, priority, flag, percento, gruppo, ricerca, allegato) VALUES "
            "('Buy paint', 'white, matt', 37, 'No', 20, 'Home, garden', 'Bianchi', 'list.txt')"_s));
        QVERIFY(source.db().commit());

        exchange::IcsExportOptions exportOptions;
        exportOptions.zoneId = "Europe/Rome";
        // A fixed now at 08:00 UTC on kToday keeps the output independent of the real clock.
        exportOptions.now = QDateTime(kToday, QTime(8, 0), Qt::UTC);
        // The export writes to an in-memory QBuffer; its data() is then imported twice.
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        exchange::IcsExportResult result;
        QVERIFY2(exchange::exportCalendar(source.db(), exportOptions, file, result),
                 qPrintable(result.error));

        // Eighteen columns, more than taskRows, so note, dayindex, ricerca, allegato, sospeso and
        // the done tick are also compared. Each CASE blanks a value that has no meaning for the
        // row, such as dayindex on non-weekly rows, so leftover values do not make equal rows
        // differ.
        const QString columns =
            u"SELECT flag, id, note, datefull, data, dayofweek, dayofmonth,"
            " CASE flag WHEN 'W' THEN dayindex ELSE '' END, orario, orario2, ricerca, allegato,"
            " anticipa, sospeso, flagscad, CASE flagscad WHEN 'Y' THEN scadenza ELSE '' END,"
            " flagfatto, CASE flagfatto WHEN 'Y' THEN fatto ELSE '' END FROM BRarc66 ORDER BY codimp"_s;
        const auto rows = [&](QSqlDatabase db) {
            QStringList all;
            QSqlQuery query(db);
            query.exec(columns);
            while (query.next()) {
                QStringList values;
                for (int i = 0; i < 18; ++i)
                    values << query.value(i).toString();
                all << values.join(u'|');
            }
            return all;
        };
        test::TestArchive target;
        QStringList summary;
        QString error;
        QVERIFY2(import(target.db(), file.data(), u"agenda.ics"_s, &summary, &error), qPrintable(error));
        // value(1) is the second summary line; value returns an empty string when the line is
        // missing, so the comparison fails instead of reading out of range.
        QCOMPARE(summary.value(1), u"Kept exactly: 400 events as 400 tasks; 1 to-do item."_s);
        // Both lists are in codimp order, so equality needs the target to hold equal rows in the
        // same key order.
        QCOMPARE(rows(target.db()), rows(source.db()));
        QCOMPARE(toDoRows(target.db()), toDoRows(source.db()));

        // Importing the archive's own export back into it must add nothing: still 400 tasks and
        // one to-do item.
        QVERIFY(import(source.db(), file.data(), u"agenda.ics"_s));
        QCOMPARE(count(source.db(), u"SELECT count(*) FROM BRarc66"_s), 400);
        QCOMPARE(count(source.db(), u"SELECT count(*) FROM BRtod63"_s), 1);
    }

    // An excluded date years ahead still cuts the rule there.
    void excludedDateFarAhead()
    {
        test::TestArchive archive;
        // A weekly rule starting Tuesday 2027-01-05 with one excluded Tuesday about eight years
        // on.
        const QByteArray file = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:far@example.org\r\n"
                                "SUMMARY:Yoga\r\nDTSTART;VALUE=DATE:20270105\r\nRRULE:FREQ=WEEKLY\r\n"
                                "EXDATE;VALUE=DATE:20350102\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QStringList summary;
        QVERIFY(import(archive.db(), file, u"far.ics"_s, &summary));
        QCOMPARE(summary.value(2),
                 u"  \"Yoga\" (from 2027-01-05, has excluded dates): imported as 2 weekly tasks."_s);
        // The rule splits at the excluded day: the first task expires a week before it, on
        // 2034-12-26, and the second starts a week after it, on 2035-01-09, with no expiry.
        QCOMPARE(taskRows(archive.db()),
                 (QStringList{u"W|Yoga|2027-01-05||Tuesday||  :  |  :  |Y|2034-12-26|N"_s,
                              u"W|Yoga|2035-01-09||Tuesday||  :  |  :  |N||N"_s}));
    }

    // Files nothing can be imported from are refused whole, with the reason.
    void refusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // 4096 bytes computed from their index; the expected message requires the reader to refuse
        // them as not being text.
        QByteArray binary(4096, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 37 % 256);
        QTest::newRow("binary") << binary << u"is not a text file"_s;
        // Both line numbers are checked: where the unfinished event began and where the file
        // ended.
        QTest::newRow("truncated")
            << sample(u"bad_truncated.ics"_s)
            << u"The event that begins on line 10 is not complete (the file ends at line 14): "
               "nothing was imported."_s;
        QTest::newRow("unknown zone")
            << sample(u"bad_unknown_tzid.ics"_s)
            << u"The time zone \"Mars/Olympus_Mons\" (line 7) is not defined in the file and "
               "is unknown: nothing was imported."_s;
        QByteArray longLine =
            "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:x\r\nDTSTART:20270101T100000Z\r\n"
            "DESCRIPTION:" +
            QByteArray(5 * 1024 * 1024, 'a') + "\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
        QTest::newRow("5 MB line") << longLine << u"Line 6 of \"bad.ics\" is longer than 1 MB"_s;
        QByteArray many = "BEGIN:VCALENDAR\r\nVERSION:2.0\r\n";
        // 100000 minimal all-day events, twice the 50000 the message names, so the file is refused
        // as a whole.
        for (int i = 0; i < 100000; ++i)
            many += "BEGIN:VEVENT\r\nUID:e" + QByteArray::number(i) +
                    "\r\nDTSTART;VALUE=DATE:20270101\r\nSUMMARY:x\r\n"
                    "END:VEVENT\r\n";
        many += "END:VCALENDAR\r\n";
        QTest::newRow("100,000 events")
            << many
            << u"\"bad.ics\" holds 100000 events; at most 50000 can be imported at once: "
               "nothing was imported."_s;
        // A well-formed vCard rather than a calendar must be refused as not iCalendar.
        QTest::newRow("not a calendar") << QByteArray("BEGIN:VCARD\r\nFN:x\r\nEND:VCARD\r\n")
                                        << u"\"bad.ics\" is not an iCalendar file"_s;
    }
    void refusesBadFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        test::TestArchive archive;
        QString error;
        // Every case must fail; the error only has to contain the expected text, so wording around
        // it, such as the file name, may vary.
        QVERIFY(!import(archive.db(), bytes, u"bad.ics"_s, nullptr, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        // Nothing may be written: no task rows, and no BRlink26 rows other than those of sezione
        // 'I', which are left out of the count.
        QCOMPARE(count(archive.db(), u"SELECT count(*) FROM BRarc66"_s), 0);
        QCOMPARE(count(archive.db(), u"SELECT count(*) FROM BRlink26 WHERE sezione <> 'I'"_s), 0);
    }
};

// Runs the tests without a GUI application; the moc include is needed because the Q_OBJECT class
// is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestIcsImport)
#include "tst_ics_import.moc"
