/*
 * Runs the built organizer and terminal agenda programs as child processes against temporary homes
 * and checks their exit status, standard output and standard error. Each test first fills an
 * archive, either through store::Archive and store::Schema via addTasks or on a Postgres test
 * server via addTasksTo. It then calls runProgram, or its wrapper runAgenda, which sets
 * BRIVANE_HOME, fixes the locale and strips display variables before starting the program. Several
 * tests check one run against another, such as the organizer against the terminal agenda, or a
 * file archive against a server archive, rather than against fixed text. Others change permissions
 * or copy the programs elsewhere to check where the archive is placed and that reading leaves its
 * bytes unchanged.
 */
#include "agenda/DoneState.h"
#include "store/Archive.h"
#include "store/ArchiveLocation.h"
#include "store/Schema.h"
#include "store/SqlDate.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;

using namespace brivane;

namespace {

// Result of one child run, with both output streams decoded from UTF-8.
struct Run
{
    // Exit code on a normal exit. It stays -1 when the process did not start, ran past the wait,
    // or crashed, so comparisons against 0, 1 or 2 fail in those cases.
    int status = -1;
    QString out;
    QString err;
};

// As the user running the tests, or as another account (nobody) when that
// user is root, whom file permissions do not stop.
// An empty `home` leaves the program to find its own folder; `extra` adds
// to the environment.
Run runProgram(const QString& program, const QString& home, const QStringList& arguments,
               bool asUnprivileged = false, const QList<QPair<QString, QString>>& extra = {})
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // An empty home removes BRIVANE_HOME instead of setting it empty, so a value inherited from
    // the test's own environment cannot reach the child.
    if (home.isEmpty())
        env.remove(u"BRIVANE_HOME"_s);
    else
        env.insert(u"BRIVANE_HOME"_s, home);
    // Extra pairs are applied after BRIVANE_HOME is settled, so an entry with that name here would
    // win; LC_ALL and the display variables below come later and cannot be overridden through
    // `extra`.
    for (const auto& [name, value] : extra)
        env.insert(name, value);
    // A fixed UTF-8 locale keeps the child's output bytes the same on every machine, which the
    // exact string and byte comparisons depend on.
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    // With every display variable gone, the programs must answer without a graphical session, as
    // the no-display rows below require.
    env.remove(u"DISPLAY"_s);
    env.remove(u"WAYLAND_DISPLAY"_s);
    env.remove(u"QT_QPA_PLATFORM"_s);
    process.setProcessEnvironment(env);
    // setpriv is used only under root: uid and gid 65534 with no supplementary groups make the
    // chmod settings of the tests actually apply; any other user already obeys them and runs the
    // program directly.
    if (asUnprivileged && ::getuid() == 0)
        process.start(u"setpriv"_s,
                      QStringList{u"--reuid=65534"_s, u"--regid=65534"_s,
                                  u"--clear-groups"_s, program}
                          + arguments);
    else
        process.start(program, arguments);
    Run run;
    // Waits at most 30 seconds; on timeout the default Run comes back with status -1 and empty
    // streams.
    if (!process.waitForFinished(30000))
        return run;
    // A crash reports -1 because exitCode carries no meaning after an abnormal exit.
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Starts the organizer program (BRIVANE_PROGRAM); callers pass --agenda themselves when they want
// its agenda output.
Run runAgenda(const QString& home, const QStringList& arguments, bool asUnprivileged = false)
{
    return runProgram(QStringLiteral(BRIVANE_PROGRAM), home, arguments, asUnprivileged);
}

// A task row: kind, description, day columns and times.
struct Row
{
    // Columns bound one to one by addTasksTo. orario2 defaults to "  :  ", the same text the
    // expected lines print as the second time of rows that give none.
    QString flag, id, datefull, data, dayofmonth, dayofweek, orario, orario2 = u"  :  "_s;
    // Rows that leave these out get fatto 1600-01-01, flagfatto N and sospeso N; the expected
    // lines show N in the sixth column for such rows.
    QString fatto = u"1600-01-01"_s, flagfatto = u"N"_s;
    QString sospeso = u"N"_s;
};

// Inserts every row with one prepared statement that is rebound for each row; flagscad is always
// 'N'. A failing QVERIFY here records the failure and returns only from this helper.
void addTasksTo(const QSqlDatabase& db, const QList<Row>& rows)
{
    QSqlQuery insert(db);
    QVERIFY(insert.prepare(u"INSERT INTO BRarc66 (flag, id, datefull, data, dayofmonth, dayofweek, orario, orario2, fatto, flagfatto, "
        "sospeso, flagscad) VALUES (:flag, :id, :datefull, :data, :dayofmonth, :dayofweek, :orario, :orario2, :fatto, "
        ":flagfatto, :sospeso, 'N')"_s));
    // Every field is bound on each pass, so no value carries over from the previous row.
    for (const Row& row : rows) {
        insert.bindValue(u":flag"_s, row.flag);
        insert.bindValue(u":id"_s, row.id);
        insert.bindValue(u":datefull"_s, row.datefull);
        insert.bindValue(u":data"_s, row.data);
        insert.bindValue(u":dayofmonth"_s, row.dayofmonth);
        insert.bindValue(u":dayofweek"_s, row.dayofweek);
        insert.bindValue(u":orario"_s, row.orario);
        insert.bindValue(u":orario2"_s, row.orario2);
        insert.bindValue(u":fatto"_s, row.fatto);
        insert.bindValue(u":flagfatto"_s, row.flagfatto);
        insert.bindValue(u":sospeso"_s, row.sospeso);
        QVERIFY(insert.exec());
    }
}

// Opens the archive in folder under the connection name fixture and runs createAndUpgrade on its
// schema before inserting, so the table and its columns exist. The Archive goes out of scope on
// return, before any program is started.
void addTasks(const QString& folder, const QList<Row>& rows)
{
    store::Archive archive(u"fixture"_s);
    QVERIFY(archive.open(folder));
    store::SchemaResult result;
    QVERIFY(store::Schema(archive.database(), folder, folder).createAndUpgrade(result));
    addTasksTo(archive.database(), rows);
}

} // namespace

class TestAgendaCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Three days from 2024-02-28 cover 28 Feb, 29 Feb and 1 Mar 2024. dentist falls on its own
    // date. The yearly 02/29 row falls on the leap day. The Thursday row falls on 29 Feb, a
    // Thursday. The monthly row with dayofmonth 01 falls on 1 Mar. The 2020 row is outside the
    // range.
    void printsEveryKindOnItsDays()
    {
        QTemporaryDir home;
        const QString folder = home.path() + u"/myarcs"_s;
        addTasks(folder, {
            {u"O"_s, u"dentist"_s, u"2024-02-28"_s, {}, {}, {},
             u"10:00"_s, u"11:00"_s},
            {u"O"_s, u"old errand"_s, u"2020-01-01"_s, {}, {},
             u"X"_s, u"08:00"_s},
            {u"Y"_s, u"Ann's birthday"_s, u"1990-02-29"_s,
             u"02/29"_s, u"SI"_s, {}, u"  :  "_s},
            {u"M"_s, u"rent"_s, u"2023-01-01"_s, {}, u"01"_s, {},
             u"09:00"_s},
            {u"W"_s, u"gym\nbring towel"_s, u"2023-01-01"_s, {}, {},
             u"Thursday"_s, u"18:30"_s, u"19:30"_s, u"2024-02-29"_s,
             u"Y"_s},
        });

        // --days 3 sets the span; the date sets its first day.
        const Run run = runAgenda(home.path(), {u"--agenda"_s, u"2024-02-28"_s,
                                                u"--days"_s, u"3"_s});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.err, QString());
        // Tab-separated columns: date, both times, flag, the row's 1-based position in insertion
        // order (dentist 1 ... gym 5), a Y/N column, and the description with its line break
        // printed as a space. "  :  " sorts before "18:30", so the untimed birthday comes first on
        // 29 Feb.
        QCOMPARE(run.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts),
                 (QStringList{
                     u"2024-02-28\t10:00\t11:00\tO\t1\tN\tdentist"_s,
                     u"2024-02-29\t  :  \t  :  \tY\t3\tN\tAnn's birthday"_s,
                     u"2024-02-29\t18:30\t19:30\tW\t5\tY\tgym bring towel"_s,
                     u"2024-03-01\t09:00\t  :  \tM\t4\tN\trent"_s,
                 }));

        // Reading changes nothing: the past delete-after task is still there.
        const Run again = runAgenda(home.path(), {u"--agenda"_s, u"2020-01-01"_s});
        // A second run on the 2020 date still finds the row, so the first run removed nothing.
        QCOMPARE(again.out, u"2020-01-01\t08:00\t  :  \tO\t2\tN\told errand\n"_s);
    }

    // The bad date and bad days rows make the two programs' error paths compared as well as their
    // listings.
    void terminalProgramPrintsWhatTheOrganizerPrints_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("one day") << QStringList{u"2024-02-29"_s};
        QTest::newRow("a week") << QStringList{u"2024-02-26"_s, u"--days"_s, u"7"_s};
        QTest::newRow("suspended shown") << QStringList{u"2024-02-26"_s, u"--days=7"_s,
                                                        u"--show-suspended"_s};
        QTest::newRow("bad date") << QStringList{u"2024-02-30"_s};
        QTest::newRow("bad days") << QStringList{u"--days"_s, u"0"_s};
    }
    // Both programs run on one archive with the same arguments, the organizer with --agenda in
    // front. The test demands equal status, byte-identical stdout, and stderr that agree once
    // program names are swapped.
    void terminalProgramPrintsWhatTheOrganizerPrints()
    {
        QFETCH(QStringList, arguments);
        QTemporaryDir home;
        // The archive goes under home/myarcs, where the programs look when BRIVANE_HOME is home.
        const QString folder = home.path() + u"/myarcs"_s;
        // Done and undone rows, a line break and a non-ASCII letter in the
        // description, a suspended task, ties in time and text.
        addTasks(folder, {
            {u"O"_s, u"Zoë\r\ncall"_s, u"2024-02-29"_s, {}, {}, {},
             u"10:00"_s, u"11:00"_s, u"2024-03-01"_s, u"Y"_s},
            {u"O"_s, u"every day"_s, u"2024-01-01"_s, {}, {},
             u"T"_s, u"07:00"_s, u"  :  "_s, u"2024-02-27"_s,
             u"Y"_s},
            {u"M"_s, u"same"_s, u"2023-01-01"_s, {}, u"29"_s, {},
             u"09:00"_s},
            {u"W"_s, u"same"_s, u"2023-01-05"_s, {}, {},
             u"Thursday"_s, u"09:00"_s},
            {u"W"_s, u"resting"_s, u"2023-01-05"_s, {}, {},
             u"Thursday"_s, u"12:00"_s, u"  :  "_s, u"1600-01-01"_s,
             u"N"_s, u"Y"_s},
            {u"Y"_s, u"leap"_s, u"2000-02-29"_s, u"02/29"_s,
             u"SI"_s, {}, u"  :  "_s},
        });
        // On 2024-02-29 the monthly row for day 29 and the Thursday row share 09:00 and the text
        // "same", so their relative order must also come out the same in both programs.
        const Run organizer = runAgenda(home.path(), QStringList{u"--agenda"_s} + arguments);
        // The terminal agenda gets the arguments without --agenda.
        const Run agenda = runProgram(QStringLiteral(BRIVANE_AGENDA), home.path(), arguments);
        QCOMPARE(agenda.status, organizer.status);
        // Compared as UTF-8 bytes so the ë and the handling of \r\n are checked byte for byte.
        QCOMPARE(agenda.out.toUtf8(), organizer.out.toUtf8());
        // The messages are the same, each program naming itself.
        QString organizerErr = organizer.err;
        // The longer "brivane-organizer --agenda" goes first, so usage lines become
        // "brivane-agenda" without a stray " --agenda"; the message prefix is replaced after that.
        organizerErr.replace(u"brivane-organizer --agenda"_s, u"brivane-agenda"_s)
            .replace(u"brivane-organizer:"_s, u"brivane-agenda:"_s);
        QCOMPARE(agenda.err, organizerErr);
        // A successful run must print something, so two empty outputs cannot satisfy the equality
        // checks above.
        if (organizer.status == 0)
            QVERIFY(!organizer.out.isEmpty());
    }

    // Both programs name themselves in the message and the usage, and tell
    // what is wrong with the argument.
    // The terminal agenda of an archive on a server, named by Net.txt,
    // prints what it prints from a file holding the same rows.
    void serverArchivePrintsWhatAFilePrints()
    {
        // One row list feeds both the file archive and the server archive, so any difference in
        // output comes from the storage alone.
        const QList<Row> rows = {
            {u"O"_s, u"Zoë\r\ncall"_s, u"2024-02-29"_s, {}, {}, {}, u"10:00"_s, u"11:00"_s, u"2024-03-01"_s, u"Y"_s},
            {u"O"_s, u"every day"_s, u"2024-01-01"_s, {}, {}, u"T"_s, u"07:00"_s, u"  :  "_s, u"2024-02-27"_s, u"Y"_s},
            {u"M"_s, u"rent"_s, u"2023-01-01"_s, {}, u"29"_s, {}, u"09:00"_s},
            {u"W"_s, u"gym"_s, u"2023-01-05"_s, {}, {}, u"Thursday"_s, u"09:00"_s},
            {u"Y"_s, u"leap"_s, u"2000-02-29"_s, u"02/29"_s, u"SI"_s, {}, u"  :  "_s},
        };
        QTemporaryDir fileHome;
        addTasks(fileHome.path() + u"/myarcs"_s, rows);
        // A Postgres test archive; rows go in over its connection with addTasksTo, without the
        // addTasks schema step.
        test::TestArchive server(test::Engine::Postgres);
        addTasksTo(server.db(), rows);
        QTemporaryDir serverHome;
        // writeNetFile records the server's URI in the server home's myarcs folder, so the agenda
        // started there reads from the server.
        QVERIFY(store::ArchiveLocation::writeNetFile(serverHome.path() + u"/myarcs"_s, server.address().uri()));

        const QStringList arguments{u"2024-02-26"_s, u"--days"_s, u"7"_s};
        const Run fromFile = runProgram(QStringLiteral(BRIVANE_AGENDA), fileHome.path(), arguments);
        const Run fromServer = runProgram(QStringLiteral(BRIVANE_AGENDA), serverHome.path(), arguments);
        // stderr is checked first so a server failure shows its message in the comparison.
        QCOMPARE(fromServer.err, QString());
        QCOMPARE(fromServer.status, 0);
        QCOMPARE(fromFile.status, 0);
        // The leap-day row, inserted fifth, must appear in the file run, so an empty or broken
        // file run cannot make the final equality pass.
        QVERIFY2(fromFile.out.contains(u"\tY\t5\tN\tleap\n"_s), qPrintable(fromFile.out));
        QCOMPARE(fromServer.out, fromFile.out);
    }

    // Each row holds the arguments and the message that must open stderr after the program's name.
    void badArgumentsExitWithUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("impossible date") << QStringList{u"2023-02-29"_s}
                                         << u"\"2023-02-29\" does not exist: February 2023 has 28 days"_s;
        QTest::newRow("day 30 of February") << QStringList{u"2025-02-30"_s}
                                            << u"\"2025-02-30\" does not exist: February 2025 has 28 days"_s;
        QTest::newRow("month 13") << QStringList{u"2025-13-01"_s}
                                  << u"\"2025-13-01\" does not exist: a year has the months 01 to 12"_s;
        QTest::newRow("year 0") << QStringList{u"0000-06-01"_s}
                                << u"\"0000-06-01\" does not exist: the years begin at 0001"_s;
        QTest::newRow("not a date") << QStringList{u"tomorrow"_s}
                                    << u"\"tomorrow\" is not a date of the form yyyy-mm-dd"_s;
        QTest::newRow("five-digit year") << QStringList{u"99999-01-01"_s}
                                         << u"\"99999-01-01\" is not a date of the form yyyy-mm-dd"_s;
        // 3660 is the largest accepted count, yet from the last calendar day even a second day
        // would go past 9999-12-31.
        QTest::newRow("past the last day")
            << QStringList{u"9999-12-31"_s, u"--days"_s, u"3660"_s}
            << u"3660 days from 9999-12-31 go past 9999-12-31"_s;
        // 3 days from 9999-12-30 cover 30 Dec, 31 Dec and one day more, so this one is rejected,
        // while two days are printed below.
        QTest::newRow("one day too many")
            << QStringList{u"9999-12-30"_s, u"--days=3"_s}
            << u"3 days from 9999-12-30 go past 9999-12-31"_s;
        QTest::newRow("zero days") << QStringList{u"--days"_s, u"0"_s}
                                   << u"--days needs a whole number from 1 to 3660, not \"0\""_s;
        QTest::newRow("too many days") << QStringList{u"--days"_s, u"3661"_s}
                                       << u"--days needs a whole number from 1 to 3660, not \"3661\""_s;
        QTest::newRow("days missing") << QStringList{u"--days"_s}
                                      << u"--days needs a whole number"_s;
        QTest::newRow("unknown option") << QStringList{u"--weeks"_s}
                                        << u"unknown argument \"--weeks\""_s;
    }
    // Each row is checked against both programs: status 2, stderr starting with the program's own
    // name and the message, its own usage line, no mention of the other program, and nothing on
    // stdout.
    void badArgumentsExitWithUsage()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir home;
        // The organizer gets --agenda in front of the same arguments.
        for (const bool organizer : {true, false}) {
            const QString name = organizer ? u"brivane-organizer"_s : u"brivane-agenda"_s;
            const Run run = organizer ? runAgenda(home.path(), QStringList{u"--agenda"_s} + arguments)
                                      : runProgram(QStringLiteral(BRIVANE_AGENDA), home.path(), arguments);
            QCOMPARE(run.status, 2);
            QVERIFY2(run.err.startsWith(name + u": "_s + message), qPrintable(run.err));
            const QString usage = organizer ? u"usage: brivane-organizer --agenda [yyyy-mm-dd]"_s
                                            : u"usage: brivane-agenda [yyyy-mm-dd]"_s;
            QVERIFY2(run.err.contains(usage), qPrintable(run.err));
            QVERIFY2(!run.err.contains(organizer ? u"brivane-agenda"_s : u"brivane-organizer"_s),
                     qPrintable(run.err));
            QCOMPARE(run.out, QString());
        }
        // Rejected arguments leave the home with no myarcs folder, for either program.
        QVERIFY(!QDir(home.path() + u"/myarcs"_s).exists());
    }

    // Two days from 9999-12-30 end exactly on 9999-12-31, the last accepted day, and the task
    // there is printed.
    void theLastDayOfTheCalendarIsPrinted()
    {
        QTemporaryDir home;
        addTasks(home.path() + u"/myarcs"_s,
                 {{u"O"_s, u"the end"_s, u"9999-12-31"_s, {}, {}, {},
                   u"23:00"_s}});
        const Run run = runProgram(QStringLiteral(BRIVANE_AGENDA), home.path(),
                                   {u"9999-12-30"_s, u"--days"_s, u"2"_s});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, u"9999-12-31\t23:00\t  :  \tO\t1\tN\tthe end\n"_s);
    }

    // Without --agenda the organizer's own parser answers, with "unknown option" rather than the
    // agenda's "unknown argument", and still exits 2.
    void unknownCommandOfTheOrganizer()
    {
        QTemporaryDir home;
        const Run run = runAgenda(home.path(), {u"--frobnicate"_s});
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.startsWith(u"brivane-organizer: unknown option \"--frobnicate\""_s),
                 qPrintable(run.err));
    }

    // Help and version exit 0 on stdout; each program's text names only itself.
    void helpAndVersion()
    {
        QTemporaryDir home;
        const Run help = runAgenda(home.path(), {u"--help"_s});
        QCOMPARE(help.status, 0);
        QVERIFY(help.out.contains(u"--agenda"_s));
        const Run version = runAgenda(home.path(), {u"--version"_s});
        QCOMPARE(version.status, 0);
        QVERIFY(version.out.startsWith(u"brivane-organizer "_s));
        const Run agendaHelp = runProgram(QStringLiteral(BRIVANE_AGENDA), home.path(), {u"--help"_s});
        QCOMPARE(agendaHelp.status, 0);
        // The terminal agenda's help shows --days as an option of its usage.
        QVERIFY2(agendaHelp.out.contains(u"brivane-agenda [yyyy-mm-dd] [--days N]"_s), qPrintable(agendaHelp.out));
        QVERIFY2(!agendaHelp.out.contains(u"brivane-organizer"_s), qPrintable(agendaHelp.out));
        const Run agendaVersion = runProgram(QStringLiteral(BRIVANE_AGENDA), home.path(), {u"--version"_s});
        QVERIFY(agendaVersion.out.startsWith(u"brivane-agenda "_s));
    }

    // Help, version and bad options are answered without a display and
    // without touching any archive, whatever the other arguments.
    void organizerOptionsNeedNoDisplay_data()
    {
        // Each row gives arguments, expected status, text stdout must contain, and text stderr
        // must contain.
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("status");
        QTest::addColumn<QString>("out");
        QTest::addColumn<QString>("err");
        // -h alone prints help that lists --tray.
        QTest::newRow("-h") << QStringList{u"-h"_s} << 0 << u"--tray"_s
                            << QString();
        QTest::newRow("--help after --tray")
            << QStringList{u"--tray"_s, u"--help"_s} << 0
            << u"--tray"_s << QString();
        // After control, -h prints help that lists --agenda.
        QTest::newRow("control -h") << QStringList{u"control"_s, u"-h"_s} << 0
                                    << u"--agenda"_s << QString();
        // The version line must be exactly the program name, BRIVANE_VERSION and a newline.
        QTest::newRow("--version after --tray")
            << QStringList{u"--tray"_s, u"--version"_s} << 0
            << QStringLiteral("brivane-organizer " BRIVANE_VERSION "\n") << QString();
        QTest::newRow("unknown short option")
            << QStringList{u"-x"_s} << 2 << QString() << u"unknown option \"-x\""_s;
        // A misspelled option after --tray still exits 2 instead of starting the tray.
        QTest::newRow("unknown option after --tray")
            << QStringList{u"--tray"_s, u"--tary"_s} << 2 << QString()
            << u"unknown option \"--tary\""_s;
    }
    // Runs the organizer with no display variables set and checks status, output and that no
    // archive folder appeared.
    void organizerOptionsNeedNoDisplay()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, status);
        QFETCH(QString, out);
        QFETCH(QString, err);
        QTemporaryDir home;
        const Run run = runAgenda(home.path(), arguments);
        QCOMPARE(run.status, status);
        // An empty expected out means stdout must be empty; otherwise it only needs to contain the
        // text.
        QVERIFY2(out.isEmpty() ? run.out.isEmpty() : run.out.contains(out), qPrintable(run.out));
        // An empty expected err passes for any stderr, since every string contains the empty
        // string.
        QVERIFY2(run.err.contains(err), qPrintable(run.err));
        QVERIFY(!QDir(home.path() + u"/myarcs"_s).exists());
    }

    // A plain text file of 27 * 200 = 5400 bytes stands where the archive goes. The run exits 1,
    // names that path, and leaves the size at 5400, so the file was neither replaced nor
    // rewritten.
    void unusableArchiveExitsWithOneAndKeepsTheFile()
    {
        QTemporaryDir home;
        QVERIFY(QDir().mkpath(home.path() + u"/myarcs"_s));
        QFile file(home.path() + u"/myarcs/boarc.abs"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(QByteArray("plain text, not an archive\n").repeated(200));
        file.close();
        const Run run = runAgenda(home.path(), {u"--agenda"_s});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(file.fileName()), qPrintable(run.err));
        QCOMPARE(QFileInfo(file.fileName()).size(), qint64(27 * 200));
    }

    // Pages overwritten from the middle of the archive on, among them rows
    // of the printed day: exit 1 with the damage told on stderr, nothing
    // printed, and not a byte of the file changed.
    void damagedArchiveExitsWithOne()
    {
        // 2000 rows on one date with descriptions of about 160 characters make the file larger
        // than 40 blocks of 4096 bytes, which is checked below.
        QTemporaryDir home;
        const QString folder = home.path() + u"/myarcs"_s;
        QList<Row> rows;
        for (int i = 0; i < 2000; ++i)
            rows.append({u"O"_s, u"task %1 "_s.arg(i) + QString(150, QLatin1Char('t')),
                         u"2025-05-05"_s});
        addTasks(folder, rows);
        const QString path = folder + u"/boarc.abs"_s;
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 40 * 4096);
        // Half the size rounded down to a 4096-byte boundary: a 200000-byte file gives 100000 /
        // 4096 = 24, so the damage starts at 98304.
        const qint64 middle = file.size() / 2 / 4096 * 4096;
        file.seek(middle);
        // Every byte from there to the end becomes 0x5A.
        file.write(QByteArray(file.size() - middle, '\x5A'));
        file.close();
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The damaged bytes are kept to prove afterwards that the program wrote nothing.
        const QByteArray damaged = file.readAll();
        file.close();

        const Run run = runAgenda(home.path(), {u"--agenda"_s, u"2025-05-05"_s});
        QCOMPARE(run.status, 1);
        // stderr must carry the text store::Archive::damagedText gives for this path.
        QVERIFY2(run.err.contains(store::Archive::damagedText(path)), qPrintable(run.err));
        QCOMPARE(run.out, QString());
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == damaged);
    }

    // A current archive is only read: the agenda prints while another
    // computer holds the write lock, instead of waiting for it. An older
    // one is brought up to date first, as the program would.
    void currentArchiveIsReadWhileAnotherWrites()
    {
        // Fills the archive first, then a second connection holds the write lock while the program
        // runs.
        QTemporaryDir home;
        const QString folder = home.path() + u"/myarcs"_s;
        addTasks(folder, {{u"O"_s, u"shared task"_s, u"2025-05-05"_s}});
        store::Archive writer(u"writer"_s);
        QVERIFY(writer.open(folder));
        QSqlQuery lock(writer.database());
        // BEGIN IMMEDIATE takes SQLite's write lock at once and holds it until the ROLLBACK below,
        // with the insert left uncommitted.
        QVERIFY(lock.exec(u"BEGIN IMMEDIATE"_s));
        QVERIFY(lock.exec(u"INSERT INTO BRarc66 (flag, id, datefull) VALUES ('O', 'unsaved', '2025-05-05')"_s));

        // The run must finish with 0 while the lock is held rather than wait for it.
        const Run run = runAgenda(home.path(), {u"--agenda"_s, u"2025-05-05"_s});
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.endsWith(u"\tshared task\n"_s), qPrintable(run.out + run.err));
        // The uncommitted row stays invisible to the reader.
        QVERIFY(!run.out.contains(u"unsaved"_s));
        // Releasing the lock first lets the index drop below run outside the open transaction.
        QVERIFY(lock.exec(u"ROLLBACK"_s));

        // With an index of the schema gone, the next run must restore it, which the sqlite_master
        // query afterwards confirms.
        QVERIFY(lock.exec(u"DROP INDEX BRarc66_list_O"_s));
        QCOMPARE(runAgenda(home.path(), {u"--agenda"_s, u"2025-05-05"_s}).status, 0);
        QVERIFY(lock.exec(u"SELECT 1 FROM sqlite_master WHERE name = 'BRarc66_list_O'"_s));
        QVERIFY(lock.next());
    }

    // Printing only reads: an archive the user may not write, as a file or
    // as a whole folder, is read as it is.
    void readOnlyArchiveIsRead_data()
    {
        // false makes only the file read-only; true also makes its folder unwritable, so no new
        // file can appear beside it.
        QTest::addColumn<bool>("folderReadOnly");
        QTest::newRow("read-only file") << false;
        QTest::newRow("read-only folder") << true;
    }
    void readOnlyArchiveIsRead()
    {
        QFETCH(bool, folderReadOnly);
        // Root ignores file permissions, so without setpriv to drop to another account the check
        // would prove nothing.
        if (::getuid() == 0 && QStandardPaths::findExecutable(u"setpriv"_s).isEmpty())
            QSKIP("running as root without setpriv to drop the rights that ignore permissions");
        QTemporaryDir home;
        const QString folder = home.path() + u"/myarcs"_s;
        addTasks(folder, {{u"O"_s, u"shared task"_s, u"2025-05-05"_s}});
        const QString path = folder + u"/boarc.abs"_s;
        // QTemporaryDir creates its folder 0700; 0755 lets the unprivileged account reach the
        // archive inside.
        QVERIFY(::chmod(QFile::encodeName(home.path()).constData(), 0755) == 0);
        // 0444: nobody may write the archive file.
        QVERIFY(::chmod(QFile::encodeName(path).constData(), 0444) == 0);
        // 0555 forbids creating files in the folder; 0777 allows it, leaving only the file itself
        // read-only.
        QVERIFY(::chmod(QFile::encodeName(folder).constData(), folderReadOnly ? 0555 : 0777) == 0);
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray before = file.readAll();
        file.close();

        // The last argument runs the program as uid 65534 when the tests run as root.
        const Run run = runAgenda(home.path(), {u"--agenda"_s, u"2025-05-05"_s}, true);
        ::chmod(QFile::encodeName(folder).constData(), 0700);
        QCOMPARE(run.status, 0);
        QVERIFY2(run.out.endsWith(u"\tshared task\n"_s), qPrintable(run.out + run.err));
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == before);
        // No rollback journal is left beside the archive either.
        QVERIFY(!QFile::exists(path + u"-journal"_s));
    }

    // An installed copy cannot write beside itself: both terminal programs
    // then keep the archive in the per-user data folder of the program's
    // names, the one the window uses too.
    void installedCopyUsesTheProgramsDataFolder()
    {
        // Root ignores the 0555 on bin, so without setpriv the program could write beside itself.
        if (::getuid() == 0 && QStandardPaths::findExecutable(u"setpriv"_s).isEmpty())
            QSKIP("running as root without setpriv to drop the rights that ignore permissions");
        QTemporaryDir place;
        const QString bin = place.path() + u"/bin"_s;
        const QString data = place.path() + u"/data"_s;
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(data));
        const QString agenda = bin + u"/brivane-agenda"_s;
        const QString organizer = bin + u"/brivane-organizer"_s;
        QVERIFY(QFile::copy(QStringLiteral(BRIVANE_AGENDA), agenda));
        QVERIFY(QFile::copy(QStringLiteral(BRIVANE_PROGRAM), organizer));
        // place is opened for traversal, bin made unwritable, data writable for the unprivileged
        // account.
        QVERIFY(::chmod(QFile::encodeName(place.path()).constData(), 0755) == 0);
        QVERIFY(::chmod(QFile::encodeName(bin).constData(), 0555) == 0);
        QVERIFY(::chmod(QFile::encodeName(data).constData(), 0777) == 0);
        // HOME and XDG_DATA_HOME both point at data, so the per-user data folder lands inside it.
        const QList<QPair<QString, QString>> user = {{u"HOME"_s, data},
                                                     {u"XDG_DATA_HOME"_s, data}};

        // The empty home removes BRIVANE_HOME, leaving the program to choose its folder.
        const Run first = runProgram(agenda, QString(), {u"2025-05-05"_s}, true, user);
        QVERIFY2(first.status == 0, qPrintable(first.err));
        const Run second = runProgram(organizer, QString(), {u"--agenda"_s, u"2025-05-05"_s},
                                      true, user);
        QVERIFY2(second.status == 0, qPrintable(second.err));
        ::chmod(QFile::encodeName(bin).constData(), 0755);

        // Exactly one folder, Brivane, in data shows both programs chose the same place.
        const QStringList folders = QDir(data).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
        QCOMPARE(folders, QStringList{u"Brivane"_s});
        QVERIFY(QFile::exists(data + u"/Brivane/Brivane Organizer/myarcs/boarc.abs"_s));
    }

    // Where a copy of the terminal agenda keeps its archive when the user of
    // the tests runs it (root on the CI machine, who may write anywhere): in
    // a bin folder beside share/brivane-organizer (an install prefix, as
    // /usr/bin) the user's data folder, never beside the program; in a
    // folder of its own (a removable disk) beside itself.
    void archiveFolderOfACopy_data()
    {
        // true creates usr/share/brivane-organizer beside usr/bin; false leaves bin a folder of
        // its own.
        QTest::addColumn<bool>("prefix");
        QTest::newRow("install prefix") << true;
        QTest::newRow("folder of its own") << false;
    }
    void archiveFolderOfACopy()
    {
        QFETCH(bool, prefix);
        QTemporaryDir place;
        const QString bin = place.path() + u"/usr/bin"_s;
        const QString home = place.path() + u"/home"_s;
        QVERIFY(QDir().mkpath(bin) && QDir().mkpath(home));
        if (prefix)
            QVERIFY(QDir().mkpath(place.path() + u"/usr/share/brivane-organizer"_s));
        const QString agenda = bin + u"/brivane-agenda"_s;
        QVERIFY(QFile::copy(QStringLiteral(BRIVANE_AGENDA), agenda));
        // Runs as the test user with BRIVANE_HOME removed and a private HOME and XDG_DATA_HOME.
        const Run run =
            runProgram(agenda, QString(), {u"2025-05-05"_s}, false,
                       {{u"HOME"_s, home},
                        {u"XDG_DATA_HOME"_s, home + u"/.local/share"_s}});
        QVERIFY2(run.status == 0, qPrintable(run.err));
        const QString inUserData =
            home + u"/.local/share/Brivane/Brivane Organizer/myarcs/boarc.abs"_s;
        // Exactly one of the two places holds the archive, depending on the row.
        QCOMPARE(QFile::exists(inUserData), prefix);
        QCOMPARE(QFileInfo::exists(bin + u"/myarcs"_s), !prefix);
    }

    void missingSharedFolderWarnsAndUsesDefault()
    {
        QTemporaryDir home;
        const QString folder = home.path() + u"/myarcs"_s;
        addTasks(folder, {{u"O"_s, u"local task"_s, u"2025-05-05"_s}});
        // The archive location file points at a path that does not exist.
        QVERIFY(store::ArchiveLocation::writeNetFile(folder, u"/no/such/share"_s));
        const Run run = runAgenda(home.path(), {u"--agenda"_s, u"2025-05-05"_s});
        // The run still exits 0: it names the missing share on stderr and prints the local
        // archive's task.
        QCOMPARE(run.status, 0);
        QVERIFY(run.err.contains(u"/no/such/share"_s));
        QVERIFY(run.out.endsWith(u"\tlocal task\n"_s));
        // The location file is kept, not deleted by the fallback.
        QVERIFY(QFile::exists(store::ArchiveLocation::netFilePath(folder)));
    }

    // A home with nothing in it gets a new archive file, and an empty agenda with status 0.
    void newHomeGetsAFreshArchive()
    {
        QTemporaryDir home;
        const Run run = runAgenda(home.path(), {u"--agenda"_s});
        QCOMPARE(run.status, 0);
        QCOMPARE(run.out, QString());
        QVERIFY(QFile::exists(home.path() + u"/myarcs/boarc.abs"_s));
    }
};

// Runs the tests under QCoreApplication, with no GUI application.
QTEST_GUILESS_MAIN(TestAgendaCommand)
#include "tst_agenda_command.moc"
