#pragma once

#include <QList>
#include <QString>

namespace brivane::store {

// A table of the archive and the column that keys its rows (empty for the
// settings table, which holds one row).
struct ArchiveTable
{
    QString name;
    QString key;
};

// Every table the archive keeps, in the order a copy fills them and a
// check compares them.
const QList<ArchiveTable>& archiveTables();

} // namespace brivane::store
