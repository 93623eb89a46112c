/*
 * Tests a real main window over a prepared archive and a mock clock fixed at 2024-03-06 10:00.
 * They open the contact dialog from the Contacts tab and check that its birthday actions and the
 * quick task menu reach the yearly tasks, the Yearly tab's search, the contact card and each
 * add-task dialog. Each test seeds its own WindowHome with SQL rows and starts the clock before it
 * creates the window. Dialogs are found by object name through the test helpers and closed with
 * their buttons, and QTRY waits until they are gone.
 */
#include "contacts/widgets/ContactCardView.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;

namespace {

// The one contact of the archive.
const QString kAnnSmith = u"INSERT INTO BRcon63 (ragsoc, email) VALUES ('Ann Smith', 'ann@example.com')"_s;

// Opens the modify dialog of the Contacts tab's first row.
QDialog* openContact(shell::MainWindow& window)
{
    // The tab is made current before anything else; row 0 is the only contact that kAnnSmith
    // seeds, and the modify button then opens its dialog.
    window.tabs()->setCurrentIndex(shell::MainWindow::TabContacts);
    window.findChild<QTableView*>(u"DBGrid_Contact"_s)->selectRow(0);
    window.findChild<QAbstractButton*>(u"SpeedButtonModContact"_s)->click();
    // Callers check the returned pointer with QVERIFY before they use it.
    return test::openDialog(u"TModContactForm"_s);
}

} // namespace

class TestContactsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The window doubles are scripted once for the whole run; init() then drops per-test
        // scripts so every test starts from the same state.
        test::scriptPlatform(test::kWindowDoubles);
    }

    void init() { test::forgetScripts(); }

    // The birthday's Insert works on the first try of a fresh window and
    // starts on the viewed date, whatever dialog was opened before.
    void birthdayInsertOnAFreshWindow_data()
    {
        // viewed is the date set on the window's picker; taskDialogFirst opens and cancels a
        // one-shot dialog first.
        QTest::addColumn<QDate>("viewed");
        QTest::addColumn<bool>("taskDialogFirst");
        QTest::newRow("first dialog of the run, today viewed") << QDate(2024, 3, 6) << false;
        QTest::newRow("first dialog of the run, another day viewed") << QDate(2024, 7, 21) << false;
        // 2024-11-02 differs from the clock's 2024-03-06, so this row also checks that the earlier
        // one-shot dialog leaves no date behind.
        QTest::newRow("after a one-shot dialog, then another day viewed") << QDate(2024, 11, 2) << true;
    }
    void birthdayInsertOnAFreshWindow()
    {
        QFETCH(QDate, viewed);
        QFETCH(bool, taskDialogFirst);
        test::WindowHome home;
        QVERIFY(home.prepare({kAnnSmith}));
        // The clock starts before create(), so the window sees 2024-03-06 as today, and the first
        // row views that same day.
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        if (taskDialogFirst) {
            test::click(&window, u"SpeedButtonadShot"_s);
            QWidget* oneShot = test::shownWindow(u"TAggShotForm"_s);
            QVERIFY(oneShot);
            // SpeedButton3 closes the dialog without adding, and the wait that follows makes sure
            // it is gone before the contact dialog opens.
            test::click(oneShot, u"SpeedButton3"_s);
            QTRY_VERIFY(!test::shownWindow(u"TAggShotForm"_s));
        }
        window.findChild<QDateEdit*>(u"DateTimePickerTODAY"_s)->setDate(viewed);

        QDialog* contact = openContact(window);
        QVERIFY(contact);
        QAction* insert = nullptr;
        // The Insert action is looked up by object name among all of the dialog's actions; insert
        // stays null if none matches.
        for (QAction* action : contact->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String("ActionBirthdayInsert"))
                insert = action;
        }
        QVERIFY(insert);
        insert->trigger();
        QWidget* yearly = test::shownWindow(u"TAggYearForm"_s);
        QVERIFY(yearly);
        // Adding from the yearly dialog must also close it, and no message box may appear along
        // the way; any recorded texts become the failure message.
        test::click(yearly, u"SpeedButtonAddClose"_s);
        QTRY_VERIFY(!test::shownWindow(u"TAggYearForm"_s));
        QVERIFY2(MessageBox::shownTexts().isEmpty(), qPrintable(MessageBox::shownTexts().join(QLatin1Char('\n'))));

        // The new yearly task is the only row with flag 'Y'. Its id is built from the contact
        // name, and datefull is the viewed date in ISO form, for example 2024-07-21 for the second
        // row, not the clock's date.
        const QSqlRecord birthday = home.row(u"SELECT * FROM BRarc66 WHERE flag = 'Y'"_s);
        QCOMPARE(birthday.value(u"id"_s).toString(), u"Birthday of Ann Smith"_s);
        QCOMPARE(birthday.value(u"datefull"_s).toString(), viewed.toString(Qt::ISODate));
        // The card shows the link as soon as the contact dialog closes.
        test::click(contact, u"SpeedButton3"_s);
        QTRY_VERIFY(!test::shownWindow(u"TModContactForm"_s));
        auto* card = window.findChild<contacts::widgets::ContactCardView*>();
        QVERIFY(card);
        // The label is compared with the month name in the current locale, so the check holds
        // whatever language the run uses.
        QVERIFY2(card->birthdayLabel()->text().contains(QLocale().monthName(viewed.month())),
                 qPrintable(card->birthdayLabel()->text()));
    }

    // The birthday's Search in the contact dialog reaches the window's Yearly
    // tab: a task linked keeps the yearly tasks matching the contact listed,
    // a task declined clears the search.
    void birthdaySearchFiltersTheYearlyTab_data()
    {
        QTest::addColumn<int>("answer");
        QTest::addColumn<QString>("search");
        QTest::addColumn<int>("listed");
        QTest::newRow("linked") << int(MessageBox::Answer::Yes) << u"Ann Smith"_s << 1;
        // With Yes the search becomes the contact name and only the birthday row is listed; with
        // No the search is emptied and both seeded rows show.
        QTest::newRow("declined") << int(MessageBox::Answer::No) << QString() << 2;
    }
    void birthdaySearchFiltersTheYearlyTab()
    {
        QFETCH(int, answer);
        QFETCH(QString, search);
        QFETCH(int, listed);
        // %1 becomes the task id, so the same template seeds the contact's birthday and one
        // unrelated yearly task.
        const QString yearly = u"INSERT INTO BRarc66 (id, flag, data, datefull, dayofmonth, orario, orario2) "
                               u"VALUES ('%1', 'Y', '03/20', '2000-03-20', 'NO', '  :  ', '  :  ')"_s;
        test::WindowHome home;
        QVERIFY(home.prepare({kAnnSmith, yearly.arg(u"Birthday of Ann Smith"_s), yearly.arg(u"Easter"_s)}));
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* yearlySearch = window.findChild<QLineEdit*>(u"Edit_Find_Year"_s);
        QVERIFY(yearlySearch);
        // The search is pre-filled with another value, so the test can tell a replaced search from
        // a cleared one.
        yearlySearch->setText(u"Easter"_s);

        QDialog* contact = openContact(window);
        QVERIFY(contact);
        auto* searchAction = contact->findChild<QAction*>(u"ActionBirthdaySearch"_s);
        QVERIFY(searchAction && searchAction->isEnabled());
        // The answer is queued before the action is triggered, because the action asks its
        // question at once.
        MessageBox::setNextAnswers({MessageBox::Answer(answer)});
        searchAction->trigger();

        QCOMPARE(yearlySearch->text(), search);
        window.tabs()->setCurrentIndex(shell::MainWindow::TabYearly);
        // QTRY is used because the grid's model may refresh only after the tab becomes current.
        QTRY_COMPARE(window.findChild<QTableView*>(u"DBGrid_Year"_s)->model()->rowCount(), listed);
    }

    // "Insert task with selected contact" fills the name and the link in
    // the add dialog of every kind.
    void taskWithTheSelectedContact_data()
    {
        // kind is the position of the action in the quick menu, and dialog is the object name of
        // the window it should open.
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("one-shot") << 0 << u"TAggShotForm"_s;
        QTest::newRow("yearly") << 1 << u"TAggYearForm"_s;
        QTest::newRow("monthly") << 2 << u"TAggMonthForm"_s;
        QTest::newRow("weekly") << 3 << u"TAggWeekForm"_s;
    }
    void taskWithTheSelectedContact()
    {
        QFETCH(int, kind);
        QFETCH(QString, dialog);
        test::WindowHome home;
        QVERIFY(home.prepare({kAnnSmith}));
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        window.tabs()->setCurrentIndex(shell::MainWindow::TabContacts);
        window.findChild<QTableView*>(u"DBGrid_Contact"_s)->selectRow(0);
        auto* menu = window.findChild<QMenu*>(u"PopupMenuAppRapido"_s);
        QVERIFY(menu);
        // This relies on the menu's action order: index 0 opens the one-shot dialog and index 3
        // the weekly one.
        menu->actions().at(kind)->trigger();
        QWidget* entry = test::shownWindow(dialog);
        QVERIFY(entry);
        QCOMPARE(entry->findChild<QLineEdit*>(u"Edit_id"_s)->text(), u"Ann Smith"_s);
        // The contact name fills both the task name and the link search, and the clear button for
        // the link becomes enabled.
        QCOMPARE(entry->findChild<QLineEdit*>(u"Edit_Ricerca"_s)->text(), u"Ann Smith"_s);
        QVERIFY(entry->findChild<QAbstractButton*>(u"SpeedButtonClearRicerca"_s)->isEnabled());
        test::click(entry, u"SpeedButton3"_s);
        // The next dialog from elsewhere starts empty.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
        // The one-shot dialog is opened again from the Today tab; its empty fields show the
        // contact was not kept from the menu's earlier use.
        test::click(&window, u"SpeedButtonadShot"_s);
        QWidget* plain = test::shownWindow(u"TAggShotForm"_s);
        QVERIFY(plain);
        QCOMPARE(plain->findChild<QLineEdit*>(u"Edit_id"_s)->text(), QString());
        QVERIFY(!plain->findChild<QAbstractButton*>(u"SpeedButtonClearRicerca"_s)->isEnabled());
    }
};

// QTEST_MAIN builds a QApplication, which the widgets in these tests need.
QTEST_MAIN(TestContactsWindow)
#include "tst_contactswindow_gui.moc"
