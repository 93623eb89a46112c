/*
 * Removes one-shot tasks whose day is already past. purgeExpiredOneShots first runs a cheap probe
 * built from the same DELETE text turned into a one-row SELECT, and it deletes only when that
 * probe finds a row. It returns the number of rows deleted, 0 when the probe finds none, or -1
 * after reporting the SQL error.
 */
#include "agenda/Purge.h"

#include "agenda/ErrorReport.h"
#include "store/SqlDate.h"

#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace brivane::agenda {

QString purgeStatement()
{
    const QStringList lines{
        u"DELETE"_s,
        u"FROM BRarc66"_s,
        u"WHERE (flag = 'O' and dayofweek = 'X' and datefull < :datefull)"_s,
    };
    return lines.join(u'\n');
}

int purgeExpiredOneShots(QSqlDatabase db, const QDate& today, QString* error)
{
    QSqlQuery query(db);
    // A read first: a day with nothing to purge (every start but the first
    // of the day) sends no write to the archive.
    query.setForwardOnly(true);
    // Reuses the purge condition as a one-row existence probe, so the probe and the delete can
    // never drift apart.
    if (!query.prepare(purgeStatement().replace(u"DELETE"_s, u"SELECT 1"_s) + u"\nLIMIT 1"_s)) {
        reportError(error, query.lastError());
        return -1;
    }
    query.bindValue(u":datefull"_s, store::toSqlDate(today));
    if (!query.exec()) {
        reportError(error, query.lastError());
        return -1;
    }
    // No row: nothing is deleted and no write reaches the archive.
    if (!query.next()) {
        query.finish();
        return 0;
    }
    query.finish();
    if (!query.prepare(purgeStatement())) {
        reportError(error, query.lastError());
        return -1;
    }
    query.bindValue(u":datefull"_s, store::toSqlDate(today));
    if (!query.exec()) {
        // A failed delete is reported with the database name, unlike the failed probe.
        reportError(error, store::archiveErrorText(query.lastError(), db.databaseName()));
        return -1;
    }
    // Counts the rows the DELETE removed, not the single row the probe found.
    return query.numRowsAffected();
}

} // namespace brivane::agenda
