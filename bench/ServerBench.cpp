/*
 * Copies the SQLite archive of a program home into a throwaway PostgreSQL cluster and times each
 * user action there against the same action on the file, in alternating pairs. The cluster comes
 * from a shell script run in a temporary folder and is stopped by its owner's destructor, or by a
 * detached watcher if this process dies. After timing, the server is told to log every connection
 * and statement. A fresh session then runs each action once to warm it and once more between two
 * log marks, and the log lines in between are counted as round trips. A probe of network
 * namespaces and netem explains why figures over a delayed link are absent.
 */
#include "ServerBench.h"

#include "agenda/CalendarMarks.h"
#include "agenda/TaskEntry.h"
#include "agenda/TaskListQuery.h"
#include "agenda/TaskWriter.h"
#include "agenda/TodayQuery.h"
#include "store/Archive.h"
#include "store/ArchiveLocation.h"
#include "store/ArchiveTransfer.h"
#include "store/Schema.h"
#include "store/ServerAddress.h"
#include "store/SqlDate.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QThread>

#include <memory>
#include <unistd.h>

using namespace Qt::StringLiterals;

namespace brivane::bench {

namespace {

// Each agenda child runs under this locale whatever the bench's own environment is.
constexpr auto kChildLocale = "C.UTF-8";
// The server figure may take at most twice the time of the file figure.
constexpr double kRatioTarget = 2.0;

struct ToolRun
{
    bool ok = false;
    QByteArray output;
    QString errorText;
};

// Runs a program to its end; ok when it ran and exited with status 0.
ToolRun runTool(const QString& program, const QStringList& arguments,
                const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment())
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(program, arguments);
    ToolRun run;
    // There is a ten-minute limit. On timeout the child is killed and reaped, ok stays false and
    // no output is kept.
    if (!process.waitForFinished(600000)) {
        process.kill();
        process.waitForFinished();
        run.errorText = program + u" did not finish"_s;
        return run;
    }
    run.output = process.readAllStandardOutput();
    // A crash or a nonzero exit code counts as failure, and the trimmed stderr becomes the reason.
    run.ok = process.exitStatus() == QProcess::NormalExit && process.exitCode() == 0;
    if (!run.ok)
        run.errorText = program + u": "_s + QString::fromLocal8Bit(process.readAllStandardError()).trimmed();
    return run;
}

QString quoted(const QString& text)
{
    QString inner = text;
    // This quotes text for /bin/sh: each ' closes the quote, adds an escaped quote and reopens it,
    // so it's becomes 'it'\''s'.
    inner.replace(u"'"_s, u"'\\''"_s);
    return u'\'' + inner + u'\'';
}

// A cluster of tests/support/pg-cluster.sh in a temporary folder, stopped
// when this goes. A detached watcher stops it too should this process end
// without running its destructors (a crash, a kill).
class ThrowawayCluster
{
public:
    ThrowawayCluster() : m_dir(QDir::tempPath() + u"/brivane-bench-pg-XXXXXX"_s) {}
    // The destructor body runs before m_dir is destroyed, so the cluster is stopped before its
    // folder is removed.
    ~ThrowawayCluster() { stop(); }
    Q_DISABLE_COPY_MOVE(ThrowawayCluster)

    bool start(QString* error)
    {
        if (!m_dir.isValid()) {
            *error = u"no temporary folder for the cluster"_s;
            return false;
        }
        const QString script = QString::fromUtf8(BRIVANE_PG_CLUSTER);
        // The watcher polls this process once a second with kill -0. Once the process is gone, the
        // watcher runs the script's stop on the folder.
        const QString watch = u"while kill -0 %1 2>/dev/null; do sleep 1; done; exec %2 stop %3 >/dev/null 2>&1"_s
                                  .arg(QCoreApplication::applicationPid())
                                  .arg(quoted(script), quoted(m_dir.path()));
        // The watcher is started before the cluster, so no running cluster is ever left without
        // one.
        QProcess::startDetached(u"/bin/sh"_s, {u"-c"_s, watch});
        const ToolRun run = runTool(script, {u"start"_s, m_dir.path()});
        if (!run.ok) {
            *error = run.errorText;
            return false;
        }
        m_started = true;
        // The script's standard output is taken as the connection URI that the later sessions use.
        m_uri = QString::fromUtf8(run.output).trimmed();
        return true;
    }

    void stop()
    {
        if (!m_started)
            return;
        // The flag is cleared first, so a later call, such as the destructor after an explicit
        // stop, does nothing.
        m_started = false;
        runTool(QString::fromUtf8(BRIVANE_PG_CLUSTER), {u"stop"_s, m_dir.path()});
    }

