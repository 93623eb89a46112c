// The pop-up menu of the Today list and of the four task lists, opened by a
// right click on the real window's grids: every entry runs its command.
#include "agenda/TaskEntry.h"
#include "agenda/TaskListQuery.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PrintDialogs.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/WindowHome.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QMenu>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;
using agenda::TaskKind;
using platform::MessageBox;

namespace {

// The clock is mocked to this date at 08:00 in both tests, and every task built below is dated
// with it, so each falls on the Today list as well as on its own kind's list.
const QDate kToday(2025, 3, 12);

// One task of each kind, all of them due today.
QList<agenda::TaskEntry> oneTaskOfEachKind()
{
    // Each pair becomes one entry; the entries share times, dates and expiry and differ only in
    // kind and description.
    QList<agenda::TaskEntry> entries;
    const QList<QPair<TaskKind, QString>> tasks = {{TaskKind::OneShot, u"Dentist"_s},
                                                   {TaskKind::Yearly, u"Birthday of Anna"_s},
                                                   {TaskKind::Monthly, u"Pay the rent"_s},
                                                   {TaskKind::Weekly, u"Swimming"_s}};
    for (const auto& [kind, description] : tasks) {
        agenda::TaskEntry entry;
        entry.kind = kind;
        entry.workingDate = kToday;
        entry.from = u"10:00"_s;
        entry.to = u"11:00"_s;
        entry.description = description;
        entry.monthDay = u"03/12"_s;
        entry.dayOfMonth = u"12"_s;
        entry.expiry = kToday;
        entries << entry;
    }
    return entries;
}

// Where a tab's list lives in the main window and what a row expects of it: index is the tab to
// select, grid the object name of its table view, and reportTitle the text the printed PDF of that
// list must contain.
struct Tab
{
    int index;
    const char* grid;
    const char* modifyForm; // the modify dialog of the row the test right-clicks
    const char* reportTitle;
};

// A name that matches none of the four kinds falls through to the Today tab; "Today" itself
// reaches it this way.
Tab tabOf(const QString& name)
{
    using shell::MainWindow;
    if (name == u"One Shot")
        return {MainWindow::TabOneShot, "DBGrid_Shot", "TModShotForm", "One Shot"};
    if (name == u"Yearly")
        return {MainWindow::TabYearly, "DBGrid_Year", "TModYearForm", "Yearly"};
    if (name == u"Monthly")
        return {MainWindow::TabMonthly, "DBGrid_Month", "TModMonthForm", "Monthly"};
    if (name == u"Weekly")
        return {MainWindow::TabWeekly, "DBGrid_Week", "TModWeekForm", "Weekly"};
    return {MainWindow::TabToday, "DBGrid_Today", "TModYearForm", "Daily Plan"};
}

// Right-clicks the first row of a grid and returns the menu that opens.
QMenu* rightClickFirstRow(QTableView* grid)
{
    // On an empty model the index is invalid and visualRect gives an empty rectangle, so the click
    // lands at (10, 10) of the viewport without selecting a row; the empty-list test relies on
    // this to open the menu anyway.
    const QRect first = grid->visualRect(grid->model()->index(0, 0));
    const QPoint at = first.isValid() ? first.center() : QPoint(10, 10);
    if (first.isValid())
        grid->selectRow(0);
    return test::rightClick(grid->viewport(), at);
}

// The entry reached by a path of captions ("Insert/Task/Yearly").
QAction* entry(QMenu* menu, const QString& path)
{
    // Walks one menu level per caption, descending through each found action's submenu: for
    // "Insert/Task/Yearly" it finds Insert, then Task in Insert's submenu, then Yearly in Task's.
    // If a caption has no match, or a caption follows an action without a submenu, the result is
    // nullptr; when two actions share a caption the last one wins.
    QAction* found = nullptr;
    for (const QString& caption : path.split(u'/')) {
        found = nullptr;
        for (QAction* action : menu ? menu->actions() : QList<QAction*>()) {
            if (action->text() == caption)
                found = action;
        }
        if (!found)
            return nullptr;
        menu = found->menu();
    }
    return found;
}

} // namespace

