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

using namespace brivane;
using platform::MessageBox;
using test::NotificationServer;

namespace {

const QDate kDay(2024, 3, 6); // a Wednesday

// A one-shot task on `date` starting at `time`.
QString task(const QString& id, const QDate& date, const QString& time, const QString& dayofweek = QString(),
             const QString& anticipa = QStringLiteral("N"))
{
    return QStringLiteral(
               "INSERT INTO BRarc66 (flag, id, datefull, dayofweek, orario, orario2, fatto, flagfatto, "
               "sospeso, flagscad, anticipa) VALUES ('O', '%1', '%2', '%3', '%4', '  :  ', '1600-01-01', "
               "'N', 'N', 'N', '%5')")
        .arg(id, date.toString(Qt::ISODate), dayofweek, time, anticipa);
}

// Both timers of the window, as one second of the event loop runs them.
void tick(QObject* window)
{
    test::fire(window, "TimerOrologio");
    test::fire(window, "TimerContolloOrario");
}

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

qint64 keyOf(const test::WindowHome& home, const QString& id)
{
    return home.value(QStringLiteral("SELECT codimp FROM BRarc66 WHERE id = '%1'").arg(id)).toLongLong();
}

const QStringList kAlarmActions = {QStringLiteral("done"),   QStringLiteral("Done"),
                                   QStringLiteral("snooze"), QStringLiteral("Snooze 10 min"),
                                   QStringLiteral("open"),   QStringLiteral("Open")};

} // namespace