    QString uri() const { return m_uri; }
    QString folder() const { return m_dir.path(); }
    QString logPath() const { return m_dir.path() + u"/server.log"_s; }

    // Runs one statement as the cluster's superuser.
    bool asSuperuser(const QString& statement, QString* error) const
    {
        const ToolRun run =
            runTool(u"psql"_s, {u"-X"_s, u"-q"_s, u"-v"_s, u"ON_ERROR_STOP=1"_s, u"-d"_s,
                                u"postgresql://postgres@/brivane?host="_s + m_dir.path(), u"-c"_s, statement});
        if (!run.ok)
            *error = run.errorText;
        return run.ok;
    }

    // From the next session on, the server logs every connection and every
    // statement it receives.
    bool logEverySession(QString* error) const
    {
        // Stops at the first failure, leaving that step's reason in `error`.
        if (!asSuperuser(u"ALTER SYSTEM SET log_statement = 'all'"_s, error) ||
            !asSuperuser(u"ALTER SYSTEM SET log_connections = on"_s, error) ||
            !asSuperuser(u"SELECT pg_reload_conf()"_s, error))
            return false;
        // The server rereads its settings on its own time: wait until a new
        // session sees them.
        for (int attempt = 0; attempt < 100; ++attempt) {
            const ToolRun run = runTool(u"psql"_s, {u"-X"_s, u"-At"_s, u"-d"_s, m_uri, u"-c"_s, u"SHOW log_connections"_s});
            if (run.ok && run.output.trimmed() == "on")
                return true;
            QThread::msleep(50);
        }
        *error = u"the server does not take up the logging settings"_s;
        return false;
    }

private:
    QTemporaryDir m_dir;
    QString m_uri;
    bool m_started = false;
};

// The round trips sessions made to the server, read from its log while
// every statement and connection of the bench's role is logged: one per
// statement received, one per connection start-up.
class RoundTripLog
{
public:
    explicit RoundTripLog(QString path) : m_path(std::move(path)) {}

    // Only lines written after this point are counted. A missing log gives size 0.
    void mark() { m_offset = QFileInfo(m_path).size(); }

    int sinceMark() const
    {
        QFile file(m_path);
        // An unreadable log yields -1, which is recorded as the action's round trips.
        if (!file.open(QIODevice::ReadOnly) || !file.seek(m_offset))
            return -1;
        int trips = 0;
        for (const QByteArray& line : file.readAll().split('\n')) {
            // Simple-protocol statements log as "statement:", extended-protocol executions as
            // "execute", and each new session as "connection authorized".
            if (line.contains(" LOG:  statement: ") || line.contains(" LOG:  execute ") ||
                line.contains(" LOG:  connection authorized: "))
                ++trips;
        }
        return trips;
    }

private:
    QString m_path;
    qint64 m_offset = 0;
};

QProcessEnvironment childEnvironment(const QString& home)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"BRIVANE_HOME"_s, home);
    environment.insert(u"LC_ALL"_s, QString::fromLatin1(kChildLocale));
    environment.insert(u"LANG"_s, QString::fromLatin1(kChildLocale));
    return environment;
}

// One user action bound to one archive: runs it once, returns its rows
// (-1 when it failed, with the reason in `failure`).
using Body = std::function<int()>;

struct Action
{
    QString name;
    int warmups = 2;
    // Each entry of actions() sets its own warm-ups and runs.
    int runs = 21;
    // The action on the archive `db` of the program home `home`.
    std::function<Body(const QSqlDatabase& db, const QString& home, QString* failure)> on;
};

