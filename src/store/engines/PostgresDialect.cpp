/*
 * Puts the archive's engine-neutral needs into PostgreSQL terms. Searches upper-case both sides
 * under the ICU root collation, sorting uses the collation collationFor picks from the user's
 * locale, and keys live in identity columns whose sequences are moved by hand after explicit
 * inserts. The layout adds triggers: one set notifies a channel after any write to a data table,
 * another refuses writes while the session variable set by setDataWritesRefused is on.
 * extraLayoutStatements has to run before extraLayoutPresent can return true or the read-only
 * guard has any effect.
 */
#include "store/engines/PostgresDialect.h"

#include "store/ServerSessions.h"

#include <QLocale>
#include <algorithm>
#include <QSqlDriver>
#include <QSqlQuery>
#include <QVariant>
#include <libpq-fe.h>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// The server's full Unicode case mapping, the same as QString::toUpper().
constexpr auto kFolding = "\"und-x-icu\"";

// Binds `value` only when `name` is given. Returns an empty list when prepare or exec fails, so
// callers cannot tell a failure from no rows. Every value is lower-cased, so names can be compared
// with the lower-case names the server keeps for unquoted identifiers.
QStringList firstColumn(const QSqlDatabase& db, const QString& statement, const QString& name = {},
                        const QString& value = {})
{
    QSqlQuery query(db);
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

PGconn* connectionOf(const QSqlDatabase& db)
{
    // Both type names are accepted for the driver's connection handle; any other handle gives
    // null, so insideTransaction answers false.
    const QVariant handle = db.driver() ? db.driver()->handle() : QVariant();
    if (!handle.isValid() || (qstrcmp(handle.typeName(), "pg_conn*") != 0 && qstrcmp(handle.typeName(), "PGconn*") != 0))
        return nullptr;
    return *static_cast<PGconn* const*>(handle.data());
}

QString sequenceOf(const QString& table, const QString& keyColumn)
{
    // Names are lower-cased because the server folds unquoted identifiers, e.g. ("BRarc66", "Num")
    // gives pg_get_serial_sequence('brarc66', 'num').
    return u"pg_get_serial_sequence('"_s + table.toLower() + u"', '"_s + keyColumn.toLower() + u"')"_s;
}

QString quoteIdentifier(const QString& name)
{
    // Embedded double quotes are doubled. Quoting keeps collation names with hyphens, such as
    // en-US-x-icu, usable as identifiers.
    return QLatin1Char('"') + QString(name).replace(QLatin1Char('"'), u"\"\""_s) + QLatin1Char('"');
}

// Every table the program keeps tells the other machines when it changed.
const QStringList& watchedTables()
{
    static const QStringList tables = {u"BRarc66"_s, u"BRshot80"_s, u"BRcon63"_s, u"BRnot80"_s,
                                       u"BRtod63"_s, u"BRcat80"_s,  u"BRset63"_s};
    return tables;
}

// The tables read-only mode keeps from being written: all but the settings.
const QStringList& guardedTables()
{
    // Differs from watchedTables in two places: BRlink26 is guarded but not watched, and BRset63
    // is watched but not guarded, so settings stay writable in read-only mode.
    static const QStringList tables = {u"BRarc66"_s, u"BRshot80"_s, u"BRcon63"_s, u"BRnot80"_s,
                                       u"BRtod63"_s, u"BRcat80"_s,  u"BRlink26"_s};
    return tables;
}

QStringList extraTriggerNames()
{
    // Must match the names extraLayoutStatements gives, in lower case: seven change triggers and
    // seven guard triggers.
    QStringList names;
    for (const QString& table : watchedTables())
        names << table.toLower() + u"_changed"_s;
    for (const QString& table : guardedTables())
        names << table.toLower() + u"_read_only"_s;
    return names;
}

} // namespace

PostgresDialect::PostgresDialect(QString collation) : m_collation(std::move(collation)) {}