class TestListMenus : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The doubles are installed once for the whole class; forgetScripts runs before each row
        // and closeOpenDialogs after it, so a dialog opened by one row is not counted by the next.
        test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog | test::Double::PrintDialogs);
    }
    void init() { test::forgetScripts(); }
    void cleanup() { test::closeOpenDialogs(); }

    void everyEntryRunsItsCommand_data();
    void everyEntryRunsItsCommand();
    void anEmptyListOffersOnlyInsert();
};

void TestListMenus::everyEntryRunsItsCommand_data()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("dialog"); // the dialog the entry opens; empty: none

    // Five entries per tab give 25 rows; the Insert rows below are spread over the tabs instead,
    // each naming the entry form it must open.
    for (const char* tab : {"Today", "One Shot", "Yearly", "Monthly", "Weekly"}) {
        const QString name = QLatin1String(tab);
        QTest::addRow("%s: Modify", tab)
            << name << u"Modify"_s << QString::fromLatin1(tabOf(name).modifyForm);
        QTest::addRow("%s: Delete", tab) << name << u"Delete"_s << QString();
        QTest::addRow("%s: Print/Preview", tab) << name << u"Print/Preview"_s << QString();
        QTest::addRow("%s: Print/Print", tab) << name << u"Print/Print"_s << QString();
        QTest::addRow("%s: Cancel", tab) << name << u"Cancel"_s << QString();
    }
    QTest::newRow("Today: Insert a yearly task")
        << u"Today"_s << u"Insert/Task/Yearly"_s << u"TAggYearForm"_s;
    QTest::newRow("One Shot: Insert a weekly task")
        << u"One Shot"_s << u"Insert/Task/Weekly"_s << u"TAggWeekForm"_s;
    QTest::newRow("Yearly: Insert a contact") << u"Yearly"_s << u"Insert/Contact"_s << u"TAggContactForm"_s;
    QTest::newRow("Monthly: Insert a note") << u"Monthly"_s << u"Insert/Note"_s << u"TAggNoteForm"_s;
    QTest::newRow("Weekly: Insert a to-do item") << u"Weekly"_s << u"Insert/To do"_s << u"TAggToDoForm"_s;
    QTest::newRow("Today: Insert a one-shot task")
        << u"Today"_s << u"Insert/Task/One Shot"_s << u"TAggShotForm"_s;
}

