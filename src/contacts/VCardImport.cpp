/*
 * Turns a vCard file into contact records and writes them to the archive in two steps. read()
 * parses the bytes with VCardReader, loads every contact's key and name from BRcon63, maps each
 * card through map() and picks the contact it updates: the one its UID leads to, else the only
 * contact of that name, but never one another card of the file already took. summary() counts the
 * outcomes held in m_cards. apply() writes them inside one WriteTransaction and deletes the
 * picture files it wrote whenever a later step fails. read() must run first, since map(),
 * summary() and apply() use the options, identity and cards it stores.
 */
#include "contacts/VCardImport.h"

#include "agenda/BirthdayEntry.h"
#include "agenda/DateFormat.h"
#include "agenda/TaskWriter.h"
#include "contacts/ContactWriter.h"
#include "contacts/GroupRegister.h"
#include "contacts/PictureFormat.h"
#include "contacts/VCardReader.h"
#include "store/ExchangeLinks.h"
#include "store/WriteTransaction.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QSaveFile>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

// A decoded picture larger than this is not kept, and the summary says so among the card's
// details.
constexpr qsizetype kMaxPictureBytes = 10 * 1024 * 1024;
// The progress callback runs once per this many cards: for 450 cards it is called at 200 and 400,
// and not at 450.
constexpr qint64 kProgressStep = 200;

// For example plural(1, "card", "cards") gives "1 card" and a count of 0 gives "0 cards".
QString plural(qsizetype count, const QString& singular, const QString& pluralForm)
{
    return QString::number(count) + u' ' + (count == 1 ? singular : pluralForm);
}

// Each part is trimmed and blank ones are dropped, so {" 555 ", "", "777"} becomes "555, 777".
QString joined(const QStringList& parts)
{
    QStringList kept;
    for (const QString& part : parts) {
        if (!part.trimmed().isEmpty())
            kept << part.trimmed();
    }
    return kept.join(u", "_s);
}

// Properties of one name in the order a reader prefers them: PREF first.
QList<const VCardProperty*> preferred(const VCard& card, QStringView name)
{
    // card.all keeps file order and the stable sort keeps it among equal preferences, so without
    // any PREF the first property in the file comes first.
    QList<const VCardProperty*> found = card.all(name);
    std::stable_sort(found.begin(), found.end(), [](const VCardProperty* a, const VCardProperty* b) {
        // A lower preference() comes first: PREF=1 or TYPE=pref before PREF=2, and a property with
        // neither (101) last.
        return a->preference() < b->preference();
    });
    return found;
}

// The date of a BDAY value: a full date, or a month and day without year.
bool birthdayOf(const VCardProperty& property, QDate* date, bool* yearKnown, const QDate& today)
{
    QString value = property.text().trimmed();
    const QStringList omitYear = property.parameter(u"X-APPLE-OMIT-YEAR");
    // A VALUE=text birthday is never read as a date; map() keeps its text in the note.
    if (property.parameter(u"VALUE").value(0).compare(u"text"_s, Qt::CaseInsensitive) == 0)
        return false;
    // A date-time keeps only its date: "19850412T103000" becomes "19850412". A value that begins
    // with T is left whole.
    const qsizetype time = value.indexOf(u'T');
    if (time > 0)
        value.truncate(time);
    int month = 0;
    int day = 0;
    int year = 0;
    // "--0412" and "--04-12" both give month 4, day 12 and no year.
    if (value.startsWith(u"--"_s)) {
        const QString rest = QString(value.mid(2)).remove(u'-');
        if (rest.size() != 4)
            return false;
        month = rest.left(2).toInt();
        day = rest.right(2).toInt();
    } else {
        // "1985-04-12" and "19850412" both give the digits 19850412; any other length fails.
        const QString digits = QString(value).remove(u'-');
        if (digits.size() != 8)
            return false;
        bool ok = false;
        year = digits.left(4).toInt(&ok);
        if (!ok)
            return false;
        month = digits.mid(4, 2).toInt();
        day = digits.right(2).toInt();
        // X-APPLE-OMIT-YEAR names a placeholder year: with X-APPLE-OMIT-YEAR=1604 the value
        // 1604-04-12 counts as a date without a year.
        if (!omitYear.isEmpty() && omitYear.first().toInt() == year)
            year = 0;
    }
    // Month and day are checked against leap year 2000, so 29 February passes here, while month 13
    // or day 0 fails. Non-digits also fail, because toInt gives 0 for them.
    if (!QDate(2000, month, day).isValid())
        return false;
    *yearKnown = year != 0;
    // With a year, an impossible date such as 1985-02-29 fails here, after *yearKnown was already
    // set.
    if (year) {
        *date = QDate(year, month, day);
        return date->isValid();
    }
    // Without a year: that day in the current year (29 February in the
    // latest leap year not after it).
    int target = today.year();
    // With today in 2025, --0229 finds 2025-02-29 invalid and settles on 2024-02-29.
    while (!QDate(target, month, day).isValid())
        --target;
    *date = QDate(target, month, day);
    return true;
}