QString PostgresDialect::collationFor(const QSqlDatabase& db)
{
    // Preference order is the full locale tag, then the bare language, then und-x-icu; a C locale
    // asks for the English ones instead.
    const QLocale locale;
    QStringList wanted;
    if (locale.language() != QLocale::C) {
        wanted << locale.bcp47Name() + u"-x-icu"_s;
        wanted << QLocale::languageToCode(locale.language()) + u"-x-icu"_s;
    } else {
        wanted << u"en-US-x-icu"_s << u"en-x-icu"_s;
    }
    wanted << u"und-x-icu"_s;
    QSqlQuery query(db);
    // The wanted names go in as one comma-joined parameter that the server splits, so the list
    // needs no placeholder per name.
    query.prepare(u"SELECT collname FROM pg_collation WHERE collname = ANY(string_to_array(:names, ','))"_s);
    query.bindValue(u":names"_s, wanted.join(QLatin1Char(',')));
    QStringList offered;
    if (query.exec()) {
        while (query.next())
            offered << query.value(0).toString();
    }
    // The first wanted name the server offers wins. If the query fails, nothing is offered and
    // und-x-icu is returned without being checked.
    for (const QString& name : std::as_const(wanted)) {
        if (offered.contains(name))
            return name;
    }
    return u"und-x-icu"_s;
}

QString PostgresDialect::containsIgnoringCase(const QString& column, const QString& placeholder,
                                              const QString&) const
{
    // No escape character: a backslash the user types is looked for as such,
    // as on SQLite.
    return u"(upper("_s + column + u" COLLATE "_s + QLatin1String(kFolding) + u") LIKE upper("_s +
           placeholder + u" COLLATE "_s + QLatin1String(kFolding) + u") ESCAPE '')"_s;
}

QString PostgresDialect::upperContains(const QString& column, const QString& upperPlaceholder) const
{
    // strpos rather than LIKE, so "%" and "_" in the needle are plain characters. The placeholder
    // must already hold an upper-case needle, because only the column is upper-cased here.
    return u"(strpos("_s + upper(column) + u", "_s + upperPlaceholder + u") > 0)"_s;
}

QString PostgresDialect::upper(const QString& column) const
{
    return u"upper("_s + column + u" COLLATE "_s + QLatin1String(kFolding) + QLatin1Char(')');
}

QString PostgresDialect::withoutLikeEscape() const
{
    // The server's LIKE takes a backslash as escape unless told otherwise.
    return u" ESCAPE ''"_s;
}

QString PostgresDialect::localeOrdered(const QString& column) const
{
    return column + u" COLLATE "_s + quoteIdentifier(m_collation);
}

QString PostgresDialect::orderTerm(const QString& expression, bool descending) const
{
    // Nulls end up at the low end in both directions (first ascending, last descending), which is
    // where SQLite sorts them.
    return expression + (descending ? u" DESC NULLS LAST"_s : u" NULLS FIRST"_s);
}

QString PostgresDialect::keyLast(const QString& orderBy, const QString& keyColumn) const
{
    // The server's sort of the first rows is not stable.
    return orderBy + QLatin1Char(',') + keyColumn;
}

QString PostgresDialect::notIndexed() const
{
    // Nothing is added to the query on this engine.
    return {};
}

QString PostgresDialect::insertWithKeys(const QString& table, const QStringList& columns) const
{
    // Lets the caller's own key values stand in the identity column. The sequence does not move,
    // so advanceKeys has to follow.
    return u"INSERT INTO "_s + table + u" ("_s + columns.join(QLatin1Char(',')) + u") OVERRIDING SYSTEM VALUE"_s;
}

bool PostgresDialect::advanceKeys(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                                  QString* error) const
{
    const QString sequence = sequenceOf(table, keyColumn);
    QSqlQuery query(db);
    // HAVING yields no row unless the largest key is past the sequence's last value (0 when never
    // called), so nothing changes and ok is still true. For example, keys up to 120 with a last
    // value of 100 give setval 120, and the next key is 121. An empty table has a null max and no
    // row.
    const bool ok = query.exec(u"SELECT setval("_s + sequence + u", max("_s + keyColumn + u")) FROM "_s + table +
                               u" HAVING max("_s + keyColumn + u") > coalesce(pg_sequence_last_value("_s +
                               sequence + u"), 0)"_s);
    if (!ok && error)
        *error = query.lastError().text();
    return ok;
}

qint64 PostgresDialect::keyCounter(const QSqlDatabase& db, const QString& table, const QString& keyColumn) const
{
    QSqlQuery query(db);
    // 0 when no key has been handed out yet, and also when the query fails.
    return query.exec(u"SELECT coalesce(pg_sequence_last_value("_s + sequenceOf(table, keyColumn) + u"), 0)"_s) &&
                   query.next()
               ? query.value(0).toLongLong()
               : 0;
}

