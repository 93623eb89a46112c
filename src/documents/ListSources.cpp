/*
 * Reads the rows behind the main window's lists without touching the lists themselves. Task lists
 * and contacts run a fresh forward-only query, using the statement their own object builds for the
 * database's dialect and binding it the same way. The Today view's rows are copied from what it
 * already holds. Failures go through failedWith, which turns the query's error into archive error
 * text.
 */
#include "documents/ListSources.h"

#include "agenda/TaskListQuery.h"
#include "agenda/TodayQuery.h"
#include "contacts/ContactQuery.h"
#include "documents/TaskDocuments.h"
#include "store/Dialect.h"
#include "store/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

namespace brivane::documents {

namespace {
bool failedWith(const QSqlQuery& query, QString* error)
{
    // Only the first message is kept: an error that readAllRows has already set is not
    // overwritten.
    if (error && error->isEmpty())
        *error = store::archiveErrorText(query.lastError());
    return false;
}
} // namespace

bool readTaskListRows(const QSqlDatabase& db, const agenda::TaskListQuery& list, QList<QSqlRecord>& rows,
                      QString* error)
{
    const QString statement = list.statement(store::Dialect::of(db));
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(statement))
        return failedWith(query, error);
    // TaskListQuery::bind receives the prepared statement text as well as the query.
    list.bind(query, statement);
    if (!query.exec() || !readAllRows(query, rows, error))
        return failedWith(query, error);
    return true;
}

bool readContactRows(const QSqlDatabase& db, const contacts::ContactQuery& contacts, QList<QSqlRecord>& rows,
                     QString* error)
{
    const contacts::ContactSearch& search = contacts.search;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    if (!query.prepare(search.statement(store::Dialect::of(db))))
        return failedWith(query, error);
    search.bind(query);
    if (!query.exec() || !readAllRows(query, rows, error))
        return failedWith(query, error);
    return true;
}

QList<QSqlRecord> todayRows(const agenda::TodayQuery& today)
{
    QList<QSqlRecord> rows;
    // No query is run here: the rows are the records the Today view currently holds, in the same
    // order.
    for (int row = 0; row < today.rowCount(); ++row)
        rows << today.record(row);
    return rows;
}

} // namespace brivane::documents
