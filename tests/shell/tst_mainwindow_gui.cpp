/*
 * Drives the main window from create() to quitting. Each test builds a test::WindowHome,
 * constructs shell::MainWindow, calls create() and then checks the tabs, labels, exit code,
 * message texts and the settings stored in the archive. Message boxes, file dialogs and colour
 * dialogs are scripted: answers, folder names and colours are queued before the action that asks
 * for them, and the texts shown are read back afterwards. When create() refuses an archive, the
 * tests also check that the file on disk is byte-for-byte unchanged.
 */
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrayIcon.h"
#include "shell/MainWindow.h"
#include "store/Archive.h"
#include "store/ArchiveLocation.h"
#include "store/widgets/ArchivePlaceDialog.h"
#include "store/WriteTransaction.h"
#include "support/MockClock.h"
#include "support/OtherMachine.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;
using test::child;

class TestMainWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The file and colour dialog doubles are added to the window's own doubles for the
        // folder-change test and the panel-colour test below.
        test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog | test::Double::ColorDialog);
    }

    // Drops whatever a test queued but did not use, so leftover answers, names or colours never
    // reach the next test's boxes.
    void init() { test::forgetScripts(); }

    // The real question box: Esc, then Enter on the box it opens, keeps the
    // program running, because No is the default button. It comes first: once
    // a test has ended the program, QCoreApplication::exit() makes every later
    // event loop, a real box's included, return at once.
    void quitQuestionDefaultsToNo()
    {
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Counts terminated signals, to prove that the answer kept the program running.
        QSignalSpy terminated(&window, &shell::MainWindow::terminated);
        QString asked;
        // The handler runs on the next modal QMessageBox: it records the question and presses
        // Return, which picks whatever button the box has as its default.
        test::answerNextModal<QMessageBox>(&window, [&](QMessageBox* box) {
            asked = box->text();
            QTest::keyClick(box, Qt::Key_Return);
        });
        // Only the box this Escape opens is real; scripting is switched back on right away for
        // every later test.
        MessageBox::setScripted(false);
        QTest::keyClick(&window, Qt::Key_Escape);
        MessageBox::setScripted(true);
        QTRY_VERIFY(!asked.isEmpty());
        QCOMPARE(asked, u" Hey! If you quit me, I can't notify you about the tasks at right time! Quit anyway?"_s);
        QCOMPARE(terminated.count(), 0);
        QVERIFY(window.tray()->isTerminateEnabled());
    }

    void startsWithNineTabsAndTopBar()
    {
        test::WindowHome home;
        // The clock is set before the window is built, so every date the window works out comes
        // from it.
        test::MockClock clock(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        // create() alone makes the archive file in the home's archive folder.
        QVERIFY(QFile::exists(home.archiveFolder() + u"/boarc.abs"_s));
        QCOMPARE(window.archiveFolder(), home.archiveFolder());

        QTabWidget* tabs = child<QTabWidget>(&window, "PageControlMenu");
        QVERIFY(tabs);
        QStringList captions;
        for (int i = 0; i < tabs->count(); ++i)
            captions << tabs->tabText(i);
        QCOMPARE(captions, (QStringList{u"One Shot"_s, u"Yearly"_s, u"Monthly"_s,
                                        u"Weekly "_s, u"Today"_s, u"Contacts"_s,
                                        u"Notes"_s, u"To Do"_s, u"Options"_s}));
        // Today is the current tab at start, though it is the fifth caption.
        QCOMPARE(tabs->currentIndex(), int(shell::MainWindow::TabToday));
        for (const char* name : {"SpeedButtonAbout", "SpeedButtonTOP", "SpeedButtonAggiornaTutto",
                                 "SpeedButtonMigrationInfo", "SpeedButton_MINIMIZE", "SpeedButton_minimize_bar",
                                 "SpeedButtonWinSize", "SpeedButtonEXIT"})
            QVERIFY2(child<QAbstractButton>(&window, name), name);
        QVERIFY(child<QLabel>(&window, "panel_credit"));
        for (const char* name : {"TimerOrologio", "TimerContolloOrario", "TimerRitorna", "TimerAppari", "TimerFlashTempo"})
            QVERIFY2(window.findChild<QTimer*>(QLatin1String(name)), name);
        // No shared folder: "Refresh all" is hidden and "Auto" disabled.
        QVERIFY(child<QAbstractButton>(&window, "SpeedButtonAggiornaTutto")->isHidden());
        QVERIFY(!child<QAbstractButton>(&window, "SpeedButton_Multi")->isEnabled());
        QCOMPARE(child<QLabel>(&window, "Label_Archives_Folder")->text(), home.archiveFolder());
        QCOMPARE(child<QLabel>(&window, "Label_Conteggio_Giornalieri")->text(), u"One Shot: 0"_s);
        QCOMPARE(child<QLabel>(&window, "Label_SoundName")->text(), u"mailbeep"_s);
        // Right after create() the window is still hidden and the CheckBox_Visualizza_Sospesi box
        // is disabled; both change only after the reveal below.
        QVERIFY(!window.isVisible());
        QVERIFY(!child<QCheckBox>(&window, "CheckBox_Visualizza_Sospesi")->isEnabled());

        // The launch check reveals the window and the first show reports the new archive.
        QTRY_VERIFY(window.isVisible());
        QVERIFY(!window.isFirstShowPending());
        QVERIFY(child<QCheckBox>(&window, "CheckBox_Visualizza_Sospesi")->isEnabled());
        const QList<MessageBox::Shown> shown = MessageBox::shown();
        // A new archive yields exactly one message, the archive report, whose text uses \r as its
        // line separator.
        QCOMPARE(shown.size(), 1);
        QCOMPARE(shown.first().caption, u"Brivane Organizer - Archive report"_s);
        QVERIFY(shown.first().text.startsWith(u"-> Archive GROUPS <<created>>\r"_s));
        QVERIFY(shown.first().text.endsWith(u"\rAll this happened in the folder:\r"_s
                                            + home.archiveFolder() + u"\r"_s));
        QCOMPARE(window.minimumSize(), QSize(670, 592));
        // Once the window is shown, the current Today tab's caption carries spaces around it,
        // unlike the plain caption read before.
        QCOMPARE(tabs->tabText(4), u" Today "_s);
    }

    void pathTooLongEndsBeforeAnythingIsWritten()
    {
        QTemporaryDir base;
        // Program folder + "myarcs" of 130 characters: 3 too many.
        const QString deep = base.path() + QLatin1Char('/')
                             + QString(130 - 6 - base.path().size() - 2, QLatin1Char('p'));
        // deep has base length + 1 + (122 − base length) = 123 characters whatever the temporary
        // path is, so deep plus "/myarcs" makes the 130 that the next check confirms.
        QVERIFY(QDir().mkpath(deep));
        // With BRIVANE_HOME set, programFolder() returns deep, as the length check on the next
        // line shows.
        qputenv("BRIVANE_HOME", deep.toUtf8());
        QCOMPARE((store::ArchiveLocation::defaultArchiveFolder(store::ArchiveLocation::programFolder())).size(), 130);
        shell::MainWindow window({});
        QVERIFY(!window.create());
        // A path that is too long ends with status 0, unlike the unreadable or damaged archives
        // below, which end with 1.
        QCOMPARE(window.exitCode(), 0);
        // The refusal comes before any folder is made.
        QVERIFY(!QDir(deep + u"/myarcs"_s).exists());
        QVERIFY(MessageBox::shownTexts().value(0).endsWith(
            u"You need to install me in another shorter by at least 3 characters."_s));
        // Later tests in this process use the default program folder again.
        qunsetenv("BRIVANE_HOME");
    }

    void foreignArchiveFileEndsWithAnError()
    {
        test::WindowHome home;
        QVERIFY(QDir().mkpath(home.archiveFolder()));
        QFile file(home.archiveFolder() + u"/boarc.abs"_s);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // About 4 KB of a text line repeated: the file exists but is not a database.
        file.write(QByteArray("not a database at all, but my precious data\n").repeated(100));
        file.close();
        shell::MainWindow window({});
        QVERIFY(!window.create());
        QCOMPARE(window.exitCode(), 1);
        QVERIFY(MessageBox::shownTexts().value(0).contains(file.fileName()));
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The refused file keeps its own content.
        QVERIFY(file.readAll().startsWith("not a database"));
    }

    // Pages overwritten in the middle of a real archive: one message naming
    // the file and the damage, no window, and not a byte written.
    void damagedArchiveEndsWithOneMessage()
    {
        test::WindowHome home;
        const QString path = home.archiveFolder() + u"/boarc.abs"_s;
        {
            // The first window creates a real archive and is destroyed at the end of the scope,
            // releasing the file before it is filled.
            shell::MainWindow window({});
            QVERIFY(window.create());
        }
        {
            store::Archive archive(u"fill"_s);
            QVERIFY(archive.open(home.archiveFolder()));
            QSqlQuery insert(archive.database());
            QVERIFY(archive.database().transaction());
            QVERIFY(insert.prepare(u"INSERT INTO BRnot80 (id, note) VALUES (:id, :note)"_s));
            // 400 notes of 1000 characters make a file of many 4096-byte pages, so its middle
            // holds table data.
            for (int i = 0; i < 400; ++i) {
                insert.bindValue(u":id"_s, u"note %1"_s.arg(i));
                insert.bindValue(u":note"_s, QString(1000, QLatin1Char('n')));
                QVERIFY(insert.exec());
            }
            QVERIFY(archive.database().commit());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The offset is half the size rounded down to a page: for a 430000-byte file, 215000 /
        // 4096 = 52 pages, so two pages are written from byte 212992.
        file.seek(file.size() / 2 / 4096 * 4096);
        file.write(QByteArray(2 * 4096, '\x33'));
        file.seek(0);
        // The whole damaged file is kept, to prove later that the refusal wrote nothing.
        const QByteArray damaged = file.readAll();
        file.close();

        // Clears messages left over from the first window, so only this start's messages are
        // compared.
        MessageBox::clearShown();
        shell::MainWindow window({});
        QVERIFY(!window.create());
        QCOMPARE(window.exitCode(), 1);
        // Exactly one message, the damaged-archive text naming this path.
        QCOMPARE(MessageBox::shownTexts(), QStringList{store::Archive::damagedText(path)});
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == damaged);
    }

    // A large archive is checked in the background while the window comes
    // up. Pages overwritten where the start never reads (a table of the
    // user's own): the check's verdict, before or after the first paint,
    // still refuses the archive with the one message, the process ends with
    // status 1, and not a byte of the file nor its time has changed.
    void damagedArchiveCheckedInTheBackgroundIsRefusedUnwritten()
    {
        test::WindowHome home;
        const QString path = home.archiveFolder() + u"/boarc.abs"_s;
        {
            // The scope destroys the window before the archive is filled.
            shell::MainWindow window({});
            QVERIFY(window.create());
        }
        {
            store::Archive archive(u"fill"_s);
            QVERIFY(archive.open(home.archiveFolder()));
            QSqlQuery insert(archive.database());
            // The own table mine gets 2000 rows of 900 characters, about 1.8 MB, far more than the
            // archive's other tables.
            QVERIFY(insert.exec(u"CREATE TABLE mine (t TEXT)"_s));
            QVERIFY(archive.database().transaction());
            QVERIFY(insert.prepare(u"INSERT INTO mine (t) VALUES (:t)"_s));
            for (int i = 0; i < 2000; ++i) {
                insert.bindValue(u":t"_s, QString(900, QLatin1Char('m')));
                QVERIFY(insert.exec());
            }
            QVERIFY(archive.database().commit());
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The offset is three quarters of the size, rounded down to a page; three pages are
        // overwritten there.
        file.seek(file.size() * 3 / 4 / 4096 * 4096);
        file.write(QByteArray(3 * 4096, '\x33'));
        file.seek(0);
        const QByteArray damaged = file.readAll();
        file.close();
        // The modification time is kept, to prove that the refusal does not even touch the file.
        const QDateTime modified = QFileInfo(path).fileTime(QFileDevice::FileModificationTime);

        const qint64 minimum = store::Archive::backgroundCheckMinimumBytes();
        // A minimum of 0 sends this archive to the background check whatever its size; the old
        // minimum is put back after the window is gone.
        store::Archive::setBackgroundCheckMinimumBytes(0);
        MessageBox::clearShown();
        {
            shell::MainWindow window({});
            // create() may already have the verdict and refuse, or it may succeed and get the
            // verdict after show(); both paths must end with status 1 and the one message.
            if (window.create()) {
                window.show();
                QTRY_COMPARE(window.exitCode(), 1);
            }
            QCOMPARE(window.exitCode(), 1);
            QCOMPARE(MessageBox::shownTexts(), QStringList{store::Archive::damagedText(path)});
        }
        store::Archive::setBackgroundCheckMinimumBytes(minimum);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QVERIFY(file.readAll() == damaged);
        QCOMPARE(QFileInfo(path).fileTime(QFileDevice::FileModificationTime), modified);
        // No journal is left next to the file, so no write was started.
        QVERIFY(!QFile::exists(path + u"-journal"_s));
    }

    // A Net.txt that cannot be used is told in words; the run goes on in the
    // default folder and the file stays for the Auto button.
    void unreadableNetFileIsToldAndTheDefaultFolderUsed()
    {
        test::WindowHome home;
        QVERIFY(QDir().mkpath(home.archiveFolder()));
        QFile net(store::ArchiveLocation::netFilePath(home.archiveFolder()));
        QVERIFY(net.open(QIODevice::WriteOnly));
        // An empty Net.txt, which the message below reports as "it is empty".
        net.close();
        shell::MainWindow window({});
        QVERIFY(window.create());
        QCOMPARE(window.archiveFolder(), home.archiveFolder());
        QVERIFY2(MessageBox::shownTexts().value(0).startsWith(u"I can not read the file \""_s
                                                               + net.fileName() + u"\": it is empty."_s),
                 qPrintable(MessageBox::shownTexts().value(0)));
        QVERIFY(net.exists());
        // Net.txt stays, so Auto is enabled, unlike a start with no shared folder.
        QVERIFY(child<QAbstractButton>(&window, "SpeedButton_Multi")->isEnabled());
    }

    // A settings write that fails (another computer keeps the archive past
    // the wait) leaves its control showing what the archive holds.
    void failedSettingsWriteShowsTheStoredValue()
    {
        if (!test::OtherMachine::isAvailable())
            QSKIP("the sqlite3 shell plays the other machine and is not installed");
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        MessageBox::clearShown();
        auto* ampm = child<QCheckBox>(&window, "CheckBoxAmPm");
        QVERIFY(!ampm->isChecked());

        test::OtherMachine other;
        // The other machine holds a write lock on the archive until finish(), so the click's
        // settings write waits and then fails.
        QVERIFY(other.hold(home.archiveFolder() + u"/boarc.abs"_s, test::OtherMachine::Lock::Write,
                           test::OtherMachine::kUntilFinish));
        ampm->click();
        // finish() releases the lock; the failed write has shown exactly one message, containing
        // the busy-archive text.
        QVERIFY(other.finish());
        QCOMPARE(MessageBox::shownTexts().size(), 1);
        QVERIFY2(MessageBox::shownTexts().first().contains(store::busyArchiveText()),
                 qPrintable(MessageBox::shownTexts().first()));
        // Both the check box and the stored record stay unticked, as they were before the click.
        QVERIFY(!ampm->isChecked());
        QCOMPARE(home.storedSettings().ampm, false);
    }

    void missingSharedFolderAsksAndFollowsTheAnswer_data()
    {
        QTest::addColumn<bool>("keep");
        QTest::newRow("yes keeps Net.txt") << true;
        QTest::newRow("no deletes Net.txt") << false;
    }
    void missingSharedFolderAsksAndFollowsTheAnswer()
    {
        QFETCH(bool, keep);
        test::WindowHome home;
        // Net.txt points to a folder that does not exist, so create() goes back to the default
        // folder and asks the question below.
        QVERIFY(store::ArchiveLocation::writeNetFile(home.archiveFolder(), u"/no/such/share"_s));
        // The queued answer replies to the question about looking for the folder at the next
        // start.
        MessageBox::setNextAnswers({keep ? MessageBox::Answer::Yes : MessageBox::Answer::No});
        shell::MainWindow window({});
        QVERIFY(window.create());
        QCOMPARE(window.archiveFolder(), home.archiveFolder());
        QCOMPARE(MessageBox::shownTexts().value(0),
                 u"I have not found the archive folder (/no/such/share), so I went back to default folder ("_s
                     + home.archiveFolder() + u"). Do I look for it at the next reboot?"_s);
        // Yes keeps Net.txt; No deletes it and adds a second message. Auto stays enabled only
        // while the file exists.
        QCOMPARE(QFile::exists(store::ArchiveLocation::netFilePath(home.archiveFolder())), keep);
        if (!keep)
            QCOMPARE(MessageBox::shownTexts().value(1), u"Ok, from now I will work in the default folder!"_s);
        QCOMPARE(child<QAbstractButton>(&window, "SpeedButton_Multi")->isEnabled(), keep);
    }

    void sharedFolderIsUsedAndRefreshAllShown()
    {
        test::WindowHome home;
        QTemporaryDir shared;
        // A shared folder that exists is used, and an archive is created both there and in the
        // home folder.
        QVERIFY(store::ArchiveLocation::writeNetFile(home.archiveFolder(), shared.path()));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QCOMPARE(window.archiveFolder(), shared.path());
        QVERIFY(!child<QAbstractButton>(&window, "SpeedButtonAggiornaTutto")->isHidden());
        QVERIFY(QFile::exists(shared.path() + u"/boarc.abs"_s));
        QVERIFY(QFile::exists(home.archiveFolder() + u"/boarc.abs"_s));
    }

    // "Start minimized", or --tray for one start (the menu entry's tray
    // action), keeps the window in the tray until the icon is clicked.
    void startMinimizedStaysInTrayUntilClicked_data()
    {
        QTest::addColumn<QString>("minimized");
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("Start minimized") << u"Y"_s << QStringList{};
        QTest::newRow("--tray") << u"N"_s << QStringList{u"--tray"_s};
    }
    void startMinimizedStaysInTrayUntilClicked()
    {
        QFETCH(QString, minimized);
        QFETCH(QStringList, arguments);
        test::WindowHome home;
        // The preset turns on Start minimized for the first row only; the --tray row has it off
        // and relies on the argument.
        QVERIFY(test::presetSettings(home, u"minimized = '%1', WinStato = ''"_s.arg(minimized)));
        MessageBox::clearShown();
        shell::MainWindow window(arguments);
        QVERIFY(window.create());
        QTRY_COMPARE(window.tray()->image(), 0); // the launch check has run
        QVERIFY(!window.isVisible());
        // ... and asked for no reveal either.
        QVERIFY(!window.findChild<QTimer*>(u"TimerAppari"_s)->isActive());
        QVERIFY(window.isFirstShowPending());
        // Emitting clicked() stands for a click on the tray icon; it alone reveals the window and
        // ends the pending first show.
        Q_EMIT window.tray()->clicked();
        QTRY_VERIFY(window.isVisible());
        QVERIFY(!window.isFirstShowPending());
        QVERIFY(window.isMaximized()); // any WinStato but "wsNormal"
    }

    void withoutTrayAMinimizedStartShowsTheWindowMinimized()
    {
        test::WindowHome home;
        QVERIFY(test::presetSettings(home, u"minimized = 'Y'"_s));
        // With no tray, Start minimized shows a minimized window instead of a hidden one; the
        // override is reset at the end.
        platform::TrayIcon::setAvailabilityOverride(false);
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        QVERIFY(window.isMinimized());
        platform::TrayIcon::setAvailabilityOverride(true);
    }

    void quitWithAlarmOnAsksFirst()
    {
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        MessageBox::clearShown();
        QSignalSpy terminated(&window, &shell::MainWindow::terminated);
        // After No the program keeps running, and the Options tab becomes current.
        MessageBox::setNextAnswers({MessageBox::Answer::No});
        child<QAbstractButton>(&window, "SpeedButtonEXIT")->click();
        QCOMPARE(MessageBox::shownTexts(), QStringList{u" Hey! If you quit me, I can't notify you about the tasks at right time! Quit anyway?"_s});
        QCOMPARE(terminated.count(), 0);
        QVERIFY(window.tray()->isTerminateEnabled());
        QCOMPARE(window.tabs()->currentIndex(), int(shell::MainWindow::TabOptions));
        // Esc is a shortcut of the window: it acts once the window is active.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        // Esc is a shortcut of the active window.
        QVERIFY(QTest::qWaitForWindowActive(&window));
        // Escape asks the same question, and the queued Yes ends the program, emitting terminated
        // once.
        QTest::keyClick(&window, Qt::Key_Escape);
        QTRY_COMPARE(terminated.count(), 1);
    }

    void optionsWriteTheSettingsRecord()
    {
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());

        auto* format = child<QComboBox>(&window, "ComboBox_FormatoDataShot");
        // setCurrentIndex() alone does not emit activated, so the test emits it to run the handler
        // that stores the format.
        format->setCurrentIndex(5);
        Q_EMIT format->activated(5);
        auto* soundOn = child<QCheckBox>(&window, "CheckBox_Soundon");
        soundOn->click(); // was on ("Y"): now neither box is ticked
        auto* days = child<QSpinBox>(&window, "SpinEditFuturo");
        // After the futuro box is ticked, 500 days are entered; both the record and the spin box
        // hold 366.
        child<QCheckBox>(&window, "CheckBoxFuturo")->click();
        days->setValue(500);

        const store::SettingsRecord stored = home.storedSettings();
        // Index 5 of the format list is stored as mm/dd/yyyy, together with the index.
        QCOMPARE(stored.dataShot, u"mm/dd/yyyy"_s);
        QCOMPARE(stored.dataShotIndex, 5);
        QCOMPARE(stored.soundon, u"N"_s);
        // With sound off, the sound button is disabled.
        QVERIFY(!child<QAbstractButton>(&window, "SpeedButtonSound")->isEnabled());
        QCOMPARE(stored.futuroFlag, true);
        QCOMPARE(stored.futuroDays, 366);
        QCOMPARE(days->value(), 366);

        // Red 0xD2, green 0x00, blue 0x00 is stored as $000000D2: blue, green and red in that
        // order after a leading 00 byte, so red lands in the last two digits.
        platform::ColorDialog::setNextColors({QColor(0xD2, 0x00, 0x00)});
        QTest::mouseClick(child<QWidget>(&window, "Panel_ShotColor"), Qt::LeftButton);
        QCOMPARE(home.storedSettings().sectionColors.first(), u"$000000D2"_s);
    }

    void changeFolderChecksTheLength_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<bool>("accepted");
        // folder has "/" plus length − 1 letters, so its length is exactly length: 125 passes, and
        // 126 is refused as one character too many.
        QTest::newRow("125 accepted") << 125 << true;
        QTest::newRow("126 refused") << 126 << false;
    }
    void changeFolderChecksTheLength()
    {
        QFETCH(int, length);
        QFETCH(bool, accepted);
        test::WindowHome home;
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        MessageBox::clearShown();
        const QString folder = u"/"_s + QString(length - 1, QLatin1Char('f'));
        platform::FileDialog::setNextNames({folder});
        QSignalSpy terminated(&window, &shell::MainWindow::terminated);
        // A folder is what the place dialog offers first.
        test::answerNextModal<store::widgets::ArchivePlaceDialog>(
            &window, [](store::widgets::ArchivePlaceDialog* place) { place->accept(); });
        // SpeedButton_unico opens the place dialog; the handler accepts it, and the scripted file
        // dialog then supplies folder.
        child<QAbstractButton>(&window, "SpeedButton_unico")->click();
        // Only an accepted folder writes Net.txt and ends the program, asking for a manual
        // restart.
        QCOMPARE(QFile::exists(store::ArchiveLocation::netFilePath(home.archiveFolder())), accepted);
        QCOMPARE(terminated.count(), accepted ? 1 : 0);
        if (accepted)
            QCOMPARE(MessageBox::shownTexts().last(), u"You will have to restart me manually!"_s);
        else
            QVERIFY(MessageBox::shownTexts().last().endsWith(u"at least 1 characters."_s));
    }
};

QTEST_MAIN(TestMainWindow)
#include "tst_mainwindow_gui.moc"
