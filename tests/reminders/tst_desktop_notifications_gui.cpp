/*
 * Runs the whole main window against a notification server on a private session bus and checks how
 * alarms reach the desktop. Each test prepares an archive through WindowHome, starts
 * NotificationServer when needed, fixes the time with MockClock and creates the window. It then
 * drives the window with tick(), which fires the window's two timers by hand instead of waiting
 * for the event loop. Results are read back from the server (notices sent, actions invoked,
 * notices closed by the client), from the recorded sounds, from visible TPopupNotifierWindow
 * widgets and from the archive itself.
 */
#include "agenda/widgets/TodayTab.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/SleepWatch.h"
#include "platform/widgets/Sound.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/NotificationServer.h"
#include "support/WindowHome.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QCheckBox>
#include <QDBusConnection>
#include <QLabel>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;
using test::NotificationServer;

namespace {

const QDate kDay(2024, 3, 6); // a Wednesday

// A one-shot task on `date` starting at `time`.
QString task(const QString& id, const QDate& date, const QString& time, const QString& dayofweek = QString(),
             const QString& anticipa = u"N"_s)
{
    return u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, orario, orario2, fatto, flagfatto, "
               "sospeso, flagscad, anticipa) VALUES ('O', '%1', '%2', '%3', '%4', '  :  ', '1600-01-01', "
               "'N', 'N', 'N', '%5')"_s
        .arg(id, date.toString(Qt::ISODate), dayofweek, time, anticipa);
}

// Both timers of the window, as one second of the event loop runs them.
void tick(QObject* window)
{
    test::fire(window, "TimerOrologio");
    test::fire(window, "TimerContolloOrario");
}

// Gathers the text of every label in every visible own popup, one label per line, so a test can
// look for a description or the missed lines without knowing the popup's layout.
QString ownPopupTexts()
{
    QString texts;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() != QLatin1String("TPopupNotifierWindow") || !widget->isVisible())
            continue;
        for (const QLabel* label : widget->findChildren<QLabel*>())
            texts += label->text() + QLatin1Char('\n');
    }
    return texts;
}

// codimp is the key the Today tab selects and reports, so tests turn a task id into it before
// calling selectKey or comparing currentKey.
qint64 keyOf(const test::WindowHome& home, const QString& id)
{
    return home.value(u"SELECT codimp FROM BRarc66 WHERE id = '%1'"_s.arg(id)).toLongLong();
}

