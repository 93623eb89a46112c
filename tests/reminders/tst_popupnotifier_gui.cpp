/*
 * Tests the popup notifier's windows: how they slide out, wait and slide back, how they obey
 * time-outs, how they cascade inside the work area, how clicks become signals, how hover changes
 * the font, what focus flags they ask for, how they paint the gradient, and what happens with no
 * known desktop. Each test places the notifier on a fixed 1024 × 768 desktop with a 30-pixel
 * bottom taskbar. The timers are either so long that the test drives every step with tick(), or so
 * short that the popup runs on the event loop. init() builds a fresh notifier and cleanup()
 * deletes it, flushes deferred deletions and checks that no top-level widget is left. The
 * recording shell set up once in initTestCase() lets the click tests see which addresses were
 * opened.
 */
#include "platform/Shell.h"
#include "reminders/widgets/PopupNotifier.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QSignalSpy>
#include <QTest>
#include <QWindow>

using namespace Qt::StringLiterals;
using namespace brivane;
using reminders::DesktopAreas;
using reminders::widgets::PopupNotifier;
using reminders::widgets::PopupOptions;
using reminders::widgets::PopupSettings;
using reminders::widgets::PopupTimings;
using reminders::widgets::PopupWindow;
namespace popup = reminders::widgets;

// Lets the data table carry a Qt::MouseButton column and lets the spied click argument be read
// back with value<Qt::MouseButton>().
Q_DECLARE_METATYPE(Qt::MouseButton)

