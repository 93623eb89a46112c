#pragma once

#include "contacts/ContactRecord.h"

#include <QByteArray>
#include <QDate>
#include <QLocale>
#include <QSet>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace brivane::contacts {

struct VCard;

struct VCardImportOptions
{
    QDate today;
    QLocale locale;
    QString programFolder; // pictures go to its "pics" folder
    std::function<bool(qint64 done, qint64 total)> progress;
};

// A vCard file read and mapped to contacts, ready to show its summary and
// then to be written in one transaction. A card updates the contact its UID
// was imported to before (or of our own export), else the one contact of
// the same name (letter case aside), else it is a new contact; a field the
// card gives replaces the stored one, a field it does not give stays.
// BDAY becomes the birthday link exactly as the contact dialog makes it
// (a yearly task with the years count, or without one when the card gives
// no year); PHOTO a picture file in "pics"; CATEGORIES the group.
class VCardImport
{
public:
    struct Picture
    {
        QByteArray bytes;
        QString extension;
    };
    struct MappedCard
    {
        QString name; // as the summary names the card
        bool skipped = false;
        QStringList details; // what the summary says of it
        Contact contact;     // the fields the card gives (see given)
        QSet<QString> given; // BRcon63 columns the card gives
        QString uid;
        qint64 existing = 0; // the contact it updates, 0 for a new one
        std::optional<QDate> birthday;
        bool birthdayYearKnown = true;
        std::optional<Picture> picture;
    };

    bool read(QSqlDatabase db, const QByteArray& bytes, const QString& name,
              const VCardImportOptions& options);
    QString error() const { return m_error; }
    QStringList summary() const;
    const QList<MappedCard>& cards() const { return m_cards; }

    bool apply(QSqlDatabase db, QString* error = nullptr) const;

    // The file a picture is written to: "<name>-<first 8 hex digits of its
    // SHA-1>.<extension>" in pics, characters no file name holds replaced.
    static QString pictureFileName(const QString& contactName, const Picture& picture);

private:
    MappedCard map(const VCard& card) const;

    QString m_error;
    QString m_name;
    QString m_identity;
    VCardImportOptions m_options;
    qsizetype m_cardCount = 0;
    QList<MappedCard> m_cards;
};

} // namespace brivane::contacts
