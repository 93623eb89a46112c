/*
 * Fills the Today model for one date: run builds the dialect's statement, reads every row at once
 * with the date bound to its parameters, and hands fields and rows to the base model in one reset.
 * The date's SQL text is kept so that isStruck can compare each row's done column with it.
 */
#include "agenda/TodayQuery.h"

#include "agenda/DaySelection.h"
#include "agenda/DoneState.h"
#include "agenda/ErrorReport.h"
#include "store/EngineRead.h"
#include "store/SqlDate.h"
#include "store/Dialect.h"

using namespace Qt::StringLiterals;

namespace brivane::agenda {

TodayQuery::TodayQuery(QObject* parent) : TaskQueryModel({u"Presenza"_s}, parent) {}

bool TodayQuery::run(const QSqlDatabase& db, const QDate& day, bool showSuspended, QString* error)
{
    m_day = day;
    m_dayText = store::toSqlDate(day).toLatin1();
    const QString statement = todayStatement(store::Dialect::of(db), showSuspended);
    store::EngineRows read;
    QString readError;
    const auto parameter = [&day](const QString& name) { return dayParameter(name, day); };
    if (!store::readEngineRows(db, statement, parameter, read, &readError)) {
        reportError(error, readError);
        // After a failed read the model is emptied, so no rows of the previous date stay on
        // screen.
        clear();
        return false;
    }
    takeFields(read.fields);
    m_doneColumn = fieldIndex("fatto");
    QList<Row> rows = readRows(std::make_shared<const store::EngineRows>(std::move(read)));
    const int count = int(rows.size());
    resetWith(record(), std::move(rows), count);
    return true;
}

bool TodayQuery::isStruck(const Row& row) const
{
    return isDoneForText(row.text(m_doneColumn), m_dayText);
}

bool TodayQuery::isDoneAt(int row) const
{
    const Row* values = rowAt(row);
    return values && values->struck;
}

// The column argument is unused: a row with a note gives a pencil sign, any other row gives an
// empty text.
QString TodayQuery::displayText(const Row& row, int) const
{
    return row.hasNote ? u"\u270E"_s : QString();
}

} // namespace brivane::agenda