namespace {

// A 1024 × 768 screen with a 30-pixel taskbar along the bottom.
const DesktopAreas bottomTaskbar{QRect(0, 0, 1024, 768), QRect(0, 0, 1024, 738)};

// Timers that never fire during a test: the test steps the popups itself.
constexpr PopupTimings steppedByHand{3'600'000, 3'600'000};
// Quick timers for popups that live their whole life on their own.
constexpr PopupTimings quick{1, 100};

// The desktop override and timings are set before any show(), so the first popup already uses
// them. Title and text are edited through settings() after setSettings(), so the reminder defaults
// do not replace them.
void setUpNotifier(PopupNotifier& notifier, const PopupTimings& timings)
{
    notifier.setDesktopOverride(bottomTaskbar);
    notifier.setTimings(timings);
    notifier.setSettings(PopupNotifier::reminderSettings());
    notifier.settings().title = u"Hurry up! It is time to..."_s;
    notifier.settings().text = u"Dentist at five"_s;
}

// Returns null unless there is exactly one popup, so QVERIFY(window) fails when show() made none
// or several.
PopupWindow* onlyPopup(const PopupNotifier& notifier)
{
    const QList<PopupWindow*> popups = notifier.popups();
    return popups.size() == 1 ? popups.first() : nullptr;
}

// Steps a popup until its grow or shrink animation ends.
void stepWhileSliding(PopupWindow* window)
{
    // The guard stops the loop if a final shrink step destroys the popup. The cap of 1000 steps
    // keeps a stuck animation from hanging the test.
    QPointer<PopupWindow> guard(window);
    for (int step = 0; guard && guard->isSliding() && step < 1000; ++step)
        guard->tick();
}

// QTest mouse calls on the window handle take window coordinates, so the part's centre is mapped
// up to its top-level window.
QPoint centreOf(const QWidget* part)
{
    return part->mapTo(part->window(), part->rect().center());
}

void destroyClosedPopups()
{
    // Popups that delete themselves later are destroyed here, so QPointers to them become null and
    // cleanup's top-level count is exact.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace

class TestPopupNotifier : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void slidesOutWaitsAndSlidesBack();
    void livesOnItsOwnTimers();
    void noTimeOutStaysUntilClicked();
    void withoutScrollingAppearsAtFullSize();
    void cascadesInsideTheWorkArea();
    void withoutCascadingPopupsShareTheCorner();
    void clicks_data();
    void clicks();
    void hyperlinkTextShowsTheHoverFont();
    void closeAllClosesEveryPopup();
    void closeAllFromAClickHandler();
    void neverTakesTheFocus();
    void paintsTheGradient_data();
    void paintsTheGradient();
    void unknownDesktopLeavesThePopupWhereItIs();

private:
    // Created afresh in init() and deleted in cleanup(), so no popup or setting carries over
    // between test functions.
    PopupNotifier* m_notifier = nullptr;
};

void TestPopupNotifier::initTestCase()
{
    test::scriptPlatform(test::Doubles(test::Double::ShellRecording));
}

void TestPopupNotifier::init()
{
    m_notifier = new PopupNotifier;
    test::forgetScripts();
}

void TestPopupNotifier::cleanup()
{
    delete m_notifier;
    m_notifier = nullptr;
    destroyClosedPopups();
    // Every popup is a top-level widget, so this proves none outlives its notifier.
    QCOMPARE(QApplication::topLevelWidgets().size(), 0);
}

void TestPopupNotifier::slidesOutWaitsAndSlidesBack()
{
    setUpNotifier(*m_notifier, steppedByHand);
    m_notifier->settings().timeOut = 10;
    QVERIFY(m_notifier->show());
    QPointer<PopupWindow> window = onlyPopup(*m_notifier);
    QVERIFY(window);
    QVERIFY(window->isVisible());

    // A one-pixel strip on the taskbar side, growing upwards 9 pixels a step.
    QCOMPARE(window->geometry(), QRect(528, 735, 480, 1));
    // Growth keeps the bottom edge at 735, two pixels above the work area's last row 737. One tick
    // turns height 1 into 10 and moves the top from 735 to 726.
    window->tick();
    QCOMPARE(window->geometry(), QRect(528, 726, 480, 10));
    stepWhileSliding(window);
    // Heights run 10, 19, …, 127, and the last step stops at 130, so the top ends at 735 − 130 + 1
    // = 606. The left edge 528 plus width 480 leaves 16 pixels to the screen's right side.
    QCOMPARE(window->geometry(), QRect(528, 606, 480, 130));
    QVERIFY(window->isWaiting());

    // Time-out, then back down into the taskbar.
    window->tick();
    // The first of these ticks leaves the waiting state. The second takes 9 pixels off the top:
    // the height goes to 130 − 9 = 121 and the top to 606 + 9 = 615.
    window->tick();
    QCOMPARE(window->geometry(), QRect(528, 615, 480, 121));
    stepWhileSliding(window);
    // At the end of the shrink the popup is either hidden or already gone.
    QVERIFY(!window || !window->isVisible());
    destroyClosedPopups();
    // Only after the deferred deletions run is the popup object itself destroyed.
    QVERIFY(!window);
    QCOMPARE(m_notifier->openCount(), 0);
}

void TestPopupNotifier::livesOnItsOwnTimers()
{
    // Each animation step takes 1 ms and one time-out second 100 ms, so a time-out of 1 closes the
    // popup about a tenth of a second after it has grown.
    setUpNotifier(*m_notifier, quick);
    m_notifier->settings().timeOut = 1;
    QSignalSpy clicks(m_notifier, &PopupNotifier::clicked);
    QVERIFY(m_notifier->show());
    QPointer<PopupWindow> window = onlyPopup(*m_notifier);
    QVERIFY(window);
    // QTRY_VERIFY runs the event loop until the popup has slid back and deleted itself. Closing on
    // its own must not emit clicked.
    QTRY_VERIFY(!window);
    QCOMPARE(m_notifier->openCount(), 0);
    QCOMPARE(clicks.size(), 0);
}

void TestPopupNotifier::noTimeOutStaysUntilClicked()
{
    setUpNotifier(*m_notifier, quick);
    // A time-out of 0 means the popup never leaves on its own.
    m_notifier->settings().timeOut = 0;
    QVERIFY(m_notifier->show());
    QPointer<PopupWindow> window = onlyPopup(*m_notifier);
    QTRY_COMPARE(window->geometry(), QRect(528, 606, 480, 130));
    // Three time-out seconds of 100 ms each pass, and the popup must neither move nor close.
    QTest::qWait(300); // three time-out "seconds"
    QVERIFY(window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->geometry(), QRect(528, 606, 480, 130));

    // The point (3, 60) lies on the background near the left edge, and a click there closes the
    // popup at once.
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, QPoint(3, 60));
    QVERIFY(!window || !window->isVisible());
    QCOMPARE(m_notifier->openCount(), 0);
}

