/*
 * Converts between colour texts and QColor. colorValue turns a text into the stored 32-bit value
 * by checking, in this order, the fixed names, the system names, the two special names and then a
 * decimal or $-hexadecimal number. colorFromText resolves that value to a colour, reading system
 * values from the application palette at the time of the call. colorToText and canonicalColorText
 * write values back as names or $ hex. The two tables are the only shared data, and nothing
 * changes them.
 */
#include "platform/ColorText.h"

#include <QGuiApplication>
#include <QHash>
#include <QPalette>

#include <optional>

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {

// Name and value pairs are read both ways: from name to value when parsing, and from value to name
// when writing.
struct Named
{
    const char* name;
    quint32 bgr;
};

// Fixed colours, value 0x00BBGGRR.
constexpr Named fixedColors[] = {
    {"clBlack", 0x000000},    {"clMaroon", 0x000080}, {"clGreen", 0x008000},      {"clOlive", 0x008080},
    {"clNavy", 0x800000},     {"clPurple", 0x800080}, {"clTeal", 0x808000},       {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},   {"clRed", 0x0000FF},    {"clLime", 0x00FF00},       {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},     {"clFuchsia", 0xFF00FF}, {"clAqua", 0xFFFF00},      {"clWhite", 0xFFFFFF},
    {"clMoneyGreen", 0xC0DCC0}, {"clSkyBlue", 0xF0CAA6}, {"clCream", 0xF0FBFF},   {"clMedGray", 0xA4A0A0},
};

// index is the low byte of a system value; role is the palette entry that stands in for it on this
// desktop.
struct SystemColor
{
    const char* name;
    int index;
    QPalette::ColorRole role;
};

constexpr SystemColor systemColors[] = {
    {"clScrollBar", 0, QPalette::Button},          {"clBackground", 1, QPalette::Window},
    {"clActiveCaption", 2, QPalette::Highlight},   {"clInactiveCaption", 3, QPalette::Mid},
    {"clMenu", 4, QPalette::Window},               {"clWindow", 5, QPalette::Base},
    {"clWindowFrame", 6, QPalette::Shadow},        {"clMenuText", 7, QPalette::WindowText},
    {"clWindowText", 8, QPalette::Text},           {"clCaptionText", 9, QPalette::HighlightedText},
    {"clActiveBorder", 10, QPalette::Window},      {"clInactiveBorder", 11, QPalette::Window},
    {"clAppWorkSpace", 12, QPalette::Dark},        {"clHighlight", 13, QPalette::Highlight},
    {"clHighlightText", 14, QPalette::HighlightedText}, {"clBtnFace", 15, QPalette::Button},
    {"clBtnShadow", 16, QPalette::Dark},           {"clGrayText", 17, QPalette::PlaceholderText},
    {"clBtnText", 18, QPalette::ButtonText},       {"clInactiveCaptionText", 19, QPalette::WindowText},
    {"clBtnHighlight", 20, QPalette::Light},       {"cl3DDkShadow", 21, QPalette::Shadow},
    {"cl3DLight", 22, QPalette::Midlight},         {"clInfoText", 23, QPalette::ToolTipText},
    {"clInfoBk", 24, QPalette::ToolTipBase},       {"clGradientActiveCaption", 27, QPalette::Highlight},
    {"clGradientInactiveCaption", 28, QPalette::Mid},
};

QColor fromBgr(quint32 value)
{
    // Red is the low byte: 0x123456 gives red 0x56, green 0x34 and blue 0x12.
    return QColor(int(value & 0xFF), int((value >> 8) & 0xFF), int((value >> 16) & 0xFF));
}

QColor systemColor(QPalette::ColorRole role)
{
    return QGuiApplication::palette().color(role);
}

} // namespace

