/*
 * Drives the month calendar widget with synthetic mouse and key events and pixel checks, and tests
 * the marker that fills it from an archive. Each LitCalendar is resized to a 7 × 7 grid of fixed
 * cells, so a test can turn a date into pixels with cellOf or centreOf and compare the signals
 * sent, the date kept and the colours painted. The marker test inserts rows into a test archive,
 * schedules several refreshes in one pass and checks that only the last one runs. The final test
 * checks the two choice boxes and the options read back from them.
 */
#include "agenda/CalendarMarks.h"
#include "store/SqlDate.h"
#include "support/TestArchive.h"
#include "support/gui/WindowTest.h"
#include "agenda/widgets/CalendarMarker.h"
#include "agenda/widgets/LitCalendar.h"

#include <QComboBox>
#include <QKeyEvent>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;
using namespace brivane;
using agenda::KindChoice;
using agenda::MarkingOptions;
using agenda::MonthMarks;
using agenda::widgets::LitCalendar;

namespace {

// 7 × 7 cells of 32 × 26 pixels.
constexpr int kCellWidth = 32;
constexpr int kCellHeight = 26;

// The size fixes each cell at kCellWidth × kCellHeight, which cellOf and centreOf assume; the date
// picks the month the grid lays out.
void setUpCalendar(LitCalendar& calendar, const QDate& date)
{
    calendar.resize(7 * kCellWidth, 7 * kCellHeight);
    calendar.setDate(date);
}

// The cell of a day in a Monday-first month grid below the row of day names.
QRect cellOf(const QDate& day)
{
    // March 2024 starts on a Friday, dayOfWeek 5, so 1 March has index 4 (column 4, row 1) and 31
    // March index 34 (column 6, row 5); row 0 holds the day names.
    const int index = QDate(day.year(), day.month(), 1).dayOfWeek() - 1 + day.day() - 1;
    return {index % 7 * kCellWidth, (1 + index / 7) * kCellHeight, kCellWidth, kCellHeight};
}

QPoint centreOf(int column, int row)
{
    // Addresses a cell by grid position, so rows can also aim at blank cells and at the day-name
    // row.
    return {column * kCellWidth + kCellWidth / 2, row * kCellHeight + kCellHeight / 2};
}

void sendKey(QWidget* widget, QEvent::Type type, Qt::Key key, bool autoRepeat = false)
{
    // Built and sent by hand rather than through QTest, so the auto-repeat flag can be set on each
    // event.
    QKeyEvent event(type, key, Qt::NoModifier, QString(), autoRepeat);
    QCoreApplication::sendEvent(widget, &event);
}

void insertTask(QSqlDatabase db, const QString& flag, const QDate& datefull, const QString& dayofmonth,
                const QString& dayofweek)
{
    // Each row has id 'task', with sospeso and flagscad 'N'; only flag and the three day columns
    // vary between calls.
    QSqlQuery query(db);
    QVERIFY(
        query.prepare(u"INSERT INTO BRarc66 (id, flag, datefull, dayofmonth, dayofweek, sospeso, flagscad) "
                      "VALUES ('task', :flag, :datefull, :dayofmonth, :dayofweek, 'N', 'N')"_s));
    query.bindValue(u":flag"_s, flag);
    query.bindValue(u":datefull"_s, store::toSqlDate(datefull));
    query.bindValue(u":dayofmonth"_s, dayofmonth);
    query.bindValue(u":dayofweek"_s, dayofweek);
    QVERIFY2(query.exec(), qPrintable(query.lastError().text()));
}

} // namespace

class LitCalendarTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void click_data();
    void click();
    void doubleClick();
    void keys_data();
    void keys();
    void heldKeyReportsWhereItStops();
    void painting_data();
    void painting();
    void oneRunPerPass();
    void choices();
};

void LitCalendarTest::initTestCase()
{
    test::scriptPlatform({});
}

