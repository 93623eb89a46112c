/*
 * GUI tests for adding and modifying agenda tasks through the main window's dialogs. Each test
 * makes a fresh window home, fixes the clock at 10:00 on 6 March 2024 and creates the main window.
 * It then drives buttons and fields by object name and checks the descriptions shown in the kind's
 * own grid and in the Today grid.
 */
#include "agenda/TodayQuery.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "store/Archive.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateEdit>
#include <QDialog>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;

class TestAgendaEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Qt Test runs this once, before the first test function.
        test::scriptPlatform(test::kWindowDoubles);
    }

    // Each kind: add through its tab's dialog, then find the task in its list
    // and in the Today view of a day it falls on and of one it does not.
    void addThroughTheDialog_data()
    {
        QTest::addColumn<QString>("insert");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QDate>("fallsOn");
        QTest::addColumn<QDate>("notOn");
        // Each row pairs a kind with a date one repeat after 6 March 2024 and the day after it.
        // The one-shot falls only on its own date, the yearly a year later, the monthly a month
        // later and the weekly a week later.
        QTest::newRow("one-shot") << "SpeedButtonadShot" << "TAggShotForm" << "DBGrid_Shot" << QDate(2024, 3, 6)
                                  << QDate(2024, 3, 7);
        QTest::newRow("yearly") << "SpeedButtonAddYear" << "TAggYearForm" << "DBGrid_Year" << QDate(2025, 3, 6)
                                << QDate(2025, 3, 7);
        QTest::newRow("monthly") << "SpeedButtonAggMese" << "TAggMonthForm" << "DBGrid_Month" << QDate(2024, 4, 6)
                                 << QDate(2024, 4, 7);
        QTest::newRow("weekly") << "SpeedButtonAggWeek" << "TAggWeekForm" << "DBGrid_Week" << QDate(2024, 3, 13)
                                << QDate(2024, 3, 14);
    }
    void addThroughTheDialog()
    {
        QFETCH(QString, insert);
        QFETCH(QString, dialog);
        QFETCH(QString, grid);
        QFETCH(QDate, fallsOn);
        QFETCH(QDate, notOn);
        const test::WindowHome home;
        // The entry dialog's date is left untouched, so every kind is expected in Today on 6
        // March, the clock's date.
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        shell::MainWindow window({});
        QVERIFY(window.create());

        test::click(&window, insert);
        QDialog* entry = test::openDialog(dialog);
        QVERIFY2(entry, qPrintable(dialog));
        QTest::keyClicks(test::child<QLineEdit>(entry, u"MaskEdit_From"_s), u"09:15"_s);
        // The quotes, ampersand and apostrophe must come back exactly as typed. The text already
        // starts upper case, so the capital a save gives the first letter leaves it unchanged.
        const QString description = u"Lunch with \"Bea\" & Co's team"_s;
        QTest::keyClicks(test::child<QLineEdit>(entry, u"Edit_id"_s), description);
        test::click(entry, u"SpeedButtonAddClose"_s);
        // QTRY_VERIFY re-checks until the condition holds or its timeout runs out.
        QTRY_VERIFY(!entry->isVisible());

        QCOMPARE(test::taskDescriptions(window.findChild<QTableView*>(grid)), QStringList{description});
        auto* picker = window.findChild<QDateEdit*>(u"DateTimePickerTODAY"_s);
        auto* today = window.findChild<QTableView*>(u"DBGrid_Today"_s);
        // Each grid is read right after setDate, so the Today list must already be re-run when
        // setDate returns.
        picker->setDate(QDate(2024, 3, 6));
        QCOMPARE(test::taskDescriptions(today), QStringList{description});
        picker->setDate(fallsOn);
        QCOMPARE(test::taskDescriptions(today), QStringList{description});
        picker->setDate(notOn);
        QCOMPARE(test::taskDescriptions(today), QStringList());
    }

    void modifyFromTodayKeepsTheTick()
    {
        const test::WindowHome home;
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        // The monthly task is added while Today is the current tab, and it must still show there
        // at once.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
        test::click(&window, u"SpeedButtonAggMese"_s);
        QDialog* entry = test::openDialog(u"TAggMonthForm"_s);
        QVERIFY(entry);
        QTest::keyClicks(test::child<QLineEdit>(entry, u"Edit_id"_s), u"rent"_s);
        test::click(entry, u"SpeedButtonAddClose"_s);
        QTRY_VERIFY(!entry->isVisible());

        auto* today = window.findChild<QTableView*>(u"DBGrid_Today"_s);
        QCOMPARE(test::taskDescriptions(today), QStringList{u"Rent"_s}); // the first letter goes upper case
        test::click(&window, u"SpeedButtonSvoltoToday"_s);
        // Row 0 is the only row, the task just added.
        auto* model = qobject_cast<agenda::TodayQuery*>(today->model());
        QVERIFY(model->isDoneAt(0));

        test::click(&window, u"SpeedButtonModToday"_s);
        QDialog* modify = test::openDialog(u"TModMonthForm"_s);
        QVERIFY(modify);
        auto* field = test::child<QLineEdit>(modify, u"Edit_id"_s);
        QCOMPARE(field->text(), u"Rent"_s);
        // keyClicks appends to the text already there, so the field is cleared first.
        field->clear();
        QTest::keyClicks(field, u"rent, paid by transfer"_s);
        test::click(modify, u"SpeedButtonMod"_s);
        QTRY_VERIFY(!modify->isVisible());
        QCOMPARE(test::taskDescriptions(today), QStringList{u"Rent, paid by transfer"_s});
        QVERIFY(model->isDoneAt(0)); // the start date did not change, so the tick stays
        // The kind's own list shows the new text too.
        QCOMPARE(test::taskDescriptions(window.findChild<QTableView*>(u"DBGrid_Month"_s)),
                 QStringList{u"Rent, paid by transfer"_s});
    }
};

QTEST_MAIN(TestAgendaEntry)
#include "tst_agenda_entry_gui.moc"
