/*
 * GUI tests for the agenda's lists, the Today view and the side calendar. Each test fixes the
 * clock, fills the BRarc66 table through holdsTasks and creates the main window. It then drives
 * widgets by object name and checks grid contents, counter labels, message box texts and stored
 * values read back with fixture.value. Answers to questions are queued with
 * MessageBox::setNextAnswers before the click that asks them.
 */
#include "agenda/TodayQuery.h"
#include "agenda/widgets/LitCalendar.h"
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "store/Archive.h"
#include "store/Schema.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;
using test::child;
using test::click;

namespace {

// Aggregate initialisation fills the fields left to right, so a brace list only sets its leading
// fields. For example {u"M"_s, u"rent"_s, u"2023-01-01"_s, {}, u"01"_s} ends at dayofmonth;
// orario, fatto, flagfatto and sospeso then keep their defaults and the other fields stay empty.
struct Row
{
    QString flag, id, datefull, data, dayofmonth, dayofweek, orario = u"  :  "_s;
    QString note, dayindex, fatto = u"1600-01-01"_s, flagfatto = u"N"_s;
    QString sospeso = u"N"_s;
};

// An archive holding the given tasks, in the home the window starts on.
bool holdsTasks(const test::WindowHome& home, const QList<Row>& rows)
{
    // Each Row becomes one column map, with orario2, flagscad and anticipa given fixed values. An
    // empty dayindex is passed as a null QVariant rather than an empty string.
    QList<QVariantMap> tasks;
    for (const Row& row : rows) {
        tasks << QVariantMap{{u"flag"_s, row.flag},
                             {u"id"_s, row.id},
                             {u"datefull"_s, row.datefull},
                             {u"data"_s, row.data},
                             {u"dayofmonth"_s, row.dayofmonth},
                             {u"dayofweek"_s, row.dayofweek},
                             {u"orario"_s, row.orario},
                             {u"orario2"_s, u"  :  "_s},
                             {u"note"_s, row.note},
                             {u"dayindex"_s, row.dayindex.isEmpty() ? QVariant() : QVariant(row.dayindex)},
                             {u"fatto"_s, row.fatto},
                             {u"flagfatto"_s, row.flagfatto},
                             {u"sospeso"_s, row.sospeso},
                             {u"flagscad"_s, u"N"_s},
                             {u"anticipa"_s, u"N"_s}};
    }
    // Nothing asked at the first show: the archive report is already done.
    return home.prepare() && home.insert(u"BRarc66"_s, tasks);
}

} // namespace