void LitCalendarTest::click_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<QDate>("expected"); // invalid: the click picks no day

    // March 2024 starts on a Friday and ends on a Sunday.
    QTest::newRow("first day") << centreOf(4, 1) << Qt::LeftButton << QDate(2024, 3, 1);
    QTest::newRow("a Monday") << centreOf(0, 2) << Qt::LeftButton << QDate(2024, 3, 4);
    QTest::newRow("last day") << centreOf(6, 5) << Qt::LeftButton << QDate(2024, 3, 31);
    QTest::newRow("right button") << centreOf(2, 3) << Qt::RightButton << QDate(2024, 3, 13);
    // QPoint(32, 52) is the first pixel of column 1, row 2, which is index 8 under cellOf, i.e. 5
    // March; a cell's top left edge belongs to that cell.
    QTest::newRow("cell's top left pixel")
        << QPoint(kCellWidth, 2 * kCellHeight) << Qt::LeftButton << QDate(2024, 3, 5);
    QTest::newRow("day names") << centreOf(4, 0) << Qt::LeftButton << QDate();
    QTest::newRow("blank before the first") << centreOf(3, 1) << Qt::LeftButton << QDate();
    QTest::newRow("blank after the last") << centreOf(0, 6) << Qt::LeftButton << QDate();
    // The middle button picks nothing, while the right button picks like the left one and is
    // reported in the signal's second argument.
    QTest::newRow("middle button") << centreOf(4, 1) << Qt::MiddleButton << QDate();
}

void LitCalendarTest::click()
{
    QFETCH(QPoint, point);
    QFETCH(Qt::MouseButton, button);
    QFETCH(QDate, expected);

    const QDate shown(2024, 3, 17);
    LitCalendar calendar;
    setUpCalendar(calendar, shown);
    QSignalSpy clicked(&calendar, &LitCalendar::dateClicked);

    QTest::mouseClick(&calendar, button, {}, point);

    // When no day is hit, no signal is sent and the date stays 17 March.
    if (!expected.isValid()) {
        QCOMPARE(clicked.count(), 0);
        QCOMPARE(calendar.date(), shown);
        return;
    }
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(clicked.at(0).at(0).toDate(), expected);
    QCOMPARE(clicked.at(0).at(1).value<Qt::MouseButton>(), button);
    QCOMPARE(calendar.date(), expected);
}

void LitCalendarTest::doubleClick()
{
    LitCalendar calendar;
    setUpCalendar(calendar, QDate(2024, 3, 17));
    QSignalSpy doubleClicked(&calendar, &LitCalendar::dateDoubleClicked);

    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, cellOf(QDate(2024, 3, 22)).center());
    // The second double-click lands on row 6, below 31 March, and must add no signal.
    QTest::mouseDClick(&calendar, Qt::LeftButton, {}, centreOf(0, 6)); // no day there

    QCOMPARE(doubleClicked.count(), 1);
    QCOMPARE(doubleClicked.at(0).at(0).toDate(), QDate(2024, 3, 22));
    QCOMPARE(calendar.date(), QDate(2024, 3, 22));
}

void LitCalendarTest::keys_data()
{
    QTest::addColumn<QDate>("from");
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QDate>("expected");

    QTest::newRow("right in the month") << QDate(2024, 3, 10) << Qt::Key_Right << QDate(2024, 3, 11);
    // Moves that leave the month carry on into the neighbouring one with its real length: 29
    // February in leap 2024, and PageUp from January lands on 31 December 2023.
    QTest::newRow("right past the month's end") << QDate(2024, 1, 31) << Qt::Key_Right << QDate(2024, 2, 1);
    QTest::newRow("left before the month's start") << QDate(2024, 3, 1) << Qt::Key_Left << QDate(2024, 2, 29);
    QTest::newRow("up a week into the previous month")
        << QDate(2024, 3, 3) << Qt::Key_Up << QDate(2024, 2, 25);
    QTest::newRow("down a week into the next month")
        << QDate(2024, 3, 28) << Qt::Key_Down << QDate(2024, 4, 4);
    QTest::newRow("page down: first of next month")
        << QDate(2024, 1, 31) << Qt::Key_PageDown << QDate(2024, 2, 1);
    QTest::newRow("page up: last of previous month")
        << QDate(2024, 3, 1) << Qt::Key_PageUp << QDate(2024, 2, 29);
    QTest::newRow("page up across the year") << QDate(2024, 1, 15) << Qt::Key_PageUp << QDate(2023, 12, 31);
}

void LitCalendarTest::keys()
{
    QFETCH(QDate, from);
    QFETCH(Qt::Key, key);
    QFETCH(QDate, expected);

    LitCalendar calendar;
    setUpCalendar(calendar, from);
    QSignalSpy keyed(&calendar, &LitCalendar::dateKeyed);

    QTest::keyClick(&calendar, key);

    QCOMPARE(keyed.count(), 1);
    QCOMPARE(keyed.at(0).at(0).toDate(), expected);
    QCOMPARE(calendar.date(), expected);
    // The grid now lays out the new date's month.
    QCOMPARE(calendar.dateAt(cellOf(expected).center()), expected);
}

