/*
 * Builds a to-do item from a database record, reading each column by name and turning the priority
 * and percentage into whole numbers.
 */
#include "to_do/ToDoItem.h"

#include <QSqlRecord>
#include <QVariant>

#include <cmath>

using namespace Qt::StringLiterals;

namespace brivane::to_do {

// Null or non-numeric values give 0; numbers are rounded half away from zero, so 2.5 gives 3 and
// the text "7" gives 7.
int wholeNumber(const QVariant& value)
{
    if (value.isNull())
        return 0;
    bool ok = false;
    const double number = value.toDouble(&ok);
    return ok ? int(std::lround(number)) : 0;
}

ToDoItem ToDoItem::fromRecord(const QSqlRecord& record)
{
    ToDoItem item;
    item.codtod = record.value(u"codtod"_s).toLongLong();
    item.id = record.value(u"id"_s).toString();
    item.note = record.value(u"note"_s).toString();
    item.priority = wholeNumber(record.value(u"priority"_s));
    item.flag = record.value(u"flag"_s).toString();
    item.percento = wholeNumber(record.value(u"percento"_s));
    item.allegato = record.value(u"allegato"_s).toString();
    item.ricerca = record.value(u"ricerca"_s).toString();
    item.gruppo = record.value(u"gruppo"_s).toString();
    return item;
}

} // namespace brivane::to_do
