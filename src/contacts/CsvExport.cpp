/*
 * Turns contacts into the CSV text and file of the two layouts. load reads the chosen contacts'
 * fields. line formats one contact, using chop to split multi-value fields in the chopped layout
 * and field to quote. text adds the header and the CR LF line ends, and write saves
 * spreadsheetBytes of that text in a single step.
 */
#include "contacts/CsvExport.h"

#include "store/Statement.h"

#include <QHash>
#include <QSaveFile>
#include <QSet>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

const QString kLineEnd = u"\r\n"_s;

// Blanks and control characters, codes 1 to 32, separate the items of a
// multi-value field.
bool isGap(QChar c)
{
    // NUL (code 0) is not a gap, so it stays inside an item.
    return c.unicode() >= 1 && c.unicode() <= 32;
}

void appendChopped(QStringList& out, const QString& value)
{
    const std::array<QString, 3> parts = CsvExport::chop(value);
    for (const QString& part : parts)
        out << CsvExport::field(part);
}

} // namespace

QList<CsvValues> CsvExport::load(const QSqlDatabase& db, const QList<qint64>& keys, QString* error)
{
    // One pass over the table serves any number of listed keys.
    store::Statement query(db, CsvColumns::contactsStatement());
    if (!query.exec(error))
        return {};
    QHash<qint64, CsvValues> byKey;
    // Space is reserved by the number of keys, because the loop below keeps only rows whose key is
    // listed.
    byKey.reserve(keys.size());
    QSet<qint64> wanted(keys.cbegin(), keys.cend());
    while (query.next()) {
        const qint64 key = query.value(0).toLongLong();
        if (!wanted.contains(key))
            continue;
        CsvValues values;
        for (int i = 0; i < kCsvFieldCount; ++i)
            values[static_cast<std::size_t>(i)] = query.value(i + 1).toString();
        byKey.insert(key, values);
    }
    QList<CsvValues> contacts;
    contacts.reserve(keys.size());
    // The output follows `keys`: a key listed twice yields its contact twice, and a key that was
    // not found adds nothing.
    for (qint64 key : keys) {
        const auto found = byKey.constFind(key);
        if (found != byKey.cend())
            contacts << *found;
    }
    return contacts;
}

std::array<QString, 3> CsvExport::chop(const QString& value)
{
    // The appended commas make sure three items exist.
    const QString text = value + u",,,,,"_s;
    const qsizetype size = text.size();
    std::array<QString, 3> parts;
    int count = 0;
    qsizetype i = 0;
    // Gaps before the first item are skipped.
    while (i < size && isGap(text.at(i)))
        ++i;
    // Trace: "a, b c" becomes "a, b c,,,,,". "a" ends at the comma, then the comma and the blank
    // are passed, "b" ends at the blank, and "c" is the third item. The loop stops at three items,
    // so anything after them is dropped.
    while (i < size && count < 3) {
        QString item;
        if (text.at(i) == u'"') {
            ++i;
            while (i < size) {
                if (text.at(i) == u'"') {
                    // A doubled quote inside a quoted item stands for one quote and does not close
                    // the item.
                    if (i + 1 < size && text.at(i + 1) == u'"') {
                        item += u'"';
                        i += 2;
                        continue;
                    }
                    ++i;
                    break;
                }
                item += text.at(i);
                ++i;
            }
        } else {
            const qsizetype start = i;
            // An unquoted item ends at a gap or a comma. So "x" alone gives "x", then one empty
            // item from the padding commas, then another.
            while (i < size && !isGap(text.at(i)) && text.at(i) != u',')
                ++i;
            item = text.mid(start, i - start);
        }
        parts[static_cast<std::size_t>(count++)] = item;
        while (i < size && isGap(text.at(i)))
            ++i;
        // At most one comma is consumed per item, so "a,,b" gives "a", an empty item and "b".
        if (i < size && text.at(i) == u',') {
            ++i;
            // A comma at the very end adds a final empty item: the parts
            // are already empty, so nothing needs adding.
            while (i < size && isGap(text.at(i)))
                ++i;
        }
    }
    return parts;
}

QString CsvExport::field(const QString& text)
{
    // Commas and blanks need no quotes because the separator is the semicolon. The text say "hi"
    // is written as "say ""hi""" inside enclosing quotes.
    const bool mustQuote = text.contains(CsvColumns::kSeparator) || text.contains(u'"') ||
                           text.contains(u'\r') || text.contains(u'\n');
    if (!mustQuote)
        return text;
    QString quoted = text;
    quoted.replace(u"\""_s, u"\"\""_s);
    return u'"' + quoted + u'"';
}

QString CsvExport::line(const CsvValues& values, CsvLayout layout)
{
    QStringList out;
    if (layout == CsvLayout::Complete) {
        // The complete layout writes the eleven values in CsvField order, which is the order of
        // the complete header.
        for (const QString& value : values)
            out << field(value);
        return out.join(CsvColumns::kSeparator);
    }
    // This order must match kChoppedHeader: each split field adds three columns and every other
    // field adds one.
    appendChopped(out, valueOf(values, CsvField::Name));
    out << field(valueOf(values, CsvField::Company));
    appendChopped(out, valueOf(values, CsvField::Phone));
    appendChopped(out, valueOf(values, CsvField::Mobile));
    out << field(valueOf(values, CsvField::Skype));
    appendChopped(out, valueOf(values, CsvField::Fax));
    appendChopped(out, valueOf(values, CsvField::Email));
    appendChopped(out, valueOf(values, CsvField::Web));
    out << field(valueOf(values, CsvField::Address));
    out << field(valueOf(values, CsvField::Note));
    out << field(valueOf(values, CsvField::Group));
    return out.join(CsvColumns::kSeparator);
}

QString CsvExport::text(const QList<CsvValues>& contacts, CsvLayout layout)
{
    QString out;
    // The capacity guesses 160 characters per line, header included; it only saves reallocations.
    out.reserve((contacts.size() + 1) * 160);
    out += CsvColumns::header(layout).join(CsvColumns::kSeparator) + kLineEnd;
    for (const CsvValues& values : contacts)
        out += line(values, layout) + kLineEnd;
    return out;
}

QByteArray CsvExport::spreadsheetBytes(const QString& text)
{
    // The mark is added only here, so text() itself stays without it.
    return QByteArrayLiteral("\xEF\xBB\xBF") + text.toUtf8();
}

bool CsvExport::write(const QString& path, const QList<CsvValues>& contacts, CsvLayout layout, QString* error)
{
    // QSaveFile writes to a temporary file and replaces `path` only at commit, so a failed write
    // leaves any earlier file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = u"I can not write the file \"%1\": %2."_s.arg(path, file.errorString());
        return false;
    }
    const QByteArray bytes = spreadsheetBytes(text(contacts, layout));
    // A short write also counts as a failure; cancelWriting discards the temporary file.
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        if (error)
            *error = u"I can not write the file \"%1\": %2."_s.arg(path, file.errorString());
        file.cancelWriting();
        return false;
    }
    return true;
}

QString CsvExport::proposedName(const QString& groupFilter, CsvLayout layout, const QDateTime& now)
{
    QString start = groupFilter.isEmpty() ? u"Contacts"_s : groupFilter;
    // The group "Work/Home" becomes "Work-Home" before the layout part and the time stamp are
    // added.
    start.replace(u'/', u'-').replace(QChar(u'\0'), u'-');
    const QString middle = layout == CsvLayout::Complete ? u"-"_s : u"-chopped-"_s;
    return start + middle + now.toString(u"yyyy-MM-dd-hh-mm-ss"_s);
}

} // namespace brivane::contacts
