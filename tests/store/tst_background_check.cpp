// The quick check of every page running in the background while the start
// reads: until it has passed no write reaches the file, and a damaged file is
// refused with the same message as when the check runs before the open.
#include "store/Archive.h"
#include "store/ArchiveStartup.h"
#include "store/DataWriteGuard.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

namespace {

QString programFolder(const QTemporaryDir& dir)
{
    return dir.path() + u'/';
}

QString archiveFolder(const QTemporaryDir& dir)
{
    return dir.path() + u"/myarcs"_s;
}

QString archivePath(const QTemporaryDir& dir)
{
    return archiveFolder(dir) + u"/boarc.abs"_s;
}

struct FileState
{
    QByteArray hash;
    QDateTime modified;
    friend bool operator==(const FileState&, const FileState&) = default;
};

FileState stateOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return {QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256),
            QFileInfo(path).fileTime(QFileDevice::FileModificationTime)};
}

// A current archive with a table of the user's own that the start never
// reads, whose pages in the middle are then overwritten when `damage` holds:
// only a check of every page finds them.
bool makeArchive(const QTemporaryDir& dir, bool damage)
{
    {
        store::Archive archive(u"make"_s);
        store::ArchiveStartup::Outcome outcome;
        if (!store::ArchiveStartup().open(archive, programFolder(dir), outcome))
            return false;
        QSqlQuery query(archive.database());
        if (!query.exec(u"CREATE TABLE mine (t TEXT)"_s) || !archive.database().transaction())
            return false;
        query.prepare(u"INSERT INTO mine (t) VALUES (:t)"_s);
        for (int i = 0; i < 2000; ++i) {
            query.bindValue(u":t"_s, QString(900, QChar(u'a' + i % 26)));
            if (!query.exec())
                return false;
        }
        if (!archive.database().commit())
            return false;
    }
    if (!damage)
        return true;
    QFile file(archivePath(dir));
    if (!file.open(QIODevice::ReadWrite))
        return false;
    // The table fills the last three quarters of the file.
    file.seek(file.size() * 3 / 4 / 4096 * 4096);
    return file.write(QByteArray(3 * 4096, '\x5A')) == 3 * 4096;
}

bool insertTask(const QSqlDatabase& db)
{
    QSqlQuery insert(db);
    return insert.exec(u"INSERT INTO BRarc66 (id, flag, datefull) VALUES ('written', 'O', '2030-01-01')"_s);
}

} // namespace

class BackgroundCheckTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { store::Archive::setBackgroundCheckMinimumBytes(0); }

    // A write asked for while the check runs waits for its verdict; on a
    // damaged file it is refused and the file keeps every byte and its time.
    void writesWaitForTheVerdict_data()
    {
        QTest::addColumn<bool>("damaged");
        QTest::newRow("damaged: refused") << true;
        QTest::newRow("sound: written") << false;
    }
    void writesWaitForTheVerdict()
    {
        QFETCH(bool, damaged);
        QTemporaryDir dir;
        QVERIFY(makeArchive(dir, damaged));
        const QString path = archivePath(dir);
        const FileState before = stateOf(path);

        store::Archive archive(u"window"_s);
        QString error;
        QVERIFY2(archive.open(archiveFolder(dir), &error, store::Archive::PageCheckTime::InBackground),
                 qPrintable(error));
        bool told = false;
        bool passed = false;
        QString message;
        QObject context;
        archive.whenChecked(&context, [&](bool ok, const QString& text) {
            told = true;
            passed = ok;
            message = text;
        });
        // Reads go on while the check runs.
        QSqlQuery read(archive.database());
        QVERIFY(read.exec(u"SELECT count(*) FROM BRarc66"_s) && read.next());
        read.finish();

        QCOMPARE(insertTask(archive.database()), !damaged);
        QCOMPARE(archive.waitForCheck(&error), !damaged);
        QTRY_VERIFY(told);
        QCOMPARE(passed, !damaged);
        if (damaged) {
            QCOMPARE(error, store::Archive::damagedText(path));
            QCOMPARE(message, error);
            archive.close();
            QCOMPARE(stateOf(path), before);
            QVERIFY(!QFile::exists(path + u"-journal"_s));
        } else {
            QVERIFY(message.isEmpty());
            QVERIFY(insertTask(archive.database()));
        }
    }

    // Settings and layout changes wait as well: the read-only mode lets
    // them through, the check does not.
    void settingsAndLayoutWaitToo()
    {
        QTemporaryDir dir;
        QVERIFY(makeArchive(dir, true));
        const FileState before = stateOf(archivePath(dir));
        store::Archive archive(u"window"_s);
        QVERIFY(archive.open(archiveFolder(dir), nullptr, store::Archive::PageCheckTime::InBackground));
        QVERIFY(store::DataWriteGuard::setBlocked(archive.database(), true));
        QSqlQuery query(archive.database());
        QVERIFY(!query.exec(u"UPDATE BRset63 SET theme_name = 'other'"_s));
        QVERIFY(!query.exec(u"CREATE TABLE more (t TEXT)"_s));
        QVERIFY(!query.exec(u"PRAGMA user_version = 7"_s));
        QVERIFY(store::DataWriteGuard::setBlocked(archive.database(), false));
        QVERIFY(!query.exec(u"DELETE FROM BRarc66"_s));
        archive.close();
        QCOMPARE(stateOf(archivePath(dir)), before);
    }

    // The start of the window: a current archive is opened without a write
    // and checked in the background; one that needs an upgrade (here the
    // marker that resets the settings) waits for the check, and a damaged one
    // is then refused before the upgrade touches it.
    void startupOpensACurrentArchiveWithoutWaiting_data()
    {
        QTest::addColumn<bool>("upgrade");
        QTest::newRow("current") << false;
        QTest::newRow("settings to reset") << true;
    }
    void startupOpensACurrentArchiveWithoutWaiting()
    {
        QFETCH(bool, upgrade);
        QTemporaryDir dir;
        QVERIFY(makeArchive(dir, true));
        if (upgrade) {
            QFile marker(archiveFolder(dir) + u"/DROPSET"_s);
            QVERIFY(marker.open(QIODevice::WriteOnly));
        }
        const FileState before = stateOf(archivePath(dir));
        store::ArchiveStartup startup;
        startup.checkInBackground = true;
        store::ArchiveStartup::Outcome outcome;
        store::Archive archive(u"window"_s);
        QString error;
        // A current archive opens at once and is refused by the check;
        // one to upgrade is refused by the open, which waited for it.
        QVERIFY2(startup.open(archive, programFolder(dir), outcome, &error) == !upgrade, qPrintable(error));
        if (!upgrade)
            QVERIFY(!archive.waitForCheck(&error));
        QCOMPARE(error, store::Archive::damagedText(archivePath(dir)));
        archive.close();
        QCOMPARE(stateOf(archivePath(dir)), before);
    }
};

QTEST_GUILESS_MAIN(BackgroundCheckTest)
#include "tst_background_check.moc"
