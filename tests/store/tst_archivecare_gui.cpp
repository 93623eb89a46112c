/*
 * GUI tests for archive care in the main window: backup and restore through the export and import
 * buttons, refusal of files that are not archives, stripping of foreign schema objects from a
 * restored archive, the migration notice and the one-shot repository dialog. A restore is staged
 * as restore.abs in the archive folder and only swapped in when the next window is created.
 * Restore tests therefore build one window, let it end, advance the mock clock and create a
 * second. Platform doubles script file dialogs, message boxes and shell openings, and their
 * scripts are cleared before each test. The helpers read or change the archive outside the window,
 * through the test home or through connections of their own.
 */
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrayIcon.h"
#include "shell/MainWindow.h"
#include "store/Archive.h"
#include "store/ArchiveCheck.h"
#include "store/MigrationNotice.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QPushButton>
#include <QMessageBox>
#include <QLineEdit>
#include <QFileDialog>
#include <QDialogButtonBox>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;
using test::child;
using test::openDialog;

namespace {

QStringList tasks(const test::WindowHome& home)
{
    QStringList rows;
    // Only task rows are kept from the home's text snapshot of the data; each row keeps its table
    // prefix.
    for (const QString& row : home.dataSnapshot())
        if (row.startsWith(QLatin1String("BRarc66:")))
            rows << row;
    return rows;
}

QString oneShot(const QString& id, const QString& day)
{
    // A one-shot task (flag 'O') on the given day; id and day are pasted into the SQL as they are.
    return u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, fatto, sospeso) VALUES ('O', '%1', '%2', "
                          "'Mon', '1876-01-01', 'N')"_s
        .arg(id, day);
}

// Answers the real save dialog the next time one opens: types `name` and
// presses Save; every box the dialog itself then asks is noted and answered
// Yes. Stops when the dialog has closed.
class SaveDialogAnswer : public QObject
{
public:
    explicit SaveDialogAnswer(const QString& name)
    {
        // The test is blocked inside the dialog's own event loop while it is open, so a 10 ms
        // timer acts from within that loop instead. The timer keeps polling for as long as the
        // object lives.
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this, name] {
            QWidget* modal = QApplication::activeModalWidget();
            if (auto* box = qobject_cast<QMessageBox*>(modal); box && box->isVisible()) {
                m_dialogQuestions << box->text();
                // Queued: a timer does not fire again inside its own slot,
                // where the box would otherwise stay open.
                QMetaObject::invokeMethod(box->button(QMessageBox::Yes), &QAbstractButton::click, Qt::QueuedConnection);
            } else if (auto* dialog = qobject_cast<QFileDialog*>(modal); dialog && dialog->isVisible() && !m_typed) {
                // Typed only once, so a later poll of the same dialog does not type and press Save
                // again.
                m_typed = true;
                // fileNameEdit and buttonBox are object names inside Qt's widget-based file
                // dialog; a native dialog has no such children.
                dialog->findChild<QLineEdit*>(u"fileNameEdit"_s)->setText(name);
                QMetaObject::invokeMethod(
                    dialog->findChild<QDialogButtonBox*>(u"buttonBox"_s)->button(QDialogButtonBox::Save),
                    &QAbstractButton::click, Qt::QueuedConnection);
            }
        });
        m_timer.start();
    }
    QStringList dialogQuestions() const { return m_dialogQuestions; }

private:
    QTimer m_timer;
    QStringList m_dialogQuestions;
    bool m_typed = false;
};

// Backup and refused-file names carry this time: 09:30:05 gives the -09-30-05 suffix, and after
// advanceSeconds(60) it gives -09-31-05.
const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30, 5));
// Read and write for the owner only; Qt also reports the User bits when the current user owns the
// file.
constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadUser | QFile::WriteUser;

