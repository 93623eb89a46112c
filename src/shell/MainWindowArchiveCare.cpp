// The main window's wiring of archive care and access: backup and restore,
// the repository, the special menu with the password and the lock,
// read-only mode, the visible-tabs dialog and the migration notice.
#include "shell/MainWindow.h"

#include "agenda/widgets/AgendaController.h"
#include "contacts/widgets/ContactsController.h"
#include "contacts/widgets/ContactsTab.h"
#include "notes/widgets/NotesTab.h"
#include "platform/Shell.h"
#include "platform/widgets/MessageBox.h"
#include "reminders/widgets/ReminderController.h"
#include "shell/AccessController.h"
#include "shell/SpecialMenu.h"
#include "shell/TopBar.h"
#include "shell/VisibleTabsDialog.h"
#include "store/widgets/ArchiveCareBox.h"
#include "store/widgets/BackupCommands.h"
#include "store/widgets/MigrationNoticeDialog.h"
#include "shell/OptionsController.h"
#include "shell/OptionsTab.h"
#include "to_do/widgets/ToDoTab.h"

#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::shell {

// Builds the archive-care box and the special menu inside the Options tab, then gives the access
// controller and the migration notice their callbacks. The lambdas below read m_notesTab,
// m_agenda, m_contacts, m_reminders, m_toDoTab, m_topBar and m_tabs, so those must exist first;
// buildOptions calls this right after m_options is created.
void MainWindow::buildArchiveCare()
{
    auto* care = new store::widgets::ArchiveCareBox;
    m_specialMenu = new SpecialMenu;
    m_optionsTab->addBox(care, shell::OptionsTab::Column::Right);
    m_optionsTab->addSection(m_specialMenu);

    // The Window struct is captured by value in both lambdas, so each click builds a fresh
    // BackupCommands from the same callbacks.
    store::widgets::BackupCommands::Window backupWindow;
    backupWindow.parent = this;
    backupWindow.unsavedFilePrompt = [this] { m_notesTab->askToSaveUnsavedNote(); };
    backupWindow.refreshAll = [this] { refreshAll(); };
    backupWindow.terminate = [this] { terminate(); };
    // Backup reads the open database and writes to the desktop folder; restore below works on
    // m_archiveFolder instead.
    connect(care, &store::widgets::ArchiveCareBox::backupRequested, this, [this, backupWindow] {
        store::widgets::BackupCommands(backupWindow).backup(m_archive.database(), platform::Shell::desktopFolder());
    });
    // Autostart comes from a full-save record collected at click time, so the Options tab's
    // current state counts; only the exact text "Y" gives true.
    connect(care, &store::widgets::ArchiveCareBox::restoreRequested, this, [this, backupWindow] {
        store::widgets::BackupCommands(backupWindow)
            .restore(m_archiveFolder, platform::Shell::desktopFolder(), m_optionsTab->collectFullSave(m_settings).autostart
                                                                           == QLatin1String("Y"));
    });

    // The click goes through the access controller rather than showing m_specialMenu itself, so
    // any check the controller makes before opening also applies to this button.
    QToolButton* openSpecial = care->addCommand(u"SpeedButton_VaiSpeciale"_s, u"Open special menu"_s);
    connect(openSpecial, &QToolButton::clicked, this, [this] { m_access->openSpecialMenu(); });
    connect(m_specialMenu->addCommand(u"SpeedButton_TabShow"_s, u"Visible tabs"_s),
            &QToolButton::clicked, this, [this] {
                // The dialog gets the current tab visibility and scale. Its errors reach showError
                // through the connection made once it has opened.
                auto* dialog = VisibleTabsDialog::openDialog(m_archive.database(), m_settings.tabVisible, m_scalePercent,
                                                           sectionColor(TabOptions), this);
                connect(dialog, &VisibleTabsDialog::errorRaised, this, &MainWindow::showError);
            });
    // The window only forwards these two clicks: one to the agenda's slot, and one re-emitted as
    // the Options tab's own signal.
    connect(m_specialMenu->addCommand(u"SpeedButtonRepository"_s, u"One Shot repository"_s,
                                      u"Improve my performances storing old one shot tasks"_s),
            &QToolButton::clicked, m_agenda, &agenda::widgets::AgendaController::openRepository);
    connect(m_specialMenu->addCommand(u"SpeedButton_TimeCalculator"_s,
                                      u"Time Duration Calculator"_s,
                                      u"Calculate duration between 2 dates or 2 times"_s),
            &QToolButton::clicked, m_optionsTab, &shell::OptionsTab::timeCalculatorRequested);

    // AccessController reaches the window only through these callbacks, each run at call time. For
    // example, database() is fetched anew on every call.
    AccessController::Window access;
    access.widget = this;
    access.tabs = m_tabs;
    access.todayTab = TabToday;
    access.optionsTab = TabOptions;
    access.database = [this] { return m_archive.database(); };
    access.fullSave = [this] { m_options->fullSave(); };
    access.loadSettings = [this] { loadSettings(); };
    access.saveColumn = [this](const QString& column, const QVariant& value) { m_options->saveColumn(column, value); };
    access.unsavedFilePrompt = [this] { m_notesTab->askToSaveUnsavedNote(); };
    access.tabChange = [this](int index) { tabChanged(index); };
    access.sectionColor = [this](int tab) { return sectionColor(tab); };
    // Locking reaches the agenda, contacts and reminders, and m_locked keeps it for the window.
    // Read-only reaches the agenda, contacts, notes and to-do. Both lists are spelled out here, so
    // a new section follows only if it is added to them.
    access.setLocked = [this](bool locked) {
        m_locked = locked;
        m_agenda->setLocked(locked);
        m_contacts->tab()->setLocked(locked);
        m_reminders->setLocked(locked);
    };
    access.setReadOnly = [this](bool readOnly) {
        m_agenda->setReadOnly(readOnly);
        m_contacts->tab()->setReadOnly(readOnly);
        m_notesTab->setReadOnly(readOnly);
        m_toDoTab->setReadOnly(readOnly);
    };
    // The controller can ask whether the reminders put a look-ahead off, then run it; false is
    // passed to runLookAhead as it stands.
    access.isLookAheadDeferred = [this] { return m_reminders->isLookAheadDeferred(); };
    access.runDeferredLookAhead = [this] { m_reminders->runLookAhead(false); };
    m_access = new AccessController(m_settings, m_specialMenu, access, this);

    // owed reads migrationinfo on each call, so a loadSettings call changes what the notice sees.
    // The colour follows whichever tab is current at that moment.
    store::widgets::MigrationNotice::Window notice;
    notice.widget = this;
    notice.messageButton = m_topBar->migrationButton();
    notice.database = [this] { return m_archive.database(); };
    notice.owed = [this] { return m_settings.migrationinfo; };
    notice.loadSettings = [this] { loadSettings(); };
    notice.showError = [this](const QString& message) { showError(message); };
    notice.color = [this] { return sectionColor(m_tabs->currentIndex()); };
    m_migration = new store::widgets::MigrationNotice(notice, this);
}

} // namespace brivane::shell
