/*
 * Measures two resident costs of the program. timeAlarmTick times how long an AlarmSchedule loaded
 * with 1000 entries takes to answer which alarms are due, with the clock moving forward one second
 * per call. measureIdle first writes settings into the archive of `home`, then starts `program`
 * offscreen against that home. After a settling pause it reads the child's CPU ticks from /proc
 * before and after an idle window, reads its resident memory, and kills it.
 */
#include "ResidentBench.h"

#include "agenda/TaskListQuery.h"
#include "reminders/AlarmSchedule.h"
#include "store/Archive.h"

#include <QDateTime>
#include <QFile>
#include <QProcess>
#include <QSqlQuery>
#include <QThread>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace brivane::bench {

Summary timeAlarmTick()
{
    const QDate day(2025, 7, 15);
    QList<reminders::AlarmEntry> entries;
    for (int i = 0; i < 1000; ++i) {
        reminders::AlarmEntry entry;
        entry.codimp = i;
        entry.id = u"task %1"_s.arg(i);
        // Hours are (i / 60) % 24 and minutes i % 60, zero-padded: i = 75 gives "01:15" and i =
        // 999 gives "16:39".
        entry.orario = u"%1:%2"_s.arg((i / 60) % 24, 2, 10, QLatin1Char('0')).arg(i % 60, 2, 10, QLatin1Char('0'));
        entry.time = reminders::alarmTime(entry.orario);
        entries << entry;
    }
    reminders::AlarmSchedule schedule;
    schedule.setEntries(day, entries);
    QDateTime now(day, QTime(6, 0));
    return measure(100, 2001, [&] {
        // Each call asks about the next second, so successive runs do not repeat one instant.
        now = now.addSecs(1);
        schedule.due(now);
    });
}

namespace {

// User plus system CPU time of a process, in clock ticks.
qint64 cpuTicks(qint64 pid)
{
    QFile stat(u"/proc/%1/stat"_s.arg(pid));
    if (!stat.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray line = stat.readAll();
    // The command name in parentheses may hold spaces, so the split starts after the last ')'. The
    // +2 skips ") ", which makes index 0 the state field and indexes 11 and 12 utime and stime.
    const QList<QByteArray> fields = line.mid(line.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLongLong() + fields[12].toLongLong() : -1;
}

double residentMiB(qint64 pid)
{
    QFile status(u"/proc/%1/status"_s.arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toDouble() / 1024;
    }
    return -1;
}

} // namespace

IdleUse measureIdle(const QString& home, const QString& program, int seconds)
{
    IdleUse use;
    {
        // The archive is scoped so it is closed before the child opens the same files.
        store::Archive archive(u"IDLE_SETUP"_s);
        if (!archive.open(home + u"/myarcs"_s))
            return use;
        QSqlQuery query(archive.database());
        query.exec(u"UPDATE BRset63 SET minimized = 'Y', timecheck = 'Y', futuro_flag = 0"_s);
    }
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"BRIVANE_HOME"_s, home);
    environment.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
    environment.insert(u"BRIVANE_NO_SINGLE_INSTANCE"_s, u"1"_s);
    process.setProcessEnvironment(environment);
    process.start(program, {});
    if (!process.waitForStarted())
        return use;
    QThread::sleep(5); // start-up and its first queries
    const qint64 pid = process.processId();
    const qint64 before = cpuTicks(pid);
    QThread::sleep(seconds);
    const qint64 after = cpuTicks(pid);
    use.residentMiB = residentMiB(pid);
    use.seconds = seconds;
    if (before >= 0 && after >= 0)
        use.cpuPercent = 100.0 * double(after - before) / double(sysconf(_SC_CLK_TCK)) / seconds;
    process.kill();
    process.waitForFinished();
    return use;
}

} // namespace brivane::bench
