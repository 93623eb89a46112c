/*
 * Writes the eight tab-visibility flags of BRset63 in one UPDATE. tabFlagColumns gives the column
 * names in tab order, and tabFlagsSaveStatement has one placeholder for each of them. saveTabFlags
 * binds position i of visible to the i-th column.
 */
#include "store/TabFlags.h"

#include "store/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>

using namespace Qt::StringLiterals;

namespace brivane::store {

QStringList tabFlagColumns()
{
    return {u"TabShotVisible"_s,     u"TabYearVisible"_s,
            u"TabMonthVisible"_s,    u"TabWeekVisible"_s,
            u"TabTodayVisible"_s,    u"TabContactsVisible"_s,
            u"TabNotesVisible"_s,    u"TabToDoVisible"_s};
}

QString tabFlagsSaveStatement()
{
    return QStringList{
        u"UPDATE BRset63"_s,
        u"SET TabShotVisible = :TabShotVisible,"_s,
        u"    TabYearVisible = :TabYearVisible,"_s,
        u"    TabMonthVisible = :TabMonthVisible,"_s,
        u"    TabWeekVisible = :TabWeekVisible,"_s,
        u"    TabTodayVisible = :TabTodayVisible,"_s,
        u"    TabContactsVisible = :TabContactsVisible,"_s,
        u"    TabNotesVisible = :TabNotesVisible,"_s,
        u"    TabToDoVisible = :TabToDoVisible"_s,
    }
        .join(QLatin1Char('\n'));
}

// When visible holds fewer than eight entries, value(i, true) leaves the remaining tabs visible.
// On failure, error gets archiveErrorText of the query's error.
bool saveTabFlags(const QSqlDatabase& db, const QList<bool>& visible, QString* error)
{
    QSqlQuery query(db);
    query.prepare(tabFlagsSaveStatement());
    const QStringList columns = tabFlagColumns();
    for (int i = 0; i < columns.size(); ++i)
        query.bindValue(QLatin1Char(':') + columns[i], visible.value(i, true));
    if (query.exec())
        return true;
    if (error)
        *error = store::archiveErrorText(query.lastError());
    return false;
}

} // namespace brivane::store
