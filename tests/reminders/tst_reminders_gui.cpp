/*
 * Tests the main reminder window against a prepared database home and a mock clock: when a task
 * rings, how a start in the tray announces the day in a popup, how simultaneous tasks share one
 * sound, where a burst of popups is placed, how the new day is handled at midnight, and how a
 * "control" start ends on a day without tasks. Each test writes task rows, sets the clock, builds
 * shell::MainWindow and then fires its timers by object name with test::fire(), moving the clock
 * between firings. Sounds and windows are platform doubles that record what was played and shown.
 */
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Sound.h"
#include "platform/widgets/TrayIcon.h"
#include "reminders/widgets/PopupNotifier.h"
#include "reminders/widgets/PopupWindow.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QApplication>
#include <QLabel>
#include <QDateEdit>
#include <QTabWidget>
#include <QTest>
#include <QTimer>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;

namespace {

// The statements that store tasks given as SQL value lists.
QStringList taskRows(const QStringList& tasks)
{
    QStringList statements;
    for (const QString& values : tasks)
        statements << u"INSERT INTO BRarc66 (flag, id, datefull, dayofweek, orario, orario2, fatto, "
                                     "flagfatto, sospeso, flagscad, anticipa) VALUES ("_s
                          + values + QLatin1Char(')');
    return statements;
}

} // namespace

