/*
 * Copies an archive table by table from one connection to another, over any mix of engines. copy()
 * reads the source inside one snapshot and writes the target inside one WriteTransaction,
 * committing only after every table has succeeded. For each table, a TableCopy checks that the
 * table and its columns exist and reads the target's column types. It then empties the target
 * table and streams the source rows through fitValue into multi-row INSERTs. Last, it sets the
 * target's key counter. The first failure returns false with a message and skips the commit.
 */
#include "store/ArchiveTransfer.h"

#include "store/ArchiveTables.h"
#include "store/Dialect.h"
#include "store/WriteTransaction.h"

#include <QScopeGuard>
#include <QSqlField>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// Rows per INSERT: fewer round trips to a server, few enough values per
// statement for every engine.
constexpr int kValuesPerInsert = 2000;
// Progress is reported after each 5000 rows copied, not after every batch.
constexpr qint64 kProgressEvery = 5000;

// Stores the message only when the caller gave a place for it. It always returns false, so callers
// can write `return fail(...)`.
bool fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
    return false;
}

// Builds one INSERT with `rows` tuples of named placeholders `:v<row>_<column>`. For 2 rows and 3
// columns that is `(:v0_0,:v0_1,:v0_2),(:v1_0,:v1_1,:v1_2)`. insert() binds values under exactly
// these names.
QString insertText(const Dialect& dialect, const ArchiveTable& table, const QStringList& columns, int rows)
{
    QStringList tuples;
    for (int row = 0; row < rows; ++row) {
        QStringList values;
        for (int column = 0; column < columns.size(); ++column)
            values << u":v%1_%2"_s.arg(row).arg(column);
        tuples << QLatin1Char('(') + values.join(QLatin1Char(',')) + QLatin1Char(')');
    }
    // A table without a key (settings) uses a plain INSERT. Keyed tables take the dialect's start,
    // which carries explicit keys.
    const QString start = table.key.isEmpty()
                              ? u"INSERT INTO "_s + table.name + u" ("_s + columns.join(QLatin1Char(',')) + u")"_s
                              : dialect.insertWithKeys(table.name, columns);
    return start + u" VALUES "_s + tuples.join(QLatin1Char(','));
}

// A value as the target column holds it. A server checks types where an
// SQLite file keeps whatever it was given, so a value the server cannot
// hold stops the copy instead of being changed on the way.
bool fitValue(const QVariant& value, QMetaType::Type targetType, bool server, QVariant* fitted, QString* why)
{
    // NULL passes unchanged to either engine.
    if (value.isNull()) {
        *fitted = QVariant();
        return true;
    }
    if (value.typeId() == QMetaType::QByteArray && server)
        return (*why = u"binary data"_s, false);
    // An unsigned 64-bit value is handed on as a signed one on every engine.
    if (value.typeId() == QMetaType::ULongLong) {
        *fitted = value.toLongLong();
        return true;
    }
    // An SQLite target takes every remaining value as it is, except that a bool becomes 1 or 0.
    if (!server) {
        *fitted = value.typeId() == QMetaType::Bool ? QVariant(value.toBool() ? 1 : 0) : value;
        return true;
    }
    switch (targetType) {
    case QMetaType::Bool: {
        // Accepts 1/true/t and 0/false/f, ignoring case and surrounding spaces. " True " becomes
        // true; "yes" stops the copy.
        const QString text = value.toString().trimmed().toLower();
        if (text == u"1" || text == u"true" || text == u"t")
            *fitted = true;
        else if (text == u"0" || text == u"false" || text == u"f")
            *fitted = false;
        else
            return (*why = u"\"%1\" is neither true nor false"_s.arg(value.toString()), false);
        return true;
    }
    case QMetaType::Double: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // A value held as text is refused even when it parses. So the string "3.5" stops the copy,
        // while the number 3.5 passes.
        if (!ok || value.typeId() == QMetaType::QString)
            return (*why = u"\"%1\" is not a number"_s.arg(value.toString()), false);
        *fitted = number;
        return true;
    }
    case QMetaType::Int:
    case QMetaType::LongLong: {
        bool ok = false;
        const double number = value.toDouble(&ok);
        // The value must be numeric and whole: 2.0 goes in as 2, while 2.5 or the text "2" stops
        // the copy.
        if (!ok || value.typeId() == QMetaType::QString || std::trunc(number) != number)
            return (*why = u"\"%1\" is not a whole number"_s.arg(value.toString()), false);
        *fitted = value.toLongLong();
        return true;
    }
    default:
        break;
    }
    // Every other target type receives the value as text, and text containing a NUL character is
    // refused.
    const QString text = value.toString();
    if (text.contains(QChar(0)))
        return (*why = u"a text holding a NUL character"_s, false);
    *fitted = text;
    return true;
}

