/*
 * Tests the geometry behind the reminder popups. PopupCascade decides where each new popup goes
 * from the screen rectangle and the work area left by the taskbar. A set of free functions
 * computes the slide-in and slide-out frames and the background gradient. Data rows script shows
 * and closes and list the rectangle or refusal each show should give, while the slide test
 * rebuilds the whole animation from its step functions and checks every frame. The expected
 * numbers put popups 16 pixels from the work area's vertical edge and 2 from its horizontal edge,
 * with 2 pixels between stacked popups.
 */
#include "reminders/PopupGeometry.h"

#include <QTest>

#include <optional>

using namespace Qt::StringLiterals;
using namespace brivane::reminders;

using Outcome = std::optional<QRect>; // where a show put its popup; nullopt: refused
// Registered so QTest data columns can hold these types.
Q_DECLARE_METATYPE(Outcome)
Q_DECLARE_METATYPE(QList<Outcome>)
Q_DECLARE_METATYPE(brivane::reminders::TaskbarSide)

namespace {

// A refused show, as it appears in the expected lists.
const Outcome refused = std::nullopt;

// freePlaces is left as PopupMetrics starts it; the free-place tests set it after this call.
PopupMetrics metricsOf(QSize size, bool cascade)
{
    PopupMetrics metrics;
    metrics.size = size;
    metrics.cascade = cascade;
    return metrics;
}

// The edge of a popup that lies against the taskbar side.
int anchoredEdge(TaskbarSide side, const QRect& rect)
{
    // The default branch covers Bottom and NoTaskbar alike, matching the "none" slide row, which
    // behaves like a bottom panel; right() and bottom() are QRect's last pixel, left + width - 1.
    switch (side) {
    case TaskbarSide::Left:
        return rect.left();
    case TaskbarSide::Top:
        return rect.top();
    case TaskbarSide::Right:
        return rect.right();
    default:
        return rect.bottom();
    }
}

// The shift that moves a popup by `pixels` towards the taskbar.
QPoint pushedBehindTaskbar(TaskbarSide side, int pixels)
{
    // Positive y is down the screen, so a bottom taskbar pushes by +pixels and a top one by
    // -pixels; NoTaskbar goes with Bottom.
    switch (side) {
    case TaskbarSide::Left:
        return {-pixels, 0};
    case TaskbarSide::Top:
        return {0, -pixels};
    case TaskbarSide::Right:
        return {pixels, 0};
    default:
        return {0, pixels};
    }
}

} // namespace

class TestPopupGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesAndCascades_data();
    void placesAndCascades();
    void freePlacesNeverOverlap_data();
    void freePlacesNeverOverlap();
    void aFreedPlaceIsTakenAgain();
    void taskbarMovingToAnotherSideRestartsTheCascade();
    void slides_data();
    void slides();
    void gradient_data();
    void gradient();
};

