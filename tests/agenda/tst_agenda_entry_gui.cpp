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

using namespace brivane;
using platform::MessageBox;

class TestAgendaEntry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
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
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        shell::MainWindow window({});
        QVERIFY(window.create());

        test::click(&window, insert);
        QDialog* entry = test::openDialog(dialog);
        QVERIFY2(entry, qPrintable(dialog));
        QTest::keyClicks(test::child<QLineEdit>(entry, QStringLiteral("MaskEdit_From")), QStringLiteral("09:15"));
        const QString description = QStringLiteral("Lunch with \"Bea\" & Co's team");
        QTest::keyClicks(test::child<QLineEdit>(entry, QStringLiteral("Edit_id")), description);
        test::click(entry, QStringLiteral("SpeedButtonAddClose"));
        QTRY_VERIFY(!entry->isVisible());

        QCOMPARE(test::taskDescriptions(window.findChild<QTableView*>(grid)), QStringList{description});
        auto* picker = window.findChild<QDateEdit*>(QStringLiteral("DateTimePickerTODAY"));
        auto* today = window.findChild<QTableView*>(QStringLiteral("DBGrid_Today"));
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
        window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
        test::click(&window, QStringLiteral("SpeedButtonAggMese"));
        QDialog* entry = test::openDialog(QStringLiteral("TAggMonthForm"));
        QVERIFY(entry);
        QTest::keyClicks(test::child<QLineEdit>(entry, QStringLiteral("Edit_id")), QStringLiteral("rent"));
        test::click(entry, QStringLiteral("SpeedButtonAddClose"));
        QTRY_VERIFY(!entry->isVisible());

        auto* today = window.findChild<QTableView*>(QStringLiteral("DBGrid_Today"));
        QCOMPARE(test::taskDescriptions(today), QStringList{QStringLiteral("Rent")}); // the first letter goes upper case
        test::click(&window, QStringLiteral("SpeedButtonSvoltoToday"));
        auto* model = qobject_cast<agenda::TodayQuery*>(today->model());
        QVERIFY(model->isDoneAt(0));

        test::click(&window, QStringLiteral("SpeedButtonModToday"));
        QDialog* modify = test::openDialog(QStringLiteral("TModMonthForm"));
        QVERIFY(modify);
        auto* field = test::child<QLineEdit>(modify, QStringLiteral("Edit_id"));
        QCOMPARE(field->text(), QStringLiteral("Rent"));
        field->clear();
        QTest::keyClicks(field, QStringLiteral("rent, paid by transfer"));
        test::click(modify, QStringLiteral("SpeedButtonMod"));
        QTRY_VERIFY(!modify->isVisible());
        QCOMPARE(test::taskDescriptions(today), QStringList{QStringLiteral("Rent, paid by transfer")});
        QVERIFY(model->isDoneAt(0)); // the start date did not change, so the tick stays
        QCOMPARE(test::taskDescriptions(window.findChild<QTableView*>(QStringLiteral("DBGrid_Month"))),
                 QStringList{QStringLiteral("Rent, paid by transfer")});
    }
};

QTEST_MAIN(TestAgendaEntry)
#include "tst_agenda_entry_gui.moc"
