#include "store/WriteTransaction.h"

#include "store/Dialect.h"
#include "store/ServerSessions.h"

#include <QSqlQuery>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

bool execute(const QSqlDatabase& db, const QString& statement, QString* error)
{
    QSqlQuery query(db);
    if (query.exec(statement))
        return true;
    const bool lost = Dialect::of(db).classify(query.lastError()) == FailureKind::ConnectionLost ||
                      (ServerSessions::isKnown(db) && !db.isOpen());
    if (lost)
        ServerSessions::markLost(db);
    if (error)
        *error = lost ? ServerSessions::lostText() : archiveErrorText(query.lastError());
    return false;
}

} // namespace

WriteTransaction::WriteTransaction(QSqlDatabase db) : m_db(std::move(db)) {}

WriteTransaction::~WriteTransaction()
{
    rollback();
}

bool WriteTransaction::begin(QString* error)
{
    if (m_active || m_nested)
        return true;
    // Inside a larger write (an import registering its group) the outer
    // transaction holds the lock and decides.
    if (ServerSessions::isLost(m_db))
        ServerSessions::reopen(m_db, nullptr);
    const Dialect& dialect = Dialect::of(m_db);
    if (dialect.insideTransaction(m_db)) {
        m_nested = true;
        return true;
    }
    m_active = true;
    for (const QString& statement : dialect.beginWrite())
        m_active = m_active && execute(m_db, statement, error);
    if (!m_active && dialect.insideTransaction(m_db)) {
        // Begun, but the lock did not come in time: nothing stays open.
        execute(m_db, QStringLiteral("ROLLBACK"), nullptr);
    }
    return m_active;
}

bool WriteTransaction::commit(QString* error)
{
    if (m_nested)
        return true;
    if (!m_active)
        return false;
    if (!execute(m_db, QStringLiteral("COMMIT"), error))
        return false; // still active: the destructor rolls back
    m_active = false;
    return true;
}

void WriteTransaction::rollback()
{
    if (!m_active)
        return;
    execute(m_db, QStringLiteral("ROLLBACK"), nullptr);
    m_active = false;
}

bool isBusy(const QSqlError& error)
{
    // SQLite's busy and locked codes, a server's lock timeout, deadlock or
    // serialization failure: both dialects know them apart from other codes.
    for (const Dialect* dialect : Dialect::all()) {
        if (dialect->classify(error) == FailureKind::Busy)
            return true;
    }
    return false;
}

QString busyArchiveText()
{
    return u"Another computer is using the archive right now, so I could not finish: nothing was "
                          "changed. Try again in a moment."_s;
}

QString engineErrorText(const QSqlError& error)
{
    const QString said = error.databaseText().trimmed();
    const QString failed = error.driverText().trimmed();
    if (said.isEmpty())
        return failed;
    if (failed.isEmpty() || failed == said)
        return said;
    return said + u" ("_s + failed + QLatin1Char(')');
}

QString archiveErrorText(const QSqlError& error, const QString& archivePath)
{
    if (isBusy(error))
        return busyArchiveText();
    bool ok = false;
    // SQLITE_FULL: the disk (or the file's quota) has no room left.
    // SQLITE_FULL, or a server's disk_full.
    if (((error.nativeErrorCode().toInt(&ok) & 0xFF) == 13 && ok) || error.nativeErrorCode() == u"53100"_s) {
        const QString archive = archivePath.isEmpty() ? u"the archive"_s
                                                      : u"the archive \"%1\""_s.arg(archivePath);
        return u"The disk that holds %1 is full, so I could not finish. Free some space on that "
                              "disk, then try again."_s
            .arg(archive);
    }
    return engineErrorText(error);
}

} // namespace brivane::store
