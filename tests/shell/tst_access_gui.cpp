/*
 * Drives the real main window through its password lock, using scripted input boxes and message
 * boxes and, where dates matter, a mocked clock. Each test prepares its own settings row through
 * test::WindowHome, creates shell::MainWindow and waits until it shows. It then types, clicks or
 * emits the tray signal, and checks widget state, the texts of the dialogs shown and the psw
 * column as stored. Qt Test runs initTestCase once before every test function, and init before
 * each one, so every test starts with no scripted answers left over from an earlier one.
 */
#include "platform/widgets/InputBox.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrayIcon.h"
#include "reminders/widgets/PopupNotifier.h"
#include "reminders/widgets/PopupWindow.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QAbstractItemView>
#include <QPlainTextEdit>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::InputBox;
using platform::MessageBox;
using test::child;

namespace {

// Reads one column of BRset63 through home.value and returns it as text; a NULL value gives an
// empty string. The column name is pasted into the SQL unquoted, so pass only literal column
// names.
QString setting(const test::WindowHome& home, const char* column)
{
    return home.value(u"SELECT "_s + QLatin1String(column) + u" FROM BRset63"_s).toString();
}

// Counts as locked only when both hold: the password panel shows and the tab menu is disabled. A
// window hidden to the tray fails the first check, so a hidden window never counts as locked.
bool locked(QWidget* window)
{
    return child<QWidget>(window, "Panel_PSW")->isVisible() && !child<QWidget>(window, "PageControlMenu")->isEnabled();
}

// The fixed moment that every test using MockClock treats as now, so rows dated relative to it
// count as today or as a few days ahead.
const QDateTime kNow(QDate(2026, 3, 14), QTime(9, 30));

// Whether a control shows on its tab page, whichever tab is current.
bool shownOnItsPage(QWidget* control)
{
    // Climbs to the widget whose parent is the QStackedWidget holding the tab pages.
    // isVisibleTo(page) ignores whether that page is the current tab, so a command hidden by the
    // lock is caught even on a tab that is not showing. With no stacked ancestor, the climb stops
    // at the top-level window.
    QWidget* page = control;
    while (page->parentWidget() && !qobject_cast<QStackedWidget*>(page->parentWidget()))
        page = page->parentWidget();
    return control->isVisibleTo(page);
}

} // namespace

