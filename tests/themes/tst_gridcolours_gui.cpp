// The colours the real grids paint, read back from the pixels of the main
// window: the state of a task (every day, delete after, suspended) in its
// text, the kind of a Today row in its background, selection and kind bar.
#include "agenda/DateFormat.h"
#include "agenda/TaskEntry.h"
#include "agenda/TaskListQuery.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"
#include "platform/ColorText.h"
#include "themes/GridColors.h"
#include "themes/SectionColorsFile.h"

#include <QCheckBox>
#include <QComboBox>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using agenda::TaskKind;

namespace {

// The same day feeds MockClock and every task's working date and expiry, so each task is due on
// the day the window shows.
const QDate kToday(2025, 3, 12); // a Wednesday

// One fixture task; its three flags map directly onto TaskEntry fields.
struct Task
{
    TaskKind kind;
    const char* description;
    bool everyDay = false;
    bool deleteAfter = false;
    bool suspended = false;
};

// Eight tasks, all from 10:00 to 11:00, so on the Today list they sort by description alone; the
// data rows look them up by these texts.
const Task kTasks[] = {
    {TaskKind::OneShot, "Plain one-shot"},
    {TaskKind::OneShot, "Every day", true},
    {TaskKind::OneShot, "Delete after", false, true},
    {TaskKind::OneShot, "Suspended every day", true, false, true},
    {TaskKind::Yearly, "Yearly task"},
    {TaskKind::Yearly, "Suspended yearly", false, false, true},
    {TaskKind::Monthly, "Monthly task"},
    {TaskKind::Weekly, "Weekly task"},
};

// Every entry gets the monthly, yearly and expiry fields whatever its kind, so each kind's writer
// finds what it reads.
QList<agenda::TaskEntry> taskEntries()
{
    QList<agenda::TaskEntry> entries;
    for (const Task& task : kTasks) {
        agenda::TaskEntry entry;
        entry.kind = task.kind;
        entry.workingDate = kToday;
        entry.from = u"10:00"_s;
        entry.to = u"11:00"_s;
        entry.description = QLatin1String(task.description);
        entry.everyDay = task.everyDay;
        entry.deleteAfter = task.deleteAfter;
        entry.suspended = task.suspended;
        entry.monthDay = agenda::formatDate(kToday, u"mm/dd"_s);
        // Matches kToday's day of the month, 12, so the monthly task falls on the test day.
        entry.dayOfMonth = u"12"_s;
        entry.expiry = kToday;
        entries << entry;
    }
    return entries;
}

QColor section(int index)
{
    // The data rows use index 1 with yearly rows, 2 with monthly, 3 with weekly, and 4 for the
    // selected Today row in indicatori.
    return brivane::platform::colorFromText(themes::builtinSectionColors().at(index));
}

int distance(const QColor& a, const QColor& b)
{
    // Sum of channel differences, from 0 to 765; for example, black against blue gives 255.
    return qAbs(a.red() - b.red()) + qAbs(a.green() - b.green()) + qAbs(a.blue() - b.blue());
}

// The colour of the text in a cell: the pixel that differs most from the
// cell's background (the core of a glyph's stroke).
QColor inkOf(const QImage& image, const QRect& cell, const QColor& background)
{
    QColor ink = background;
    // Both loops skip the cell's outer pixel on each side (QRect right and bottom are inclusive),
    // so grid lines are not taken for ink.
    for (int y = cell.top() + 1; y < cell.bottom(); ++y) {
        for (int x = cell.left() + 1; x < cell.right(); ++x) {
            const QColor pixel = image.pixelColor(x, y);
            // Strictly greater keeps the first pixel among ties; a cell with no text gives back
            // the background itself.
            if (distance(pixel, background) > distance(ink, background))
                ink = pixel;
        }
    }
    return ink;
}

int rowOf(QTableView* grid, const QString& description)
{
    // -1 when the grid does not list the description.
    return int(test::taskDescriptions(grid).indexOf(description));
}

} // namespace

// A single data-driven test: each row starts a fresh window, sets a style and tab, and checks the
// pixels of one row.
class TestGridColours : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Message boxes answer by script, and the tray is reported present so revealFromTray can
        // show the window.
        test::scriptPlatform(test::kWindowDoubles);
    }

    void paintedRows_data();
    void paintedRows();
};

