/*
 * Manages theme folders under the program folder's "themes" directory: locating and listing them,
 * filling in missing Fonts and Colors files, writing the built-in "default" theme, and importing
 * and deleting themes. prepareThemes makes sure a complete default theme exists and chooses which
 * theme to use. The name "default" is reserved, and deleteTheme refuses it in any case.
 */
#include "themes/ThemeFolder.h"

#include "themes/BuiltinArt.h"
#include "themes/FontsFile.h"
#include "themes/PictureFile.h"
#include "themes/SectionColorsFile.h"
#include "themes/ThemeText.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brivane::themes {

QString themesFolder(const QString& programFolder)
{
    return QDir(programFolder).filePath(u"themes"_s);
}

QString themeFolder(const QString& programFolder, const QString& name)
{
    return QDir(themesFolder(programFolder)).filePath(name);
}

QStringList installedThemes(const QString& programFolder)
{
    // Only directory names are returned, sorted without regard to case; "default" is listed like
    // any other.
    return QDir(themesFolder(programFolder)).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name | QDir::IgnoreCase);
}

bool isValidThemeFolder(const QString& folder)
{
    // Both files must exist as regular files; no other file is checked.
    const QDir dir(folder);
    return QFileInfo(dir.filePath(u"Fonts.txt"_s)).isFile()
           && QFileInfo(dir.filePath(u"Colors.clr"_s)).isFile();
}

void completeThemeFiles(const QString& folder)
{
    const QDir dir(folder);
    const QString fonts = dir.filePath(u"Fonts.txt"_s);
    const QString colors = dir.filePath(u"Colors.clr"_s);
    // Each .def copy is made after its .txt or .clr file is ensured, so the copy source exists.
    // Files already present are never overwritten.
    if (!QFileInfo::exists(fonts))
        writeThemeLines(fonts, builtinFontsLines());
    copyIfMissing(fonts, dir.filePath(u"Fonts.def"_s));
    if (!QFileInfo::exists(colors))
        writeSectionColors(colors, builtinSectionColors());
    copyIfMissing(colors, dir.filePath(u"Colors.def"_s));
}

bool writeDefaultTheme(const QString& programFolder, const ButtonPictures& pictures)
{
    const QString folder = themeFolder(programFolder, u"default"_s);
    if (!QDir().mkpath(folder))
        return false;
    const QDir dir(folder);
    // The && chain stops at the first failed write, leaving the later text files unwritten.
    bool ok = writeThemeLines(dir.filePath(u"Fonts.txt"_s), builtinFontsLines())
              && writeThemeLines(dir.filePath(u"Fonts.def"_s), builtinFontsLines())
              && writeSectionColors(dir.filePath(u"Colors.clr"_s), builtinSectionColors())
              && writeSectionColors(dir.filePath(u"Colors.def"_s), builtinSectionColors());
    // The preview is saved as an 8-bit indexed BMP whatever happened above. The save comes before
    // && ok, so it always runs.
    ok = builtinPreview(builtinSectionColors())
             .convertToFormat(QImage::Format_Indexed8)
             .save(dir.filePath(u"preview.bmp"_s), "BMP")
         && ok;
    QList<QPair<QString, QString>> files; // file, role
    for (const char* bar : {"about", "fix", "refresh", "iconize", "minimize", "maximize", "kill"})
        files.append({u"bo_%1.bmp"_s.arg(QLatin1String(bar)), u"bar."_s + QLatin1String(bar)});
    for (const char* command : {"add", "del", "mod", "exp", "chk", "origin", "back", "next", "today", "cal"})
        files.append({u"date_%1.bmp"_s.arg(QLatin1String(command)),
                      u"today."_s + QLatin1String(command)});
    files.append({u"date_dup.bmp"_s, u"day.dup"_s});
    for (const char* command : {"add", "del", "mod", "imp", "exp", "dup", "email", "phone", "web", "map"})
        files.append({u"contact_%1.bmp"_s.arg(QLatin1String(command)),
                      u"contact."_s + QLatin1String(command)});
    files.append({u"invert.bmp"_s, u"contact.invert"_s});
    for (const char* command :
         {"add", "del", "mod", "hidelist", "save", "imp", "exp", "breakline", "format", "restore", "find"})
        files.append({u"note_%1.bmp"_s.arg(QLatin1String(command)),
                      u"note."_s + QLatin1String(command)});
    for (const char* command : {"add", "del", "mod", "dup", "exp", "chk"})
        files.append({u"todo_%1.bmp"_s.arg(QLatin1String(command)),
                      u"todo."_s + QLatin1String(command)});
    files.append({u"print.bmp"_s, u"today.print"_s});
    files.append({u"help_hint.bmp"_s, u"today.hint"_s});
    files.append({u"help_manual.bmp"_s, u"option.manual"_s});
    files.append({u"help_web.bmp"_s, u"option.web"_s});
    files.append({u"piggy.bmp"_s, u"option.piggy"_s});
    files.append({u"fb.bmp"_s, u"option.fb"_s});
    // key.bmp last: its presence marks a complete default theme.
    files.append({u"key.bmp"_s, u"option.keyopen"_s});
    // Roles with no picture are skipped without counting as a failure. The save comes before &&
    // ok, so an earlier failure does not stop later pictures.
    for (const auto& [file, role] : files) {
        const QImage image = pictures.picture(role);
        if (!image.isNull())
            ok = saveThemePicture(image, dir.filePath(file)) && ok;
    }
    return ok;
}

