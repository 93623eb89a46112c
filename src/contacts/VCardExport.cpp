/*
 * Writes contacts from BRcon63 as vCard 4.0 cards to a device. exportContacts first gets the
 * archive identity that every UID is built from. It then loads either the given keys one at a time
 * or all contacts ordered by codcon. writeCard renders each card into a ContentLineWriter buffer,
 * which is flushed to the device whenever it grows past 1 << 20 and once more at the end. The
 * result counts the cards written and holds the error text of a failure.
 */
#include "contacts/VCardExport.h"

#include "contacts/ContactRecord.h"
#include "contacts/ContactWriter.h"
#include "contacts/PictureFormat.h"
#include "platform/ContentLine.h"
#include "store/ExchangeLinks.h"
#include "store/SqlDate.h"
#include "store/WriteTransaction.h"

#include <QFile>
#include <QIODevice>
#include <QRegularExpression>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

using platform::ContentLineWriter;
using platform::escapeText;

// The values of a field that holds several, one per property: numbers and
// addresses are separated by "," or ";", web addresses (which may hold a
// comma) by ";" or a comma followed by a blank.
QStringList valuesOf(const QString& field, bool web = false)
{
    // Built once. For example, "0123, 0456;" gives "0123" and "0456"; blank pieces are dropped.
    static const QRegularExpression separators(u"[,;]"_s);
    // For example, "a.com/x,y; b.com" gives "a.com/x,y" and "b.com", because a comma splits only
    // when a blank follows it.
    static const QRegularExpression webSeparators(u"(;|,\\s)"_s);
    QStringList values;
    for (const QString& value : field.split(web ? webSeparators : separators)) {
        if (!value.trimmed().isEmpty())
            values << value.trimmed();
    }
    return values;
}

void writeCard(const Contact& contact, QSqlDatabase db, const QString& identity, const QString& programFolder,
               ContentLineWriter& out)
{
    out.write(u"BEGIN", u"VCARD"_s);
    out.write(u"VERSION", u"4.0"_s);
    out.write(u"PRODID", u"-//Brivane//Brivane Organizer//EN"_s);
    out.write(u"UID", store::ownUid(u"contact"_s, contact.codcon, identity));
    out.writeText(u"FN", contact.ragsoc);
    // The whole name goes into the first component of N, followed by four empty components.
    out.write(u"N", escapeText(contact.ragsoc) + u";;;;"_s);
    if (!contact.company.isEmpty())
        out.writeText(u"ORG", contact.company);
    // Each of tel, mobile and fax may hold several numbers; each number becomes its own TEL with
    // that field's TYPE.
    for (const auto& [field, type] :
         {std::pair(&contact.tel, u"voice"_s), std::pair(&contact.mobile, u"cell"_s),
          std::pair(&contact.fax, u"fax"_s)}) {
        for (const QString& number : valuesOf(*field))
            out.writeText(u"TEL", number, {platform::ContentParameter{u"TYPE"_s, {type}}});
    }
    for (const QString& mail : valuesOf(contact.email))
        out.writeText(u"EMAIL", mail);
    for (const QString& site : valuesOf(contact.site, true))
        out.writeText(u"URL", site);
    if (!contact.skype.trimmed().isEmpty())
        out.write(u"IMPP", u"skype:"_s + contact.skype.trimmed());
    if (!contact.indirizzo.isEmpty())
        out.write(u"ADR", u";;"_s + escapeText(contact.indirizzo) + u";;;;"_s);
    if (!contact.note.isEmpty())
        out.writeText(u"NOTE", contact.note);
    if (!contact.gruppo.isEmpty())
        out.writeText(u"CATEGORIES", contact.gruppo);
    if (const std::optional<agenda::Task> birthday = ContactWriter::linkedTask(db, contact.codcon)) {
        // A birthday task marked "SI" with a valid date gives the full date; otherwise only month
        // and day are written.
        if (birthday->dayofmonth == u"SI" && birthday->datefull.isValid()) {
            out.write(u"BDAY", birthday->datefull.toString(u"yyyyMMdd"_s));
        } else {
            const QString data = birthday->data;
            // With data "12/05", the first two and last two characters give "1205", written as
            // "--1205". If data is shorter, an invalid date formats as empty text, so no BDAY is
            // written.
            const QString mmdd =
                data.size() >= 4 ? data.left(2) + data.right(2) : birthday->datefull.toString(u"MMdd"_s);
            if (mmdd.size() == 4)
                out.write(u"BDAY", u"--"_s + mmdd);
        }
    }
    const QString picture = resolvedPicture(contact.foto, programFolder);
    if (!picture.isEmpty()) {
        QFile file(picture);
        // Files larger than 10 MiB are skipped, and so is a file that cannot be opened.
        if (file.size() <= 10 * 1024 * 1024 && file.open(QIODevice::ReadOnly)) {
            const QByteArray bytes = file.readAll();
            const QString type = pictureFormat(bytes).mediaType;
            // A photo is embedded only when its format is recognised.
            if (!type.isEmpty())
                out.write(u"PHOTO",
                          u"data:"_s + type + u";base64,"_s + QString::fromLatin1(bytes.toBase64()));
        }
    }
    int number = 1;
    // Numbering follows the slot, so an empty second attachment leaves a gap: the third is still
    // written as ATTACHMENT3.
    for (const QString* attachment : {&contact.allegato, &contact.allegato2, &contact.allegato3}) {
        if (!attachment->isEmpty())
            out.writeText(u"X-BRIVANE-ATTACHMENT%1"_s.arg(number), *attachment);
        ++number;
    }
    out.write(u"END", u"VCARD"_s);
}

} // namespace

QString allContactsStatement()
{
    return u"SELECT * FROM BRcon63 ORDER BY codcon"_s;
}

bool exportContacts(QSqlDatabase db, const QString& programFolder, QIODevice& out, VCardExportResult& result,
                    const std::optional<QList<qint64>>& keys)
{
    result = VCardExportResult();
    const QString identity = store::ExchangeLinks(db).archiveIdentity(&result.error);
    // An empty identity stops the export before anything is written; archiveIdentity has already
    // set the error.
    if (identity.isEmpty())
        return false;
    ContentLineWriter cards;
    // Returns false only when flushing the buffer to the device fails.
    const auto write = [&](const Contact& contact) {
        writeCard(contact, db, identity, programFolder, cards);
        ++result.cards;
        if (cards.size() > (1 << 20)) {
            if (out.write(cards.take()) < 0)
                return false;
        }
        return true;
    };
    if (keys) {
        for (qint64 key : *keys) {
            const std::optional<Contact> contact = ContactWriter::load(db, key);
            // A key with no stored contact is skipped without an error.
            if (contact && !write(*contact)) {
                result.error = out.errorString();
                return false;
            }
        }
    } else {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        if (!query.exec(allContactsStatement())) {
            result.error = store::archiveErrorText(query.lastError());
            return false;
        }
        // Every row is read and the query is finished before any card is written, so the per-card
        // queries in writeCard run after it.
        QList<Contact> all;
        while (query.next())
            all << Contact::fromRecord(query.record());
        query.finish();
        for (const Contact& contact : std::as_const(all)) {
            if (!write(contact)) {
                result.error = out.errorString();
                return false;
            }
        }
    }
    // Flushes the rest of the buffer, which holds every card written since the last flush.
    if (out.write(cards.take()) < 0) {
        result.error = out.errorString();
        return false;
    }
    return true;
}

} // namespace brivane::contacts
