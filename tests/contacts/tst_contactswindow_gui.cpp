#include "contacts/widgets/ContactCardView.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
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

using namespace brivane;
using platform::MessageBox;

namespace {

// The one contact of the archive.
const QString kAnnSmith = QStringLiteral("INSERT INTO BRcon63 (ragsoc, email) VALUES ('Ann Smith', 'ann@example.com')");

// Opens the modify dialog of the Contacts tab's first row.
QDialog* openContact(shell::MainWindow& window)
{
    window.tabs()->setCurrentIndex(shell::MainWindow::TabContacts);
    window.findChild<QTableView*>(QStringLiteral("DBGrid_Contact"))->selectRow(0);
    window.findChild<QAbstractButton*>(QStringLiteral("SpeedButtonModContact"))->click();
    return test::openDialog(QStringLiteral("TModContactForm"));
}

} // namespace

class TestContactsWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        test::scriptPlatform(test::kWindowDoubles);
    }

    void init() { test::forgetScripts(); }

    // The birthday's Insert works on the first try of a fresh window and
    // starts on the viewed date, whatever dialog was opened before.
    void birthdayInsertOnAFreshWindow_data()
    {
        QTest::addColumn<QDate>("viewed");
        QTest::addColumn<bool>("taskDialogFirst");
        QTest::newRow("first dialog of the run, today viewed") << QDate(2024, 3, 6) << false;
        QTest::newRow("first dialog of the run, another day viewed") << QDate(2024, 7, 21) << false;
        QTest::newRow("after a one-shot dialog, then another day viewed") << QDate(2024, 11, 2) << true;
    }
    void birthdayInsertOnAFreshWindow()
    {
        QFETCH(QDate, viewed);
        QFETCH(bool, taskDialogFirst);
        test::WindowHome home;
        QVERIFY(home.prepare({kAnnSmith}));
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        if (taskDialogFirst) {
            test::click(&window, QStringLiteral("SpeedButtonadShot"));
            QWidget* oneShot = test::shownWindow(QStringLiteral("TAggShotForm"));
            QVERIFY(oneShot);
            test::click(oneShot, QStringLiteral("SpeedButton3"));
            QTRY_VERIFY(!test::shownWindow(QStringLiteral("TAggShotForm")));
        }
        window.findChild<QDateEdit*>(QStringLiteral("DateTimePickerTODAY"))->setDate(viewed);

        QDialog* contact = openContact(window);
        QVERIFY(contact);
        QAction* insert = nullptr;
        for (QAction* action : contact->findChildren<QAction*>()) {
            if (action->objectName() == QLatin1String("ActionBirthdayInsert"))
                insert = action;
        }
        QVERIFY(insert);
        insert->trigger();
        QWidget* yearly = test::shownWindow(QStringLiteral("TAggYearForm"));
        QVERIFY(yearly);
        test::click(yearly, QStringLiteral("SpeedButtonAddClose"));
        QTRY_VERIFY(!test::shownWindow(QStringLiteral("TAggYearForm")));
        QVERIFY2(MessageBox::shownTexts().isEmpty(), qPrintable(MessageBox::shownTexts().join(QLatin1Char('\n'))));

        const QSqlRecord birthday = home.row(QStringLiteral("SELECT * FROM BRarc66 WHERE flag = 'Y'"));
        QCOMPARE(birthday.value(QStringLiteral("id")).toString(), QStringLiteral("Birthday of Ann Smith"));
        QCOMPARE(birthday.value(QStringLiteral("datefull")).toString(), viewed.toString(Qt::ISODate));
        // The card shows the link as soon as the contact dialog closes.
        test::click(contact, QStringLiteral("SpeedButton3"));
        QTRY_VERIFY(!test::shownWindow(QStringLiteral("TModContactForm")));
        auto* card = window.findChild<contacts::widgets::ContactCardView*>();
        QVERIFY(card);
        QVERIFY2(card->birthdayLabel()->text().contains(QLocale().monthName(viewed.month())),
                 qPrintable(card->birthdayLabel()->text()));
    }

    // "Insert task with selected contact" fills the name and the link in
    // the add dialog of every kind.
    void taskWithTheSelectedContact_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("dialog");
        QTest::newRow("one-shot") << 0 << QStringLiteral("TAggShotForm");
        QTest::newRow("yearly") << 1 << QStringLiteral("TAggYearForm");
        QTest::newRow("monthly") << 2 << QStringLiteral("TAggMonthForm");
        QTest::newRow("weekly") << 3 << QStringLiteral("TAggWeekForm");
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
        window.findChild<QTableView*>(QStringLiteral("DBGrid_Contact"))->selectRow(0);
        auto* menu = window.findChild<QMenu*>(QStringLiteral("PopupMenuAppRapido"));
        QVERIFY(menu);
        menu->actions().at(kind)->trigger();
        QWidget* entry = test::shownWindow(dialog);
        QVERIFY(entry);
        QCOMPARE(entry->findChild<QLineEdit*>(QStringLiteral("Edit_id"))->text(), QStringLiteral("Ann Smith"));
        QCOMPARE(entry->findChild<QLineEdit*>(QStringLiteral("Edit_Ricerca"))->text(), QStringLiteral("Ann Smith"));
        QVERIFY(entry->findChild<QAbstractButton*>(QStringLiteral("SpeedButtonClearRicerca"))->isEnabled());
        test::click(entry, QStringLiteral("SpeedButton3"));
        // The next dialog from elsewhere starts empty.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
        test::click(&window, QStringLiteral("SpeedButtonadShot"));
        QWidget* plain = test::shownWindow(QStringLiteral("TAggShotForm"));
        QVERIFY(plain);
        QCOMPARE(plain->findChild<QLineEdit*>(QStringLiteral("Edit_id"))->text(), QString());
        QVERIFY(!plain->findChild<QAbstractButton*>(QStringLiteral("SpeedButtonClearRicerca"))->isEnabled());
    }
};

QTEST_MAIN(TestContactsWindow)
#include "tst_contactswindow_gui.moc"