// Runs statements on an archive file of the test's own, outside the window.
bool runOn(const QString& file, const QStringList& statements)
{
    bool ok = true;
    {
        // A connection name of its own, so the window's connections are not touched.
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, u"test-file"_s);
        db.setDatabaseName(file);
        ok = db.open();
        for (const QString& statement : statements) {
            QSqlQuery query(db);
            // After the first failure ok is false, and the remaining statements are skipped.
            if (ok && !query.exec(statement)) {
                qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
                ok = false;
            }
        }
        // Closed, and the QSqlDatabase object goes out of scope, before removeDatabase; Qt warns
        // when a connection is removed while still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(u"test-file"_s);
    return ok;
}

// The user's data of a small archive: two contacts, two to-do items, a
// note, and a task deleted once past, which the start-up purge removes.
QStringList someData()
{
    return {u"UPDATE BRset63 SET timecheck = 'N'"_s,
            u"INSERT INTO BRcon63 (ragsoc) VALUES ('Rossi Mario')"_s,
            u"INSERT INTO BRcon63 (ragsoc) VALUES ('Bianchi Anna')"_s,
            u"INSERT INTO BRtod63 (id, flag) VALUES ('Call the plumber', 'No')"_s,
            u"INSERT INTO BRtod63 (id, flag) VALUES ('Pay the rent', 'No')"_s,
            u"INSERT INTO BRnot80 (id, note) VALUES ('Shopping', 'Milk')"_s,
            u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, fatto, sospeso) VALUES ('O', 'Past', "
                           "'2026-03-01', 'X', '1876-01-01', 'N')"_s};
}

QString countsOf(const test::WindowHome& home)
{
    // A single value such as "2 contacts, 2 to-do, 1 note", so one comparison checks all three
    // counts.
    return home.value(u"SELECT (SELECT count(*) FROM BRcon63) || ' contacts, ' || "
                                     "(SELECT count(*) FROM BRtod63) || ' to-do, ' || "
                                     "(SELECT count(*) FROM BRnot80) || ' note'"_s)
        .toString();
}

// Every schema object of the archive that is no table or index of the program.
QStringList strangers(const test::WindowHome& home)
{
    QStringList found;
    store::Archive archive(u"strangers"_s);
    if (!archive.openReadOnly(home.archiveFolder()))
        return {u"<no archive>"_s};
    QSqlQuery query(archive.database());
    // Triggers and views of any name, plus the table and the index that the restore test plants.
    query.exec(u"SELECT type || ' ' || name FROM sqlite_master WHERE type IN ('trigger', 'view') OR "
                              "name IN ('stolen', 'one_task_per_kind')"_s);
    while (query.next())
        found << query.value(0).toString();
    return found;
}

} // namespace

