/*
 * Tests the reminder logic without any window. An AlarmSchedule is loaded with one day's entries
 * and asked, on each simulated clock tick, which of them are due. The archive queries that build
 * the alarm list and the look-ahead days are run against BRarc66 rows in a TestArchive. The texts
 * of the popups built from them are compared word for word. addTask writes archive rows with fixed
 * defaults, so each test states only the columns it varies.
 */
#include "reminders/AlarmSchedule.h"
#include "reminders/Announcements.h"
#include "support/TestArchive.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using reminders::AlarmEntry;
using reminders::AlarmSchedule;

namespace {

const QDate kDay(2024, 3, 6); // a Wednesday

// Builds an entry the way the schedule receives it, with the time parsed from the text by
// reminders::alarmTime, so the tick rows test that parsing too: "08:30" and "8:30" ring in the
// same minute, while "  :  " and "8h30" are expected never to ring.
AlarmEntry entry(const char* id, const char* orario)
{
    AlarmEntry e;
    e.id = QLatin1String(id);
    e.orario = QLatin1String(orario);
    e.time = reminders::alarmTime(e.orario);
    return e;
}

// Ticks are given to the second, as "hh:mm:ss"; the date defaults to kDay, the day the schedule is
// loaded for.
QDateTime at(const char* time, const QDate& day = kDay)
{
    return QDateTime(day, QTime::fromString(QLatin1String(time), u"hh:mm:ss"_s));
}

QStringList texts(std::initializer_list<const char*> items)
{
    QStringList list;
    for (const char* item : items)
        list << QLatin1String(item);
    return list;
}

QStringList ids(const QList<AlarmEntry>& entries)
{
    QStringList list;
    for (const AlarmEntry& e : entries)
        list << e.id;
    return list;
}

// Inserts one BRarc66 row with flagfatto and sospeso 'N', anticipa 'Y' and a blank end time;
// extra, when given, is a raw SET clause applied by id afterwards, so a test marks a row done or
// suspended without repeating the whole insert.
void addTask(const QSqlDatabase& db, const QString& flag, const QString& id, const QString& datefull,
             const QString& orario, const QString& extra = QString())
{
    QSqlQuery query(db);
    QVERIFY(query.exec(u"INSERT INTO BRarc66 (flag, id, datefull, orario, orario2, fatto, flagfatto, "
                                      "sospeso, anticipa, flagscad, dayofweek, dayofmonth, data) VALUES ('%1', '%2', "
                                      "'%3', '%4', '  :  ', '1600-01-01', 'N', 'N', 'Y', 'N', '', '', '')"_s
                           .arg(flag, id, datefull, orario)));
    if (!extra.isEmpty())
        QVERIFY(query.exec(u"UPDATE BRarc66 SET "_s + extra + u" WHERE id = '"_s + id + QLatin1Char('\'')));
}

} // namespace