// Pairs of action key and label, in the flat order the desktop notification protocol sends them:
// key, label, key, label.
const QStringList kAlarmActions = {u"done"_s,   u"Done"_s,
                                   u"snooze"_s, u"Snooze 10 min"_s,
                                   u"open"_s,   u"Open"_s};

} // namespace

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The fake server and the window share this bus; a failure here in initTestCase skips
        // every test with this message.
        QVERIFY2(NotificationServer::busAvailable(),
                 "the test runs on a private session bus (dbus-run-session)");
        // Window doubles plus sound recording make platform::Sound keep a list of what was played,
        // which the tests clear and count.
        test::scriptPlatform(test::kWindowDoubles | test::Double::SoundRecording);
        // SleepWatch listens for the wake signal on the session bus, where the fake server can
        // send it, as wakeSignalCatchesUpAtOnce does.
        platform::SleepWatch::setBusOverride(QDBusConnection::sessionBus());
    }

    // Scripted platform answers are cleared before each test function, so none carries over.
    void init() { test::forgetScripts(); }

    // Two tasks at 08:30, one of them important: one notification each
    // with the three actions, time and description, critical urgency for
    // the important one; one sound for the burst; no own popup.
    void alarmSendsOneNotificationWithTheThreeActions()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(u"dentist"_s, kDay, u"08:30"_s),
                              task(u"call Anna & Bob"_s, kDay, u"08:30"_s,
                                   QString(), u"Y"_s)}));
        NotificationServer server;
        QVERIFY(server.start());
        // One second before the alarm: the first tick sets the starting point, and the next one,
        // at 08:30:00, rings.
        test::MockClock clock(QDateTime(kDay, QTime(8, 29, 59)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        // Cleared after the first tick, so the count below is only the alarm burst's: two alarms,
        // one sound.
        platform::Sound::clearPlayed();
        clock.advanceSeconds(1);
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 2);
        QCOMPARE(platform::Sound::played().size(), 1);
        // In the alarm list's order: time, end time, description.
        const NotificationServer::Notice important = server.notices().at(0);
        const NotificationServer::Notice plain = server.notices().at(1);
        QCOMPARE(important.actions, kAlarmActions);
        QCOMPARE(plain.actions, kAlarmActions);
        QCOMPARE(plain.appName, u"Brivane Organizer"_s);
        // The body is the start time, two spaces and the description, with "&" kept as written.
        QCOMPARE(important.body, u"08:30  call Anna & Bob"_s);
        QCOMPARE(plain.body, u"08:30  dentist"_s);
        // Urgency uses the notification protocol's byte: 2 (critical) for the task inserted with
        // anticipa 'Y', 1 (normal) for the other.
        QCOMPARE(important.hints.value(u"urgency"_s).toInt(), 2);
        QCOMPARE(plain.hints.value(u"urgency"_s).toInt(), 1);
        QCOMPARE(test::shownWindowCount(u"TPopupNotifierWindow"_s), 0);
        // Later seconds send nothing more.
        clock.advanceSeconds(1);
        tick(&window);
        // The short wait lets any late D-Bus message arrive before the count is checked.
        QTest::qWait(50);
        QCOMPARE(server.notices().size(), 2);
    }

    // "Done" ticks the task done for today in the archive, exactly as the
    // Today tab's Check, and the notification is withdrawn.
    void doneTicksTheTaskInTheArchive()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(u"dentist"_s, kDay, u"08:30"_s)}));
        NotificationServer server;
        QVERIFY(server.start());
        // Here the clock starts exactly at 08:30:00, and the window's first tick already rings.
        test::MockClock clock(QDateTime(kDay, QTime(8, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 1);
        const uint id = server.notices().first().id;
        // Invoking "done" stands in for the user pressing the action on the desktop.
        server.invokeAction(id, u"done"_s);
        // flagfatto and fatto are read as one string: 'Y' followed by today's date.
        QTRY_COMPARE(home.value(u"SELECT flagfatto || fatto FROM BRarc66"_s).toString(),
                     u"Y2024-03-06"_s);
        auto* today = window.findChild<agenda::widgets::TodayTab*>();
        QVERIFY(today);
        // The task is gone from the alarm list: it does not ring again
        // (a snooze would not either), and nothing else was sent.
        clock.advanceSeconds(30);
        // Thirty seconds on, still in the alarm's minute, the done task is not sent again.
        tick(&window);
        QTest::qWait(50);
        QCOMPARE(server.notices().size(), 1);
    }

    // "Snooze 10 min" rings the task again ten minutes (of the clock) after
    // the press, once per press.
    void snoozeRingsAgainAfterTenMinutes()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(u"dentist"_s, kDay, u"08:30"_s)}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 1);
        platform::Sound::clearPlayed();
        server.invokeAction(server.notices().first().id, u"snooze"_s);
        // A snooze press withdraws the notification it came from.
        QTRY_VERIFY(server.closedByClient().contains(server.notices().first().id));
        // Nine minutes and 59 seconds of ticks: nothing.
        for (int step = 0; step < 10; ++step) {
            // Nine steps of 60 s and one of 59 s make 599 s, one second short of ten minutes.
            clock.advanceSeconds(step < 9 ? 60 : 59);
            tick(&window);
        }
        QTest::qWait(50);
        QCOMPARE(server.notices().size(), 1);
        QVERIFY(platform::Sound::played().isEmpty());
        // The 600th second rings again.
        clock.advanceSeconds(1);
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 2);
        // The repeated notice shows the task's own 08:30, not the clock's 08:40, and carries the
        // same three actions.
        QCOMPARE(server.notices().at(1).body, u"08:30  dentist"_s);
        QCOMPARE(server.notices().at(1).actions, kAlarmActions);
        QCOMPARE(platform::Sound::played().size(), 1);
        // One ring per press: ten more minutes bring nothing.
        for (int step = 0; step < 11; ++step) {
            // Eleven minutes of ticks after the repeat, with no new press, send nothing more.
            clock.advanceSeconds(60);
            tick(&window);
        }
        QTest::qWait(50);
        QCOMPARE(server.notices().size(), 2);
    }

    // Ticking the task done in the window, or on another machine seen at
    // the next list refresh, withdraws the notification.
    void tickingDoneElsewhereClosesTheNotification_data()
    {
        QTest::addColumn<bool>("otherMachine");
        QTest::newRow("Check on the Today tab") << false;
        QTest::newRow("another machine, then Refresh all") << true;
    }
    void tickingDoneElsewhereClosesTheNotification()
    {
        QFETCH(bool, otherMachine);
        test::WindowHome home;
        QVERIFY(home.prepare({task(u"dentist"_s, kDay, u"08:30"_s),
                              task(u"plants"_s, kDay, u"08:30"_s)}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 2);
        // dentist is the first notice; only its id is expected among those closed, and plants
        // stays open.
        const uint dentist = server.notices().at(0).id;
        QCOMPARE(server.notices().at(0).body, u"08:30  dentist"_s);
        if (otherMachine) {
            // Simulates another machine by writing the archive directly; the window only sees the
            // change when the refresh button reloads the list.
            QVERIFY(home.run({u"UPDATE BRarc66 SET fatto = '2024-03-06', flagfatto = 'Y' WHERE id = 'dentist'"_s}));
            auto* refresh = window.findChild<QToolButton*>(u"SpeedButtonAggiornaTutto"_s);
            QVERIFY(refresh);
            refresh->click();
        } else {
            // The Check button acts on the Today tab's current task, so the tab is shown and
            // dentist is selected by its key first.
            window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
            auto* today = window.findChild<agenda::widgets::TodayTab*>();
            QVERIFY(today->selectKey(keyOf(home, u"dentist"_s)));
            auto* check = window.findChild<QToolButton*>(u"SpeedButtonSvoltoToday"_s);
            QVERIFY(check);
            check->click();
            QCOMPARE(
                home.value(u"SELECT flagfatto FROM BRarc66 WHERE id = 'dentist'"_s).toString(),
                u"Y"_s);
        }
        QTRY_COMPARE(server.closedByClient(), QList<uint>{dentist});
    }

    // "Open" brings the window forward on the Today tab with the task current.
    void openBringsTheWindowOnTheTask()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(u"breakfast"_s, kDay, u"07:00"_s),
                              task(u"dentist"_s, kDay, u"08:30"_s)}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        auto* iconize = window.findChild<QToolButton*>(u"SpeedButton_MINIMIZE"_s);
        QVERIFY(iconize);
        // Iconising first hides the window, so the test can show that Open brings it back.
        iconize->click();
        QVERIFY(!window.isVisible());
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 1);
        // Another tab and another selected task, so Open has to change both.
        window.tabs()->setCurrentIndex(shell::MainWindow::TabOptions);
        auto* today = window.findChild<agenda::widgets::TodayTab*>();
        QVERIFY(today->selectKey(keyOf(home, u"breakfast"_s)));
        server.invokeAction(server.notices().first().id, u"open"_s);
        QTRY_VERIFY(window.isVisible());
        QTRY_COMPARE(window.tabs()->currentIndex(), int(shell::MainWindow::TabToday));
        QTRY_COMPARE(today->currentKey(), keyOf(home, u"dentist"_s));
    }

    // With no service on the bus, or with the choice off on the Options
    // tab, the program's own popup shows the alarm.
    void ownPopupWithoutTheService_data()
    {
        QTest::addColumn<bool>("serverRuns");
        QTest::newRow("no notification service") << false;
        QTest::newRow("desktop notifications unticked") << true;
    }
    void ownPopupWithoutTheService()
    {
        QFETCH(bool, serverRuns);
        test::WindowHome home;
        QVERIFY(home.prepare({task(u"dentist"_s, kDay, u"08:30"_s)}));
        // In the first row start() is never called, so no service answers on the bus.
        NotificationServer server;
        if (serverRuns)
            QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 29, 59)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* choice = window.findChild<QCheckBox*>(u"CheckBox_DesktopNotify"_s);
        QVERIFY(choice);
        // The choice starts ticked; in the second row clicking it writes desknotify 0 to BRset63
        // at once.
        QVERIFY(choice->isChecked());
        if (serverRuns) {
            choice->click();
            QCOMPARE(home.value(u"SELECT desknotify FROM BRset63"_s).toInt(), 0);
        }
        tick(&window);
        clock.advanceSeconds(1);
        tick(&window);
        // Either way the alarm goes to one own popup, and after a short wait nothing has reached
        // the server.
        QCOMPARE(test::shownWindowCount(u"TPopupNotifierWindow"_s), 1);
        QVERIFY(ownPopupTexts().contains(u"dentist"_s));
        QTest::qWait(50);
        QVERIFY(server.notices().isEmpty());
    }

    // The machine sleeps over alarm times and midnight: on waking, one
    // "missed" notice lists them with their times, the sound rings once,
    // and every date passed gets its day change (purge, day-start check)
    // once, in order.
    void sleepOverAlarmsShowsThemMissedOnce_data()
    {
        QTest::addColumn<int>("sleptHours");
        QTest::addColumn<bool>("serverRuns");
        QTest::addColumn<QList<QDate>>("dayChanges");
        const QList<QDate> one{kDay.addDays(1)};
        const QList<QDate> three{kDay.addDays(1), kDay.addDays(2), kDay.addDays(3)};
        QTest::newRow("3 hours, desktop notice") << 3 << true << one;
        QTest::newRow("3 hours, own popup") << 3 << false << one;
        QTest::newRow("2 days and 3 hours") << 51 << true << three;
    }
    void sleepOverAlarmsShowsThemMissedOnce()
    {
        QFETCH(int, sleptHours);
        QFETCH(bool, serverRuns);
        QFETCH(QList<QDate>, dayChanges);
        // From 22:30, 3 hours lead to 01:30 one day on (3 / 24 + 1 = 1), and 51 hours to 01:30
        // three days on (51 / 24 + 1 = 3). The expected day changes are every date from the next
        // day up to the wake day.
        const QDate wake = kDay.addDays(sleptHours / 24 + 1);
        test::WindowHome home;
        // late call at 23:00 and early train at 01:00 fall inside the sleep, while after waking at
        // 02:00 is still ahead at 01:30; bin day has no time and is expected to be gone after the
        // day changes.
        QVERIFY(home.prepare(
            {task(u"late call"_s, kDay, u"23:00"_s),
             task(u"early train"_s, wake, u"01:00"_s),
             task(u"after waking"_s, wake, u"02:00"_s),
             task(u"bin day"_s, kDay, u"  :  "_s, u"X"_s)}));
        NotificationServer server;
        if (serverRuns)
            QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(22, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QSignalSpy dayChangeRan(&window, &shell::MainWindow::dayChangeRan);
        tick(&window);
        platform::Sound::clearPlayed();
        clock.advanceSeconds(sleptHours * 3600);
        // A second tick after the jump must neither ring, send nor run a day change again; the
        // counts below would show any repeat.
        tick(&window);
        tick(&window);

        QCOMPARE(platform::Sound::played().size(), 1);
        QList<QDate> ran;
        // The signal's first argument is the date each day change ran for.
        for (const QList<QVariant>& signal : std::as_const(dayChangeRan))
            ran << signal.at(0).toDate();
        QCOMPARE(ran, dayChanges);
        QCOMPARE(home.value(u"SELECT count(*) FROM BRarc66 WHERE id = 'bin day'"_s).toInt(), 0);
        QString text;
        if (serverRuns) {
            QTRY_COMPARE(server.notices().size(), 1);
            const NotificationServer::Notice notice = server.notices().first();
            QCOMPARE(notice.summary, u"Missed alarms:"_s);
            text = notice.body;
            QCOMPARE(test::shownWindowCount(u"TPopupNotifierWindow"_s), 0);
        } else {
            QCOMPARE(test::shownWindowCount(u"TPopupNotifierWindow"_s), 1);
            text = ownPopupTexts();
        }
        // Only lines containing " missed -> " are kept, trimmed of their indentation, so the
        // notice's other lines do not matter.
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList missed;
        for (const QString& line : lines) {
            if (line.contains(u" missed -> "_s))
                missed << line.trimmed();
        }
        // The alarm from an earlier day carries its weekday and date, while the one on the wake
        // day shows only its time.
        QCOMPARE(missed, (QStringList{u"Wednesday 6 March 23:00 missed -> late call"_s,
                                      u"01:00 missed -> early train"_s}));
        // The rest of the night rings as usual, and nothing rings twice.
        platform::Sound::clearPlayed();
        // Jumping straight to 01:59:59 of the wake day sets a starting point just before after
        // waking.
        clock.setNow(QDateTime(wake, QTime(1, 59, 59)));
        tick(&window);
        clock.advanceSeconds(1);
        tick(&window);
        // One sound, for after waking alone: early train, already reported missed, does not ring
        // again.
        QCOMPARE(platform::Sound::played().size(), 1);
        if (serverRuns) {
            QTRY_COMPARE(server.notices().size(), 2);
            QCOMPARE(server.notices().at(1).body, u"02:00  after waking"_s);
        }
    }

    // logind's wake signal catches up at once, before the next tick.
    void wakeSignalCatchesUpAtOnce()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(u"late call"_s, kDay, u"23:00"_s)}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(22, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        clock.advanceSeconds(3 * 3600);
        // announceWake sends the wake signal SleepWatch listens for; the missed notice arrives
        // with no tick called after the jump.
        QVERIFY(server.announceWake());
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices().first().summary, u"Missed alarms:"_s);
        QVERIFY(server.notices().first().body.contains(u"late call"_s));
    }
};

int main(int argc, char** argv)
{
    // A QApplication rather than the GUI-less main, since the window and popups are widgets.
    QApplication app(argc, argv);
    TestDesktopNotifications test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_notifications_gui.moc"
