#pragma once

#include "store/SettingsRecord.h"
#include "themes/FontsFile.h"
#include "themes/LedOptions.h"

#include <QSqlDatabase>
#include <QStringList>
#include <functional>

class QMenu;
class QTabWidget;
class QWidget;

namespace brivane::themes::widgets {

// What the theme controller, chooser and editor need of the window they dress.
struct ThemeHost
{
    QWidget* window = nullptr;
    QTabWidget* tabs = nullptr;
    QWidget* topBar = nullptr;
    QMenu* trayMenu = nullptr;
    std::function<QString()> programFolder;
    std::function<QString()> archiveFolder;
    std::function<QSqlDatabase()> database;
    std::function<store::SettingsRecord()> settings;
    // Reloads the settings record into the window (which repaints the
    // section colours through the controller).
    std::function<void()> reloadSettings;
    std::function<bool()> unsavedFilePrompt;
    std::function<void()> terminate;
    std::function<void()> soundChanged;
    // The title bar's height changed (a theme's title picture sets it).
    std::function<void(int height)> titleBarHeightChanged;
    // The side calendar's kind marks follow the section colours and the
    // theme's LED options.
    std::function<void(const QStringList& sectionColors, const LedOptions& leds)> calendarMarksChanged;
};

// The theme in use, as the chooser and the editor change it.
class ThemeInUse
{
public:
    virtual ~ThemeInUse() = default;

    virtual QString currentThemeName() const = 0;
    // Applies "default" and then the theme in use.
    virtual void reapply() = 0;
    // Shows fonts on the title bar and the tab strip before they are saved.
    virtual void previewFonts(const ThemeFonts& fonts) = 0;
    // Writes the nine section colours to Colors.clr of the theme in use,
    // stores them in the settings and repaints.
    virtual void useSectionColors(const QStringList& colors) = 0;
};

} // namespace brivane::themes::widgets
