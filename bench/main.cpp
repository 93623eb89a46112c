// brivane-bench: times the day-selection queries and the --agenda command on
// a generated archive and prints a report. It always exits 0 on a finished
// report; the PASS/OVER column is for the reader.
//
//   brivane-bench                     generate 100,000 tasks in a temporary
//                                     folder and print the report
//   brivane-bench --generate DIR [N]  only write DIR/myarcs/boarc.abs with
//                                     N tasks (default 100,000)
//   brivane-bench --daily-plan        only the daily plan of a year beside
//                                     its floor, on 100,000 tasks
//   brivane-bench --window [N]        only the window's start-up on N tasks
//                                     (default 1,000,000)
//   brivane-bench --server [N [RUNS]] only the archive on a PostgreSQL server
//                                     beside the SQLite file, on N tasks
//                                     (default 100,000), RUNS pairs (21)

#include "ArchiveCareBench.h"
#include "BookBench.h"
#include "ThemeBench.h"
#include "DocumentsBench.h"
#include "ExchangeBench.h"
#include "Paired.h"
#include "Generator.h"
#include "ResidentBench.h"
#include "ServerBench.h"
#include "Timing.h"

#include "agenda/CalendarMarks.h"
#include "agenda/DaySelection.h"
#include "store/Archive.h"
#include "store/ArchiveLocation.h"
#include "store/Dialect.h"
#include "store/SqlDate.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QMap>
#include <QProcess>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTextStream>
#include <QThread>

#include <optional>

using namespace Qt::StringLiterals;
using namespace brivane;
using bench::Summary;

