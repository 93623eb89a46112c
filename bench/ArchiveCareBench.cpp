/*
 * Times two archive-care jobs on a copy of a generated archive, each beside a floor that does the
 * same file work straight through the SQLite C API. The copy goes into a wiped work folder and
 * gets 50,000 extra contacts before anything is timed. Then ArchiveBackup::write is paired with a
 * VACUUM INTO, and Repository::deposit of the 10,000 earliest one-shot tasks is paired with the
 * same copy and delete as two plain statements. The Qt connection and the raw handle are open on
 * the same file, so each sees the other's committed rows. Every run is put back outside its
 * timing, so all runs start from the same rows.
 */
#include "ArchiveCareBench.h"

#include "Paired.h"

#include "agenda/Repository.h"
#include "store/Archive.h"
#include "store/ArchiveBackup.h"
#include "store/SqlDate.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace brivane::bench {

namespace {

// Inserts `count` contacts through one prepared statement inside one transaction. Every value
// comes from `i` alone, so two calls with the same count add identical rows. For example, i = 7
// gives "Company 7" in the Business group, and i = 9 falls in the Friend group.
void addContacts(const QSqlDatabase& db, int count)
{
    // transaction() and commit() are not const, so a copy of the handle on the same connection is
    // made to call them. All the inserts then commit together.
    QSqlDatabase(db).transaction();
    QSqlQuery insert(db);
    insert.prepare(u"INSERT INTO BRcon63 (ragsoc, company, tel, email, indirizzo, note, gruppo) "
                                  "VALUES (:ragsoc, :company, :tel, :email, :indirizzo, :note, :gruppo)"_s);
    for (int i = 0; i < count; ++i) {
        insert.bindValue(u":ragsoc"_s, u"Rossi Mario %1"_s.arg(i));
        // With i % 5000, the 50,000 rows added below share 5,000 company names, ten contacts each.
        insert.bindValue(u":company"_s, u"Company %1"_s.arg(i % 5000));
        insert.bindValue(u":tel"_s, u"+39 06 %1"_s.arg(1000000 + i));
        insert.bindValue(u":email"_s, u"mario%1@example.org"_s.arg(i));
        insert.bindValue(u":indirizzo"_s, u"Via Roma %1\nRoma"_s.arg(i % 200));
        insert.bindValue(u":note"_s, u"met at the market"_s);
        insert.bindValue(u":gruppo"_s, i % 3 == 0 ? u"Friend"_s : u"Business"_s);
        insert.exec();
    }
    QSqlDatabase(db).commit();
}

// Runs SQL through the C API on a connection of its own.
bool execRaw(sqlite3* db, const QString& sql)
{
    // Any error text SQLite allocates is freed at once, so only the return code reaches the
    // caller.
    char* message = nullptr;
    const int rc = sqlite3_exec(db, sql.toUtf8().constData(), nullptr, nullptr, &message);
    sqlite3_free(message);
    return rc == SQLITE_OK;
}

// Turns text into an SQL string literal for statements built by hand, which have no bindings. Each
// single quote is doubled, so it's becomes 'it''s'.
QString quoted(const QString& text)
{
    QString escaped = text;
    escaped.replace(QLatin1Char('\''), u"''"_s);
    return QLatin1Char('\'') + escaped + QLatin1Char('\'');
}

} // namespace

