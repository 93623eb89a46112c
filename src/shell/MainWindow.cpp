/*
 * Drives the main window through its life: it builds the tabs, timers and options, reveals itself
 * or stays in the tray, runs a one-second clock that drives day changes and alarms, and tears down
 * in a set order. Repeating 1 ms timers push the launch and reveal work onto the event loop and
 * keep retrying until a pass succeeds and stops its timer. m_busy, m_revealGuard and
 * m_firstShowPending block re-entry while dialogs run nested event loops. Quitting goes through
 * the notes and alarm prompts before terminate() stops the timers and leaves the event loop.
 */
#include "shell/MainWindow.h"

#include "agenda/DateFormat.h"
#include "agenda/Purge.h"
#include "cli/StartArguments.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/Resources.h"
#include "platform/widgets/Sound.h"
#include "platform/widgets/TrayIcon.h"
#include "shell/TopBar.h"
#include "shell/TabVisibility.h"
#include "shell/AccessController.h"
#include "store/widgets/MigrationNoticeDialog.h"
#include "store/ArchiveCounts.h"
#include "store/ChangeWatch.h"
#include "store/ArchiveLocation.h"
#include "store/ArchiveStartup.h"
#include "store/SettingsStore.h"
#include "agenda/CalendarMarks.h"
#include "platform/ColorText.h"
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
#include "documents/widgets/DocumentsController.h"
#include "documents/widgets/ReportController.h"
#include "exchange/widgets/ExchangeCommands.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFontDatabase>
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

QString MainWindow::clockFormatFor(bool ampm)
{
    return ampm ? u"dddd d mmmm yyyy - hh:mm:ss am/pm"_s : u"dddd d mmmm yyyy - hh:mm:ss"_s;
}

MainWindow::MainWindow(QStringList arguments, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint), m_arguments(std::move(arguments)),
      m_archive(u"BOARC"_s)
{
    setObjectName(u"TMainForm"_s);
    // Options such as --tray are this start's own; the day-start check
    // reads the first of the remaining arguments.
    const cli::StartRequest start = cli::parseStartRequest(m_arguments);
    m_arguments = start.windowArguments;
    m_startsInTray = start.inTray;
    setWindowTitle(u"Brivane Organizer"_s);
    setWindowIcon(platform::TrayIcon::imageIcon(0));
    platform::ensureResources();
    m_clockFormat = clockFormatFor(false);
    // Starting at today means the first clock tick finds no day change unless midnight passes.
    m_lastDaySeen = platform::Clock::instance().today();
    buildWindow();
    buildTimers();
    buildOptions();
    buildChangeWatch();
}

MainWindow::~MainWindow()
{
    // The change watch stops first so no poll reaches a controller whose database is being
    // detached. Every controller then drops its connection handle before m_archive.close().
    m_changeWatch->stop();
    // The result sets go before the connection they were read from.
    m_agenda->clearResults();
    m_agenda->setDatabase(QSqlDatabase());
    m_documents->setDatabase(QSqlDatabase());
    m_reports->setDatabase(QSqlDatabase());
    m_exchange->setArchive(QSqlDatabase(), QString());
    m_toDoTab->clearResults();
    m_toDoTab->setDatabase(QSqlDatabase());
    m_contacts->clear();
    m_notesTab->setDatabase(QSqlDatabase());
    m_reminders->setDatabase(QSqlDatabase());
    m_options->setDatabase(QSqlDatabase());
    m_archive.close();
}

void MainWindow::buildTimers()
{
    const auto makeTimer = [this](const char* name, int interval, bool singleShot) {
        auto* timer = new QTimer(this);
        timer->setObjectName(QLatin1String(name));
        timer->setInterval(interval);
        timer->setSingleShot(singleShot);
        return timer;
    };
    m_clockTimer = makeTimer("TimerOrologio", 1000, false);
    m_alarmCheckTimer = makeTimer("TimerContolloOrario", 1000, false);
    // The return and appear timers repeat every millisecond instead of firing once. launchCheck
    // and reveal return early while busy or before the settings load, and each stops its own timer
    // only after a pass that did its work, so a blocked pass is simply tried again.
    m_returnTimer = makeTimer("TimerRitorna", 1, false);
    m_appearTimer = makeTimer("TimerAppari", 1, false);
    m_flashTimer = makeTimer("TimerFlashTempo", 1000, false);
    connect(m_clockTimer, &QTimer::timeout, this, &MainWindow::clockTick);
    connect(m_alarmCheckTimer, &QTimer::timeout, this, &MainWindow::alarmTick);
    connect(m_returnTimer, &QTimer::timeout, this, &MainWindow::launchCheck);
    connect(m_appearTimer, &QTimer::timeout, this, &MainWindow::reveal);
    // Blinks the time-check label once a second while the quit question waits; quit starts and
    // stops this timer and then clears the alert.
    connect(m_flashTimer, &QTimer::timeout, this, [this] {
        m_flashOn = !m_flashOn;
        m_optionsTab->setTimeCheckLabelAlert(m_flashOn);
    });
}