void TestListMenus::everyEntryRunsItsCommand()
{
    QFETCH(QString, tab);
    QFETCH(QString, path);
    QFETCH(QString, dialog);
    const Tab where = tabOf(tab);
    // Only the Print/Print row reads text back from the PDF, so only that row is skipped when
    // pdftotext is missing.
    if (path == u"Print/Print" && QStandardPaths::findExecutable(u"pdftotext"_s).isEmpty())
        QSKIP("pdftotext (poppler-utils) is not installed");

    test::MockClock clock(QDateTime(kToday, QTime(8, 0)));
    test::StartedWindow window;
    const test::WindowHome& home = window.home();
    // The archive is prepared and filled before start(), so the window opens on the four tasks.
    QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s}));
    QVERIFY(home.insertTasks(oneTaskOfEachKind(), kToday));
    QVERIFY(window.start());
    QVERIFY(window.reveal());
    window->tabs()->setCurrentIndex(where.index);
    auto* grid = window->findChild<QTableView*>(QLatin1String(where.grid));
    QVERIFY(grid);
    // QTRY polls, because the grid may become visible and fill only after the event loop has run.
    QTRY_VERIFY(grid->isVisible() && grid->model()->rowCount() > 0);
    // Every list holds one task, Today all four by description.
    auto* tasks = qobject_cast<agenda::TaskQueryModel*>(grid->model());
    // The id of the clicked row is kept to check the delete question and the printed report
    // against it.
    const QString firstRow = tasks->index(0, tasks->columnOf(u"id"_s)).data().toString();

    QMenu* menu = rightClickFirstRow(grid);
    QVERIFY2(menu, "the right click opened no menu");
    // Only visible actions count, so hidden entries do not break the comparison of captions and
    // their order.
    const QStringList captions = [menu] {
        QStringList texts;
        for (QAction* action : menu->actions()) {
            if (action->isVisible())
                texts << action->text();
        }
        return texts;
    }();
    QCOMPARE(captions, (QStringList{u"Insert"_s, u"Delete"_s, u"Modify"_s, u"Print"_s, u"Export calendar (.ics)"_s,
                                    u"Import calendar (.ics)"_s, u"Cancel"_s}));
    QAction* action = entry(menu, path);
    QVERIFY2(action && action->isEnabled(), qPrintable(path));
    const QString pdf = home.path() + u"/printed.pdf"_s;
    // Both hooks are set before triggering, since the command may print or ask at once: printing
    // goes to a PDF in the window's home directory, and the first question is answered No.
    platform::PrintDialogs::setOutputFile(pdf);
    MessageBox::setNextAnswers({MessageBox::Answer::No});
    action->trigger();
    menu->close();

    // With a dialog expected, QTRY waits for it by object name and lists the open dialogs on
    // failure; otherwise no dialog may be open right after the trigger.
    if (!dialog.isEmpty())
        QTRY_VERIFY2(test::openDialogNames().contains(dialog), qPrintable(test::openDialogNames().join(u", "_s)));
    else
        QCOMPARE(test::openDialogNames(), QStringList());
    // Only Delete may show a message, exactly one, and it must name the clicked row's id.
    if (path == u"Delete") {
        QCOMPARE(MessageBox::shownTexts().size(), 1);
        QVERIFY2(
            MessageBox::shownTexts().first().startsWith(u" You are in order to eliminate \""_s + firstRow),
            qPrintable(MessageBox::shownTexts().first()));
    } else {
        QCOMPARE(MessageBox::shownTexts(), QStringList());
    }
    if (path.startsWith(u"Print/")) {
        // mid(6) strips "Print/", so the single request recorded must be "Preview" or "Print" to
        // match the entry used.
        QCOMPARE(platform::PrintDialogs::requests(), QStringList{path.mid(6)});
        if (path == u"Print/Print") {
            const QString text = test::pdfText(pdf);
            QVERIFY2(text.contains(QLatin1String(where.reportTitle)) && text.contains(firstRow),
                     qPrintable(text));
        }
    } else {
        QCOMPARE(platform::PrintDialogs::requests(), QStringList());
    }
    // Nothing was written: the delete question was answered No.
    QCOMPARE(home.value(u"SELECT COUNT(*) FROM BRarc66"_s).toInt(), 4);
}

// No tasks are inserted here, so every grid is empty and each right click falls back to the fixed
// point. On each tab Delete, Modify and Print must be disabled, Insert/Task/Monthly enabled, and
// the listed insert entries must carry an icon.
void TestListMenus::anEmptyListOffersOnlyInsert()
{
    test::MockClock clock(QDateTime(kToday, QTime(8, 0)));
    test::StartedWindow window;
    QVERIFY(window.home().prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s}));
    QVERIFY(window.start());
    QVERIFY(window.reveal());
    for (const char* tab : {"Today", "One Shot", "Yearly", "Monthly", "Weekly"}) {
        const Tab where = tabOf(QLatin1String(tab));
        window->tabs()->setCurrentIndex(where.index);
        auto* grid = window->findChild<QTableView*>(QLatin1String(where.grid));
        QTRY_VERIFY(grid->isVisible());
        QMenu* menu = rightClickFirstRow(grid);
        QVERIFY2(menu, tab);
        for (const QString& path : {u"Delete"_s, u"Modify"_s, u"Print"_s})
            QVERIFY2(!entry(menu, path)->isEnabled(), qPrintable(path));
        QVERIFY(entry(menu, u"Insert/Task/Monthly"_s)->isEnabled());
        // The section LEDs stand beside the sections' entries.
        for (const QString& path : {u"Insert/Task/One Shot"_s, u"Insert/Task/Weekly"_s, u"Insert/Contact"_s,
                                    u"Insert/Note"_s, u"Insert/To do"_s})
            QVERIFY2(!entry(menu, path)->icon().isNull(), qPrintable(path));
        // The menu is closed before switching tabs, so the next right click opens a fresh one.
        menu->close();
    }
}

QTEST_MAIN(TestListMenus)
#include "tst_listmenus_gui.moc"