void TestPopupNotifier::withoutScrollingAppearsAtFullSize()
{
    setUpNotifier(*m_notifier, steppedByHand);
    // Clearing every option also clears pnAllowScroll, so the popup is placed straight at its
    // final rect and starts waiting.
    m_notifier->settings().options = {};
    m_notifier->settings().timeOut = 5;
    QVERIFY(m_notifier->show());
    QPointer<PopupWindow> window = onlyPopup(*m_notifier);
    QCOMPARE(window->geometry(), QRect(528, 606, 480, 130));
    QVERIFY(window->isWaiting());

    // It still slides away when its time is up.
    window->tick();
    window->tick();
    QCOMPARE(window->geometry(), QRect(528, 615, 480, 121));
}

void TestPopupNotifier::cascadesInsideTheWorkArea()
{
    setUpNotifier(*m_notifier, steppedByHand);
    m_notifier->settings().options = popup::pnAllowScroll | popup::pnCascadePopups;
    // Cascaded bottom to top with a 2-pixel gap, popups of height 200 end at 735, 533 and 331 with
    // tops 536, 334 and 132. A fourth would need top 132 − 2 − 200 = −70, outside the work area,
    // so show() refuses it.
    m_notifier->settings().height = 200;

    int shown = 0;
    // The cap of ten turns a notifier that never refuses into a failure instead of an endless
    // loop.
    while (m_notifier->show())
        QVERIFY(++shown < 10);
    QCOMPARE(shown, 3);
    QCOMPARE(m_notifier->popups().size(), 3);

    const QList<PopupWindow*> popups = m_notifier->popups();
    for (PopupWindow* window : popups) {
        stepWhileSliding(window);
        QVERIFY(bottomTaskbar.workArea.contains(window->geometry()));
        for (const PopupWindow* other : popups) {
            if (other != window)
                QVERIFY(!window->geometry().intersects(other->geometry()));
        }
    }
    // The second popup's last row plus one, plus the 2-pixel gap, is the first popup's top row:
    // 533 + 1 + 2 = 536.
    QCOMPARE(popups.at(1)->geometry().bottom() + 1 + 2, popups.at(0)->geometry().top());
}

void TestPopupNotifier::withoutCascadingPopupsShareTheCorner()
{
    setUpNotifier(*m_notifier, steppedByHand);
    // Without pnCascadePopups each popup takes the same corner rect, so they overlap.
    m_notifier->settings().options = popup::pnAllowScroll;
    QVERIFY(m_notifier->show());
    QVERIFY(m_notifier->show());
    const QList<PopupWindow*> popups = m_notifier->popups();
    QCOMPARE(popups.size(), 2);
    for (PopupWindow* window : popups) {
        stepWhileSliding(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->geometry(), QRect(528, 606, 480, 130));
    }
}

