/*
 * Writes and reads folded text lines of the form NAME;PARAM=value:text. ContentLineWriter builds
 * each line from a name, parameters and a value, escapes text values on request, folds the UTF-8
 * bytes and collects them until take() hands them over. For reading, unfoldLines joins
 * continuation lines into logical lines, and ContentLine::parse splits each one into group, name,
 * parameters and raw value. unescapeText and splitEscaped undo the escaping of text values.
 */
#include "platform/ContentLine.h"

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {

// A physical line holds at most 75 bytes before its CRLF, counting the leading space of a
// continuation.
constexpr qsizetype kMaxOctets = 75;

bool isContinuationByte(char byte)
{
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

QString escapeText(QStringView text)
{
    QString out;
    out.reserve(text.size() + text.size() / 8);
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        switch (c.unicode()) {
        case '\\':
            out += u"\\\\"_s;
            break;
        case ',':
            out += u"\\,"_s;
            break;
        case ';':
            out += u"\\;"_s;
            break;
        case '\r':
            // A CR LF pair becomes a single \n, as does a lone CR or LF, so a,b followed by CR LF
            // and c becomes a\,b\nc.
            if (i + 1 < text.size() && text[i + 1] == u'\n')
                ++i;
            out += u"\\n"_s;
            break;
        case '\n':
            out += u"\\n"_s;
            break;
        default:
            out += c;
        }
    }
    return out;
}

QString unescapeText(QStringView text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != u'\\' || i + 1 == text.size()) {
            out += c;
            continue;
        }
        const QChar next = text[++i];
        out += (next == u'n' || next == u'N') ? QChar(u'\n') : next;
    }
    return out;
}

QStringList splitEscaped(QStringView text, QChar separator)
{
    QStringList parts;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            // The character after a backslash is skipped, so an escaped separator does not split,
            // and the parts keep their escapes: a\;b;c split at ; gives a\;b and c, and an empty
            // text gives one empty part.
            ++i;
        } else if (text[i] == separator) {
            parts << text.mid(start, i - start).toString();
            start = i + 1;
        }
    }
    parts << text.mid(start).toString();
    return parts;
}

QString parameterValue(QStringView value)
{
    QString clean = value.toString();
    // A quoted value cannot hold a double quote or a line break, so these become a single quote
    // and spaces; the value is quoted if it contains a colon, semicolon or comma.
    clean.replace(u'"', u'\'');
    clean.replace(u'\r', u' ');
    clean.replace(u'\n', u' ');
    if (clean.contains(u':') || clean.contains(u';') || clean.contains(u','))
        return u'"' + clean + u'"';
    return clean;
}

QByteArray foldedLine(QByteArrayView line)
{
    QByteArray out;
    out.reserve(line.size() + line.size() / 70 * 3 + 2);
    qsizetype start = 0;
    qsizetype room = kMaxOctets;
    // Example: 160 ASCII bytes fold into 75, then a space and 74, then a space and 11, with each
    // piece ending in CRLF; later pieces hold one byte less to make room for the space.
    while (line.size() - start > room) {
        qsizetype cut = start + room;
        // Back up to the first byte of the character the cut would split.
        while (cut > start && isContinuationByte(line[cut]))
            --cut;
        out += line.sliced(start, cut - start);
        out += "\r\n ";
        start = cut;
        room = kMaxOctets - 1;
    }
    out += line.sliced(start);
    out += "\r\n";
    return out;
}

void ContentLineWriter::write(QStringView name, const QString& value,
                              const QList<ContentParameter>& parameters)
{
    QString line = name.toString();
    for (const ContentParameter& parameter : parameters) {
        line += u';' + parameter.name + u'=';
        for (qsizetype i = 0; i < parameter.values.size(); ++i)
            line += (i ? u","_s : QString()) + parameterValue(parameter.values[i]);
    }
    line += u':';
    // The value goes in as given; writeText is the path that escapes it.
    line += value;
    m_bytes += foldedLine(line.toUtf8());
}

void ContentLineWriter::writeText(QStringView name, const QString& text,
                                  const QList<ContentParameter>& parameters)
{
    write(name, escapeText(text), parameters);
}