// A script of popups shown ('s') and closed ('c') on one desktop; every show
// either lands on a rectangle or is refused for want of room.
void TestPopupGeometry::placesAndCascades_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("cascade");
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<Outcome>>("expected");

    // With a 30 px bottom bar the corner popup sits 16 px from the right (528 + 480 = 1008 = 1024
    // - 16) and 2 px above the work area (606 + 130 = 736 = 738 - 2).
    const QRect screen(0, 0, 1024, 768);
    const QRect bottomBar(0, 0, 1024, 738);
    const QSize reminder(480, 130);

    QTest::newRow("bottom: main window popup in the corner")
        << screen << bottomBar << reminder << false << u"s"_s << QList<Outcome>{QRect(528, 606, 480, 130)};
    QTest::newRow("bottom: without cascading popups share the corner")
        << screen << bottomBar << reminder << false << u"sss"_s
        << QList<Outcome>{QRect(528, 606, 480, 130), QRect(528, 606, 480, 130), QRect(528, 606, 480, 130)};
    // Each step up is 130 + 2: 606, 474, 342, 210, 78; the next would start at -54, above the work
    // area, so it and the show after it are refused.
    QTest::newRow("bottom: cascading upwards until no room is left")
        << screen << bottomBar << reminder << true << u"sssssss"_s
        << QList<Outcome>{QRect(528, 606, 480, 130),
                          QRect(528, 474, 480, 130),
                          QRect(528, 342, 480, 130),
                          QRect(528, 210, 480, 130),
                          QRect(528, 78, 480, 130),
                          refused,
                          refused};
    // After two shows and one close, the next still takes the third place, 342, not the freed one;
    // only with everything closed, as in the next row, does it return to 606.
    QTest::newRow("bottom: one closed popup, the next still goes above the others")
        << screen << bottomBar << reminder << true << u"sscs"_s
        << QList<Outcome>{QRect(528, 606, 480, 130), QRect(528, 474, 480, 130), QRect(528, 342, 480, 130)};
    QTest::newRow("bottom: all closed, the cascade starts again in the corner")
        << screen << bottomBar << reminder << true << u"ssccs"_s
        << QList<Outcome>{QRect(528, 606, 480, 130), QRect(528, 474, 480, 130), QRect(528, 606, 480, 130)};
    // A close with none open is expected to do no harm: the next show starts in the corner again.
    QTest::newRow("bottom: closing more popups than are open")
        << screen << bottomBar << reminder << true << u"sccs"_s
        << QList<Outcome>{QRect(528, 606, 480, 130), QRect(528, 606, 480, 130)};

    // A 32 px top bar: popups start 2 px below it at 34 and go down by 202; a fourth would end at
    // 640 + 200 = 840, past the 800 bottom.
    QTest::newRow("top: cascading downwards until no room is left")
        << QRect(0, 0, 1280, 800) << QRect(0, 32, 1280, 768) << QSize(300, 200) << true << u"ssss"_s
        << QList<Outcome>{QRect(964, 34, 300, 200), QRect(964, 236, 300, 200), QRect(964, 438, 300, 200),
                          refused};
    QTest::newRow("top: a tall bar leaves less room below")
        << QRect(0, 0, 1280, 800) << QRect(0, 300, 1280, 500) << QSize(300, 200) << true << u"sss"_s
        << QList<Outcome>{QRect(964, 302, 300, 200), QRect(964, 504, 300, 200), refused};

    // A 48 px left dock gives x = 48 + 16 = 64; the corner is the bottom-left, 768 - 2 - 150 =
    // 616, stacking up by 152 to 8.
    QTest::newRow("left: bottom-left corner, stacking upwards")
        << screen << QRect(48, 0, 976, 768) << QSize(200, 150) << true << u"ssssss"_s
        << QList<Outcome>{QRect(64, 616, 200, 150), QRect(64, 464, 200, 150), QRect(64, 312, 200, 150),
                          QRect(64, 160, 200, 150), QRect(64, 8, 200, 150),   refused};
    QTest::newRow("right: bottom-right corner, stacking upwards")
        << screen << QRect(0, 0, 960, 768) << QSize(200, 150) << true << u"ssssss"_s
        << QList<Outcome>{QRect(744, 616, 200, 150), QRect(744, 464, 200, 150), QRect(744, 312, 200, 150),
                          QRect(744, 160, 200, 150), QRect(744, 8, 200, 150),   refused};

    // Screen and work area are equal, and the popups go to the bottom-right corner as for a bottom
    // panel: 800 - 16 - 148 = 636 and 600 - 2 - 121 = 477.
    QTest::newRow("none: bottom-right corner of the whole screen")
        << QRect(0, 0, 800, 600) << QRect(0, 0, 800, 600) << QSize(148, 121) << true << u"sssss"_s
        << QList<Outcome>{QRect(636, 477, 148, 121), QRect(636, 354, 148, 121), QRect(636, 231, 148, 121),
                          QRect(636, 108, 148, 121), refused};
    // Empty rectangles: each show gives an empty QRect and none is refused.
    QTest::newRow("unknown: no screen, shown unplaced, never out of room")
        << QRect() << QRect() << reminder << true << u"sss"_s << QList<Outcome>{QRect(), QRect(), QRect()};

    // Positions follow the screen's origin: 1920 + 1280 - 16 - 480 = 2704 and 984 - 2 - 130 = 852.
    QTest::newRow("second monitor with a bottom panel")
        << QRect(1920, 0, 1280, 1024) << QRect(1920, 0, 1280, 984) << reminder << false << u"s"_s
        << QList<Outcome>{QRect(2704, 852, 480, 130)};
    // A top panel of 1107 - 1080 = 27 px on a screen starting at y 1080: the first popup is at
    // 1109, the second 132 lower.
    QTest::newRow("monitor below another, top panel")
        << QRect(0, 1080, 1920, 1080) << QRect(0, 1107, 1920, 1053) << reminder << true << u"ss"_s
        << QList<Outcome>{QRect(1424, 1109, 480, 130), QRect(1424, 1241, 480, 130)};
    // Both a top strip (27 px) and a left strip (64 px) are cut from the work area; the thicker
    // left one counts as the taskbar, so the popup goes to x = 64 + 16 = 80 and y = 1080 - 2 - 130
    // = 948.
    QTest::newRow("top bar and a thicker left dock: the dock is the taskbar")
        << QRect(0, 0, 1920, 1080) << QRect(64, 27, 1856, 1053) << reminder << false << u"s"_s
        << QList<Outcome>{QRect(80, 948, 480, 130)};
}