class TestAccess : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Installs the window doubles plus scripted InputBox and FileDialog, so no real modal
        // dialog can block a test.
        test::scriptPlatform(test::kWindowDoubles | test::Double::InputBox | test::Double::FileDialog);
    }

    void init() { test::forgetScripts(); }

    void unlocksOnTheKeystrokeThatMatches()
    {
        test::WindowHome home;
        // psw is the password that unlocks the window; blocco = 'Y' makes the window start locked.
        QVERIFY(home.prepare({u"UPDATE BRset63 SET psw = 'Secret', blocco = 'Y', timecheck = 'N'"_s}));
        test::MockClock clock(kNow);
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        QVERIFY(locked(&window));
        auto* field = child<QLineEdit>(&window, "Edit_PSW");
        QCOMPARE(field->echoMode(), QLineEdit::Password);
        QVERIFY(!child<QWidget>(&window, "SpeedButton_SolaLettura")->isVisible()); // "Read" not allowed

        // Differs only in case, so it must not unlock; the field echoes six asterisks for six
        // characters.
        QTest::keyClicks(field, u"secret"_s);
        QVERIFY(locked(&window));
        QCOMPARE(field->displayText(), u"******"_s);
        field->clear();
        QTest::keyClicks(field, u"SecreT"_s);
        QVERIFY(locked(&window));
        // Trace of the edits: "SecreT" fails, Backspace leaves "Secre", "T" gives "SecreT" and
        // fails again, Backspace then "t" gives "Secret". That exact match unlocks on the
        // keystroke itself, with no Enter, and the field is emptied.
        QTest::keyClick(field, Qt::Key_Backspace);
        QVERIFY(locked(&window));
        QTest::keyClicks(field, u"T"_s);
        QVERIFY(locked(&window)); // "SecreT" again: wrong case
        QTest::keyClick(field, Qt::Key_Backspace);
        QTest::keyClicks(field, u"t"_s);
        QVERIFY(!locked(&window));
        QVERIFY(field->text().isEmpty());

        // Hidden to the tray with the lock switch on: locked again at the next show.
        child<QAbstractButton>(&window, "SpeedButton_MINIMIZE")->click();
        // After MINIMIZE the window may already be hidden, and then locked() reads false, so
        // either state is accepted.
        QVERIFY(locked(&window) || !window.isVisible());
        // Emitting the tray icon's clicked signal shows the window again, and with blocco on it
        // must come back locked.
        Q_EMIT window.tray()->clicked();
        QTRY_VERIFY(window.isVisible());
        QVERIFY(locked(&window));
    }

    void lockOnDemandWithoutLockOnStartup()
    {
        test::WindowHome home;
        // blocco = 'N', so the window starts unlocked and the lock can only come from
        // SpeedButton_PSW.
        QVERIFY(home.prepare({u"UPDATE BRset63 SET psw = 'pw', blocco = 'N', timecheck = 'N'"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        QVERIFY(!locked(&window));
        window.tabs()->setCurrentIndex(shell::MainWindow::TabOptions);
        auto* special = child<QWidget>(&window, "Panel_special");
        QVERIFY(!special->isVisible());
        child<QAbstractButton>(&window, "SpeedButton_VaiSpeciale")->click();
        QVERIFY(special->isVisible());
        // Locking from the special panel also closes that panel, and asks no retype question
        // because Edit_ImpostaPSW was left untouched.
        child<QAbstractButton>(&window, "SpeedButton_PSW")->click();
        QVERIFY(!special->isVisible());
        QVERIFY(locked(&window));
        QVERIFY(InputBox::prompts().isEmpty()); // the password did not change
        // Focus stays on the password field whatever tab is chosen.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabContacts);
        // Focus can be checked only while the window is active; on an inactive window the check
        // passes either way.
        QVERIFY(child<QLineEdit>(&window, "Edit_PSW")->hasFocus() || !window.isActiveWindow());
        QTest::keyClicks(child<QLineEdit>(&window, "Edit_PSW"), u"pw"_s);
        QVERIFY(!locked(&window));
    }

    void newPasswordIsConfirmedWhenTheMenuCloses_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("retyped");
        QTest::addColumn<QString>("expectedStored");
        QTest::addColumn<QString>("expectedMessage");
        // In each row, a retype that differs or is empty leaves the stored value unchanged:
        // "alpha" does not match "Alpha", so no password is set, and an empty retype keeps "Old".
        // The \r splits the message into two lines.
        QTest::newRow("first password confirmed") << "" << "Alpha" << "Alpha" << "Alpha" << "New password CONFIRMED!";
        QTest::newRow("first password mistyped") << "" << "Alpha" << "alpha" << ""
                                                 << "New password NOT confirmed!\rNO password set!";
        QTest::newRow("change cancelled") << "Old" << "Newer" << "" << "Old"
                                          << "New password NOT confirmed!\rThe old password was restored!";
        QTest::newRow("change confirmed") << "Old" << "Newer" << "Newer" << "Newer" << "New password CONFIRMED!";
    }

    void newPasswordIsConfirmedWhenTheMenuCloses()
    {
        QFETCH(QString, stored);
        QFETCH(QString, typed);
        QFETCH(QString, retyped);
        QFETCH(QString, expectedStored);
        QFETCH(QString, expectedMessage);
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET psw = '%1', blocco = 'N', timecheck = 'N'"_s.arg(stored)}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        MessageBox::clearShown();
        child<QAbstractButton>(&window, "SpeedButton_VaiSpeciale")->click();
        auto* field = child<QLineEdit>(&window, "Edit_ImpostaPSW");
        QCOMPARE(field->text(), stored);
        // Selecting all first makes the typed text replace the stored one rather than add to it.
        field->selectAll();
        QTest::keyClicks(field, typed);
        QCOMPARE(field->displayText(), QString(typed.size(), QLatin1Char('*')));
        auto* close = child<QAbstractButton>(&window, "SpeedButtonCloseSpecial");
        // The close button's caption changes to the confirm wording once the field differs from
        // the stored password.
        QCOMPARE(close->text(), u"Confirm PASSWORD"_s);
        // Never written before it is confirmed.
        QCOMPARE(setting(home, "psw"), stored);
        // One queued answer for the single retype prompt that the close click raises.
        InputBox::setNextAnswers({retyped});
        close->click();
        QCOMPARE(InputBox::prompts(), QStringList{u"Retype new password"_s});
        QCOMPARE(MessageBox::shownTexts(), QStringList{expectedMessage});
        QCOMPARE(setting(home, "psw"), expectedStored);
        QCOMPARE(field->text(), expectedStored);
        QCOMPARE(close->text(), u"Close special menu"_s);
        QVERIFY(!child<QWidget>(&window, "Panel_special")->isVisible());
        // The lock button stays enabled only while a password is stored, so it is disabled in the
        // row that ends with none.
        QCOMPARE(child<QAbstractButton>(&window, "SpeedButton_PSW")->isEnabled(), !expectedStored.isEmpty());
    }

    void emptyingTheFieldRemovesThePasswordAtOnce()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET psw = 'Old', blocco = 'Y', timecheck = 'N'"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        // Unlocks first, because blocco = 'Y' starts the window locked.
        QTest::keyClicks(child<QLineEdit>(&window, "Edit_PSW"), u"Old"_s);
        child<QAbstractButton>(&window, "SpeedButton_VaiSpeciale")->click();
        // Clearing writes the empty password at once, with no retype. With no password left, the
        // lock button and the read-only checkbox are disabled.
        child<QAbstractButton>(&window, "SpeedButtonClearPSW")->click();
        QCOMPARE(setting(home, "psw"), QString());
        QVERIFY(!child<QAbstractButton>(&window, "SpeedButton_PSW")->isEnabled());
        QVERIFY(!child<QCheckBox>(&window, "CheckBox_SolaLettura")->isEnabled());
        child<QAbstractButton>(&window, "SpeedButtonCloseSpecial")->click();
        // The close click asks nothing, because no changed password is waiting to be confirmed.
        QVERIFY(InputBox::prompts().isEmpty());
    }

    void aChangedPasswordIsConfirmedBeforeTheQuitQuestions()
    {
        test::WindowHome home;
        // timecheck = 'Y' makes the exit button ask the quit question checked below.
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'Y'"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        MessageBox::clearShown();
        child<QAbstractButton>(&window, "SpeedButton_VaiSpeciale")->click();
        QTest::keyClicks(child<QLineEdit>(&window, "Edit_ImpostaPSW"), u"Key"_s);
        // Another settings write meanwhile keeps the typed password.
        child<QCheckBox>(&window, "CheckBox_Blocco")->click();
        QCOMPARE(setting(home, "blocco"), u"N"_s);
        QCOMPARE(child<QLineEdit>(&window, "Edit_ImpostaPSW")->text(), u"Key"_s);
        QCOMPARE(setting(home, "psw"), QString());
        InputBox::setNextAnswers({u"Key"_s});
        // No to the quit question keeps the window running, so terminated is never emitted. The
        // password confirmation still comes before that question.
        MessageBox::setNextAnswers({MessageBox::Answer::No});
        QSignalSpy terminated(&window, &shell::MainWindow::terminated);
        child<QAbstractButton>(&window, "SpeedButtonEXIT")->click();
        QCOMPARE(InputBox::prompts(), QStringList{u"Retype new password"_s});
        QCOMPARE(MessageBox::shownTexts(),
                 (QStringList{u"New password CONFIRMED!"_s,
                              u" Hey! If you quit me, I can't notify you about the tasks at right time! "
                                             "Quit anyway?"_s}));
        QCOMPARE(setting(home, "psw"), u"Key"_s);
        QCOMPARE(terminated.count(), 0);
    }

    void readOnlyModeChangesNothing()
    {
        test::WindowHome home;
        // solalettura = 1 offers read-only access from the lock panel. The inserts put at least
        // one row in each archived table, so every command and list below has data it could
        // change; the 'old' row lies before now.
        QVERIFY(home.prepare({
            u"UPDATE BRset63 SET psw = 'pw', blocco = 'Y', solalettura = 1, timecheck = 'N'"_s,
            u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, data, dayofmonth, fatto, sospeso)"
                           " VALUES ('O', 'dentist', '2026-03-14', 'Sat', '03/14', '14', '1876-01-01', 'N')"_s,
            u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, data, dayofmonth, fatto, sospeso)"
                           " VALUES ('O', 'old', '2026-03-01', 'X', '03/01', '01', '1876-01-01', 'N')"_s,
            u"INSERT INTO BRarc66 (flag, id, datefull, data, fatto) VALUES ('Y', 'birthday', '2000-03-14', "
                           "'03/14', '1876-01-01')"_s,
            u"INSERT INTO BRarc66 (flag, id, dayofmonth, fatto) VALUES ('M', 'rent', '14', '1876-01-01')"_s,
            u"INSERT INTO BRarc66 (flag, id, dayofweek, fatto) VALUES ('W', 'gym', 'Sat', '1876-01-01')"_s,
            u"INSERT INTO BRcon63 (ragsoc, gruppo) VALUES ('Rossi Mario', 'Family')"_s,
            u"INSERT INTO BRnot80 (id, note) VALUES ('Shopping', 'milk')"_s,
            u"INSERT INTO BRtod63 (id, flag, percento, priority) VALUES ('Paint', 'No', 0, 1)"_s,
        }));
        test::MockClock clock(kNow);
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        // Taken after the start-up purge of past delete-after tasks.
        const QStringList before = home.dataSnapshot();
        // The past row named old must already be gone, so its removal does not show up as a change
        // later.
        QVERIFY(!before.join(QString()).contains(QLatin1String("|old|")));
        QVERIFY(locked(&window));
        auto* readOnly = child<QAbstractButton>(&window, "SpeedButton_SolaLettura");
        QVERIFY(readOnly->isVisible());
        readOnly->click();
        QVERIFY(!locked(&window));
        // Read-only access hides the Options tab and makes the editor read-only.
        QVERIFY(!window.tabs()->isTabVisible(shell::MainWindow::TabOptions));
        QVERIFY(child<QPlainTextEdit>(&window, "Editor")->isReadOnly());

        // The editing commands of every tab; none may show on its page while access is read-only.
        static const char* const commands[] = {
            "SpeedButtonadShot", "SpeedButtonModShot", "SpeedButtonDateDupli", "SpeedButtonDelShot",
            "SpeedButtonAllegatoShot", "SpeedButtonAddYear", "SpeedButtonModYear", "SpeedButtonPrintyear",
            "SpeedButtonDelyear", "SpeedButtonAggMese", "SpeedButtonModMese", "SpeedButtonPrintMese",
            "SpeedButtonDelMese", "SpeedButtonAggWeek", "SpeedButtonModWeek", "SpeedButtonPrintWeek",
            "SpeedButtonDelWeek", "SpeedButtonAddToday", "SpeedButtonSvoltoToday", "SpeedButtonModToday",
            "SpeedButtonDelToday", "SpeedButton_AddContact", "SpeedButtonModContact", "SpeedButtonDupliContact",
            "SpeedButtonDelContact", "SpeedButton_AddGroup", "SpeedButtonDelGroup", "SpeedButton_AppRapido",
            "SpeedButton_NuovaNota", "SpeedButtonmodNote", "SpeedButtonDupliNote", "SpeedButtonDelnote",
            "SpeedButtonUpdate", "SpeedButtonImportText", "SpeedButtonAddGroup_Note", "SpeedButtonDelGroup_Note",
            "SpeedButtonAggToDo", "SpeedButtonModToDo", "SpeedButtonDupliToDo", "SpeedButtonDelToDo",
            "SpeedButtonCheckToDo", "SpeedButtonDelGroup_Lista",
        };
        QStringList shownCommands;
        QStringList opened;
        for (const char* name : commands) {
            auto* button = child<QAbstractButton>(&window, name);
            QVERIFY2(button, name);
            if (shownOnItsPage(button))
                shownCommands << QLatin1String(name);
            // Queues enough Yes answers and a group name that any command which did ask would go
            // on to write, so a refused write would show as a message or a changed snapshot.
            MessageBox::setNextAnswers(QList<MessageBox::Answer>(4, MessageBox::Answer::Yes));
            InputBox::setNextAnswers({u"a group"_s});
            // A hidden button still runs its command when clicked from code.
            button->setEnabled(true);
            button->click();
            QCoreApplication::processEvents();
            // Records the names of any dialogs the click opened and closes them, so the next
            // command starts from a clean window.
            test::closeOpenDialogs(&opened);
        }
        // The keyboard and the mouse on every list.
        for (const char* grid : {"DBGrid_Shot", "DBGrid_Year", "DBGrid_Month", "DBGrid_Week", "DBGrid_Today",
                                 "DBGrid_Contact", "DBGrid_Note", "DBGrid_ToDo"}) {
            auto* view = child<QAbstractItemView>(&window, grid);
            QVERIFY2(view, grid);
            // Selects the first row when there is one, so the keys and the double-click act on a
            // record.
            if (view->model() && view->model()->rowCount() > 0)
                view->setCurrentIndex(view->model()->index(0, 0));
            for (Qt::Key key : {Qt::Key_Insert, Qt::Key_Delete, Qt::Key_Return, Qt::Key_F2}) {
                MessageBox::setNextAnswers(QList<MessageBox::Answer>(4, MessageBox::Answer::Yes));
                QTest::keyClick(view, key);
                test::closeOpenDialogs(&opened);
            }
            // visualRect of an invalid index is empty, and the clicks then fall back to the point
            // (5, 5) in the viewport.
            const QRect first = view->visualRect(view->model() ? view->model()->index(0, 0) : QModelIndex());
            QTest::mouseDClick(view->viewport(), Qt::LeftButton, Qt::NoModifier,
                               first.isValid() ? first.center() : QPoint(5, 5));
            test::closeOpenDialogs(&opened);
            // The list's pop-up menu does not open.
            while (QWidget* popup = QApplication::activePopupWidget())
                popup->close();
            const QPoint at = first.isValid() ? first.center() : QPoint(5, 5);
            QContextMenuEvent rightClick(QContextMenuEvent::Mouse, at, view->viewport()->mapToGlobal(at));
            QApplication::sendEvent(view->viewport(), &rightClick);
            if (auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) {
                opened << menu->objectName();
                menu->close();
            }
        }
        QCOMPARE(shownCommands, QStringList());
        QCOMPARE(opened.join(u','), QString());
        // No command asked anything or reported a refused write.
        QCOMPARE(MessageBox::shownTexts(), QStringList());
        // Comparing against the earlier snapshot proves that no command, key or click changed any
        // row.
        QCOMPARE(home.dataSnapshot(), before);

        // "Iconize" with the lock switch brings the panel back; the password
        // restores full access.
        child<QAbstractButton>(&window, "SpeedButton_MINIMIZE")->click();
        Q_EMIT window.tray()->clicked();
        QTRY_VERIFY(window.isVisible());
        QVERIFY(locked(&window));
        QTest::keyClicks(child<QLineEdit>(&window, "Edit_PSW"), u"pw"_s);
        QVERIFY(!locked(&window));
        QVERIFY(window.tabs()->isTabVisible(shell::MainWindow::TabOptions));
        window.tabs()->setCurrentIndex(shell::MainWindow::TabOneShot);
        QVERIFY(child<QWidget>(&window, "SpeedButtonDelShot")->isVisible());
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        child<QAbstractButton>(&window, "SpeedButtonDelShot")->click();
        // The one Yes answers the delete question; the snapshot loses exactly one entry, which
        // shows that writes work again after the unlock.
        QCOMPARE(home.dataSnapshot().size(), before.size() - 1);
    }

    void lookAheadWhileLockedWaitsForTheUnlock()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({
            u"UPDATE BRset63 SET psw = 'pw', blocco = 'Y', timecheck = 'N', futuro_flag = 1, futuro_days = 5"_s,
            u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, data, dayofmonth, fatto, sospeso, anticipa)"
                           " VALUES ('O', 'exam', '2026-03-16', 'Mon', '03/16', '16', '1876-01-01', 'N', 'Y')"_s,
        }));
        test::MockClock clock(kNow);
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        QVERIFY(locked(&window));
        // Joins the label texts of the visible look-ahead popups, skipping popups that are null or
        // hidden.
        auto popupTexts = [&window] {
            QStringList texts;
            auto* notifier = window.findChild<reminders::widgets::PopupNotifier*>(u"PopupNotifier_Anticipo"_s);
            for (reminders::widgets::PopupWindow* popup : notifier->popups()) {
                if (!popup || !popup->isVisible())
                    continue;
                for (const QLabel* label : popup->findChildren<QLabel*>())
                    texts << label->text();
            }
            return texts.join(QLatin1Char('\n'));
        };
        // Popups appear asynchronously, hence QTRY. While locked, only a generic notice shows and
        // the task's name stays hidden.
        QTRY_VERIFY(popupTexts().contains(QLatin1String("Important task incoming!")));
        QVERIFY(!popupTexts().contains(QLatin1String("exam")));
        QTest::keyClicks(child<QLineEdit>(&window, "Edit_PSW"), u"pw"_s);
        QVERIFY(!locked(&window));
        // After the unlock, the named task replaces the generic notice; on failure the texts
        // currently shown are printed.
        QTRY_VERIFY2(popupTexts().contains(QLatin1String("exam")), qPrintable(popupTexts()));
        QVERIFY(!popupTexts().contains(QLatin1String("Important task incoming!")));
    }
};

// QTEST_MAIN creates the application and runs the slots. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp.
QTEST_MAIN(TestAccess)
#include "tst_access_gui.moc"
