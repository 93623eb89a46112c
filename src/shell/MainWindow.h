#pragma once

#include "store/Archive.h"
#include "store/SettingsRecord.h"

#include <QDate>
#include <QSet>
#include <QStringList>
#include <QWidget>

class QTabWidget;
class QTimer;

namespace brivane::platform {
class TrayIcon;
}

namespace brivane::store {
class ChangeWatch;
}

namespace brivane::notes::widgets {
class NotesTab;
}

namespace brivane::documents::widgets {
class DocumentsController;
class ReportController;
} // namespace brivane::documents::widgets

namespace brivane::to_do::widgets {
class ToDoTab;
}

namespace brivane::exchange::widgets {
class ExchangeCommands;
}

namespace brivane::store::widgets {
class MigrationNotice;
}

namespace brivane::agenda::widgets {
class AgendaController;
class CalendarMarker;
}

namespace brivane::contacts::widgets {
class ContactsController;
}

namespace brivane::reminders::widgets {
class ReminderController;
}

namespace brivane::ui {
class SectionTab;
} // namespace brivane::ui

namespace brivane::themes {
struct LedOptions;
}

namespace brivane::themes::widgets {
class ThemeController;
}

namespace brivane::shell {

class AccessController;
class OptionsController;
class OptionsTab;
class SpecialMenu;
class TopBar;

// The main window: builds the nine tabs, opens the archive and applies the
// settings in a fixed order, keeps itself in the tray or reveals itself,
// runs the clock, and ends the process.
class MainWindow : public QWidget
{
    Q_OBJECT

public:
    enum Tab { TabOneShot, TabYearly, TabMonthly, TabWeekly, TabToday, TabContacts, TabNotes, TabToDo, TabOptions };

    explicit MainWindow(QStringList arguments, QWidget* parent = nullptr);
    ~MainWindow() override;

    // Runs every window-creation step. False means the process must end now
    // with exitCode() (a refused start, an archive that cannot be used).
    bool create();
    int exitCode() const { return m_exitCode; }

    // Schedules the window reveal for the next pass of the event loop.
    void requestReveal();
    void refreshAll();
    // The quit sequence of "Terminate", Esc and the tray menu.
    void quit();
    // Another start asked this copy to come forward.
    void activate();
    void showError(const QString& message);

    QString archiveFolder() const { return m_archiveFolder; }
    QString programFolder() const { return m_programFolder; }
    const store::SettingsRecord& settings() const { return m_settings; }
    QDate viewedDate() const;
    bool isBusy() const { return m_busy; }
    bool isStartupFinished() const { return m_startupFinished; }
    bool isFirstShowPending() const { return m_firstShowPending; }
    platform::TrayIcon* tray() const { return m_tray; }
    QTabWidget* tabs() const { return m_tabs; }

Q_SIGNALS:
    void terminated();
    // The day change ran for `day`: its purge and day-start check. After a
    // sleep over several dates it runs once for each, in order.
    void dayChangeRan(const QDate& day);

protected:
    void changeEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildWindow();
    // Backup and restore, the repository, the special menu, the lock and
    // read-only mode, the visible tabs and the migration notice.
    void buildArchiveCare();
    void buildTimers();
    void buildOptions();
    void buildDocuments();
    void buildExchange();

    // Window creation steps, in the order create() runs them; false ends
    // the process.
    bool checkColourDepth();
    bool initialiseState();
    bool openArchive();
    bool writeContactColumnLayoutDefaults();
    bool loadStartupSettings();
    bool purgeExpiredTasks();
    bool loadGroupLists();
    bool applyCreationSettings();
    bool applyStartupLock();
    bool runTodayQuery();
    bool sizeWindow();
    bool runDayStartCheck();
    bool editorSettingsLoad();
    bool runListQueries();
    bool showArchiveFolder();
    bool showSoundLabel();
    bool finishStartup();

    // Reloads the settings record and applies it to the window.
    void loadSettings();
    // The side calendar's kind marks in the section colours.
    void paintCalendarMarks(const QStringList& sectionColors, const themes::LedOptions& leds);