void TestPopupGeometry::placesAndCascades()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, workArea);
    QFETCH(QSize, size);
    QFETCH(bool, cascade);
    QFETCH(QString, script);
    QFETCH(QList<Outcome>, expected);

    PopupCascade popups;
    const PopupMetrics metrics = metricsOf(size, cascade);
    QList<Outcome> outcomes;
    // 'c' calls release() with no rectangle; every other character is a show.
    for (const QChar step : script) {
        if (step == u'c') {
            popups.release();
            continue;
        }
        const std::optional<PopupPlacement> placement = popups.place({screen, workArea}, metrics);
        outcomes << (placement ? Outcome(placement->rect) : refused);
    }
    QCOMPARE(outcomes, expected);
}

// The reminders' popups of one moment: each takes the free place nearest
// the corner, in columns away from the taskbar side, and none covers another;
// when no place is left the next one is refused (its owner keeps it waiting).
void TestPopupGeometry::freePlacesNeverOverlap_data()
{
    QTest::addColumn<QRect>("screen");
    QTest::addColumn<QRect>("workArea");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QList<Outcome>>("expected");

    const QSize reminder(480, 130);
    QList<Outcome> twoColumns;
    // Columns sit at 1280 - 16 - 480 = 784 and 784 - 482 = 302, and rows run up from 770 - 2 - 130
    // = 638 by 132. A sixth row would start at -22, so each column holds five and the eleventh
    // show is refused.
    for (int x : {784, 302}) {
        for (int y : {638, 506, 374, 242, 110})
            twoColumns << QRect(x, y, 480, 130);
    }
    QTest::newRow("bottom panel, 1280 x 800: ten in two columns, the eleventh waits")
        << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 770) << reminder << (twoColumns << refused);
    // Without a panel the first row is at 668 and the sixth at 8, so six fit before the next
    // column.
    QTest::newRow("no panel, 1280 x 800: six to a column")
        << QRect(0, 0, 1280, 800) << QRect(0, 0, 1280, 800) << reminder
        << QList<Outcome>{QRect(784, 668, 480, 130), QRect(784, 536, 480, 130), QRect(784, 404, 480, 130),
                          QRect(784, 272, 480, 130), QRect(784, 140, 480, 130), QRect(784, 8, 480, 130),
                          QRect(302, 668, 480, 130)};
    // With the dock on the left, the second column is 200 + 2 further right, at 266.
    QTest::newRow("left dock: the next column is further right")
        << QRect(0, 0, 1024, 768) << QRect(48, 0, 976, 768) << QSize(200, 150)
        << QList<Outcome>{QRect(64, 616, 200, 150), QRect(64, 464, 200, 150), QRect(64, 312, 200, 150),
                          QRect(64, 160, 200, 150), QRect(64, 8, 200, 150),   QRect(266, 616, 200, 150)};
    QTest::newRow("top panel: downwards, then the next column")
        << QRect(0, 0, 1280, 800) << QRect(0, 32, 1280, 768) << QSize(300, 200)
        << QList<Outcome>{QRect(964, 34, 300, 200), QRect(964, 236, 300, 200), QRect(964, 438, 300, 200),
                          QRect(662, 34, 300, 200)};
    // A popup taller than the work area still takes the corner, at y = 738 - 2 - 760 = -24; the
    // second finds no place.
    QTest::newRow("taller than the work area: the first in the corner, the next waits")
        << QRect(0, 0, 1024, 768) << QRect(0, 0, 1024, 738) << QSize(480, 760)
        << QList<Outcome>{QRect(528, -24, 480, 760), refused};
}

