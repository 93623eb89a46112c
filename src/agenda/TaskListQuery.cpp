/*
 * Builds and runs the paged list of one task kind from BRarc66. statement() writes the kind's
 * SELECT with its search, filter and order, and the count and key statements are made from that
 * text by cutting and substituting. bindings() gives each placeholder its value. run() counts the
 * rows, reads the first page, and keeps the statement and values so readPage() can read later
 * pages with the same selection. rowAt() and rowOfKey() rely on that state, so before run()
 * succeeds they find no row.
 */
#include "agenda/TaskListQuery.h"

#include "agenda/DateFormat.h"
#include "agenda/ErrorReport.h"
#include "store/Dialect.h"
#include "store/EngineRead.h"
#include "store/SqlDate.h"

#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

// The values of a list statement's placeholders, its page start included.
std::function<QVariant(const QString&)> valueOf(const QList<QPair<QString, QVariant>>& values, int offset)
{
    // Answers each placeholder by name: ":limit" gets the page size, ":offset" the page start, and
    // any other name the first matching pair; a name not found gives a null QVariant.
    return [values, offset](const QString& name) -> QVariant {
        if (name == QLatin1String(":limit"))
            return TaskListQuery::kPageSize;
        if (name == QLatin1String(":offset"))
            return offset;
        for (const auto& [key, value] : values) {
            if (key == name)
                return value;
        }
        return {};
    };
}

// Swaps "SELECT * FROM" for the given column list. For example, with "count(*)", "SELECT * FROM
// BRarc66 WHERE ..." becomes "SELECT count(*) FROM BRarc66 WHERE ...".
QString keyStatementOf(QString text, const QString& columns)
{
    return text.replace(QLatin1String("SELECT * FROM"),
                        QLatin1String("SELECT ") + columns + QLatin1String(" FROM"));
}

} // namespace

TaskListQuery::TaskListQuery(QString flag, QObject* parent)
    : TaskQueryModel({}, parent), m_flag(std::move(flag))
{
    // Only the one-shot tab starts in descending order; the caller may change `descending` before
    // statement() reads it.
    descending = m_flag == QLatin1String("O");
    setDisplayColumns({dateColumnName(), u"Presenza"_s});
}

QString TaskListQuery::statement(const store::Dialect& dialect) const
{
    const QString field = searchIn == SearchIn::Note ? u"note"_s : u"id"_s;
    // The dialect builds the case-insensitive match on the chosen column against the :search
    // placeholder, which bindings() fills as "%text%".
    const QString search = dialect.containsIgnoringCase(field, u":search"_s, searchText);
    // The kind's sort key in the chosen direction, then the time and the
    // description; rows alike in all of them keep one order on every page.
    const auto orderBy = [&dialect, this](const QStringList& leading) {
        // Only the kind's first key takes the chosen direction; the later keys and the time and
        // description tie-breakers use the dialect's default order.
        QStringList terms{dialect.orderTerm(leading.first(), descending)};
        for (const QString& column : leading.mid(1) + QStringList{u"orario"_s, u"orario2"_s, u"id"_s})
            terms << dialect.orderTerm(column);
        return dialect.keyLast(u"ORDER BY "_s + terms.join(QLatin1Char(',')), u"codimp"_s);
    };
    // For a date stored as year-month-day, such as "2024-03-15", characters 6 and 7 are "03",
    // which is compared with :mm. A month of 0 drops the clause, so every month is listed.
    if (m_flag == QLatin1String("Y")) {
        // The month of the start date, its two digits in the stored text.
        return u"SELECT * FROM BRarc66 WHERE flag = 'Y' AND "_s +
               (month > 0 ? u"substr(datefull, 6, 2) = :mm AND "_s : QString()) + search + QLatin1Char(' ') +
               orderBy({u"data"_s});
    }
    if (m_flag == QLatin1String("M")) {
        return u"SELECT * FROM BRarc66 WHERE flag = 'M' AND "_s + search + QLatin1Char(' ') +
               orderBy({u"dayofmonth"_s});
    }
    // The weekday filter uses the same substring test as the search. An empty weekday binds "%%",
    // which matches any non-null name.
    if (m_flag == QLatin1String("W")) {
        return u"SELECT * FROM BRarc66 WHERE flag = 'W' AND "_s +
               dialect.containsIgnoringCase(u"dayofweek"_s, u":weekday"_s, weekday) + u" AND "_s + search +
               QLatin1Char(' ') + orderBy({u"dayindex"_s, u"dayofweek"_s});
    }
    // Any flag other than Y, M or W lists one-shot rows. The period clause is added only when
    // periodOn is set, and its bounds come from bindings().
    return u"SELECT * FROM BRarc66 WHERE flag = 'O' AND "_s + search +
           (periodOn ? u"\nAND (datefull BETWEEN :a1 and :a2)"_s : QString()) + u"\n "_s +
           orderBy({u"datefull"_s});
}

