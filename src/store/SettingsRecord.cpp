/*
 * Supplies fixed lists for the settings record: the default section colours, in the same order as
 * their column names, and the date format and scale choices. It also maps the sound and popup
 * choices to one-letter codes and back.
 */
#include "store/SettingsRecord.h"

using namespace Qt::StringLiterals;

namespace brivane::store {

QStringList SettingsRecord::defaultSectionColors()
{
    return {u"$00A6A6D2"_s, u"$00A7E3F5"_s, u"$0058A554"_s,
            u"$00BC8F07"_s, u"$00CE9D9D"_s, u"$009A9A4E"_s,
            u"$00AEAEAE"_s, u"$00BADCF8"_s, u"$0053A9FF"_s};
}

// Index i here pairs with index i of defaultSectionColors(); both lists hold nine entries.
QStringList SettingsRecord::sectionColorColumns()
{
    return {u"ShotColor"_s,    u"YearColor"_s,    u"MonthColor"_s,
            u"WeekColor"_s,    u"TodayColor"_s,   u"ContactColor"_s,
            u"NotesColor"_s,   u"TodoColor"_s,    u"UserColor"_s};
}

// Four codes stand for the two flags: both gives "2", sound only "Y", popup only "V", neither "N".
QString soundonCode(bool sound, bool popup)
{
    if (sound && popup)
        return u"2"_s;
    if (sound)
        return u"Y"_s;
    if (popup)
        return u"V"_s;
    return u"N"_s;
}

// The readers accept only these codes; any other text counts as neither sound nor popup.
bool soundonHasSound(const QString& code)
{
    return code == QLatin1String("Y") || code == QLatin1String("2");
}

bool soundonHasPopup(const QString& code)
{
    return code == QLatin1String("V") || code == QLatin1String("2");
}

QStringList oneShotDateFormats()
{
    return {u"d mmmm yyyy"_s,       u"dd mmmm yyyy"_s, u"dd/mm/yyyy"_s,
            u"dddd d mmmm yyyy"_s,  u"dddd dd mmmm yyyy"_s,
            u"mm/dd/yyyy"_s,        u"mmmm dd, yyyy"_s};
}

QStringList yearlyDateFormats()
{
    return {u"d mmmm"_s, u"dd mmmm"_s, u"dd/mm"_s,
            u"mm/dd"_s,  u"mmmm d"_s,  u"mmmm dd"_s};
}

QStringList scaleEntries()
{
    // Scale choices as text, 100 to 150 in steps of 10.
    return {u"100"_s, u"110"_s, u"120"_s,
            u"130"_s, u"140"_s, u"150"_s};
}

} // namespace brivane::store