void LitCalendarTest::heldKeyReportsWhereItStops()
{
    LitCalendar calendar;
    setUpCalendar(calendar, QDate(2024, 3, 10));
    QSignalSpy keyed(&calendar, &LitCalendar::dateKeyed);

    // One press, two auto-repeat release/press pairs and a final release make three steps, 10 to
    // 13 March; no dateKeyed signal is expected while the key is held.
    sendKey(&calendar, QEvent::KeyPress, Qt::Key_Right);
    for (int repeat = 0; repeat < 2; ++repeat) {
        sendKey(&calendar, QEvent::KeyRelease, Qt::Key_Right, true);
        sendKey(&calendar, QEvent::KeyPress, Qt::Key_Right, true);
    }
    QCOMPARE(keyed.count(), 0);
    sendKey(&calendar, QEvent::KeyRelease, Qt::Key_Right);
    // Key_A moves nothing, and the count expected afterwards is one, carrying 13 March, the date
    // where the held key stopped.
    QTest::keyClick(&calendar, Qt::Key_A);

    QCOMPARE(keyed.count(), 1);
    QCOMPARE(keyed.at(0).at(0).toDate(), QDate(2024, 3, 13));
}

void LitCalendarTest::painting_data()
{
    QTest::addColumn<QDate>("day");
    QTest::addColumn<QPoint>("offset"); // from the cell's top left corner
    QTest::addColumn<bool>("borders");
    QTest::addColumn<QColor>("expected");

    const QColor light(0x9D, 0x9D, 0xCE);
    const QColor oneShot(0xD2, 0xA6, 0xA6);
    const QColor monthly(0x54, 0xA5, 0x58);
    const QDate lit(2024, 3, 10);                 // one-shot and monthly tasks
    // The squares lie in a row near the bottom of the cell, y = 26 − 2 − 3 = 21 from its top; the
    // data rows place one square every 7 pixels in the order one-shot, yearly, monthly, weekly,
    // and probe 3 pixels inside each.
    const QPoint squares(0, kCellHeight - 2 - 3); // the middle row of the squares

    QTest::newRow("lit day") << lit << QPoint(kCellWidth - 4, 2) << true << light;
    QTest::newRow("one-shot square") << lit << squares + QPoint(3, 0) << true << oneShot;
    // With borders on, the square's left edge pixel is black; with borders off the same pixel
    // takes the square's colour.
    QTest::newRow("one-shot square's border") << lit << squares + QPoint(0, 0) << true << QColor(Qt::black);
    QTest::newRow("square without border") << lit << squares + QPoint(0, 0) << false << oneShot;
    QTest::newRow("no yearly task: no square") << lit << squares + QPoint(7 + 3, 0) << true << light;
    QTest::newRow("monthly square") << lit << squares + QPoint(14 + 3, 0) << true << monthly;
    QTest::newRow("no weekly task: no square") << lit << squares + QPoint(21 + 3, 0) << true << light;
    // 11 March has no task, so even the row of squares stays white.
    QTest::newRow("unlit day") << QDate(2024, 3, 11) << squares + QPoint(3, 0) << true << QColor(Qt::white);
    // 20 March is the date the calendar shows and has a weekly task; the row expects blue at the
    // probed pixel instead of the light colour.
    QTest::newRow("viewed lit day") << QDate(2024, 3, 20) << QPoint(kCellWidth - 4, 2) << true
                                    << QColor(Qt::blue);
}

void LitCalendarTest::painting()
{
    QFETCH(QDate, day);
    QFETCH(QPoint, offset);
    QFETCH(bool, borders);
    QFETCH(QColor, expected);

    LitCalendar calendar;
    setUpCalendar(calendar, QDate(2024, 3, 20));
    // Marks cover March 2024; the flags "M", "O" and "W" light 10 and 20 March, and the kind
    // colours come from the built-in table.
    MonthMarks marks(QDate(2024, 3, 1));
    marks.addTask(QDate(2024, 3, 10), u"M"_s);
    marks.addTask(QDate(2024, 3, 10), u"O"_s);
    marks.addTask(QDate(2024, 3, 20), u"W"_s);
    calendar.setMarks(marks);
    calendar.setLightColor(QColor(0x9D, 0x9D, 0xCE));
    calendar.setKindColors(agenda::builtInKindColors());
    calendar.setKindBorders(borders);

    const QImage image = calendar.grab().toImage();
    QCOMPARE(image.pixelColor(cellOf(day).topLeft() + offset), expected);
}

