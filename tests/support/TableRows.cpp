/*
 * Builds and runs one INSERT from a map of column names to values, binding every value through a
 * placeholder.
 */
#include "support/TableRows.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace brivane::test {

qint64 insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values, QString* error)
{
    // The binding loop below walks this same list, so each ? pairs with its own column.
    const QStringList columns = values.keys();
    QStringList marks;
    for (qsizetype i = 0; i < columns.size(); ++i)
        marks << u"?"_s;
    QSqlQuery query(db);
    // The table and column names go into the statement text unbound, so they must be valid
    // identifiers.
    query.prepare(u"INSERT INTO "_s + table + u" ("_s +
                  columns.join(QLatin1Char(',')) + u") values ("_s +
                  marks.join(QLatin1Char(',')) + QLatin1Char(')'));
    for (const QString& column : columns)
        query.addBindValue(values.value(column));
    if (!query.exec()) {
        if (error)
            *error = query.lastError().text();
        return -1;
    }
    return query.lastInsertId().toLongLong();
}

} // namespace brivane::test