void TestPopupNotifier::clicks_data()
{
    QTest::addColumn<QString>("part");
    QTest::addColumn<Qt::MouseButton>("button");
    QTest::addColumn<bool>("hyperlink");
    QTest::addColumn<bool>("autoOpen");
    // The reported button is compared as the Qt::MouseButton value: 1 is LeftButton, 2 RightButton
    // and 4 MiddleButton.
    QTest::addColumn<int>("expectedClick"); // the button reported, 0 for none
    QTest::addColumn<bool>("expectedUrlClick");

    QTest::newRow("background, left") << u"Background"_s << Qt::LeftButton << false << false << 1 << false;
    QTest::newRow("background, right") << u"Background"_s << Qt::RightButton << false << false << 2 << false;
    QTest::newRow("title, middle") << u"Title"_s << Qt::MiddleButton << false << false << 4 << false;
    QTest::newRow("icon, left") << u"Icon"_s << Qt::LeftButton << false << false << 1 << false;
    QTest::newRow("text, left") << u"Text"_s << Qt::LeftButton << false << false << 1 << false;
    QTest::newRow("text, right") << u"Text"_s << Qt::RightButton << false << false << 2 << false;
    // With hyperlink mode on, a left click on the text emits urlClicked instead of clicked.
    // pnAutoOpenURL only decides whether the shell is also asked to open the address.
    QTest::newRow("hyperlink text, left, opens the address")
        << u"Text"_s << Qt::LeftButton << true << true << 0 << true;
    QTest::newRow("hyperlink text, left, no auto-open")
        << u"Text"_s << Qt::LeftButton << true << false << 0 << true;
    // A right click on hyperlink text is an ordinary click, and the title stays an ordinary click
    // in hyperlink mode.
    QTest::newRow("hyperlink text, right") << u"Text"_s << Qt::RightButton << true << true << 2 << false;
    QTest::newRow("hyperlink mode, title") << u"Title"_s << Qt::LeftButton << true << true << 1 << false;
}

void TestPopupNotifier::clicks()
{
    QFETCH(QString, part);
    QFETCH(Qt::MouseButton, button);
    QFETCH(bool, hyperlink);
    QFETCH(bool, autoOpen);
    QFETCH(int, expectedClick);
    QFETCH(bool, expectedUrlClick);

    const QUrl url(u"https://example.org/agenda"_s);
    setUpNotifier(*m_notifier, steppedByHand);
    PopupOptions options = popup::pnAllowScroll;
    // Both flags are set or cleared for each row, on top of scrolling, which every row keeps.
    options.setFlag(popup::pnAllowHyperlink, hyperlink);
    options.setFlag(popup::pnAutoOpenURL, autoOpen);
    m_notifier->settings().options = options;
    m_notifier->settings().url = url;
    QSignalSpy clicks(m_notifier, &PopupNotifier::clicked);
    QSignalSpy urlClicks(m_notifier, &PopupNotifier::urlClicked);

    QVERIFY(m_notifier->show());
    QPointer<PopupWindow> window = onlyPopup(*m_notifier);
    stepWhileSliding(window);

    const PopupSettings& settings = m_notifier->settings();
    QPoint at;
    // The icon point comes from the configured icon offsets, 4 pixels in. The background point
    // sits on the left edge at half the popup height, clear of the labels. Title and text are
    // found as labels by object name.
    if (part == u"Icon")
        at = QPoint(settings.iconLeft + 4, settings.iconTop + 4);
    else if (part == u"Background")
        at = QPoint(3, settings.height / 2);
    else
        at = centreOf(window->findChild<QLabel*>(part));
    QTest::mouseClick(window->windowHandle(), button, {}, at);

    QCOMPARE(clicks.size(), expectedClick ? 1 : 0);
    if (expectedClick)
        QCOMPARE(clicks.first().first().value<Qt::MouseButton>(), Qt::MouseButton(expectedClick));
    QCOMPARE(urlClicks.size(), expectedUrlClick ? 1 : 0);
    if (expectedUrlClick)
        QCOMPARE(urlClicks.first().first().toUrl(), url);
    // The recording shell lists each address it was asked to open. It must hold the URL only when
    // the text link was clicked and auto-open is on.
    QCOMPARE(platform::Shell::opened(), expectedUrlClick && autoOpen ? QList<QUrl>{url} : QList<QUrl>{});

    // Every row closes the popup, whether the click gave a signal, a URL signal or both.
    QVERIFY(!window || !window->isVisible());
    QCOMPARE(m_notifier->openCount(), 0);
    destroyClosedPopups();
    QVERIFY(!window);
}

