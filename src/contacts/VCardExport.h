#pragma once

#include <QList>
#include <QSqlDatabase>
#include <QString>

#include <optional>

class QIODevice;

namespace brivane::contacts {

struct VCardExportResult
{
    int cards = 0;
    QString error;
};

// Writes contacts as vCard 4.0 (RFC 6350): FN and N (the whole name as the
// family name: the program keeps one name field), ORG, TEL with its type
// (one property per number of a field that holds several), EMAIL, URL,
// IMPP for Skype, ADR, NOTE, the group as one category, the birthday link
// as BDAY (yyyymmdd with the years count, --mmdd without), the picture
// embedded as a data: URI, the attachments as X-BRIVANE-ATTACHMENT1-3 and
// a UID made from the contact's key and the archive's identity. UTF-8,
// CR LF, lines folded at 75 octets. `keys` chooses the contacts, in their
// order; without keys every contact is written, by key.
bool exportContacts(QSqlDatabase db, const QString& programFolder, QIODevice& out, VCardExportResult& result,
                    const std::optional<QList<qint64>>& keys = std::nullopt);

// Every contact, as the export reads them.
QString allContactsStatement();

} // namespace brivane::contacts
