#include "store/Archive.h"
#include "store/ArchiveLocation.h"
#include "store/ArchiveStartup.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;
using store::ArchiveLocation;
using store::ArchiveStartup;

namespace {

void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

int settingsRows(const QString& folder)
{
    store::Archive archive(u"check"_s);
    if (!archive.openReadOnly(folder))
        return -1;
    QSqlQuery query(archive.database());
    return query.exec(u"SELECT count(*) FROM BRset63"_s) && query.next() ? query.value(0).toInt() : -1;
}

} // namespace

class TestArchiveLocation : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void programFolderFollowsBrivaneHome()
    {
        QTemporaryDir home;
        qputenv("BRIVANE_HOME", home.path().toUtf8());
        QCOMPARE(ArchiveLocation::programFolder(), home.path() + QLatin1Char('/'));
        QCOMPARE(ArchiveLocation::defaultArchiveFolder(ArchiveLocation::programFolder()),
                 home.path() + u"/myarcs"_s);
        qunsetenv("BRIVANE_HOME");
    }

    // Where a copy's data goes and where it reads the program's read-only
    // data, in folders laid out as the cases name them ("@" is the
    // temporary root). Root writes everywhere, so a copy in a bin folder it
    // may write must still count as installed when the prefix holds
    // share/brivane-organizer.
    void foldersFollowWhereTheProgramRuns_data()
    {
        QTest::addColumn<QStringList>("layout");
        QTest::addColumn<QString>("executable");
        QTest::addColumn<QString>("home");
        QTest::addColumn<bool>("installed");
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("sharedData");
        const QString source = u"@/src/data/brivane-organizer"_s;
        QTest::newRow("build tree") << QStringList{u"@/build/bin"_s, source} << u"@/build/bin"_s << QString()
                                    << false << u"@/build/bin/"_s << source + u'/';
        QTest::newRow("build tree, source gone") << QStringList{u"@/build/bin"_s} << u"@/build/bin"_s
                                                 << QString() << false << u"@/build/bin/"_s << QString();
        QTest::newRow("prefix with its data")
            << QStringList{u"@/opt/bo/bin"_s, u"@/opt/bo/share/brivane-organizer"_s, source}
            << u"@/opt/bo/bin"_s << QString() << true << u"@/userdata/"_s
            << u"@/opt/bo/share/brivane-organizer/"_s;
        QTest::newRow("/usr/bin run by whoever may write it")
            << QStringList{u"@/usr/bin"_s, u"@/usr/share/brivane-organizer"_s} << u"@/usr/bin"_s << QString()
            << true << u"@/userdata/"_s << u"@/usr/share/brivane-organizer/"_s;
        QTest::newRow("BRIVANE_HOME over an installed copy")
            << QStringList{u"@/usr/bin"_s, u"@/usr/share/brivane-organizer"_s} << u"@/usr/bin"_s
            << u"@/trial"_s << true << u"@/trial/"_s << u"@/usr/share/brivane-organizer/"_s;
        QTest::newRow("a folder of its own, with share beside but not the program's")
            << QStringList{u"@/stick/bin"_s, u"@/stick/share/other"_s} << u"@/stick/bin"_s << QString()
            << false << u"@/stick/bin/"_s << QString();
    }
    void foldersFollowWhereTheProgramRuns()
    {
        QFETCH(QStringList, layout);
        QFETCH(QString, executable);
        QFETCH(QString, home);
        QFETCH(bool, installed);
        QFETCH(QString, programFolder);
        QFETCH(QString, sharedData);
        QTemporaryDir root;
        const auto at = [&](QString path) { return path.replace(u'@', root.path()); };
        for (const QString& folder : layout)
            QVERIFY(QDir().mkpath(at(folder)));
        ArchiveLocation::Place place;
        place.executableFolder = at(executable);
        place.brivaneHome = home.isEmpty() ? QString() : at(home);
        place.userDataFolder = at(u"@/userdata"_s);
        place.sourceDataFolder = at(u"@/src/data/brivane-organizer"_s);
        const ArchiveLocation::Folders folders = ArchiveLocation::foldersFor(place);
        QCOMPARE(folders.installed, installed);
        QCOMPARE(folders.programFolder, at(programFolder));
        QCOMPARE(folders.sharedDataFolder, at(sharedData));
    }

    // A sound or colour list the user keeps in the program folder comes
    // before the one the program brings; the program's own is found when
    // the user has none.
    void userFilesComeBeforeSharedOnes()
    {
        QTemporaryDir program;
        const QString shared = ArchiveLocation::sharedDataFolder();
        QVERIFY2(!shared.isEmpty() && QFileInfo::exists(shared + u"alarms/Chime.wav"_s), qPrintable(shared));
        const QString folder = program.path() + u'/';
        QCOMPARE(ArchiveLocation::userOrSharedPath(folder, u"alarms/Chime.wav"_s),
                 shared + u"alarms/Chime.wav"_s);
        QCOMPARE(ArchiveLocation::userOrSharedPath(folder, u"colors"_s), shared + u"colors"_s);
        QCOMPARE(ArchiveLocation::userOrSharedPath(folder, u"alarms/None.wav"_s),
                 folder + u"alarms/None.wav"_s);
        writeFile(folder + u"alarms/Chime.wav"_s, "RIFF");
        QCOMPARE(ArchiveLocation::userOrSharedPath(folder, u"alarms/Chime.wav"_s),
                 folder + u"alarms/Chime.wav"_s);
    }

    void excessLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("excess");
        QTest::newRow("125 fits") << 125 << 0;
        QTest::newRow("127 fits") << 127 << 0;
        QTest::newRow("128 one over") << 128 << 1;
        QTest::newRow("130 three over") << 130 << 3;
    }
    void excessLength()
    {
        QFETCH(int, length);
        QFETCH(int, excess);
        QCOMPARE(ArchiveLocation::excessLength(QString(length, QLatin1Char('x'))), excess);
    }

    // What a start makes of Net.txt: the shared folder, a missing folder
    // (the question), or a file it refuses in words (no question with
    // garbage in it). A relative path is taken from the default archive
    // folder, never from where the program was started.
    void netFileCases_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<QString>("outcome");
        QTest::addColumn<QString>("message");
        QTest::newRow("existing folder") << QByteArray("@SHARED@\r\n") << u"shared"_s << QString();
        QTest::newRow("without line end") << QByteArray("@SHARED@") << u"shared"_s << QString();
        QTest::newRow("relative to the default folder") << QByteArray("../shared\r\n") << u"relative"_s << QString();
        QTest::newRow("missing folder") << QByteArray("/no/such/folder/here\r\n") << u"missing"_s << QString();
        QTest::newRow("empty file") << QByteArray() << u"refused"_s << u"it is empty"_s;
        QTest::newRow("blank line") << QByteArray("   \r\n") << u"refused"_s << u"it is empty"_s;
        QTest::newRow("not text") << QByteArray("\x7f\x45LF\x02\x01\x01\0\0\0", 10) << u"refused"_s
                                  << u"it is not a text file"_s;
        // 126 characters and CR LF make 128: what the Change button refuses.
        // Nobody chose the path here: the message tells its true length.
        QTest::newRow("path too long") << QByteArray("/" + QByteArray(125, 'p') + "\r\n") << u"refused"_s
                                       << u"is 126 characters long, and a shared folder may have at most 125."_s;
        QTest::newRow("path of 5,000 characters") << QByteArray("/" + QByteArray(4999, 'p') + "\r\n") << u"refused"_s
                                                  << u"is 5000 characters long"_s;
        QTest::newRow("one line past what is read")
            << QByteArray("/" + QByteArray(70000, 'p')) << u"refused"_s << u"is more than 65536 characters long"_s;
        QTest::newRow("a file, not a folder") << QByteArray("@FILE@\r\n") << u"refused"_s
                                              << u"as the shared folder, is a file, not a folder."_s;
        QTest::newRow("server address holding a password")
            << QByteArray("postgresql://ann:secret@db.example.org/organizer\r\n") << u"refused"_s
            << u"Net.txt must not hold the password; put it in ~/.pgpass or let me keep it in your keyring."_s;
        QTest::newRow("server address libpq refuses")
            << QByteArray("postgres://ann@db/organizer?nosuchkeyword=1\r\n") << u"refused"_s
            << u"I can not use the archive server named in"_s;
    }
    void netFileCases()
    {
        QFETCH(QByteArray, content);
        QFETCH(QString, outcome);
        QFETCH(QString, message);
        QTemporaryDir program, shared, elsewhere;
        const QString defaultFolder = ArchiveLocation::defaultArchiveFolder(program.path() + QLatin1Char('/'));
        const QString relative = program.path() + u"/shared"_s;
        QDir().mkpath(relative);
        const QString aFile = elsewhere.filePath(u"notes.txt"_s);
        writeFile(aFile, "not a folder");
        writeFile(ArchiveLocation::netFilePath(defaultFolder),
                  QByteArray(content).replace("@SHARED@", shared.path().toUtf8()).replace("@FILE@", aFile.toUtf8()));
        const QString startedIn = QDir::currentPath();
        // A namesake beside the working directory must not be taken.
        QDir().mkpath(elsewhere.path() + u"/work"_s);
        QDir().mkpath(elsewhere.path() + u"/shared"_s);
        QDir::setCurrent(elsewhere.path() + u"/work"_s);

        const QString expectedFolder = outcome == u"shared" ? shared.path()
                                       : outcome == u"relative" ? relative
                                                                : defaultFolder;
        for (const auto choice : {ArchiveStartup::NetFileChoice::Keep, ArchiveStartup::NetFileChoice::Drop}) {
            int asked = 0;
            QStringList refusals;
            ArchiveStartup startup;
            startup.onMissingSharedFolder = [&](const QString&, const QString& fallback) {
                ++asked;
                [&] { QCOMPARE(fallback, defaultFolder); }();
                return choice;
            };
            startup.onNetFileRefused = [&](const QString& text) { refusals << text; };
            store::Archive archive(u"net"_s);
            ArchiveStartup::Outcome result;
            QString error;
            QVERIFY2(startup.open(archive, program.path() + QLatin1Char('/'), result, &error), qPrintable(error));
            QCOMPARE(result.archiveFolder, expectedFolder);
            QCOMPARE(asked, outcome == u"missing" ? 1 : 0);
            QCOMPARE(refusals.size(), outcome == u"refused" ? 1 : 0);
            if (!refusals.isEmpty()) {
                const QString& refusal = refusals.first();
                QVERIFY2(refusal.contains(message), qPrintable(refusal.left(300)));
                // It names the file, and says what happens and what to do.
                QVERIFY2(refusal.contains(ArchiveLocation::netFilePath(defaultFolder)), qPrintable(refusal.left(300)));
                QVERIFY2(refusal.endsWith(u" I will work in the default folder ("_s + defaultFolder
                                          + u"); choose the shared folder again with the Change button."_s),
                         qPrintable(refusal.left(300)));
                QVERIFY(refusal.size() < 1000);
            }
            archive.close();
            // The default archive is created and kept current in every case.
            QCOMPARE(settingsRows(defaultFolder), 1);
            if (outcome != u"missing") {
                QCOMPARE(settingsRows(expectedFolder), 1);
                // A refused file stays for the user to mend or drop (Auto).
                QVERIFY(QFile::exists(ArchiveLocation::netFilePath(defaultFolder)));
                break;
            }
            QCOMPARE(QFile::exists(ArchiveLocation::netFilePath(defaultFolder)),
                     choice == ArchiveStartup::NetFileChoice::Keep);
        }
        QDir::setCurrent(startedIn);
        QVERIFY(!QFile::exists(elsewhere.path() + u"/shared/boarc.abs"_s));
    }

    void withoutNetFileTheDefaultFolderIsCreated()
    {
        QTemporaryDir program;
        store::Archive archive(u"plain"_s);
        ArchiveStartup::Outcome outcome;
        QVERIFY(ArchiveStartup().open(archive, program.path() + u"/"_s, outcome));
        QCOMPARE(outcome.archiveFolder, program.path() + u"/myarcs"_s);
        QVERIFY(!outcome.netFilePresent);
        QVERIFY(QFile::exists(program.path() + u"/myarcs/boarc.abs"_s));
        QCOMPARE(outcome.schema.report.size(), 7);
    }

    void writeNetFileEndsWithCrLf()
    {
        QTemporaryDir program;
        const QString folder = program.path() + u"/myarcs"_s;
        QVERIFY(ArchiveLocation::writeNetFile(folder, u"/srv/share/arc"_s));
        QCOMPARE(readFile(ArchiveLocation::netFilePath(folder)), QByteArray("/srv/share/arc\r\n"));
        QVERIFY(ArchiveLocation::removeNetFile(folder));
        QVERIFY(!ArchiveLocation::readNetFile(folder).present);
    }

    void foreignFilesAreRefusedAndKept_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("text file") << QByteArray("these are my birthdays, not a database\n").repeated(40);
        QTest::newRow("damaged header") << QByteArray("SQLite format 3\0", 16) + QByteArray(4080, '\x7f');
    }
    void foreignFilesAreRefusedAndKept()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir program;
        const QString file = program.path() + u"/myarcs/boarc.abs"_s;
        writeFile(file, content);
        store::Archive archive(u"foreign"_s);
        ArchiveStartup::Outcome outcome;
        QString error;
        QVERIFY(!ArchiveStartup().open(archive, program.path() + u"/"_s, outcome, &error));
        QVERIFY2(error.contains(file), qPrintable(error));
        QCOMPARE(readFile(file), content);
    }

    void readOnlyArchiveIsRefused()
    {
        QTemporaryDir program;
        const QString folder = program.path() + u"/myarcs"_s;
        {
            store::Archive archive(u"first"_s);
            ArchiveStartup::Outcome outcome;
            QVERIFY(ArchiveStartup().open(archive, program.path() + u"/"_s, outcome));
        }
        const QString file = folder + u"/boarc.abs"_s;
        const QByteArray before = readFile(file);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::ReadUser);
        store::Archive archive(u"second"_s);
        QString error;
        const bool opened = archive.open(folder, &error);
        QFile::setPermissions(file, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        if (opened)
            QSKIP("running with rights that ignore file permissions");
        QVERIFY2(error.contains(file), qPrintable(error));
        QCOMPARE(readFile(file), before);
    }
};

QTEST_GUILESS_MAIN(TestArchiveLocation)
#include "tst_archive_location.moc"