ArchiveCareFigures measureArchiveCare(const QString& generatedArchive, const QString& workFolder)
{
    ArchiveCareFigures figures;
    // Wiping the folder first matters because QFile::copy will not overwrite a file left by an
    // earlier run.
    QDir(workFolder).removeRecursively();
    QDir().mkpath(workFolder);
    const QString folder = workFolder + u"/myarcs"_s;
    QDir().mkpath(folder);
    const QString path = folder + u"/boarc.abs"_s;
    if (!QFile::copy(generatedArchive, path)) {
        figures.error = u"cannot copy the archive"_s;
        return figures;
    }
    // The copy sits as boarc.abs inside myarcs, and that folder is what Archive::open is given.
    store::Archive archive(u"BENCH_CARE"_s);
    if (!archive.open(folder)) {
        figures.error = u"cannot open the copy"_s;
        return figures;
    }
    const QSqlDatabase db = archive.database();
    addContacts(db, 50000);
    // The size is taken after the 50,000 contacts are added, so it reports the archive that is
    // actually backed up.
    figures.archiveMiB = double(QFileInfo(path).size()) / (1024 * 1024);

    const QString target = workFolder + u"/backup.abs"_s;
    sqlite3* raw = nullptr;
    // This second, read-write connection carries the floors, outside Qt's SQL driver.
    sqlite3_open_v2(QFile::encodeName(path).constData(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    const QString floorTarget = workFolder + u"/floor.abs"_s;
    // Runs one warm-up pair, then five timed pairs of backup and floor.
    measurePaired(
        1, 5, [&] { store::ArchiveBackup::write(db, target); },
        [&] {
            // VACUUM INTO refuses a target file that already holds data, so the previous run's
            // output is removed first.
            QFile::remove(floorTarget);
            execRaw(raw, u"VACUUM INTO "_s + quoted(floorTarget));
        },
        &figures.backup, &figures.backupFloor);

    // The period that holds the 10,000 earliest one-shot tasks.
    QSqlQuery query(db);
    // The subquery with OFFSET 9999 returns the datefull of the 10,000th one-shot task in date
    // order. The range from the earliest date up to it therefore holds at least those 10,000
    // tasks, and more if later tasks share that last date.
    query.exec(u"SELECT min(datefull), (SELECT datefull FROM BRarc66 WHERE flag = 'O' ORDER BY datefull "
                              "LIMIT 1 OFFSET 9999) FROM BRarc66 WHERE flag = 'O'"_s);
    query.next();
    const QDate from = store::fromSqlDate(query.value(0));
    const QDate to = store::fromSqlDate(query.value(1));
    // Releases the read statement before the deposit and the floor start writing through the same
    // file.
    query.finish();
    const agenda::Repository repository(db);
    // The dates are pasted in as quoted literals because the floor runs its statements through
    // execRaw as plain text.
    const QString a1 = quoted(store::toSqlDate(from));
    const QString a2 = quoted(store::toSqlDate(to));
    const QString copy = u"INSERT INTO BRshot80 SELECT * FROM BRarc66 WHERE ( flag = 'O' AND datefull "
                                        "BETWEEN %1 AND %2 )"_s
                             .arg(a1, a2);
    const QString remove =
        u"DELETE FROM BRarc66 WHERE ( flag = 'O' AND datefull BETWEEN %1 AND %2 )"_s.arg(a1, a2);
    // Deposit and floor alternate; each is taken back outside the timing.
    QList<double> depositOnly;
    QList<double> floorRuns;
    // measure(0, 1, …) times one call with no warm-up. takeAll runs after the timing and puts the
    // deposited tasks back.
    const auto deposit = [&] {
        const Summary one = measure(0, 1, [&] { figures.deposited = repository.deposit(from, to); });
        repository.takeAll();
        return one.median;
    };
    const auto floor = [&] {
        const Summary one = measure(0, 1, [&] {
            // BEGIN IMMEDIATE takes the write lock at once, and the copy and delete then commit as
            // one transaction, as one deposit would.
            execRaw(raw, u"BEGIN IMMEDIATE; "_s + copy + u"; "_s + remove
                             + u"; COMMIT"_s);
        });
        // Moves the rows back and empties BRshot80, so the next run copies into an empty table and
        // deletes the same rows again.
        execRaw(raw, u"BEGIN IMMEDIATE; INSERT INTO BRarc66 SELECT * FROM BRshot80; DELETE FROM BRshot80; "
                                    "COMMIT"_s);
        return one.median;
    };
    // Runs eight rounds and drops the first, which leaves seven samples each. Even rounds start
    // with the deposit and odd rounds with the floor.
    for (int run = 0; run < 8; ++run) {
        const bool depositFirst = run % 2 == 0;
        const double first = depositFirst ? deposit() : floor();
        const double second = depositFirst ? floor() : deposit();
        if (run == 0)
            continue; // warm-up
        depositOnly << (depositFirst ? first : second);
        floorRuns << (depositFirst ? second : first);
    }
    figures.deposit = summarize(depositOnly);
    figures.depositFloor = summarize(floorRuns);
    // Closes the Qt archive and then the raw handle, which both point at the same file.
    archive.close();
    sqlite3_close(raw);
    return figures;
}

} // namespace brivane::bench
