// Moving through the main window with the keyboard.
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;

// Each row shows one tab and checks that its grid moves the current row with the arrow keys while
// Tab and Shift+Tab hand focus to neighbouring controls.
class TestKeyboard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        test::scriptPlatform(test::kWindowDoubles);
    }

    // Tab leaves a grid for the next control, Shift+Tab for the one
    // before, as in every desktop program; the arrows move in the grid.
    void tabLeavesEveryGrid_data()
    {
        QTest::addColumn<int>("tab");
        QTest::addColumn<QString>("grid");
        // The tab column holds the MainWindow tab enum value, which goes straight to
        // setCurrentIndex(), and grid holds the object name that findChild looks up on that page.
        QTest::newRow("Today") << int(shell::MainWindow::TabToday) << u"DBGrid_Today"_s;
        QTest::newRow("One Shot") << int(shell::MainWindow::TabOneShot) << u"DBGrid_Shot"_s;
        QTest::newRow("Weekly") << int(shell::MainWindow::TabWeekly) << u"DBGrid_Week"_s;
        QTest::newRow("Contacts") << int(shell::MainWindow::TabContacts) << u"DBGrid_Contact"_s;
        QTest::newRow("Notes") << int(shell::MainWindow::TabNotes) << u"DBGrid_Note"_s;
        QTest::newRow("To Do") << int(shell::MainWindow::TabToDo) << u"DBGrid_ToDo"_s;
    }
    void tabLeavesEveryGrid()
    {
        QFETCH(int, tab);
        QFETCH(QString, grid);
        // 2026-03-16 is a Monday, the same day as the datefull and 'Mon' values inserted below, so
        // the Today and Weekly grids list these tasks.
        test::MockClock clock(QDateTime(QDate(2026, 3, 16), QTime(9, 0)));
        test::WindowHome home;
        QStringList rows{u"UPDATE BRset63 SET timecheck = 'N'"_s};
        // Two ids of each kind give every grid at least two rows, which the Down key needs in
        // order to move from row 0 to row 1.
        for (const char* id : {"first", "second"}) {
            rows << u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, orario, orario2, fatto, sospeso) "
                                   "VALUES ('O', '%1', '2026-03-16', 'Mon', '09:00', '  :  ', '1876-01-01', 'N')"_s
                        .arg(QLatin1String(id))
                 << u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, fatto, sospeso) "
                                   "VALUES ('W', '%1', '2026-03-16', 'Mon', '1876-01-01', 'N')"_s
                        .arg(QLatin1String(id))
                 << u"INSERT INTO BRcon63 (ragsoc, tel) VALUES ('%1', '555')"_s.arg(QLatin1String(id))
                 << u"INSERT INTO BRnot80 (id, note) VALUES ('%1', 'text')"_s.arg(QLatin1String(id))
                 << u"INSERT INTO BRtod63 (id, note, priority, flag, percento) VALUES ('%1', '', 1, 'No', 0)"_s
                        .arg(QLatin1String(id));
        }
        QVERIFY(home.prepare(rows));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        QVERIFY(QTest::qWaitForWindowActive(&window));
        window.tabs()->setCurrentIndex(tab);
        auto* view = window.findChild<QTableView*>(grid);
        QVERIFY(view);
        // The lists may fill only after the tab is shown, so this waits until the model exists and
        // holds both rows.
        QTRY_VERIFY(view->model() && view->model()->rowCount() >= 2);
        view->setFocus();
        view->setCurrentIndex(view->model()->index(0, 0));
        // setFocus() may take effect only once events are processed, so the check waits instead of
        // testing once.
        QTRY_VERIFY(view->hasFocus());

        QTest::keyClick(view, Qt::Key_Down);
        QCOMPARE(view->currentIndex().row(), 1);
        QTest::keyClick(view, Qt::Key_Tab);
        // If this fails, the message names the widget that took focus in place of the control
        // after the grid.
        QVERIFY2(!view->hasFocus(), qPrintable(window.focusWidget() ? window.focusWidget()->objectName() : QString()));
        view->setFocus();
        QTRY_VERIFY(view->hasFocus());
        QTest::keyClick(view, Qt::Key_Backtab, Qt::ShiftModifier);
        QVERIFY(!view->hasFocus());
        // Leaving the grid and coming back keeps its current row at 1.
        QCOMPARE(view->currentIndex().row(), 1);
    }
};

QTEST_MAIN(TestKeyboard)
#include "tst_keyboard_gui.moc"