class TestAlarmSchedule : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Day and month names in the compared popup titles are in English, so the default locale is
    // pinned before any test runs.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each row: the ticks of one run, and what rang at each (joined by ",").
    void ticks_data()
    {
        QTest::addColumn<QStringList>("ticks");
        QTest::addColumn<QStringList>("rang");
        QTest::newRow("rings once in its minute")
            << texts({"08:29:58", "08:29:59", "08:30:00", "08:30:01", "08:30:59", "08:31:00"})
            << texts({"", "", "coffee,call", "", "", ""});
        QTest::newRow("stalled loop still rings once")
            << texts({"08:29:59", "08:30:20", "08:30:21"}) << texts({"", "coffee,call", ""});
        // A run's first tick only sets where the schedule starts counting, so a start at 08:30:10
        // never rings the 08:30 alarms.
        QTest::newRow("first tick after the minute began rings nothing")
            << texts({"08:30:10", "08:30:11"}) << texts({"", ""});
        QTest::newRow("woken after an hour rings nothing old")
            << texts({"07:29:00", "08:45:00"}) << texts({"", ""});
        // Lateness is counted from the start of the alarm's minute: 08:30:39 is 39 s after
        // 08:30:00 and rings, while 08:31:01 in the next row is 61 s after and does not.
        QTest::newRow("late by up to a minute still rings")
            << texts({"08:29:40", "08:30:39"}) << texts({"", "coffee,call"});
        QTest::newRow("late by more than a minute is dropped")
            << texts({"08:29:00", "08:31:01"}) << texts({"", ""});
        QTest::newRow("same second twice rings once")
            << texts({"08:29:59", "08:30:00", "08:30:00"}) << texts({"", "coffee,call", ""});
        QTest::newRow("blank and unreadable times never ring")
            << texts({"23:59:58", "23:59:59", "00:00:00"}) << texts({"", "", ""});
    }
    void ticks()
    {
        QFETCH(QStringList, ticks);
        QFETCH(QStringList, rang);
        // One schedule lives through all the row's ticks, so each due() is judged against the
        // ticks before it; the joined ids list coffee before call, as the entries are given.
        AlarmSchedule schedule;
        schedule.setEntries(kDay, {entry("blank", "  :  "), entry("coffee", "08:30"), entry("bad", "8h30"),
                                   entry("call", "8:30"), entry("later", "09:00")});
        for (int i = 0; i < ticks.size(); ++i)
            QCOMPARE(ids(schedule.due(at(ticks[i].toLatin1().constData()))).join(QLatin1Char(',')), rang[i]);
    }

    void anAlarmOfTodayDoesNotRingTomorrow()
    {
        AlarmSchedule schedule;
        schedule.setEntries(kDay, {entry("coffee", "08:30")});
        // This tick on the following day sits just before 08:30, so the empty answer at 08:30:00
        // comes from the date and not from a missing earlier tick.
        schedule.due(at("08:29:59", kDay.addDays(1)));
        QVERIFY(schedule.due(at("08:30:00", kDay.addDays(1))).isEmpty());
    }

    void alarmListLeavesOutDoneAndSuspended()
    {
        test::TestArchive archive;
        addTask(archive.db(), u"O"_s, u"pending"_s, u"2024-03-06"_s, u"08:30"_s);
        addTask(archive.db(), u"O"_s, u"done"_s, u"2024-03-06"_s, u"08:30"_s,
                u"fatto = '2024-03-06', flagfatto = 'Y'"_s);
        addTask(archive.db(), u"O"_s, u"suspended"_s, u"2024-03-06"_s, u"08:30"_s,
                u"sospeso = 'Y'"_s);
        addTask(archive.db(), u"O"_s, u"tomorrow"_s, u"2024-03-07"_s, u"08:30"_s);
        QList<AlarmEntry> entries;
        // Of the four rows only pending is for kDay, not done and not suspended; the others are
        // left out, and its "08:30" text arrives parsed as 8:30.
        QVERIFY(reminders::loadAlarmList(archive.db(), kDay, entries));
        QCOMPARE(ids(entries), QStringList{u"pending"_s});
        QCOMPARE(entries.first().time, QTime(8, 30));
    }

    void taskText_data()
    {
        QTest::addColumn<int>("length");
        QTest::addColumn<QString>("expectedEnd");
        QTest::newRow("46 whole") << 44 << u"x!"_s;
        QTest::newRow("47 cut") << 45 << u"x..."_s;
    }
    void taskText()
    {
        QFETCH(int, length);
        QFETCH(QString, expectedEnd);
        // Both lengths are expected to give 46 characters: 44 x's keep their end and finish in
        // "x!", while 45 are cut and finish in "x...".
        const QString text = reminders::alarmTaskText(QString(length, QLatin1Char('x')));
        QVERIFY(text.endsWith(expectedEnd));
        QCOMPARE(text.size(), expectedEnd.endsWith(QLatin1String("...")) ? 46 : 46);
    }

    void lookAheadFarthestDayFirst()
    {
        test::TestArchive archive;
        const QDate today(2024, 3, 6);
        addTask(archive.db(), u"O"_s, u"in two days"_s, u"2024-03-08"_s, u"10:00"_s);
        addTask(archive.db(), u"O"_s, u"in five days"_s, u"2024-03-11"_s, u"  :  "_s);
        addTask(archive.db(), u"O"_s, u"done early"_s, u"2024-03-09"_s, u"10:00"_s,
                u"fatto = '2024-03-09', flagfatto = 'Y'"_s);
        addTask(archive.db(), u"O"_s, u"every day"_s, u"2024-03-01"_s, u"10:00"_s,
                u"dayofweek = 'T'"_s);
        addTask(archive.db(), u"O"_s, u"not important"_s, u"2024-03-10"_s, u"10:00"_s,
                u"anticipa = 'N'"_s);
        addTask(archive.db(), u"O"_s, u"too far"_s, u"2024-03-12"_s, u"10:00"_s);

        QList<reminders::LookAheadDay> days;
        // With a five-day span from 6 March, the 11 March row is 5 days ahead and the 8 March row
        // 2. Done early, every day (dayofweek 'T'), not important (anticipa 'N') and too far (6
        // days) are expected to be left out, and the farthest day comes first.
        QVERIFY(reminders::lookAheadDays(archive.db(), today, 5, days));
        QCOMPARE(days.size(), 2);
        QCOMPARE(days[0].daysAhead, 5);
        QCOMPARE(days[1].daysAhead, 2);
        const reminders::PopupContent first = reminders::lookAheadPopup(days[0]);
        QCOMPARE(first.title, u"I inform you that left 5 days, in date: Monday 11 March 2024\n"_s);
        // The blank "  :  " times of the 11 March row are shown as __.__.
        QCOMPARE(first.text, u"              From __.__ To __.__ -> in five days\n"_s);
        QCOMPARE(first.height, 96);
        QVERIFY(reminders::anythingAhead(archive.db(), today, 5));
        // A one-day span finds nothing, as the nearest kept row is 2 days away.
        QVERIFY(!reminders::anythingAhead(archive.db(), today, 1));
        QCOMPARE(reminders::nothingAheadPopup(5).text, u"No important task for the next 5 days."_s);
    }

    void todaysTasksPopupLeavesOutTicked()
    {
        // Each row is start, end, description and a ticked flag; only paid is ticked.
        const QList<reminders::AnnouncedTask> rows = {{u"08:00"_s, u"09:00"_s, u"gym"_s, false},
                                                      {u"  :  "_s, u"  :  "_s, u"paid"_s, true}};
        const reminders::PopupContent popup = reminders::todaysTasksPopup(rows, kDay);
        QCOMPARE(popup.title, u"Today's tasks (not checked): Wednesday 6 March 2024"_s);
        QCOMPARE(popup.text, u"              From 08:00 To 09:00 -> gym\n"_s);
        QCOMPARE(popup.height, 112);
        // Given only the unticked gym row, the title drops "(not checked)", while the text above
        // already leaves the ticked paid row out.
        QCOMPARE(reminders::todaysTasksPopup(rows.mid(0, 1), kDay).title, u"Today's tasks: Wednesday 6 March 2024"_s);
    }
};

QTEST_GUILESS_MAIN(TestAlarmSchedule)
#include "tst_alarmschedule.moc"
