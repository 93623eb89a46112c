/*
 * Reads sqlite_master and sorts each entry into the program's own or foreign, then either lists
 * the foreign ones or drops them. isOwn accepts the names the engine reserves, the required tables
 * together with BRlink26, and the index names taken from the program's index statements and
 * formerIndexNames. remove drops inside one WriteTransaction, going through the types in an order
 * that handles triggers and views before tables. It rolls the whole transaction back at the first
 * drop that fails.
 */
#include "store/ForeignSchema.h"

#include "store/ArchiveCheck.h"
#include "store/TableDefinitions.h"
#include "store/WriteTransaction.h"

#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// Pairs an object with its own-or-foreign verdict, so that find and remove share one
// classification.
struct SchemaEntry
{
    ForeignSchema::Object object;
    bool own = false;
};

// The names of every index the program creates or once created.
const QStringList& ownIndexNames()
{
    // Built once, on first use. The name captured from "IF NOT EXISTS name ON" in each index
    // statement is added to the former names; a statement without that pattern adds an empty
    // string.
    static const QStringList names = [] {
        static const QRegularExpression name(u"IF NOT EXISTS (\\w+) ON"_s);
        QStringList found = tables::formerIndexNames();
        for (const QString& statement :
             tables::createTaskIndexes() + tables::createContactIndexes() + tables::createExchangeLinkIndexes())
            found << name.match(statement).captured(1);
        return found;
    }();
    return names;
}

bool isOwn(const ForeignSchema::Object& object)
{
    // Names the engine keeps for itself: the key counters, the statistics,
    // the indexes behind constraints.
    if (object.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive))
        return object.type == QLatin1String("table") || object.type == QLatin1String("index");
    // BRlink26, the links of calendar and address-book exchange, is the
    // program's own too, though an archive gains it only at its upgrade.
    if (object.type == QLatin1String("table"))
        return ArchiveCheck::requiredTables().contains(object.name, Qt::CaseInsensitive)
               || object.name.compare(QLatin1String("BRlink26"), Qt::CaseInsensitive) == 0;
    // Triggers, views and any other type never count as the program's own.
    if (object.type == QLatin1String("index"))
        return ownIndexNames().contains(object.name, Qt::CaseInsensitive);
    return false;
}

bool readSchema(const QSqlDatabase& db, QList<SchemaEntry>& entries, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.exec(u"SELECT type, name, tbl_name FROM sqlite_master"_s)) {
        if (error)
            *error = store::archiveErrorText(query.lastError());
        return false;
    }
    while (query.next()) {
        SchemaEntry entry;
        entry.object = {query.value(0).toString(), query.value(1).toString(), query.value(2).toString()};
        // For tables and views tbl_name repeats the object's own name, so it is cleared, and
        // describe then adds no "on" part for them.
        if (entry.object.type == QLatin1String("table") || entry.object.type == QLatin1String("view"))
            entry.object.table.clear();
        entry.own = isOwn(entry.object);
        entries << entry;
    }
    return true;
}

QString quoted(const QString& name)
{
    QString escaped = name;
    // Doubling inner quotes keeps the identifier whole: wa"ve becomes "wa""ve".
    return QLatin1Char('"') + escaped.replace(QLatin1Char('"'), u"\"\""_s) + QLatin1Char('"');
}

} // namespace

bool ForeignSchema::find(const QSqlDatabase& db, QList<Object>& found, QString* error)
{
    found.clear();
    QList<SchemaEntry> entries;
    if (!readSchema(db, entries, error))
        return false;
    for (const SchemaEntry& entry : std::as_const(entries))
        if (!entry.own)
            found << entry.object;
    return true;
}

bool ForeignSchema::remove(const QSqlDatabase& db, QList<Object>& removed, QString* error)
{
    removed.clear();
    QList<SchemaEntry> entries;
    if (!readSchema(db, entries, error))
        return false;
    WriteTransaction transaction(db);
    if (!transaction.begin(error))
        return false;
    // Triggers and views first, so that no table is dropped under them.
    for (const char* type : {"trigger", "view", "index", "table"}) {
        for (const SchemaEntry& entry : std::as_const(entries)) {
            const Object& object = entry.object;
            if (object.type != QLatin1String(type))
                continue;
            // The program's own indexes are dropped as well, except the engine's sqlite_ ones,
            // which back constraints. Own tables are kept.
            const bool ownIndex = entry.own && object.type == QLatin1String("index")
                                  && !object.name.startsWith(QLatin1String("sqlite_"), Qt::CaseInsensitive);
            if (entry.own && !ownIndex)
                continue;
            QSqlQuery drop(db);
            // IF EXISTS matters because dropping a table also drops its indexes and triggers, so a
            // later entry in the list may already be gone.
            if (!drop.exec(u"DROP %1 IF EXISTS %2"_s.arg(object.type.toUpper(), quoted(object.name)))) {
                if (error)
                    *error = u"I can not remove %1: %2"_s
                                 .arg(describe({object}), store::archiveErrorText(drop.lastError()));
                transaction.rollback();
                return false;
            }
            // Only foreign objects are reported; the dropped indexes of the program's own are not.
            if (!entry.own)
                removed << object;
        }
    }
    return transaction.commit(error);
}

QString ForeignSchema::describe(const QList<Object>& objects)
{
    QStringList parts;
    for (const Object& object : objects) {
        // For example, an index "i1" on table t is described as: index "i1" on t.
        QString part = object.type + u" \""_s + object.name + QLatin1Char('"');
        if (!object.table.isEmpty())
            part += u" on "_s + object.table;
        parts << part;
    }
    return parts.join(u", "_s);
}

} // namespace brivane::store
