/*
 * Implements copy and check on top of Endpoint, which owns one connection to either an SQLite file
 * or a PostgreSQL server address. copy opens the source for reading and requires its layout to be
 * current. It then opens a target that must hold no archive tables, and builds the layout and
 * copies every row in a single write transaction before comparing the two. check opens both
 * locations as sources and only compares them. The comparison digests every table of both sides
 * over the union of their logical columns, and any difference gives status 1.
 */
#include "cli/ArchiveMoveCommand.h"

#include "cli/ArchiveCommand.h"
#include "store/Archive.h"
#include "store/ArchiveCheck.h"
#include "store/ArchiveDigest.h"
#include "store/ArchiveLocation.h"
#include "store/ArchiveTables.h"
#include "store/ArchiveTransfer.h"
#include "store/Dialect.h"
#include "store/PrivateFiles.h"
#include "store/Schema.h"
#include "store/WriteTransaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QTextStream>

#include <memory>

using namespace Qt::StringLiterals;

namespace brivane::cli {

namespace {

// Exit status for an archive that could not be opened. The other codes come from ArchiveStatus.
constexpr int kCannotOpen = 3;

// Only these two prefixes select a server; anything else is treated as a file path.
bool isServerAddress(const QString& location)
{
    return location.startsWith(u"postgresql://"_s) || location.startsWith(u"postgres://"_s);
}

// One connection of its own to an archive named on the command line; it
// goes when the object goes.
class Endpoint
{
public:
    explicit Endpoint(QString connectionName) : m_name(std::move(connectionName)) {}
    // A server connection is left to its Archive to close. A file connection is forgotten by
    // Dialect, then closed and removed. The false argument fetches the connection without opening
    // it.
    ~Endpoint()
    {
        if (m_server) {
            m_server->close();
            return;
        }
        if (QSqlDatabase::contains(m_name)) {
            store::Dialect::forget(QSqlDatabase::database(m_name, false));
            QSqlDatabase::database(m_name, false).close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Q_DISABLE_COPY_MOVE(Endpoint)

    // An existing archive, only read.
    bool openSource(const QString& location, QString* error)
    {
        m_location = location;
        if (isServerAddress(location))
            return openServer(location, true, error);
        QString reason;
        // A file source must pass isArchive before it is opened read-only; this function runs no
        // such check on a server source.
        if (!store::ArchiveCheck::isArchive(location, &reason)) {
            *error = u"\"%1\" is not an archive: %2"_s.arg(location, reason);
            return false;
        }
        return openFile(location, true, error);
    }

    // An empty place for a new archive: a missing or empty file, or a
    // server database that holds none of the archive's tables.
    bool openTarget(const QString& location, QString* error)
    {
        m_location = location;
        if (isServerAddress(location)) {
            if (!openServer(location, false, error))
                return false;
        } else {
            const QFileInfo file(location);
            // An existing target must be a regular, zero-byte file. A directory or a file with any
            // content is refused.
            if (file.exists() && (!file.isFile() || file.size() > 0)) {
                *error = u"\"%1\" is not empty: the copy goes into a new archive only"_s.arg(location);
                return false;
            }
            if (!file.exists() && !store::createPrivateFile(location, error))
                return false;
            if (!openFile(location, false, error))
                return false;
        }
        // For files and servers alike, finding a single archive table is enough to refuse the
        // target.
        const store::Dialect& dialect = store::Dialect::of(database());
        for (const store::ArchiveTable& table : store::archiveTables()) {
            if (dialect.tableExists(database(), table.name)) {
                *error = u"%1 already holds an archive (table %2): the copy goes into a new archive only"_s.arg(
                    location, table.name);
                return false;
            }
        }
        return true;
    }

    QSqlDatabase database() const
    {
        // Uses the server Archive's database when there is one, otherwise the named connection,
        // without opening it.
        return m_server ? m_server->database() : QSqlDatabase::database(m_name, false);
    }
    QString folder() const
    {
        // For a server location this returns the program folder; for a file, the folder that holds
        // it.
        return isServerAddress(m_location) ? store::ArchiveLocation::programFolder()
                                           : QFileInfo(m_location).absolutePath();
    }

private:
    bool openFile(const QString& path, bool readOnly, QString* error)
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        // Sources open with QSQLITE_OPEN_READONLY. Both modes wait up to 5000 ms on a locked
        // database before failing.
        db.setConnectOptions(readOnly ? u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"_s
                                      : u"QSQLITE_BUSY_TIMEOUT=5000"_s);
        if (db.open())
            return true;
        *error = store::archiveErrorText(db.lastError(), path);
        return false;
    }

    bool openServer(const QString& address, bool readOnly, QString* error);

    QString m_name;
    QString m_location;
    std::unique_ptr<store::Archive> m_server;
};

// The password comes from libpq's own sources (~/.pgpass, PGPASSFILE,
// PGPASSWORD, a service file): a terminal command asks nobody.
bool Endpoint::openServer(const QString& uri, bool readOnly, QString* error)
{
    // m_server is kept only when the open succeeds. On failure it is reset, so database() and the
    // destructor take the file path instead.
    const std::optional<store::ServerAddress> address = store::ServerAddress::parse(uri, error);
    if (!address)
        return false;
    m_server = std::make_unique<store::Archive>(m_name);
    if (m_server->openServer(*address, store::ArchiveLocation::defaultArchiveFolder(
                                           store::ArchiveLocation::programFolder()),
                             error, readOnly))
        return true;
    m_server.reset();
    return false;
}

bool isCurrent(const Endpoint& endpoint)
{
    return store::Schema(endpoint.database(), endpoint.folder(), store::ArchiveLocation::programFolder())
        .isCurrent();
}

int compare(const Endpoint& a, const Endpoint& b, QTextStream& out, QTextStream& err)
{
    // Both sides are digested over the same column set: the union of what either database reports.
    const QSet<QString> logical =
        store::ArchiveDigest::logicalColumns(a.database()) | store::ArchiveDigest::logicalColumns(b.database());
    QList<store::TableDigest> left;
    QList<store::TableDigest> right;
    QString error;
    if (!store::ArchiveDigest::read(a.database(), logical, &left, &error) ||
        !store::ArchiveDigest::read(b.database(), logical, &right, &error)) {
        err << "brivane-archive: " << error << "\n";
        return ArchiveCommandFailed;
    }
    // Only the left side's tables that are present are listed here. differences covers both sides.
    for (const store::TableDigest& table : std::as_const(left)) {
        if (table.present)
            out << table.table << ": " << table.rows << (table.rows == 1 ? " row" : " rows") << ", sha256 "
                << table.sha256.toHex() << "\n";
    }
    const QStringList differences = store::ArchiveDigest::differences(left, right);
    for (const QString& line : differences)
        out << "differs: " << line << "\n";
    out << (differences.isEmpty() ? "The two archives agree.\n" : "The two archives differ.\n");
    return differences.isEmpty() ? ArchiveCommandOk : ArchiveCommandFailed;
}

bool twoLocations(const QStringList& arguments, const char* command, QTextStream& err)
{
    // Exactly two arguments, neither starting with -. Anything else is a usage error with status
    // 2.
    if (arguments.size() == 2 && !arguments[0].startsWith(u'-') && !arguments[1].startsWith(u'-'))
        return true;
    err << "brivane-archive: " << command << " needs two archives\n" << archiveUsage() << "\n";
    return false;
}

} // namespace

int runCopyCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (!twoLocations(arguments, "copy", err))
        return ArchiveCommandUsage;
    Endpoint source(u"BOARC_COPY_SOURCE"_s);
    Endpoint target(u"BOARC_COPY_TARGET"_s);
    QString error;
    if (!source.openSource(arguments[0], &error)) {
        err << "brivane-archive: " << error << "\n";
        return kCannotOpen;
    }
    if (!isCurrent(source)) {
        err << "brivane-archive: \"" << arguments[0]
            << "\" has an older layout: open it once with the organizer, then copy it\n";
        return ArchiveCommandFailed;
    }
    // Checked before openTarget, which may create the file, so that a failed copy removes only a
    // file this run created.
    const bool targetFileExisted = !isServerAddress(arguments[1]) && QFileInfo::exists(arguments[1]);
    if (!target.openTarget(arguments[1], &error)) {
        err << "brivane-archive: " << error << "\n";
        return kCannotOpen;
    }
    // The layout and the rows in one transaction: a copy that stops leaves
    // the target as empty as it was, ready for the next attempt.
    store::WriteTransaction whole(target.database());
    store::SchemaResult schema;
    // The chain stops at the first failing step, which leaves its reason in error.
    const bool copied =
        whole.begin(&error) &&
        store::Schema(target.database(), target.folder(), store::ArchiveLocation::programFolder())
            .createAndUpgrade(schema, &error) &&
        store::ArchiveTransfer::copy(
            source.database(), target.database(), store::ArchiveTransfer::Counters::AsSource,
            [&err](const QString& table, qint64 done, qint64 total) {
                // Progress goes to err and is flushed each time, so out carries only the
                // comparison.
                err << table << ": " << done << " of " << total << "\n";
                err.flush();
            },
            &error) &&
        whole.commit(&error);
    if (!copied) {
        whole.rollback();
        err << "brivane-archive: nothing was copied: " << error << "\n";
        // The connection is closed before the file it created is removed. A server target, or a
        // file that existed before, is only rolled back.
        if (!targetFileExisted && !isServerAddress(arguments[1])) {
            target.database().close();
            QFile::remove(arguments[1]);
        }
        return ArchiveCommandFailed;
    }
    // A completed copy is still checked, and the exit status comes from that comparison.
    return compare(source, target, out, err);
}

int runCheckCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    if (!twoLocations(arguments, "check", err))
        return ArchiveCommandUsage;
    Endpoint a(u"BOARC_CHECK_A"_s);
    Endpoint b(u"BOARC_CHECK_B"_s);
    QString error;
    // b is opened only if a opened; either failure gives status 3.
    if (!a.openSource(arguments[0], &error) || !b.openSource(arguments[1], &error)) {
        err << "brivane-archive: " << error << "\n";
        return kCannotOpen;
    }
    return compare(a, b, out, err);
}

} // namespace brivane::cli