// The bytes count as a picture only if Qt decodes them into a non-null image. They are taken by
// value because QBuffer needs a writable array.
bool isImage(QByteArray bytes)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    return !reader.read().isNull();
}

// The text comes from the LABEL parameter (vCard 4.0) first, then from a LABEL property with the
// same types, and is otherwise built from the ADR components.
QString addressOf(const VCardProperty& property, const VCard& card)
{
    const QString label = property.parameter(u"LABEL").value(0);
    if (!label.isEmpty())
        return label;
    // vCard 2.1 and 3.0 give the label as a property of the same type.
    for (const VCardProperty* other : card.all(u"LABEL")) {
        // "pref" is dropped on both sides, so HOME,PREF matches HOME. The lists are compared in
        // order, so the same types given in another order do not match.
        QStringList types = other->types;
        types.removeAll(u"pref"_s);
        QStringList own = property.types;
        own.removeAll(u"pref"_s);
        if (types == own)
            return other->text();
    }
    // RFC 6350 ADR components: post office box, extended address and street (0 to 2) give one line
    // each, split again at their own line breaks; postal code, locality, region and country
    // follow.
    const QStringList parts = property.components();
    QStringList lines;
    for (int i : {0, 1, 2}) {
        for (const QString& line : parts.value(i).split(u'\n')) {
            if (!line.trimmed().isEmpty())
                lines << line.trimmed();
        }
    }
    // For example, postal code 12345, locality Springfield and region IL give the line "12345
    // Springfield (IL)"; the country, if any, gets a line of its own.
    QString place = QString(parts.value(5) + u' ' + parts.value(3)).trimmed();
    if (!parts.value(4).trimmed().isEmpty())
        place += u" ("_s + parts.value(4).trimmed() + u')';
    if (!place.trimmed().isEmpty())
        lines << place.trimmed();
    if (!parts.value(6).trimmed().isEmpty())
        lines << parts.value(6).trimmed();
    return lines.join(u'\n');
}

} // namespace

QString VCardImport::pictureFileName(const QString& contactName, const Picture& picture)
{
    QString name = contactName;
    for (QChar& c : name) {
        if (c.unicode() < 32 || QStringView(u"/\\:*?\"<>|").contains(c))
            c = u'_';
    }
    // The name holds the picture's hash, so the same picture for the same name always gives the
    // same file name; apply() relies on this to skip writing a file that already exists.
    const QByteArray hash = QCryptographicHash::hash(picture.bytes, QCryptographicHash::Sha1).toHex().left(8);
    return name + u'-' + QString::fromLatin1(hash) + u'.' + picture.extension;
}