class TestDesktopNotifications : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(NotificationServer::busAvailable(),
                 "the test runs on a private session bus (dbus-run-session)");
        test::scriptPlatform(test::kWindowDoubles | test::Double::SoundRecording);
        platform::SleepWatch::setBusOverride(QDBusConnection::sessionBus());
    }

    void init() { test::forgetScripts(); }

    // Two tasks at 08:30, one of them important: one notification each
    // with the three actions, time and description, critical urgency for
    // the important one; one sound for the burst; no own popup.
    void alarmSendsOneNotificationWithTheThreeActions()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(QStringLiteral("dentist"), kDay, QStringLiteral("08:30")),
                              task(QStringLiteral("call Anna & Bob"), kDay, QStringLiteral("08:30"),
                                   QString(), QStringLiteral("Y"))}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 29, 59)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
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
        QCOMPARE(plain.appName, QStringLiteral("Brivane Organizer"));
        QCOMPARE(important.body, QStringLiteral("08:30  call Anna & Bob"));
        QCOMPARE(plain.body, QStringLiteral("08:30  dentist"));
        QCOMPARE(important.hints.value(QStringLiteral("urgency")).toInt(), 2);
        QCOMPARE(plain.hints.value(QStringLiteral("urgency")).toInt(), 1);
        QCOMPARE(test::shownWindowCount(QStringLiteral("TPopupNotifierWindow")), 0);
        // Later seconds send nothing more.
        clock.advanceSeconds(1);
        tick(&window);
        QTest::qWait(50);
        QCOMPARE(server.notices().size(), 2);
    }

    // "Done" ticks the task done for today in the archive, exactly as the
    // Today tab's Check, and the notification is withdrawn.
    void doneTicksTheTaskInTheArchive()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(QStringLiteral("dentist"), kDay, QStringLiteral("08:30"))}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 1);
        const uint id = server.notices().first().id;
        server.invokeAction(id, QStringLiteral("done"));
        QTRY_COMPARE(home.value(QStringLiteral("SELECT flagfatto || fatto FROM BRarc66")).toString(),
                     QStringLiteral("Y2024-03-06"));
        auto* today = window.findChild<agenda::widgets::TodayTab*>();
        QVERIFY(today);
        // The task is gone from the alarm list: it does not ring again
        // (a snooze would not either), and nothing else was sent.
        clock.advanceSeconds(30);
        tick(&window);
        QTest::qWait(50);
        QCOMPARE(server.notices().size(), 1);
    }

    // "Snooze 10 min" rings the task again ten minutes (of the clock) after
    // the press, once per press.
    void snoozeRingsAgainAfterTenMinutes()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(QStringLiteral("dentist"), kDay, QStringLiteral("08:30"))}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 1);
        platform::Sound::clearPlayed();
        server.invokeAction(server.notices().first().id, QStringLiteral("snooze"));
        QTRY_VERIFY(server.closedByClient().contains(server.notices().first().id));
        // Nine minutes and 59 seconds of ticks: nothing.
        for (int step = 0; step < 10; ++step) {
            clock.advanceSeconds(step < 9 ? 60 : 59);
            tick(&window);
        }
        QTest::qWait(50);
        QCOMPARE(server.notices().size(), 1);
        QVERIFY(platform::Sound::played().isEmpty());
        clock.advanceSeconds(1);
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 2);
        QCOMPARE(server.notices().at(1).body, QStringLiteral("08:30  dentist"));
        QCOMPARE(server.notices().at(1).actions, kAlarmActions);
        QCOMPARE(platform::Sound::played().size(), 1);
        // One ring per press: ten more minutes bring nothing.
        for (int step = 0; step < 11; ++step) {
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
        QVERIFY(home.prepare({task(QStringLiteral("dentist"), kDay, QStringLiteral("08:30")),
                              task(QStringLiteral("plants"), kDay, QStringLiteral("08:30"))}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 2);
        const uint dentist = server.notices().at(0).id;
        QCOMPARE(server.notices().at(0).body, QStringLiteral("08:30  dentist"));
        if (otherMachine) {
            QVERIFY(home.run({QStringLiteral(
                "UPDATE BRarc66 SET fatto = '2024-03-06', flagfatto = 'Y' WHERE id = 'dentist'")}));
            auto* refresh = window.findChild<QToolButton*>(QStringLiteral("SpeedButtonAggiornaTutto"));
            QVERIFY(refresh);
            refresh->click();
        } else {
            window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
            auto* today = window.findChild<agenda::widgets::TodayTab*>();
            QVERIFY(today->selectKey(keyOf(home, QStringLiteral("dentist"))));
            auto* check = window.findChild<QToolButton*>(QStringLiteral("SpeedButtonSvoltoToday"));
            QVERIFY(check);
            check->click();
            QCOMPARE(
                home.value(QStringLiteral("SELECT flagfatto FROM BRarc66 WHERE id = 'dentist'")).toString(),
                QStringLiteral("Y"));
        }
        QTRY_COMPARE(server.closedByClient(), QList<uint>{dentist});
    }

    // "Open" brings the window forward on the Today tab with the task current.
    void openBringsTheWindowOnTheTask()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(QStringLiteral("breakfast"), kDay, QStringLiteral("07:00")),
                              task(QStringLiteral("dentist"), kDay, QStringLiteral("08:30"))}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        auto* iconize = window.findChild<QToolButton*>(QStringLiteral("SpeedButton_MINIMIZE"));
        QVERIFY(iconize);
        iconize->click();
        QVERIFY(!window.isVisible());
        tick(&window);
        QTRY_COMPARE(server.notices().size(), 1);
        window.tabs()->setCurrentIndex(shell::MainWindow::TabOptions);
        auto* today = window.findChild<agenda::widgets::TodayTab*>();
        QVERIFY(today->selectKey(keyOf(home, QStringLiteral("breakfast"))));
        server.invokeAction(server.notices().first().id, QStringLiteral("open"));
        QTRY_VERIFY(window.isVisible());
        QTRY_COMPARE(window.tabs()->currentIndex(), int(shell::MainWindow::TabToday));
        QTRY_COMPARE(today->currentKey(), keyOf(home, QStringLiteral("dentist")));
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
        QVERIFY(home.prepare({task(QStringLiteral("dentist"), kDay, QStringLiteral("08:30"))}));
        NotificationServer server;
        if (serverRuns)
            QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(8, 29, 59)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* choice = window.findChild<QCheckBox*>(QStringLiteral("CheckBox_DesktopNotify"));
        QVERIFY(choice);
        QVERIFY(choice->isChecked());
        if (serverRuns) {
            choice->click();
            QCOMPARE(home.value(QStringLiteral("SELECT desknotify FROM BRset63")).toInt(), 0);
        }
        tick(&window);
        clock.advanceSeconds(1);
        tick(&window);
        QCOMPARE(test::shownWindowCount(QStringLiteral("TPopupNotifierWindow")), 1);
        QVERIFY(ownPopupTexts().contains(QStringLiteral("dentist")));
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
        const QDate wake = kDay.addDays(sleptHours / 24 + 1);
        test::WindowHome home;
        QVERIFY(home.prepare(
            {task(QStringLiteral("late call"), kDay, QStringLiteral("23:00")),
             task(QStringLiteral("early train"), wake, QStringLiteral("01:00")),
             task(QStringLiteral("after waking"), wake, QStringLiteral("02:00")),
             task(QStringLiteral("bin day"), kDay, QStringLiteral("  :  "), QStringLiteral("X"))}));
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
        tick(&window);
        tick(&window);

        QCOMPARE(platform::Sound::played().size(), 1);
        QList<QDate> ran;
        for (const QList<QVariant>& signal : std::as_const(dayChangeRan))
            ran << signal.at(0).toDate();
        QCOMPARE(ran, dayChanges);
        QCOMPARE(home.value(QStringLiteral("SELECT count(*) FROM BRarc66 WHERE id = 'bin day'")).toInt(), 0);
        QString text;
        if (serverRuns) {
            QTRY_COMPARE(server.notices().size(), 1);
            const NotificationServer::Notice notice = server.notices().first();
            QCOMPARE(notice.summary, QStringLiteral("Missed alarms:"));
            text = notice.body;
            QCOMPARE(test::shownWindowCount(QStringLiteral("TPopupNotifierWindow")), 0);
        } else {
            QCOMPARE(test::shownWindowCount(QStringLiteral("TPopupNotifierWindow")), 1);
            text = ownPopupTexts();
        }
        const QStringList lines = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QStringList missed;
        for (const QString& line : lines) {
            if (line.contains(QStringLiteral(" missed -> ")))
                missed << line.trimmed();
        }
        QCOMPARE(missed, (QStringList{QStringLiteral("Wednesday 6 March 23:00 missed -> late call"),
                                      QStringLiteral("01:00 missed -> early train")}));
        // The rest of the night rings as usual, and nothing rings twice.
        platform::Sound::clearPlayed();
        clock.setNow(QDateTime(wake, QTime(1, 59, 59)));
        tick(&window);
        clock.advanceSeconds(1);
        tick(&window);
        QCOMPARE(platform::Sound::played().size(), 1);
        if (serverRuns) {
            QTRY_COMPARE(server.notices().size(), 2);
            QCOMPARE(server.notices().at(1).body, QStringLiteral("02:00  after waking"));
        }
    }

    // logind's wake signal catches up at once, before the next tick.
    void wakeSignalCatchesUpAtOnce()
    {
        test::WindowHome home;
        QVERIFY(home.prepare({task(QStringLiteral("late call"), kDay, QStringLiteral("23:00"))}));
        NotificationServer server;
        QVERIFY(server.start());
        test::MockClock clock(QDateTime(kDay, QTime(22, 30)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        tick(&window);
        clock.advanceSeconds(3 * 3600);
        QVERIFY(server.announceWake());
        QTRY_COMPARE(server.notices().size(), 1);
        QCOMPARE(server.notices().first().summary, QStringLiteral("Missed alarms:"));
        QVERIFY(server.notices().first().body.contains(QStringLiteral("late call")));
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    TestDesktopNotifications test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_desktop_notifications_gui.moc"
