/*
 * Deletes a task, duplicates a task, and builds the question asked before a deletion. cloneTask
 * reads the row, refuses some yearly tasks, then inserts a copy of every column except the key
 * inside one write transaction. The new key is taken from the RETURNING clause. The delete
 * question adds one of several endings picked at random.
 */
#include "agenda/TaskCommands.h"

#include "store/Statement.h"
#include "store/WriteTransaction.h"

#include "agenda/ErrorReport.h"

#include <QRandomGenerator>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

// Every column of BRarc66 except codimp, so the copy receives a new key from the table.
const char* const kCopiedColumns[] = {"id",       "note",     "dayofweek", "dayindex", "dayofmonth", "datefull",
                                      "data",     "orario",   "orario2",   "flag",     "ricerca",    "allegato",
                                      "fatto",    "flagfatto", "anticipa", "sospeso",  "flagscad",   "scadenza"};

} // namespace

bool deleteTask(const QSqlDatabase& db, qint64 codimp, QString* error)
{
    QSqlQuery query(db);
    query.prepare(u"DELETE\nFROM BRarc66\nWHERE codimp = :codimp"_s);
    query.bindValue(u":codimp"_s, codimp);
    if (!query.exec()) {
        reportError(error, query.lastError());
        return false;
    }
    return true;
}

CloneResult cloneTask(const QSqlDatabase& db, qint64 codimp, qint64* newKey, QString* error)
{
    store::WriteTransaction transaction(db);
    if (!transaction.begin(error))
        return CloneResult::Failed;
    QSqlQuery read(db);
    read.prepare(u"SELECT * FROM BRarc66 WHERE codimp = :codimp"_s);
    read.bindValue(u":codimp"_s, codimp);
    // A failed exec leaves a valid lastError. A successful exec with no row is reported as a
    // vanished task.
    if (!read.exec() || !read.next()) {
        reportError(error, read.lastError().isValid() ? store::archiveErrorText(read.lastError())
                                                       : u"The task to copy no longer exists."_s);
        return CloneResult::Failed;
    }
    const QSqlRecord row = read.record();
    read.finish();
    const bool yearly = row.value(u"flag"_s).toString() == QLatin1String("Y");
    const QVariant link = row.value(u"dayindex"_s);
    // A yearly task with a non-empty dayindex is not copied, and the caller gets RefusedBirthday
    // with no error text.
    if (yearly && !link.isNull() && !link.toString().isEmpty())
        return CloneResult::RefusedBirthday;

    QStringList columns;
    QStringList placeholders;
    for (const char* column : kCopiedColumns) {
        // For yearly tasks dayindex is left out of the INSERT entirely, so the copy gets no link
        // value from the source.
        if (yearly && qstrcmp(column, "dayindex") == 0)
            continue;
        columns << QLatin1String(column);
        placeholders << QLatin1Char(':') + QLatin1String(column);
    }
    store::Statement insert(db, u"INSERT INTO BRarc66\n("_s + columns.join(QLatin1Char(',')) + u")\nvalues ("_s +
                                    placeholders.join(QLatin1Char(',')) + u")\nRETURNING codimp"_s);
    for (const QString& column : std::as_const(columns))
        insert.bind(QLatin1Char(':') + column, row.value(column));
    if (!insert.exec(error))
        return CloneResult::Failed;
    const qint64 key = insert.returnedKey();
    if (!transaction.commit(error))
        return CloneResult::Failed;
    // The key is written out only after a successful commit.
    if (newKey)
        *newKey = key;
    return CloneResult::Cloned;
}

QString deleteConfirmationEnding(int slot)
{
    // Slots 0-4 and 8-12 pair up on the same five texts, 7 has its own text, and 5, 6 and 13 fall
    // to the default.
    switch (slot) {
    case 0:
    // Each ending opens with the closing quote of the description that taskDeleteQuestion opens.
    case 8: return u"\", can you assures to me that after you will not cry?"_s;
    case 1:
    case 9: return u"\", sure that's a good idea?"_s;
    case 2:
    case 10: return u"\", are you sure?"_s;
    case 3:
    case 11: return u"\", can you live after this?"_s;
    case 4:
    case 12: return u"\", you know the consequences?"_s;
    case 7: return u"\", sei a conoscenza delle conseguenze?"_s;
    default: return u"\", can you give him another chance?"_s;
    }
}

QString randomDeleteConfirmationEnding()
{
    // bounded(14) yields 0 to 13, which covers every case above.
    return deleteConfirmationEnding(int(QRandomGenerator::global()->bounded(14)));
}

QString taskDeleteQuestion(const QString& description)
{
    return u" You are in order to eliminate \""_s + description + randomDeleteConfirmationEnding();
}

} // namespace brivane::agenda