namespace {

// Shared report and error streams for every function below. Each printing function flushes `out`
// itself, so output shows before long measurements that follow.
QTextStream out(stdout);
QTextStream err(stderr);

// The agenda child runs under this locale; the weekday names it derives
// must be the English ones the generator wrote.
constexpr auto kChildLocale = "C.UTF-8";

using Line = bench::Figure;

// Starts a report row with only a name and an optional median target. Rows, times, floor and other
// targets are filled in by the caller.
Line line(const QString& name, std::optional<double> targetMs)
{
    Line made;
    made.name = name;
    made.targetMs = targetMs;
    return made;
}

// A figure beside the floor measured for it in the same run.
Line pairedLine(const QString& name, int rows, const Summary& summary, const QString& floorName,
                const Summary& floor, double targetMs)
{
    // The floor is always set here, so printTable shows its median and the run-by-run ratio for
    // such a row.
    Line made = line(name, targetMs);
    made.rows = rows;
    made.summary = summary;
    made.floorName = floorName;
    made.floor = floor;
    return made;
}

// Takes the first line starting with "model name" and keeps the text after its colon. Without that
// file, or without such a line, the report says "unknown CPU".
QString cpuModel()
{
    QFile file(u"/proc/cpuinfo"_s);
    if (file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        for (QByteArray line = file.readLine(); !line.isEmpty(); line = file.readLine()) {
            if (line.startsWith("model name"))
                return QString::fromUtf8(line.mid(line.indexOf(':') + 1)).trimmed();
        }
    }
    return u"unknown CPU"_s;
}

QString sqliteVersion(const QSqlDatabase& db)
{
    QSqlQuery query(db);
    // Asks the connection's own engine for its version. A failed statement or an empty result
    // prints "?".
    return query.exec(u"SELECT sqlite_version()"_s) && query.next() ? query.value(0).toString() : u"?"_s;
}

QString loadAverage()
{
    QFile file(u"/proc/loadavg"_s);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return u"?"_s;
    // Keeps the first three space-separated fields of the file: the 1-, 5- and 15-minute averages.
    return QString::fromLatin1(file.readAll()).split(u' ').mid(0, 3).join(u' ');
}

void printMachine(const QSqlDatabase& db)
{
    // BRIVANE_BENCH_BUILD_TYPE is a macro given by the build. It is printed as it stands.
    out << "Machine: " << cpuModel() << ", " << QThread::idealThreadCount() << " cores\n"
        << "System:  " << QSysInfo::prettyProductName() << ", kernel " << QSysInfo::kernelVersion() << "\n"
        << "Build:   " << BRIVANE_BENCH_BUILD_TYPE << ", Qt " << qVersion() << ", SQLite "
        << sqliteVersion(db) << "\n"
        << "Load:    " << loadAverage()
        << " (1/5/15-minute load average before timing; other work skews the times)\n";
}

// Counts the rows of the archive, and of the Today list of `day`, by kind
// (every-day tasks apart), since the row count drives the query times.
void printMix(const QSqlDatabase& db, const QDate& day)
{
    // Counts rows under "T" when dayofweek is "T", whatever their flag, and otherwise under their
    // flag value. The QMap keeps keys sorted, so the text reads like "A=3, B=5, T=2".
    auto kinds = [](QSqlQuery& query) -> QString {
        QMap<QString, int> counts;
        while (query.next()) {
            const QString dayofweek = query.value(u"dayofweek"_s).toString();
            ++counts[dayofweek == u"T" ? u"T"_s : query.value(u"flag"_s).toString()];
        }
        QStringList parts;
        for (auto it = counts.cbegin(); it != counts.cend(); ++it)
            parts << it.key() + u'=' + QString::number(it.value());
        return parts.join(u", "_s);
    };
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The same query object is reused for both counts. The Today statement below runs through
    // selectDay on it after the archive-wide count has been read.
    query.exec(u"SELECT flag, dayofweek FROM BRarc66"_s);
    out << "Tasks by kind (T = every-day one-shot): " << kinds(query) << "\n";
    agenda::selectDay(query, agenda::todayStatement(store::Dialect::of(db), false), day);
    out << "Today list of the queried date by kind: " << kinds(query) << "\n";
}

// Executes a day-selection statement for `day` and reads every column of
// every row, as a list view does. Returns the row count.
int fetchDay(QSqlQuery& query, const QString& statement, const QDate& day)
{
    QString error;
    // A failing statement stops the whole bench with the driver's message, since every timing
    // after it would be void.
    if (!agenda::selectDay(query, statement, day, &error))
        qFatal("query failed: %s", qPrintable(error));
    const int columns = query.record().count();
    int rows = 0;
    while (query.next()) {
        // Each value is read and thrown away. This makes the driver fetch and convert every
        // column, as a view would, instead of only stepping over the rows.
        for (int column = 0; column < columns; ++column)
            query.value(column);
        ++rows;
    }
    return rows;
}

Line timeDayQuery(const QSqlDatabase& db, const QString& name, const QString& statement, const QDate& day,
                  std::optional<double> target)
{
    // Forward-only lets the driver skip keeping rows already read. The same query object serves
    // all runs.
    QSqlQuery query(db);
    query.setForwardOnly(true);
    Line line = ::line(name, target);
    // 20 untimed warm-ups, then 201 timed runs. Each run overwrites `rows`, so the row shows the
    // count of the last run.
    line.summary = bench::measure(20, 201, [&] { line.rows = fetchDay(query, statement, day); });
    return line;
}

Line timeCalendarMonth(const QSqlDatabase& db, const QDate& anyDay)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    const QString statement = agenda::calendarStatement(agenda::AllDayClauses, false);
    // Starts at the first of `anyDay`'s month whatever day is passed. The loop below stops when
    // addDays leaves that month, so a 30-day month makes 30 fetches per run.
    const QDate first(anyDay.year(), anyDay.month(), 1);
    Line line = ::line(u"Calendar statement reading every row, %1 days of %2"_s.arg(first.daysInMonth())
                           .arg(first.toString(u"yyyy-MM"_s)),
                       std::nullopt);
    line.summary = bench::measure(3, 21, [&] {
        // Reset at each run, then summed over the month's days, so `rows` is the total for one
        // whole month, not a multiple of it.
        line.rows = 0;
        for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
            line.rows += fetchDay(query, statement, day);
    });
    return line;
}

// The marking run the side calendar makes for a month: per day and kind,
// whether any task falls on it.
Line timeMarkingRun(const QSqlDatabase& db, const QDate& anyDay)
{
    Line line = ::line(u"Calendar marking of %1 (31 days, as the program runs it)"_s.arg(anyDay.toString(u"yyyy-MM"_s)),
                       40.0);
    line.summary = bench::measure(3, 21, [&] {
        // Default marking options. A missing result is shown as -1 rows in the table, and the run
        // is still timed.
        const std::optional<agenda::MonthMarks> marks = agenda::markMonth(db, anyDay, agenda::MarkingOptions{});
        line.rows = marks ? int(marks->litDays().size()) : -1;
    });
    return line;
}