QString TaskListQuery::countStatement(const store::Dialect& dialect) const
{
    QString text = statement(dialect);
    // A count needs no order, so the text is cut at " ORDER BY". If that text is absent, left(-1)
    // keeps the whole string. The newlines left before the cut by the one-shot text are then
    // chopped.
    text = text.left(text.indexOf(QLatin1String(" ORDER BY")));
    while (text.endsWith(QLatin1Char('\n')))
        text.chop(1);
    return keyStatementOf(text, u"count(*)"_s);
}

QString TaskListQuery::keysStatement(const store::Dialect& dialect) const
{
    return keyStatementOf(statement(dialect), u"codimp"_s);
}

QList<QPair<QString, QVariant>> TaskListQuery::bindings(const QString& text) const
{
    QList<QPair<QString, QVariant>> values;
    // The search is always bound and wrapped for a substring match; for example, "dent" becomes
    // "%dent%".
    values.append(
        {u":search"_s, QString(u"%"_s + searchText + u"%"_s)});
    // The other placeholders are added only when the text uses them, so the same list serves the
    // list, count and key statements.
    if (text.contains(QLatin1String(":mm")))
        values.append({u":mm"_s, QString(u"%1"_s.arg(month, 2, 10, QLatin1Char('0')))});
    if (text.contains(QLatin1String(":weekday")))
        values.append(
            {u":weekday"_s, QString(u"%"_s + weekday + u"%"_s)});
    if (text.contains(QLatin1String(":a1"))) {
        // min and max let a period entered backwards still select. For example, the 10th to the
        // 1st binds :a1 as the 1st and :a2 as the 10th.
        values.append({u":a1"_s, store::toSqlDate(qMin(periodFrom, periodTo))});
        values.append({u":a2"_s, store::toSqlDate(qMax(periodFrom, periodTo))});
    }
    return values;
}

void TaskListQuery::bind(QSqlQuery& query, const QString& text) const
{
    for (const auto& [name, value] : bindings(text))
        query.bindValue(name, value);
}