class TestReminders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // The recording sound double lets played() list each sound, and the window doubles count
        // shown windows by class.
        test::scriptPlatform(test::kWindowDoubles | test::Double::SoundRecording);
    }

    // Clears what the doubles recorded, so each test function starts from nothing played and
    // nothing shown.
    void init() { test::forgetScripts(); }

    void ringsAtTheSecondItsTimeBegins()
    {
        test::WindowHome home;
        // All three rows start at 08:30 today. The second is marked done today and the third
        // suspended, and the panel later names only the dentist.
        QVERIFY(home.prepare(taskRows({u"'O', 'dentist', '2024-03-06', '', '08:30', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s,
                   u"'O', 'done already', '2024-03-06', '', '08:30', '  :  ', '2024-03-06', 'Y', 'N', 'N', 'N'"_s,
                   u"'O', 'suspended', '2024-03-06', '', '08:30', '  :  ', '1600-01-01', 'N', 'Y', 'N', 'N'"_s})));
        // The clock starts two seconds before the start time, so the next two alarm ticks fall
        // before it.
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(8, 29, 58)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* message = window.findChild<QLabel*>(u"Panel_MEssaggio"_s);
        QCOMPARE(platform::Sound::played().size(), 1); // the day-start check announced today's task
        platform::Sound::clearPlayed();
        test::fire(&window, "TimerContolloOrario");
        clock.advanceSeconds(1);
        test::fire(&window, "TimerContolloOrario");
        QVERIFY(platform::Sound::played().isEmpty());
        // The event loop stalls past the second: the task still rings, once.
        clock.advanceSeconds(21);
        test::fire(&window, "TimerContolloOrario");
        QCOMPARE(platform::Sound::played(), QStringList{u"mailbeep"_s});
        // The panel first shows the title, and only the clock timer replaces it with the task
        // name.
        QCOMPARE(message->text(), u" Hurry up! It is time to... "_s);
        QCOMPARE(window.tabs()->currentIndex(), int(shell::MainWindow::TabToday));
        // The window is still in the tray: the tray blinks and a popup tells.
        QVERIFY(window.tray()->isBlinking());
        QCOMPARE(test::shownWindowCount(u"TPopupNotifierWindow"_s), 1);
        test::fire(&window, "TimerOrologio");
        QCOMPARE(message->text(), u" dentist!"_s);
        // A tick at 08:30:21 must not ring the same task again, so exactly one sound is still
        // recorded.
        clock.advanceSeconds(1);
        test::fire(&window, "TimerContolloOrario");
        QCOMPARE(platform::Sound::played().size(), 1);
        // Clicking the message panel clears it.
        QTest::mouseClick(message, Qt::LeftButton);
        QCOMPARE(message->text(), QString());
    }

    // A start that stays in the tray ("Start minimized", or --tray for one
    // start) tells of today's tasks in a popup, since no window shows them;
    // a start that opens the window does not.
    void startInTrayAnnouncesTodayInAPopup_data()
    {
        QTest::addColumn<QString>("minimized");
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("popups");
        QTest::newRow("Start minimized") << u"Y"_s << QStringList{} << 1;
        QTest::newRow("--tray") << u"N"_s << QStringList{u"--tray"_s} << 1;
        QTest::newRow("window start") << u"N"_s << QStringList{} << 0;
    }
    void startInTrayAnnouncesTodayInAPopup()
    {
        QFETCH(QString, minimized);
        QFETCH(QStringList, arguments);
        QFETCH(int, popups);
        test::WindowHome home;
        QVERIFY(home.prepare(taskRows({u"'O', 'dentist', '2024-03-06', '', '08:30', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s})));
        // BRset63's minimized column holds 'Y' or 'N' and decides the "Start minimized" rows.
        QVERIFY(home.run({u"UPDATE BRset63 SET minimized = '%1'"_s.arg(minimized)}));
        // At 07:00 the task is still ahead, so a popup can only come from the start's announcement
        // of today's tasks.
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(7, 0)));
        shell::MainWindow window(arguments);
        QVERIFY(window.create());
        QCOMPARE(test::shownWindowCount(u"TPopupNotifierWindow"_s), popups);
    }

    // Many tasks of one start time ring in the same tick: each is told, the
    // sound plays once.
    void tasksOfOneMinuteRingWithOneSound()
    {
        QStringList tasks;
        for (int i = 1; i <= 12; ++i)
            tasks << u"'O', 'task %1', '2024-03-06', '', '08:30', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s
                         .arg(i, 2, 10, QLatin1Char('0'));
        test::WindowHome home;
        QVERIFY(home.prepare(taskRows(tasks)));
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(8, 29, 59)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        test::fire(&window, "TimerContolloOrario");
        // The sound list is cleared after the 08:29:59 tick, so only sounds of the 08:30:00 tick
        // are counted.
        platform::Sound::clearPlayed();
        clock.advanceSeconds(1);
        test::fire(&window, "TimerContolloOrario");
        QCOMPARE(platform::Sound::played(), QStringList{u"mailbeep"_s});
        // The message panel tells the last of them.
        test::fire(&window, "TimerOrologio");
        QCOMPARE(window.findChild<QLabel*>(u"Panel_MEssaggio"_s)->text(), u" task 12!"_s);
    }

    // A burst of alarms while the window is in the tray: every popup on a
    // 1280 x 800 screen has a place of its own; those that find none wait,
    // the newest popup counting them, and take the place of one closed.
    void burstOfAlarmsNeverCoversAPopup_data()
    {
        QTest::addColumn<int>("alarms");
        QTest::newRow("ten") << 10;
        QTest::newRow("more than the screen holds") << 20;
    }
    void burstOfAlarmsNeverCoversAPopup()
    {
        QFETCH(int, alarms);
        QStringList tasks;
        for (int i = 0; i < alarms; ++i)
            tasks
                << u"'O', 'task %1', '2024-03-06', '', '08:30', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s
                       .arg(i + 1, 2, 10, QLatin1Char('0'));
        test::WindowHome home;
        QVERIFY(home.prepare(taskRows(tasks)));
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(8, 29, 59)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* notifier =
            window.findChild<reminders::widgets::PopupNotifier*>(u"PopupNotifier_Anticipo"_s);
        QVERIFY(notifier);
        // The work area covers the whole 1280 × 800 screen, with no taskbar.
        const reminders::DesktopAreas desktop{QRect(0, 0, 1280, 800), QRect(0, 0, 1280, 800)};
        // The override is set after create() and before the alarms ring, so every popup of the
        // burst uses it.
        notifier->setDesktopOverride(desktop);
        test::fire(&window, "TimerContolloOrario");
        clock.advanceSeconds(1);
        test::fire(&window, "TimerContolloOrario");

        const QList<reminders::widgets::PopupWindow*> popups = notifier->popups();
        // Every alarm either has a popup or waits for a place.
        QCOMPARE(int(popups.size()) + notifier->waitingCount(), alarms);
        for (const auto* popup : popups) {
            QVERIFY(desktop.workArea.contains(popup->finalRect()));
            for (const auto* other : popups)
                QVERIFY2(other == popup || !other->finalRect().intersects(popup->finalRect()),
                         "two popups cover each other");
        }
        // Ten popups fit, so nothing waits and no popup carries a note.
        if (alarms == 10) {
            QCOMPARE(notifier->waitingCount(), 0);
            QCOMPARE(popups.last()->waitingNote(), QString());
            return;
        }
        const int waiting = notifier->waitingCount();
        QVERIFY(waiting > 0);
        // Only the newest popup shows the note, with the count of those still waiting.
        QCOMPARE(popups.last()->waitingNote(), u"%1 more waiting"_s.arg(waiting));
        for (int i = 0; i + 1 < popups.size(); ++i)
            QCOMPARE(popups.at(i)->waitingNote(), QString());

        // Clicking the first popup frees its place for the next one waiting.
        const QRect freed = popups.first()->finalRect();
        // The click goes to the first popup's Background child.
        QTest::mouseClick(popups.first()->findChild<QWidget*>(u"Background"_s), Qt::LeftButton);
        QCOMPARE(notifier->waitingCount(), waiting - 1);
        // The popup that leaves the waiting list comes last in popups() and takes the place just
        // freed.
        QCOMPARE(notifier->popups().last()->finalRect(), freed);
        // When the last one waiting has been placed, the note is empty.
        const QString note = waiting - 1 > 0 ? u"%1 more waiting"_s.arg(waiting - 1) : QString();
        QCOMPARE(notifier->popups().last()->waitingNote(), note);
    }

    // The alarm timer may notice the new day before the clock does; the
    // 00:00 task of the new day rings all the same, once.
    void ringsAtMidnightOfTheNewDay_data()
    {
        QTest::addColumn<QString>("task");
        QTest::addColumn<int>("lateSeconds");
        QTest::newRow("one-shot of the new day")
            << u"'O', 'midnight', '2024-03-07', '', '00:00', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s << 0;
        // A start date before the new day with 'T' as day of week makes a task that repeats every
        // day.
        QTest::newRow("every day from earlier")
            << u"'O', 'midnight', '2024-03-01', 'T', '00:00', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s << 0;
        // The alarm tick comes at 00:00:03 instead of 00:00:00, and the task must ring all the
        // same.
        QTest::newRow("tick three seconds late")
            << u"'O', 'midnight', '2024-03-07', '', '00:00', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s << 3;
    }
    void ringsAtMidnightOfTheNewDay()
    {
        QFETCH(QString, task);
        QFETCH(int, lateSeconds);
        test::WindowHome home;
        QVERIFY(home.prepare(taskRows({task})));
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(23, 59, 59)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        test::fire(&window, "TimerContolloOrario");
        platform::Sound::clearPlayed();
        // The clock moves from 23:59:59 into the new day, at 00:00:00 or 3 seconds later. The
        // alarm timer fires before the clock timer has seen the change.
        clock.advanceSeconds(1 + lateSeconds);
        test::fire(&window, "TimerContolloOrario");
        QCOMPARE(platform::Sound::played(), QStringList{u"mailbeep"_s});
        auto* message = window.findChild<QLabel*>(u"Panel_MEssaggio"_s);
        QCOMPARE(message->text(), u" Hurry up! It is time to... "_s);
        // The clock's own day change reloads the list; nothing rings twice.
        test::fire(&window, "TimerOrologio");
        platform::Sound::clearPlayed();
        clock.advanceSeconds(1);
        test::fire(&window, "TimerContolloOrario");
        QVERIFY(platform::Sound::played().isEmpty());
    }

    void dayChangePurgesAndViewsTheNewDay()
    {
        test::WindowHome home;
        // 'old errand' is dated the day that is about to end. 'tomorrow' has no start time, so it
        // can only be announced by the day-start check, never rung.
        QVERIFY(home.prepare(taskRows({u"'O', 'old errand', '2024-03-06', 'X', '08:00', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s,
                   u"'O', 'tomorrow', '2024-03-07', '', '  :  ', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s})));
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(23, 59, 59)));
        shell::MainWindow window({});
        QVERIFY(window.create());
        auto* picker = window.findChild<QDateEdit*>(u"DateTimePickerTODAY"_s);
        QCOMPARE(home.value(u"SELECT count(*) FROM BRarc66 WHERE id = 'old errand'"_s).toString(), u"1"_s);
        // Blinking is stopped first, so blinking after the change proves that the new day's check
        // found a task.
        window.tray()->stopBlinking();
        clock.advanceSeconds(1);
        test::fire(&window, "TimerOrologio");
        QCOMPARE(picker->date(), QDate(2024, 3, 7));
        QCOMPARE(home.value(u"SELECT count(*) FROM BRarc66 WHERE id = 'old errand'"_s).toString(), u"0"_s);
        QVERIFY(window.tray()->isBlinking()); // the day-start check found "tomorrow"
        // A jump of several days runs the change of each date passed; none
        // of them has a task.
        window.tray()->stopBlinking();
        // After a jump of three days and two clock firings, the picker ends on the tenth. No date
        // passed has a task, so the tray stays still.
        clock.advanceDays(3);
        test::fire(&window, "TimerOrologio");
        test::fire(&window, "TimerOrologio");
        QCOMPARE(picker->date(), QDate(2024, 3, 10));
        QVERIFY(!window.tray()->isBlinking());
    }

    void controlEndsOnADayWithoutTasks_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<bool>("taskToday");
        QTest::addColumn<bool>("runs");
        const QString tray = u"--tray"_s;
        QTest::newRow("control, no task") << QStringList{u"control"_s} << false << false;
        QTest::newRow("CONTROLLO, no task") << QStringList{u"CONTROLLO"_s} << false << false;
        // "control", "CONTROLLO" and "Control" are all accepted, so the argument is matched
        // without regard to case.
        QTest::newRow("control, a task") << QStringList{u"Control"_s} << true << true;
        QTest::newRow("no argument") << QStringList{} << false << true;
        // The tray start of an autostart entry: the option is not the first argument the check reads.
        QTest::newRow("--tray control, no task")
            << QStringList{tray, u"control"_s} << false << false;
        QTest::newRow("--tray control, a task")
            << QStringList{tray, u"control"_s} << true << true;
        QTest::newRow("--tray alone, no task") << QStringList{tray} << false << true;
    }
    void controlEndsOnADayWithoutTasks()
    {
        QFETCH(QStringList, arguments);
        QFETCH(bool, taskToday);
        QFETCH(bool, runs);
        test::WindowHome home;
        // A task with no start time still counts as a task of the day.
        QVERIFY(home.prepare(taskRows(taskToday ? QStringList{u"'O', 'rent', '2024-03-06', '', '  :  ', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N'"_s}
                            : QStringList{})));
        test::MockClock clock(QDateTime(QDate(2024, 3, 6), QTime(9, 0)));
        shell::MainWindow window(arguments);
        // create() returns false when a control start ends for lack of tasks. The exit code is 0
        // whether or not the window runs.
        QCOMPARE(window.create(), runs);
        QCOMPARE(window.exitCode(), 0);
    }
};

QTEST_MAIN(TestReminders)
#include "tst_reminders_gui.moc"
