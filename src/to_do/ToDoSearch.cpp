#include "to_do/ToDoSearch.h"

#include "store/LocaleCollation.h"

using namespace Qt::StringLiterals;
namespace brivane::to_do {

QString ToDoSearch::statement() const
{
    const QString field = searchIn == SearchIn::Note ? u"note"_s : u"id"_s;
    QString state;
    if (this->state == StateFilter::Checked)
        state = u" and flag ='Yes'"_s;
    else if (this->state == StateFilter::Unchecked)
        state = u" and flag ='No'"_s;
    const QString groupClause =
        group.isEmpty() ? QString() : u" AND UPPER(gruppo) LIKE UPPER(:group)"_s;
    return u"SELECT * FROM BRtod63 WHERE (UPPER("_s + field + u") LIKE UPPER(:search))"_s
           + state + groupClause + QLatin1Char(' ') + orderClause(order);
}

QVariantMap ToDoSearch::bindings() const
{
    QVariantMap values{{u":search"_s, QString(QLatin1Char('%') + text + QLatin1Char('%'))}};
    if (!group.isEmpty())
        values.insert(u":group"_s, QString(QLatin1Char('%') + group + QLatin1Char('%')));
    return values;
}

QString ToDoSearch::orderClause(Order order)
{
    // Descriptions follow the alphabet of the user's language, letter case ignored.
    const QString id = store::localeOrdered(u"id"_s);
    switch (order) {
    case Order::PriorityAsc: return u" ORDER BY Priority , "_s + id;
    case Order::PriorityDesc: return u" ORDER BY Priority DESC, "_s + id;
    case Order::PercentageAsc: return u" ORDER BY Percento , "_s + id;
    case Order::PercentageDesc: return u" ORDER BY Percento DESC, "_s + id;
    case Order::AlphabeticalAsc: return u" ORDER BY "_s + id + u" , Priority"_s;
    case Order::AlphabeticalDesc: return u" ORDER BY "_s + id + u" DESC, Priority"_s;
    case Order::CreationAsc: return u" ORDER BY codtod "_s;
    case Order::CreationDesc: return u" ORDER BY codtod DESC"_s;
    }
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
    return {Order::PriorityAsc,     Order::PriorityDesc,     Order::PercentageAsc, Order::PercentageDesc,
            Order::AlphabeticalAsc, Order::AlphabeticalDesc, Order::CreationAsc,   Order::CreationDesc};
}

QStringList ToDoSearch::searchInCaptions()
{
    return {u"Description"_s, u"Note"_s};
}

QStringList ToDoSearch::stateCaptions()
{
    return {u"All"_s, u"Checked"_s, u"Unchecked"_s};
}

} // namespace brivane::to_do
