#pragma once

#include <QSqlDatabase>
#include <QList>
#include <QSqlError>
#include <QString>
#include <QStringList>

namespace brivane::store {

// How a column of the archive's layout is kept; each engine names its type.
enum class ColumnKind { Key, Text, Real, Integer, Logical };

// What a failed statement means for the user.
enum class FailureKind { Other, Busy, ConnectionLost, ReadOnly, PlanChanged };

// The pieces of statement text, catalogue reads and locking words that differ
// between the engines an archive can live on: an SQLite file or a PostgreSQL
// server. Subsystems build their statements from these pieces and never name
// an engine; only this folder knows which one runs.
class Dialect
{
public:
    virtual ~Dialect() = default;

    // The dialect of the engine under an open connection. A server's
    // dialect belongs to its connection (it knows the collation the server
    // offers for the user's language) and lasts until the connection goes.
    static const Dialect& of(const QSqlDatabase& db);
    // Forgets what was learnt about a connection (it closed or reconnects).
    static void forget(const QSqlDatabase& db);
    // One dialect of each engine (for an error whose connection is unknown).
    static QList<const Dialect*> all();

    virtual bool isServer() const = 0;

    // `column` contains the bound pattern `placeholder` (with its % signs),
    // letter case ignored the way QString::toUpper() folds it. `typed` is the
    // text the user typed, for engines that choose a faster form for ASCII.
    virtual QString containsIgnoringCase(const QString& column, const QString& placeholder,
                                         const QString& typed) const = 0;
    // `column` upper-cased contains `upperPlaceholder`, bound to a text the
    // caller already upper-cased with QString::toUpper(); no pattern signs.
    virtual QString upperContains(const QString& column, const QString& upperPlaceholder) const = 0;
    // `column` upper-cased, as an expression (to compare or LIKE with).
    virtual QString upper(const QString& column) const = 0;
    // Written after a LIKE pattern: no character of the pattern escapes
    // another, so a backslash is looked for as typed on every engine.
    virtual QString withoutLikeEscape() const = 0;
    // `column` in the user's alphabetical order, as an ORDER BY term.
    virtual QString localeOrdered(const QString& column) const = 0;
    // An ORDER BY term that puts NULL first in ascending order and last in
    // descending order on every engine, as SQLite always has.
    virtual QString orderTerm(const QString& expression, bool descending = false) const = 0;
    // An ORDER BY list that lists rows tied on every term in the same order
    // each time it runs, so the pages of a list never repeat or skip a row:
    // the table's key after the list where the engine's sort may change
    // the order of ties between runs.
    virtual QString keyLast(const QString& orderBy, const QString& keyColumn) const = 0;
    // Written after a table name to keep the engine from reading it through
    // an index (empty where the engine has no such words).
    virtual QString notIndexed() const = 0;
    // The start of an INSERT into `columns` of `table` that carries the
    // table's keys: "INSERT INTO table (columns)" and whatever the engine
    // wants before the VALUES or SELECT that follow.
    virtual QString insertWithKeys(const QString& table, const QStringList& columns) const = 0;
    // After rows were inserted with their keys: the engine hands out later
    // keys above them. Never moves the counter back.
    virtual bool advanceKeys(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                             QString* error) const = 0;

    // The engine's counter of the table's keys: the highest key it ever
    // handed out (0 when none), and setting it for a table just filled.
    virtual qint64 keyCounter(const QSqlDatabase& db, const QString& table, const QString& keyColumn) const = 0;
    virtual bool setKeyCounter(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                               qint64 value, QString* error) const = 0;

    // Layout.
    virtual QString columnType(ColumnKind kind) const = 0;
    // Whether an index suits this engine (a server refuses long index rows).
    virtual bool wantsIndex(const QString& indexName) const = 0;
    // Statements the schema step runs after the tables and indexes exist.
    virtual QStringList extraLayoutStatements() const = 0;
    // Whether what those statements make is all there.
    virtual bool extraLayoutPresent(const QSqlDatabase& db) const = 0;
    virtual bool tableExists(const QSqlDatabase& db, const QString& table) const = 0;
    // The table's column names, lower case, in the table's order.
    virtual QStringList columnsOf(const QSqlDatabase& db, const QString& table) const = 0;
    // Tables and indexes of the archive, lower case.
    virtual QStringList layoutObjects(const QSqlDatabase& db) const = 0;

    // Locking and errors.
    // The statements that begin a writing transaction and take the
    // archive's write lock, run one after the other.
    virtual QStringList beginWrite() const = 0;
    // Starts a transaction that only reads and sees one moment of the
    // archive in every table until it ends (ROLLBACK).
    virtual QString beginSnapshot() const = 0;
    virtual bool insideTransaction(const QSqlDatabase& db) const = 0;
    virtual FailureKind classify(const QSqlError& error) const = 0;
    // Refuses (or allows again) every write to the data tables on this
    // connection; the settings record stays writable.
    virtual bool setDataWritesRefused(const QSqlDatabase& db, bool refused) const = 0;

    // Changes made by other connections (other machines).
    // Asks the engine to tell this connection, through its driver's
    // notifications, which table another connection changed (the payload
    // is "scope.table", lower case); false where the engine sends no such word.
    virtual bool subscribeToChanges(const QSqlDatabase& db) const = 0;
    // The scope of the archive behind this connection in those words (its
    // schema on a server, where other archives may share the database).
    virtual QString changeScope(const QSqlDatabase& db) const = 0;
    // A number that moves when another connection committed a change since
    // this connection last read it (own writes leave it); -1 where the
    // engine offers none or the read failed.
    virtual qint64 changeCounter(const QSqlDatabase& db) const = 0;
};

} // namespace brivane::store
