#pragma once

#include "store/Dialect.h"

#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QString>
#include <QVariant>

#include <memory>

namespace brivane::store {

// One statement on the archive: prepared, bound by name, run, its rows read
// forward. Every failure keeps its reason in plain words (archiveErrorText).
// A statement the engine refuses (one the archive does not allow, such as a
// write in read-only mode) keeps the engine's reason: binding and running it
// afterwards changes nothing, where running an unprepared query would only
// report its bound values as a "parameter count mismatch".
//
// On an archive server the statement stays prepared on its connection, so
// running the same text again is one round trip; its rows are read whole
// before exec() returns. A connection found lost is connected again first;
// a statement that meets a lost connection fails with lostText().
class Statement
{
public:
    Statement(const QSqlDatabase& db, const QString& text);
    ~Statement();
    Q_DISABLE_COPY_MOVE(Statement)

    Statement& bind(const QString& name, const QVariant& value);
    // Binds every value of the map by its name.
    Statement& bind(const QVariantMap& values);
    // Runs the statement; on failure `error` gets the reason.
    bool exec(QString* error = nullptr);

    bool next() { return m_query->next(); }
    QVariant value(int column) const { return m_query->value(column); }
    QVariant value(const QString& name) const { return m_query->value(name); }
    QSqlRecord record() const { return m_query->record(); }
    QVariant lastInsertId() const { return m_query->lastInsertId(); }
    // The key an INSERT ... RETURNING gave back, its rows read to the end;
    // -1 when it gave none (nothing was inserted).
    qint64 returnedKey();
    int rowsAffected() const { return m_query->numRowsAffected(); }
    // Ends the read before the statement goes (another one may follow).
    void finish() { m_query->finish(); }

    // Why the statement was refused or failed; empty while it has not.
    QString error() const;
    // What the failure means (busy, lost connection, read-only...).
    FailureKind failure() const;

private:
    bool prepare();

    QSqlDatabase m_db;
    QString m_text;
    // Its own query, or one a server connection keeps prepared (lent).
    std::shared_ptr<QSqlQuery> m_query;
    QSqlError m_refusal;
    bool m_prepared = false;
    bool m_lent = false;
    bool m_direct = false; // run unprepared (no placeholders)
};

} // namespace brivane::store
