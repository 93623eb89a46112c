// Applying the settings record to the main window, at creation and after
// every write.
#include "shell/MainWindow.h"

#include "agenda/DateFormat.h"
#include "agenda/Purge.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Sound.h"
#include "platform/widgets/TrayIcon.h"
#include "shell/TopBar.h"
#include "shell/SpecialMenu.h"
#include "shell/TabVisibility.h"
#include "store/ArchiveCounts.h"
#include "store/ArchiveLocation.h"
#include "store/ArchiveStartup.h"
#include "store/SettingsStore.h"
#include "agenda/CalendarMarks.h"
#include "platform/ColorText.h"
#include "themes/LedOptions.h"
#include "notes/widgets/NotesTab.h"
#include "to_do/widgets/ToDoTab.h"
#include "agenda/widgets/CalendarMarker.h"
#include "agenda/widgets/LitCalendar.h"
#include "shell/OptionsController.h"
#include "themes/widgets/ThemeController.h"
#include "shell/OptionsTab.h"
#include "ui/SectionTab.h"
#include "reminders/widgets/PopupNotifier.h"
#include "contacts/widgets/ContactsTab.h"
#include "agenda/widgets/AgendaController.h"
#include "contacts/widgets/ContactsController.h"
#include "shell/DesktopCommands.h"
#include "reminders/widgets/ReminderController.h"
#include "agenda/widgets/TaskListTab.h"
#include "agenda/widgets/TodayTab.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
#include <QPointer>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QScreen>
#include <QShortcut>
#include <QSizeGrip>
#include <QStandardPaths>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace brivane::shell {

using platform::MessageBox;

// Sets up what the window needs once at creation, before any reload, and always returns true.
bool MainWindow::applyCreationSettings()
{
    const store::SettingsRecord& s = m_settings;
    // QStringList::value gives "100" when scalaIndex is outside the scale list, so a bad stored
    // index yields 100 percent rather than failing.
    m_scalePercent = store::scaleEntries().value(s.scalaIndex, u"100"_s).toInt();
    m_agenda->setScalePercent(m_scalePercent);
    m_clockFormat = clockFormatFor(s.ampm);

    // Tab visibility and start tab; the Options tab is always there.
    if (TabVisibility::apply(m_tabs, s, m_agenda->todayTab()->findChild<QWidget*>(u"SpeedButtonFollowToday"_s),
                             m_specialMenu->startTabList())) {
        // Archives of an older version mean Today by "-": saved as "4".
        m_options->fullSave();
    }
    // Hint buttons follow the stored hidetips flag from the first paint.
    m_options->setHintsHidden(s.hidetips);
    // The contacts display mode and the groups each tab last showed are restored from the record
    // loaded before this runs.
    m_contacts->tab()->applyDisplayModeSetting();
    m_contacts->tab()->applyMemorisedGroup();
    m_notesTab->applyMemorisedGroup();
    m_toDoTab->applyMemorisedGroup();
    return true;
}

// Sizes the window from the record and always returns true.
bool MainWindow::sizeWindow()
{
    // Each side is clamped to at least 100 pixels, so a stored 0 by 50 opens as 100 by 100.
    resize(qMax(m_settings.winWidth, 100), qMax(m_settings.winHeight, 100));
    // Any stored state other than "wsNormal", an empty one included, starts the window maximised.
    m_startMaximised = m_settings.winStato != QLatin1String("wsNormal");
    if (m_startMaximised)
        setWindowState(windowState() | Qt::WindowMaximized);
    // The agenda grids are refitted after the resize and maximise so they measure the final size.
    m_agenda->refitGrids();
    return true;
}

// ---------------------------------------------------------------- settings

void MainWindow::loadSettings()
{
    // Loading into a local record means a failed load leaves m_settings and m_settingsLoaded as
    // they were and applies nothing.
    store::SettingsRecord loaded;
    QString error;
    if (!store::SettingsStore(m_archive.database()).load(loaded, &error)) {
        MessageBox::warning(this, error);
        return;
    }
    m_settings = loaded;
    m_settingsLoaded = true;
    m_optionsTab->showSettings(m_settings);
    m_specialMenu->showSettings(m_settings);
    // Both samples show today's date, so the Options tab previews each stored format with a real
    // value.
    const QDate today = platform::Clock::instance().today();
    m_optionsTab->setDateSamples(agenda::formatDate(today, m_settings.dataShot),
                                 agenda::formatDate(today, m_settings.dataYear));
    // The autostart box mirrors whether the desktop starts the program at logon.
    m_optionsTab->setAutostart(DesktopCommands::autostartExists());
    m_notesTab->applySettings(m_settings);
    m_contacts->tab()->applySettings();
    // Only "Y" enables checking: the alarm list is queried at once, then the timer takes over; any
    // other value stops the timer.
    if (m_settings.timecheck == QLatin1String("Y")) {
        runAlarmListQuery();
        m_alarmCheckTimer->start();
    } else {
        m_alarmCheckTimer->stop();
    }
    // A settings write leaves the keyboard focus where the user put it.
    const QPointer<QWidget> focused = QApplication::focusWidget();
    // Re-entering the current tab re-applies its settings but can move the focus; the QPointer is
    // null if the focused widget was destroyed meanwhile, so focus is restored only when it still
    // exists.
    tabChanged(m_tabs->currentIndex());
    if (focused)
        focused->setFocus();
    // Section colours reach the calendar only when a marker exists.
    if (m_marker) {
        m_marker->setSectionColors(m_settings.sectionColors);
        paintCalendarMarks(m_settings.sectionColors, themes::LedOptions());
    }
    // Today is refreshed only once startup has finished.
    if (m_startupFinished)
        m_agenda->refreshToday();
    m_theme->repaintSectionColors();
    m_optionsTab->setSoundControlsEnabled(store::soundonHasSound(m_settings.soundon));
}

// Applies LED borders and kind colours, built from the section colours and the LED defaults, to
// the Today tab's calendar.
void MainWindow::paintCalendarMarks(const QStringList& sectionColors, const themes::LedOptions& leds)
{
    agenda::widgets::LitCalendar* calendar = m_agenda->todayTab()->calendar();
    calendar->setKindBorders(leds.border);
    calendar->setKindColors(agenda::kindColors(sectionColors, leds.defaultColors));
}

// Builds the notes editor font and colours from the record and always returns true.
bool MainWindow::editorSettingsLoad()
{
    QFont font(m_settings.fontname);
    font.setPointSize(qMax(1, m_settings.fontsize));
    // When the stored family does not resolve, the system fixed font is used with its own size,
    // not the stored one.
    if (font.family() != m_settings.fontname)
        font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    // Black text and white background are the defaults passed for colour texts that cannot be
    // read.
    m_notesTab->applyEditorSettings(font, platform::colorFromText(m_settings.fontcolor, Qt::black),
                              platform::colorFromText(m_settings.backcolor, Qt::white));
    // The save button is disabled because the editor controls now match what is stored.
    m_optionsTab->setEditorSaveEnabled(false);
    return true;
}

} // namespace brivane::shell