bool TaskListQuery::run(const QSqlDatabase& db, QString* error)
{
    // On any failure, drops the cached pages, the count and the model's result, so no stale rows
    // are left shown.
    const auto fail = [this, error](const QSqlQuery& query) {
        reportError(error, query.lastError());
        m_pages.clear();
        m_listed = 0;
        clear();
        return false;
    };
    const store::Dialect& dialect = store::Dialect::of(db);
    const QString countText = countStatement(dialect);
    // The values bound for the count are kept for every page. The count text differs from the list
    // only in its columns and its missing order, so both use the same placeholders.
    const QList<QPair<QString, QVariant>> values = bindings(countText);
    QSqlQuery count(db);
    count.setForwardOnly(true);
    if (!count.prepare(countText))
        return fail(count);
    for (const auto& [name, value] : values)
        count.bindValue(name, value);
    if (!count.exec() || !count.next())
        return fail(count);
    const int listed = count.value(0).toInt();
    // Releases the count's read before the page read begins.
    count.finish();

    m_db = db;
    m_statement = statement(dialect);
    m_bindings = values;
    m_pages.clear();
    store::EngineRows first;
    QString readError;
    if (!store::readEngineRows(db, m_statement + u"\nLIMIT :limit OFFSET 0"_s,
                               valueOf(values, 0), first, &readError)) {
        reportError(error, readError);
        m_listed = 0;
        clear();
        return false;
    }
    // The fields must be taken before readRows(), which looks up the note column through
    // fieldIndex().
    takeFields(first.fields);
    m_fullDateColumn = fieldIndex("datefull");
    QList<Row> rows = readRows(std::make_shared<const store::EngineRows>(std::move(first)));
    const QSqlRecord fields = record();
    // A page shorter than the count means rows went away in between.
    m_listed = rows.size() < kPageSize ? int(rows.size()) : listed;
    m_pages.keep(0, std::move(rows));
    // No rows are held in the base model: only the count is set, and rowAt() is overridden to
    // reach m_pages.
    resetWith(fields, {}, m_listed);
    return true;
}

bool TaskListQuery::readPage(int page, QString* error) const
{
    store::EngineRows read;
    QString readError;
    // Page n starts at row n times 128; for example, page 3 reads from offset 384.
    if (!store::readEngineRows(m_db, m_statement + u"\nLIMIT :limit OFFSET :offset"_s,
                               valueOf(m_bindings, page * kPageSize), read, &readError)) {
        reportError(error, readError);
        return false;
    }
    m_pages.keep(page, readRows(std::make_shared<const store::EngineRows>(std::move(read))));
    return true;
}

const TaskQueryModel::Row* TaskListQuery::rowAt(int row) const
{
    // Rows past m_listed give null even when a cached page holds them. A miss calls readPage()
    // with no error target, so a failed read only yields null.
    if (row < 0 || row >= m_listed)
        return nullptr;
    return m_pages.fetch(row, [this](int page) { return readPage(page); });
}

int TaskListQuery::rowOfKey(qint64 codimp) const
{
    if (m_statement.isEmpty())
        return -1;
    // Held rows past m_listed are skipped, because the grid does not show them.
    const int held = m_pages.findHeld(
        [this, codimp](int listRow, const Row& row) { return listRow < m_listed && keyOf(row) == codimp; });
    if (held >= 0)
        return held;
    // Not among the pages read: the position in the list's order, from its
    // keys, read to the end before any other statement runs.
    QSqlQuery query(m_db);
    query.setForwardOnly(true);
    if (!query.prepare(keyStatementOf(m_statement, u"codimp"_s)))
        return -1;
    for (const auto& [name, value] : m_bindings)
        query.bindValue(name, value);
    if (!query.exec())
        return -1;
    int found = -1;
    // The loop keeps reading after a match, so the query runs to its end; the first match is kept.
    for (int row = 0; query.next(); ++row) {
        if (found < 0 && query.value(0).toLongLong() == codimp)
            found = row;
    }
    // A key found at or beyond the listed count (for example, a row added since the count) is
    // treated as not listed.
    return found < m_listed ? found : -1;
}

QString TaskListQuery::dateColumnName() const
{
    return m_flag == QLatin1String("Y") ? u"Datayear"_s : u"Datashot"_s;
}

QString TaskListQuery::displayText(const Row& row, int column) const
{
    // Display column 0 is the start date read from datefull. Column 1, "Presenza", shows a pencil
    // mark only when the row has a note.
    if (column == 0)
        return formatDate(store::fromSqlDate(row.value(m_fullDateColumn)), dateFormat);
    return row.hasNote ? u"\u270E"_s : QString();
}

} // namespace brivane::agenda