void TestPopupNotifier::hyperlinkTextShowsTheHoverFont()
{
    setUpNotifier(*m_notifier, steppedByHand);
    m_notifier->settings().options = popup::pnAllowScroll | popup::pnAllowHyperlink;
    QVERIFY(m_notifier->show());
    PopupWindow* window = onlyPopup(*m_notifier);
    stepWhileSliding(window);
    const QLabel* text = window->findChild<QLabel*>(u"Text"_s);
    // The text label starts without underline, and hovering the background at (3, 3) does not
    // change it.
    QVERIFY(!text->font().underline());

    QTest::mouseMove(window->windowHandle(), QPoint(3, 3));
    QVERIFY(!text->font().underline());
    QTest::mouseMove(window->windowHandle(), centreOf(text));
    // QTRY_VERIFY gives the event loop time to deliver the hover and apply the hover font, which
    // is 8 points with underline. Leaving the text brings back the 10-point plain font.
    QTRY_VERIFY(text->font().underline());
    QCOMPARE(text->font().pointSize(), 8);

    QTest::mouseMove(window->windowHandle(), QPoint(3, 3));
    QTRY_VERIFY(!text->font().underline());
    QCOMPARE(text->font().pointSize(), 10);
}

void TestPopupNotifier::closeAllClosesEveryPopup()
{
    setUpNotifier(*m_notifier, steppedByHand);
    m_notifier->settings().options = popup::pnAllowScroll | popup::pnCascadePopups;
    // At height 100 the three cascaded popups fit easily, so each show() succeeds.
    m_notifier->settings().height = 100;
    for (int i = 0; i < 3; ++i)
        QVERIFY(m_notifier->show());
    QList<QPointer<PopupWindow>> windows;
    for (PopupWindow* window : m_notifier->popups())
        windows << window;

    // The windows are held by QPointer, so a popup that closeAll() has already destroyed reads as
    // null instead of dangling.
    m_notifier->closeAll();
    for (const QPointer<PopupWindow>& window : std::as_const(windows))
        QVERIFY(!window || !window->isVisible());
    QCOMPARE(m_notifier->openCount(), 0);
    QVERIFY(m_notifier->popups().isEmpty());

    // The next popup starts the cascade again in the corner.
    QVERIFY(m_notifier->show());
    // Once closeAll() has emptied the cascade, the next popup starts in the corner again: 735 −
    // 100 + 1 = 636.
    QCOMPARE(onlyPopup(*m_notifier)->finalRect(), QRect(528, 636, 480, 100));
}

void TestPopupNotifier::closeAllFromAClickHandler()
{
    setUpNotifier(*m_notifier, steppedByHand);
    m_notifier->settings().options = popup::pnAllowScroll | popup::pnCascadePopups;
    m_notifier->settings().height = 100;
    QVERIFY(m_notifier->show());
    QVERIFY(m_notifier->show());
    // closeAll() runs from inside the clicked signal, so every popup, the clicked one among them,
    // is closed while that click is still being handled.
    connect(m_notifier, &PopupNotifier::clicked, m_notifier, &PopupNotifier::closeAll);

    PopupWindow* clicked = m_notifier->popups().first();
    stepWhileSliding(clicked);
    QTest::mouseClick(clicked->windowHandle(), Qt::LeftButton, {}, QPoint(3, 50));
    QCOMPARE(m_notifier->openCount(), 0);
    QVERIFY(m_notifier->popups().isEmpty());
    destroyClosedPopups();
}

