#pragma once

#include "store/Dialect.h"

namespace brivane::store {

// The archive as one SQLite file: the statement texts as they always were.
class SqliteDialect final : public Dialect
{
public:
    bool isServer() const override { return false; }

    QString containsIgnoringCase(const QString& column, const QString& placeholder,
                                 const QString& typed) const override;
    QString upperContains(const QString& column, const QString& upperPlaceholder) const override;
    QString upper(const QString& column) const override;
    QString withoutLikeEscape() const override;
    QString localeOrdered(const QString& column) const override;
    QString orderTerm(const QString& expression, bool descending) const override;
    QString keyLast(const QString& orderBy, const QString& keyColumn) const override;
    QString notIndexed() const override;
    QString insertWithKeys(const QString& table, const QStringList& columns) const override;
    bool advanceKeys(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                     QString* error) const override;
    qint64 keyCounter(const QSqlDatabase& db, const QString& table, const QString& keyColumn) const override;
    bool setKeyCounter(const QSqlDatabase& db, const QString& table, const QString& keyColumn, qint64 value,
                       QString* error) const override;

    QString columnType(ColumnKind kind) const override;
    bool wantsIndex(const QString& indexName) const override;
    QStringList extraLayoutStatements() const override;
    bool extraLayoutPresent(const QSqlDatabase& db) const override;
    bool tableExists(const QSqlDatabase& db, const QString& table) const override;
    QStringList columnsOf(const QSqlDatabase& db, const QString& table) const override;
    QStringList layoutObjects(const QSqlDatabase& db) const override;

    QStringList beginWrite() const override;
    QString beginSnapshot() const override;
    bool insideTransaction(const QSqlDatabase& db) const override;
    // Looks only at the low byte of the native code, so extended codes count too. Busy and locked
    // codes, or the "database is locked" text, give Busy; the authorization code gives ReadOnly;
    // anything else gives Other.
    FailureKind classify(const QSqlError& error) const override;
    bool setDataWritesRefused(const QSqlDatabase& db, bool refused) const override;
    bool subscribeToChanges(const QSqlDatabase& db) const override;
    QString changeScope(const QSqlDatabase& db) const override;
    qint64 changeCounter(const QSqlDatabase& db) const override;
};

} // namespace brivane::store
