#include "store/Dialect.h"

#include "store/engines/PostgresDialect.h"
#include "store/engines/SqliteDialect.h"

#include <QHash>
#include <QMutex>

#include <memory>

namespace brivane::store {

namespace {

// A server's dialect by connection name (a backup or a check on a thread of
// its own has a connection of its own).
QMutex dialectsLock;

QHash<QString, std::shared_ptr<const PostgresDialect>>& serverDialects()
{
    static QHash<QString, std::shared_ptr<const PostgresDialect>> dialects;
    return dialects;
}

} // namespace

namespace {
const SqliteDialect sqliteDialect;
const PostgresDialect anyServerDialect;
} // namespace

QList<const Dialect*> Dialect::all()
{
    return {&sqliteDialect, &anyServerDialect};
}

const Dialect& Dialect::of(const QSqlDatabase& db)
{
    const SqliteDialect& sqlite = sqliteDialect;
    if (db.driverName() != QLatin1String("QPSQL"))
        return sqlite;
    const QMutexLocker locker(&dialectsLock);
    auto& dialects = serverDialects();
    auto found = dialects.constFind(db.connectionName());
    if (found == dialects.cend())
        found = dialects.insert(db.connectionName(),
                                std::make_shared<const PostgresDialect>(PostgresDialect::collationFor(db)));
    return **found;
}

void Dialect::forget(const QSqlDatabase& db)
{
    const QMutexLocker locker(&dialectsLock);
    serverDialects().remove(db.connectionName());
}

} // namespace brivane::store