void TestPopupGeometry::freePlacesNeverOverlap()
{
    QFETCH(QRect, screen);
    QFETCH(QRect, workArea);
    QFETCH(QSize, size);
    QFETCH(QList<Outcome>, expected);

    PopupCascade popups;
    PopupMetrics metrics = metricsOf(size, true);
    metrics.freePlaces = true;
    QList<Outcome> outcomes;
    QList<QRect> placed;
    // Each placement is compared with all earlier ones; refused shows place nothing and are
    // skipped.
    for (int i = 0; i < expected.size(); ++i) {
        const std::optional<PopupPlacement> placement = popups.place({screen, workArea}, metrics);
        outcomes << (placement ? Outcome(placement->rect) : refused);
        if (!placement)
            continue;
        for (const QRect& other : std::as_const(placed))
            QVERIFY2(!other.intersects(placement->rect), qPrintable(u"popup %1 covers another"_s.arg(i + 1)));
        placed << placement->rect;
    }
    QCOMPARE(outcomes, expected);
}

// A closed popup's place is taken by the next one, whatever its height; a
// place too small for it is passed over.
void TestPopupGeometry::aFreedPlaceIsTakenAgain()
{
    const DesktopAreas desktop{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 770)};
    PopupMetrics metrics = metricsOf(QSize(480, 130), true);
    metrics.freePlaces = true;
    PopupCascade popups;
    QVERIFY(popups.place(desktop, metrics));
    const QRect second = popups.place(desktop, metrics)->rect;
    const QRect third = popups.place(desktop, metrics)->rect;
    QCOMPARE(third, QRect(784, 374, 480, 130));
    // release(rect) frees that place, and the next show of the same size takes it back.
    popups.release(second);
    QCOMPARE(popups.openCount(), 2);
    QCOMPARE(popups.place(desktop, metrics)->rect, second);
    popups.release(second);
    // A taller popup does not fit between the first and the third: it goes above them.
    metrics.size = QSize(480, 200);
    // The freed gap between the third (ending at 504) and the first (starting at 638) is 134 px,
    // too small for 200, so the popup goes above the third: 374 - 2 - 200 = 172.
    QCOMPARE(popups.place(desktop, metrics)->rect, QRect(784, 172, 480, 200));
    metrics.size = QSize(480, 100);
    // A 100 px popup fits the gap and sits against the one below it: 638 - 2 - 100 = 536.
    QCOMPARE(popups.place(desktop, metrics)->rect, QRect(784, 536, 480, 100));
}

void TestPopupGeometry::taskbarMovingToAnotherSideRestartsTheCascade()
{
    const QRect screen(0, 0, 1024, 768);
    const DesktopAreas bottom{screen, QRect(0, 0, 1024, 738)};
    const DesktopAreas top{screen, QRect(0, 30, 1024, 738)};
    const PopupMetrics metrics = metricsOf(QSize(480, 130), true);

    PopupCascade popups;
    QCOMPARE(popups.place(bottom, metrics)->rect, QRect(528, 606, 480, 130));
    QCOMPARE(popups.place(bottom, metrics)->rect, QRect(528, 474, 480, 130));
    // The work area now leaves a 30 px bar on top, so the cascade restarts at 30 + 2 = 32 and only
    // this popup counts as open; going back to the bottom restarts in the corner.
    QCOMPARE(popups.place(top, metrics)->rect, QRect(528, 32, 480, 130));
    QCOMPARE(popups.openCount(), 1);
    QCOMPARE(popups.place(bottom, metrics)->rect, QRect(528, 606, 480, 130));
}

