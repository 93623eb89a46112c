/*
 * Parses vCard 2.1, 3.0 and 4.0 text into VCard records made of VCardProperty values. read()
 * checks the size and that the bytes are text holding BEGIN:VCARD; it turns UTF-16 into UTF-8,
 * drops a UTF-8 mark and splits the bytes into physical lines. Each property is then rebuilt from
 * its line plus its folds, quoted-printable soft breaks or 2.1 base64 run, and its value is
 * decoded by ENCODING and CHARSET. Properties are gathered between BEGIN:VCARD and END:VCARD, and
 * a card left open or a nested BEGIN fails the read. The VCardProperty accessors give unescaped
 * text, ';' components, ',' items and a preference rank from the raw value.
 */
#include "contacts/VCardReader.h"

#include "platform/TextFileReader.h"

#include <QStringDecoder>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

bool isFold(const QByteArray& line)
{
    // A line starting with a space or a tab goes on from the line before.
    return !line.isEmpty() && (line[0] == ' ' || line[0] == '\t');
}

// The index of the colon that ends the name and parameters (outside quotes).
qsizetype valueStart(const QByteArray& line)
{
    // A colon inside double quotes belongs to a parameter value: in X;LABEL="a:b":v the value
    // begins after the last colon. -1 means no colon, and read() skips the line.
    bool quoted = false;
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line[i] == '"')
            quoted = !quoted;
        else if (line[i] == ':' && !quoted)
            return i;
    }
    return -1;
}