// Copies one table. It is made fresh for each table, and it keeps the statement prepared for full
// batches across all batches of that table.
class TableCopy
{
public:
    TableCopy(const QSqlDatabase& source, const QSqlDatabase& target, const ArchiveTable& table,
              const ArchiveTransfer::Progress& progress)
        : m_source(source), m_target(target), m_table(table), m_progress(progress),
          m_from(Dialect::of(source)), m_to(Dialect::of(target))
    {
    }

    // A table missing from the source is skipped as a success. Each source column must exist in
    // the target, but the target may have extra columns, which the INSERTs leave out.
    bool run(ArchiveTransfer::Counters counters, QString* error)
    {
        if (!m_from.tableExists(m_source, m_table.name))
            return true;
        if (!m_to.tableExists(m_target, m_table.name))
            return fail(error, u"The target has no table %1."_s.arg(m_table.name));
        m_columns = m_from.columnsOf(m_source, m_table.name);
        const QStringList targetColumns = m_to.columnsOf(m_target, m_table.name);
        for (const QString& column : std::as_const(m_columns)) {
            if (!targetColumns.contains(column))
                return fail(error, u"The table %1 has a column \"%2\" this program does not know."_s.arg(
                                       m_table.name, column));
        }
        // The types must be read before copyRows, which looks them up by column position. The
        // DELETE empties the target so that only source rows remain.
        if (!readTargetTypes(error) || !exec(m_target, u"DELETE FROM "_s + m_table.name, error))
            return false;
        if (!copyRows(error))
            return false;
        if (m_table.key.isEmpty())
            return true;
        // The counter is the higher of the largest key copied and the source's counter, so keys
        // the source handed out and later deleted are not handed out again. Example: max key 100
        // and source counter 120 give 120; with NeverBack and a target counter of 150, it becomes
        // 150.
        qint64 counter = qMax(m_maxKey, m_from.keyCounter(m_source, m_table.name, m_table.key));
        if (counters == ArchiveTransfer::Counters::NeverBack)
            counter = qMax(counter, m_to.keyCounter(m_target, m_table.name, m_table.key));
        return m_to.setKeyCounter(m_target, m_table.name, m_table.key, counter, error);
    }

private:
    static bool exec(const QSqlDatabase& db, const QString& statement, QString* error)
    {
        QSqlQuery query(db);
        if (query.exec(statement))
            return true;
        return fail(error, archiveErrorText(query.lastError()));
    }

    // A query that matches no rows still reports its record. Its field types come in the order of
    // m_columns, so type i belongs to source column i.
    bool readTargetTypes(QString* error)
    {
        QSqlQuery probe(m_target);
        if (!probe.exec(u"SELECT "_s + m_columns.join(QLatin1Char(',')) + u" FROM "_s + m_table.name +
                        u" WHERE 1 = 0"_s))
            return fail(error, archiveErrorText(probe.lastError()));
        const QSqlRecord record = probe.record();
        for (int i = 0; i < record.count(); ++i)
            m_targetTypes << QMetaType::Type(record.field(i).metaType().id());
        return true;
    }

    // Used only for progress; it yields 0 when the count fails.
    qint64 rowCount() const
    {
        QSqlQuery count(m_source);
        return count.exec(u"SELECT count(*) FROM "_s + m_table.name) && count.next() ? count.value(0).toLongLong()
                                                                                    : 0;
    }