// A popup grows out of its taskbar-side edge in steps of the scroll speed and
// shrinks back into it; the content slides along with the moving edge.
void TestPopupGeometry::slides_data()
{
    QTest::addColumn<TaskbarSide>("side");
    QTest::addColumn<QRect>("finalRect");
    QTest::addColumn<int>("speed");
    QTest::addColumn<QRect>("firstFrame");
    QTest::addColumn<QPoint>("firstContentOffset");
    QTest::addColumn<QRect>("secondFrame");
    QTest::addColumn<int>("growSteps");
    QTest::addColumn<QRect>("lastShrunkFrame");
    QTest::addColumn<int>("shrinkSteps");

    // At speed 9 a 130 px popup grows 1, 10, 19 ... and is capped at 130 after 15 steps (1 + 9 *
    // 15 = 136). It shrinks 130, 121 ... 4 in 15 frames, since 4 - 9 drops below 1 and ends it.
    QTest::newRow("bottom: main window popup")
        << TaskbarSide::Bottom << QRect(528, 606, 480, 130) << 9 << QRect(528, 735, 480, 1) << QPoint(0, 0)
        << QRect(528, 726, 480, 10) << 15 << QRect(528, 732, 480, 4) << 15;
    QTest::newRow("none: like a bottom panel")
        << TaskbarSide::NoTaskbar << QRect(636, 477, 148, 121) << 9 << QRect(636, 597, 148, 1) << QPoint(0, 0)
        << QRect(636, 588, 148, 10) << 14 << QRect(636, 594, 148, 4) << 14;
    // Top: 200 px takes 23 steps of 9, since 1 + 9 * 22 = 199 is one short; at thickness 1 the
    // content is shifted up by the 199 px not yet shown, and shrinking ends at 200 - 9 * 22 = 2.
    QTest::newRow("top") << TaskbarSide::Top << QRect(964, 34, 300, 200) << 9 << QRect(964, 34, 300, 1)
                         << QPoint(0, -199) << QRect(964, 34, 300, 10) << 23 << QRect(964, 34, 300, 2) << 23;
    QTest::newRow("left") << TaskbarSide::Left << QRect(64, 616, 200, 150) << 9 << QRect(64, 616, 1, 150)
                          << QPoint(-199, 0) << QRect(64, 616, 10, 150) << 23 << QRect(64, 616, 2, 150) << 23;
    // Right: the first frame is the popup's last column, 744 + 200 - 1 = 943, and it grows
    // leftwards, so the content needs no offset.
    QTest::newRow("right") << TaskbarSide::Right << QRect(744, 616, 200, 150) << 9 << QRect(943, 616, 1, 150)
                           << QPoint(0, 0) << QRect(934, 616, 10, 150) << 23 << QRect(942, 616, 2, 150) << 23;
    // A 40 px step on a 20 px popup reaches full height in one step, and one shrink frame ends it.
    QTest::newRow("a step wider than the popup")
        << TaskbarSide::Bottom << QRect(10, 10, 50, 20) << 40 << QRect(10, 29, 50, 1) << QPoint(0, 0)
        << QRect(10, 10, 50, 20) << 1 << QRect(10, 10, 50, 20) << 1;
    // A speed of 0 still moves one pixel per step: 1, 2, 3 growing and 3, 2, 1 shrinking, ending
    // at a thickness of 1.
    QTest::newRow("no speed still moves")
        << TaskbarSide::Bottom << QRect(0, 0, 10, 3) << 0 << QRect(0, 2, 10, 1) << QPoint(0, 0)
        << QRect(0, 1, 10, 2) << 2 << QRect(0, 2, 10, 1) << 3;
}