void TestGridColours::paintedRows_data()
{
    // An invalid text or background colour leaves that check out; kindBar is explained on its own
    // line.
    QTest::addColumn<int>("style");
    QTest::addColumn<int>("tab");
    QTest::addColumn<QString>("task");
    QTest::addColumn<bool>("selected");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("kindBar"); // invalid: no bar

    using shell::MainWindow;
    // styleNames is indexed by these values, and they also go to the style combo as indices, so
    // they must be 0, 1 and 2 in this order.
    const int colorate = int(themes::GridStyle::Colorate);
    const int coloratissime = int(themes::GridStyle::Coloratissime);
    const int indicatori = int(themes::GridStyle::Indicatori);
    const QColor black(Qt::black);
    const QColor blue(Qt::blue);
    const QColor red(Qt::red);
    const QColor grey(0x4F, 0x4F, 0x4F); // the default theme's suspended colour
    const QColor odd(0xF4, 0xF4, 0xF4);
    const QColor white(Qt::white);
    const QColor none;

    // The task lists: the state of a task in its text, in every style.
    const char* const styleNames[] = {"colorate", "coloratissime", "indicatori"};
    for (int style : {colorate, coloratissime, indicatori}) {
        const char* name = styleNames[style];
        // Only coloratissime tints a plain row with its section colour; the other styles leave it
        // white.
        const bool tinted = style == coloratissime;
        QTest::addRow("one shot, every day, %s", name)
            << style << int(MainWindow::TabOneShot) << u"Every day"_qs << false << blue << QColor() << none;
        QTest::addRow("one shot, delete after, %s", name)
            << style << int(MainWindow::TabOneShot) << u"Delete after"_qs << false << red << QColor() << none;
        QTest::addRow("one shot, suspended wins over every day, %s", name)
            << style << int(MainWindow::TabOneShot) << u"Suspended every day"_qs << false << grey << QColor()
            << none;
        QTest::addRow("yearly, suspended, %s", name)
            << style << int(MainWindow::TabYearly) << u"Suspended yearly"_qs << false << grey << QColor()
            << none;
        // The second row of the list (after "Suspended yearly").
        QTest::addRow("yearly, plain, %s", name)
            << style << int(MainWindow::TabYearly) << u"Yearly task"_qs << false << black
            << (tinted ? themes::tint(section(1), 70) : white) << none;
    }

    // The Today list: state colours in every style, the kind in the row.
    for (int style : {colorate, coloratissime, indicatori}) {
        const char* name = styleNames[style];
        QTest::addRow("today, every day, %s", name)
            << style << int(MainWindow::TabToday) << u"Every day"_qs << false << blue << QColor()
            << (style == indicatori ? themes::builtinKindColor(u"O"_qs) : none);
        QTest::addRow("today, delete after, %s", name)
            << style << int(MainWindow::TabToday) << u"Delete after"_qs << false << red << QColor()
            << QColor();
        QTest::addRow("today, suspended, %s", name)
            << style << int(MainWindow::TabToday) << u"Suspended every day"_qs << false << grey << QColor()
            << QColor();
    }
    // Rows are sorted by time, then description: Delete after (1), Every day (2),
    // Monthly task (3), Plain one-shot (4), Suspended every day (5),
    // Suspended yearly (6), Weekly task (7), Yearly task (8).
    QTest::newRow("today, coloratissime, monthly row tinted by its kind")
        << coloratissime << int(MainWindow::TabToday) << u"Monthly task"_qs << false << black
        << themes::tint(section(2), 80) << none;
    // From the order above, Weekly task is row 7 and Monthly task row 3.
    QTest::newRow("today, coloratissime, weekly row tinted by its kind")
        << coloratissime << int(MainWindow::TabToday) << u"Weekly task"_qs << false << black
        << themes::tint(section(3), 80) << none;
    QTest::newRow("today, coloratissime, yearly row tinted by its kind")
        << coloratissime << int(MainWindow::TabToday) << u"Yearly task"_qs << false << black
        << themes::tint(section(1), 70) << none;
    QTest::newRow("today, coloratissime, selected weekly row in its kind's colour")
        << coloratissime << int(MainWindow::TabToday) << u"Weekly task"_qs << true << QColor() << section(3)
        << none;
    QTest::newRow("today, colorate, selected monthly row in its kind's colour")
        << colorate << int(MainWindow::TabToday) << u"Monthly task"_qs << true << QColor() << section(2)
        << none;
    // Striping counts rows from 1: Weekly task is row 7, an odd row, so its background is the F4
    // grey.
    QTest::newRow("today, colorate, unselected rows striped")
        << colorate << int(MainWindow::TabToday) << u"Weekly task"_qs << false << black << odd << none;
    // Yearly task is row 8, an even row, so its background is white.
    QTest::newRow("today, colorate, even row white")
        << colorate << int(MainWindow::TabToday) << u"Yearly task"_qs << false << black << white << none;
    // Indicatori stripes the same way: Monthly task is row 3, so it is grey, with the kind bar
    // drawn on top.
    QTest::newRow("today, indicatori, monthly kind bar")
        << indicatori << int(MainWindow::TabToday) << u"Monthly task"_qs << false << black << odd
        << themes::builtinKindColor(u"M"_qs);
    QTest::newRow("today, indicatori, weekly kind bar")
        << indicatori << int(MainWindow::TabToday) << u"Weekly task"_qs << false << black << odd
        << themes::builtinKindColor(u"W"_qs);
    // In indicatori a selected row takes the Today section colour whatever its kind, while the bar
    // still shows the yearly kind.
    QTest::newRow("today, indicatori, selected yearly row in the Today colour")
        << indicatori << int(MainWindow::TabToday) << u"Yearly task"_qs << true << QColor() << section(4)
        << themes::builtinKindColor(u"Y"_qs);
}

