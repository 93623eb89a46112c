#pragma once

#include <QSqlDatabase>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>

namespace brivane::test {

// A null text column, as the program writes a field left empty.
inline const QVariant kNullText = QVariant(QMetaType::fromType<QString>());

// The contact columns that the CSV files carry, in their order.
struct ContactRow
{
    QVariant ragsoc, company, tel, mobile, skype, fax, email, site, indirizzo, note, gruppo;
};

// Inserts a contact; returns its key. Stops the test run on a failure.
qint64 insertContact(const QSqlDatabase& db, const ContactRow& row);
// Inserts a contact with the given columns only; returns its key.
qint64 insertContact(const QSqlDatabase& db, const QVariantMap& values);

// The three contacts of the CSV export reference files; returns their keys
// in the order the files list them.
QList<qint64> insertExportContacts(const QSqlDatabase& db);

// Every row of the contact and group tables, column by column, nulls marked.
QStringList contactTablesSnapshot(const QSqlDatabase& db);

} // namespace brivane::test