QString prepareThemes(const QString& programFolder, const QString& themeName, const ButtonPictures& pictures)
{
    const QString defaultFolder = themeFolder(programFolder, u"default"_s);
    // The default theme is written again when its folder or its key.bmp is missing, which also
    // covers a write that stopped part way.
    if (!QFileInfo(defaultFolder).isDir() || !QFileInfo::exists(QDir(defaultFolder).filePath(u"key.bmp"_s)))
        writeDefaultTheme(programFolder, pictures);
    // An empty, path-like or reserved name, or one whose folder is gone, falls back to "default".
    if (!isDeletableThemeName(themeName) || !QFileInfo(themeFolder(programFolder, themeName)).isDir())
        return u"default"_s;
    return themeName;
}

bool isDeletableThemeName(const QString& name)
{
    // Rejects blank names, any slash or backslash, any "..", a lone ".", and "default" in any
    // case. For example, "Default" and "a..b" are both refused.
    return !name.trimmed().isEmpty() && !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
           && !name.contains(QLatin1String("..")) && name != QLatin1String(".")
           && name.compare(QLatin1String("default"), Qt::CaseInsensitive) != 0;
}

namespace {

bool removeInside(const QString& programFolder, const QString& name)
{
    // canonicalFilePath is empty for a path that doesn't exist, so a missing themes folder or
    // theme makes removal fail.
    const QString root = QFileInfo(themesFolder(programFolder)).canonicalFilePath();
    const QFileInfo target(themeFolder(programFolder, name));
    // A link named like a theme is removed as a link, never followed.
    if (target.isSymLink())
        return QFile::remove(target.filePath());
    const QString resolved = target.canonicalFilePath();
    // The resolved folder must sit directly inside the themes folder; a name resolving anywhere
    // else, including a deeper subfolder, is refused.
    if (root.isEmpty() || resolved.isEmpty() || QFileInfo(resolved).absolutePath() != root)
        return false;
    return QDir(resolved).removeRecursively();
}

} // namespace

bool deleteTheme(const QString& programFolder, const QString& name)
{
    // The name check keeps "default" out, so removeDefaultTheme is the only way to remove it.
    return isDeletableThemeName(name) && removeInside(programFolder, name);
}

bool removeDefaultTheme(const QString& programFolder)
{
    return removeInside(programFolder, u"default"_s);
}

QStringList importTheme(const QString& source, const QString& programFolder, const QString& name)
{
    QStringList failed;
    const QString target = themeFolder(programFolder, name);
    // A refused name copies nothing and reports every file of the source as failed. The exact
    // lowercase "default" is the only reserved name that passes.
    if (!isDeletableThemeName(name) && name != QLatin1String("default"))
        return QDir(source).entryList(QDir::Files);
    QDir().mkpath(target);
    // Subfolders are not listed, so they are neither copied nor reported.
    const QFileInfoList entries = QDir(source).entryInfoList(QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QFileInfo& entry : entries) {
        const QString destination = QDir(target).filePath(entry.fileName());
        // Links and entries that are not regular files are reported instead of copied.
        if (entry.isSymLink() || !entry.isFile()) {
            failed << entry.fileName();
            continue;
        }
        // QFile::copy does not overwrite, so an existing destination is removed first.
        if (QFileInfo::exists(destination) && !QFile::remove(destination)) {
            failed << entry.fileName();
            continue;
        }
        if (!QFile::copy(entry.filePath(), destination))
            failed << entry.fileName();
    }
    return failed;
}

} // namespace brivane::themes