QByteArray quotedPrintable(const QByteArray& text)
{
    QByteArray out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // "=" and two hex digits become that byte, so "a=3Db" becomes "a=b"; an "=" not followed
        // by hex digits is kept as it is.
        if (text[i] == '=' && i + 2 < text.size()) {
            bool ok = false;
            const int byte = text.mid(i + 1, 2).toInt(&ok, 16);
            if (ok) {
                out += char(byte);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

// RFC 6868 in parameter values, and "\n" as RFC 6350's own LABEL example writes it.
QString parameterText(const QString& value)
{
    QString out;
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // ^n or ^N gives a line break, ^^ a caret and ^' a double quote; a caret before anything
        // else is kept.
        if (c == u'^' && i + 1 < value.size()) {
            const QChar next = value[i + 1];
            if (next == u'n' || next == u'N') {
                out += u'\n';
                ++i;
                continue;
            }
            if (next == u'^' || next == u'\'') {
                out += next == u'^' ? QChar(u'^') : QChar(u'"');
                ++i;
                continue;
            }
        }
        if (c == u'\\' && i + 1 < value.size() && (value[i + 1] == u'n' || value[i + 1] == u'N')) {
            out += u'\n';
            ++i;
            continue;
        }
        out += c;
    }
    return out;
}

QString decodeText(const QByteArray& bytes, const QString& charset, QString* unknown)
{
    // A named character set is used if Qt knows it; an unknown name is recorded and the value read
    // as Windows-1252. Without a name, strict UTF-8 is tried first and Windows-1252 used on any
    // error, with Latin-1 last if that codec is missing.
    if (!charset.isEmpty()) {
        QStringDecoder decoder(charset.toLatin1().constData());
        if (decoder.isValid())
            return decoder.decode(bytes);
        *unknown = charset;
    } else {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = utf8.decode(bytes);
        if (!utf8.hasError())
            return text;
    }
    QStringDecoder windows("windows-1252");
    if (windows.isValid())
        return windows.decode(bytes);
    return QString::fromLatin1(bytes);
}

bool isEncodingWord(const QString& name)
{
    // Bare 2.1 parameters that name an encoding, so that they never become types.
    return name == u"QUOTED-PRINTABLE" || name == u"BASE64" || name == u"8BIT" || name == u"7BIT" ||
           name == u"B";
}

} // namespace

QStringList VCardProperty::parameter(QStringView parameterName) const
{
    QStringList values;
    for (const platform::ContentParameter& p : parameters) {
        // Names match whatever their letter case, and the values of a repeated parameter are
        // joined in order.
        if (p.name.compare(parameterName, Qt::CaseInsensitive) == 0)
            values += p.values;
    }
    return values;
}

QString VCardProperty::text() const
{
    return platform::unescapeText(value);
}

QStringList VCardProperty::components() const
{
    QStringList parts;
    for (const QString& part : platform::splitEscaped(value, u';'))
        parts << platform::unescapeText(part);
    return parts;
}

QStringList VCardProperty::items() const
{
    QStringList parts;
    for (const QString& part : platform::splitEscaped(value, u','))
        parts << platform::unescapeText(part).trimmed();
    return parts;
}

int VCardProperty::preference() const
{
    bool ok = false;
    const int pref = parameter(u"PREF").value(0).toInt(&ok);
    // PREF=250 gives 100; PREF=0 or a non-number falls back to TYPE=pref (1), else 101.
    if (ok && pref >= 1)
        return qMin(pref, 100);
    return hasType(u"pref") ? 1 : 101;
}

QList<const VCardProperty*> VCard::all(QStringView name) const
{
    QList<const VCardProperty*> found;
    for (const VCardProperty& property : properties) {
        // Names are compared exactly, letter case included.
        if (property.name == name)
            found << &property;
    }
    return found;
}

const VCardProperty* VCard::first(QStringView name) const
{
    for (const VCardProperty& property : properties) {
        if (property.name == name)
            return &property;
    }
    return nullptr;
}

bool VCardReader::read(const QByteArray& raw, const QString& name)
{
    m_error.clear();
    m_cards.clear();
    if (raw.size() > kMaxFileBytes) {
        // Shifting by 20 turns the byte limit into MB for the message.
        m_error = u"\"%1\" is larger than %2 MB: nothing was imported."_s.arg(name).arg(kMaxFileBytes >> 20);
        return false;
    }
    QByteArray bytes = raw;
    // UTF-16 is re-encoded as UTF-8 so every later step works on the same bytes; a UTF-8 mark is
    // dropped so the text starts at its first property.
    if (platform::TextFileReader::hasUtf16Mark(bytes)) {
        QStringDecoder decoder(QStringDecoder::Utf16);
        bytes = QString(decoder.decode(bytes)).toUtf8();
    } else if (bytes.startsWith("\xEF\xBB\xBF")) {
        bytes.remove(0, 3);
    }
    if (!platform::TextFileReader::mayBeText(bytes)) {
        m_error =
            u"\"%1\" is not a text file (it holds bytes no vCard file has): nothing was imported."_s.arg(
                name);
        return false;
    }
    // The search ignores letter case and may find BEGIN:VCARD anywhere in the file.
    if (!bytes.toUpper().contains("BEGIN:VCARD")) {
        m_error = u"\"%1\" is not a vCard file: nothing was imported."_s.arg(name);
        return false;
    }

    // Physical lines, at CR LF, LF or CR.
    QList<QByteArray> lines;
    // CR LF counts as one break: "A\r\n\r\nB" gives "A", "" and "B". Blank lines are kept because
    // a 2.1 base64 run ends at one.
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = start;
        while (end < bytes.size() && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (end - start > kMaxLineBytes) {
            m_error =
                u"Line %1 of \"%2\" is longer than 1 MB, which no vCard file holds: nothing was imported."_s
                    .arg(lines.size() + 1)
                    .arg(name);
            return false;
        }
        lines << bytes.sliced(start, end - start);
        if (end < bytes.size() && bytes[end] == '\r' && end + 1 < bytes.size() && bytes[end + 1] == '\n')
            ++end;
        start = end + 1;
    }

    bool inCard = false;
    VCard card;
    qsizetype i = 0;
    while (i < lines.size()) {
        const int lineNumber = int(i + 1);
        QByteArray line = lines[i++];
        // Blank lines, and folds that belong to no card, are skipped.
        if (line.trimmed().isEmpty() || (isFold(line) && !inCard))
            continue;
        const qsizetype colon = valueStart(line);
        if (colon < 0)
            continue;
        platform::ContentLine header;
        // Only the text before the colon is parsed as a header; a line whose header does not parse
        // is skipped without an error.
        if (!platform::ContentLine::parse(QString(QString::fromUtf8(line.first(colon)) + u':'), header))
            continue;
        VCardProperty property;
        property.name = header.name;
        property.parameters = header.parameters;
        property.line = lineNumber;
        bool quoted = false;
        bool base64 = false;
        QString charset;
        // TYPE=home,voice gives the types "home" and "voice", and so do the bare 2.1 parameters of
        // TEL;HOME;VOICE; bare QUOTED-PRINTABLE, BASE64 and B only set the flags.
        for (const platform::ContentParameter& p : std::as_const(header.parameters)) {
            if (p.name == u"ENCODING") {
                const QString encoding = p.values.value(0).toUpper();
                quoted = quoted || encoding == u"QUOTED-PRINTABLE";
                base64 = base64 || encoding == u"BASE64" || encoding == u"B";
            } else if (p.name == u"CHARSET") {
                charset = p.values.value(0);
            } else if (p.name == u"TYPE") {
                for (const QString& value : p.values) {
                    for (const QString& type : value.split(u',', Qt::SkipEmptyParts))
                        property.types << type.trimmed().toLower();
                }
            } else if (p.values.isEmpty()) {
                if (p.name == u"QUOTED-PRINTABLE")
                    quoted = true;
                else if (p.name == u"BASE64" || p.name == u"B")
                    base64 = true;
                else if (!isEncodingWord(p.name))
                    property.types << p.name.toLower();
            }
        }
        // The 2.1 rules hold outside a card and until VERSION is seen; the VERSION stored below
        // changes how later lines of the card are read.
        const bool version21 = !inCard || card.version.isEmpty() || card.version == u"2.1";
        QByteArray value = line.sliced(colon + 1);
        if (quoted) {
            // A soft line break: the next line goes on as it stands.
            while (value.endsWith('=') && i < lines.size()) {
                value.chop(1);
                value += lines[i++];
            }
        } else if (base64 && version21) {
            // Outlook's BASE64 runs over indented lines to an empty line.
            while (i < lines.size() && !lines[i].trimmed().isEmpty() && (isFold(lines[i]) || value.isEmpty()))
                value += lines[i++].trimmed();
        } else {
            while (i < lines.size() && isFold(lines[i])) {
                // vCard 2.1 keeps the white space of a fold; 3.0 and 4.0 drop it.
                value += version21 ? lines[i] : lines[i].sliced(1);
                ++i;
            }
        }

        if (property.name == u"BEGIN" && value.trimmed().toUpper() == "VCARD") {
            // A BEGIN inside an open card fails the whole read.
            if (inCard) {
                m_error =
                    u"The card that begins on line %1 is not complete (another begins on line %2): nothing "
                    "was imported."_s.arg(card.firstLine)
                        .arg(lineNumber);
                return false;
            }
            inCard = true;
            card = VCard();
            card.firstLine = lineNumber;
            continue;
        }
        if (!inCard)
            continue;
        if (property.name == u"END" && value.trimmed().toUpper() == "VCARD") {
            m_cards << card;
            inCard = false;
            continue;
        }
        // Quoted-printable is decoded only after the soft breaks are joined, so a trailing "=" is
        // never read as a byte.
        if (quoted)
            value = quotedPrintable(value);
        if (base64) {
            // Spaces and tabs left by folding are removed before decoding base64.
            QByteArray clean = value;
            clean.replace(' ', "").replace('\t', "");
            property.binary = QByteArray::fromBase64(clean);
            property.hasBinary = true;
        } else {
            property.value = decodeText(value, charset, &property.unknownCharset);
            // Line endings inside the value become \n, whether CR LF or a lone CR.
            property.value.replace(u"\r\n"_s, u"\n"_s).replace(u'\r', u'\n');
        }
        // Only LABEL parameter values get the ^ and \n decoding of parameterText.
        for (platform::ContentParameter& p : property.parameters) {
            if (p.name == u"LABEL") {
                for (QString& v : p.values)
                    v = parameterText(v);
            }
        }
        if (property.name == u"VERSION")
            card.version = property.value.trimmed();
        card.properties << property;
    }
    if (inCard) {
        m_error =
            u"The card that begins on line %1 is not complete (the file ends at line %2): nothing was imported."_s
                .arg(card.firstLine)
                .arg(lines.size());
        return false;
    }
    return true;
}

} // namespace brivane::contacts