// ---------------------------------------------------------------- lifecycle

void MainWindow::requestReveal()
{
    // While busy nothing is scheduled; a pinned window that is not minimised is left as it is.
    if (m_busy)
        return;
    if (!m_topBar->pinButton()->isChecked() || m_minimised)
        m_appearTimer->start();
}

void MainWindow::activate()
{
    if (m_busy)
        return;
    raise();
    requestReveal();
}

void MainWindow::showError(const QString& message)
{
    MessageBox::warning(this, message);
}

void MainWindow::launchCheck()
{
    // Returns without stopping the timer, so the check repeats every millisecond until the
    // settings are loaded and nothing is busy.
    if (m_busy || !m_settingsLoaded)
        return;
    // There are three outcomes. A normal start schedules the reveal. A minimised or --tray start
    // with no tray shows the window minimised. Otherwise the window stays hidden behind the tray
    // icon.
    if (m_settings.minimized != QLatin1String("Y") && !m_startsInTray) {
        requestReveal();
    } else if (!m_tray->isAvailable()) {
        // Without a tray the program would run invisibly: show it minimised.
        m_returnTimer->stop();
        if (!m_tray->isBlinking())
            m_tray->setImage(0);
        if (m_firstShowPending)
            firstShow();
        showMinimized();
        return;
    }
    if (!m_tray->isBlinking())
        m_tray->setImage(0);
    m_returnTimer->stop();
}

void MainWindow::reveal()
{
    // The appear timer keeps running after an early return, so a reveal blocked by a busy state or
    // by firstShow in progress is tried again on the next tick.
    if (m_busy || !m_revealGuard)
        return;
    m_minimised = false;
    if (m_tray->isBlinking()) {
        showTab(TabToday);
        m_tray->stopBlinking();
    }
    if (m_firstShowPending)
        firstShow();
    // Maximised only when a hidden window first appears; later reveals restore the window or show
    // it at its current size.
    if (m_startMaximised && !isVisible())
        showMaximized();
    else if (isMinimized())
        showNormal();
    else
        show();
    tabChanged(m_tabs->currentIndex());
    raise();
    activateWindow();
    m_appearTimer->stop();
    // m_busy keeps reveal, activate and launchCheck from running again while the look-ahead runs.
    // The pending flag is cleared either way, so only the first reveal can run the look-ahead.
    if (m_settings.futuroFlag && m_reminders->isFirstLookAheadPending()) {
        m_busy = true;
        m_reminders->runLookAhead(true);
        m_busy = false;
    }
    m_reminders->clearFirstLookAheadPending();
}

void MainWindow::firstShow()
{
    // The guard is down while the archive report box runs its own event loop, so the appear timer,
    // which is still running, cannot start a second reveal inside firstShow.
    m_revealGuard = false;
    setMinimumSize(minimumWindowSize());
    m_agenda->todayTab()->setStartupControlsEnabled(true);
    m_theme->apply(m_settings.themeName);
    if (!m_archiveReport.isEmpty()) {
        const QString report = m_archiveReport.join(QString()) + u"\r"_s
                               + u"All this happened in the folder:"_s + u"\r"_s
                               + m_archiveFolder + u"\r"_s;
        MessageBox::information(this, report, MessageBox::caption() + u" - Archive report"_s);
        m_archiveReport.clear();
    }
    m_contacts->tab()->loadSavedLayout();
    m_agenda->todayTab()->setSidePanelShown(m_settings.showcale == QLatin1String("Y"));
    // Pads every tab caption with one space on each side; clearing m_firstShowPending below keeps
    // this to a single pass.
    for (int tab = 0; tab < m_tabs->count(); ++tab) {
        const QString caption = m_tabs->tabText(tab);
        m_tabs->setTabText(tab, QLatin1Char(' ') + caption + QLatin1Char(' '));
    }
    m_firstShowPending = false;
    m_revealGuard = true;
    setMinimumSize(minimumWindowSize());
}

void MainWindow::clockTick()
{
    const QDateTime now = platform::Clock::instance().now();
    catchUpClockLeap(now);
    // The title shows the live clock only while this window is active; otherwise it shows the
    // plain program caption.
    m_topBar->setCaption(isActiveWindow() || QApplication::activeWindow() == this
                             ? agenda::formatDateTime(now, m_clockFormat)
                             : MessageBox::caption());
    // Runs after the leap catch-up, which may already have handled the new day; in that case
    // m_lastDaySeen equals today and this call returns at once.
    dayChangeTest();
    m_reminders->flashTick();
    m_changeWatch->poll();
    runPendingChanges();
}

