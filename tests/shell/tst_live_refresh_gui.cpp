#include "platform/widgets/Sound.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

// Another machine writes to the archive the window has open (through a
// connection of its own); the window follows on its one-second clock,
// without "Refresh all", keeping the user's place and never changing what
// is on screen while a dialog is open.

namespace {

const QDate kDay(2024, 3, 6); // a Wednesday

// More rows of each list than its grid shows at once, so it can scroll.
constexpr int kRows = 60;

QVariantMap taskRow(const QString& flag, const QString& id, const QString& time)
{
    return {{u"flag"_s, flag},
            {u"id"_s, id},
            {u"note"_s, u"a note"_s},
            {u"datefull"_s, flag == u"O" ? kDay.toString(Qt::ISODate) : u"2020-03-06"_s},
            {u"data"_s, u"03/06"_s},
            {u"dayofmonth"_s, flag == u"M"   ? u"06"_s
                              : flag == u"Y" ? u"NO"_s
                                             : QString()},
            {u"dayofweek"_s, flag == u"W" ? u"Wednesday"_s : QString()},
            {u"dayindex"_s, flag == u"W" ? QVariant(3) : QVariant()},
            {u"orario"_s, time},
            {u"orario2"_s, u"  :  "_s},
            {u"fatto"_s, u"1600-01-01"_s},
            {u"flagfatto"_s, u"N"_s},
            {u"sospeso"_s, u"N"_s},
            {u"flagscad"_s, u"N"_s},
            {u"anticipa"_s, u"N"_s}};
}

// kRows rows of every list, all tasks on kDay at 09:00 and later.
bool holdsLists(const test::WindowHome& home)
{
    QList<QVariantMap> tasks, contacts, notes, toDos;
    for (int i = 0; i < kRows; ++i) {
        const QString number = u"%1"_s.arg(i, 3, 10, QLatin1Char('0'));
        const QString time =
            u"%1:%2"_s.arg(9 + i / 60, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        for (const QString& flag : {u"O"_s, u"Y"_s, u"M"_s, u"W"_s})
            tasks << taskRow(flag, flag + u" task "_s + number, time);
        contacts << QVariantMap{{u"ragsoc"_s, QString(u"Contact "_s + number)}, {u"note"_s, u"x"_s}};
        notes << QVariantMap{
            {u"id"_s, QString(u"Note "_s + number)}, {u"note"_s, u"text"_s}, {u"gruppo"_s, u""_s}};
        toDos << QVariantMap{{u"id"_s, QString(u"To do "_s + number)},
                             {u"note"_s, u""_s},
                             {u"priority"_s, 3},
                             {u"flag"_s, u"N"_s},
                             {u"percento"_s, 0}};
    }
    return home.prepare() && home.insert(u"BRarc66"_s, tasks) && home.insert(u"BRcon63"_s, contacts) &&
           home.insert(u"BRnot80"_s, notes) && home.insert(u"BRtod63"_s, toDos);
}

// The table behind each grid.
QString tableOf(const QString& grid)
{
    if (grid == u"DBGrid_Contact")
        return u"BRcon63"_s;
    if (grid == u"DBGrid_Note")
        return u"BRnot80"_s;
    if (grid == u"DBGrid_ToDo")
        return u"BRtod63"_s;
    return u"BRarc66"_s;
}

// What another machine adds to each list: a row that sorts above the rows
// the list holds.
QVariantMap rowValuesAddedElsewhere(const QString& grid)
{
    if (grid == u"DBGrid_Contact")
        return {{u"ragsoc"_s, u"Aaron added elsewhere"_s}, {u"note"_s, u"x"_s}};
    if (grid == u"DBGrid_Note")
        return {{u"id"_s, u"A note added elsewhere"_s}, {u"note"_s, u"text"_s}, {u"gruppo"_s, u""_s}};
    if (grid == u"DBGrid_ToDo")
        return {{u"id"_s, u"A to do added elsewhere"_s},
                {u"note"_s, u""_s},
                {u"priority"_s, 5}, // the list puts higher priorities first
                {u"flag"_s, u"N"_s},
                {u"percento"_s, 0}};
    const QString flag = grid == u"DBGrid_Year"    ? u"Y"_s
                         : grid == u"DBGrid_Month" ? u"M"_s
                         : grid == u"DBGrid_Week"  ? u"W"_s
                                                   : u"O"_s;
    return taskRow(flag, u"added elsewhere"_s, u"08:00"_s);
}

// Every text a row shows, to know it again after the list was read anew.
QString rowText(const QTableView* view, int row)
{
    QStringList texts;
    for (int column = 0; column < view->model()->columnCount(); ++column)
        texts << view->model()->index(row, column).data().toString();
    return texts.join(u'|');
}

// One second of the window's clock, as its timer runs it.
void tick(const shell::MainWindow& window)
{
    test::fire(&window, "TimerOrologio");
    test::fire(&window, "TimerContolloOrario");
}

struct Opened
{
    QTableView* view = nullptr;
    int selected = -1;
    QString selectedText;
    int scroll = 0;
};

// Shows the tab of `grid`, makes a row far down current and scrolls so that
// it is not at the top.
Opened openScrolled(shell::MainWindow& window, const QString& tab, const QString& grid)
{
    Opened opened;
    auto* tabs = window.findChild<QTabWidget*>(u"PageControlMenu"_s);
    auto* page = window.findChild<QWidget*>(tab);
    if (!tabs || !page)
        return opened;
    tabs->setCurrentIndex(tabs->indexOf(page));
    opened.view = window.findChild<QTableView*>(grid);
    if (!opened.view)
        return opened;
    QTest::qWait(0);
    opened.selected = opened.view->model()->rowCount() - 8;
    opened.view->selectRow(opened.selected);
    opened.view->verticalScrollBar()->setValue(opened.view->verticalScrollBar()->maximum() - 3);
    opened.scroll = opened.view->verticalScrollBar()->value();
    opened.selectedText = rowText(opened.view, opened.selected);
    return opened;
}

} // namespace

class TestLiveRefresh : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::scriptPlatform(test::kWindowDoubles | test::Double::SoundRecording); }

    void init() { test::forgetScripts(); }

    void listsFollowAnotherMachine_data()
    {
        test::addListGridRows();
    }
    // A row another machine adds above the user's place shows at the next
    // second of the clock; the current row stays the same row and the list
    // stays scrolled where it was.
    void listsFollowAnotherMachine()
    {
        QFETCH(QString, tab);
        QFETCH(QString, grid);
        test::MockClock clock(QDateTime(kDay, QTime(7, 0)));
        test::WindowHome home;
        QVERIFY(holdsLists(home));
        shell::MainWindow window({});
        QVERIFY(window.create());
        window.show();
        const Opened opened = openScrolled(window, tab, grid);
        QVERIFY(opened.view);
        const int rows = opened.view->model()->rowCount();
        QVERIFY2(opened.scroll > 0, "the list scrolls");

        QVERIFY(home.insert(tableOf(grid), {rowValuesAddedElsewhere(grid)}));
        tick(window);
        QTRY_COMPARE(opened.view->model()->rowCount(), rows + 1);
        QCOMPARE(opened.view->currentIndex().row(), opened.selected + 1);
        QCOMPARE(rowText(opened.view, opened.view->currentIndex().row()), opened.selectedText);
        QCOMPARE(opened.view->verticalScrollBar()->value(), opened.scroll);
    }

    // While a dialog is open nothing on screen changes; when it closes the
    // change shows, the user's place kept.
    void dialogHoldsTheChangeUntilItCloses()
    {
        test::MockClock clock(QDateTime(kDay, QTime(7, 0)));
        test::WindowHome home;
        QVERIFY(holdsLists(home));
        shell::MainWindow window({});
        QVERIFY(window.create());
        window.show();
        const Opened opened = openScrolled(window, u"TabSheetToDo"_s, u"DBGrid_ToDo"_s);
        QVERIFY(opened.view);
        const int rows = opened.view->model()->rowCount();
        test::click(&window, "SpeedButtonAggToDo");
        QTRY_VERIFY(QApplication::activeModalWidget());
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        QVERIFY(dialog);

        QVERIFY(home.insert(u"BRtod63"_s, {rowValuesAddedElsewhere(u"DBGrid_ToDo"_s)}));
        for (int second = 0; second < 3; ++second) {
            tick(window);
            QTest::qWait(0);
        }
        QCOMPARE(opened.view->model()->rowCount(), rows);
        QCOMPARE(opened.view->currentIndex().row(), opened.selected);

        dialog->reject();
        QTRY_VERIFY(!dialog->isVisible());
        tick(window);
        QTRY_COMPARE(opened.view->model()->rowCount(), rows + 1);
        QCOMPARE(rowText(opened.view, opened.view->currentIndex().row()), opened.selectedText);
        QCOMPARE(opened.view->verticalScrollBar()->value(), opened.scroll);
    }

    // A note with unsaved text keeps the note list as it is (reading it
    // again would ask about the text); the other lists follow meanwhile,
    // the notes once the text is written.
    void unsavedNoteHoldsTheNotesOnly()
    {
        test::MockClock clock(QDateTime(kDay, QTime(7, 0)));
        test::WindowHome home;
        QVERIFY(holdsLists(home));
        shell::MainWindow window({});
        QVERIFY(window.create());
        window.show();
        const Opened notes = openScrolled(window, u"TabSheetNote"_s, u"DBGrid_Note"_s);
        QVERIFY(notes.view);
        const int noteRows = notes.view->model()->rowCount();
        auto* editor = window.findChild<QPlainTextEdit*>(u"Editor"_s);
        QVERIFY(editor);
        editor->moveCursor(QTextCursor::End);
        QTest::keyClicks(editor, u" typed here"_s);
        auto* toDo = window.findChild<QTableView*>(u"DBGrid_ToDo"_s);
        QVERIFY(toDo);
        const int toDoRows = toDo->model()->rowCount();

        QVERIFY(home.insert(u"BRnot80"_s, {rowValuesAddedElsewhere(u"DBGrid_Note"_s)}));
        QVERIFY(home.insert(u"BRtod63"_s, {rowValuesAddedElsewhere(u"DBGrid_ToDo"_s)}));
        tick(window);
        QTRY_COMPARE(toDo->model()->rowCount(), toDoRows + 1);
        QCOMPARE(notes.view->model()->rowCount(), noteRows);
        QVERIFY(editor->toPlainText().endsWith(u" typed here"_s));

        test::click(&window, "SpeedButtonUpdate");
        tick(window);
        QTRY_COMPARE(notes.view->model()->rowCount(), noteRows + 1);
        QCOMPARE(rowText(notes.view, notes.view->currentIndex().row()), notes.selectedText);
        QVERIFY(editor->toPlainText().endsWith(u" typed here"_s));
    }

    // A task another machine adds for later today rings here at its time.
    void taskAddedElsewhereRingsAtItsTime()
    {
        test::WindowHome home;
        QVERIFY(home.prepare());
        test::MockClock clock(QDateTime(kDay, QTime(8, 0)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(window);
        QVERIFY(home.insert(u"BRarc66"_s, {taskRow(u"O"_s, u"dentist"_s, u"08:30"_s)}));
        tick(window);
        platform::Sound::clearPlayed();
        clock.setNow(QDateTime(kDay, QTime(8, 29, 59)));
        tick(window);
        QCOMPARE(test::shownWindowCount(u"TPopupNotifierWindow"_s), 0);
        clock.advanceSeconds(1);
        tick(window);
        QTRY_COMPARE(test::shownWindowCount(u"TPopupNotifierWindow"_s), 1);
        QCOMPARE(platform::Sound::played().size(), 1);
        QString texts;
        for (const QLabel* label : test::shownWindow(u"TPopupNotifierWindow"_s)->findChildren<QLabel*>())
            texts += label->text();
        QVERIFY2(texts.contains(u"dentist"_s), qPrintable(texts));
    }
};

QTEST_MAIN(TestLiveRefresh)
#include "tst_live_refresh_gui.moc"
