/*
 * Holds the SQL for inserting, updating, checking, cloning and deleting to-do rows, and runs it on
 * the writer's database through store::Statement. Each writing method binds values by placeholder,
 * reports failure through the optional error text, and returns a key, a flag or an item. Item
 * fields are bound through one shared map so text columns are written as empty strings, never
 * null. The group and key are added only by the methods whose statements name them. The free
 * helpers compute a toggled done state and the capitalised description that gets saved.
 */
#include "to_do/ToDoWriter.h"

#include "store/Statement.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::to_do {

namespace {

// Each clause goes on its own line, so the statement reads as laid out here.
QString lines(const QStringList& parts)
{
    return parts.join(QLatin1Char('\n'));
}

// Texts are written as empty strings rather than nulls, so that every saved
// item is found by a search with an empty text.
QString text(const QString& value)
{
    return value.isNull() ? u""_s : value;
}

// Holds no :gruppo or :codtod; each caller adds what its statement needs.
QVariantMap itemValues(const ToDoItem& item)
{
    return {
        {u":id"_s, text(item.id)},
        {u":note"_s, text(item.note)},
        {u":priority"_s, item.priority},
        {u":flag"_s, text(item.flag)},
        {u":percento"_s, item.percento},
        {u":allegato"_s, text(item.allegato)},
        {u":ricerca"_s, text(item.ricerca)},
    };
}

} // namespace

QString ToDoWriter::insertStatement()
{
    return lines({u"INSERT INTO BRtod63"_s,
                  u"(id,note,priority,flag,percento,allegato,ricerca,gruppo)"_s,
                  u"values (:id,:note,:priority,:flag,:percento,:allegato,:ricerca,:gruppo)"_s});
}

QString ToDoWriter::updateStatement()
{
    return lines({u"UPDATE BRtod63"_s,
                  u"SET id         = :id,"_s,
                  u"    note       = :note,"_s,
                  u"    priority   = :priority,"_s,
                  u"    flag       = :flag,"_s,
                  u"    percento   = :percento,"_s,
                  u"    allegato   = :allegato,"_s,
                  u"    ricerca   = :ricerca,"_s,
                  u"    gruppo   = :gruppo"_s,
                  u"WHERE codtod = :codtod"_s});
}

QString ToDoWriter::checkStatement()
{
    return lines({u"UPDATE BRtod63"_s, u"SET flag = :flag,"_s,
                  u"percento = :percento"_s, u"WHERE codtod = :codtod"_s});
}

// Names no group column and binds no :gruppo, so the source item's group is not copied.
QString ToDoWriter::cloneStatement()
{
    return lines({u"INSERT INTO BRtod63"_s, u"(id,note,priority,flag,percento,allegato,ricerca)"_s,
                  u"values (:id,:note,:priority,:flag,:percento,:allegato,:ricerca)"_s});
}

QString ToDoWriter::deleteStatement()
{
    return lines({u"DELETE"_s, u"FROM BRtod63"_s, u"WHERE codtod = :codtod"_s});
}

// Both a failed query and a missing row give nullopt, the latter with its own message.
std::optional<ToDoItem> ToDoWriter::load(qint64 codtod, QString* error) const
{
    store::Statement query(m_db, u"SELECT * FROM BRtod63 WHERE codtod = :codtod"_s);
    if (!query.bind(u":codtod"_s, codtod).exec(error))
        return std::nullopt;
    if (!query.next()) {
        if (error)
            *error = u"The to-do item no longer exists."_s;
        return std::nullopt;
    }
    return ToDoItem::fromRecord(query.record());
}

qint64 ToDoWriter::insert(const ToDoItem& item, QString* error) const
{
    // New items start not done at 0 percent, whatever the passed item says.
    ToDoItem fresh = item;
    fresh.flag = ToDoItem::no();
    fresh.percento = 0;
    QVariantMap values = itemValues(fresh);
    values.insert(u":gruppo"_s, text(item.gruppo));
    // RETURNING codtod makes the insert yield the new row's key, which returnedKey reads.
    store::Statement query(m_db, insertStatement() + u"\nRETURNING codtod"_s);
    if (!query.bind(values).exec(error))
        return -1;
    return query.returnedKey();
}

bool ToDoWriter::update(const ToDoItem& item, QString* error) const
{
    QVariantMap values = itemValues(item);
    values.insert(u":gruppo"_s, text(item.gruppo));
    values.insert(u":codtod"_s, item.codtod);
    store::Statement query(m_db, updateStatement());
    if (!query.bind(values).exec(error))
        return false;
    // Zero affected rows means the key matched nothing, for instance an item deleted elsewhere,
    // and counts as failure.
    if (query.rowsAffected() == 0) {
        if (error)
            *error = u"The to-do item no longer exists."_s;
        return false;
    }
    return true;
}

// flag is the item's current flag; the stored state is its toggle.
bool ToDoWriter::check(qint64 codtod, const QString& flag, QString* error) const
{
    const CheckState state = toggledState(flag);
    store::Statement query(m_db, checkStatement());
    return query.bind(u":flag"_s, state.flag)
        .bind(u":percento"_s, state.percento)
        .bind(u":codtod"_s, codtod)
        .exec(error);
}

qint64 ToDoWriter::clone(const ToDoItem& item, QString* error) const
{
    store::Statement query(m_db, cloneStatement() + u"\nRETURNING codtod"_s);
    if (!query.bind(itemValues(item)).exec(error))
        return -1;
    return query.returnedKey();
}

bool ToDoWriter::remove(qint64 codtod, QString* error) const
{
    store::Statement query(m_db, deleteStatement());
    // Deleting a key that matches no row still reports success.
    return query.bind(u":codtod"_s, codtod).exec(error);
}

// Example: a flag equal to no() becomes yes() at 100 percent; any other flag, an empty one
// included, becomes no() at 0.
CheckState toggledState(const QString& flag)
{
    if (flag == ToDoItem::no())
        return {ToDoItem::yes(), 100};
    return {ToDoItem::no(), 0};
}

// Only a first letter from a to z is raised, so "buy milk" saves as "Buy milk" while an accented
// or non-letter start stays as typed.
QString savedDescription(const QString& description)
{
    QString result = description;
    if (!result.isEmpty() && result.front() >= QLatin1Char('a') && result.front() <= QLatin1Char('z'))
        result.front() = result.front().toUpper();
    return result;
}

} // namespace brivane::to_do