// The offscreen platform activates every window it shows, whatever the window
// asks for, so this checks what the popup asks of the windowing system: a
// frameless tool window on top that refuses the focus, shown without
// activation, with no part that could take the keyboard focus.
void TestPopupNotifier::neverTakesTheFocus()
{
    setUpNotifier(*m_notifier, steppedByHand);
    QVERIFY(m_notifier->show());
    PopupWindow* window = onlyPopup(*m_notifier);
    QVERIFY(window->windowHandle());
    const Qt::WindowFlags flags = window->windowHandle()->flags();
    // The mask isolates the window type, because Qt::Tool shares bits with the other type values
    // and a plain flag test would not tell them apart.
    QCOMPARE(flags & Qt::WindowType_Mask, Qt::Tool);
    for (const Qt::WindowType flag :
         {Qt::FramelessWindowHint, Qt::WindowStaysOnTopHint, Qt::WindowDoesNotAcceptFocus})
        QVERIFY(flags.testFlag(flag));
    QVERIFY(window->testAttribute(Qt::WA_ShowWithoutActivating));
    QCOMPARE(window->focusPolicy(), Qt::NoFocus);
    const QList<QWidget*> parts = window->findChildren<QWidget*>();
    // Checking that the list is not empty keeps the loop below from passing with no parts at all.
    QVERIFY(!parts.isEmpty());
    for (const QWidget* part : parts)
        QCOMPARE(part->focusPolicy(), Qt::NoFocus);
}

void TestPopupNotifier::paintsTheGradient_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QPoint>("early");  // a pixel inside the edge, on row 1 of 130 or column 3 of 480
    QTest::addColumn<QPoint>("middle"); // a pixel on row or column 65 of 130, or 240 of 480

    // A vertical gradient is sampled near the right edge at x 477, on rows 1 and 65. A horizontal
    // one is sampled near the bottom at y 125, in columns 3 and 240.
    QTest::newRow("vertical") << int(popup::mbVertical) << QPoint(477, 1) << QPoint(477, 65);
    QTest::newRow("horizontal") << int(popup::mbHorizontal) << QPoint(3, 125) << QPoint(240, 125);
}

void TestPopupNotifier::paintsTheGradient()
{
    QFETCH(int, orientation);
    QFETCH(QPoint, early);
    QFETCH(QPoint, middle);
    setUpNotifier(*m_notifier, steppedByHand);
    m_notifier->settings().gradientOrientation = popup::GradientOrientation(orientation);
    QVERIFY(m_notifier->show());
    PopupWindow* window = onlyPopup(*m_notifier);
    stepWhileSliding(window);

    // grab() renders the popup at its final size, so the image is 480 × 130 pixels.
    const QImage image = window->grab().toImage();
    QCOMPARE(image.size(), QSize(480, 130));
    // From 0x9D9DCE towards white.
    QCOMPARE(image.pixelColor(early), QColor(0x9E, 0x9E, 0xCE));
    // Halfway from 0x9D (157) to 0xFF (255) is 157 + 49 = 206 = 0xCE. For blue, 206 + 24.5 rounds
    // to 231 = 0xE7. One row or column in, the value has moved by one step, from 0x9D to 0xE.
    QCOMPARE(image.pixelColor(middle), QColor(0xCE, 0xCE, 0xE7));
}

void TestPopupNotifier::unknownDesktopLeavesThePopupWhereItIs()
{
    setUpNotifier(*m_notifier, quick);
    // Empty desktop areas leave no corner to slide from. The popup is shown at full size where it
    // is, neither sliding nor waiting, and a right click still closes it.
    m_notifier->setDesktopOverride(DesktopAreas{});
    QVERIFY(m_notifier->show());
    QPointer<PopupWindow> window = onlyPopup(*m_notifier);
    QVERIFY(window->isVisible());
    QCOMPARE(window->size(), QSize(480, 130));
    QVERIFY(!window->isSliding());
    QVERIFY(!window->isWaiting());
    QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, QPoint(3, 60));
    QVERIFY(!window || !window->isVisible());
}

QTEST_MAIN(TestPopupNotifier)
#include "tst_popupnotifier_gui.moc"
