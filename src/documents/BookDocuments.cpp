/*
 * Fills a DocumentBuffer with printable text for the address book and for the To-Do list. Each
 * builder clears the buffer, adds a centred bold heading in upper case with today's date and a
 * blank line, and then adds one line per record. Optional fields are appended with their caption
 * only when they are both switched on and not empty. Line breaks are flattened into spaces, so
 * each record stays on one buffer line.
 */
#include "documents/BookDocuments.h"

#include "agenda/DateFormat.h"
#include "documents/TaskLines.h"

#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::documents {

using agenda::formatDate;

QString contactsDocumentName(const QString& groupFilter)
{
    // An empty group filter gives "Contacts"; any other filter text is used unchanged as the name.
    return groupFilter.isEmpty() ? u"Contacts"_s : groupFilter;
}

void buildContactsDocument(const QString& groupFilter, const QDate& today, const QList<QSqlRecord>& contacts,
                           const ContactFields& fields, DocumentBuffer& buffer)
{
    buffer.clear();
    // With an empty filter the heading starts "ADDRESS BOOK CONTACTS UPDATED AT", followed by the
    // formatted date in upper case.
    buffer.addCentredBold((u"address book "_s + contactsDocumentName(groupFilter) +
                           u" updated at "_s + formatDate(today, u"d mmmm yyyy"_s))
                              .toUpper());
    buffer.add(QString());
    // `on` decides whether a field is printed, `column` is the record field that is read, and
    // `joined` sends multi-line values through joinedLines.
    struct Field
    {
        bool on;
        const char* caption;
        const char* column;
        bool joined;
    };
    // The fields are printed in this order after the name.
    const QList<Field> order = {{fields.company, " - Company: ", "company", false},
                                {fields.phone, " - Phone: ", "tel", false},
                                {fields.mobile, " - Mobile: ", "mobile", false},
                                {fields.skype, " - Skype: ", "skype", false},
                                {fields.fax, " - Fax: ", "fax", false},
                                {fields.email, " - E-mail: ", "email", false},
                                {fields.web, " - Web: ", "site", false},
                                {fields.address, " - Address: ", "indirizzo", true},
                                {fields.group, " - Group: ", "gruppo", false},
                                {fields.note, " - Note: ", "note", true}};
    QString previousInitial;
    bool first = true;
    for (const QSqlRecord& contact : contacts) {
        const QString name = contact.value(u"ragsoc"_s).toString();
        // This is the first character of the upper-cased name. An empty name gives an empty
        // initial.
        const QString initial = name.toUpper().left(1);
        // A letter heading is added whenever the initial changes, so contacts need to arrive
        // sorted by name to get one heading per letter. `first` makes sure the first contact gets
        // a heading even when its initial is empty, which equals the starting previousInitial.
        if (first || initial != previousInitial) {
            buffer.add(QString());
            buffer.addBold(initial);
        }
        first = false;
        previousInitial = initial;
        QString line = name;
        for (const Field& field : order) {
            const QString value = contact.value(QLatin1String(field.column)).toString();
            // Empty values are skipped, so no caption is left without a value.
            if (field.on && !value.isEmpty())
                line += QLatin1String(field.caption) + (field.joined ? joinedLines(value) : value);
        }
        // Fields other than address and note are one-line fields; a stray
        // line break in them must not split the contact's line.
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        // DocumentBuffer::add splits text at line breaks, so without this replacement one contact
        // would become several lines.
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        buffer.add(line);
    }
}

QString toDoDocumentName(const QDate& today)
{
    return u"To-Do list updated at "_s + formatDate(today, u"d-mm-yyyy"_s);
}

void buildToDoDocument(const QDate& today, const QList<to_do::ToDoItem>& items, const ToDoOptions& options,
                       DocumentBuffer& buffer)
{
    buffer.clear();
    buffer.addCentredBold(
        (u"To-Do list updated at "_s + formatDate(today, u"d mmmm yyyy"_s))
            .toUpper());
    buffer.add(QString());
    for (const to_do::ToDoItem& item : items) {
        // Checked items are left out unless options.checked is set.
        if (!options.checked && item.isChecked())
            continue;
        QString line = (item.isChecked() ? u"[ X ]  "_s : u"[   ]  "_s) + item.id;
        if (options.priority)
            line += u" - Priority: "_s + QString::number(item.priority);
        if (options.percentage)
            line += u" - Done: "_s + QString::number(item.percento) + QLatin1Char('%');
        if (options.notes && !item.note.isEmpty())
            line += u" - Note: "_s + joinedLines(item.note);
        // This flattening has the same purpose as for contacts: one buffer line per item.
        line.replace(QLatin1Char('\r'), QLatin1Char(' '));
        line.replace(QLatin1Char('\n'), QLatin1Char(' '));
        buffer.add(line);
    }
}

} // namespace brivane::documents