// measureServer calls this twice and matches the second list to its figures by position, so the
// order must stay the same.
QList<Action> actions(const QDate& day, int runs)
{
    QList<Action> list;
    list << Action{u"Today read (the Today list of one day into its model)"_s, 5, runs,
                   [day](const QSqlDatabase& db, const QString&, QString* failure) -> Body {
                       auto today = std::make_shared<agenda::TodayQuery>();
                       // The query object sits behind a shared_ptr, so every copy of the Body uses
                       // one object that persists across runs.
                       return [=] { return today->run(db, day, false, failure) ? today->rowCount() : -1; };
                   }};
    list << Action{u"One Shot list search keystroke, description (\"c\" … \"call\")"_s, 4, runs,
                   [](const QSqlDatabase& db, const QString&, QString* failure) -> Body {
                       auto search = std::make_shared<agenda::TaskListQuery>(u"O"_s);
                       search->dateFormat = u"dddd d mmmm yyyy"_s;
                       auto next = std::make_shared<int>(0);
                       return [=] {
                           static const QStringList typed = {u"c"_s, u"ca"_s, u"cal"_s, u"call"_s};
                           // Cycles through four texts: run n uses typed[n % 4], so run 5 searches
                           // "ca".
                           search->searchText = typed[(*next)++ % typed.size()];
                           return search->run(db, failure) ? search->rowCount() : -1;
                       };
                   }};
    // "Day After": the Today list of the next day and the calendar's marks of
    // its month, over four weeks around the reference date.
    list << Action{u"Day step (Today list of the next day and its month's calendar marks)"_s, 4, runs,
                   [day](const QSqlDatabase& db, const QString&, QString* failure) -> Body {
                       auto today = std::make_shared<agenda::TodayQuery>();
                       auto step = std::make_shared<int>(0);
                       return [=] {
                           // Covers day - 14 to day + 13. Step 0 shows 14 days before, step 14
                           // shows the day itself, and step 28 wraps around.
                           const QDate shown = day.addDays((*step)++ % 28 - 14);
                           if (!today->run(db, shown, false, failure))
                               return -1;
                           const auto marks = agenda::markMonth(db, shown, agenda::MarkingOptions{}, failure);
                           // The marks only decide success. The rows reported are the Today
                           // list's.
                           return marks ? today->rowCount() : -1;
                       };
                   }};
    list << Action{u"One write (a new one-shot task through the task writer)"_s, 2, runs,
                   [day](const QSqlDatabase& db, const QString&, QString* failure) -> Body {
                       auto count = std::make_shared<int>(0);
                       return [=] {
                           agenda::TaskEntry entry;
                           entry.kind = agenda::TaskKind::OneShot;
                           entry.workingDate = day;
                           // Each call writes a new row with a distinct number, so both archives
                           // grow with every run.
                           entry.description = u"Bench write %1"_s.arg(++*count);
                           return agenda::TaskWriter::insert(db, entry, day, failure) >= 0 ? 1 : -1;
                       };
                   }};
    // Half the runs, but never fewer than 3: 21 runs give 10.
    list << Action{u"brivane-agenda process, 1 day"_s, 2, qMax(3, runs / 2),
                   [day](const QSqlDatabase&, const QString& home, QString* failure) -> Body {
                       return [=] {
                           const ToolRun run = runTool(QString::fromUtf8(BRIVANE_AGENDA), {store::toSqlDate(day)},
                                                       childEnvironment(home));
                           if (!run.ok)
                               *failure = run.errorText;
                           // The rows are the lines the agenda printed.
                           return run.ok ? int(run.output.count('\n')) : -1;
                       };
                   }};
    return list;
}

// Why the figures over a 5 ms link are not measured on this machine.
QString linkNote()
{
    if (geteuid() != 0)
        return u"skipped: it needs root (a network namespace whose loopback carries a netem delay), and this "
               "run is not root"_s;
    // The probe namespace carries this process's id, so two benches never share a name.
    const QString name = u"brivane-bench-probe-%1"_s.arg(QCoreApplication::applicationPid());
    if (const ToolRun added = runTool(u"ip"_s, {u"netns"_s, u"add"_s, name}); !added.ok)
        return u"skipped: no network namespace can be made here ("_s + added.errorText + u')';
    const ToolRun delayed = runTool(u"ip"_s, {u"netns"_s, u"exec"_s, name, u"tc"_s, u"qdisc"_s, u"add"_s, u"dev"_s,
                                              u"lo"_s, u"root"_s, u"netem"_s, u"delay"_s, u"2.5ms"_s});
    // The namespace is deleted before the delay result is checked, so a failed probe leaves none
    // behind.
    runTool(u"ip"_s, {u"netns"_s, u"delete"_s, name});
    if (!delayed.ok)
        return u"skipped: this kernel has no netem queue discipline to delay a link ("_s +
               delayed.errorText.simplified() + u')';
    return u"not measured: the kernel offers netem, but this bench does not build the delayed link yet"_s;
}

bool openServerArchive(store::Archive& archive, const QString& uri, const QString& home, QString* error)
{
    const std::optional<store::ServerAddress> address = store::ServerAddress::parse(uri, error);
    return address &&
           archive.openServer(*address, store::ArchiveLocation::defaultArchiveFolder(home + u'/'), error);
}

} // namespace

