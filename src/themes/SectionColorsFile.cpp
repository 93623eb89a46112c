/*
 * Reads and writes Colors.clr, which holds nine section colour texts, one per line. Reading starts
 * from the current nine colours and changes only the lines that hold a valid colour.
 */
#include "themes/SectionColorsFile.h"

#include "platform/ColorText.h"
#include "themes/ThemeText.h"

#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brivane::themes {

QStringList builtinSectionColors()
{
    return {u"$00A6A6D2"_s, u"$00A7E3F5"_s, u"$0058A554"_s,
            u"$00BC8F07"_s, u"$00CE9D9D"_s, u"$009A9A4E"_s,
            u"$00AEAEAE"_s, u"$00BADCF8"_s, u"$0053A9FF"_s};
}

QStringList readSectionColors(const QString& path, const QStringList& current, QStringList* problems, bool* found)
{
    bool read = false;
    const QStringList lines = readThemeLines(path, &read);
    if (found)
        *found = read;
    // current is cut to nine entries and any missing positions are filled from the built-in list,
    // so the result always has nine entries, even when the file can't be read.
    QStringList colors = current.mid(0, 9);
    while (colors.size() < 9)
        colors << builtinSectionColors().at(colors.size());
    if (!read)
        return colors;
    // Empty or missing lines keep the colour already there, and lines past the ninth are ignored.
    // The problem text quotes the untrimmed line.
    for (int i = 0; i < 9; ++i) {
        const QString line = lines.value(i).trimmed();
        if (platform::isColorText(line))
            colors[i] = platform::canonicalColorText(line);
        else if (problems && !line.isEmpty())
            *problems << u"%1, line %2: '%3' is not a valid colour"_s
                             .arg(QFileInfo(path).fileName())
                             .arg(i + 1)
                             .arg(lines.value(i));
    }
    return colors;
}

bool writeSectionColors(const QString& path, const QStringList& colors)
{
    // Only the first nine entries are written.
    return writeThemeLines(path, colors.mid(0, 9));
}

} // namespace brivane::themes