// Builds a contact from one card without touching the archive, using m_options.today for
// birthdays. It records in given each column that got a value, so apply() overwrites only those.
VCardImport::MappedCard VCardImport::map(const VCard& card) const
{
    MappedCard mapped;
    Contact& contact = mapped.contact;
    QStringList details;
    QStringList noteLines;
    // An empty value leaves its column out of given, so an update keeps the stored field. A value
    // over the limit is cut to the limit (with a limit of 40, a 50-character company keeps its
    // first 40), and the whole value goes to the note with a detail.
    const auto give = [&](const char* column, QString* field, const QString& value, int limit,
                          const char* what) {
        if (value.isEmpty())
            return;
        mapped.given.insert(QLatin1String(column));
        if (value.size() > limit) {
            *field = value.left(limit);
            details
                << u"%1 cut to %2 characters (kept whole in the note)"_s.arg(QLatin1String(what)).arg(limit);
            noteLines << value;
        } else {
            *field = value;
        }
    };

    // A card of a group is no contact.
    const VCardProperty* kind = card.first(u"KIND");
    const VCardProperty* appleKind = card.first(u"X-ADDRESSBOOKSERVER-KIND");
    QString fn = card.first(u"FN") ? card.first(u"FN")->text().trimmed() : QString();
    // Either KIND:group (vCard 4.0) or X-ADDRESSBOOKSERVER-KIND:group marks a group; its FN still
    // names it in the summary.
    if ((kind && kind->text().trimmed().compare(u"group"_s, Qt::CaseInsensitive) == 0) ||
        (appleKind && appleKind->text().trimmed().compare(u"group"_s, Qt::CaseInsensitive) == 0)) {
        mapped.name = fn;
        mapped.skipped = true;
        mapped.details << u"a group card, skipped"_s;
        return mapped;
    }
    // Without FN the name is built from N as prefix, given name, additional names, family name,
    // suffix: "Smith;John;;Dr.;" gives "Dr. John Smith", with simplified() closing the gaps left
    // by empty parts.
    if (fn.isEmpty()) {
        if (const VCardProperty* n = card.first(u"N")) {
            const QStringList parts = n->components();
            fn = QStringList{parts.value(3), parts.value(1), parts.value(2), parts.value(0), parts.value(4)}
                     .join(u' ')
                     .simplified();
        }
    }
    const VCardProperty* org = card.first(u"ORG");
    const QString company = org ? joined(org->components()) : QString();
    // The name falls back from FN to N, then to the joined ORG, then to the first EMAIL; only when
    // all are empty is the card skipped.
    if (fn.isEmpty())
        fn = company;
    if (fn.isEmpty() && card.first(u"EMAIL"))
        fn = card.first(u"EMAIL")->text().trimmed();
    fn.replace(u'\n', u' ');
    mapped.name = fn;
    if (fn.isEmpty()) {
        mapped.skipped = true;
        mapped.details << u"a card without a name, skipped"_s;
        return mapped;
    }
    give("ragsoc", &contact.ragsoc, storedName(fn), ContactLimits::kName, "name");
    // From here on the summary names the card as stored, that is after storedName and any cut.
    mapped.name = contact.ragsoc;
    give("company", &contact.company, company, ContactLimits::kCompany, "company");

    QStringList tel;
    QStringList mobile;
    QStringList fax;
    // Numbers are taken in preference order and lose the "tel:" URI prefix of vCard 4.0. A number
    // typed both cell and fax counts as mobile; untyped numbers and other types go to tel.
    for (const VCardProperty* p : preferred(card, u"TEL")) {
        QString number = p->text().trimmed();
        if (number.startsWith(u"tel:"_s, Qt::CaseInsensitive))
            number = number.mid(4);
        if (p->hasType(u"cell"))
            mobile << number;
        else if (p->hasType(u"fax"))
            fax << number;
        else
            tel << number;
    }
    give("tel", &contact.tel, joined(tel), ContactLimits::kText, "phone");
    give("mobile", &contact.mobile, joined(mobile), ContactLimits::kText, "mobile");
    give("fax", &contact.fax, joined(fax), ContactLimits::kText, "fax");
    QStringList mails;
    for (const VCardProperty* p : preferred(card, u"EMAIL"))
        mails << p->text();
    give("email", &contact.email, joined(mails), ContactLimits::kText, "e-mail");
    QStringList sites;
    for (const VCardProperty* p : preferred(card, u"URL"))
        sites << p->text();
    give("site", &contact.site, joined(sites), ContactLimits::kText, "web site");

    QString skype;
    QStringList chats;
    // An IMPP with the skype: scheme or X-SERVICE-TYPE=Skype gives the Skype name; only the first
    // one is kept, minus everything up to its first colon. Any other IMPP becomes a note line:
    // "xmpp:a@b" gives "Chat (xmpp): a@b", and a value with no colon is labelled with its
    // X-SERVICE-TYPE and kept whole.
    for (const VCardProperty* p : card.all(u"IMPP")) {
        const QString value = p->text().trimmed();
        const QString service = p->parameter(u"X-SERVICE-TYPE").value(0);
        if (value.startsWith(u"skype:"_s, Qt::CaseInsensitive) ||
            service.compare(u"skype"_s, Qt::CaseInsensitive) == 0) {
            if (skype.isEmpty())
                skype = value.mid(value.indexOf(u':') + 1);
        } else {
            const qsizetype colon = value.indexOf(u':');
            chats << u"Chat (%1): %2"_s.arg(colon > 0 ? value.left(colon) : service, value.mid(colon + 1));
        }
    }
    // X-SKYPE, then X-SKYPE-USERNAME, are used only when no IMPP gave a Skype name.
    for (const char* name : {"X-SKYPE", "X-SKYPE-USERNAME"}) {
        const QString property = QLatin1String(name);
        if (skype.isEmpty() && card.first(property))
            skype = card.first(property)->text().trimmed();
    }
    give("skype", &contact.skype, skype, ContactLimits::kText, "Skype name");

    const QList<const VCardProperty*> addresses = preferred(card, u"ADR");
    // The most preferred address fills indirizzo. Each other address becomes a note line such as
    // "Address (home): 1 Main St, 12345 Town", with its types minus "pref" and its line breaks
    // turned into commas.
    if (!addresses.isEmpty()) {
        mapped.given.insert(u"indirizzo"_s);
        contact.indirizzo = addressOf(*addresses.first(), card);
        for (qsizetype i = 1; i < addresses.size(); ++i) {
            QStringList types = addresses[i]->types;
            types.removeAll(u"pref"_s);
            noteLines << u"Address%1: %2"_s.arg(
                types.isEmpty() ? QString() : u" ("_s + types.join(u", "_s) + u')',
                QString(addressOf(*addresses[i], card)).replace(u'\n', u", "_s));
        }
        // Three ADR properties, for example, give the detail "2 more addresses kept in the note".
        if (addresses.size() > 1)
            details << u"%1 more %2 kept in the note"_s.arg(addresses.size() - 1)
                           .arg(addresses.size() == 2 ? u"address"_s : u"addresses"_s);
    }

    // All CATEGORIES items make one group text, in first-seen order. "myContacts" and "starred"
    // are skipped and repeats dropped, so "Work,starred" and "Work,Friends" give "Work, Friends".
    QStringList groups;
    for (const VCardProperty* p : card.all(u"CATEGORIES")) {
        for (const QString& item : p->items()) {
            if (!item.isEmpty() && item != u"myContacts" && item != u"starred" && !groups.contains(item))
                groups << item;
        }
    }
    give("gruppo", &contact.gruppo, groups.join(u", "_s), ContactLimits::kGroup, "group");

    // Attachments come only from X-BRIVANE-ATTACHMENT1 to 3, the properties exportContacts writes;
    // i picks both the field and its column name.
    for (int i = 1; i <= 3; ++i) {
        const VCardProperty* own = card.first(u"X-BRIVANE-ATTACHMENT%1"_s.arg(i));
        QString* field = i == 1 ? &contact.allegato : (i == 2 ? &contact.allegato2 : &contact.allegato3);
        if (own)
            give(i == 1 ? "allegato" : (i == 2 ? "allegato2" : "allegato3"), field, own->text(),
                 ContactLimits::kAttachment, "attachment");
    }

    if (const VCardProperty* p = card.first(u"TITLE")) {
        // The title goes above every note line collected so far, including values give() cut;
        // ROLE, NICKNAME, ANNIVERSARY and the chat lines follow in that order.
        noteLines.prepend(u"Title: "_s + p->text().trimmed());
        details << u"title kept in the note"_s;
    }
    for (const auto& [property, caption] :
         {std::pair(u"ROLE", u"Role: "), std::pair(u"NICKNAME", u"Nickname: "),
          std::pair(u"ANNIVERSARY", u"Anniversary: ")}) {
        if (const VCardProperty* p = card.first(property))
            noteLines << QStringView(caption).toString() + p->text().trimmed();
    }
    noteLines << chats;

    // A BDAY that birthdayOf accepts becomes the birthday link in apply(); any other BDAY keeps
    // its text as a note line and adds a detail.
    if (const VCardProperty* p = card.first(u"BDAY")) {
        QDate date;
        bool yearKnown = true;
        if (birthdayOf(*p, &date, &yearKnown, m_options.today)) {
            mapped.birthday = date;
            mapped.birthdayYearKnown = yearKnown;
        } else {
            noteLines << u"Birthday: "_s + p->text().trimmed();
            details << u"birthday \"%1\" is not a date: kept in the note"_s.arg(p->text().trimmed());
        }
    }

    // Bytes come from a BASE64 or ENCODING=b value, or from a data: URI marked ;base64. A data:
    // URI without ;base64 gives no bytes and no detail, and any other non-empty value is taken as
    // a web address and not fetched.
    if (const VCardProperty* p = card.first(u"PHOTO")) {
        QByteArray bytes;
        if (p->hasBinary) {
            bytes = p->binary;
        } else if (p->value.startsWith(u"data:"_s, Qt::CaseInsensitive)) {
            const qsizetype comma = p->value.indexOf(u',');
            if (comma > 0 && p->value.left(comma).contains(u";base64"_s, Qt::CaseInsensitive))
                bytes = QByteArray::fromBase64(p->value.mid(comma + 1).toLatin1());
        } else if (!p->value.trimmed().isEmpty()) {
            details << u"picture at a web address not fetched"_s;
        }
        if (!bytes.isEmpty()) {
            const QString extension = pictureFormat(bytes).extension;
            // The picture is kept only if it is at most 10 MiB, pictureFormat finds an extension
            // for it and it decodes as an image.
            if (bytes.size() <= kMaxPictureBytes && !extension.isEmpty() && isImage(bytes))
                mapped.picture = Picture{bytes, extension};
            else
                details << u"picture is not an image: not kept"_s;
        }
    }

    // The card's NOTE comes first, then the collected lines, one per line: NOTE "Met at the fair"
    // with a title gives "Met at the fair\nTitle: CEO".
    QString note = card.first(u"NOTE") ? card.first(u"NOTE")->text() : QString();
    if (!noteLines.isEmpty())
        note += (note.isEmpty() ? QString() : u"\n"_s) + noteLines.join(u'\n');
    if (!note.isEmpty()) {
        mapped.given.insert(u"note"_s);
        contact.note = note;
    }

    // Only the first unknown character set of a card is reported.
    for (const VCardProperty& p : card.properties) {
        if (!p.unknownCharset.isEmpty()) {
            details << u"unknown character set \"%1\": read as Windows-1252"_s.arg(p.unknownCharset);
            break;
        }
    }
    // The trimmed UID is what read() matches against earlier imports and this archive's own
    // export.
    if (const VCardProperty* uid = card.first(u"UID"))
        mapped.uid = uid->text().trimmed();
    mapped.details = details;
    return mapped;
}