ServerFigures measureServer(const QString& home, const QDate& day, int runs)
{
    ServerFigures figures;
    figures.linkNote = linkNote();

    store::Archive file(u"BENCH_SERVER_FILE"_s);
    // If the file archive cannot be opened, figures come back with only the error and the link
    // note set.
    if (!file.open(store::ArchiveLocation::defaultArchiveFolder(home + u'/'), &figures.error))
        return figures;

    ThrowawayCluster cluster;
    if (!cluster.start(&figures.error))
        return figures;

    // The server archive's own program home: Net.txt names the server.
    QTemporaryDir serverHome;
    const QString serverFolder = store::ArchiveLocation::defaultArchiveFolder(serverHome.path() + u'/');
    if (!serverHome.isValid() || !QDir().mkpath(serverFolder) ||
        !store::ArchiveLocation::writeNetFile(serverFolder, cluster.uri(), &figures.error)) {
        // isValid and mkpath set no reason of their own, so a general one is given.
        if (figures.error.isEmpty())
            figures.error = u"no temporary program home for the server archive"_s;
        return figures;
    }

    {
        // The server session lives only in this block. It is closed before logging is switched on,
        // so the counted session below is a new one.
        store::Archive server(u"BENCH_SERVER"_s);
        if (!openServerArchive(server, cluster.uri(), serverHome.path(), &figures.error))
            return figures;
        store::SchemaResult schema;
        // The schema is created first, then the file's contents are copied into the server.
        if (!store::Schema(server.database(), server.folder(), serverHome.path() + u'/')
                 .createAndUpgrade(schema, &figures.error) ||
            !store::ArchiveTransfer::copy(file.database(), server.database(),
                                          store::ArchiveTransfer::Counters::AsSource, {}, &figures.error))
            return figures;
        QSqlQuery version(server.database());
        if (version.exec(u"SHOW server_version"_s) && version.next())
            figures.serverVersion = version.value(0).toString();

        for (const Action& action : actions(day, runs)) {
            QString serverFailure;
            QString fileFailure;
            const Body onServer = action.on(server.database(), serverHome.path(), &serverFailure);
            const Body onFile = action.on(file.database(), home, &fileFailure);
            Figure figure;
            figure.name = action.name;
            figure.floorName = u"the same action on the SQLite file"_s;
            figure.targetRatio = kRatioTarget;
            int fileRows = 0;
            Summary floor;
            measurePaired(
                action.warmups, action.runs, [&] { figure.rows = onServer(); }, [&] { fileRows = onFile(); },
                &figure.summary, &floor);
            figure.floor = floor;
            // A failure on either side marks the figure. The server's reason is shown when both
            // failed, flattened to one line.
            figure.failed = !serverFailure.isEmpty() || !fileFailure.isEmpty();
            if (figure.failed)
                figure.name += u" (FAILED on the %1: %2)"_s.arg(serverFailure.isEmpty() ? u"file"_s : u"server"_s,
                                                                 (serverFailure.isEmpty() ? fileFailure : serverFailure)
                                                                     .simplified()
                                                                     .replace(u'|', u'/'));
            else if (figure.rows != fileRows)
                figure.name += u" (WARNING: %1 rows on the file)"_s.arg(fileRows);
            // Records the index this figure is about to take in `socket`.
            if (action.name.startsWith(u"Day step"))
                figures.dayStep = figures.socket.size();
            figures.socket << figure;
        }
    }

    // Round trips: a fresh session of the bench's role, whose statements
    // and connections the server now logs; each action once warm, counted.
    if (!cluster.logEverySession(&figures.error))
        return figures;
    store::Archive counted(u"BENCH_SERVER_COUNT"_s);
    if (!openServerArchive(counted, cluster.uri(), serverHome.path(), &figures.error))
        return figures;
    RoundTripLog log(cluster.logPath());
    const QList<Action> all = actions(day, runs);
    // Bounded by `socket`, since an early return can leave fewer figures than actions.
    for (qsizetype i = 0; i < all.size() && i < figures.socket.size(); ++i) {
        QString failure;
        const Body body = all[i].on(counted.database(), serverHome.path(), &failure);
        // The first call warms the action outside the count. For the write action, this inserts
        // one more row.
        body();
        log.mark();
        body();
        const int trips = log.sinceMark();
        figures.roundTrips << trips;
        // For example, 3 trips append ", 3 round trips".
        figures.socket[i].name += trips == 1 ? u", 1 round trip"_s : u", %1 round trips"_s.arg(trips);
    }
    // The session is closed before the cluster is stopped.
    counted.close();
    cluster.stop();
    return figures;
}

} // namespace brivane::bench