void TestGridColours::paintedRows()
{
    QFETCH(int, style);
    QFETCH(int, tab);
    QFETCH(QString, task);
    QFETCH(bool, selected);
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(QColor, kindBar);

    // Now is 9:00 on kToday, before the 10:00 tasks begin.
    test::MockClock clock(QDateTime(kToday, QTime(9, 0)));
    // A new home for every data row, so no row sees another's archive or settings.
    test::WindowHome home;
    QVERIFY(home.prepare());
    QVERIFY(home.insertTasks(taskEntries(), kToday));
    shell::MainWindow window({});
    QVERIFY(window.create());
    QVERIFY(test::revealFromTray(window));
    window.resize(1100, 700);

    // Suspended tasks are listed on the Today tab only on request.
    window.findChild<QCheckBox*>(u"CheckBox_Visualizza_Sospesi"_s)->setChecked(true);
    auto* styles = window.findChild<QComboBox*>(u"ComboBox_Stile"_s);
    styles->setCurrentIndex(style);
    // setCurrentIndex does not emit activated, since Qt sends that signal only on user choice, so
    // it is emitted by hand to run the window's style change.
    Q_EMIT styles->activated(style);
    window.tabs()->setCurrentIndex(tab);

    // The data rows use only these three tabs; any other tab would map to the yearly grid.
    const char* gridName = tab == shell::MainWindow::TabToday     ? "DBGrid_Today"
                           : tab == shell::MainWindow::TabOneShot ? "DBGrid_Shot"
                                                                  : "DBGrid_Year";
    auto* grid = window.findChild<QTableView*>(QLatin1String(gridName));
    QVERIFY(grid);
    QTRY_VERIFY(grid->isVisible());
    const int row = rowOf(grid, task);
    QVERIFY2(row >= 0, qPrintable(task));
    // The row under test is the selected one, or another one is.
    const int other = rowOf(grid, u"Plain one-shot"_qs) == row || rowOf(grid, u"Plain one-shot"_qs) < 0
                          ? (row == 0 ? 1 : 0)
                          : rowOf(grid, u"Plain one-shot"_qs);
    // The row to select when the tested row should stay unselected: "Plain one-shot" when it is
    // listed and is another row, otherwise row 0 or 1. On the Yearly tab, for example, there is no
    // plain one-shot, so "Yearly task" at row 1 leaves row 0 selected.
    grid->selectRow(selected ? row : other);

    auto* model = qobject_cast<agenda::TaskQueryModel*>(grid->model());
    // The time cell carries the state colour in its "10:00" text; the description cell gives the
    // background and the kind bar.
    const QRect from = grid->visualRect(model->index(row, model->columnOf(u"orario"_s)));
    const QRect description = grid->visualRect(model->index(row, model->columnOf(u"id"_s)));
    QVERIFY(!from.isEmpty() && !description.isEmpty());
    // visualRect gives viewport coordinates, so grabbing the viewport keeps the cell rectangles
    // and the image in the same coordinate system.
    const QImage image = grid->viewport()->grab().toImage();

    // Far right of the description: past its text, only the row's background.
    const QColor rowBackground = image.pixelColor(description.right() - 3, description.center().y());
    // An exact comparison, so tints and stripes must match pixel for pixel.
    if (background.isValid())
        QCOMPARE(rowBackground, background);
    if (text.isValid()) {
        const QColor ink = inkOf(image, from, rowBackground);
        // The margin allows for antialiasing: ink of (0,0,230) against blue is 25 and passes.
        QVERIFY2(distance(ink, text) < 60,
                 qPrintable(u"text painted %1, expected %2"_s.arg(ink.name(), text.name())));
    }
    // Three pixels in from the description cell's left edge, where indicatori draws the kind bar.
    const QColor barPixel = image.pixelColor(description.left() + 3, description.center().y());
    // In indicatori an invalid kindBar checks nothing; in the other styles no bar may show, so the
    // pixel must equal the row background.
    if (kindBar.isValid())
        QCOMPARE(barPixel, kindBar);
    else if (style != int(themes::GridStyle::Indicatori))
        QCOMPARE(barPixel, rowBackground);
}

// With QtWidgets included, QTEST_MAIN creates a QApplication, which the real window needs.
QTEST_MAIN(TestGridColours)
#include "tst_gridcolours_gui.moc"
