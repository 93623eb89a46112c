/*
 * Drives the brivane-archive command as a child process in a temporary home and checks its exit
 * status, standard output and standard error. Imports use sample files under
 * BRIVANE_TEST_DATA/exchange, and count opens the resulting archive through its own SQLite
 * connection to see how many rows landed. Exports are compared as raw bytes to keep their CRLF
 * line ends. The copy and check tests also move archives through a Postgres test server and back,
 * using status 3 for archives that cannot be opened and for targets that are not empty.
 */
#include "store/Archive.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

namespace {

// out stays raw bytes because the exports are compared byte for byte, including \r\n.
struct Run
{
    int status = -1;
    QByteArray out;
    QString err;
};

// brivane-archive on a fresh home, in Europe/Rome; today is the machine's.
Run archiveCommand(const QString& home, const QStringList& arguments)
{
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // Every run uses the given home; unlike the agenda helper there is no case without
    // BRIVANE_HOME.
    env.insert(u"BRIVANE_HOME"_s, home);
    // A fixed zone and locale make imported and exported times independent of the machine.
    env.insert(u"TZ"_s, u"Europe/Rome"_s);
    env.insert(u"LC_ALL"_s, u"C.UTF-8"_s);
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(BRIVANE_ARCHIVE), arguments);
    Run run;
    // Waits at most 120 seconds; on timeout the default Run with status -1 is returned.
    if (!process.waitForFinished(120000))
        return run;
    run.status = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

QString sample(const QString& name)
{
    // Sample files sit under BRIVANE_TEST_DATA/exchange; name is appended unchanged.
    return QStringLiteral(BRIVANE_TEST_DATA "/exchange/") + name;
}

// Rows of the archive; an archive never made holds none.
int count(const QString& home, const QString& statement)
{
    // The archive is always home/myarcs with the store's file name.
    const QString path = home + u"/myarcs/"_s + QLatin1String(brivane::store::Archive::kFileName);
    // A missing file counts as 0 rows without opening it, since SQLite would create the file on
    // open.
    if (!QFile::exists(path))
        return 0;
    // -1 when the file cannot be opened or the statement fails, so such a case never looks like an
    // empty table.
    int value = -1;
    {
        // The connection lives in this block so it is destroyed before removeDatabase, which Qt
        // needs to remove it without a warning about a connection still in use.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"probe"_s);
        db.setDatabaseName(path);
        if (db.open()) {
            QSqlQuery query(db);
            if (query.exec(statement) && query.next())
                value = query.value(0).toInt();
        }
    }
    QSqlDatabase::removeDatabase(u"probe"_s);
    return value;
}

} // namespace