bool VCardImport::read(QSqlDatabase db, const QByteArray& bytes, const QString& name,
                       const VCardImportOptions& options)
{
    // Every call starts afresh and stores the name and options that map(), summary() and apply()
    // use. It returns false, with the text in error(), when the file cannot be read, the contacts
    // cannot be loaded or progress stops.
    m_error.clear();
    m_name = name;
    m_options = options;
    m_cards.clear();
    VCardReader reader;
    if (!reader.read(bytes, name)) {
        m_error = reader.error();
        return false;
    }
    // Every card read is counted, skipped ones included.
    m_cardCount = reader.cards().size();
    const store::ExchangeLinks links(db);
    m_identity = links.archiveIdentity();

    // The contacts by name in upper case, to find the one a card updates.
    QHash<QString, QList<qint64>> byName;
    QSet<qint64> keys;
    QSqlQuery query(db);
    query.setForwardOnly(true);
    // Every key is loaded so that a key found through a UID can be checked to still exist. Names
    // are upper-cased so "ACME" and "Acme" match, and each name holds a list so duplicates show.
    if (!query.exec(u"SELECT codcon, ragsoc FROM BRcon63"_s)) {
        m_error = store::archiveErrorText(query.lastError());
        return false;
    }
    while (query.next()) {
        keys.insert(query.value(0).toLongLong());
        byName[query.value(1).toString().toUpper()] << query.value(0).toLongLong();
    }
    qint64 done = 0;
    QSet<qint64> claimed;
    for (const VCard& card : reader.cards()) {
        MappedCard mapped = map(card);
        if (!mapped.skipped) {
            qint64 key = 0;
            if (!mapped.uid.isEmpty()) {
                // ownKey recognizes a UID made from this archive's identity; value_or(0) covers
                // the case where it does not. Otherwise the "C" link an earlier import recorded
                // for that UID decides.
                key = store::ownKey(mapped.uid, u"contact"_s, m_identity).value_or(0);
                if (!key) {
                    const QList<store::ExchangeLinks::Link> found = links.linksOf(u"C"_s, mapped.uid);
                    key = found.isEmpty() ? 0 : found.first().code;
                }
                // A key whose contact is no longer in BRcon63 is dropped, and the name decides
                // instead.
                if (!keys.contains(key))
                    key = 0;
            }
            if (!key) {
                const QList<qint64> same = byName.value(mapped.contact.ragsoc.toUpper());
                // The name is used only when exactly one contact has it: with two "Acme" contacts
                // the card becomes a new contact.
                if (same.size() == 1)
                    key = same.first();
            }
            // Two cards of one file never update the same contact.
            if (key && !claimed.contains(key)) {
                // The first card takes the key; a later card that finds the same key is added as a
                // new contact.
                mapped.existing = key;
                claimed.insert(key);
            }
        }
        m_cards << mapped;
        // done counts skipped cards too. Stopping leaves m_cards partly filled and returns false.
        if (options.progress && ++done % kProgressStep == 0 && !options.progress(done, m_cardCount)) {
            m_error = u"The import was stopped: nothing was imported."_s;
            return false;
        }
    }
    return true;
}

