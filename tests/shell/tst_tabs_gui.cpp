/*
 * Drives shell::MainWindow under scripted platform doubles to check how the per-tab visibility
 * flags and the stored start tab shape the window. Each test writes settings into a fresh home
 * with SQL through WindowHome::prepare, creates the window and waits until it shows. It then
 * compares the tab widget, its strip and the start tab list with the settings table as it stands
 * afterwards. Dialogs are looked up by object name while they are open, and their effects are
 * checked in the table and in a later window.
 */
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "store/TabFlags.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;
using test::child;
using test::openDialog;

namespace {

// Column names of the visibility flags, indexed by tab number 0 to 7; setting a column to 0 hides
// that tab.
const QStringList kFlagColumns = store::tabFlagColumns();

} // namespace

class TestTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        test::scriptPlatform(test::kWindowDoubles);
    }

    void init() { test::forgetScripts(); }

    // Columns: the stored start tab, the tabs hidden, the expected current tab, the expected
    // position in the start tab list (-1 for none), and startab as stored after start. For
    // example, an old archive's '-' opens on Today (4), selects list entry 4 and is stored back as
    // '4'.
    void flagsAndStartTabAtCreation_data()
    {
        QTest::addColumn<QString>("startab");
        QTest::addColumn<QList<int>>("hidden");
        QTest::addColumn<int>("current");
        QTest::addColumn<int>("listPosition");
        QTest::addColumn<QString>("storedStartab");
        // A task due today makes the first reveal show the Today tab, when the strip shows it.
        QTest::addColumn<bool>("taskToday");
        QTest::newRow("start on Monthly") << "2" << QList<int>{} << 2 << 2 << "2" << false;
        // With Monthly hidden the window opens on Today (4), though the list still shows the
        // stored 2.
        QTest::newRow("start tab hidden: Today") << "2" << QList<int>{2} << 4 << 2 << "2" << false;
        // Options (8) has no entry in the start tab list, so the list selects none.
        QTest::newRow("start on Options") << "8" << QList<int>{} << 8 << -1 << "8" << false;
        // With all eight sections hidden, Options is the only tab left to show.
        QTest::newRow("every section hidden")
            << "5" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 8 << 5 << "5" << false;
        QTest::newRow("old archive's '-'") << "-" << QList<int>{} << 4 << 4 << "4" << false;
        QTest::newRow("Today hidden, start on Notes") << "6" << QList<int>{4} << 6 << 6 << "6" << false;
        QTest::newRow("a task today: Today") << "2" << QList<int>{} << 4 << 2 << "2" << true;
        QTest::newRow("a task today, Today hidden: the start tab")
            << "6" << QList<int>{4} << 6 << 6 << "6" << true;
        // With Today and tab 0 hidden and a task due, the first shown tab, 1, wins over the start
        // tab 4.
        QTest::newRow("a task today, Today hidden: the first tab shown")
            << "4" << QList<int>{0, 4} << 1 << 4 << "4" << true;
        QTest::newRow("a task today, every section hidden: Options")
            << "4" << QList<int>{0, 1, 2, 3, 4, 5, 6, 7} << 8 << 4 << "4" << true;
    }

    void flagsAndStartTabAtCreation()
    {
        QFETCH(QString, startab);
        QFETCH(QList<int>, hidden);
        QFETCH(int, current);
        QFETCH(int, listPosition);
        QFETCH(QString, storedStartab);
        QFETCH(bool, taskToday);
        // The clock and the inserted task share one day, so the task counts as due today.
        test::MockClock clock(QDateTime(QDate(2025, 6, 4), QTime(8, 0)));
        test::WindowHome home;
        // timecheck 'N' goes into every row; each hidden tab adds "column = 0" to the same UPDATE.
        QStringList assignments{u"startab = '%1'"_s.arg(startab), u"timecheck = 'N'"_s};
        for (int tab : hidden)
            assignments << kFlagColumns[tab] + u" = 0"_s;
        QStringList statements{u"UPDATE BRset63 SET "_s +
                               assignments.join(u", "_s)};
        if (taskToday)
            statements << u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, orario, orario2, fatto,"
                " flagfatto, sospeso, flagscad) VALUES ('O', 'dentist', '2025-06-04', '',"
                " '17:00', '  :  ', '1600-01-01', 'N', 'N', 'N')"_s;
        QVERIFY(home.prepare(statements));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        // The first reveal is what picks the tab, so the checks wait until it is no longer
        // pending.
        QTRY_VERIFY(!window.isFirstShowPending());
        QTabWidget* tabs = window.tabs();
        QCOMPARE(tabs->currentIndex(), current);
        // The strip selects the tab whose page is on screen.
        QCOMPARE(tabs->tabBar()->currentIndex(), current);
        QVERIFY(tabs->isTabVisible(current));
        // Sections 0 to 7 must follow their flags exactly; Options is checked apart and must show
        // in every row.
        for (int tab = 0; tab < 8; ++tab)
            QCOMPARE(tabs->isTabVisible(tab), !hidden.contains(tab));
        QVERIFY(tabs->isTabVisible(shell::MainWindow::TabOptions));
        QCOMPARE(child<QComboBox>(&window, "ComboBox_Startab")->currentIndex(), listPosition);
        QCOMPARE(home.value(u"SELECT startab FROM BRset63"_s).toString(), storedStartab);
        // A strip with hidden tabs is the system's, and "Origin" goes.
        QCOMPARE(tabs->tabBar()->property("systemDrawn").toBool(), !hidden.isEmpty());
        QCOMPARE(child<QWidget>(&window, "SpeedButtonFollowToday")->isHidden(), !hidden.isEmpty());
    }

    // Read-only mode takes the Options tab away: the window goes to a
    // section the strip shows, not to a hidden Today.
    void readOnlyLeavesOptionsForAShownSection()
    {
        // Starts on Options with Today and Shot hidden and read-only settings; pressing the
        // read-only button must move both the page and the strip to Yearly.
        test::WindowHome home;
        QVERIFY(home.prepare(
            {u"UPDATE BRset63 SET startab = '8', timecheck = 'N', psw = 'pw', "
                            "blocco = 'Y', solalettura = 1, TabTodayVisible = 0, TabShotVisible = 0"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        QTabWidget* tabs = window.tabs();
        QCOMPARE(tabs->currentIndex(), int(shell::MainWindow::TabOptions));
        child<QAbstractButton>(&window, "SpeedButton_SolaLettura")->click();
        QCOMPARE(tabs->currentIndex(), int(shell::MainWindow::TabYearly));
        QCOMPARE(tabs->tabBar()->currentIndex(), int(shell::MainWindow::TabYearly));
    }

    void startTabListIsSaved()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        // setCurrentIndex does not emit activated, so the signal is emitted by hand for the test
        // to reach the save.
        auto* list = child<QComboBox>(&window, "ComboBox_Startab");
        list->setCurrentIndex(7);
        Q_EMIT list->activated(7);
        QCOMPARE(home.value(u"SELECT startab FROM BRset63"_s).toString(), u"7"_s);
        QCOMPARE(window.tabs()->currentIndex(), int(shell::MainWindow::TabToday)); // only at the next start
    }

    // Close must leave the table untouched; Return writes both flags and shows the restart notice,
    // and only a new window applies them.
    void visibleTabsDialogWritesForTheNextStart()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N', TabNotesVisible = 0"_s}));
        {
            shell::MainWindow window({});
            QVERIFY(window.create());
            QTRY_VERIFY(window.isVisible());
            child<QAbstractButton>(&window, "SpeedButton_TabShow")->click();
            QDialog* dialog = openDialog("TTabShowForm");
            QVERIFY(dialog);
            QCOMPARE(dialog->windowTitle(), u"Visible tabs"_s);
            QVERIFY(child<QCheckBox>(dialog, "CheckBox_TabShotVisible")->isChecked());
            QVERIFY(!child<QCheckBox>(dialog, "CheckBox_TabNotesVisible")->isChecked());

            // "Close" writes nothing.
            child<QCheckBox>(dialog, "CheckBox_TabYearVisible")->setChecked(false);
            child<QAbstractButton>(dialog, "Btn_Close")->click();
            QTRY_VERIFY(!openDialog("TTabShowForm"));
            QCOMPARE(home.value(u"SELECT TabYearVisible FROM BRset63"_s).toInt(), 1);

            child<QAbstractButton>(&window, "SpeedButton_TabShow")->click();
            dialog = openDialog("TTabShowForm");
            QVERIFY(dialog);
            child<QCheckBox>(dialog, "CheckBox_TabYearVisible")->setChecked(false);
            child<QCheckBox>(dialog, "CheckBox_TabNotesVisible")->setChecked(true);
            QTest::keyClick(dialog, Qt::Key_Return);
            QTRY_VERIFY(!openDialog("TTabShowForm"));
            QCOMPARE(MessageBox::shownTexts(),
                     QStringList{u"The changes will take effect the next time you start the program."_s});
            QCOMPARE(home.value(u"SELECT TabYearVisible FROM BRset63"_s).toInt(), 0);
            QCOMPARE(home.value(u"SELECT TabNotesVisible FROM BRset63"_s).toInt(), 1);
            // The running window is as it was.
            QVERIFY(window.tabs()->isTabVisible(shell::MainWindow::TabYearly));
            QVERIFY(!window.tabs()->isTabVisible(shell::MainWindow::TabNotes));
        }
        // The new window reads the flags written above, so Yearly is gone and Notes is back.
        shell::MainWindow next({});
        QVERIFY(next.create());
        QVERIFY(!next.tabs()->isTabVisible(shell::MainWindow::TabYearly));
        QVERIFY(next.tabs()->isTabVisible(shell::MainWindow::TabNotes));
    }
};

// QTEST_MAIN builds a QApplication here, which the widget windows need.
QTEST_MAIN(TestTabs)
#include "tst_tabs_gui.moc"
