#pragma once

#include <QSqlDatabase>
#include <QVariantMap>

namespace brivane::test {

// Inserts one row: its columns and their values, bound, so any text goes in
// as it is. Returns the new row's key, or -1 with the reason in `error`.
qint64 insertRow(const QSqlDatabase& db, const QString& table, const QVariantMap& values,
                 QString* error = nullptr);

} // namespace brivane::test
