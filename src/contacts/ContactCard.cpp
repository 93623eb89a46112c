/*
 * Builds what a contact card shows from one contact row: its fields as text, a shortened title,
 * which commands are enabled, attachment captions and a photo path found on disk. findBirthday
 * reads the contact's birthday task from BRarc66 on its own. cardContent only takes that result as
 * an argument, so a caller reads the birthday first and then builds the card.
 */
#include "contacts/ContactCard.h"

#include "agenda/DateFormat.h"
#include "store/SqlDate.h"
#include "store/WriteTransaction.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

// A column the record lacks yields an invalid value, which reads as an empty text.
QString field(const QSqlRecord& row, const QString& name)
{
    return row.value(name).toString();
}

} // namespace

QString birthdayStatement()
{
    // Birthday tasks are the flagged rows whose dayindex holds the contact key; the codimp order
    // makes findBirthday take the one with the smallest codimp.
    return u"SELECT * FROM BRarc66 WHERE flag = 'Y' AND dayindex = :codcon ORDER BY codimp"_s;
}

// Both a failed query and no match return nothing; only the failure writes error.
std::optional<Birthday> findBirthday(const QSqlDatabase& db, qint64 codcon, QString* error)
{
    QSqlQuery query(db);
    query.setForwardOnly(true);
    query.prepare(birthdayStatement());
    query.bindValue(u":codcon"_s, codcon);
    if (!query.exec()) {
        if (error)
            *error = store::archiveErrorText(query.lastError());
        return std::nullopt;
    }
    if (!query.next())
        return std::nullopt;
    Birthday birthday;
    birthday.codimp = query.value(u"codimp"_s).toLongLong();
    birthday.description = query.value(u"id"_s).toString();
    birthday.date = store::fromSqlDate(query.value(u"datefull"_s));
    return birthday;
}

QString cardTitle(const QString& name)
{
    // A name of up to 26 characters keeps its three trailing blanks (26 + 3 = 29). A 27-character
    // name would give 30, so it becomes its first 26 characters plus "..." (29 characters).
    const QString title = name + u"   "_s;
    if (title.size() > 29)
        return name.left(26) + u"..."_s;
    return title;
}

QString resolvePhoto(const QString& foto, const QString& programFolder)
{
    if (foto.isEmpty())
        return QString();
    // A path naming an existing file is used as stored.
    if (QFileInfo(foto).isFile())
        return foto;
    // Windows paths keep their backslashes in older archives.
    QString fileName = QFileInfo(foto).fileName();
    // On a system whose separator is "/", "C:\pics\a.jpg" comes back whole from fileName; the cut
    // after the last backslash leaves "a.jpg".
    const qsizetype backslash = fileName.lastIndexOf(u'\\');
    if (backslash >= 0)
        fileName = fileName.mid(backslash + 1);
    if (fileName.isEmpty() || programFolder.isEmpty())
        return QString();
    // The last try is the pics folder beside the program; an empty text means no photo.
    const QString inPics = QDir(programFolder).filePath(u"pics/"_s + fileName);
    return QFileInfo(inPics).isFile() ? inPics : QString();
}

QString attachmentCaption(const QString& value)
{
    QString text = value;
    // Trailing separators are dropped, so "docs/" is captioned "docs" and "C:\a\b.pdf" is
    // captioned "b.pdf". A value made only of separators keeps the whole value.
    while (text.endsWith(u'/') || text.endsWith(u'\\'))
        text.chop(1);
    const qsizetype cut = std::max(text.lastIndexOf(u'/'), text.lastIndexOf(u'\\'));
    const QString name = cut >= 0 ? text.mid(cut + 1) : text;
    return name.isEmpty() ? value : name;
}

CardContent cardContent(const QSqlRecord& row, const std::optional<Birthday>& birthday,
                        const QString& programFolder, const QString& dataYearFormat)
{
    CardContent card;
    // With no row there are still three empty attachment entries, so the lists always hold three
    // items.
    if (row.isEmpty()) {
        card.attachments = {QString(), QString(), QString()};
        card.attachmentCaptions = card.attachments;
        return card;
    }
    card.hasRow = true;
    card.codcon = row.value(u"codcon"_s).toLongLong();
    card.name = field(row, u"ragsoc"_s);
    card.title = cardTitle(card.name);
    card.company = field(row, u"company"_s);
    card.group = field(row, u"gruppo"_s);
    card.phone = field(row, u"tel"_s);
    card.mobile = field(row, u"mobile"_s);
    card.skype = field(row, u"skype"_s);
    card.fax = field(row, u"fax"_s);
    card.email = field(row, u"email"_s);
    card.web = field(row, u"site"_s);
    card.address = field(row, u"indirizzo"_s);
    card.note = field(row, u"note"_s);

    card.emailEnabled = !card.email.isEmpty();
    card.mapEnabled = !card.address.isEmpty();
    card.dialEnabled = !card.phone.isEmpty() || !card.mobile.isEmpty() || !card.skype.isEmpty();
    card.webEnabled = !card.web.isEmpty() && card.web != u"http://"_s;
    // The order of allegato, allegato2 and allegato3 is kept, with an empty entry for an empty
    // column, so index i always matches the same column.
    for (const QString& column : {u"allegato"_s, u"allegato2"_s, u"allegato3"_s}) {
        const QString value = field(row, column);
        card.attachments << value;
        card.attachmentCaptions << (value.isEmpty() ? QString() : attachmentCaption(value));
        card.attachEnabled = card.attachEnabled || !value.isEmpty();
    }
    card.birthday = birthday;
    if (birthday)
        card.birthdayText = agenda::formatDate(birthday->date, dataYearFormat);
    card.photoPath = resolvePhoto(field(row, u"foto"_s), programFolder);
    return card;
}

} // namespace brivane::contacts