class TestAgenda : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        test::scriptPlatform(test::kWindowDoubles);
    }

    // Qt Test calls init before every test function and every data row, so each starts just after
    // forgetScripts.
    void init() { test::forgetScripts(); }

    // The Date column fits the longest date of the list, also one far down
    // that the grid has never drawn.
    void theDateColumnFitsALongDateFarDown()
    {
        test::MockClock clock(QDateTime(QDate(2026, 5, 1), QTime(10, 0)));
        QList<Row> rows;
        // 150 rows of one date push the oldest row far below the visible part of the grid.
        for (int i = 0; i < 150; ++i)
            rows << Row{u"O"_s, u"task %1"_s.arg(i), u"2026-05-01"_s};
        // The one-shot list runs from the newest date: this one comes last.
        rows << Row{u"O"_s, u"oldest"_s, u"2020-09-23"_s};
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, rows));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QVERIFY(test::revealFromTray(window));
        window.tabs()->setCurrentIndex(shell::MainWindow::TabOneShot);
        auto* grid = child<QTableView>(&window, "DBGrid_Shot");
        QTRY_VERIFY(grid->isVisible());
        auto* model = qobject_cast<agenda::TaskQueryModel*>(grid->model());
        const int date = model->columnOf(u"Datashot"_s);
        // The last row holds the 2020 date, the longest text in the column.
        const QString longest = model->index(model->rowCount() - 1, date).data().toString();
        QCOMPARE(longest, u"Wednesday 23 September 2020"_s);
        // The column must be wider than the text plus 6 pixels. On failure the message shows the
        // actual width.
        QVERIFY2(grid->columnWidth(date) > grid->fontMetrics().horizontalAdvance(longest) + 6,
                 qPrintable(QString::number(grid->columnWidth(date))));
    }

    void todayStepsAndMonthEdges()
    {
        // 31 January sits on a month edge, which the month buttons below test.
        test::MockClock clock(QDateTime(QDate(2024, 1, 31), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, {{u"M"_s, u"rent"_s, u"2023-01-01"_s, {},
                          u"01"_s}}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* picker = child<QDateEdit>(&window, "DateTimePickerTODAY");
        auto* grid = child<QTableView>(&window, "DBGrid_Today");
        // While the clock's date is viewed, the button that goes back to it is disabled.
        QVERIFY(!child<QAbstractButton>(&window, "SpeedButtonToday")->isEnabled());
        QCOMPARE(test::taskDescriptions(grid), QStringList());
        QVERIFY(!child<QAbstractButton>(&window, "SpeedButtonSvoltoToday")->isEnabled());

        click(&window, "SpeedButton_Mese_Successivo");
        // One month on from 31 January lands on 1 February, the first of the next month, not on a
        // clamped end of month.
        QCOMPARE(picker->date(), QDate(2024, 2, 1));
        QCOMPARE(test::taskDescriptions(grid), QStringList{u"rent"_s});
        // The counter shows the count followed by three spaces.
        QCOMPARE(child<QLabel>(&window, "panel_today")->text(), u"1   "_s);
        QVERIFY(child<QAbstractButton>(&window, "SpeedButtonToday")->isEnabled());
        click(&window, "SpeedButtonNextDay");
        click(&window, "SpeedButton_Mese_Successivo");
        // 2 February plus one month gives 1 March.
        QCOMPARE(picker->date(), QDate(2024, 3, 1));
        click(&window, "SpeedButton_Mese_Precedente");
        // One month back from 1 March gives 29 February, the last day of the month before, which
        // 2024 has as a leap year.
        QCOMPARE(picker->date(), QDate(2024, 2, 29));
        click(&window, "SpeedButton_DateBack");
        QCOMPARE(picker->date(), QDate(2024, 2, 28));
        click(&window, "SpeedButtonToday");
        QCOMPARE(picker->date(), QDate(2024, 1, 31));
        // Back on the clock's date, this button is disabled as well.
        QVERIFY(!child<QAbstractButton>(&window, "SpeedButton_oggi_piccolo")->isEnabled());
    }

    void checkMarksAndClearsForTheViewedDate()
    {
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        // A weekly task ticked a week earlier is not done today.
        test::WindowHome fixture;
        // 6 March 2024 and 28 February 2024 are both Wednesdays; the stored tick carries the
        // earlier one.
        QVERIFY(holdsTasks(fixture, {{u"W"_s, u"gym"_s, u"2024-01-01"_s, {}, {},
                          u"Wednesday"_s, u"18:00"_s, {}, {}, u"2024-02-28"_s,
                          u"Y"_s}}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* today = qobject_cast<agenda::TodayQuery*>(child<QTableView>(&window, "DBGrid_Today")->model());
        QCOMPARE(today->rowCount(), 1);
        QVERIFY(!today->isDoneAt(0));
        click(&window, "SpeedButtonSvoltoToday");
        QVERIFY(today->isDoneAt(0));
        // A Check stores the viewed date and "Y", read back here as one joined string.
        QCOMPARE(fixture.value(u"SELECT fatto || flagfatto FROM BRarc66"_s).toString(),
                 u"2024-03-06Y"_s);
        // Viewed a week earlier, the tick of a later date clears entirely.
        child<QDateEdit>(&window, "DateTimePickerTODAY")->setDate(QDate(2024, 2, 28));
        // Viewed on 28 February, the tick dated 6 March counts as done.
        QVERIFY(today->isDoneAt(0));
        click(&window, "SpeedButtonSvoltoToday");
        QVERIFY(!today->isDoneAt(0));
        QCOMPARE(fixture.value(u"SELECT flagfatto FROM BRarc66"_s).toString(), u"N"_s);
        // The test only asserts that the stored date is some string that sorts before "1700".
        QVERIFY(fixture.value(u"SELECT fatto FROM BRarc66"_s).toString() < u"1700"_s);
    }

    void deleteAsksAndSelectsTheRightRow()
    {
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, {{u"O"_s, u"first"_s, u"2024-03-06"_s, {}, {}, {}, u"08:00"_s},
                         {u"O"_s, u"second"_s, u"2024-03-06"_s, {}, {}, {}, u"09:00"_s},
                         {u"O"_s, u"third"_s, u"2024-03-06"_s, {}, {}, {}, u"10:00"_s}}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* grid = child<QTableView>(&window, "DBGrid_Today");
        // Row 2 is "third", the last of the three by time.
        grid->selectRow(2);
        MessageBox::setNextAnswers({MessageBox::Answer::No});
        click(&window, "SpeedButtonDelToday");
        // The question quotes the description of the current row.
        QVERIFY(MessageBox::shownTexts().value(0).startsWith(u" You are in order to eliminate \"third\", "_s));
        QCOMPARE(test::taskDescriptions(grid).size(), 3);
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        click(&window, "SpeedButtonDelToday");
        QCOMPARE(test::taskDescriptions(grid), (QStringList{u"first"_s, u"second"_s}));
        // Deleting the last row leaves the row before it current, so the current row stays in
        // range.
        QCOMPARE(grid->currentIndex().row(), 1); // the new last row
        QCOMPARE(child<QLabel>(&window, "Panel_Shot")->text(), u"2   "_s);
        QCOMPARE(child<QLabel>(&window, "Label_Conteggio_Giornalieri")->text(), u"One Shot: 2"_s);

        // From the list tab too; deleting the only remaining rows empties it.
        auto* list = child<QTableView>(&window, "DBGrid_Shot");
        // The list tab holds the same two tasks, and one Yes is queued for each delete.
        for (int i = 0; i < 2; ++i) {
            MessageBox::setNextAnswers({MessageBox::Answer::Yes});
            click(&window, "SpeedButtonDelShot");
        }
        QCOMPARE(test::taskDescriptions(list), QStringList());
        // With no rows left the delete button is disabled.
        QVERIFY(!child<QAbstractButton>(&window, "SpeedButtonDelShot")->isEnabled());
    }

    // After Modify from Today the modified task is still the current row,
    // so the next Check ticks it, wherever its new time puts it.
    void modifyKeepsTheTaskCurrent_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QString>("newTime");
        QTest::addColumn<QString>("newText");
        QTest::addColumn<QString>("modified");
        // A save writes the first letter in upper case.
        QTest::newRow("middle row moved last") << 1 << u"11:00"_s << QString() << u"Second"_s;
        QTest::newRow("first row moved last") << 0 << u"11:00"_s << QString() << u"First"_s;
        QTest::newRow("middle row, description only")
            << 1 << QString() << u"second, changed"_s << u"Second, changed"_s;
    }
    void modifyKeepsTheTaskCurrent()
    {
        QFETCH(int, row);
        QFETCH(QString, newTime);
        QFETCH(QString, newText);
        QFETCH(QString, modified);
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, {{u"O"_s, u"first"_s, u"2024-03-06"_s, {}, {}, {}, u"08:00"_s},
                         {u"O"_s, u"second"_s, u"2024-03-06"_s, {}, {}, {}, u"09:00"_s},
                         {u"O"_s, u"third"_s, u"2024-03-06"_s, {}, {}, {}, u"10:00"_s}}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
        auto* grid = child<QTableView>(&window, "DBGrid_Today");
        grid->selectRow(row);
        click(&window, "SpeedButtonModToday");
        QDialog* dialog = nullptr;
        // The modify dialog is found by scanning the top-level widgets for a visible one with that
        // name.
        for (QWidget* widget : QApplication::topLevelWidgets()) {
            if (widget->objectName() == QLatin1String("TModShotForm") && widget->isVisible())
                dialog = qobject_cast<QDialog*>(widget);
        }
        QVERIFY(dialog);
        if (!newTime.isEmpty()) {
            dialog->findChild<QLineEdit*>(u"MaskEdit_From"_s)->setText(newTime);
        }
        if (!newText.isEmpty())
            dialog->findChild<QLineEdit*>(u"Edit_id"_s)->setText(newText);
        click(dialog, "SpeedButtonMod");
        QTRY_VERIFY(!dialog->isVisible());

        const QStringList shown = test::taskDescriptions(grid);
        // The current row must show the modified task, wherever it now sorts.
        QCOMPARE(shown.value(grid->currentIndex().row()), modified);
        click(&window, "SpeedButtonSvoltoToday");
        QCOMPARE(fixture.value(u"SELECT id FROM BRarc66 WHERE flagfatto = 'Y'"_s).toString(), modified);
        // Exactly one row is ticked and it is the modified one, so Check acted on the task that
        // stayed current.
        QCOMPARE(fixture.value(u"SELECT count(*) FROM BRarc66 WHERE flagfatto = 'Y'"_s).toInt(), 1);
    }

    // Either mouse button on a day of the side calendar views that day, so
    // the calendar's selection and the viewed date never part.
    void sideCalendarClickViewsTheDay_data()
    {
        QTest::addColumn<Qt::MouseButton>("button");
        QTest::newRow("left") << Qt::LeftButton;
        QTest::newRow("right") << Qt::RightButton;
    }
    void sideCalendarClickViewsTheDay()
    {
        QFETCH(Qt::MouseButton, button);
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, {}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* calendar = window.findChild<agenda::widgets::LitCalendar*>();
        QVERIFY(calendar);
        // The calendar is given at least 200 by 180 pixels so that dateAt finds day cells to
        // click.
        calendar->resize(calendar->sizeHint().expandedTo(QSize(200, 180)));
        QDate target;
        QPoint where;
        // Scans from the bottom up and left to right in 3-pixel steps. It stops at the first point
        // whose date is valid and is not 6 March, the date already viewed.
        for (int y = calendar->height() - 5; y > 0 && !target.isValid(); y -= 3) {
            for (int x = 5; x < calendar->width() && !target.isValid(); x += 3) {
                const QDate day = calendar->dateAt(QPoint(x, y));
                if (day.isValid() && day != QDate(2024, 3, 6)) {
                    target = day;
                    where = QPoint(x, y);
                }
            }
        }
        QVERIFY(target.isValid());
        QTest::mouseClick(calendar, button, {}, where);
        QCOMPARE(calendar->date(), target);
        // The window's viewed date must follow the click, whichever button was used.
        QCOMPARE(window.viewedDate(), target);
    }

    void originWalksToTheRowInItsList()
    {
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        QList<Row> rows;
        // The five tasks are dated 06 January to 06 May 2020. Only "yearly 3" carries 03/06, the
        // clock's month and day, and it is the row Origin is expected to select.
        for (int i = 1; i <= 5; ++i)
            rows << Row{u"Y"_s, u"yearly %1"_s.arg(i), u"2020-0%1-06"_s.arg(i),
                        u"0%1/06"_s.arg(i), u"NO"_s};
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, rows));
        shell::MainWindow window({});
        QVERIFY(window.create());
        // A filter that hides the task is undone by "Origin".
        child<QLineEdit>(&window, "Edit_Find_Year")->setText(u"yearly 1"_s);
        click(&window, "SpeedButtonFollowToday");
        QCOMPARE(window.tabs()->currentIndex(), int(shell::MainWindow::TabYearly));
        auto* list = child<QTableView>(&window, "DBGrid_Year");
        QCOMPARE(test::taskDescriptions(list).size(), 5);
        QCOMPARE(test::taskDescriptions(list).value(list->currentIndex().row()), u"yearly 3"_s);
        // The search field is emptied, and all five rows show again.
        QCOMPARE(child<QLineEdit>(&window, "Edit_Find_Year")->text(), QString());
    }

    void cloneCopiesButRefusesBirthdays()
    {
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        // "Ann" has "SI" in dayofmonth and a dayindex of 7. "holiday" has "NO", a time, a note and
        // a tick dated 2023-08-15.
        QVERIFY(holdsTasks(fixture, {{u"Y"_s, u"Ann"_s, u"1990-05-01"_s, u"05/01"_s,
                          u"SI"_s, {}, u"  :  "_s, {}, u"7"_s},
                         {u"Y"_s, u"holiday"_s, u"2020-08-15"_s, u"08/15"_s,
                          u"NO"_s, {}, u"09:00"_s, u"note"_s, {},
                          u"2023-08-15"_s, u"Y"_s}}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* list = child<QTableView>(&window, "DBGrid_Year");
        list->selectRow(0);
        click(&window, "SpeedButtonPrintyear");
        // Cloning the first row shows this single message and adds no row.
        QCOMPARE(MessageBox::shownTexts(), QStringList{u"Events related to the contacts can not be duplicated."_s});
        list->selectRow(1);
        click(&window, "SpeedButtonPrintyear");
        QCOMPARE(test::taskDescriptions(list), (QStringList{u"Ann"_s, u"holiday"_s, u"holiday"_s}));
        // Two rows match, the original and its copy. The copy keeps the tick date, flag and time,
        // and its dayindex stays NULL.
        QCOMPARE(fixture.value(u"SELECT count(*) FROM BRarc66 WHERE id = 'holiday' AND fatto = '2023-08-15' "
                                              "AND flagfatto = 'Y' AND orario = '09:00' AND dayindex IS NULL"_s).toInt(), 2);
        QCOMPARE(child<QLabel>(&window, "Panel_year")->text(), u"3   "_s);
    }

    void searchAndFilters_data()
    {
        QTest::addColumn<QString>("grid");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        // These descriptions hold an apostrophe, double quotes, a backslash and a percent sign, to
        // test that they are matched literally.
        const QStringList all = {u"Mum's \"big\" day"_s, u"c:\\path 100% done"_s,
                                 u"plain"_s};
        QTest::newRow("empty lists all") << "DBGrid_Month" << "Edit_Find_Month" << QString() << all;
        QTest::newRow("case-insensitive") << "DBGrid_Month" << "Edit_Find_Month" << u"PLAIN"_s
                                          << QStringList{u"plain"_s};
        QTest::newRow("single quote") << "DBGrid_Month" << "Edit_Find_Month" << u"Mum's"_s
                                      << QStringList{all[0]};
        QTest::newRow("double quote") << "DBGrid_Month" << "Edit_Find_Month" << u"\"big\""_s
                                      << QStringList{all[0]};
        QTest::newRow("backslash") << "DBGrid_Month" << "Edit_Find_Month" << u"c:\\path"_s
                                   << QStringList{all[1]};
        // The percent sign matches any run of characters. "p%n" matches "plain" and also "c:\path
        // 100% done", from the "p" of "path" to the "n" of "done".
        QTest::newRow("percent is a wildcard") << "DBGrid_Month" << "Edit_Find_Month" << u"p%n"_s
                                               << QStringList{all[1], all[2]};
        // The underscore matches exactly one character, here the "a" of "plain".
        QTest::newRow("underscore is a wildcard") << "DBGrid_Month" << "Edit_Find_Month" << u"pl_in"_s
                                                  << QStringList{all[2]};
        QTest::newRow("nothing found") << "DBGrid_Month" << "Edit_Find_Month" << u"zzz"_s << QStringList();
    }
    void searchAndFilters()
    {
        QFETCH(QString, grid);
        QFETCH(QString, field);
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, {{u"M"_s, u"Mum's \"big\" day"_s, u"2024-01-01"_s, {}, u"01"_s},
                         {u"M"_s, u"c:\\path 100% done"_s, u"2024-01-01"_s, {}, u"02"_s},
                         {u"M"_s, u"plain"_s, u"2024-01-01"_s, {}, u"03"_s}}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* search = window.findChild<QLineEdit*>(field);
        QTest::keyClicks(search, text);
        QCOMPARE(test::taskDescriptions(window.findChild<QTableView*>(grid)), expected);
        const QString counter = child<QLabel>(&window, "Panel_Month")->text();
        // With every row shown the counter gives the total; otherwise it gives shown / total. For
        // example, one match gives "1 / 3   ".
        QCOMPARE(counter, expected.size() == 3 ? u"3   "_s : u"%1 / 3   "_s.arg(expected.size()));
    }

    void searchFoldsEveryLetter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("ASCII text, ASCII rows") << u"PLAIN"_s << QStringList{u"plain"_s};
        QTest::newRow("ASCII text inside a row with other letters") << u"LODIE"_s
                                                                    << QStringList{u"Élodie"_s};
        // "ss" matching "Straße" shows that ß folds to "ss".
        QTest::newRow("ASCII text matching a folded letter") << u"ss"_s
                                                             << QStringList{u"Straße"_s};
        QTest::newRow("accented text, either case") << u"éLO"_s << QStringList{u"Élodie"_s};
        // Case is folded but accents are not stripped, so "elo" does not find "Élodie".
        QTest::newRow("accent is not its bare letter") << u"elo"_s << QStringList();
        // The underscore stands for one folded letter here.
        QTest::newRow("wildcard across a letter") << u"str_"_s << QStringList{u"Straße"_s};
    }
    void searchFoldsEveryLetter()
    {
        QFETCH(QString, text);
        QFETCH(QStringList, expected);
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, {{u"O"_s, u"Élodie"_s, u"2024-01-03"_s},
                         {u"O"_s, u"Straße"_s, u"2024-01-02"_s},
                         {u"O"_s, u"plain"_s, u"2024-01-01"_s}}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        child<QLineEdit>(&window, "Edit_Find_Shot")->setText(text);
        QCOMPARE(test::taskDescriptions(child<QTableView>(&window, "DBGrid_Shot")), expected);
    }

    void kindFiltersAndOrder()
    {
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsTasks(fixture, {{u"Y"_s, u"may"_s, u"2020-05-01"_s, u"05/01"_s, u"NO"_s},
                         {u"Y"_s, u"june"_s, u"2020-06-01"_s, u"06/01"_s, u"NO"_s},
                         {u"W"_s, u"monday"_s, u"2024-01-01"_s, {}, {}, u"Monday"_s},
                         {u"W"_s, u"friday"_s, u"2024-01-05"_s, {}, {}, u"Friday"_s},
                         {u"O"_s, u"early"_s, u"2024-01-10"_s},
                         {u"O"_s, u"late"_s, u"2024-04-10"_s}}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        // With June chosen, only the task dated 06/01 remains.
        child<QComboBox>(&window, "ComboBox_Month")->setCurrentIndex(5); // June
        QCOMPARE(test::taskDescriptions(child<QTableView>(&window, "DBGrid_Year")), QStringList{u"june"_s});
        child<QComboBox>(&window, "ComboBox_dayofweek")->setCurrentIndex(4); // Friday
        QCOMPARE(test::taskDescriptions(child<QTableView>(&window, "DBGrid_Week")), QStringList{u"friday"_s});

        auto* oneShot = child<QTableView>(&window, "DBGrid_Shot");
        // The one-shot list starts from the newest date; SpeedButtonOrderShot turns the order
        // round.
        QCOMPARE(test::taskDescriptions(oneShot), (QStringList{u"late"_s, u"early"_s}));
        click(&window, "SpeedButtonOrderShot");
        QCOMPARE(test::taskDescriptions(oneShot), (QStringList{u"early"_s, u"late"_s}));
        // The period filter takes its two dates in either order.
        child<QDateEdit>(&window, "DateTimePickerPeriodFrom")->setDate(QDate(2024, 5, 1));
        // "From" is later than "To", yet the period still runs from 1 March to 1 May. It keeps the
        // April task and drops the January one.
        child<QDateEdit>(&window, "DateTimePickerPeriodTo")->setDate(QDate(2024, 3, 1));
        child<QCheckBox>(&window, "CheckBoxPeriodShot")->setChecked(true);
        QCOMPARE(test::taskDescriptions(oneShot), QStringList{u"late"_s});
        // Without automatic search only Enter searches.
        child<QCheckBox>(&window, "CheckBoxPeriodShot")->setChecked(false);
        child<QCheckBox>(&window, "CheckBoxAutoFindShot")->click();
        // Turning automatic search off shows a notice message.
        QVERIFY(MessageBox::shownTexts().last().startsWith(u"You have disabled the automatic search"_s));
        auto* search = child<QLineEdit>(&window, "Edit_Find_Shot");
        QTest::keyClicks(search, u"ear"_s);
        // Typing alone does not filter yet, so both rows still show.
        QCOMPARE(test::taskDescriptions(oneShot).size(), 2);
        QTest::keyClick(search, Qt::Key_Return);
        QCOMPARE(test::taskDescriptions(oneShot), QStringList{u"early"_s});
    }
};

QTEST_MAIN(TestAgenda)
#include "tst_agenda_gui.moc"
