/*
 * Builds the theme state the program uses. builtin gives the state of the built-in theme.
 * applyThemeFolder lays one theme folder's pictures, title bar, fonts and section colours on top
 * of the current state and collects text problems in state.problems.
 */
#include "themes/ThemeState.h"

#include "themes/BuiltinArt.h"
#include "themes/PictureFile.h"
#include "themes/SectionColorsFile.h"
#include "themes/ThemeFolder.h"
#include "themes/ThemeText.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brivane::themes {

ThemeState ThemeState::builtin()
{
    ThemeState state;
    state.pictures = builtinButtonPictures();
    QStringList ignored;
    // Problems found in the built-in lines are discarded.
    state.fonts = parseFontsLines(completeFontsLines(builtinFontsLines()), u"Fonts.txt"_s, ThemeFonts(),
                                  &ignored);
    state.sectionColors = builtinSectionColors();
    state.twoPictures = holdsTwoPictures(state.pictures.picture(u"today.hint"_s));
    return state;
}

void applyThemeFolder(const QString& folder, const QString& defaultFolder, ThemeState& state)
{
    state.problems.clear();
    // Missing Fonts and Colors files are created only in a folder that exists.
    if (QFileInfo(folder).isDir())
        completeThemeFiles(folder);
    const QDir dir(folder);
    applyButtonFiles(folder, state.pictures);
    state.titleBar = readTitleBar(folder);

    bool found = false;
    const QStringList lines = readThemeLines(dir.filePath(u"Fonts.txt"_s), &found);
    state.fontsFound = found;
    if (found) {
        // Parsed on top of the current fonts, so values the file lacks keep the previous theme's
        // values.
        state.fonts = parseFontsLines(completeFontsLines(lines), u"Fonts.txt"_s, state.fonts,
                                      &state.problems);
    } else {
        // Without a Fonts.txt, only the title and tabs fonts are reset; the other fields stay as
        // they were.
        state.fonts.title = {u"Arial"_s, 11, u"clBlack"_s};
        state.fonts.tabs = {u"Arial"_s, 10, u"clBlack"_s};
    }

    bool colorsFound = false;
    const QStringList colors = readSectionColors(dir.filePath(u"Colors.clr"_s), state.sectionColors,
                                                 &state.problems, &colorsFound);
    // Without a Colors.clr, all nine colours go back to the built-in ones, not the previous
    // theme's.
    state.sectionColors = colorsFound ? colors : builtinSectionColors();

    // Recomputed after applyButtonFiles, so it reads the folder's today.hint picture.
    state.twoPictures = holdsTwoPictures(state.pictures.picture(u"today.hint"_s));
    const QString map = QDir(defaultFolder).filePath(u"contact_map.bmp"_s);
    // Adds contact_map.bmp to an existing default folder that lacks it, using the picture now
    // held.
    if (QFileInfo(defaultFolder).isDir() && !QFileInfo::exists(map))
        saveThemePicture(state.pictures.picture(u"contact.map"_s), map);
}

} // namespace brivane::themes
