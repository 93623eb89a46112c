// Window creation: the steps create() runs in their fixed order, from the
// colour depth check to the end of the start-up.
#include "shell/MainWindow.h"

#include "agenda/widgets/AgendaController.h"
#include "agenda/widgets/CalendarMarker.h"
#include "agenda/widgets/TodayTab.h"
#include "contacts/widgets/ContactsController.h"
#include "contacts/widgets/ContactsTab.h"
#include "documents/widgets/DocumentsController.h"
#include "documents/widgets/ReportController.h"
#include "exchange/widgets/ExchangeCommands.h"
#include "notes/widgets/NotesTab.h"
#include "platform/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/TrayIcon.h"
#include "reminders/widgets/ReminderController.h"
#include "shell/AccessController.h"
#include "shell/ServerPasswordDialog.h"
#include "shell/TopBar.h"
#include "store/ArchiveLocation.h"
#include "store/ChangeWatch.h"
#include "store/ArchiveStartup.h"
#include "store/ServerLogin.h"
#include "store/widgets/BackupCommands.h"
#include "shell/OptionsController.h"
#include "shell/OptionsTab.h"
#include "to_do/widgets/ToDoTab.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::shell {

using platform::MessageBox;

bool MainWindow::create()
{
    // The tray icon is there from the start, also while a start-up question
    // waits.
    m_tray->show();
    // Window creation in its fixed order: each step reads what the steps
    // before it left behind (the archive folder, the open archive, the
    // loaded settings, today's query). A step that answers false ends the
    // process with exitCode().
    using Step = bool (MainWindow::*)();
    // Steps are member pointers called through this->*step. A new step must sit after every step
    // whose state it reads; for example, runListQueries follows loadGroupLists, which gives notes
    // and to-do their database.
    static constexpr Step steps[] = {
        &MainWindow::checkColourDepth,
        &MainWindow::initialiseState,     // filter lists, folders, path limit, viewed date
        &MainWindow::openArchive,         // Net.txt, pending restore, open, create and upgrade
        &MainWindow::writeContactColumnLayoutDefaults,
        &MainWindow::loadStartupSettings,
        &MainWindow::purgeExpiredTasks,
        &MainWindow::loadGroupLists,
        &MainWindow::applyCreationSettings, // scale, clock, tabs and start tab, hints, memorised groups
        &MainWindow::applyStartupLock,
        &MainWindow::runTodayQuery,
        &MainWindow::sizeWindow,
        &MainWindow::runDayStartCheck,
        &MainWindow::editorSettingsLoad,
        &MainWindow::runListQueries,
        &MainWindow::showArchiveFolder,
        &MainWindow::showSoundLabel,
        &MainWindow::finishStartup,
    };
    for (Step step : steps) {
        // The first false step stops the loop, so no later step runs. A failure in openArchive,
        // for example, leaves m_startupFinished false and the change watch never started.
        if (!(this->*step)()) {
            // A read that met a damaged page fails its step; the check
            // then names the damage.
            if (m_archive.isOpen() && !m_archive.waitForCheck(&m_checkRefusal)) {
                refuseCheckedArchive();
                return false;
            }
            return false;
        }
    }
    // Every step passed, but the background check may already have failed. During creation the
    // whenChecked callback only stores that message, so it is shown here.
    if (!m_checkRefusal.isEmpty()) {
        refuseCheckedArchive();
        return false;
    }
    return true;
}

// Marks the window busy and stops every timer before the warning, so no tick, alarm, tray click or
// pending change acts while the message waits. During creation create() then returns false; after
// start-up terminate(1) ends the process here.
void MainWindow::refuseCheckedArchive()
{
    m_busy = true;
    m_clockTimer->stop();
    m_alarmCheckTimer->stop();
    m_returnTimer->stop();
    m_appearTimer->stop();
    hide();
    MessageBox::warning(this, m_checkRefusal);
    m_exitCode = 1;
    if (m_startupFinished)
        terminate(1);
}

// Passes at once with no primary screen or a depth above 8 bits. For example, 16 passes and 8
// asks. While the question is open the tray is hidden and the alarm and return timers are stopped.
// A Yes brings back the return timer and the tray; any other answer ends with exit code 0.
bool MainWindow::checkColourDepth()
{
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen || screen->depth() > 8)
        return true;
    m_tray->hide();
    m_alarmCheckTimer->stop();
    m_returnTimer->stop();
    const auto answer = MessageBox::warningQuestion(
        this, u"The correct execution of Brivane Organizer requires that Windows is set to more than "
                             "256 colors.\rDo you want to continue running Brivane Organizer?"_s);
    if (answer != MessageBox::Answer::Yes) {
        m_exitCode = 0;
        return false;
    }
    m_returnTimer->start();
    m_tray->show();
    return true;
}

