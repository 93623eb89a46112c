#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QHeaderView>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

#include <sqlite3.h>

using namespace brivane;
using namespace Qt::StringLiterals;

namespace {

// Far more rows than any list reads in one page.
constexpr int kRows = 700;

// kRows tasks of each kind, all of them on 2024-03-06 (a Wednesday), and
// kRows contacts, notes and to-dos, in the home the window starts on.
bool holdsLongLists(const test::WindowHome& home)
{
    QList<QVariantMap> tasks;
    for (const QString& flag : {u"O"_s, u"Y"_s, u"M"_s, u"W"_s}) {
        for (int i = 0; i < kRows; ++i) {
            tasks << QVariantMap{
                {u"flag"_s, flag},
                {u"id"_s, u"%1 task %2"_s.arg(flag).arg(i, 4, 10, QLatin1Char('0'))},
                {u"note"_s, u"a note"_s},
                {u"datefull"_s, flag == u"O" ? u"2024-03-06"_s : u"2020-03-06"_s},
                {u"data"_s, u"03/06"_s},
                {u"dayofmonth"_s, flag == u"M" ? u"06"_s : flag == u"Y" ? u"NO"_s : QString()},
                {u"dayofweek"_s, flag == u"W" ? u"Wednesday"_s : QString()},
                {u"dayindex"_s, flag == u"W" ? QVariant(3) : QVariant()},
                {u"orario"_s, u"09:00"_s},
                {u"orario2"_s, u"  :  "_s},
                {u"fatto"_s, u"1600-01-01"_s},
                {u"flagfatto"_s, u"N"_s},
                {u"sospeso"_s, u"N"_s},
                {u"flagscad"_s, u"N"_s}};
        }
    }
    QList<QVariantMap> contacts, notes, toDos;
    for (int i = 0; i < kRows; ++i) {
        const QString number = u"%1"_s.arg(i, 4, 10, QLatin1Char('0'));
        contacts << QVariantMap{{u"ragsoc"_s, QString(u"Contact "_s + number)}, {u"note"_s, u"x"_s}};
        notes << QVariantMap{{u"id"_s, QString(u"Note "_s + number)}, {u"note"_s, u"text"_s}, {u"gruppo"_s, u""_s}};
        toDos << QVariantMap{{u"id"_s, QString(u"To do "_s + number)},
                             {u"note"_s, u""_s},
                             {u"priority"_s, 1},
                             {u"flag"_s, u"N"_s},
                             {u"percento"_s, 0}};
    }
    return home.prepare() && home.insert(u"BRarc66"_s, tasks) && home.insert(u"BRcon63"_s, contacts) &&
           home.insert(u"BRnot80"_s, notes) && home.insert(u"BRtod63"_s, toDos);
}

// Another machine of the shared archive: its own connection, which gives up
// at once instead of waiting when the file is locked.
int writeFromAnotherConnection(const QString& file)
{
    sqlite3* db = nullptr;
    if (sqlite3_open_v2(file.toUtf8().constData(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK)
        return SQLITE_CANTOPEN;
    sqlite3_busy_timeout(db, 0);
    const int status = sqlite3_exec(db,
                                    "BEGIN IMMEDIATE; INSERT INTO BRarc66 (id, flag, datefull) "
                                    "VALUES ('from the other machine', 'O', '2030-01-01'); COMMIT;",
                                    nullptr, nullptr, nullptr);
    if (status != SQLITE_OK)
        sqlite3_exec(db, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(db);
    return status;
}

void settle()
{
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
}

} // namespace

class TestIdleLists : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        test::scriptPlatform(test::kWindowDoubles);
    }

    void idleListLetsAnotherMachineWrite_data()
    {
        test::addListGridRows();
    }
    // A list scrolled past its first pages keeps no read open: the other
    // machine's write goes through at once, and the list still shows every
    // row it counted.
    void idleListLetsAnotherMachineWrite()
    {
        QFETCH(QString, tab);
        QFETCH(QString, grid);
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsLongLists(fixture));
        shell::MainWindow window({});
        QVERIFY(window.create());
        window.show();
        auto* tabs = window.findChild<QTabWidget*>(u"PageControlMenu"_s);
        auto* page = window.findChild<QWidget*>(tab);
        QVERIFY(tabs && page);
        tabs->setCurrentIndex(tabs->indexOf(page));
        auto* view = window.findChild<QTableView*>(grid);
        QVERIFY(view);
        settle();
        QVERIFY2(view->model()->rowCount() >= kRows, qPrintable(QString::number(view->model()->rowCount())));
        // Past the first pages, not yet at the end: a list that reads lazily
        // would hold its read open here.
        view->scrollTo(view->model()->index(300, 0));
        settle();
        QVERIFY(view->model()->index(300, 0).data().isValid());
        QCOMPARE(writeFromAnotherConnection(fixture.archiveFolder() + u"/boarc.abs"_s), SQLITE_OK);

        view->scrollToBottom();
        view->viewport()->repaint();
        settle();
        QVERIFY(view->model()->index(view->model()->rowCount() - 1, 0).data().isValid());
        QCOMPARE(writeFromAnotherConnection(fixture.archiveFolder() + u"/boarc.abs"_s), SQLITE_OK);
    }

    // Columns fit what they show, also when the list is long and only a
    // sample of its rows is measured.
    void columnsFitTheirContents()
    {
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(10, 0)));
        test::WindowHome fixture;
        QVERIFY(holdsLongLists(fixture));
        shell::MainWindow window({});
        QVERIFY(window.create());
        window.show();
        auto* tabs = window.findChild<QTabWidget*>(u"PageControlMenu"_s);
        tabs->setCurrentIndex(tabs->indexOf(window.findChild<QWidget*>(u"TabSheetWEEK"_s)));
        auto* view = window.findChild<QTableView*>(u"DBGrid_Week"_s);
        settle();
        const QFontMetrics metrics(view->font());
        const auto* model = view->model();
        for (int column = 0; column < model->columnCount(); ++column) {
            if (view->isColumnHidden(column) ||
                view->horizontalHeader()->sectionResizeMode(column) != QHeaderView::ResizeToContents)
                continue;
            const QString shown = model->index(0, column).data().toString();
            QVERIFY2(view->columnWidth(column) >= metrics.horizontalAdvance(shown),
                     qPrintable(model->headerData(column, Qt::Horizontal).toString()));
        }
        const int day = view->horizontalHeader()->logicalIndex(0);
        QCOMPARE(model->index(0, day).data().toString(), u"Wednesday"_s);
        QVERIFY(view->columnWidth(day) >= metrics.horizontalAdvance(u"Wednesday"_s));
    }
};

QTEST_MAIN(TestIdleLists)
#include "tst_idle_lists_gui.moc"
