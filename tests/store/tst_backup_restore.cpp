/*
 * Tests the archive backup, the staged restore and the read-only data guard against real SQLite
 * files in temporary folders. Helpers build archives with Archive and Schema, fill BRarc66 with
 * tasks and read them back as "key|description" rows through a read-only open, so inspecting never
 * changes a file. A restore always runs in two calls: PendingRestore::place checks the chosen file
 * and stages a copy in the folder, and PendingRestore::swap later moves the current boarc.abs
 * aside under a timestamped name and puts the staged copy in its place. A swap with nothing staged
 * reports NothingPending and touches nothing.
 */
#include "store/Archive.h"
#include "store/ArchiveBackup.h"
#include "store/ArchiveCheck.h"
#include "store/DataWriteGuard.h"
#include "store/PendingRestore.h"
#include "support/OtherMachine.h"
#include "support/TestArchive.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using store::PendingRestore;

namespace {

// Fixed so that every timestamped name is predictable: this moment yields
// "boarc-2024-03-05-14-07-09.abs" and "restore-refused-2024-03-05-14-07-09.abs".
const QDateTime kSwapMoment(QDate(2024, 3, 5), QTime(14, 7, 9));

void insertTasks(const QSqlDatabase& db, int count, const QString& prefix)
{
    QSqlQuery query(db);
    // codimp is left for the table to assign; in a fresh archive the first two inserts get keys 1
    // and 2, as the swap tests expect.
    query.prepare(u"INSERT INTO BRarc66 (flag, id, datefull) VALUES ('O', :id, '2024-01-01')"_s);
    for (int i = 0; i < count; ++i) {
        query.bindValue(u":id"_s, QString(prefix + QString::number(i)));
        // QVERIFY in a void helper returns only from the helper and marks the test failed; the
        // calling test goes on to its next line.
        QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
    }
}

// Every task as "key|description", in key order.
QStringList taskRows(const QSqlDatabase& db)
{
    QStringList rows;
    QSqlQuery query(db);
    // A row is key and description joined by '|'; the task with codimp 3 and id "kept 2" becomes
    // "3|kept 2".
    query.exec(u"SELECT codimp, id FROM BRarc66 ORDER BY codimp"_s);
    while (query.next())
        rows << query.value(0).toString() + QLatin1Char('|') + query.value(1).toString();
    return rows;
}

// Opens read-only so that looking at a file never writes to it. The "<cannot open>" marker holds
// no '|', so it can never equal a real list of rows.
QStringList tasksOfFile(const QString& folder)
{
    store::Archive archive(u"inspect"_s);
    if (!archive.openReadOnly(folder))
        return {u"<cannot open>"_s};
    return taskRows(archive.database());
}

// Truncate makes sure a shorter content replaces a longer file in full.
void writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(bytes);
}

// Files only, sorted by name. Timestamped names sort before "boarc.abs" because '-' comes before
// '.'.
QStringList filesOf(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files, QDir::Name);
}

// An archive of its own in `folder`, holding `count` tasks named by `prefix`.
void makeArchive(const QString& folder, int count, const QString& prefix)
{
    store::Archive archive(u"make"_s);
    QVERIFY(archive.open(folder));
    store::SchemaResult result;
    // The tables must exist before insertTasks runs. Both folder arguments point to the same
    // folder.
    QVERIFY(store::Schema(archive.database(), folder, folder).createAndUpgrade(result));
    insertTasks(archive.database(), count, prefix);
}

// Leaves a hot journal beside `archive`: a writer that changed every task
// in a cache too small to hold them (so that it wrote pages into the file
// after saving their old contents in the journal) is killed before it
// commits.
bool leaveHotJournal(const QString& archive)
{
    {
        test::OtherMachine writer;
        // A cache of two pages cannot hold an update of every task, so the writer has to spill
        // changed pages into the file and save their old contents in the journal before it
        // commits.
        if (!writer.hold(archive, test::OtherMachine::Lock::Write, 60000,
                         u"PRAGMA cache_size=2;\nUPDATE BRarc66 SET id = 'torn ' || id, note = hex(randomblob(300))"_s))
            return false;
    } // killed here, holding its write
    // An empty or missing journal means nothing spilled. In that case there is no hot journal to
    // test with, and the caller's QVERIFY fails.
    return QFileInfo(archive + u"-journal"_s).size() > 0;
}