    bool copyRows(QString* error)
    {
        const qint64 total = rowCount();
        // Rows per INSERT keep about kValuesPerInsert bound values: 12 columns give 2000/12 = 166
        // rows (1992 values). A table wider than 2000 columns still gets 1 row.
        const int perInsert = qMax<int>(1, kValuesPerInsert / int(m_columns.size()));
        QSqlQuery rows(m_source);
        // Forward-only, so rows stream instead of being cached.
        rows.setForwardOnly(true);
        // Keyed tables are read in key order; the keyless settings table is read in whatever order
        // the engine gives.
        const QString order = m_table.key.isEmpty() ? QString() : u" ORDER BY "_s + m_table.key;
        if (!rows.exec(u"SELECT "_s + m_columns.join(QLatin1Char(',')) + u" FROM "_s + m_table.name + order))
            return fail(error, archiveErrorText(rows.lastError()));
        // columnsOf returns lower-case names, so the key is lowered before the lookup. The result
        // is -1 for the settings table.
        const int keyColumn = int(m_columns.indexOf(m_table.key.toLower()));
        QList<QVariantList> batch;
        qint64 copied = 0;
        while (rows.next()) {
            QVariantList values;
            for (int column = 0; column < m_columns.size(); ++column) {
                QVariant fitted;
                QString why;
                if (!fitValue(rows.value(column), m_targetTypes.value(column), m_to.isServer(), &fitted, &why)) {
                    // The message names the row by its key value, or by "-" when the table has no
                    // key or the key is empty.
                    const QString key = keyColumn >= 0 ? rows.value(keyColumn).toString() : QString();
                    return fail(error, u"%1, key %2, column %3: %4 cannot be copied."_s.arg(
                                           m_table.name, key.isEmpty() ? u"-"_s : key, m_columns[column], why));
                }
                values << fitted;
            }
            if (keyColumn >= 0)
                m_maxKey = qMax(m_maxKey, values[keyColumn].toLongLong());
            batch << values;
            // A full batch is sent at once; insert() empties it for the next rows.
            if (batch.size() == perInsert && !insert(batch, perInsert, error))
                return false;
            if (++copied % kProgressEvery == 0 && m_progress)
                m_progress(m_table.name, copied, total);
        }
        // A read error that ends next() early is reported rather than taken for the end of the
        // table.
        if (rows.lastError().isValid())
            return fail(error, archiveErrorText(rows.lastError()));
        if (!batch.isEmpty() && !insert(batch, perInsert, error))
            return false;
        // Sends a final report only when the last row did not just land on a report. 12,300 rows
        // report at 5000, 10000 and 12300, while 10000 rows stop at 10000. Tables of up to 5000
        // rows report nothing.
        if (m_progress && copied > kProgressEvery && copied % kProgressEvery != 0)
            m_progress(m_table.name, copied, total);
        return true;
    }

    bool insert(QList<QVariantList>& batch, int perInsert, QString* error)
    {
        // Every full batch runs the one statement prepared for it; the last,
        // shorter one a statement of its own.
        const bool full = batch.size() == perInsert;
        QSqlQuery lastRows(m_target);
        // Full batches reuse m_fullInsert, prepared on the first full batch. The shorter last
        // batch prepares its own statement in lastRows.
        QSqlQuery& query = full ? m_fullInsert : lastRows;
        if ((!full || !m_fullInsertPrepared) &&
            !query.prepare(insertText(m_to, m_table, m_columns, int(batch.size()))))
            return fail(error, archiveErrorText(query.lastError()));
        m_fullInsertPrepared = m_fullInsertPrepared || full;
        for (int row = 0; row < batch.size(); ++row) {
            for (int column = 0; column < m_columns.size(); ++column)
                query.bindValue(u":v%1_%2"_s.arg(row).arg(column), batch[row][column]);
        }
        // The batch is emptied before exec, so it is already empty when a failure returns.
        batch.clear();
        if (!query.exec())
            return fail(error, archiveErrorText(query.lastError()));
        return true;
    }

    QSqlDatabase m_source;
    QSqlDatabase m_target;
    ArchiveTable m_table;
    // A reference to the caller's callback, which must outlive this object.
    const ArchiveTransfer::Progress& m_progress;
    // Each refers to the dialect that Dialect::of returned for its connection.
    const Dialect& m_from;
    const Dialect& m_to;
    QStringList m_columns;
    QList<QMetaType::Type> m_targetTypes;
    qint64 m_maxKey = 0;
    // Constructed from m_target, which works only because m_target is declared above and so is
    // initialised first.
    QSqlQuery m_fullInsert{m_target};
    bool m_fullInsertPrepared = false;
};

} // namespace

bool ArchiveTransfer::copy(const QSqlDatabase& source, const QSqlDatabase& target, Counters counters,
                           const Progress& progress, QString* error)
{
    QSqlQuery snapshot(source);
    // One snapshot makes every table read the same moment of the source, even while others write.
    if (!snapshot.exec(Dialect::of(source).beginSnapshot()))
        return fail(error, archiveErrorText(snapshot.lastError()));
    // Ends the read-only snapshot on every return path, success or failure.
    const auto endSnapshot = qScopeGuard([&source] { QSqlQuery(source).exec(u"ROLLBACK"_s); });
    WriteTransaction write(target);
    if (!write.begin(error))
        return false;
    // Tables are filled in archiveTables() order, one TableCopy each; the first failing table ends
    // the copy before the commit.
    for (const ArchiveTable& table : archiveTables()) {
        if (!TableCopy(source, target, table, progress).run(counters, error))
            return false;
    }
    return write.commit(error);
}

} // namespace brivane::store