// Prints whether the plan of a day-selection statement reads the whole task
// table, and the plan itself as a tree when asked.
void printPlan(const QSqlDatabase& db, const QString& title, const QString& statement, const QDate& day,
               bool showTree)
{
    QSqlQuery query(db);
    QString error;
    // The day binding is applied as for the real statement, so the plan is the one used for `day`.
    if (!agenda::selectDay(query, u"EXPLAIN QUERY PLAN "_s + statement, day, &error))
        qFatal("EXPLAIN failed: %s", qPrintable(error));
    QHash<int, int> depth;
    QStringList tree;
    bool fullScan = false;
    while (query.next()) {
        const int id = query.value(0).toInt();
        // SQLite's plan rows carry id, parent id, an unused column and a detail text. Parent id 0
        // is never stored, so a top node gets level -1 + 1 = 0 and an indent of 2 spaces. Its
        // child gets level 1 and an indent of 4.
        const int level = depth.value(query.value(1).toInt(), -1) + 1;
        depth.insert(id, level);
        const QString detail = query.value(3).toString();
        // Only a scan of the task table itself counts. A plan that scans other tables but searches
        // BRarc66 through an index still reports index searches only.
        if (detail.startsWith(u"SCAN BRarc66"))
            fullScan = true;
        tree << QString(2 * level + 2, u' ') + detail;
    }
    out << title << ": " << (fullScan ? "FULL SCAN of BRarc66" : "index searches only") << "\n";
    if (showTree)
        out << tree.join(u'\n') << "\n";
}

void printTable(const QList<Line>& lines)
{
    // Every time is shown with three decimals, e.g. 0.5 becomes "0.500 ms". The header and
    // separator form a Markdown table whose numeric columns are right-aligned.
    auto ms = [](double value) -> QString { return QString::number(value, 'f', 3) + u" ms"_s; };
    out << "| Measurement | Rows | Median | Min | Max | Runs | Floor (median) | Ratio (spread of the runs) | "
           "Target | Result |\n"
        << "|---|---:|---:|---:|---:|---:|---:|---:|---:|---|\n";
    for (const Line& line : lines) {
        const Summary& s = line.summary;
        QStringList targets;
        if (line.targetMs)
            targets << u"≤ "_s + QString::number(*line.targetMs) + u" ms"_s;
        if (line.targetMaxMs)
            targets << u"worst ≤ "_s + QString::number(*line.targetMaxMs) + u" ms"_s;
        if (line.targetRatio)
            targets << u"≤ "_s + QString::number(*line.targetRatio) + u" x floor"_s;
        // A row with no target of any kind only reports its times. Otherwise passes() decides
        // between PASS and OVER.
        const bool held = line.targetMs || line.targetMaxMs || line.targetRatio;
        const QString result = !held ? u"report"_s : line.passes() ? u"PASS"_s : u"OVER"_s;
        const QString floor = line.floor ? ms(line.floor->median) + u" ("_s + line.floorName + u')' : u"—"_s;
        // With a floor, the ratio column shows the spread of the paired run ratios. When those
        // cannot be formed, for example because the run counts differ, it falls back to
        // line.ratio() and then to a dash.
        const std::optional<Summary> pairs = line.floor ? bench::pairedRatios(s, *line.floor) : std::nullopt;
        const QString ratio = pairs          ? bench::ratioText(*pairs)
                              : line.ratio() ? QString::number(*line.ratio(), 'f', 2) + u" x"_s
                                             : u"—"_s;
        out << "| " << line.name << " | " << line.rows << " | " << ms(s.median) << " | " << ms(s.min) << " | "
            << ms(s.max) << " | " << s.runs << " | " << floor << " | " << ratio << " | "
            << (targets.isEmpty() ? u"—"_s : targets.join(u", "_s)) << " | " << result << " |\n";
    }
    out.flush();
}