// The tasks of the archive in `folder` as the program's start reads them
// (it plays back a journal left beside the file), after the engine's full
// check; the check's verdict when it is not "ok".
QStringList tasksAtStart(const QString& folder)
{
    store::Archive archive(u"start"_s);
    QString error;
    // The open plays back a journal left beside the file, so the rows come back as they were
    // before the killed write.
    if (!archive.open(folder, &error))
        return {error};
    QSqlQuery query(archive.database());
    if (!query.exec(u"PRAGMA integrity_check"_s) || !query.next())
        return {query.lastError().text()};
    // integrity_check returns a single "ok" row on success. Otherwise its first row describes a
    // problem, and that row is returned in place of the tasks.
    if (query.value(0).toString() != QLatin1String("ok"))
        return {query.value(0).toString()};
    return taskRows(archive.database());
}

} // namespace

class TestBackupRestore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void backupThenRestoreGivesBackTheBackedUpRows()
    {
        test::TestArchive source;
        // Twenty-five tasks get keys 1 to 25. Deleting keys divisible by five removes five of
        // them, so the backup holds twenty.
        insertTasks(source.db(), 25, u"kept "_s);
        QSqlQuery(source.db()).exec(u"DELETE FROM BRarc66 WHERE codimp % 5 = 0"_s);
        const QStringList backedUp = taskRows(source.db());

        QTemporaryDir backups;
        const QString backup = backups.filePath(store::ArchiveBackup::timestampedName(kSwapMoment));
        QCOMPARE(QFileInfo(backup).fileName(), u"boarc-2024-03-05-14-07-09.abs"_s);
        QString error;
        QVERIFY2(store::ArchiveBackup::write(source.db(), backup, &error), qPrintable(error));
        // Rows written after the backup do not travel with it.
        insertTasks(source.db(), 3, u"later "_s);
        QVERIFY(source.archive().isOpen());
        // The backup leaves no temporary or journal file beside it.
        QCOMPARE(filesOf(backups.path()), QStringList{QFileInfo(backup).fileName()});

        QTemporaryDir target;
        makeArchive(target.path(), 4, u"replaced "_s);
        const QStringList replacedRows = tasksOfFile(target.path());
        // "N" is the autostart value of this machine, which place writes into the staged copy.
        QCOMPARE(PendingRestore::place(backup, target.path(), u"N"_s).result,
                 PendingRestore::PlaceResult::Placed);
        const PendingRestore::Swap swap = PendingRestore::swap(target.path(), kSwapMoment);
        QCOMPARE(swap.result, PendingRestore::SwapResult::Swapped);
        QCOMPARE(swap.replacedName, u"boarc-2024-03-05-14-07-09.abs"_s);
        QCOMPARE(filesOf(target.path()), (QStringList{u"boarc-2024-03-05-14-07-09.abs"_s,
                                                      u"boarc.abs"_s}));
        QCOMPARE(tasksOfFile(target.path()), backedUp);

        // The replaced archive survives whole under its timestamped name.
        QTemporaryDir check;
        // The copy is named boarc.abs because tasksOfFile opens that name inside a folder.
        QVERIFY(QFile::copy(target.filePath(swap.replacedName), check.filePath(u"boarc.abs"_s)));
        QCOMPARE(tasksOfFile(check.path()), replacedRows);
    }

    void backupWhileAnotherConnectionWritesIsConsistent()
    {
        test::TestArchive source;
        insertTasks(source.db(), 50, u"committed "_s);
        const QStringList committed = taskRows(source.db());

        // A second machine in the middle of a write transaction.
        {
            QSqlDatabase other = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"other"_s);
            other.setDatabaseName(source.archive().filePath());
            // Waits up to 5000 ms on a busy file instead of failing at once.
            other.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
            QVERIFY(other.open());
            QSqlQuery writer(other);
            // BEGIN IMMEDIATE takes the write lock at once. The backup below therefore runs while
            // 30 inserts and 10 torn descriptions are still uncommitted.
            QVERIFY(writer.exec(u"BEGIN IMMEDIATE"_s));
            insertTasks(other, 30, u"pending "_s);
            QVERIFY(writer.exec(u"UPDATE BRarc66 SET id = 'torn' WHERE codimp <= 10"_s));

            QTemporaryDir backups;
            const QString backup = backups.filePath(u"during.abs"_s);
            QString error;
            QVERIFY2(store::ArchiveBackup::write(source.db(), backup, &error), qPrintable(error));
            QVERIFY(writer.exec(u"COMMIT"_s));
            // The query is released before close, and removeDatabase is called only after `other`
            // leaves scope; otherwise Qt warns that the connection is still in use.
            writer = QSqlQuery();
            other.close();

            QString reason;
            QVERIFY2(store::ArchiveCheck::isArchive(backup, &reason), qPrintable(reason));
            QTemporaryDir view;
            QVERIFY(QFile::copy(backup, view.filePath(u"boarc.abs"_s)));
            // Only the 50 committed rows may be in the backup.
            QCOMPARE(tasksOfFile(view.path()), committed);
        }
        QSqlDatabase::removeDatabase(u"other"_s);
        // After the commit the source sees 50 + 30 = 80 rows.
        QCOMPARE(taskRows(source.db()).size(), 80);
    }

    void failedBackupLeavesTargetAndConnection()
    {
        test::TestArchive source;
        insertTasks(source.db(), 2, u"t"_s);
        QTemporaryDir backups;
        const QString existing = backups.filePath(u"old.abs"_s);
        writeFile(existing, "an older backup");
        QString error;
        // The parent folder "missing" does not exist, so the write must fail and report a reason.
        QVERIFY(!store::ArchiveBackup::write(source.db(), backups.filePath(u"missing/x.abs"_s), &error));
        QVERIFY(!error.isEmpty());
        // A directory where the file should go.
        QVERIFY(QDir(backups.path()).mkdir(u"dir.abs"_s));
        QVERIFY(!store::ArchiveBackup::write(source.db(), backups.filePath(u"dir.abs"_s), &error));
        // Neither failure left a partial file, and the older backup is untouched.
        QCOMPARE(filesOf(backups.path()), QStringList{u"old.abs"_s});
        QVERIFY(source.archive().isOpen());
        insertTasks(source.db(), 1, u"after"_s);
        QCOMPARE(taskRows(source.db()).size(), 3);
        // Overwriting an existing file replaces it with a complete archive.
        QVERIFY(store::ArchiveBackup::write(source.db(), existing, &error));
        QVERIFY(store::ArchiveCheck::isArchive(existing));
    }

    void restoreOfANonArchiveIsRefused_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("text file") << "text";
        QTest::newRow("empty file") << "empty";
        // The file has a BRarc66 table but only one column in it, so finding a table of that name
        // is not enough to pass as an archive.
        QTest::newRow("SQLite without our tables") << "foreign";
        QTest::newRow("damaged archive") << "damaged";
        // Nothing is written for this case, so `chosen` does not exist.
        QTest::newRow("missing file") << "missing";
    }

    void restoreOfANonArchiveIsRefused()
    {
        QFETCH(QString, kind);
        QTemporaryDir source;
        const QString chosen = source.filePath(u"chosen.abs"_s);
        if (kind == QLatin1String("text")) {
            writeFile(chosen, "Name;Phone\r\nRossi;123\r\n");
        } else if (kind == QLatin1String("empty")) {
            writeFile(chosen, QByteArray());
        } else if (kind == QLatin1String("foreign")) {
            QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"foreign"_s);
            db.setDatabaseName(chosen);
            QVERIFY(db.open());
            QVERIFY(QSqlQuery(db).exec(u"CREATE TABLE BRarc66 (codimp INTEGER)"_s));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(u"foreign"_s);
        } else if (kind == QLatin1String("damaged")) {
            // Four hundred long descriptions spread the tasks over many pages, so the scribbling
            // below hits table data.
            makeArchive(source.path(), 400, u"a long description to fill pages "_s);
            QFile file(source.filePath(u"boarc.abs"_s));
            QVERIFY(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            // Keep the header, scribble over the pages.
            for (qsizetype i = 4096; i < bytes.size(); i += 7)
                bytes[i] = char(0x5A);
            file.seek(0);
            file.write(bytes);
            file.close();
            QVERIFY(QFile::rename(source.filePath(u"boarc.abs"_s), chosen));
        }
        QTemporaryDir target;
        makeArchive(target.path(), 3, u"mine "_s);
        const QStringList before = tasksOfFile(target.path());

        const PendingRestore::Placement placement = PendingRestore::place(chosen, target.path(), u"N"_s);
        QCOMPARE(placement.result, PendingRestore::PlaceResult::NotAnArchive);
        QVERIFY(!placement.reason.isEmpty());
        // A refused placement stages no file in the folder.
        QCOMPARE(filesOf(target.path()), QStringList{u"boarc.abs"_s});
        QCOMPARE(PendingRestore::swap(target.path(), kSwapMoment).result, PendingRestore::SwapResult::NothingPending);
        QCOMPARE(tasksOfFile(target.path()), before);
    }

    void swapWithAndWithoutAnArchive_data()
    {
        QTest::addColumn<bool>("archivePresent");
        QTest::newRow("boarc.abs present") << true;
        QTest::newRow("boarc.abs missing") << false;
    }

    void swapWithAndWithoutAnArchive()
    {
        QFETCH(bool, archivePresent);
        QTemporaryDir backups;
        makeArchive(backups.path(), 2, u"restored "_s);
        QTemporaryDir folder;
        if (archivePresent)
            makeArchive(folder.path(), 5, u"old "_s);
        QCOMPARE(PendingRestore::place(backups.filePath(u"boarc.abs"_s), folder.path(), u"N"_s)
                     .result,
                 PendingRestore::PlaceResult::Placed);
        const PendingRestore::Swap swap = PendingRestore::swap(folder.path(), kSwapMoment);
        QCOMPARE(swap.result, PendingRestore::SwapResult::Swapped);
        QStringList expected{u"boarc.abs"_s};
        if (archivePresent)
            expected.prepend(u"boarc-2024-03-05-14-07-09.abs"_s);
        QCOMPARE(filesOf(folder.path()), expected);
        QCOMPARE(tasksOfFile(folder.path()), (QStringList{u"1|restored 0"_s, u"2|restored 1"_s}));
        // Nothing pending any more.
        QCOMPARE(PendingRestore::swap(folder.path(), kSwapMoment).result, PendingRestore::SwapResult::NothingPending);
    }

    // The backup and the restored archive hold the address book and the
    // password: they are the user's alone (0600), whatever mode the file
    // they replace or come from had.
    void backupsAndRestoredArchivesAreTheUsersAlone_data()
    {
        QTest::addColumn<bool>("archivePresent");
        QTest::newRow("replacing the archive") << true;
        QTest::newRow("no archive before") << false;
    }
    void backupsAndRestoredArchivesAreTheUsersAlone()
    {
        QFETCH(bool, archivePresent);
        // ReadUser and WriteUser are included because Qt reports them together with the owner bits
        // for a file the current user owns.
        constexpr QFile::Permissions kPrivate = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;
        constexpr QFile::Permissions kShared = kPrivate | QFile::ReadGroup | QFile::ReadOther;
        test::TestArchive source;
        insertTasks(source.db(), 3, u"task "_s);
        QTemporaryDir backups;
        const QString backup = backups.filePath(u"backup.abs"_s);
        // The backup path is created beforehand with a mode readable by all, to show that the
        // write does not keep that mode.
        writeFile(backup, QByteArray());
        QVERIFY(QFile::setPermissions(backup, kShared));
        QString error;
        QVERIFY2(store::ArchiveBackup::write(source.db(), backup, &error), qPrintable(error));
        QCOMPARE(QFile::permissions(backup), kPrivate);

        // A backup that reached the user readable by all.
        QVERIFY(QFile::setPermissions(backup, kShared));
        QTemporaryDir folder;
        if (archivePresent)
            makeArchive(folder.path(), 1, u"old "_s);
        QCOMPARE(PendingRestore::place(backup, folder.path(), u"N"_s).result,
                 PendingRestore::PlaceResult::Placed);
        // The staged copy is already private before the swap.
        QCOMPARE(QFile::permissions(PendingRestore::pendingPath(folder.path())), kPrivate);
        QCOMPARE(PendingRestore::swap(folder.path(), kSwapMoment).result, PendingRestore::SwapResult::Swapped);
        QCOMPARE(QFile::permissions(folder.filePath(u"boarc.abs"_s)), kPrivate);
        QCOMPARE(tasksOfFile(folder.path()).size(), 3);
    }

    // A journal left by a crash belongs to the archive it was written for;
    // the swap never leaves it beside the restored archive, where the engine
    // would play it into that file.
    void anOldJournalNeverMeetsTheRestoredArchive_data()
    {
        QTest::addColumn<bool>("swapCrashedBefore");
        QTest::newRow("journal beside the archive") << false;
        QTest::newRow("a swap that crashed between its two renames") << true;
    }
    void anOldJournalNeverMeetsTheRestoredArchive()
    {
        QFETCH(bool, swapCrashedBefore);
        if (!test::OtherMachine::isAvailable())
            QSKIP("the sqlite3 shell is not installed");
        QTemporaryDir backups;
        // Three hundred tasks on each side make the writer in leaveHotJournal spill pages, which
        // is what produces a hot journal.
        makeArchive(backups.path(), 300, u"restored "_s);
        const QStringList restored = tasksOfFile(backups.path());
        QTemporaryDir folder;
        makeArchive(folder.path(), 300, u"old "_s);
        const QStringList old = tasksOfFile(folder.path());
        const QString archive = folder.filePath(u"boarc.abs"_s);
        QVERIFY(leaveHotJournal(archive));
        QCOMPARE(PendingRestore::place(backups.filePath(u"boarc.abs"_s), folder.path(), u"N"_s)
                     .result,
                 PendingRestore::PlaceResult::Placed);
        QString replaced = u"boarc-2024-03-05-14-07-09.abs"_s;
        if (swapCrashedBefore) {
            // The first rename of an earlier swap happened, the move of the
            // journal did not.
            replaced = u"boarc-2024-03-05-14-00-00.abs"_s;
            // Only the archive is moved aside, so its journal is left under boarc.abs-journal,
            // beside the name the restored archive will take.
            QVERIFY(QFile::rename(archive, folder.filePath(replaced)));
        }

        QCOMPARE(PendingRestore::swap(folder.path(), kSwapMoment).result, PendingRestore::SwapResult::Swapped);
        // If the old journal had been played into the restored file, its rows or its integrity
        // check would differ from `restored`.
        QCOMPARE(tasksAtStart(folder.path()), restored);
        QVERIFY(!QFile::exists(archive + u"-journal"_s));
        if (!swapCrashedBefore) {
            // The replaced archive was played back before it was moved.
            QTemporaryDir check;
            QVERIFY(QFile::copy(folder.filePath(replaced), check.filePath(u"boarc.abs"_s)));
            // The torn update is rolled back in the replaced archive, so it holds the old rows
            // intact.
            QCOMPARE(tasksOfFile(check.path()), old);
        }
    }

    void twoRestoresBeforeARestartSwapOnce()
    {
        QTemporaryDir first;
        makeArchive(first.path(), 1, u"first "_s);
        QTemporaryDir second;
        makeArchive(second.path(), 2, u"second "_s);
        QTemporaryDir folder;
        makeArchive(folder.path(), 3, u"in use "_s);
        QCOMPARE(PendingRestore::place(first.filePath(u"boarc.abs"_s), folder.path(), u"N"_s)
                     .result,
                 PendingRestore::PlaceResult::Placed);
        QCOMPARE(PendingRestore::place(second.filePath(u"boarc.abs"_s), folder.path(), u"N"_s)
                     .result,
                 PendingRestore::PlaceResult::Placed);
        // The second place replaces the first staged file, so only one restore.abs remains.
        QCOMPARE(filesOf(folder.path()), (QStringList{u"boarc.abs"_s, u"restore.abs"_s}));
        QCOMPARE(PendingRestore::swap(folder.path(), kSwapMoment).result, PendingRestore::SwapResult::Swapped);
        QCOMPARE(tasksOfFile(folder.path()), (QStringList{u"1|second 0"_s, u"2|second 1"_s}));
        QCOMPARE(filesOf(folder.path()),
                 (QStringList{u"boarc-2024-03-05-14-07-09.abs"_s, u"boarc.abs"_s}));
    }

    void swapsInOneSecondKeepEveryReplacedArchive()
    {
        QTemporaryDir backups;
        makeArchive(backups.path(), 1, u"b "_s);
        QTemporaryDir folder;
        makeArchive(folder.path(), 1, u"a "_s);
        for (int i = 0; i < 2; ++i) {
            // The result of place is not checked here; the swap result below shows that a file was
            // staged.
            PendingRestore::place(backups.filePath(u"boarc.abs"_s), folder.path(), u"N"_s);
            QCOMPARE(PendingRestore::swap(folder.path(), kSwapMoment).result, PendingRestore::SwapResult::Swapped);
        }
        // The second swap in the same second gets a "-2" suffix instead of overwriting the first
        // replaced archive. It sorts first because '-' comes before '.'.
        QCOMPARE(filesOf(folder.path()),
                 (QStringList{u"boarc-2024-03-05-14-07-09-2.abs"_s,
                              u"boarc-2024-03-05-14-07-09.abs"_s, u"boarc.abs"_s}));
    }

    void aBadPendingRestoreIsSetAsideAndTheArchiveKept()
    {
        QTemporaryDir folder;
        makeArchive(folder.path(), 3, u"mine "_s);
        const QStringList before = tasksOfFile(folder.path());
        writeFile(PendingRestore::pendingPath(folder.path()), "this is not an archive");
        const PendingRestore::Swap swap = PendingRestore::swap(folder.path(), kSwapMoment);
        QCOMPARE(swap.result, PendingRestore::SwapResult::Refused);
        // A staged file that is not an archive is renamed aside with the swap moment, and the
        // current archive stays in use.
        QCOMPARE(swap.refusedName, u"restore-refused-2024-03-05-14-07-09.abs"_s);
        QCOMPARE(filesOf(folder.path()),
                 (QStringList{u"boarc.abs"_s, u"restore-refused-2024-03-05-14-07-09.abs"_s}));
        QCOMPARE(tasksOfFile(folder.path()), before);
    }

    void restoredSettingsFollowThisMachinesAutostart_data()
    {
        QTest::addColumn<QString>("autostart");
        QTest::newRow("on") << "Y";
        QTest::newRow("off") << "N";
    }

    void restoredSettingsFollowThisMachinesAutostart()
    {
        QFETCH(QString, autostart);
        QTemporaryDir backups;
        makeArchive(backups.path(), 1, u"b "_s);
        {
            store::Archive archive(u"preset"_s);
            QVERIFY(archive.open(backups.path()));
            QSqlQuery(archive.database())
                .exec(u"UPDATE BRset63 SET autostart = '%1'"_s.arg(autostart == QLatin1String("Y") ? u"N"_s : u"Y"_s));
        }
        QTemporaryDir folder;
        PendingRestore::place(backups.filePath(u"boarc.abs"_s), folder.path(), autostart);
        // The staged file is renamed in by hand, so the value read back comes from place alone and
        // not from swap.
        QVERIFY(QFile::rename(PendingRestore::pendingPath(folder.path()), folder.filePath(u"boarc.abs"_s)));
        store::Archive archive(u"restored"_s);
        QVERIFY(archive.openReadOnly(folder.path()));
        QSqlQuery query(archive.database());
        QVERIFY(query.exec(u"SELECT autostart FROM BRset63"_s) && query.next());
        QCOMPARE(query.value(0).toString(), autostart);
    }

    void readOnlyGuardRefusesEveryDataWrite_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::newRow("task insert") << "INSERT INTO BRarc66 (flag, id) VALUES ('O', 'x')";
        QTest::newRow("task update") << "UPDATE BRarc66 SET fatto = 'x'";
        QTest::newRow("task delete") << "DELETE FROM BRarc66";
        QTest::newRow("repository insert") << "INSERT INTO BRshot80 SELECT * FROM BRarc66";
        QTest::newRow("contact insert") << "INSERT INTO BRcon63 (ragsoc) VALUES ('x')";
        QTest::newRow("contact update") << "UPDATE BRcon63 SET ragsoc = 'y'";
        QTest::newRow("note update") << "UPDATE BRnot80 SET note = 'y'";
        // SQLite matches table names without regard to case, so "brtod63" names the BRtod63 table.
        QTest::newRow("to-do delete") << "DELETE FROM brtod63";
        QTest::newRow("group insert") << "INSERT INTO BRcat80 (id, sezione) VALUES ('g', 'C')";
        QTest::newRow("table drop") << "DROP TABLE BRnot80";
        QTest::newRow("layout change") << "ALTER TABLE BRarc66 ADD COLUMN extra TEXT";
    }

    void readOnlyGuardRefusesEveryDataWrite()
    {
        QFETCH(QString, statement);
        test::TestArchive archive;
        insertTasks(archive.db(), 2, u"t"_s);
        QSqlQuery(archive.db()).exec(u"INSERT INTO BRcon63 (ragsoc) VALUES ('Rossi')"_s);
        QSqlQuery(archive.db()).exec(u"INSERT INTO BRnot80 (id, note) VALUES ('n', 'text')"_s);
        QSqlQuery(archive.db()).exec(u"INSERT INTO BRtod63 (id) VALUES ('todo')"_s);
        // Prepared before the mode begins, run while it holds.
        QSqlQuery early(archive.db());
        // Prepared before blocking, so the test shows the guard refuses a statement at execution,
        // not only at prepare.
        QVERIFY(early.prepare(statement));

        auto snapshot = [&archive] {
            QStringList rows;
            // The snapshot covers every table the statements touch. Any row changed by a statement
            // that reported failure would show up in the comparison.
            for (const char* table : {"BRarc66", "BRshot80", "BRcon63", "BRnot80", "BRtod63", "BRcat80"}) {
                QSqlQuery query(archive.db());
                query.exec(u"SELECT * FROM "_s + QLatin1String(table));
                while (query.next()) {
                    QStringList values;
                    for (int i = 0; i < query.record().count(); ++i)
                        values << query.value(i).toString();
                    rows << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
                }
            }
            return rows;
        };
        const QStringList before = snapshot();
        QVERIFY(store::DataWriteGuard::setBlocked(archive.db(), true));
        QVERIFY(store::DataWriteGuard::isBlocked(archive.db()));
        QVERIFY(!early.exec());
        QSqlQuery late(archive.db());
        QVERIFY(!late.exec(statement));
        QCOMPARE(snapshot(), before);
        // Preferences stay writable.
        QVERIFY(QSqlQuery(archive.db()).exec(u"UPDATE BRset63 SET mem_group_contact = 'Family'"_s));

        QVERIFY(store::DataWriteGuard::setBlocked(archive.db(), false));
        // Once unblocked the same statement succeeds, which shows the earlier refusals came from
        // the guard and not from the statement itself.
        QVERIFY2(late.exec(statement), qPrintable(late.lastError().text()));
    }
};

// QTEST_GUILESS_MAIN builds main on a QCoreApplication. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_GUILESS_MAIN(TestBackupRestore)
#include "tst_backup_restore.moc"