    // Lists.
    void openAttachment(const QString& attachment);
    void showContactLink(const QString& link);

    // Lifecycle.
    void launchCheck();
    void reveal();
    void firstShow();
    void clockTick();
    void dayChangeTest();
    // After the clock leapt forward (sleep, a suspended virtual machine):
    // the day changes of the dates passed and one notice of missed alarms.
    void catchUpClockLeap(const QDateTime& now);
    void tabChanged(int index);
    // Brings a section to the front when the strip shows it; a hidden
    // section leaves the tab on screen where it is.
    void showTab(int tab);
    // The default and smallest size: 670 by 592, taller by what a theme's
    // title picture adds to the title bar.
    QSize minimumWindowSize() const;
    void titleBarHeightChanged(int height);
    static constexpr int kStandardTitleBarHeight = 30;
    void iconize();
    void minimizeToTaskbar();
    void toggleMaximised();
    void setDefaultSize();
    void updateDefaultSizeButton();
    void terminate(int code = 0);
    // The archive failed the page check that ran in the background: told
    // with the message that refuses it, then the process ends.
    void refuseCheckedArchive();
    QColor sectionColor(int tab) const;
    static QString clockFormatFor(bool ampm);

    void runAlarmListQuery();
    void alarmTick();

    // Live refresh: what other machines change in the archive.
    void buildChangeWatch();
    void followArchiveChanges(const QStringList& tables);
    // Runs the changes that waited, unless the user is still in a dialog,
    // a message or a menu.
    void runPendingChanges();
    bool userIsInDialog() const;

    QStringList m_arguments;
    bool m_startsInTray = false; // --tray: stays in the tray like "Start minimized"
    int m_exitCode = 0;
    QString m_programFolder;
    QString m_defaultFolder;
    QString m_archiveFolder;
    bool m_sharedFolderInUse = false;
    store::Archive m_archive;
    store::SettingsRecord m_settings;
    QString m_clockFormat;
    QStringList m_archiveReport;
    QDate m_lastDaySeen;
    int m_scalePercent = 100;
    bool m_busy = false;
    bool m_minimised = true;
    bool m_revealGuard = true;
    bool m_firstShowPending = true;
    int m_titleBarExtra = 0; // what the title picture adds to the standard bar
    bool m_startupFinished = false;
    QString m_checkRefusal; // why the archive failed its page check
    bool m_locked = false;
    bool m_settingsLoaded = false;
    bool m_startMaximised = false;
    bool m_flashOn = false;
    int m_activeSection = TabToday;

    TopBar* m_topBar = nullptr;
    QTabWidget* m_tabs = nullptr;
    agenda::widgets::AgendaController* m_agenda = nullptr;
    reminders::widgets::ReminderController* m_reminders = nullptr;
    agenda::widgets::CalendarMarker* m_marker = nullptr;
    contacts::widgets::ContactsController* m_contacts = nullptr;
    notes::widgets::NotesTab* m_notesTab = nullptr;
    to_do::widgets::ToDoTab* m_toDoTab = nullptr;
    shell::OptionsTab* m_optionsTab = nullptr;
    shell::OptionsController* m_options = nullptr;
    documents::widgets::DocumentsController* m_documents = nullptr;
    documents::widgets::ReportController* m_reports = nullptr;
    exchange::widgets::ExchangeCommands* m_exchange = nullptr;
    platform::TrayIcon* m_tray = nullptr;
    SpecialMenu* m_specialMenu = nullptr;
    AccessController* m_access = nullptr;
    store::widgets::MigrationNotice* m_migration = nullptr;
    themes::widgets::ThemeController* m_theme = nullptr;
    store::ChangeWatch* m_changeWatch = nullptr;
    QSet<QString> m_pendingChanges; // changed tables not shown yet

    QTimer* m_clockTimer = nullptr;
    QTimer* m_alarmCheckTimer = nullptr;
    QTimer* m_returnTimer = nullptr;
    QTimer* m_appearTimer = nullptr;
    QTimer* m_flashTimer = nullptr;
};

} // namespace brivane::shell
