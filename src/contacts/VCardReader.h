#pragma once

#include "platform/ContentLine.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace brivane::contacts {

// One property of a card, its value decoded to text (QUOTED-PRINTABLE and
// the CHARSET of vCard 2.1 and 3.0 undone) but not yet unescaped, so that
// structured values can still be split at their ";".
struct VCardProperty
{
    QString name; // upper case, without its group ("item1.")
    QList<platform::ContentParameter> parameters;
    QStringList types; // lower case: TYPE values and the bare types of 2.1 (TEL;CELL;VOICE)
    QString value;
    QByteArray binary; // an embedded BASE64 value (PHOTO), decoded
    bool hasBinary = false;
    QString unknownCharset; // a CHARSET no decoder knows (read as Windows-1252)
    int line = 0;

    QStringList parameter(QStringView name) const;
    bool hasType(QStringView type) const { return types.contains(type.toString().toLower()); }
    // The value unescaped as TEXT.
    QString text() const;
    // The components of a structured value (N, ADR, ORG), each unescaped.
    QStringList components() const;
    // The items of a list value (CATEGORIES, NICKNAME), each unescaped.
    QStringList items() const;
    // 1 (first) ... 100 for PREF=n or TYPE=pref, 101 for none.
    int preference() const;
};

struct VCard
{
    QString version;
    int firstLine = 0;
    QList<VCardProperty> properties;

    QList<const VCardProperty*> all(QStringView name) const;
    const VCardProperty* first(QStringView name) const;
};

// Reads the cards of a vCard file: version 4.0 (RFC 6350), 3.0 (RFC 2426)
// and 2.1 as Outlook writes it (QUOTED-PRINTABLE with soft line breaks,
// CHARSET, bare type parameters, BASE64 ended by an empty line). Several
// cards per file, folded lines, any order of properties. A file with a
// UTF-16 byte order mark is decoded whole first; otherwise each value is
// decoded by its CHARSET, else as UTF-8 when it is, else as Windows-1252.
class VCardReader
{
public:
    static constexpr qsizetype kMaxLineBytes = 1024 * 1024;
    static constexpr qsizetype kMaxFileBytes = 256 * 1024 * 1024;

    // False with error() when nothing can be imported from the file; `name`
    // names the file in the message.
    bool read(const QByteArray& bytes, const QString& name);

    QString error() const { return m_error; }
    const QList<VCard>& cards() const { return m_cards; }

private:
    QString m_error;
    QList<VCard> m_cards;
};

} // namespace brivane::contacts