// The program folder comes first: the agenda is given it, and the default archive folder is
// derived from it. A positive excess is how many characters too long that path is; an excess of 12
// asks for an install path shorter by at least 12 characters. This is a normal exit with code 0.
bool MainWindow::initialiseState()
{
    m_programFolder = store::ArchiveLocation::programFolder();
    m_agenda->setProgramFolder(m_programFolder);
    m_defaultFolder = store::ArchiveLocation::defaultArchiveFolder(m_programFolder);
    if (const int excess = store::ArchiveLocation::excessLength(m_defaultFolder); excess > 0) {
        m_alarmCheckTimer->stop();
        m_clockTimer->stop();
        m_busy = true;
        MessageBox::warning(this, u"The path where you're trying to run me is too long:\r\n"_s
                                      + m_programFolder + u"\r\n\r\n"_s
                                      + u"You need to install me in another shorter by at least "_s
                                      + QString::number(excess) + u" characters."_s);
        m_exitCode = 0;
        return false;
    }
    // The agenda opens on the platform clock's today.
    m_agenda->viewDate(platform::Clock::instance().today());
    m_tray->setImage(4);
    return true;
}

bool MainWindow::openArchive()
{
    // The net file is looked for in the default folder; the refresh-all button is visible only
    // when it is present.
    const bool netFilePresent = store::ArchiveLocation::readNetFile(m_defaultFolder).present;
    m_topBar->refreshAllButton()->setVisible(netFilePresent);

    // ArchiveStartup calls back into the window through these hooks: before opening, when the
    // shared folder is missing, when the net file is refused, and for a server password.
    store::ArchiveStartup startup;
    startup.beforeOpen = [this](const QString& folder) {
        store::widgets::BackupCommands::swapPendingRestore(this, folder);
    };
    // Runs when the named shared folder is missing and the default one was used. The alarm timer
    // restarts only if it was running before; the return timer stays stopped. Yes keeps the net
    // file for the next start, and any other answer drops it.
    startup.onMissingSharedFolder = [this](const QString& named, const QString& fallback) {
        const bool alarmWasOn = m_alarmCheckTimer->isActive();
        m_alarmCheckTimer->stop();
        m_returnTimer->stop();
        m_busy = true;
        const auto answer = MessageBox::question(
            this, u"I have not found the archive folder ("_s + named
                      + u"), so I went back to default folder ("_s + fallback
                      + u"). Do I look for it at the next reboot?"_s);
        if (answer != MessageBox::Answer::Yes)
            MessageBox::information(this, u"Ok, from now I will work in the default folder!"_s);
        m_busy = false;
        if (alarmWasOn)
            m_alarmCheckTimer->start();
        return answer == MessageBox::Answer::Yes ? store::ArchiveStartup::NetFileChoice::Keep
                                                 : store::ArchiveStartup::NetFileChoice::Drop;
    };

    startup.onNetFileRefused = [this](const QString& message) {
        // m_busy is set around the message so tray clicks and pending archive changes wait for it.
        m_busy = true;
        MessageBox::warning(this, message);
        m_busy = false;
    };

    // A server that wants a password libpq's own files do not hold: the
    // keyring, else the user.
    startup.passwordFor = [this](const store::ServerAddress& server) {
        // ServerLogin is handed the dialog as its way to ask; it passes the server name and a
        // failure text, and the window stays busy until a password is returned.
        m_busy = true;
        const QString password =
            store::ServerLogin([this](const QString& name, const QString& failure) {
                return ServerPasswordDialog::ask(this, name, failure);
            }).passwordFor(server);
        m_busy = false;
        return password;
    };

    // The quick check of every page runs beside the start-up, which reads
    // only; every write waits for its verdict.
    startup.checkInBackground = true;
    store::ArchiveStartup::Outcome outcome;
    QString error;
    // When the archive cannot be opened, startup's error text is shown and the exit code is 1.
    // m_busy stays set because create() ends here.
    if (!startup.open(m_archive, m_programFolder, outcome, &error)) {
        m_busy = true;
        MessageBox::warning(this, error);
        m_exitCode = 1;
        return false;
    }
    // A passed check is ignored, and only the first refusal is kept: a later failure never
    // replaces a message already stored.
    m_archive.whenChecked(this, [this](bool passed, const QString& message) {
        if (passed || !m_checkRefusal.isEmpty())
            return;
        m_checkRefusal = message;
        // During creation the last step tells it; afterwards it is told now.
        if (m_startupFinished)
            refuseCheckedArchive();
    });
    // Every controller gets the same open database here; notes and to-do get theirs later, in
    // loadGroupLists.
    m_archiveFolder = outcome.archiveFolder;
    m_sharedFolderInUse = outcome.netFilePresent;
    m_archiveReport = outcome.schema.report;
    m_options->setDatabase(m_archive.database());
    m_options->setFolders(m_programFolder, m_defaultFolder, m_archiveFolder, m_sharedFolderInUse);
    m_agenda->setDatabase(m_archive.database());
    m_documents->setDatabase(m_archive.database());
    m_reports->setDatabase(m_archive.database());
    m_exchange->setArchive(m_archive.database(), m_programFolder);
    m_reminders->setDatabase(m_archive.database());
    m_contacts->setArchive(m_archive.database(), m_archiveFolder, m_programFolder);
    m_reminders->setProgramFolder(m_programFolder);
    // The marker works from the archive's connection name, not the handle. It is rescheduled on
    // every todayRefreshed with the viewed date and the Today tab's marking options.
    m_marker = new agenda::widgets::CalendarMarker(m_agenda->todayTab()->calendar(), m_archive.connectionName(), this);
    connect(m_marker, &agenda::widgets::CalendarMarker::markingFailed, this,
            [this](const QString& message) { MessageBox::warning(this, message); });
    connect(m_agenda, &agenda::widgets::AgendaController::todayRefreshed, this, [this] {
        m_marker->schedule(m_agenda->viewedDate(), m_agenda->todayTab()->markingOptions());
    });
    return true;
}