bool PostgresDialect::setKeyCounter(const QSqlDatabase& db, const QString& table, const QString& keyColumn,
                                    qint64 value, QString* error) const
{
    // A sequence starts at 1: "nothing handed out yet" is 1, not yet called.
    QSqlQuery query(db);
    // value 50 gives setval(seq, 50, true), so the next key is 51. A value of 0 or less gives
    // setval(seq, 1, false), so the next key is 1.
    const QString statement = u"SELECT setval("_s + sequenceOf(table, keyColumn) + u", "_s +
                              QString::number(qMax<qint64>(value, 1)) + (value > 0 ? u", true)"_s : u", false)"_s);
    if (query.exec(statement))
        return true;
    if (error)
        *error = query.lastError().text();
    return false;
}

QString PostgresDialect::columnType(ColumnKind kind) const
{
    switch (kind) {
    case ColumnKind::Key:
        return u"bigint GENERATED BY DEFAULT AS IDENTITY PRIMARY KEY"_s;
    case ColumnKind::Real:
        return u"double precision"_s;
    case ColumnKind::Integer:
        return u"integer"_s;
    case ColumnKind::Logical:
        return u"boolean"_s;
    case ColumnKind::Text:
        break;
    }
    // Text compares bytewise under "C"; language-aware order comes only through localeOrdered.
    return u"text COLLATE \"C\""_s;
}

bool PostgresDialect::wantsIndex(const QString& indexName) const
{
    // A btree row holds at most about 2.7 kB: indexes over the description,
    // the note or a name would refuse a long one. The day-selection indexes
    // hold short values the program writes.
    return !indexName.startsWith(u"BRarc66_list_"_s, Qt::CaseInsensitive) &&
           indexName.compare(u"BRarc66_flag_note"_s, Qt::CaseInsensitive) != 0 &&
           indexName.compare(u"BRcon63_byname"_s, Qt::CaseInsensitive) != 0;
}

QStringList PostgresDialect::extraLayoutStatements() const
{
    // The function is created first because the triggers below name it. The payload is
    // schema.table, both in lower case.
    QStringList statements = {
        u"CREATE OR REPLACE FUNCTION brivane_changed() RETURNS trigger LANGUAGE plpgsql AS $$ "
        "BEGIN PERFORM pg_notify('"_s + QLatin1String(kChangeChannel) +
        u"', tg_table_schema || '.' || lower(tg_table_name)); RETURN NULL; END $$"_s,
    };
    for (const QString& table : watchedTables()) {
        const QString trigger = table.toLower() + u"_changed"_s;
        // Dropping before creating lets the statements run again on an archive that already has
        // the triggers.
        statements << u"DROP TRIGGER IF EXISTS "_s + trigger + u" ON "_s + table;
        statements << u"CREATE TRIGGER "_s + trigger + u" AFTER INSERT OR UPDATE OR DELETE OR TRUNCATE ON "_s +
                          table + u" FOR EACH STATEMENT EXECUTE FUNCTION brivane_changed()"_s;
    }
    // Read-only mode: a session that set brivane.read_only writes no data
    // (the settings record excepted), whichever path of the program tries.
    statements << u"CREATE OR REPLACE FUNCTION brivane_refuse_in_read_only() RETURNS trigger LANGUAGE plpgsql AS $$ "
                  "BEGIN IF current_setting('brivane.read_only', true) = 'on' THEN RAISE EXCEPTION "
                  "'the archive is open in read-only mode' USING ERRCODE = 'read_only_sql_transaction'; END IF; "
                  "RETURN NULL; END $$"_s;
    for (const QString& table : guardedTables()) {
        const QString trigger = table.toLower() + u"_read_only"_s;
        statements << u"DROP TRIGGER IF EXISTS "_s + trigger + u" ON "_s + table;
        statements << u"CREATE TRIGGER "_s + trigger + u" BEFORE INSERT OR UPDATE OR DELETE OR TRUNCATE ON "_s +
                          table + u" FOR EACH STATEMENT EXECUTE FUNCTION brivane_refuse_in_read_only()"_s;
    }
    // All triggers are per statement, so a write touching many rows sends one notification or one
    // refusal.
    return statements;
}

bool PostgresDialect::extraLayoutPresent(const QSqlDatabase& db) const
{
    // Only user triggers of the current schema count. All fourteen names must be present; a failed
    // query gives an empty list and so false.
    const QStringList present = firstColumn(
        db, u"SELECT t.tgname FROM pg_trigger t JOIN pg_class c ON c.oid = t.tgrelid WHERE c.relnamespace = "
            "current_schema()::regnamespace AND NOT t.tgisinternal"_s);
    const QStringList wanted = extraTriggerNames();
    return std::all_of(wanted.cbegin(), wanted.cend(), [&present](const QString& name) { return present.contains(name); });
}

