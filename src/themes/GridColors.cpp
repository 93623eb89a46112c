/*
 * Decides the background, text colour, strike-out and kind bar of one grid cell from a GridPalette
 * and the row's RowFacts. Rows alternate between two backgrounds by record number, and colours can
 * be tinted towards white. The Today grid also colours each row by its task kind, taken from the
 * row's flag.
 */
#include "themes/GridColors.h"

using namespace Qt::StringLiterals;

namespace brivane::themes {

namespace {

// Used for odd record numbers, so the first row, record 1, gets it.
const QColor kOddRow(0xF4, 0xF4, 0xF4);

// Positions match GridPalette::kinds: O, Y, M and W give 0 to 3, and any other flag gives -1.
int kindIndex(const QString& flag)
{
    static const QString flags[] = {u"O"_s, u"Y"_s, u"M"_s, u"W"_s};
    for (int i = 0; i < 4; ++i) {
        if (flag == flags[i])
            return i;
    }
    return -1;
}

// When the current section colour is button face, the invalid colour returned leaves the grid's
// own background.
QColor stripe(const GridPalette& palette, int recordNumber)
{
    if (palette.currentIsButtonFace)
        return {};
    return recordNumber % 2 ? kOddRow : QColor(Qt::white);
}

// Odd rows move 80 per cent towards white and even rows 70, so the stripes alternate in lightness.
QColor tinted(const QColor& base, int recordNumber)
{
    return tint(base, recordNumber % 2 ? 80 : 70);
}

} // namespace

QColor tint(const QColor& color, int percent)
{
    // Integer arithmetic per channel; for example, a channel of 84 at 70 per cent gives 84 + 11970
    // / 100 = 84 + 119 = 203. Alpha is not carried over.
    const auto channel = [percent](int c) { return c + percent * (255 - c) / 100; };
    return QColor(channel(color.red()), channel(color.green()), channel(color.blue()));
}

QColor builtinKindColor(const QString& flag)
{
    switch (kindIndex(flag)) {
    case 0:
        return QColor(0xD2, 0xA6, 0xA6);
    case 1:
        return QColor(0xF5, 0xE3, 0xA7);
    case 2:
        return QColor(0x54, 0xA5, 0x58);
    case 3:
        return QColor(0x07, 0x8F, 0xBC);
    default:
        return {};
    }
}

CellLook cellLook(GridList list, const GridPalette& palette, const RowFacts& row, bool descriptionColumn)
{
    CellLook look;
    look.text = palette.gridText;
    const bool taskList = list == GridList::OneShot || list == GridList::Yearly || list == GridList::Monthly
                          || list == GridList::Weekly;
    const auto statusColours = [&](bool oneShotRules) {
        if (oneShotRules && row.dayofweek == QLatin1String("X"))
            look.text = palette.deleteAfter;
        if (oneShotRules && row.dayofweek == QLatin1String("T"))
            look.text = palette.everyDay;
        if (row.suspended)
            look.text = palette.suspended;
    };

    // Lists other than Today colour every row alike: first a tinted section colour or stripes
    // depending on the style, then selection, then status colours.
    if (list != GridList::Today) {
        look.background = palette.style == GridStyle::Coloratissime ? tinted(palette.section, row.recordNumber)
                                                                    : stripe(palette, row.recordNumber);
        look.strikeOut = list == GridList::ToDo && row.done;
        if (row.selected) {
            look.background = palette.section;
            look.text = palette.titleText;
        }
        // Status colours come after selection, so a selected suspended row still shows the
        // suspended text colour. The X and T rules apply only to One Shot; the suspended rule
        // applies to all four task lists.
        if (taskList)
            statusColours(list == GridList::OneShot);
        return look;
    }

    const int kind = kindIndex(row.flag);
    // A row without a known flag falls back to the Today colour.
    const QColor kindColor = kind < 0 ? palette.today : palette.kinds[kind];
    look.background = stripe(palette, row.recordNumber);
    switch (palette.style) {
    case GridStyle::Indicatori:
        if (row.selected) {
            look.text = palette.titleText;
            look.background = palette.today;
        }
        if (descriptionColumn) {
            look.kindBar = true;
            look.barFill = kind < 0 ? palette.today
                                    : (palette.ledDefaultColors ? builtinKindColor(row.flag) : kindColor);
            // With no border, the outline takes the fill colour, so the bar shows no separate
            // frame.
            look.barOutline = palette.ledBorder ? QColor(Qt::black) : look.barFill;
        }
        break;
    case GridStyle::Colorate:
        if (row.selected) {
            look.text = palette.titleText;
            look.background = kindColor;
        }
        break;
    // In this style the tinted kind colour replaces the stripe, even when the section colour is
    // button face.
    case GridStyle::Coloratissime:
        look.background = tinted(kindColor, row.recordNumber);
        if (row.selected) {
            look.text = palette.titleText;
            look.background = kindColor;
        }
        break;
    }
    // Today mixes all kinds, so the X and T rules hold for every Today row.
    statusColours(true);
    look.strikeOut = row.done;
    return look;
}

} // namespace brivane::themes