int generateCommand(const QStringList& arguments)
{
    // arguments[2] is the folder and arguments[3] the optional count. A count that is not a
    // number, or is negative, fails with exit code 2 before the argument count is checked.
    int count = bench::kDefaultTaskCount;
    if (arguments.size() > 3) {
        bool ok = false;
        count = arguments[3].toInt(&ok);
        if (!ok || count < 0) {
            err << "brivane-bench: \"" << arguments[3] << "\" is not a task count\n";
            return 2;
        }
    }
    if (arguments.size() < 3 || arguments.size() > 4) {
        err << "usage: brivane-bench [--generate DIR [N] | --themes | --shell-script DIR yyyy-mm-dd [DAYS]]\n";
        return 2;
    }
    QString error;
    // Exit code 1 marks a failed generation, as opposed to 2 for wrong usage.
    if (!bench::generateArchive(arguments[2], count, &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    out << "Wrote " << count << " tasks to " << QDir(arguments[2]).absoluteFilePath(u"myarcs/boarc.abs"_s)
        << "\n";
    return 0;
}

void printThemeFigures(const QString& home)
{
    // BRIVANE_PROGRAM is a build-time macro naming the program started for the whole-process
    // figures.
    const bench::ThemeFigures theme = bench::measureThemes(home, QString::fromUtf8(BRIVANE_PROGRAM));
    QList<Line> themeLines;
    themeLines << pairedLine(u"Applying a theme (default layer, then a chosen one)"_s, theme.files, theme.apply,
                             u"reading the same files' bytes"_s, theme.floor, 150.0)
               << pairedLine(u"First show dressed in the theme, from process start"_s, 1, theme.firstShow,
                             u"--agenda process on the same archive"_s, theme.processFloor, 1000.0);
    out << "\n";
    printTable(themeLines);
    // qMax guards the division: a floor median of 0 divides by 0.001 instead of zero. For example,
    // 90 ms over 30 ms prints "3.0 x".
    out << "Theme application is " << QString::number(theme.apply.median / qMax(0.001, theme.floor.median), 'f', 1)
        << " x its file-reading floor; the first show is "
        << QString::number(theme.firstShow.median / qMax(0.001, theme.processFloor.median), 'f', 1)
        << " x the --agenda process.\n";
    out.flush();
}

void printExchangeFigures(const QString& archivePath, const QString& workFolder, int events, int runs)
{
    const bench::ExchangeFigures exchange = bench::measureExchange(archivePath, workFolder, events, runs);
    // A failed exchange prints only its error and no table. Callers carry on with the next
    // section.
    if (!exchange.error.isEmpty()) {
        err << "brivane-bench: calendar exchange: " << exchange.error << "\n";
        return;
    }
    QList<Line> lines;
    // The MiB figure has one decimal: 12.345 becomes "12.3".
    const QString exportName =
        u"Calendar export (.ics) of every task, %1 events, %2 MiB"_s.arg(exchange.exportedEvents)
            .arg(exchange.exportMiB, 0, 'f', 1);
    const QString importName =
        u"Calendar import (.ics) of %1 events into %2 tasks"_s.arg(exchange.importedEvents)
            .arg(exchange.importedTasks);
    lines << pairedLine(exportName, exchange.exportedEvents, exchange.exportIcs,
                        u"reading the same rows and writing their texts"_s, exchange.exportFloor, 2000.0)
          << pairedLine(importName, exchange.importedTasks, exchange.importIcs,
                        u"writing the same rows through the task writer"_s, exchange.importFloor, 5000.0);
    out << "\n";
    printTable(lines);
}

// The daily plan of a year beside its floor, measured as alternating pairs.
Line dailyPlanLine(const QSqlDatabase& db, const QString& archiveFile, const QDate& day,
                   bench::DocumentFigures* documents = nullptr, bool withContactLayout = false)
{
    // The plan starts 182 days before `day`. The optional pointer lets benchmark reuse the same
    // run's contact-layout figures without measuring again.
    const bench::DocumentFigures figures =
        bench::measureDocuments(db, archiveFile, day.addDays(-182), withContactLayout);
    if (documents)
        *documents = figures;
    // The 2000 ms target passed here is removed just below. Passing it keeps the shared pairedLine
    // helper unchanged.
    Line plan = pairedLine(u"Daily plan of a year (365 days) on this archive"_s, figures.planLines,
                           figures.yearPlan, u"the same Today statement for the 365 days, SQLite C API"_s,
                           figures.yearPlanFloor, 2000.0);
    // Held to its floor: the engine needs that long for the 365 statements.
    plan.targetMs.reset();
    // With the millisecond target cleared, the row's only target is 1.3 times its floor.
    plan.targetRatio = 1.3;
    return plan;
}

// The window's start-up on an archive of `count` tasks generated for it.
std::optional<bench::StartupFigures> largeStartup(int count, int runs)
{
    // The temporary folder, with the generated archive, is removed when this function returns,
    // after startupFigures has finished with it.
    QTemporaryDir home;
    QString error;
    if (!home.isValid() || !bench::generateArchive(home.path(), count, &error)) {
        err << "brivane-bench: " << error << "\n";
        return std::nullopt;
    }
    // The English locale puts group separators in the label, so 1000000 prints as "1,000,000
    // tasks" whatever the default locale is.
    return bench::startupFigures(home.path(), QLocale(QLocale::English).toString(count) + u" tasks"_s, runs);
}

QString spreadText(const Summary& summary)
{
    // Whole milliseconds: median 412.6, min 398.2 and max 450.0 print as "413 ms (398–450 ms)".
    return QString::number(summary.median, 'f', 0) + u" ms ("_s + QString::number(summary.min, 'f', 0) +
           QChar(0x2013) + QString::number(summary.max, 'f', 0) + u" ms)"_s;
}

// The three figures held for large archives, each beside its floor or target.
void printLargeArchiveFigures(const Line& plan, const std::optional<bench::StartupFigures>& million)
{
    out << "\nLarge archives, beside their floors and targets:\n";
    // plan comes from dailyPlanLine, whose pairedLine always sets a floor, so the dereference of
    // plan.floor below has a value.
    const std::optional<Summary> ratios =
        plan.floor ? bench::pairedRatios(plan.summary, *plan.floor) : std::nullopt;
    out << "  Daily plan of a year, 100,000 tasks: " << spreadText(plan.summary) << " against its floor "
        << spreadText(*plan.floor) << ", ratio " << (ratios ? bench::ratioText(*ratios) : u"?"_s)
        << u"; target ≤ 1.3 x: "_s << (plan.passes() ? "PASS" : "OVER") << "\n";
    // When the large start-up could not be generated, its two lines are left out and the
    // daily-plan line still prints.
    if (million) {
        out << "  Window on screen, 1,000,000 tasks: " << spreadText(million->shown.summary)
            << u"; target ≤ 500 ms: "_s << (million->shown.passes() ? "PASS" : "OVER") << "\n"
            << "  CPU after the window appears, 1,000,000 tasks: " << spreadText(million->after.summary)
            << u"; target ≤ 200 ms: "_s << (million->after.passes() ? "PASS" : "OVER") << "\n";
    }
    out.flush();
}

// The user actions on a throwaway PostgreSQL server beside the same actions
// on the SQLite file of `home`.
void printServerFigures(const QString& home, const QDate& day, int runs)
{
    out << "\nThe archive on a PostgreSQL server (a throwaway cluster, its Unix socket), each action in\n"
        << "alternating pairs with the same action on the SQLite file (the floor); round trips counted\n"
        << "in the server's log (statements received and connection start-ups):\n";
    out.flush();
    // This can take long. The header was flushed first so it shows while the server runs.
    const bench::ServerFigures server = bench::measureServer(home, day, runs);
    // An error is reported on both streams, but whatever figures were gathered before it are still
    // printed below.
    if (!server.error.isEmpty()) {
        err << "brivane-bench: server figures: " << server.error << "\n";
        out << "Server figures: FAILED (" << server.error << ")\n";
    }
    if (!server.socket.isEmpty()) {
        out << "PostgreSQL " << server.serverVersion << "\n";
        printTable(server.socket);
    }
    out << "Over a link with 5 ms of round-trip time: " << server.linkNote << "\n";
    // The round trips alone set a lower bound there, whatever the link.
    if (server.dayStep >= 0 && server.dayStep < server.roundTrips.size()) {
        const int trips = server.roundTrips[server.dayStep];
        out << "The day step makes " << trips << " round trips: at 5 ms each, at least " << trips * 5
            << u" ms on such a link (target ≤ 50 ms and ≤ 3 round trips: "_s
            << (trips >= 0 && trips <= 3 ? "PASS" : "OVER") << ")\n";
    }
    out.flush();
}

// brivane-bench --server [N [RUNS]]: the server figures alone.
int serverCommand(const QStringList& arguments)
{
    bool countOk = true;
    bool runsOk = true;
    // arguments[2] is N and arguments[3] is RUNS. A missing one keeps its default, so its ok flag
    // stays true.
    const int count = arguments.size() > 2 ? arguments[2].toInt(&countOk) : bench::kDefaultTaskCount;
    const int runs = arguments.size() > 3 ? arguments[3].toInt(&runsOk) : 21;
    // Rejects a non-number, a negative count, fewer than one run, or extra arguments, all with
    // exit code 2.
    if (!countOk || !runsOk || count < 0 || runs < 1 || arguments.size() > 4) {
        err << "usage: brivane-bench --server [N [RUNS]]\n";
        return 2;
    }
    QTemporaryDir home;
    QString error;
    if (!home.isValid() || !bench::generateArchive(home.path(), count, &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    out << "Archive: " << count << " tasks\n";
    // The server figures use the same reference date as the full report.
    printServerFigures(home.path(), bench::referenceDate(), runs);
    return 0;
}

// brivane-bench --daily-plan: the daily plan of a year alone, on the
// 100,000-task archive.
int dailyPlanCommand()
{
    QTemporaryDir home;
    QString error;
    if (!home.isValid() || !bench::generateArchive(home.path(), bench::kDefaultTaskCount, &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    store::Archive archive(u"BENCH"_s);
    // The folder path ends in a slash before defaultArchiveFolder locates the archive inside it.
    // The same form is used in every command here.
    if (!archive.open(store::ArchiveLocation::defaultArchiveFolder(home.path() + u'/'), &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    printTable({dailyPlanLine(archive.database(), archive.filePath(), bench::referenceDate())});
    return 0;
}

// brivane-bench --window [N]: the window's start-up alone on N tasks
// (default 1,000,000).
int windowCommand(const QStringList& arguments)
{
    bool ok = true;
    // Without N, the default is one million tasks. Extra arguments are a usage error.
    const int count = arguments.size() > 2 ? arguments[2].toInt(&ok) : 1000000;
    if (!ok || count < 0 || arguments.size() > 3) {
        err << "usage: brivane-bench --window [N]\n";
        return 2;
    }
    // Five runs. A failed generation has already printed its error in largeStartup, so only the
    // exit code is set here.
    const std::optional<bench::StartupFigures> figures = largeStartup(count, 5);
    if (!figures)
        return 1;
    printTable({figures->shown, figures->after});
    return 0;
}

// brivane-bench --exchange [N]: the calendar figures alone on an archive of
// N tasks (default 100) and N events, a few runs: a quick check that they run.
int exchangeCommand(const QStringList& arguments)
{
    bool ok = true;
    const int count = arguments.size() > 2 ? arguments[2].toInt(&ok) : 100;
    // The count must be at least 1. Zero, unlike in the other commands, is refused.
    if (!ok || count < 1 || arguments.size() > 3) {
        err << "usage: brivane-bench --exchange [N]\n";
        return 2;
    }
    QTemporaryDir home;
    QString error;
    if (!bench::generateArchive(home.path(), count, &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    const QString archive =
        store::ArchiveLocation::defaultArchiveFolder(home.path() + u'/') + u"/boarc.abs"_s;
    // Two runs, to show that the exchange paths work, not to give stable times.
    printExchangeFigures(archive, home.path() + u"/exchange"_s, count, 2);
    return 0;
}

// Prints the sqlite3 shell script the agenda figures use as their floor, to
// time it by hand: brivane-bench --shell-script DIR 2025-07-15 | sqlite3 DIR/myarcs/boarc.abs
int shellScriptCommand(const QStringList& arguments)
{
    // value(3) gives an empty string when the date is missing, so the date is invalid and the
    // usage check below catches it.
    const QDate day = QDate::fromString(arguments.value(3), u"yyyy-MM-dd"_s);
    // DAYS is parsed only when a fifth argument exists. A fifth argument of 7 gives 7 days, and
    // without it one day is scripted.
    bool ok = arguments.size() < 5;
    const int days = ok ? 1 : arguments[4].toInt(&ok);
    if (arguments.size() < 4 || arguments.size() > 5 || !day.isValid() || !ok || days < 1) {
        err << "usage: brivane-bench --shell-script DIR yyyy-mm-dd [DAYS]\n";
        return 2;
    }
    store::Archive archive(u"SCRIPT"_s);
    QString error;
    // Opened read-only: the script is built from the archive but never changes it.
    if (!archive.openReadOnly(store::ArchiveLocation::defaultArchiveFolder(arguments[2] + u'/'), &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    // The script goes to standard output alone, so it can be piped into the sqlite3 shell as in
    // the comment above.
    out << QString::fromUtf8(bench::agendaShellScript(archive.database(), day, days));
    out.flush();
    return 0;
}

// Only the theme figures, on a freshly generated archive.
int themesCommand()
{
    QTemporaryDir home;
    QString error;
    // The theme figures need a home folder with a full archive, since the program they start opens
    // it.
    if (!home.isValid() || !bench::generateArchive(home.path(), bench::kDefaultTaskCount, &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    printThemeFigures(home.path());
    return 0;
}

int benchmark()
{
    // Every archive and file of the full report lives under this folder and is removed when
    // benchmark returns.
    QTemporaryDir home;
    if (!home.isValid()) {
        err << "brivane-bench: no temporary folder\n";
        return 1;
    }
    const QDate day = bench::referenceDate();
    const int count = bench::kDefaultTaskCount;

    // Times only the generation of the main archive. It is reported in seconds next to the file
    // size.
    QElapsedTimer timer;
    timer.start();
    QString error;
    if (!bench::generateArchive(home.path(), count, &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    const double generateSeconds = double(timer.elapsed()) / 1000;

    // One connection serves every in-process figure below. The child processes open the files on
    // their own.
    const QString folder = store::ArchiveLocation::defaultArchiveFolder(home.path() + u'/');
    store::Archive archive(u"BENCH"_s);
    if (!archive.open(folder, &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }
    const QSqlDatabase db = archive.database();

    printMachine(db);
    // The day name uses the default locale, which main sets to English, so it matches the weekday
    // names in the archive.
    out << "Archive: " << count << " tasks generated in " << QString::number(generateSeconds, 'f', 2)
        << " s, " << QString::number(double(QFileInfo(archive.filePath()).size()) / (1024 * 1024), 'f', 1)
        << " MiB; queried date " << store::toSqlDate(day) << " (" << QLocale().dayName(day.dayOfWeek())
        << ")\n";
    printMix(db, day);
    out << "\n";
    out.flush();

    // A smaller archive for the whole-process figure of the terminal agenda,
    // and an empty one for the start-up of a new user.
    QTemporaryDir smallHome;
    QTemporaryDir emptyHome;
    // A 1,000-task archive and an empty one. Either failing ends the report with exit code 1.
    if (!bench::generateArchive(smallHome.path(), 1000, &error) || !bench::generateArchive(emptyHome.path(), 0, &error)) {
        err << "brivane-bench: " << error << "\n";
        return 1;
    }

    out << "Every figure stands beside its floor measured in the same run: the same statement through the\n"
        << "SQLite C API on the same connection, or the sqlite3 shell for whole processes. Runs alternate.\n\n";
    QList<Line> lines;
    // queryFigures must put the Today row first. The cross-check below compares the first row of
    // each table.
    lines << bench::queryFigures(db, day);
    lines << timeCalendarMonth(db, day);
    lines << timeMarkingRun(db, day);
    // No target: the alarm list is reported for its times only.
    lines << timeDayQuery(db, u"Alarm list query, 1 day"_s, agenda::alarmListStatement(store::Dialect::of(db)), day, std::nullopt);
    printTable(lines);

    out << "\n";
    // Runs the agenda as child processes on both the main and the small archive, with `db` used
    // for the in-process floors.
    const QList<Line> agendaLines = bench::agendaFigures(home.path(), smallHome.path(), day, db);
    printTable(agendaLines);
    // The agenda prints exactly the Today rows; a different count means the
    // child's locale wrote other weekday names or date separators.
    if (agendaLines.first().rows == lines.first().rows)
        out << "Cross-check: brivane-agenda (LC_ALL=" << kChildLocale << ") printed the same " << lines.first().rows
            << " rows as the Today query.\n";
    else
        out << "Cross-check: WARNING brivane-agenda (LC_ALL=" << kChildLocale << ") printed "
            << agendaLines.first().rows << " rows, the Today query found " << lines.first().rows << ".\n";

    // 21 alternating pairs, as in the --server default.
    printServerFigures(home.path(), day, 21);

    // Lists and reminders, as the running program meets them.
    out << "\n";
    QList<Line> resident = bench::searchFigures(db);
    // Built by hand with a 0.2 ms target and no floor. Its rows are the thousand tasks the tick
    // goes over.
    Line tick = ::line(u"Alarm tick over 1,000 tasks of today"_s, 0.2);
    tick.rows = 1000;
    tick.summary = bench::timeAlarmTick();
    resident << tick;
    printTable(resident);

    out << "\nThe real window (offscreen), in child processes:\n";
    printTable(bench::windowFigures(home.path(), emptyHome.path(), archive.filePath()));
    out << "\nThe window on an archive of 1,000,000 tasks (generated for it):\n";
    out.flush();
    // Five start-ups on a freshly generated million-task archive. Its result is kept for the
    // summary near the end of the report.
    const std::optional<bench::StartupFigures> million = largeStartup(1000000, 5);
    if (million)
        printTable({million->shown, million->after});

    // Runs the real program hidden for the idle measurement. The targets in the text are printed,
    // not checked.
    const bench::IdleUse idle = bench::measureIdle(home.path(), QString::fromUtf8(BRIVANE_PROGRAM), 60);
    out << "\nIdle program (hidden in the tray, alarm on, this archive), over " << idle.seconds << " s: "
        << QString::number(idle.cpuPercent, 'f', 2) << " % of one core (target < 0.5 %), "
        << QString::number(idle.residentMiB, 'f', 1) << " MiB resident (target < 120 MiB)\n";

    bench::DocumentFigures documents;
    // Measures the contact layout in the same call as the daily plan and fills `documents`, whose
    // fields feed the second row below.
    const Line plan = dailyPlanLine(db, archive.filePath(), day, &documents, true);
    QList<Line> documentLines;
    documentLines << plan
                  << pairedLine(u"Laying out the contact report of 10,000 contacts"_s, documents.contactPages,
                                documents.contactLayout, u"measuring the width of every cell once"_s,
                                documents.contactLayoutFloor, 2000.0);
    out << "\n";
    printTable(documentLines);

    const bench::BookFigures book = bench::measureBook(home.path() + u"/book"_s);
    QList<Line> bookLines;
    // Like pairedLine but without a floor. The two search rows get theirs afterwards, so only they
    // show a ratio.
    const auto bookLine = [](const QString& name, int rows, const Summary& summary, double target) {
        Line made = ::line(name, target);
        made.rows = rows;
        made.summary = summary;
        return made;
    };
    Line contactLine = bookLine(u"Contact search keystroke, 50,000 contacts (\"r\" … \"ross\")"_s, book.contactRows,
                                book.contactKeystroke, 10.0);
    contactLine.floor = book.contactFloor;
    contactLine.floorName = u"its count and first page, SQLite C API"_s;
    Line noteLine = bookLine(u"Note search keystroke, 20,000 notes of 1 KB (\"g\" … \"gard\")"_s, book.noteRows,
                             book.noteKeystroke, 10.0);
    noteLine.floor = book.noteFloor;
    noteLine.floorName = u"its statement, SQLite C API"_s;
    bookLines << contactLine << bookLine(u"CSV export of 10,000 contacts"_s, 10000, book.csvExport, 1000.0)
              << bookLine(u"CSV import of 10,000 contacts"_s, book.imported, book.csvImport, 2000.0) << noteLine
              << bookLine(u"Reading a 1 MB note from the archive"_s, 1, book.bigNoteRead, 50.0);
    out << "\n";
    printTable(bookLines);

    // An error is reported, but the rows are still printed with whatever the figures hold.
    const bench::ArchiveCareFigures care = bench::measureArchiveCare(archive.filePath(), home.path() + u"/care"_s);
    if (!care.error.isEmpty())
        err << "brivane-bench: archive care: " << care.error << "\n";
    QList<Line> careLines;
    // The backup row reports 0 rows: it is measured by size, shown in its name in MiB.
    careLines << pairedLine(u"Backup, 100,000 tasks and 50,000 contacts (%1 MiB)"_s.arg(care.archiveMiB, 0, 'f', 1), 0,
                            care.backup, u"VACUUM INTO through the C API"_s, care.backupFloor, 2000.0)
              << pairedLine(u"Deposit of 10,000 one-shot tasks into the repository"_s, care.deposited, care.deposit,
                            u"the same two statements through the C API"_s, care.depositFloor, 1000.0);
    out << "\n";
    printTable(careLines);
    // Compares medians only, and prints "-" when the floor median is not positive.
    auto ratio = [](const bench::Summary& figure, const bench::Summary& floor) {
        return floor.median > 0 ? QString::number(figure.median / floor.median, 'f', 2) : u"-"_s;
    };
    out << "Ratios to the floor (medians): backup " << ratio(care.backup, care.backupFloor) << ", deposit "
        << ratio(care.deposit, care.depositFloor) << "\n";
    printThemeFigures(home.path());
    printExchangeFigures(archive.filePath(), home.path() + u"/exchange"_s, 10000, 5);

    // Printed after every other table, so the three figures held for large archives stand together
    // near the end.
    printLargeArchiveFigures(plan, million);

    out << "\nQuery plans (EXPLAIN QUERY PLAN):\n";
    // Only the Today plan is printed as a tree. The other two report only whether they scan the
    // task table.
    printPlan(db, u"Today"_s, agenda::todayStatement(store::Dialect::of(db), false), day, true);
    printPlan(db, u"Alarm list"_s, agenda::alarmListStatement(store::Dialect::of(db)), day, false);
    printPlan(db, u"Calendar"_s, agenda::calendarStatement(agenda::AllDayClauses, false), day, false);
    out.flush();
    return 0;
}

} // namespace

int main(int argc, char* argv[])
{
    // The theme figures decode pictures and draw the default theme's preview;
    // the report layout measures text, which needs fonts, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Built after the platform variable is set, since the platform plugin is chosen when the
    // application is created. A GUI application is needed for the theme pictures and for the text
    // measuring of the report layout.
    QGuiApplication app(argc, argv);
    // Weekday names and date separators of the stored day pieces and of the
    // query pieces both come from the default locale.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));

    // The first argument picks one command. Most commands check their own remaining arguments.
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() > 1 && arguments[1] == u"--generate")
        return generateCommand(arguments);
    if (arguments.size() > 1 && arguments[1] == u"--themes")
        return themesCommand();
    if (arguments.size() > 1 && arguments[1] == u"--shell-script")
        return shellScriptCommand(arguments);
    if (arguments.size() > 1 && arguments[1] == u"--exchange")
        return exchangeCommand(arguments);
    // --daily-plan takes no more arguments. With any extra it falls through to the usage error
    // below.
    if (arguments.size() == 2 && arguments[1] == u"--daily-plan")
        return dailyPlanCommand();
    if (arguments.size() > 1 && arguments[1] == u"--window")
        return windowCommand(arguments);
    if (arguments.size() > 1 && arguments[1] == u"--server")
        return serverCommand(arguments);
    // Any other option is a usage error with exit code 2. No option at all runs the full report.
    if (arguments.size() > 1) {
        err << "usage: brivane-bench [--generate DIR [N] | --themes | --shell-script DIR yyyy-mm-dd [DAYS] | "
               "--exchange [N] | --daily-plan | --window [N] | --server [N [RUNS]]]\n";
        return 2;
    }
    return benchmark();
}