namespace {

constexpr quint32 kNone = 0x1FFFFFFF;
constexpr quint32 kDefault = 0x20000000;
constexpr quint32 kSystemFlag = 0x80000000;

// The value a colour text stands for, as the colour files store it:
// 0x00BBGGRR, 0x80000000 plus a system colour index, or one of the two
// special values.
std::optional<quint32> colorValue(const QString& text)
{
    const QString trimmed = text.trimmed();
    for (const Named& named : fixedColors) {
        // Names match in any letter case.
        if (trimmed.compare(QLatin1String(named.name), Qt::CaseInsensitive) == 0)
            return named.bgr;
    }
    for (const SystemColor& system : systemColors) {
        if (trimmed.compare(QLatin1String(system.name), Qt::CaseInsensitive) == 0)
            return kSystemFlag | quint32(system.index);
    }
    if (trimmed.compare(QLatin1String("clNone"), Qt::CaseInsensitive) == 0)
        return kNone;
    if (trimmed.compare(QLatin1String("clDefault"), Qt::CaseInsensitive) == 0)
        return kDefault;
    bool ok = false;
    // A leading $ means hexadecimal, so $FF and 255 both give 255. The qint64 is cut to its low 32
    // bits, so a negative decimal keeps its two's-complement bits.
    const qint64 value = trimmed.startsWith(QLatin1Char('$')) ? trimmed.mid(1).toLongLong(&ok, 16)
                                                              : trimmed.toLongLong(&ok, 10);
    if (!ok)
        return std::nullopt;
    return quint32(value);
}

} // namespace

QColor colorFromText(const QString& text, const QColor& fallback)
{
    const std::optional<quint32> value = colorValue(text);
    if (!value)
        return fallback;
    const quint32 bits = *value;
    if (bits & kSystemFlag) {
        // Only the low byte selects the entry; an index missing from the table, such as 25, gives
        // the fallback.
        const int index = int(bits & 0xFF);
        for (const SystemColor& system : systemColors) {
            if (system.index == index)
                return systemColor(system.role);
        }
        return fallback;
    }
    // A plain colour has nothing in its high byte (a palette-relative one
    // 0x02); "clNone", "clDefault" and palette indexes are no colour of
    // their own.
    const quint32 high = bits >> 24;
    if (high != 0 && high != 0x02)
        return fallback;
    // A value in the 0x02 case also uses its low three bytes as a plain colour.
    return fromBgr(bits & 0xFFFFFF);
}

bool isColorText(const QString& text)
{
    return colorValue(text).has_value();
}

QString colorToText(const QColor& color)
{
    // The colour is packed the same way as the stored values, and alpha is dropped.
    const quint32 bgr = quint32(color.red()) | (quint32(color.green()) << 8) | (quint32(color.blue()) << 16);
    for (const Named& named : fixedColors) {
        if (named.bgr == bgr)
            return QLatin1String(named.name);
    }
    // Example: red 0x12, green 0x34 and blue 0x56 give $00563412.
    return u"$"_s + u"%1"_s.arg(bgr, 8, 16, QLatin1Char('0')).toUpper();
}

QString canonicalColorText(const QString& text)
{
    const std::optional<quint32> value = colorValue(text);
    if (!value)
        return text;
    const quint32 bits = *value;
    // Fixed names are tried before system names and the special values, so a number equal to a
    // fixed colour comes back as that colour's name.
    for (const Named& named : fixedColors) {
        if (named.bgr == bits)
            return QLatin1String(named.name);
    }
    for (const SystemColor& system : systemColors) {
        if ((kSystemFlag | quint32(system.index)) == bits)
            return QLatin1String(system.name);
    }
    if (bits == kNone)
        return u"clNone"_s;
    if (bits == kDefault)
        return u"clDefault"_s;
    // Any other readable value, including 0x02 colours, is written as $ and eight upper-case
    // digits.
    return u"$"_s + u"%1"_s.arg(bits, 8, 16, QLatin1Char('0')).toUpper();
}

} // namespace brivane::platform