bool PostgresDialect::tableExists(const QSqlDatabase& db, const QString& table) const
{
    // to_regclass gives null, not an error, for a missing table.
    return firstColumn(db, u"SELECT to_regclass(lower(:name)) IS NOT NULL"_s, u":name"_s, table) ==
           QStringList{u"true"_s};
}

QStringList PostgresDialect::columnsOf(const QSqlDatabase& db, const QString& table) const
{
    return firstColumn(db,
                       u"SELECT column_name FROM information_schema.columns WHERE table_schema = "
                       "current_schema() AND table_name = lower(:table) ORDER BY ordinal_position"_s,
                       u":table"_s, table);
}

QStringList PostgresDialect::layoutObjects(const QSqlDatabase& db) const
{
    // relkind 'r' lists tables and 'i' lists indexes, in lower case.
    return firstColumn(db, u"SELECT c.relname FROM pg_class c WHERE c.relnamespace = "
                           "current_schema()::regnamespace AND c.relkind IN ('r', 'i')"_s);
}

QStringList PostgresDialect::beginWrite() const
{
    // One writer at a time, like SQLite's write lock: every writing
    // transaction of this archive (its schema) queues on the same lock;
    // readers never wait for it. Two statements: Qt's driver reads only the
    // first result of a text holding several.
    return {u"BEGIN"_s, u"SELECT pg_advisory_xact_lock(747, hashtext(current_schema()))"_s};
}

QString PostgresDialect::beginSnapshot() const
{
    // A single snapshot makes every read in the transaction see the same state, and writes are
    // refused inside it.
    return u"BEGIN ISOLATION LEVEL REPEATABLE READ, READ ONLY"_s;
}

bool PostgresDialect::insideTransaction(const QSqlDatabase& db) const
{
    PGconn* connection = connectionOf(db);
    // Any state other than idle counts as inside, including a failed transaction still waiting for
    // its rollback.
    return connection && PQtransactionStatus(connection) != PQTRANS_IDLE;
}

FailureKind PostgresDialect::classify(const QSqlError& error) const
{
    const QString state = error.nativeErrorCode();
    // Lock not available, deadlock detected and serialization failure.
    if (state == u"55P03"_s || state == u"40P01"_s || state == u"40001"_s)
        return FailureKind::Busy;
    // read_only_sql_transaction, the code the guard trigger raises.
    if (state == u"25006"_s)
        return FailureKind::ReadOnly;
    if (state == u"0A000"_s)
        return FailureKind::PlanChanged;
    // Class 08 connection exceptions, administrator or crash shutdown, cannot-connect-now, or a
    // connection error reported by the driver.
    if (state.startsWith(u"08"_s) || state == u"57P01"_s || state == u"57P02"_s || state == u"57P03"_s ||
        error.type() == QSqlError::ConnectionError)
        return FailureKind::ConnectionLost;
    return FailureKind::Other;
}

bool PostgresDialect::setDataWritesRefused(const QSqlDatabase& db, bool refused) const
{
    // The data tables' guard trigger refuses every write while the session
    // says so; the settings record has no guard and stays writable.
    QSqlQuery query(db);
    // Set for the session, not the transaction, so the refusal lasts across transactions until it
    // is switched off.
    if (!query.exec(refused ? u"SET SESSION brivane.read_only = 'on'"_s : u"SET SESSION brivane.read_only = 'off'"_s))
        return false;
    // ServerSessions is told only after the server accepted the setting.
    ServerSessions::setDataWritesRefused(db.connectionName(), refused);
    return true;
}

// Every writing statement on a data table notifies the channel with the
// table's name (the triggers of extraLayoutStatements()).
bool PostgresDialect::subscribeToChanges(const QSqlDatabase& db) const
{
    QSqlDriver* driver = db.driver();
    const QString channel = QLatin1String(kChangeChannel);
    // A channel already subscribed counts as success, so calling this again is harmless.
    return driver && (driver->subscribedToNotifications().contains(channel) ||
                      driver->subscribeToNotification(channel));
}

QString PostgresDialect::changeScope(const QSqlDatabase& db) const
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // The schema name matches the first part of the notification payload.
    return query.exec(u"SELECT current_schema()"_s) && query.next() ? query.value(0).toString() : QString();
}

qint64 PostgresDialect::changeCounter(const QSqlDatabase&) const
{
    // Returns -1 for every connection; on this engine changes are told through the notification
    // channel.
    return -1;
}

} // namespace brivane::store
