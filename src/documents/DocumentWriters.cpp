/*
 * Turns a DocumentBuffer into bytes, either RTF with one paragraph per line or UTF-8 text, and
 * writes them through QSaveFile. formatOfFilter and withExtension map the filter chosen in the
 * file dialog to a format and a file name. saveDocument picks the encoder from the format and then
 * calls saveFile, which reports failure as a message.
 */
#include "documents/DocumentWriters.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

using namespace Qt::StringLiterals;

namespace brivane::documents {

namespace {

// The Windows-1252 byte of a character, or 0 when the code page has none.
uchar windows1252Byte(ushort code)
{
    // Codes 0xA0 to 0xFF have the same byte value, for example 0xE9 gives 0xE9.
    if (code >= 0xA0 && code <= 0xFF)
        return uchar(code);
    // 0x80 to 0x9F of the code page, in order; 0 where it has no character.
    static const ushort high[32] = {0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017D, 0,
                                    0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178};
    // A match at index i stands for byte 0x80 + i. Zero entries are skipped.
    for (int i = 0; i < 32; ++i) {
        if (high[i] != 0 && high[i] == code)
            return uchar(0x80 + i);
    }
    return 0;
}

void appendEscaped(QByteArray& out, const QString& text)
{
    for (const QChar c : text) {
        const ushort code = c.unicode();
        // Backslash and the braces are the RTF control characters, so each is preceded by a
        // backslash.
        if (code == '\\' || code == '{' || code == '}') {
            out += '\\';
            out += char(code);
        } else if (code == '\t') {
            // The trailing space ends the control word, so text that follows is not read as part
            // of it.
            out += "\\tab ";
        } else if (code >= 0x20 && code < 0x80) {
            out += char(code);
        } else if (code >= 0x80) {
            // Signed 16-bit as the format wants; each half of a surrogate pair
            // on its own. The one byte that follows (\uc1) is for readers that
            // skip \u: the Windows-1252 byte of the letter where it has one.
            out += "\\u" + QByteArray::number(qint16(code));
            const uchar byte = windows1252Byte(code);
            if (byte)
                out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
            else
                out += '?';
        }
        // Other control characters carry nothing printable.
    }
}

} // namespace

QByteArray toRtf(const DocumentBuffer& buffer, const QString& fontFamily, int pointSize)
{
    QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1{\\fonttbl{\\f0\\fnil ";
    appendEscaped(out, fontFamily);
    out += ";}}\n";
    // RTF font sizes are in half-points, so 10 points gives "\fs20".
    const QByteArray size = "\\fs" + QByteArray::number(pointSize * 2);
    for (const DocumentBuffer::Line& line : buffer.lines()) {
        // \pard and \plain reset paragraph and character formatting, so a bold or italic line does
        // not carry its style into the next one.
        out += "\\pard";
        out += line.align == DocumentBuffer::Align::Centre ? "\\qc" : "\\ql";
        out += "\\plain\\f0" + size;
        if (line.style == DocumentBuffer::Style::Bold)
            out += "\\b";
        else if (line.style == DocumentBuffer::Style::Italic)
            out += "\\i";
        // This space ends the last control word before the line's text starts.
        out += ' ';
        appendEscaped(out, line.text);
        out += "\\par\n";
    }
    out += "}\n";
    return out;
}

QByteArray toPlainText(const DocumentBuffer& buffer)
{
    QByteArray out;
    for (const DocumentBuffer::Line& line : buffer.lines())
        out += line.text.toUtf8() + '\n';
    return out;
}

QString documentFilter()
{
    return u"Rich Text Format (RTF) (*.rtf);;Text file (TXT) (*.txt)"_s;
}

DocumentFormat formatOfFilter(const QString& chosenFilter)
{
    // Any filter without "*.txt" counts as RTF, including an empty one.
    return chosenFilter.contains(QLatin1String("*.txt")) ? DocumentFormat::Text : DocumentFormat::Rtf;
}

QString withExtension(const QString& path, DocumentFormat format)
{
    // Paths that are empty or already have a suffix are returned unchanged, so "notes" becomes
    // "notes.rtf" while "notes.doc" stays as it is.
    if (path.isEmpty() || !QFileInfo(path).suffix().isEmpty())
        return path;
    return path + (format == DocumentFormat::Text ? u".txt"_s : u".rtf"_s);
}

bool saveFile(const QString& path, const QByteArray& bytes, QString* error)
{
    QSaveFile file(path);
    // The checks short-circuit in order, and a partial write counts as a failure. QSaveFile
    // replaces the target only on commit(), so a failed save leaves the existing file as it was.
    const bool ok = file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
    if (!ok) {
        if (error)
            *error = u"The file \""_s + QDir::toNativeSeparators(path) +
                     u"\" could not be written:\r"_s + file.errorString();
        // This discards the temporary file when opening, writing or committing failed.
        file.cancelWriting();
    }
    return ok;
}

bool saveDocument(const QString& path, DocumentFormat format, const DocumentBuffer& buffer,
                  const QString& fontFamily, int pointSize, QString* error)
{
    const QByteArray bytes =
        format == DocumentFormat::Text ? toPlainText(buffer) : toRtf(buffer, fontFamily, pointSize);
    return saveFile(path, bytes, error);
}

} // namespace brivane::documents