// These wrappers have no failure path and return true only so they fit the Step signature.
bool MainWindow::writeContactColumnLayoutDefaults()
{
    m_contacts->tab()->writeDefaultLayout();
    return true;
}

bool MainWindow::loadStartupSettings()
{
    loadSettings();
    return true;
}

bool MainWindow::purgeExpiredTasks()
{
    m_agenda->purgeExpired();
    return true;
}

bool MainWindow::loadGroupLists()
{
    m_contacts->tab()->loadGroups();
    m_notesTab->setDatabase(m_archive.database());
    m_notesTab->setObjectName(u"TabSheetNote"_s);
    m_notesTab->loadGroups();
    m_toDoTab->setDatabase(m_archive.database());
    m_toDoTab->setProgramFolder(m_programFolder);
    m_toDoTab->loadGroups();
    return true;
}

bool MainWindow::applyStartupLock()
{
    m_access->applyAtCreation();
    return true;
}

bool MainWindow::runTodayQuery()
{
    m_agenda->refreshToday();
    return true;
}

// A false dayStartCheck ends start-up with exit code 0, which is a normal exit and not an error.
bool MainWindow::runDayStartCheck()
{
    if (m_reminders->dayStartCheck())
        return true;
    m_exitCode = 0;
    return false;
}

bool MainWindow::runListQueries()
{
    m_agenda->runAllLists();
    m_toDoTab->runSearch();
    m_contacts->tab()->runSearch();
    m_notesTab->runSearch();
    return true;
}

bool MainWindow::showArchiveFolder()
{
    m_optionsTab->setArchiveFolder(m_archiveFolder, m_sharedFolderInUse);
    return true;
}

bool MainWindow::showSoundLabel()
{
    m_options->updateSoundLabel();
    return true;
}

// m_startupFinished is set first, so a check verdict arriving from now on is shown at once and
// runPendingChanges may run. The change watch starts only here, so no outside change is followed
// during creation. clockTick is called directly so the clock is filled before the timer's first
// interval.
bool MainWindow::finishStartup()
{
    m_startupFinished = true;
    m_agenda->setStartupFinished(true);
    m_changeWatch->watch(m_archive.database());
    m_clockTimer->start();
    m_returnTimer->start();
    clockTick();
    return true;
}

} // namespace brivane::shell