void LitCalendarTest::oneRunPerPass()
{
    test::TestArchive archive;
    // The rows cover the kinds the refreshes choose between: monthly on the 15th, weekly on
    // Fridays, one-shot on 10 February.
    insertTask(archive.db(), u"M"_s, QDate(2024, 1, 1), u"15"_s, {});
    insertTask(archive.db(), u"W"_s, QDate(2024, 1, 1), {}, u"Friday"_s);
    insertTask(archive.db(), u"O"_s, QDate(2024, 2, 10), {}, {});

    LitCalendar calendar;
    agenda::widgets::CalendarMarker marker(&calendar, archive.archive().connectionName());
    // Nine section colours are set and only index 2 differs, so the light colour after the run
    // shows which section drove it.
    QStringList sections(9, u"clSilver"_s);
    sections[2] = u"$0058A554"_s; // Monthly
    marker.setSectionColors(sections);
    // The two timers are found by object name to see which one a schedule call leaves running.
    auto* highlightTimer = marker.findChild<QTimer*>(u"TimerNERO"_s);
    auto* excludeTimer = marker.findChild<QTimer*>(u"TimerEscludiNero"_s);
    QVERIFY(highlightTimer && excludeTimer);
    QSignalSpy runs(&marker, &agenda::widgets::CalendarMarker::marked);

    // Three Today refreshes in one pass of the event loop.
    marker.schedule(QDate(2024, 2, 10), {});
    // A request with an exclusion starts the exclusion timer; the next request, with a highlight,
    // starts the highlight timer and stops the other.
    marker.schedule(QDate(2024, 3, 5), {KindChoice::Any, KindChoice::Weekly, false});
    QVERIFY(excludeTimer->isActive());
    QVERIFY(!highlightTimer->isActive());
    marker.schedule(QDate(2024, 3, 8), {KindChoice::Monthly, KindChoice::Any, false});
    QVERIFY(highlightTimer->isActive());
    QVERIFY(!excludeTimer->isActive());
    QCOMPARE(runs.count(), 0);

    // Three requests in one pass end in a single marked signal, none before the event loop runs.
    QTRY_COMPARE(runs.count(), 1);
    QVERIFY(!marker.isPending()); // nothing left that could run again
    QCOMPARE(runs.count(), 1);
    // The last request counts: March, monthly tasks only, in the Monthly colour.
    QCOMPARE(calendar.marks().litDays(), QList<QDate>{QDate(2024, 3, 15)});
    // M sits in the third place, the monthly place in the square order the painting rows use.
    QCOMPARE(calendar.marks().markText(QDate(2024, 3, 15)), u"XXMX"_s);
    QCOMPARE(calendar.lightColor(), QColor(0x54, 0xA5, 0x58));
}

void LitCalendarTest::choices()
{
    QComboBox highlights;
    QComboBox exclude;
    QStringList seenAtRefresh;
    // The callback records both boxes' captions each time a refresh is asked for.
    agenda::widgets::setUpMarkingChoices(&highlights, &exclude, [&] {
        seenAtRefresh << highlights.currentText() + u" / "_s + exclude.currentText();
    });
    QCOMPARE(highlights.currentText(), u"All"_s);
    QCOMPARE(exclude.currentText(), u"None"_s);

    // These two programmatic changes record nothing; only the key clicks below produce entries.
    // The expected strings also show that picking in one box puts the other back to All or None
    // before the refresh runs.
    exclude.setCurrentIndex(exclude.findText(u"Weekly"_s));
    highlights.setCurrentIndex(highlights.findText(u"Monthly"_s));
    QTest::keyClick(&highlights, Qt::Key_Down); // the user picks "Weekly"
    QTest::keyClick(&exclude, Qt::Key_Down);    // then "One Shot"

    QCOMPARE(seenAtRefresh, (QStringList{u"Weekly / None"_s, u"All / One Shot"_s}));
    // The third argument comes back as the options' last field.
    QCOMPARE(agenda::widgets::markingOptions(&highlights, &exclude, true),
             (MarkingOptions{KindChoice::Any, KindChoice::OneShot, true}));
}

QTEST_MAIN(LitCalendarTest)
#include "tst_litcalendar_gui.moc"