void ContentLineWriter::writeBlock(QByteArrayView folded)
{
    // Refolds text that is already folded, one logical line at a time, and drops empty logical
    // lines.
    for (const LogicalLine& line : unfoldLines(QString::fromUtf8(folded))) {
        if (!line.text.isEmpty())
            m_bytes += foldedLine(line.text.toUtf8());
    }
}

QByteArray ContentLineWriter::take()
{
    QByteArray bytes;
    bytes.swap(m_bytes);
    return bytes;
}

QStringList ContentLine::parameter(QStringView parameterName) const
{
    QStringList values;
    for (const ContentParameter& p : parameters) {
        if (p.name.compare(parameterName, Qt::CaseInsensitive) == 0)
            values += p.values;
    }
    return values;
}

bool ContentLine::hasParameter(QStringView parameterName) const
{
    for (const ContentParameter& p : parameters) {
        if (p.name.compare(parameterName, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool ContentLine::parse(QStringView text, ContentLine& line)
{
    line = ContentLine();
    // The name runs to the first ";" or ":".
    qsizetype i = 0;
    while (i < text.size() && text[i] != u';' && text[i] != u':')
        ++i;
    if (i == text.size() || i == 0)
        return false;
    QStringView name = text.first(i).trimmed();
    // Example: item1.TEL;TYPE=home:123 gives group item1, name TEL, one TYPE parameter with value
    // home, and the value 123.
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot >= 0) {
        line.group = name.first(dot).toString();
        name = name.sliced(dot + 1);
    }
    line.name = name.toString().toUpper();
    if (line.name.isEmpty())
        return false;

    while (i < text.size() && text[i] == u';') {
        ++i;
        const qsizetype nameStart = i;
        while (i < text.size() && text[i] != u'=' && text[i] != u';' && text[i] != u':')
            ++i;
        ContentParameter parameter;
        // Parameter names are upper-cased; a parameter without = gets no values, and an unclosed
        // quote makes the whole line fail.
        parameter.name = text.sliced(nameStart, i - nameStart).trimmed().toString().toUpper();
        if (i < text.size() && text[i] == u'=') {
            ++i;
            // Values separated by commas, each perhaps in double quotes.
            while (true) {
                QString value;
                if (i < text.size() && text[i] == u'"') {
                    const qsizetype close = text.indexOf(u'"', i + 1);
                    if (close < 0)
                        return false;
                    value = text.sliced(i + 1, close - i - 1).toString();
                    i = close + 1;
                } else {
                    const qsizetype valueStart = i;
                    while (i < text.size() && text[i] != u',' && text[i] != u';' && text[i] != u':')
                        ++i;
                    value = text.sliced(valueStart, i - valueStart).toString();
                }
                parameter.values << value;
                if (i < text.size() && text[i] == u',') {
                    ++i;
                    continue;
                }
                break;
            }
        }
        line.parameters << parameter;
    }
    if (i >= text.size() || text[i] != u':')
        return false;
    // Everything after the colon is the value, including any further colons, still escaped.
    line.value = text.sliced(i + 1).toString();
    return true;
}

QList<LogicalLine> unfoldLines(QStringView text)
{
    QList<LogicalLine> lines;
    int number = 0;
    qsizetype start = 0;
    while (start < text.size()) {
        qsizetype end = start;
        while (end < text.size() && text[end] != u'\r' && text[end] != u'\n')
            ++end;
        // number counts physical lines from 1; each logical line keeps the number of the line it
        // starts on.
        ++number;
        const QStringView physical = text.sliced(start, end - start);
        // A line starting with a space or tab continues the previous logical line without that
        // first character; with no previous line, it starts a new one, space included. Empty lines
        // become empty logical lines.
        if (!physical.isEmpty() && (physical[0] == u' ' || physical[0] == u'\t') && !lines.isEmpty())
            lines.last().text += physical.sliced(1);
        else
            lines.append({physical.toString(), number});
        if (end < text.size() && text[end] == u'\r' && end + 1 < text.size() && text[end + 1] == u'\n')
            ++end;
        start = end + 1;
    }
    return lines;
}

} // namespace brivane::platform