void MainWindow::catchUpClockLeap(const QDateTime& now)
{
    const auto leap = m_reminders->noticeClockLeap(now);
    if (!leap || !m_archive.isOpen())
        return;
    const QList<reminders::MissedAlarm> missed = m_settings.timecheck == QLatin1String("Y")
                                                     ? m_reminders->takeMissed(leap->from, leap->to)
                                                     : QList<reminders::MissedAlarm>();
    // The day-start checks and the notice ring once together.
    m_reminders->holdSound();
    dayChangeTest();
    m_reminders->announceMissed(missed);
    m_reminders->releaseSound();
}

void MainWindow::dayChangeTest()
{
    const QDate today = platform::Clock::instance().today();
    if (today == m_lastDaySeen)
        return;
    // Dates the program slept over get their day change too, in order, a
    // year of them at most.
    QDate day = m_lastDaySeen.isValid() && m_lastDaySeen < today ? m_lastDaySeen.addDays(1) : today;
    // Example: last seen 10 March, today 13 March: the loop runs for 11 and 12 with the purge and
    // the skipped-day check only, and 13 gets the full refresh below. A last-seen date that is
    // invalid or after today starts at today, so the loop does not run; a gap of more than 366
    // days starts at today minus 366.
    day = qMax(day, today.addDays(-366));
    // Updated before the loop, so a call reached from inside the day work returns early.
    m_lastDaySeen = today;
    for (; day < today; day = day.addDays(1)) {
        m_agenda->purgeExpired(day);
        m_reminders->skippedDayStartCheck(day);
        Q_EMIT dayChangeRan(day);
    }
    m_agenda->purgeExpired(today);
    m_agenda->runList(agenda::widgets::AgendaController::OneShot);
    runAlarmListQuery();
    m_agenda->viewDate(today);
    Q_EMIT dayChangeRan(today);
    if (!runDayStartCheck())
        terminate();
}

void MainWindow::tabChanged(int index)
{
    m_activeSection = index;
    m_agenda->setTodayActive(index == TabToday);
    m_topBar->setSectionColor(sectionColor(index));
    m_agenda->refitGrids();
    if (index == TabToday) {
        // Opening Today stops the tray blinking, but not before the first show.
        if (m_tray->isBlinking() && !m_firstShowPending)
            m_tray->stopBlinking();
        m_agenda->refreshTodayIfPending();
    }
    if (m_firstShowPending)
        return;
    QWidget* focus = nullptr;
    // Indices below TabToday are the four list tabs, whose search field takes focus. Any index
    // past TabToDo falls through to the Options tab's minimise check box.
    if (index < TabToday)
        focus = m_agenda->listTab(index)->searchField();
    else if (index == TabToday)
        focus = m_agenda->todayTab()->focusTarget();
    else if (index == TabContacts)
        focus = m_contacts->tab()->searchField();
    else if (index == TabNotes)
        focus = m_notesTab->focusTarget();
    else if (index == TabToDo)
        focus = m_toDoTab->searchField();
    else
        focus = m_optionsTab->findChild<QWidget*>(u"CheckBox_Minimized"_s);
    if (focus)
        focus->setFocus();
}

void MainWindow::showTab(int tab)
{
    const int shown = TabVisibility::shownTab(m_tabs, tab);
    // shownTab gives a negative index when the section is hidden, which leaves the current tab
    // unchanged.
    if (shown >= 0)
        m_tabs->setCurrentIndex(shown);
}

QColor MainWindow::sectionColor(int tab) const
{
    return platform::colorFromText(m_settings.sectionColors.value(tab), palette().color(QPalette::Window));
}

void MainWindow::iconize()
{
    // Locks before hiding, so the window comes back locked. Without a tray the window is minimised
    // to the taskbar instead, because there is no tray icon to reveal it from.
    m_access->lockBeforeIconize();
    m_minimised = true;
    if (!m_tray->isAvailable()) {
        showMinimized();
        return;
    }
    hide();
}

void MainWindow::minimizeToTaskbar()
{
    m_minimised = true;
    showMinimized();
}

void MainWindow::toggleMaximised()
{
    if (isMaximized())
        showNormal();
    else
        showMaximized();
}

void MainWindow::setDefaultSize()
{
    if (isMaximized())
        showNormal();
    resize(minimumWindowSize());
}

