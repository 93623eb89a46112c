#include "store/engines/SqliteDialect.h"

#include "store/DataWriteGuard.h"
#include "store/EngineRead.h"
#include "store/LocaleCollation.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>
#include <sqlite3.h>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7E)
            return false;
    }
    return true;
}

QStringList firstColumn(const QSqlDatabase& db, const QString& statement, const QString& name = {},
                        const QString& value = {})
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    QStringList values;
    if (!query.prepare(statement))
        return values;
    if (!name.isEmpty())
        query.bindValue(name, value);
    if (!query.exec())
        return values;
    while (query.next())
        values << query.value(0).toString().toLower();
    return values;
}

} // namespace

QString SqliteDialect::containsIgnoringCase(const QString& column, const QString& placeholder,
                                            const QString& typed) const
{
    const QString unicode = upper(column) + u" LIKE UPPER("_s + placeholder + QLatin1Char(')');
    if (!isAscii(typed))
        return QLatin1Char('(') + unicode + QLatin1Char(')');
    // SQLite's LIKE ignores the case of ASCII letters. A text holds
    // characters beyond ASCII when its UTF-8 bytes outnumber its characters;
    // the byte count is known without reading the text, and only such texts
    // need the Unicode comparison.
    return QLatin1Char('(') + column + u" LIKE "_s + placeholder + u" OR (length(CAST("_s + column +
           u" AS BLOB)) > length("_s + column + u") AND "_s + unicode + u"))"_s;
}

QString SqliteDialect::upperContains(const QString& column, const QString& upperPlaceholder) const
{
    return u"NOTE_CONTAINS("_s + column + u", "_s + upperPlaceholder + QLatin1Char(')');
}

QString SqliteDialect::upper(const QString& column) const
{
    return u"UPPER("_s + column + QLatin1Char(')');
}

QString SqliteDialect::withoutLikeEscape() const
{
    // SQLite's LIKE has no escape character unless one is named.
    return {};
}

QString SqliteDialect::localeOrdered(const QString& column) const
{
    return store::localeOrdered(column);
}

QString SqliteDialect::orderTerm(const QString& expression, bool descending) const
{
    // SQLite already sorts NULL as the smallest value.
    return descending ? expression + u" DESC"_s : expression;
}

QString SqliteDialect::keyLast(const QString& orderBy, const QString&) const
{
    // SQLite reads tied rows in the order of the index or the table it
    // walks, the same on every run of the same statement.
    return orderBy;
}

QString SqliteDialect::notIndexed() const
{
    return u" NOT INDEXED"_s;
}

QString SqliteDialect::insertWithKeys(const QString& table, const QStringList& columns) const
{
    return u"INSERT INTO "_s + table + u" ("_s + columns.join(QLatin1Char(',')) + QLatin1Char(')');
}

bool SqliteDialect::advanceKeys(const QSqlDatabase&, const QString&, const QString&, QString*) const
{
    // AUTOINCREMENT keeps the highest key ever inserted by itself.
    return true;
}

qint64 SqliteDialect::keyCounter(const QSqlDatabase& db, const QString& table, const QString&) const
{
    QSqlQuery query(db);
    query.prepare(u"SELECT max(seq) FROM sqlite_sequence WHERE name = :name COLLATE NOCASE"_s);
    query.bindValue(u":name"_s, table);
    return query.exec() && query.next() ? query.value(0).toLongLong() : 0;
}

bool SqliteDialect::setKeyCounter(const QSqlDatabase& db, const QString& table, const QString&, qint64 value,
                                  QString* error) const
{
    // sqlite_sequence holds one row per table that ever had a key handed
    // out; its name column is not unique, so the row is replaced whole.
    for (const QString& statement :
         {u"DELETE FROM sqlite_sequence WHERE name = :name COLLATE NOCASE"_s,
          u"INSERT INTO sqlite_sequence (name, seq) VALUES (:name, :seq)"_s}) {
        QSqlQuery query(db);
        query.prepare(statement);
        query.bindValue(u":name"_s, table);
        if (statement.contains(u":seq"_s))
            query.bindValue(u":seq"_s, value);
        if (!query.exec()) {
            if (error)
                *error = query.lastError().text();
            return false;
        }
    }
    return true;
}

QString SqliteDialect::columnType(ColumnKind kind) const
{
    switch (kind) {
    case ColumnKind::Key:
        return u"INTEGER PRIMARY KEY AUTOINCREMENT"_s;
    case ColumnKind::Real:
        return u"REAL"_s;
    case ColumnKind::Integer:
    case ColumnKind::Logical:
        return u"INTEGER"_s;
    case ColumnKind::Text:
        break;
    }
    return u"TEXT"_s;
}

bool SqliteDialect::wantsIndex(const QString&) const
{
    return true;
}

QStringList SqliteDialect::extraLayoutStatements() const
{
    return {};
}

bool SqliteDialect::extraLayoutPresent(const QSqlDatabase&) const
{
    return true;
}

bool SqliteDialect::tableExists(const QSqlDatabase& db, const QString& table) const
{
    return !firstColumn(db, u"SELECT name FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"_s,
                        u":name"_s, table)
                .isEmpty();
}

QStringList SqliteDialect::columnsOf(const QSqlDatabase& db, const QString& table) const
{
    return firstColumn(db, u"SELECT name FROM pragma_table_info(:table)"_s, u":table"_s, table);
}

QStringList SqliteDialect::layoutObjects(const QSqlDatabase& db) const
{
    return firstColumn(db, u"SELECT name FROM sqlite_master WHERE type IN ('table', 'index')"_s);
}

QStringList SqliteDialect::beginWrite() const
{
    return {u"BEGIN IMMEDIATE"_s};
}

QString SqliteDialect::beginSnapshot() const
{
    // The first read takes the shared lock, which holds until the end.
    return u"BEGIN"_s;
}

bool SqliteDialect::insideTransaction(const QSqlDatabase& db) const
{
    sqlite3* connection = engineHandle(db);
    return connection && sqlite3_get_autocommit(connection) == 0;
}

FailureKind SqliteDialect::classify(const QSqlError& error) const
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // SQLITE_BUSY and SQLITE_LOCKED, also in their extended forms.
    if ((ok && ((code & 0xFF) == 5 || (code & 0xFF) == 6)) ||
        error.databaseText().contains(QLatin1String("database is locked")))
        return FailureKind::Busy;
    // SQLITE_AUTH: the guard of read-only mode refused the statement.
    if (ok && (code & 0xFF) == 23)
        return FailureKind::ReadOnly;
    return FailureKind::Other;
}

bool SqliteDialect::setDataWritesRefused(const QSqlDatabase& db, bool refused) const
{
    return DataWriteGuard::setBlocked(db, refused);
}

bool SqliteDialect::subscribeToChanges(const QSqlDatabase&) const
{
    return false;
}

QString SqliteDialect::changeScope(const QSqlDatabase&) const
{
    return {};
}

// SQLite's data version: another connection's commit moves it, the
// connection's own writes and rollbacks do not.
qint64 SqliteDialect::changeCounter(const QSqlDatabase& db) const
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(u"PRAGMA data_version"_s) || !query.next())
        return -1;
    return query.value(0).toLongLong();
}

} // namespace brivane::store
