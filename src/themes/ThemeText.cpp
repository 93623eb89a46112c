/*
 * Reads and writes theme text files as lists of lines, written in Latin-1 with CRLF line ends.
 */
#include "themes/ThemeText.h"

#include "platform/TextFileReader.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

namespace brivane::themes {

QStringList readThemeLines(const QString& path, bool* found)
{
    const platform::TextFileReader::Result result = platform::TextFileReader::read(path);
    if (found)
        *found = result.ok();
    if (!result.ok())
        return {};
    QString text = result.text;
    // CRLF is replaced before lone CR, or each CRLF would become two line ends. For example,
    // "a\r\nb\r\n" ends up as the lines "a" and "b".
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList lines = text.split(QLatin1Char('\n'));
    // The line end of the last line opens no further line.
    if (!lines.isEmpty() && lines.constLast().isEmpty())
        lines.removeLast();
    return lines;
}

bool writeThemeLines(const QString& path, const QStringList& lines)
{
    // QSaveFile replaces the file only on commit, so a failed write leaves the old file as it was.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray bytes;
    for (const QString& line : lines)
        bytes += line.toLatin1() + "\r\n";
    file.write(bytes);
    return file.commit();
}

bool copyIfMissing(const QString& from, const QString& to)
{
    // An existing destination counts as success.
    if (QFileInfo::exists(to))
        return true;
    return QFile::copy(from, to);
}

} // namespace brivane::themes
