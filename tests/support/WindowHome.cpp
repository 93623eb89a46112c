/*
 * Gives the main window a temporary program folder by exporting BRIVANE_HOME for this object's
 * lifetime, with the archive in its myarcs subfolder. Each helper opens its own short-lived
 * Archive connection under a fixed name, does one job, and closes the connection when that Archive
 * leaves scope. prepare creates the tables, so it must come before the helpers that write or read
 * rows. The read helpers open read-only and return an empty or default result when the archive
 * cannot be opened.
 */
#include "support/WindowHome.h"

#include "agenda/TaskEntry.h"
#include "agenda/TaskWriter.h"
#include "store/Archive.h"
#include "store/Schema.h"
#include "store/SettingsStore.h"
#include "support/TableRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::test {

WindowHome::WindowHome()
{
    // From here until the destructor unsets it, the real window started in this process looks for
    // its program folder here.
    qputenv("BRIVANE_HOME", m_dir.path().toUtf8());
}

WindowHome::~WindowHome()
{
    qunsetenv("BRIVANE_HOME");
}

bool WindowHome::prepare(const QStringList& statements) const
{
    {
        // The inner scope closes this connection before run opens its own.
        store::Archive archive(u"home_prepare"_s);
        if (!archive.open(archiveFolder()))
            return false;
        store::SchemaResult result;
        if (!store::Schema(archive.database(), archiveFolder(), m_dir.path() + QLatin1Char('/'))
                 .createAndUpgrade(result))
            return false;
    }
    return run(statements);
}

bool WindowHome::run(const QStringList& statements) const
{
    store::Archive archive(u"home_run"_s);
    if (!archive.open(archiveFolder()))
        return false;
    // No transaction: statements before a failing one stay applied.
    for (const QString& statement : statements) {
        QSqlQuery query(archive.database());
        if (!query.exec(statement)) {
            qWarning("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
            return false;
        }
    }
    return true;
}

bool WindowHome::insert(const QString& table, const QList<QVariantMap>& rows) const
{
    store::Archive archive(u"home_insert"_s);
    if (!archive.open(archiveFolder()))
        return false;
    QSqlDatabase db = archive.database();
    // All rows share one transaction, so a failing row rolls back the ones before it and leaves
    // the table as it was.
    db.transaction();
    for (const QVariantMap& row : rows) {
        QString error;
        if (insertRow(db, table, row, &error) < 0) {
            qWarning("%s: %s", qPrintable(table), qPrintable(error));
            db.rollback();
            return false;
        }
    }
    return db.commit();
}

bool WindowHome::insertTasks(const QList<agenda::TaskEntry>& tasks, const QDate& viewed) const
{
    store::Archive archive(u"home_tasks"_s);
    if (!archive.open(archiveFolder()))
        return false;
    // Each task is written by its own TaskWriter call, so tasks written before a failure stay in
    // the archive.
    for (const agenda::TaskEntry& task : tasks) {
        QString error;
        if (agenda::TaskWriter::insert(archive.database(), task, viewed, &error) < 0) {
            qWarning("%s", qPrintable(error));
            return false;
        }
    }
    return true;
}

QStringList WindowHome::dataSnapshot() const
{
    QStringList rows;
    store::Archive archive(u"home_snapshot"_s);
    if (!archive.openReadOnly(archiveFolder()))
        return {u"<no archive>"_s};
    // A fixed list of tables read in this order; each row becomes "table:v1|v2|…", for example
    // "BRnot80:3|text". A query that fails adds no rows.
    for (const char* table : {"BRarc66", "BRshot80", "BRcon63", "BRnot80", "BRtod63", "BRcat80"}) {
        QSqlQuery query(archive.database());
        query.exec(u"SELECT * FROM "_s + QLatin1String(table));
        while (query.next()) {
            QStringList values;
            for (int i = 0; i < query.record().count(); ++i)
                values << query.value(i).toString();
            rows << QLatin1String(table) + QLatin1Char(':') + values.join(QLatin1Char('|'));
        }
    }
    return rows;
}

QVariant WindowHome::value(const QString& selectStatement) const
{
    // The first column of the first row, or an invalid QVariant when the query fails or yields no
    // row.
    return row(selectStatement).value(0);
}

store::SettingsRecord WindowHome::storedSettings() const
{
    store::Archive archive(u"home_settings"_s);
    store::SettingsRecord record;
    // When the archive cannot be opened, the default-constructed record comes back.
    if (archive.openReadOnly(archiveFolder()))
        store::SettingsStore(archive.database()).load(record);
    return record;
}

QSqlRecord WindowHome::row(const QString& selectStatement) const
{
    store::Archive archive(u"home_row"_s);
    if (!archive.openReadOnly(archiveFolder()))
        return {};
    QSqlQuery query(archive.database());
    // A failing query and a query with no rows both give an empty record.
    if (!query.exec(selectStatement) || !query.next())
        return {};
    return query.record();
}

} // namespace brivane::test
