/*
 * Builds the prefilled fields and the yearly task for a contact's birthday. birthdayEntry takes
 * its description, link and attachment from birthdayFields, so the dialog's starting fields and
 * the saved task always match.
 */
#include "agenda/BirthdayEntry.h"

#include "agenda/DateFormat.h"
#include "agenda/TimeText.h"

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

// The most characters the attachment field takes.
constexpr int kAttachmentLength = 255;

} // namespace

BirthdayFields birthdayFields(const QString& contactName, const QString& contactEmail)
{
    BirthdayFields fields;
    fields.description = u"Birthday of "_s + contactName;
    fields.link = contactName;
    const QString mail = u"mailto:"_s + contactEmail;
    // An empty address gives no attachment, not a bare "mailto:". A 250-character address gives
    // 257 characters, over 255, so the attachment stays empty.
    if (!contactEmail.isEmpty() && mail.size() <= kAttachmentLength)
        fields.attachment = mail;
    return fields;
}

TaskEntry birthdayEntry(const QString& contactName, const QString& contactEmail, qint64 codcon,
                        const QDate& birth, bool yearKnown, const QDate& viewed, const QLocale& locale)
{
    const BirthdayFields fields = birthdayFields(contactName, contactEmail);
    TaskEntry entry;
    entry.kind = TaskKind::Yearly;
    entry.workingDate = birth;
    // left(5) keeps the month and day only, as in "06/10".
    entry.monthDay = formatDate(birth, u"mm/dd"_s, locale).left(5);
    entry.description = fields.description;
    entry.link = fields.link;
    entry.attachment = fields.attachment;
    entry.yearsCount = yearKnown;
    entry.from = blankTime(locale);
    entry.to = blankTime(locale);
    // With viewed 2024-03-01 and birth 2024-06-10, the expiry is 2024-06-10.
    entry.expiry = qMax(viewed, birth);
    entry.linkedContact = codcon;
    return entry;
}

} // namespace brivane::agenda
