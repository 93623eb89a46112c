/*
 * Moves one-shot tasks between the live table BRarc66 and the repository table BRshot80, and
 * reports counts for the two. Each move pairs a copy statement with a delete statement over the
 * same rows. The private move method runs both inside one write transaction and then advances the
 * key source of the target table. The copy statements are built per Dialect because inserting
 * explicit keys is written differently by each database. The delete statements are plain SQL.
 */
#include "agenda/Repository.h"

#include "store/Dialect.h"
#include "store/SqlDate.h"
#include "store/Statement.h"
#include "store/WriteTransaction.h"

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

// Both tables hold these columns, the key first.
constexpr auto kColumns = "codimp,id,note,dayofweek,dayindex,dayofmonth,datefull,data,orario,orario2,flag,ricerca,"
                          "allegato,fatto,flagfatto,anticipa,sospeso,flagscad,scadenza";

// Copies the rows `where` selects from one table into the other, keys and all.
QString copyStatement(const store::Dialect& dialect, const QString& into, const QString& from, const QString& where)
{
    // kColumns serves both as the INSERT column list and as the SELECT list, so the values line up
    // column by column.
    const QString columns = QLatin1String(kColumns);
    return dialect.insertWithKeys(into, columns.split(QLatin1Char(','))) + u"\nSELECT "_s + columns + u" FROM "_s +
           from + where;
}

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

QString Repository::depositCopyStatement(const store::Dialect& dialect)
{
    // Deposits only one-shot rows whose day lies within the bound period, both ends included.
    return copyStatement(dialect, u"BRshot80"_s, u"BRarc66"_s,
                         u" WHERE ( flag = 'O' AND datefull BETWEEN :a1 AND :a2 )"_s);
}

QString Repository::depositDeleteStatement()
{
    return u"DELETE FROM BRarc66 WHERE ( flag = 'O' AND datefull BETWEEN :a1 AND :a2 )"_s;
}

QString Repository::takeCopyStatement(const store::Dialect& dialect)
{
    // Takes back every BRshot80 row in the period, with no flag test.
    return copyStatement(dialect, u"BRarc66"_s, u"BRshot80"_s, u" WHERE datefull BETWEEN :a1 AND :a2"_s);
}

QString Repository::takeDeleteStatement()
{
    return u"DELETE FROM BRshot80 WHERE datefull BETWEEN :a1 AND :a2"_s;
}

QString Repository::takeAllCopyStatement(const store::Dialect& dialect)
{
    // No WHERE clause: every deposited row goes back.
    return copyStatement(dialect, u"BRarc66"_s, u"BRshot80"_s, QString());
}

QString Repository::takeAllDeleteStatement()
{
    return u"DELETE FROM BRshot80"_s;
}

bool Repository::counts(Counts& counts, QString* error) const
{
    // A single row with two scalar subqueries, so both counts come from one statement.
    store::Statement query(m_db, u"SELECT (SELECT count(*) FROM BRarc66 WHERE flag = 'O'),"
                                 " (SELECT count(*) FROM BRshot80)"_s);
    QString failure;
    if (!query.exec(&failure) || !query.next()) {
        // Prefers the exec message; when exec succeeded but no row came, falls back to the query's
        // own error text.
        setError(error, failure.isEmpty() ? query.error() : failure);
        return false;
    }
    counts.inUse = query.value(0).toInt();
    counts.deposited = query.value(1).toInt();
    // Reads the result set to its end before the query goes out of scope.
    while (query.next()) {
    }
    return true;
}

QDate Repository::earliestOneShot(QString* error) const
{
    store::Statement query(m_db, u"SELECT min(datefull) FROM BRarc66 WHERE flag = 'O'"_s);
    QString failure;
    if (!query.exec(&failure) || !query.next()) {
        setError(error, failure.isEmpty() ? query.error() : failure);
        return {};
    }
    // min() over no rows gives NULL, which becomes an empty string and so an invalid date, the
    // "none" result.
    const QDate earliest = QDate::fromString(query.value(0).toString(), Qt::ISODate);
    while (query.next()) {
    }
    return earliest;
}

int Repository::move(const QString& copy, const QString& into, const QString& remove, const QDate& a,
                     const QDate& b, bool period, QString* error) const
{
    // The two dates are ordered here, so callers may pass them in either order.
    const QDate from = qMin(a, b);
    const QDate to = qMax(a, b);
    store::WriteTransaction transaction(m_db);
    if (!transaction.begin(error))
        return -1;
    int moved = 0;
    // Copy before delete: running the delete first would lose the rows.
    for (const QString& statement : {copy, remove}) {
        store::Statement step(m_db, statement);
        // Only deposit and take bind :a1/:a2; the take-all statements hold no placeholders.
        if (period) {
            step.bind(u":a1"_s, store::toSqlDate(from));
            step.bind(u":a2"_s, store::toSqlDate(to));
        }
        if (!step.exec(error))
            return -1;
        // Each pass overwrites the count, so the value returned is the number of rows the delete
        // removed.
        moved = step.rowsAffected();
    }
    // The copied rows kept their keys: the table hands out new keys above them.
    QString failure;
    if (!store::Dialect::of(m_db).advanceKeys(m_db, into, u"codimp"_s, &failure)) {
        setError(error, failure);
        return -1;
    }
    if (!transaction.commit(error))
        return -1;
    return moved;
}

int Repository::deposit(const QDate& a, const QDate& b, QString* error) const
{
    const store::Dialect& dialect = store::Dialect::of(m_db);
    return move(depositCopyStatement(dialect), u"BRshot80"_s, depositDeleteStatement(), a, b, true, error);
}

int Repository::take(const QDate& a, const QDate& b, QString* error) const
{
    const store::Dialect& dialect = store::Dialect::of(m_db);
    return move(takeCopyStatement(dialect), u"BRarc66"_s, takeDeleteStatement(), a, b, true, error);
}

int Repository::takeAll(QString* error) const
{
    const store::Dialect& dialect = store::Dialect::of(m_db);
    return move(takeAllCopyStatement(dialect), u"BRarc66"_s, takeAllDeleteStatement(), {}, {}, false, error);
}

} // namespace brivane::agenda