void TestPopupGeometry::slides()
{
    QFETCH(TaskbarSide, side);
    QFETCH(QRect, finalRect);
    QFETCH(int, speed);

    // Thickness is measured across the taskbar side: the height for top and bottom, the width for
    // left and right, as the left and top rows show.
    const int full = fullThickness(side, finalRect.size());
    QList<QRect> grow;
    // Grows from 1; the frame at full thickness is included and ends the loop.
    for (int thickness = 1;; thickness = grownThickness(thickness, full, speed)) {
        const QRect frame = revealedRect(side, finalRect, thickness);
        grow << frame;
        // The content is the whole popup pushed back behind the taskbar by the
        // part not shown yet, so it slides out instead of unrolling.
        const QRect content(frame.topLeft() + contentOffset(side, finalRect.size(), thickness),
                            finalRect.size());
        QCOMPARE(content, finalRect.translated(pushedBehindTaskbar(side, full - thickness)));
        if (thickness >= full)
            break;
    }
    QTEST(contentOffset(side, finalRect.size(), 1), "firstContentOffset");
    QTEST(grow.first(), "firstFrame");
    QTEST(grow.value(1), "secondFrame");
    QTEST(int(grow.size()) - 1, "growSteps");
    QCOMPARE(grow.last(), finalRect);
    // Every frame, growing or shrinking, keeps the taskbar-side edge where the final popup has it.
    for (const QRect& frame : std::as_const(grow))
        QCOMPARE(anchoredEdge(side, frame), anchoredEdge(side, finalRect));

    QList<QRect> shrink;
    int steps = 0;
    // shrunkThickness returns nullopt once the popup is gone; steps counts every frame, the full
    // one included.
    for (std::optional<int> thickness = full; thickness; thickness = shrunkThickness(*thickness, speed)) {
        shrink << revealedRect(side, finalRect, *thickness);
        ++steps;
    }
    QTEST(shrink.last(), "lastShrunkFrame");
    QTEST(steps, "shrinkSteps");
    for (const QRect& frame : std::as_const(shrink))
        QCOMPARE(anchoredEdge(side, frame), anchoredEdge(side, finalRect));
}

void TestPopupGeometry::gradient_data()
{
    QTest::addColumn<QColor>("from");
    QTest::addColumn<QColor>("to");
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("length");
    QTest::addColumn<QColor>("expected");

    const QColor lavender(0x9D, 0x9D, 0xCE);
    QTest::newRow("first row is the first colour") << lavender << QColor(Qt::white) << 0 << 130 << lavender;
    // Red and green: 157 + (255 - 157) * 65 / 130 = 206 = 0xCE; blue: 206 + 24.5, rounded up to
    // 231 = 0xE7.
    QTest::newRow("halfway, a half rounds up")
        << lavender << QColor(Qt::white) << 65 << 130 << QColor(0xCE, 0xCE, 0xE7);
    // 255 * 129 / 130 = 253.04: the position never reaches length, so the second colour itself is
    // not produced.
    QTest::newRow("last row stops short of the second colour")
        << QColor(Qt::black) << QColor(Qt::white) << 129 << 130 << QColor(253, 253, 253);
    QTest::newRow("a third rounds down")
        << QColor(0, 0, 0) << QColor(100, 100, 100) << 1 << 3 << QColor(33, 33, 33);
    QTest::newRow("two thirds round up")
        << QColor(0, 0, 0) << QColor(100, 100, 100) << 2 << 3 << QColor(67, 67, 67);
    // The change of -127.5 rounds to -128, giving 255 - 128 = 127.
    QTest::newRow("falling channel, a half rounds away from zero")
        << QColor(Qt::white) << QColor(Qt::black) << 1 << 2 << QColor(127, 127, 127);
    // Red: 153 + 102 * 60 / 121 = 203.6, so 204 = 0xCC; green: 204 + 51 * 60 / 121 = 229.3, so 229
    // = 0xE5; blue is already 0xFF.
    QTest::newRow("channels move independently")
        << QColor(0x99, 0xCC, 0xFF) << QColor(Qt::white) << 60 << 121 << QColor(0xCC, 0xE5, 0xFF);
    // A zero length gives the first colour.
    QTest::newRow("empty window") << lavender << QColor(Qt::white) << 0 << 0 << lavender;
}

void TestPopupGeometry::gradient()
{
    QFETCH(QColor, from);
    QFETCH(QColor, to);
    QFETCH(int, position);
    QFETCH(int, length);
    QTEST(gradientColor(from, to, position, length), "expected");
}

QTEST_GUILESS_MAIN(TestPopupGeometry)
#include "tst_popupgeometry.moc"
