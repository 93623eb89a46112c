#include "store/DataWriteGuard.h"

#include "store/Dialect.h"
#include "store/EngineRead.h"
#include "store/ServerSessions.h"
#include "store/PageCheck.h"

#include <QHash>
#include <QVariant>
#include <sqlite3.h>

namespace brivane::store {

namespace {

struct Guard
{
    bool blocked = false;
    std::shared_ptr<PageCheck> check;
};

// Connections are opened and used on the main thread only.
QHash<sqlite3*, Guard*>& guards()
{
    static QHash<sqlite3*, Guard*> connections;
    return connections;
}

enum class Write { None, Settings, Data };

// Pragmas that change the file: those that do with a value given, and
// those that always do. Every other pragma reads or tunes the connection.
bool changesFile(const char* pragma, const char* value)
{
    for (const char* name : {"journal_mode", "user_version", "application_id", "schema_version", "page_size",
                             "auto_vacuum", "writable_schema"}) {
        if (sqlite3_stricmp(pragma, name) == 0)
            return value != nullptr;
    }
    for (const char* name : {"incremental_vacuum", "optimize", "wal_checkpoint"}) {
        if (sqlite3_stricmp(pragma, name) == 0)
            return true;
    }
    return false;
}

Write writeOf(int action, const char* first, const char* second)
{
    switch (action) {
    case SQLITE_INSERT:
    case SQLITE_UPDATE:
    case SQLITE_DELETE:
        // The engine asks about its own schema table while it prepares some
        // reads (pragma functions); changing the layout is asked as CREATE,
        // ALTER or DROP, and writing that table directly needs the pragma
        // writable_schema.
        if (first &&
            (sqlite3_stricmp(first, "sqlite_master") == 0 || sqlite3_stricmp(first, "sqlite_schema") == 0))
            return Write::None;
        return first && sqlite3_stricmp(first, "BRset63") == 0 ? Write::Settings : Write::Data;
    case SQLITE_CREATE_TABLE:
    case SQLITE_CREATE_INDEX:
    case SQLITE_DROP_TABLE:
    case SQLITE_DROP_INDEX:
    case SQLITE_ALTER_TABLE:
    case SQLITE_CREATE_TRIGGER:
    case SQLITE_DROP_TRIGGER:
    case SQLITE_CREATE_VIEW:
    case SQLITE_DROP_VIEW:
    case SQLITE_REINDEX:
    case SQLITE_ANALYZE:
        return Write::Data;
    case SQLITE_PRAGMA:
        return first && changesFile(first, second) ? Write::Data : Write::None;
    default:
        return Write::None;
    }
}

int authorize(void* data, int action, const char* first, const char* second, const char*, const char*)
{
    auto* guard = static_cast<Guard*>(data);
    const Write write = writeOf(action, first, second);
    if (write == Write::None)
        return SQLITE_OK;
    if (guard->check && guard->check->wait() != PageCheck::Verdict::Passed)
        return SQLITE_DENY;
    if (guard->blocked && write == Write::Data) {
        // The read-only mode's list of writes, as it always was.
        const bool layout = action != SQLITE_PRAGMA && action != SQLITE_CREATE_VIEW &&
                            action != SQLITE_DROP_VIEW && action != SQLITE_REINDEX &&
                            action != SQLITE_ANALYZE;
        return layout ? SQLITE_DENY : SQLITE_OK;
    }
    return SQLITE_OK;
}

// Installs the authorizer the connection's guards need (none when idle).
bool apply(sqlite3* connection, Guard* guard)
{
    const bool needed = guard->blocked || guard->check;
    // Setting an authorizer expires every prepared statement, so a statement
    // prepared before the switch is checked again when it next runs.
    return sqlite3_set_authorizer(connection, needed ? authorize : nullptr, needed ? guard : nullptr) ==
           SQLITE_OK;
}

Guard* guardOf(sqlite3* connection)
{
    Guard*& guard = guards()[connection];
    if (!guard)
        guard = new Guard;
    return guard;
}

} // namespace

bool DataWriteGuard::setBlocked(const QSqlDatabase& db, bool blocked)
{
    // A server refuses the writes itself (its dialect's guard).
    if (const Dialect& dialect = Dialect::of(db); dialect.isServer())
        return dialect.setDataWritesRefused(db, blocked);
    sqlite3* connection = engineHandle(db);
    if (!connection)
        return false;
    Guard* guard = guardOf(connection);
    guard->blocked = blocked;
    return apply(connection, guard);
}

bool DataWriteGuard::isBlocked(const QSqlDatabase& db)
{
    if (Dialect::of(db).isServer())
        return ServerSessions::dataWritesRefused(db.connectionName());
    sqlite3* connection = engineHandle(db);
    const Guard* guard = connection ? guards().value(connection) : nullptr;
    return guard && guard->blocked;
}

bool DataWriteGuard::holdWritesFor(const QSqlDatabase& db, std::shared_ptr<PageCheck> check)
{
    sqlite3* connection = engineHandle(db);
    if (!connection)
        return false;
    Guard* guard = guardOf(connection);
    guard->check = std::move(check);
    return apply(connection, guard);
}

} // namespace brivane::store