QStringList VCardImport::summary() const
{
    // The first line gives the file name and card count and the second the counts; then each card
    // with details gets one indented line, such as "  "Acme": title kept in the note.". Birthdays
    // are counted only for cards that are not skipped.
    int added = 0;
    int updated = 0;
    int skipped = 0;
    int birthdays = 0;
    QStringList detailLines;
    for (const MappedCard& card : m_cards) {
        if (card.skipped)
            ++skipped;
        else if (card.existing)
            ++updated;
        else
            ++added;
        if (!card.skipped && card.birthday)
            ++birthdays;
        if (!card.details.isEmpty())
            detailLines << u"  \"%1\": %2."_s.arg(card.name, card.details.join(u"; "_s));
    }
    QStringList lines{m_name + u": "_s + plural(m_cardCount, u"card"_s, u"cards"_s) + u'.',
                      u"New contacts: %1; updated: %2; skipped: %3. Birthdays linked: %4."_s.arg(added)
                          .arg(updated)
                          .arg(skipped)
                          .arg(birthdays)};
    return lines + detailLines;
}

bool VCardImport::apply(QSqlDatabase db, QString* error) const
{
    const QString pictures = picturesFolder(m_options.programFolder);
    QStringList written;
    // Only files written by this call are deleted. A picture file that already existed is reused
    // and never enters written, so it survives a failure.
    const auto undoPictures = [&] {
        for (const QString& file : std::as_const(written))
            QFile::remove(file);
    };
    // Every write falls between begin and commit, and every failure below deletes the written
    // pictures and returns before commit.
    store::WriteTransaction transaction(db);
    if (!transaction.begin(error))
        return false;
    const store::ExchangeLinks links(db);
    QSet<QString> groups;
    qint64 done = 0;
    for (const MappedCard& card : m_cards) {
        if (card.skipped)
            continue;
        Contact contact;
        // An updated contact starts from its stored record, so the columns the card does not give
        // keep their stored values.
        if (card.existing) {
            const std::optional<Contact> stored = ContactWriter::load(db, card.existing, error);
            if (!stored) {
                undoPictures();
                return false;
            }
            contact = *stored;
        }
        const Contact& given = card.contact;
        // Each tuple pairs a column name with the field to fill and the card's value; only columns
        // in given are copied.
        for (const auto& [column, field, value] :
             {std::tuple(u"ragsoc", &contact.ragsoc, &given.ragsoc),
              std::tuple(u"company", &contact.company, &given.company),
              std::tuple(u"tel", &contact.tel, &given.tel),
              std::tuple(u"mobile", &contact.mobile, &given.mobile),
              std::tuple(u"fax", &contact.fax, &given.fax),
              std::tuple(u"email", &contact.email, &given.email),
              std::tuple(u"site", &contact.site, &given.site),
              std::tuple(u"skype", &contact.skype, &given.skype),
              std::tuple(u"indirizzo", &contact.indirizzo, &given.indirizzo),
              std::tuple(u"note", &contact.note, &given.note),
              std::tuple(u"gruppo", &contact.gruppo, &given.gruppo),
              std::tuple(u"allegato", &contact.allegato, &given.allegato),
              std::tuple(u"allegato2", &contact.allegato2, &given.allegato2),
              std::tuple(u"allegato3", &contact.allegato3, &given.allegato3)}) {
            if (card.given.contains(QStringView(column).toString()))
                *field = *value;
        }
        if (card.picture) {
            // The file name uses the merged ragsoc. An existing file of that name is taken to be
            // this picture, since the name holds its hash.
            const QString path = QDir(pictures).filePath(pictureFileName(contact.ragsoc, *card.picture));
            if (!QFile::exists(path)) {
                QDir().mkpath(pictures);
                // QSaveFile writes to a temporary file and commit() puts it in place, so a failed
                // write leaves no partial picture at path.
                QSaveFile file(path);
                if (!file.open(QIODevice::WriteOnly) ||
                    file.write(card.picture->bytes) != card.picture->bytes.size() || !file.commit()) {
                    if (error)
                        *error =
                            u"The picture \"%1\" could not be written: %2"_s.arg(path, file.errorString());
                    undoPictures();
                    return false;
                }
                written << path;
            }
            contact.foto = path;
        }
        qint64 key = card.existing;
        if (key) {
            contact.codcon = key;
            if (!ContactWriter::update(db, contact, error)) {
                undoPictures();
                return false;
            }
        } else {
            // insert() gives a negative key when it fails.
            key = ContactWriter::insert(db, contact, error);
            if (key < 0) {
                undoPictures();
                return false;
            }
            // Only a new contact with a UID not made by this archive gets a link; the old links of
            // that UID are removed first, so the UID leads to this contact alone. An updated
            // contact's links stay as they are.
            if (!card.uid.isEmpty() && !store::ownKey(card.uid, u"contact"_s, m_identity)) {
                for (const store::ExchangeLinks::Link& old : links.linksOf(u"C"_s, card.uid))
                    links.remove(old.codlink);
                if (!links.add(u"C"_s, card.uid, QString(), key, error)) {
                    undoPictures();
                    return false;
                }
            }
        }
        if (card.birthday) {
            // The wanted entry is built from the merged name and e-mail; without a linked task it
            // is inserted, and otherwise it is compared with the link.
            const agenda::TaskEntry wanted =
                agenda::birthdayEntry(contact.ragsoc, contact.email, key, *card.birthday,
                                      card.birthdayYearKnown, m_options.today, m_options.locale);
            const std::optional<agenda::Task> link = ContactWriter::linkedTask(db, key);
            bool ok = true;
            if (!link) {
                ok = agenda::TaskWriter::insert(db, wanted, m_options.today, error) > 0;
            } else {
                // dayofmonth holds "SI" or "NO" for whether years are counted. With the year
                // unknown the full date is not compared, so a link on the same month and day stays
                // whatever year it stores.
                const QString years = card.birthdayYearKnown ? u"SI"_s : u"NO"_s;
                // A link whose day already is the card's stays as it is.
                const bool same = link->data == wanted.monthDay && link->dayofmonth == years &&
                                  (!card.birthdayYearKnown || link->datefull == *card.birthday);
                if (!same) {
                    // The changed link keeps its other fields, read back through fromTask as a
                    // yearly task, and gets the card's date, month-day and years flag.
                    agenda::TaskEntry entry = agenda::TaskEntry::fromTask(*link, agenda::TaskKind::Yearly,
                                                                          m_options.today, m_options.locale);
                    entry.workingDate = *card.birthday;
                    entry.monthDay = wanted.monthDay;
                    entry.yearsCount = card.birthdayYearKnown;
                    ok = agenda::TaskWriter::update(db, entry, *link, m_options.today, error);
                }
            }
            if (!ok) {
                undoPictures();
                return false;
            }
        }
        // Groups are gathered in a set and registered once each after all cards.
        if (!contact.gruppo.isEmpty())
            groups.insert(contact.gruppo);
        // Stopping here returns before commit, as every failure does.
        if (m_options.progress && ++done % kProgressStep == 0 && !m_options.progress(done, m_cards.size())) {
            if (error)
                *error = u"The import was stopped: nothing was imported."_s;
            undoPictures();
            return false;
        }
    }
    for (const QString& group : std::as_const(groups)) {
        // Each distinct group text is registered under "C".
        if (!registerGroupName(db, u"C"_s, group, nullptr, error)) {
            undoPictures();
            return false;
        }
    }
    // A failed commit deletes the pictures too, so no picture file written here outlives a failed
    // import.
    if (!transaction.commit(error)) {
        undoPictures();
        return false;
    }
    return true;
}

} // namespace brivane::contacts