class TestArchiveCare : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // ShellRecording records opened addresses instead of opening them; the migration notice's
        // download checks them.
        test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog | test::Double::ShellRecording);
    }

    void init() { test::forgetScripts(); }

    // Replacing a backup through the real save dialog asks once: the
    // program's question, not the dialog's as well. It comes first: once a
    // test has ended the program, every later event loop (a real dialog's
    // included) returns at once.
    void replacingABackupAsksOnce()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s}));
        QTemporaryDir backups;
        const QString backup = backups.filePath(u"old.abs"_s);
        QFile old(backup);
        QVERIFY(old.open(QIODevice::WriteOnly));
        // The content does not matter: only the file's existence makes the program ask about
        // overwriting.
        old.write("an older backup");
        old.close();
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        MessageBox::clearShown();
        // Yes is queued for the program's question before the click, because the click returns
        // only when the export ends.
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        SaveDialogAnswer answer(backup);
        // The real dialog is used for this click only, and the scripted one is put back right
        // after.
        platform::FileDialog::setScripted(false);
        child<QAbstractButton>(&window, "SpeedButtonExport")->click();
        platform::FileDialog::setScripted(true);
        // Empty: the file dialog itself asked nothing, so the program's question was the only one.
        QCOMPARE(answer.dialogQuestions(), QStringList());
        QCOMPARE(MessageBox::shownTexts(), QStringList{u"Overwrite \"old.abs\"?"_s});
        // Yes replaced the text file with a real archive.
        QVERIFY(store::ArchiveCheck::isArchive(backup));
    }

    void backupThenRestoreThroughTheWindow()
    {
        test::MockClock clock(kNow);
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s, oneShot(u"kept"_s, u"2026-03-10"_s)}));
        const QStringList backedUp = tasks(home);
        QTemporaryDir backups;
        // The name the export would give at kNow.
        const QString backup = backups.filePath(u"boarc-2026-03-14-09-30-05.abs"_s);
        {
            shell::MainWindow window({});
            QVERIFY(window.create());
            QTRY_VERIFY(window.isVisible());
            platform::FileDialog::setNextNames({backup});
            child<QAbstractButton>(&window, "SpeedButtonExport")->click();
            QVERIFY(store::ArchiveCheck::isArchive(backup));
            // A backup is readable by its owner only.
            QCOMPARE(QFile::permissions(backup), kPrivateFile);

            // An existing file is replaced only on Yes.
            const QDateTime written = QFileInfo(backup).lastModified();
            platform::FileDialog::setNextNames({backup});
            MessageBox::setNextAnswers({MessageBox::Answer::No});
            child<QAbstractButton>(&window, "SpeedButtonExport")->click();
            QCOMPARE(MessageBox::shownTexts().last(), u"Overwrite \"boarc-2026-03-14-09-30-05.abs\"?"_s);
            // No keeps the old file: its modification time is unchanged.
            QCOMPARE(QFileInfo(backup).lastModified(), written);

            // Still connected: a new task is written after the backups.
            QVERIFY(home.run({oneShot(u"after the backup"_s, u"2026-03-11"_s)}));
            MessageBox::clearShown();
            QSignalSpy terminated(&window, &shell::MainWindow::terminated);
            platform::FileDialog::setNextNames({backup});
            child<QAbstractButton>(&window, "SpeedButtonImport")->click();
            // The first message warns and the second closes the import; the texts keep their \r
            // line breaks.
            QCOMPARE(MessageBox::shownTexts(),
                     (QStringList{u"Restored archive overwrites the archive in use."_s,
                                  u" The import procedure is complete!\r You will have to restart me manually!"_s}));
            QCOMPARE(terminated.count(), 1);
            // The import only stages restore.abs; the archive in use changes at the next start.
            QVERIFY(QFile::exists(home.archiveFolder() + u"/restore.abs"_s));
        }
        const QStringList beforeRestore = tasks(home);
        // Before the swap, both the kept task and the one added after the backup are there.
        QCOMPARE(beforeRestore.size(), 2);

        // One minute later, so the file the next start names after the clock gets a name different
        // from the backup's.
        clock.advanceSeconds(60);
        shell::MainWindow next({});
        QVERIFY(next.create());
        // After the swap only the backed-up task is left.
        QCOMPARE(tasks(home), backedUp);
        const QDir folder(home.archiveFolder());
        QVERIFY(!folder.exists(u"restore.abs"_s));
        // A file named after the new time, 09:31:05, exists after the swap.
        QVERIFY(folder.exists(u"boarc-2026-03-14-09-31-05.abs"_s));
        // The swapped-in archive also gets owner-only permissions.
        QCOMPARE(QFile::permissions(folder.filePath(u"boarc.abs"_s)), kPrivateFile);
    }

    void aFileThatIsNoArchiveIsNotImported()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s}));
        QTemporaryDir other;
        const QString text = other.filePath(u"notes.abs"_s);
        QFile file(text);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("just some text\n");
        file.close();
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        MessageBox::clearShown();
        QSignalSpy terminated(&window, &shell::MainWindow::terminated);
        platform::FileDialog::setNextNames({text});
        child<QAbstractButton>(&window, "SpeedButtonImport")->click();
        // Refused: the window keeps running, a warning is shown and nothing is staged.
        QCOMPARE(terminated.count(), 0);
        QCOMPARE(MessageBox::shown().last().kind, MessageBox::Kind::Warning);
        QVERIFY(MessageBox::shownTexts().last().startsWith(u"\"notes.abs\" is not an archive"_s));
        QVERIFY(!QFile::exists(home.archiveFolder() + u"/restore.abs"_s));
    }

    void aBadPendingRestoreIsRefusedAtStart()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s, oneShot(u"mine"_s, u"2026-01-01"_s)}));
        const QStringList before = tasks(home);
        QFile bad(home.archiveFolder() + u"/restore.abs"_s);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        // Only the SQLite header text, with no database behind it.
        bad.write("SQLite format 3");
        bad.close();
        // The clock is set before the window is created, so the refused file's name carries
        // 09:30:05.
        test::MockClock clock(kNow);
        shell::MainWindow window({});
        QVERIFY(window.create());
        // The archive in use stays as it was.
        QCOMPARE(tasks(home), before);
        QVERIFY(MessageBox::shownTexts().first().startsWith(u"The pending restore \"restore.abs\""_s));
        const QDir folder(home.archiveFolder());
        QVERIFY(!folder.exists(u"restore.abs"_s));
        // The bad file is not deleted but moved aside under a name with the time.
        QVERIFY(folder.exists(u"restore-refused-2026-03-14-09-30-05.abs"_s));
    }

    // A backup is untrusted: what in it is not the program's own (a trigger
    // that deletes rows, a view, a table or an index of another program)
    // is left out of the restored archive, and the user is told.
    void restoreLeavesOutWhatIsNotTheProgramsOwn_data()
    {
        QTest::addColumn<QString>("statement");
        QTest::addColumn<QString>("told");
        QTest::newRow("trigger on a task insert")
            << u"CREATE TRIGGER wipe_contacts AFTER INSERT ON BRarc66 BEGIN DELETE FROM BRcon63; END"_s
            << u"trigger \"wipe_contacts\" on BRarc66"_s;
        QTest::newRow("trigger on a task delete, the start-up purge")
            << u"CREATE TRIGGER wipe_to_do AFTER DELETE ON BRarc66 BEGIN DELETE FROM BRtod63; END"_s
            << u"trigger \"wipe_to_do\" on BRarc66"_s;
        QTest::newRow("trigger on the settings")
            << u"CREATE TRIGGER wipe_notes AFTER UPDATE ON BRset63 BEGIN DELETE FROM BRnot80; END"_s
            << u"trigger \"wipe_notes\" on BRset63"_s;
        QTest::newRow("view") << u"CREATE VIEW every_contact AS SELECT * FROM BRcon63"_s
                              << u"view \"every_contact\""_s;
        QTest::newRow("table of another program") << u"CREATE TABLE stolen (secret TEXT)"_s
                                                  << u"table \"stolen\""_s;
        // Every one-shot task has flag 'O', so this index would refuse the second task added
        // below.
        QTest::newRow("index that refuses a second task")
            << u"CREATE UNIQUE INDEX one_task_per_kind ON BRarc66 (flag)"_s
            << u"index \"one_task_per_kind\" on BRarc66"_s;
    }
    void restoreLeavesOutWhatIsNotTheProgramsOwn()
    {
        QFETCH(QString, statement);
        QFETCH(QString, told);
        test::MockClock clock(kNow);
        test::WindowHome home;
        QVERIFY(home.prepare(someData()));
        QTemporaryDir backups;
        const QString backup = backups.filePath(u"friend.abs"_s);
        // The backup starts as a copy of the live archive, so the planted object is its only
        // difference.
        QVERIFY(QFile::copy(home.archiveFolder() + u"/boarc.abs"_s, backup));
        // Planted through a connection of its own on the copy, never through the window.
        QVERIFY(runOn(backup, {statement}));
        // The archive's identity, which its exported calendars carry.
        const QString identity = home.value(u"SELECT uid FROM BRlink26 WHERE sezione = 'I'"_s).toString();
        QVERIFY(!identity.isEmpty());
        QStringList shown;
        {
            shell::MainWindow window({});
            QVERIFY(window.create());
            QTRY_VERIFY(window.isVisible());
            MessageBox::clearShown();
            QSignalSpy terminated(&window, &shell::MainWindow::terminated);
            platform::FileDialog::setNextNames({backup});
            // The import stages the backup and ends the window; the warning is shown during this
            // click.
            child<QAbstractButton>(&window, "SpeedButtonImport")->click();
            QCOMPARE(terminated.count(), 1);
            // Taken while the first window still exists, before the second one starts.
            shown = MessageBox::shownTexts();
        }
        clock.advanceSeconds(60);
        {
            shell::MainWindow next({});
            QVERIFY(next.create());
            // The start-up purge removed the 'Past' task, which would have fired an AFTER DELETE
            // trigger had it stayed.
            QCOMPARE(home.value(u"SELECT count(*) FROM BRarc66"_s).toInt(), 0);
            QCOMPARE(countsOf(home), u"2 contacts, 2 to-do, 1 note"_s);
            // Inserts, a delete and a settings update fire every kind of planted trigger and hit
            // the planted index; the counts checked after the window is gone must not have moved.
            QVERIFY(home.run({oneShot(u"first"_s, u"2026-03-20"_s),
                              oneShot(u"second"_s, u"2026-03-21"_s),
                              u"DELETE FROM BRarc66 WHERE id = 'first'"_s,
                              u"UPDATE BRset63 SET timecheck = 'N'"_s}));
        }
        QCOMPARE(countsOf(home), u"2 contacts, 2 to-do, 1 note"_s);
        QCOMPARE(strangers(home), QStringList());
        // The archive keeps its identity across the restore.
        QCOMPARE(home.value(u"SELECT uid FROM BRlink26 WHERE sezione = 'I'"_s).toString(), identity);
        const QString warning = u"\"friend.abs\" held parts that are not of Brivane Organizer and could "
                                               "change or delete your data: %1.\rI left them out of the restored "
                                               "archive."_s
                                    .arg(told);
        // Matched in full against the warning built from the row's told text.
        QVERIFY2(shown.contains(warning), qPrintable(shown.join(u'|')));
    }

    // A restore.abs put in the folder by other means is rebuilt the same way
    // at the start that swaps it in.
    void aPendingRestoreIsRebuiltAtTheSwap()
    {
        test::MockClock clock(kNow);
        test::WindowHome home;
        QVERIFY(home.prepare(someData()));
        const QString pending = home.archiveFolder() + u"/restore.abs"_s;
        // Put in place by copying, not by the import button.
        QVERIFY(QFile::copy(home.archiveFolder() + u"/boarc.abs"_s, pending));
        QVERIFY(runOn(pending, {u"CREATE TRIGGER wipe AFTER DELETE ON BRarc66 BEGIN DELETE FROM BRcon63; "
                                               "DELETE FROM BRtod63; DELETE FROM BRnot80; END"_s}));
        shell::MainWindow window({});
        // This start swaps the file in, leaves the trigger out and runs the purge that would have
        // fired it.
        QVERIFY(window.create());
        QVERIFY(!QFile::exists(pending));
        QCOMPARE(home.value(u"SELECT count(*) FROM BRarc66"_s).toInt(), 0);
        QCOMPARE(countsOf(home), u"2 contacts, 2 to-do, 1 note"_s);
        QCOMPARE(strangers(home), QStringList());
        QVERIFY2(MessageBox::shownTexts().contains(
                     u"\"restore.abs\" held parts that are not of Brivane Organizer and could change or "
                                    "delete your data: trigger \"wipe\" on BRarc66.\rI left them out of the restored "
                                    "archive."_s),
                 qPrintable(MessageBox::shownTexts().join(u'|')));
    }

    void migrationNoticeAtShow_data()
    {
        QTest::addColumn<bool>("doNotShowAgain");
        QTest::addColumn<bool>("showAgain");
        QTest::addColumn<int>("storedAfter");
        QTest::addColumn<bool>("buttonAfter");
        // storedAfter is the migrationinfo value left in BRset63; buttonAfter says whether the
        // notice's button stays on the window.
        QTest::newRow("closed, quit at once: owed again") << false << false << 1 << true;
        QTest::newRow("closed, shown again: settled") << false << true << 0 << true;
        QTest::newRow("do not show again") << true << false << 0 << false;
    }

    void migrationNoticeAtShow()
    {
        QFETCH(bool, doNotShowAgain);
        QFETCH(bool, showAgain);
        QFETCH(int, storedAfter);
        QFETCH(bool, buttonAfter);
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N', migrationinfo = 1"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* button = child<QWidget>(&window, "SpeedButtonMigrationInfo");
        // The button stays hidden until the window has shown and the notice has opened.
        QVERIFY(!button->isVisible());
        QTRY_VERIFY(window.isVisible());
        QDialog* notice = openDialog("TMigrationInfoForm");
        QVERIFY(notice);
        QVERIFY(button->isVisible());
        QCOMPARE(notice->windowTitle(), u"Important information about this upgrade"_s);
        const QStringList lines = child<QPlainTextEdit>(notice, "Memo_MigrationInfo")->toPlainText().split(QLatin1Char('\n'));
        // Sixteen lines; the one at index 9 carries the maker's address.
        QCOMPARE(lines.size(), 16);
        QCOMPARE(lines.first(), u"Beloved,"_s);
        QCOMPARE(lines[9], u"to download from "_s + store::migration_notice::makerAddress()
                               + u" a program "_s);
        QCOMPARE(lines.last(), u"Good migration!"_s);

        MessageBox::setNextAnswers({MessageBox::Answer::No});
        child<QAbstractButton>(notice, "Btn_Download")->click();
        // No opens nothing; the Shell double records what Yes opens.
        QVERIFY(platform::Shell::opened().isEmpty());
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        child<QAbstractButton>(notice, "Btn_Download")->click();
        QCOMPARE(platform::Shell::opened(), QList<QUrl>{QUrl(store::migration_notice::makerAddress())});
        QCOMPARE(MessageBox::shownTexts().last(), u"Vuoi visitare il sito di Brivane Organizer?"_s);

        child<QCheckBox>(notice, "CheckBox_DoNotShow")->setChecked(doNotShowAgain);
        child<QAbstractButton>(notice, "Btn_Close")->click();
        // The notice closes asynchronously, so the test waits for it.
        QTRY_VERIFY(!openDialog("TMigrationInfoForm"));
        if (showAgain) {
            // Minimised and brought back through the tray: this second show must not reopen the
            // notice, and it settles what was owed.
            child<QAbstractButton>(&window, "SpeedButton_MINIMIZE")->click();
            Q_EMIT window.tray()->clicked();
            QTRY_VERIFY(window.isVisible());
            QVERIFY(!openDialog("TMigrationInfoForm"));
        }
        // 1 means the notice is still owed, 0 that it is settled.
        QCOMPARE(home.value(u"SELECT migrationinfo FROM BRset63"_s).toInt(), storedAfter);
        QCOMPARE(button->isVisible(), buttonAfter);
        if (buttonAfter) {
            child<QAbstractButton>(&window, "SpeedButtonMigrationInfo")->click();
            QVERIFY(openDialog("TMigrationInfoForm"));
            // The button opens the notice on demand; reject closes it again.
            openDialog("TMigrationInfoForm")->reject();
        }
    }

    void noNoticeWhenNothingIsOwed()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N', migrationinfo = 0"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        // With migrationinfo at 0 neither the notice nor its button appears.
        QVERIFY(!openDialog("TMigrationInfoForm"));
        QVERIFY(!child<QWidget>(&window, "SpeedButtonMigrationInfo")->isVisible());
    }

    void repositoryFromTheOptionsTabAndTheTodayLabel()
    {
        test::MockClock clock(kNow);
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s,
                              oneShot(u"old"_s, u"2025-01-05"_s),
                              oneShot(u"older"_s, u"2024-06-01"_s),
                              oneShot(u"soon"_s, u"2026-04-01"_s)}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        child<QAbstractButton>(&window, "SpeedButtonRepository")->click();
        QDialog* dialog = openDialog("TRepositoryForm");
        QVERIFY(dialog);
        QCOMPARE(dialog->windowTitle(), u"One Shot repository"_s);
        auto* from = child<QDateEdit>(dialog, "DateTimePicker1");
        auto* to = child<QDateEdit>(dialog, "DateTimePicker2");
        // From defaults to the earliest one-shot day, and To to the mock clock's today.
        QCOMPARE(from->date(), QDate(2024, 6, 1));
        QCOMPARE(to->date(), QDate(2026, 3, 14));
        // 3 in use and none deposited, so both withdraw buttons stay disabled.
        QCOMPARE(child<QLabel>(dialog, "Label_InUso")->text(), u"3"_s);
        QCOMPARE(child<QLabel>(dialog, "Label_Depositati")->text(), u"0"_s);
        QCOMPARE(child<QLabel>(dialog, "Label_Totale")->text(), u"Totale: 3"_s);
        QVERIFY(!child<QAbstractButton>(dialog, "Btn_Preleva")->isEnabled());
        QVERIFY(!child<QAbstractButton>(dialog, "Btn_Preleva_Tutti")->isEnabled());
        // "From" after "To".
        from->setDate(QDate(2025, 12, 31));
        to->setDate(QDate(2024, 1, 1));
        // Reversed bounds still select the range between them: 'older' and 'old' fall inside and
        // 'soon' does not, so 2 are deposited and 1 stays in use.
        child<QAbstractButton>(dialog, "Btn_Deposita")->click();
        QCOMPARE(child<QLabel>(dialog, "Label_InUso")->text(), u"1"_s);
        QCOMPARE(child<QLabel>(dialog, "Label_Depositati")->text(), u"2"_s);
        QCOMPARE(child<QLabel>(dialog, "Label_Totale")->text(), u"Totale: 3"_s);
        QVERIFY(child<QAbstractButton>(dialog, "Btn_Preleva_Tutti")->isEnabled());
        // The main window's counters update while the dialog is still open.
        QCOMPARE(child<QLabel>(&window, "Label_Conteggio_Giornalieri")->text(), u"One Shot: 1"_s);
        QVERIFY(child<QLabel>(&window, "Label_Conteggio_Deposito")->text().contains(QLatin1String("2")));
        // Escape closes the dialog; the window keeps the new counts.
        QTest::keyClick(dialog, Qt::Key_Escape);
        QTRY_VERIFY(!openDialog("TRepositoryForm"));

        window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
        // Clicking the deposit count on the Today tab opens the same dialog.
        QTest::mouseClick(child<QLabel>(&window, "Label_Conteggio_Deposito"), Qt::LeftButton);
        dialog = openDialog("TRepositoryForm");
        QVERIFY(dialog);
        // Withdrawing all brings the in-use count back to 3 and empties the deposit.
        child<QAbstractButton>(dialog, "Btn_Preleva_Tutti")->click();
        QCOMPARE(child<QLabel>(dialog, "Label_Depositati")->text(), u"0"_s);
        QCOMPARE(child<QLabel>(&window, "Label_Conteggio_Giornalieri")->text(), u"One Shot: 3"_s);
        QTest::keyClick(dialog, Qt::Key_Return);
        QTRY_VERIFY(!openDialog("TRepositoryForm"));
    }
};

QTEST_MAIN(TestArchiveCare)
#include "tst_archivecare_gui.moc"
