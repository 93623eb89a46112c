#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

namespace brivane::platform {

// Content lines as iCalendar (RFC 5545) and vCard (RFC 6350) files hold them:
//   [group.]NAME *(;PARAM=value[,value]) : value
// written in UTF-8, every line ended by CR LF and folded so that no line is
// longer than 75 octets: a longer line goes on in the next one, which starts
// with one space. A fold never splits a UTF-8 sequence, so every physical
// line is valid UTF-8 on its own.

struct ContentParameter
{
    QString name;
    QStringList values;
};

// TEXT values: "\" "," ";" and line breaks become "\\" "\," "\;" "\n"
// (a CR LF pair or a lone CR counts as one line break).
QString escapeText(QStringView text);
// The reverse: "\n" and "\N" give a line break, "\x" gives x for any other x.
QString unescapeText(QStringView text);
// Splits a value at the separator characters not escaped by "\" (the
// components of a structured value, or the items of a list), each part
// still escaped.
QStringList splitEscaped(QStringView text, QChar separator);

// A parameter value in double quotes when it holds ":", ";" or ","; a double
// quote or a line break, which no parameter value may hold, becomes "'" or a
// blank (RFC 6868 is not written: few readers know it).
QString parameterValue(QStringView value);

// One content line, folded and ended by CR LF.
QByteArray foldedLine(QByteArrayView utf8Line);

// Writes content lines into a growing buffer.
class ContentLineWriter
{
public:
    // A line whose value is written as it stands (already escaped when TEXT).
    void write(QStringView name, const QString& value, const QList<ContentParameter>& parameters = {});
    // A TEXT value, escaped.
    void writeText(QStringView name, const QString& text, const QList<ContentParameter>& parameters = {});
    // Lines that are folded already (a block serialized by a library): they
    // are unfolded and written again through the folder.
    void writeBlock(QByteArrayView folded);
    // The lines of another writer, as they are.
    void append(const ContentLineWriter& other) { m_bytes += other.m_bytes; }

    const QByteArray& bytes() const { return m_bytes; }
    QByteArray take();
    qsizetype size() const { return m_bytes.size(); }

private:
    QByteArray m_bytes;
};

// One logical line split into its parts. Names are upper case; parameter
// values are unquoted; the value is the raw text after the first colon that
// is not inside quotes.
struct ContentLine
{
    QString group;
    QString name;
    QList<ContentParameter> parameters;
    QString value;

    // The values of a parameter (name in any case), all its occurrences added up.
    QStringList parameter(QStringView parameterName) const;
    bool hasParameter(QStringView parameterName) const;

    // False when the line has no name or no colon.
    static bool parse(QStringView logicalLine, ContentLine& line);
};

// Joins physical lines: a line that starts with a space or a tab goes on the
// previous one, without that character. Each logical line carries the
// 1-based number of the physical line it starts on.
struct LogicalLine
{
    QString text;
    int lineNumber = 0;
};
QList<LogicalLine> unfoldLines(QStringView text);

} // namespace brivane::platform