class TestArchiveCommand : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Each row pairs arguments with the message stderr must contain; all of them must exit 2.
    void badArgumentsGiveStatusTwo_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("message");
        QTest::newRow("no command") << QStringList() << u"no command given"_s;
        QTest::newRow("unknown command")
            << QStringList{u"export-pdf"_s} << u"unknown command \"export-pdf\""_s;
        QTest::newRow("import without file")
            << QStringList{u"import-ics"_s} << u"import-ics needs the file"_s;
        QTest::newRow("from without to")
            << QStringList{u"export-ics"_s, u"--from"_s, u"2027-01-01"_s} << u"--from and --to go together"_s;
        QTest::newRow("bad date") << QStringList{u"export-ics"_s, u"--from"_s, u"2027-13-01"_s, u"--to"_s,
                                                 u"2027-12-31"_s}
                                  << u"\"2027-13-01\" is not a date"_s;
        QTest::newRow("period backwards")
            << QStringList{u"export-ics"_s, u"--from"_s, u"2028-01-01"_s, u"--to"_s, u"2027-12-31"_s}
            << u"--from must not be later than --to"_s;
        QTest::newRow("dry run of an export")
            << QStringList{u"export-vcf"_s, u"--dry-run"_s} << u"--dry-run belongs to the imports"_s;
    }
    // Every row must exit 2 and print the usage of brivane-archive as well as the message.
    void badArgumentsGiveStatusTwo()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, message);
        QTemporaryDir home;
        const Run run = archiveCommand(home.path(), arguments);
        QCOMPARE(run.status, 2);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.err.contains(u"usage: brivane-archive"_s));
    }

    // The summary comes first; --dry-run stops there and writes nothing.
    void importPrintsTheSummaryAndDryRunWritesNothing()
    {
        // The dry run must report the summary, exit 0 and leave BRarc66 at 0 rows.
        QTemporaryDir home;
        const Run dry =
            archiveCommand(home.path(), {u"import-ics"_s, sample(u"multi_calendar.ics"_s), u"--dry-run"_s});
        QCOMPARE(dry.status, 0);
        // The summary line names the file and counts 3 events in 2 calendars before anything is
        // written.
        QVERIFY(dry.out.startsWith("multi_calendar.ics: 3 events in 2 calendars, 0 to-do items.\n"));
        QCOMPARE(count(home.path(), u"SELECT count(*) FROM BRarc66"_s), 0);

        const Run real = archiveCommand(home.path(), {u"import-ics"_s, sample(u"multi_calendar.ics"_s)});
        QCOMPARE(real.status, 0);
        // The real import finishes with its own count line: 2 tasks land in BRarc66 from the same
        // file.
        QVERIFY(real.out.endsWith("Imported 2 tasks and 0 to-do items.\n"));
        QCOMPARE(count(home.path(), u"SELECT count(*) FROM BRarc66"_s), 2);

        const Run cards = archiveCommand(home.path(), {u"import-vcf"_s, sample(u"outlook21.vcf"_s)});
        QCOMPARE(cards.status, 0);
        // The vCard import fills BRcon63 with 2 rows and stores a photo under pics, named after
        // the contact with a suffix.
        QCOMPARE(count(home.path(), u"SELECT count(*) FROM BRcon63"_s), 2);
        QVERIFY(QFile::exists(home.path() + u"/pics/Jörg Müller-76dbaea2.jpg"_s));
    }

    // A file that cannot be imported: status 1, the reason, nothing written.
    void unusableFilesGiveStatusOne_data()
    {
        // Each row gives the command, the file and the reason stderr must contain.
        QTest::addColumn<QString>("command");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("message");
        QTest::newRow("missing") << u"import-ics"_s << u"/nonexistent/x.ics"_s << u"cannot be read"_s;
        QTest::newRow("a folder") << u"import-vcf"_s << u"/"_s << u"cannot be read"_s;
        QTest::newRow("truncated") << u"import-ics"_s << sample(u"bad_truncated.ics"_s)
                                   << u"The event that begins on line 10 is not complete"_s;
        QTest::newRow("unknown zone") << u"import-ics"_s << sample(u"bad_unknown_tzid.ics"_s)
                                      << u"The time zone \"Mars/Olympus_Mons\" (line 7)"_s;
        QTest::newRow("a calendar as vCard")
            << u"import-vcf"_s << sample(u"google.ics"_s) << u"is not a vCard file"_s;
    }
    // Each file must give status 1, the reason, no stdout, and no rows in either table.
    void unusableFilesGiveStatusOne()
    {
        QFETCH(QString, command);
        QFETCH(QString, file);
        QFETCH(QString, message);
        QTemporaryDir home;
        const Run run = archiveCommand(home.path(), {command, file});
        QCOMPARE(run.status, 1);
        QVERIFY2(run.err.contains(message), qPrintable(run.err));
        QVERIFY(run.out.isEmpty());
        // Both tables together must hold 0 rows, whichever import was tried.
        QCOMPARE(count(home.path(), u"SELECT count(*) FROM BRarc66"_s) +
                     count(home.path(), u"SELECT count(*) FROM BRcon63"_s),
                 0);
    }

    // An export goes to standard output or, whole, to its file; an export
    // into a folder that cannot be written fails with status 1.
    void exportsToFileOrStandardOutput()
    {
        // The Thunderbird sample is imported first; the full export must hold 8 events and 1 to-do
        // item.
        QTemporaryDir home;
        QVERIFY(archiveCommand(home.path(), {u"import-ics"_s, sample(u"thunderbird.ics"_s)}).status == 0);
        const Run toOut = archiveCommand(home.path(), {u"export-ics"_s});
        QCOMPARE(toOut.status, 0);
        // Lines end in \r\n, checked at the start and at the end of the calendar.
        QVERIFY(toOut.out.startsWith("BEGIN:VCALENDAR\r\nVERSION:2.0\r\n"));
        QVERIFY(toOut.out.endsWith("END:VCALENDAR\r\n"));
        QCOMPARE(toOut.out.count("BEGIN:VEVENT"), 8);
        QCOMPARE(toOut.out.count("BEGIN:VTODO"), 1);

        const QString file = home.filePath(u"week.ics"_s);
        // --from and --to bound the period; the last argument is the file to write.
        const Run period = archiveCommand(
            home.path(), {u"export-ics"_s, u"--from"_s, u"2027-01-11"_s, u"--to"_s, u"2027-01-17"_s, file});
        QCOMPARE(period.status, 0);
        QFile written(file);
        QVERIFY(written.open(QIODevice::ReadOnly));
        const QByteArray text = written.readAll();
        // In that week: Gym three times, Team meeting; the period holds no to-do item.
        QCOMPARE(text.count("BEGIN:VEVENT"), 4);
        QCOMPARE(text.count("BEGIN:VTODO"), 0);

        // No contacts were imported here, so export-vcf with - exits 0 and leaves stdout empty.
        const Run cards = archiveCommand(home.path(), {u"export-vcf"_s, u"-"_s});
        QCOMPARE(cards.status, 0);
        QVERIFY(cards.out.isEmpty());

        // A folder under /proc that does not exist cannot be created, so the export exits 1.
        const Run denied = archiveCommand(home.path(), {u"export-ics"_s, u"/proc/no-such-folder/x.ics"_s});
        QCOMPARE(denied.status, 1);
        QVERIFY(denied.err.contains(u"could not be written"_s));
    }

    // --archive names the archive's folder or its file.
    void archiveOption()
    {
        // The archive is made in other's home, then read through --archive from a different home.
        QTemporaryDir home;
        QTemporaryDir other;
        QVERIFY(archiveCommand(other.path(), {u"import-ics"_s, sample(u"multi_calendar.ics"_s)}).status == 0);
        const QString folder = other.path() + u"/myarcs"_s;
        // The folder and the file path inside it must both reach the same archive with its 2
        // events.
        for (const QString& path : QStringList{folder, folder + u"/boarc.abs"_s}) {
            const Run run = archiveCommand(home.path(), {u"--archive"_s, path, u"export-ics"_s});
            QCOMPARE(run.status, 0);
            QCOMPARE(run.out.count("BEGIN:VEVENT"), 2);
        }
        const Run none =
            archiveCommand(home.path(), {u"--archive"_s, home.path() + u"/nowhere"_s, u"export-ics"_s});
        QCOMPARE(none.status, 1);
        QVERIFY(none.err.contains(u"there is no archive"_s));
    }

    // copy moves a whole archive into a new one and checks the two; check
    // alone says 0 when they agree and 1 when they differ; an archive that
    // cannot be opened (or a target that is not empty) is status 3.
    void copyThenCheck()
    {
        // The source archive holds the 2 tasks imported from multi_calendar.ics.
        QTemporaryDir home;
        QCOMPARE(archiveCommand(home.path(), {u"import-ics"_s, sample(u"multi_calendar.ics"_s)}).status, 0);
        const QString source = home.path() + u"/myarcs/boarc.abs"_s;
        const QString target = home.path() + u"/moved.abs"_s;

        // copy reports each table's row count and ends by confirming the two archives agree.
        const Run copy = archiveCommand(home.path(), {u"copy"_s, source, target});
        QCOMPARE(copy.status, 0);
        QVERIFY2(copy.out.contains("BRarc66: 2 rows") && copy.out.endsWith("The two archives agree.\n"),
                 copy.out.constData());
        QCOMPARE(archiveCommand(home.path(), {u"check"_s, source, target}).status, 0);

        // A second copy into the now filled target is refused with status 3.
        const Run again = archiveCommand(home.path(), {u"copy"_s, source, target});
        QCOMPARE(again.status, 3);
        QVERIFY2(again.err.contains(u"is not empty"_s), qPrintable(again.err));

        // Contacts are added only to the source, so check must find BRcon63 at 2 rows against 0.
        QCOMPARE(archiveCommand(home.path(), {u"import-vcf"_s, sample(u"outlook21.vcf"_s)}).status, 0);
        const Run differ = archiveCommand(home.path(), {u"check"_s, source, target});
        QCOMPARE(differ.status, 1);
        QVERIFY2(differ.out.contains("differs: BRcon63: 2 rows / 0 rows"), differ.out.constData());

        // A target that does not exist gives 3; copy with only a source is a usage error, 2.
        const Run missing = archiveCommand(home.path(), {u"check"_s, source, home.path() + u"/none.abs"_s});
        QCOMPARE(missing.status, 3);
        QCOMPARE(archiveCommand(home.path(), {u"copy"_s, source}).status, 2);
        // The failed check did not create the missing file.
        QVERIFY(!QFile::exists(home.path() + u"/none.abs"_s));
    }

    // To a server and back: the file that comes back agrees with the one
    // that went. A copy that stops leaves the server's schema empty, so
    // the next attempt goes in.
    void copyToAServerAndBack()
    {
        // The source gets tasks and contacts, so both tables travel to the server and back.
        QTemporaryDir home;
        QCOMPARE(archiveCommand(home.path(), {u"import-ics"_s, sample(u"multi_calendar.ics"_s)}).status, 0);
        QCOMPARE(archiveCommand(home.path(), {u"import-vcf"_s, sample(u"outlook21.vcf"_s)}).status, 0);
        const QString source = home.path() + u"/myarcs/boarc.abs"_s;
        const brivane::test::TestArchive server(brivane::test::Engine::Postgres, false);
        const QString uri = server.address().uri();

        // The broken copy holds text in the dayindex column of every BRarc66 row.
        const QString broken = home.path() + u"/broken.abs"_s;
        QVERIFY(QFile::copy(source, broken));
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"break"_s);
            db.setDatabaseName(broken);
            QVERIFY(db.open());
            QSqlQuery query(db);
            QVERIFY(query.exec(u"UPDATE BRarc66 SET dayindex = 'soon'"_s));
        }
        QSqlDatabase::removeDatabase(u"break"_s);
        // Copying it to the server fails with status 1 and names the column and the value.
        const Run refused = archiveCommand(home.path(), {u"copy"_s, broken, uri});
        QCOMPARE(refused.status, 1);
        QVERIFY2(refused.err.contains(u"column dayindex: \"soon\" is not a number"_s), qPrintable(refused.err));

        // The next copy to the same server must succeed right after the refused one.
        const Run there = archiveCommand(home.path(), {u"copy"_s, source, uri});
        QVERIFY2(there.status == 0, qPrintable(there.err));
        const QString back = home.path() + u"/back.abs"_s;
        // Copied back from the server into a new file, then checked against the original.
        const Run again = archiveCommand(home.path(), {u"copy"_s, uri, back});
        QVERIFY2(again.status == 0, qPrintable(again.err));
        const Run check = archiveCommand(home.path(), {u"check"_s, source, back});
        QCOMPARE(check.status, 0);
        // The report lists 2 rows of BRcon63 and 3 of BRarc66.
        QVERIFY2(check.out.contains("BRcon63: 2 rows") && check.out.contains("BRarc66: 3 rows"), check.out.constData());
    }
};

QTEST_GUILESS_MAIN(TestArchiveCommand)
#include "tst_archive_command.moc"
