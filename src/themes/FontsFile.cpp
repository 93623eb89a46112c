/*
 * Converts between the theme's Fonts.txt line layout and ThemeFonts. Each value sits at a fixed
 * zero-based line index, and the bracketed numbers in the heading lines repeat those indexes.
 * completeFontsLines pads a short list out to those indexes before parseFontsLines reads it, and
 * fontsLines writes the same layout back. gridStyleWord and gridStyleFromWord map the grid style
 * to and from the word kept at index 22.
 */
#include "themes/FontsFile.h"

#include "platform/ColorText.h"

using namespace Qt::StringLiterals;

namespace brivane::themes {

// Colorate breaks out of the switch, so Colorate and any value outside the enum both yield
// "colorate".
QString gridStyleWord(GridStyle style)
{
    switch (style) {
    case GridStyle::Coloratissime:
        return u"coloratissime"_s;
    case GridStyle::Indicatori:
        return u"indicatori"_s;
    case GridStyle::Colorate:
        break;
    }
    return u"colorate"_s;
}

// Matching is exact and case-sensitive. When nothing matches, *style is left as it was and false
// is returned.
bool gridStyleFromWord(const QString& word, GridStyle* style)
{
    for (GridStyle candidate : {GridStyle::Colorate, GridStyle::Coloratissime, GridStyle::Indicatori}) {
        if (word == gridStyleWord(candidate)) {
            *style = candidate;
            return true;
        }
    }
    return false;
}

// Twenty-six lines, indexes 0 to 25, ending at the SOSPESO colour; completeFontsLines adds the LED
// lines.
QStringList builtinFontsLines()
{
    return {u"BARRA (1,2,3)"_s,
            u"Arial"_s,
            u"11"_s,
            u"clBlack"_s,
            QString(),
            u"TABS (6,7,8)"_s,
            u"Arial"_s,
            u"10"_s,
            u"clBlack"_s,
            QString(),
            u"GRIGLIE (11,12,13)"_s,
            u"MS Sans Serif"_s,
            u"10"_s,
            u"clBlack"_s,
            QString(),
            u"TORMENT (16)"_s,
            u"clBlue"_s,
            QString(),
            u"AUTODELETE (19)"_s,
            u"clRed"_s,
            QString(),
            u"COLORATE  (22)"_s,
            u"colorate"_s,
            QString(),
            u"SOSPESO (25)"_s,
            u"$004F4F4F"_s};
}

QStringList completeFontsLines(QStringList lines)
{
    // Fewer than 24 lines means the list ends before the SOSPESO heading. It is padded with empty
    // lines to index 22, then gets an empty line at 23, the heading at 24 and "clGray" at 25. For
    // example, a 22-line file gets empty lines at 22 and 23, so it also carries no grid style
    // word.
    if (lines.size() < 24) {
        while (lines.size() < 23)
            lines << QString();
        lines << QString() << u"SOSPESO (25)"_s << u"clGray"_s;
    }
    // A list without index 26 lacks the LED block. It is padded to 26 lines and gets an empty line
    // at 26, the heading at 27 and "yesborder" at 28. Index 29 is never added, so the
    // default-colour flag reads as on.
    if (lines.size() < 27) {
        while (lines.size() < 26)
            lines << QString();
        lines << QString() << u"LED (28)"_s << u"yesborder"_s;
    }
    return lines;
}

namespace {

// Takes only a positive whole number; "0", "-3", "abc" or an empty line all give the fallback.
int sizeOr(const QString& text, int fallback)
{
    bool ok = false;
    const int size = text.trimmed().toInt(&ok);
    return ok && size > 0 ? size : fallback;
}

} // namespace

ThemeFonts parseFontsLines(const QStringList& lines, const QString& fileName, const ThemeFonts& base,
                           QStringList* problems)
{
    // Starting from base means a line with no usable value leaves the base field as it is.
    // lines.value gives an empty string past the end.
    ThemeFonts fonts = base;
    const auto line = [&lines](int n) { return lines.value(n); };
    // Valid colours are stored in canonical form. A non-empty invalid line adds a problem carrying
    // its one-based line number, n + 1.
    const auto color = [&](int n, QString& target) {
        // A line an older file does not have yet keeps the colour quietly.
        if (platform::isColorText(line(n))) {
            target = platform::canonicalColorText(line(n).trimmed());
        } else if (problems && !line(n).trimmed().isEmpty()) {
            *problems << u"%1, line %2: '%3' is not a valid colour"_s.arg(fileName).arg(n + 1).arg(line(n));
        }
    };
    // Only the exact, untrimmed text "noborder" turns the border off, and only "no-default-color"
    // turns the default colours off; any other text, a missing line included, leaves them on.
    fonts.ledBorder = line(28) != QLatin1String("noborder");
    fonts.ledDefaultColors = line(29) != QLatin1String("no-default-color");
    // Families are taken as written, so an empty line gives an empty family.
    fonts.title.family = line(1);
    fonts.title.pointSize = sizeOr(line(2), 11);
    color(3, fonts.title.color);
    fonts.tabs.family = line(6);
    fonts.tabs.pointSize = sizeOr(line(7), 10);
    color(8, fonts.tabs.color);
    fonts.grid.family = line(11);
    fonts.grid.pointSize = sizeOr(line(12), 9);
    color(13, fonts.grid.color);
    color(16, fonts.everyDayColor);
    color(19, fonts.deleteAfterColor);
    color(25, fonts.suspendedColor);
    // An unknown word leaves gridStyle and hasGridStyle as they were in base; hasGridStyle is set
    // here but never cleared.
    GridStyle style;
    if (gridStyleFromWord(line(22), &style)) {
        fonts.hasGridStyle = true;
        fonts.gridStyle = style;
    }
    return fonts;
}

// Writes thirty lines, indexes 0 to 29, in the layout parseFontsLines reads, the last line having
// no heading. The grid style word is written even when hasGridStyle is false.
QStringList fontsLines(const ThemeFonts& f)
{
    return {u"BARRA (1,2,3)"_s,
            f.title.family,
            QString::number(f.title.pointSize),
            f.title.color,
            QString(),
            u"TABS (6,7,8)"_s,
            f.tabs.family,
            QString::number(f.tabs.pointSize),
            f.tabs.color,
            QString(),
            u"GRIGLIE (11,12,13)"_s,
            f.grid.family,
            QString::number(f.grid.pointSize),
            f.grid.color,
            QString(),
            u"TORMENT (16)"_s,
            f.everyDayColor,
            QString(),
            u"AUTODELETE (19)"_s,
            f.deleteAfterColor,
            QString(),
            u"COLORATE (22)"_s,
            gridStyleWord(f.gridStyle),
            QString(),
            u"SOSPESO (25)"_s,
            f.suspendedColor,
            QString(),
            u"LED (28)"_s,
            f.ledBorder ? u"yesborder"_s : u"noborder"_s,
            f.ledDefaultColors ? u"yes-default-color"_s : u"no-default-color"_s};
}

} // namespace brivane::themes
