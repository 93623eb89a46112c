/*
 * Builds the To Do tab's SELECT from its search choices, along with the values to bind to it.
 * statement and bindings go together: the statement always names :search and names :group only
 * when a group is set, and bindings supplies the same placeholders. The dialect supplies
 * upper-casing, LIKE escaping and ordering terms. The static helpers give the order clause and the
 * captions the tab's menus show.
 */
#include "to_do/ToDoSearch.h"

#include "store/Dialect.h"

using namespace Qt::StringLiterals;
namespace brivane::to_do {

QString ToDoSearch::statement(const store::Dialect& dialect) const
{
    // A description search compares against the id column.
    const QString field = searchIn == SearchIn::Note ? u"note"_s : u"id"_s;
    QString state;
    // this-> tells the member apart from the local clause named state; All adds no condition.
    if (this->state == StateFilter::Checked)
        state = u" and flag ='Yes'"_s;
    else if (this->state == StateFilter::Unchecked)
        state = u" and flag ='No'"_s;
    // Both the column and the pattern are upper-cased through the dialect, so the group match
    // ignores letter case.
    const QString groupClause = group.isEmpty() ? QString()
                                                : u" AND "_s + dialect.upper(u"gruppo"_s) + u" LIKE "_s +
                                                      dialect.upper(u":group"_s) + dialect.withoutLikeEscape();
    return u"SELECT * FROM BRtod63 WHERE ("_s + dialect.upper(field) + u" LIKE "_s + dialect.upper(u":search"_s) +
           dialect.withoutLikeEscape() + u")"_s + state + groupClause + QLatin1Char(' ') + orderClause(dialect, order);
}

QVariantMap ToDoSearch::bindings() const
{
    // Example: text "pay" binds "%pay%", matching any value that contains it; empty text binds
    // "%%".
    QVariantMap values{{u":search"_s, QString(QLatin1Char('%') + text + QLatin1Char('%'))}};
    if (!group.isEmpty())
        values.insert(u":group"_s, QString(QLatin1Char('%') + group + QLatin1Char('%')));
    return values;
}

QString ToDoSearch::orderClause(const store::Dialect& dialect, Order order)
{
    // Descriptions follow the alphabet of the user's language, letter case
    // ignored; items alike in every term keep one order.
    const QString id = dialect.orderTerm(dialect.localeOrdered(u"id"_s));
    const QString idDesc = dialect.orderTerm(dialect.localeOrdered(u"id"_s), true);
    const QString priority = dialect.orderTerm(u"Priority"_s);
    const QString percentage = dialect.orderTerm(u"Percento"_s);
    switch (order) {
    // Priority and percentage orders break ties by locale-ordered description, the alphabetical
    // ones by priority; each passes codtod to keyLast.
    case Order::PriorityAsc: return dialect.keyLast(u" ORDER BY "_s + priority + u" , "_s + id, u"codtod"_s);
    case Order::PriorityDesc:
        return dialect.keyLast(u" ORDER BY "_s + dialect.orderTerm(u"Priority"_s, true) + u", "_s + id, u"codtod"_s);
    case Order::PercentageAsc: return dialect.keyLast(u" ORDER BY "_s + percentage + u" , "_s + id, u"codtod"_s);
    case Order::PercentageDesc:
        return dialect.keyLast(u" ORDER BY "_s + dialect.orderTerm(u"Percento"_s, true) + u", "_s + id, u"codtod"_s);
    case Order::AlphabeticalAsc: return dialect.keyLast(u" ORDER BY "_s + id + u" , "_s + priority, u"codtod"_s);
    case Order::AlphabeticalDesc: return dialect.keyLast(u" ORDER BY "_s + idDesc + u", "_s + priority, u"codtod"_s);
    // Creation orders sort by the key alone.
    case Order::CreationAsc: return u" ORDER BY codtod "_s;
    case Order::CreationDesc: return u" ORDER BY codtod DESC"_s;
    }
    // Reached only for a value outside the enum.
    return {};
}

QString ToDoSearch::orderCaption(Order order)
{
    switch (order) {
    case Order::PriorityAsc: return u"Priority ASC"_s;
    case Order::PriorityDesc: return u"Priority DESC"_s;
    case Order::PercentageAsc: return u"Percentage ASC"_s;
    case Order::PercentageDesc: return u"Percentage DESC"_s;
    case Order::AlphabeticalAsc: return u"Alphabetical ASC"_s;
    case Order::AlphabeticalDesc: return u"Alphabetical DESC"_s;
    case Order::CreationAsc: return u"Creation ASC"_s;
    case Order::CreationDesc: return u"Creation DESC"_s;
    }
    return {};
}

QList<Order> ToDoSearch::orders()
{
    // Listed in the enum's declaration order.
    return {Order::PriorityAsc,     Order::PriorityDesc,     Order::PercentageAsc, Order::PercentageDesc,
            Order::AlphabeticalAsc, Order::AlphabeticalDesc, Order::CreationAsc,   Order::CreationDesc};
}

QStringList ToDoSearch::searchInCaptions()
{
    // Indexed like SearchIn: Description, then Note.
    return {u"Description"_s, u"Note"_s};
}

QStringList ToDoSearch::stateCaptions()
{
    // Indexed like StateFilter: All, Checked, Unchecked.
    return {u"All"_s, u"Checked"_s, u"Unchecked"_s};
}

} // namespace brivane::to_do