QSize MainWindow::minimumWindowSize() const
{
    return {store::SettingsRecord::kMinimumWidth, store::SettingsRecord::kMinimumHeight + m_titleBarExtra};
}

void MainWindow::titleBarHeightChanged(int height)
{
    // A title picture taller than the standard bar adds its extra height to
    // the window, so the pages keep the room they were laid out for.
    const int extra = qMax(0, height - kStandardTitleBarHeight);
    // Example: a 42-pixel title picture gives an extra of 12; from an extra of 0 the window grows
    // by 12, and a later return to 30 pixels shrinks it by 12 again.
    const int grown = extra - m_titleBarExtra;
    if (grown == 0)
        return;
    // Taken first: a larger minimum size already enlarges the window.
    const int target = this->height() + grown;
    m_titleBarExtra = extra;
    setMinimumSize(minimumWindowSize());
    // A maximised or full-screen window keeps its size; otherwise the new height never goes below
    // the new minimum.
    if (!isMaximized() && !isFullScreen())
        resize(width(), qMax(minimumWindowSize().height(), target));
}

void MainWindow::updateDefaultSizeButton()
{
    const bool atDefault = size() == minimumWindowSize();
    m_topBar->defaultSizeButton()->setEnabled(!atDefault && !isMaximized());
    m_optionsTab->setWindowSizeCaption(width(), height());
}

void MainWindow::quit()
{
    // The special menu closes here, confirming a changed password.
    m_access->closeSpecialMenu();
    // Terminate stays disabled in the tray while the prompts below are open, and every path that
    // cancels the quit enables it again.
    m_tray->setTerminateEnabled(false);
    if (m_notesTab->hasUnsavedNote()) {
        m_tabs->setCurrentIndex(TabNotes);
        if (!m_notesTab->askToSaveBeforeQuit()) {
            m_tray->setTerminateEnabled(true);
            return;
        }
    }
    if (m_settings.timecheck == QLatin1String("Y")) {
        m_tabs->setCurrentIndex(TabOptions);
        m_flashOn = false;
        m_flashTimer->start();
        // No is the default: Esc then Enter must not stop the alarms.
        const auto answer = MessageBox::questionDefaultingToNo(
            this, u" Hey! If you quit me, I can't notify you about the tasks at right time! Quit anyway?"_s);
        m_flashTimer->stop();
        m_optionsTab->setTimeCheckLabelAlert(false);
        if (answer != MessageBox::Answer::Yes) {
            m_tray->setTerminateEnabled(true);
            return;
        }
    }
    terminate();
}

void MainWindow::terminate(int code)
{
    // Stored for exitCode(). QCoreApplication::exit makes the event loop return with this code
    // once control goes back to it.
    m_exitCode = code;
    m_clockTimer->stop();
    m_alarmCheckTimer->stop();
    m_tray->hide();
    Q_EMIT terminated();
    QCoreApplication::exit(code);
}

void MainWindow::changeEvent(QEvent* event)
{
    if (event->type() == QEvent::WindowStateChange)
        updateDefaultSizeButton();
    // A change of activation ticks the clock at once, so the title switches between the clock and
    // the caption without waiting up to a second.
    if (event->type() == QEvent::ActivationChange)
        clockTick();
    QWidget::changeEvent(event);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    m_migration->showCheck();
    m_access->raiseAtShow();
}

void MainWindow::mousePressEvent(QMouseEvent* event)
{
    // The window is frameless, so a left press that no child takes starts a system move; a
    // maximised window is not moved.
    if (event->button() == Qt::LeftButton && !isMaximized() && windowHandle())
        windowHandle()->startSystemMove();
    QWidget::mousePressEvent(event);
}

void MainWindow::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    updateDefaultSizeButton();
}

void MainWindow::closeEvent(QCloseEvent* event)
{
    // The window manager's close hides to the tray like "Iconize"; only
    // "Terminate" ends the program.
    if (m_tray->isAvailable()) {
        event->ignore();
        iconize();
        return;
    }
    // Ignored in both cases: without a tray the close goes through quit(), whose prompts can
    // cancel it, and quit ends the program itself.
    event->ignore();
    quit();
}

// ---------------------------------------------------------------- alarms

void MainWindow::runAlarmListQuery()
{
    if (m_settings.timecheck == QLatin1String("Y") && m_archive.isOpen())
        m_reminders->reloadAlarmList();
}

void MainWindow::alarmTick()
{
    const QDateTime now = platform::Clock::instance().now();
    // Both one-second timers check for a clock leap before their own work, so the check comes from
    // whichever timer ticks first after a wake-up.
    catchUpClockLeap(now);
    m_reminders->alarmTick(now);
}

} // namespace brivane::shell
