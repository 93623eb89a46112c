// The nine sections of the main window: building the tabs, wiring them to
// each other and to the reminders, and re-running their lists.
#include "shell/MainWindow.h"

#include "agenda/DateFormat.h"
#include "agenda/Purge.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenAskingFirst.h"
#include "platform/widgets/Sound.h"
#include "platform/widgets/TrayIcon.h"
#include "shell/TopBar.h"
#include "shell/SpecialMenu.h"
#include "store/ArchiveCounts.h"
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
#include "shell/OptionsTab.h"
#include "ui/SectionTab.h"
#include "reminders/widgets/PopupNotifier.h"
#include "contacts/widgets/ContactsTab.h"
#include "agenda/widgets/AgendaController.h"
#include "contacts/widgets/ContactsController.h"
#include "shell/DesktopCommands.h"
#include "themes/widgets/ThemeController.h"
#include "reminders/widgets/ReminderController.h"
#include "platform/widgets/SleepWatch.h"
#include "agenda/widgets/TaskListTab.h"
#include "agenda/widgets/TodayTab.h"
#include "documents/widgets/DocumentsController.h"
#include "documents/widgets/DocumentsEntry.h"
#include "documents/widgets/DocumentsPage.h"
#include "documents/widgets/ReportController.h"
#include "exchange/widgets/ExchangeCommands.h"
#include "store/widgets/MigrationNoticeDialog.h"
#include "ui/ListContextMenu.h"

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

// Builds the top bar, the tab widget, the tray and the reminder controller, and wires them
// together. Tab indices such as TabToday, TabNotes and TabOptions are used with m_tabs, so they
// count in the order of the addTab calls below: four task lists, Today, Contacts, Notes, To Do,
// Options.
void MainWindow::buildWindow()
{
    m_topBar = new TopBar(this);
    m_tabs = new QTabWidget(this);
    m_tabs->setObjectName(u"PageControlMenu"_s);
    m_tabs->setDocumentMode(true);
    // Nine captions share the smallest window width without scroll arrows.
    m_tabs->tabBar()->setUsesScrollButtons(false);
    m_tabs->tabBar()->setExpanding(true);
    m_tabs->tabBar()->setElideMode(Qt::ElideNone);
    // Small padding and no minimum width let every caption fit; elision is off, so captions are
    // never shortened.
    m_tabs->tabBar()->setStyleSheet(u"QTabBar::tab { padding: 4px 2px; min-width: 0px; }"_s);

    // The agenda controller is built first because the contacts controller takes it in its
    // constructor, and buildDocuments reads its queries.
    m_agenda = new agenda::widgets::AgendaController(this, m_settings, this);
    const QStringList captions = {u"One Shot"_s, u"Yearly"_s, u"Monthly"_s,
                                  u"Weekly "_s};
    // The list kind is used both as the agenda's list index and as the caption index, so the
    // captions follow the controller's kind order.
    for (int kind = 0; kind < captions.size(); ++kind)
        m_tabs->addTab(m_agenda->listTab(kind), captions[kind]);
    m_tabs->addTab(m_agenda->todayTab(), u"Today"_s);
    m_contacts = new contacts::widgets::ContactsController(this, m_settings, m_agenda, this);
    m_tabs->addTab(m_contacts->tab(), u"Contacts"_s);
    // Notes and to-do start with an empty QSqlDatabase; loadGroupLists gives them the real one
    // during create().
    m_notesTab = new notes::widgets::NotesTab(QSqlDatabase(), m_settings);
    m_notesTab->setObjectName(u"TabSheetNote"_s);
    m_tabs->addTab(m_notesTab, u"Notes"_s);
    m_toDoTab = new to_do::widgets::ToDoTab(QSqlDatabase(), m_settings);
    m_toDoTab->setObjectName(u"TabSheetToDo"_s);
    m_tabs->addTab(m_toDoTab, u"To Do"_s);
    m_optionsTab = new shell::OptionsTab;
    m_optionsTab->setObjectName(u"TabSheetOptions"_s);
    m_tabs->addTab(m_optionsTab, u"Options"_s);
    // This runs before currentChanged is connected below, so selecting Today here does not call
    // tabChanged.
    m_tabs->setCurrentIndex(TabToday);
    // Both builders read the agenda, contacts and to-do members, so they must follow the addTab
    // calls above.
    buildDocuments();
    buildExchange();

    auto* grip = new QSizeGrip(this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->setSpacing(0);
    layout->addWidget(m_topBar);
    layout->addWidget(m_tabs, 1);
    layout->addWidget(grip, 0, Qt::AlignBottom | Qt::AlignRight);

    m_tray = new platform::TrayIcon(this);
    m_tray->setImage(4);
    // Shown only while a migration notice is owed.
    m_topBar->migrationButton()->hide();

    connect(m_tabs, &QTabWidget::currentChanged, this, &MainWindow::tabChanged);
    // The theme controller gets callbacks rather than values, because the folders, database and
    // settings are only set later, in create(); each callback reads them when it is called.
    m_theme = new themes::widgets::ThemeController(
        {this, m_tabs, m_topBar, m_tray->menu(), [this] { return m_programFolder; },
         [this] { return m_archiveFolder; }, [this] { return m_archive.database(); },
         [this] { return m_settings; }, [this] { loadSettings(); }, [this] { return m_notesTab->askToSaveUnsavedNote(); },
         [this] { terminate(); }, [this] { m_options->updateSoundLabel(); },
         [this](int height) { titleBarHeightChanged(height); },
         [this](const QStringList& colors, const themes::LedOptions& leds) { paintCalendarMarks(colors, leds); }},
        this);
    m_optionsTab->addBox(m_theme->optionsBox(), shell::OptionsTab::Column::Left);
    connect(m_topBar, &TopBar::terminateClicked, this, &MainWindow::quit);
    connect(m_topBar, &TopBar::refreshAllClicked, this, &MainWindow::refreshAll);
    connect(m_topBar, &TopBar::iconizeClicked, this, &MainWindow::iconize);
    connect(m_topBar, &TopBar::minimizeClicked, this, &MainWindow::minimizeToTaskbar);
    connect(m_topBar, &TopBar::winSizeClicked, this, &MainWindow::toggleMaximised);
    connect(m_topBar, &TopBar::defaultSizeClicked, this, &MainWindow::setDefaultSize);
    connect(m_topBar, &TopBar::migrationClicked, this, [this] { m_migration->open(); });
    connect(m_topBar, &TopBar::aboutClicked, this, [this] {
        MessageBox::information(this, u"Brivane Organizer "_s + QLatin1String(BRIVANE_VERSION)
                                          + u"\rYour agenda, contacts, notes and to-do list."_s);
    });
    // In Qt, changing a window flag hides the window, so it is shown again unless it is minimised.
    connect(m_topBar, &TopBar::pinToggled, this, [this](bool pinned) {
        setWindowFlag(Qt::WindowStaysOnTopHint, pinned);
        if (!m_minimised)
            show();
    });
    // startSystemMove lets the platform move the window under the mouse. It is skipped when
    // maximised or before a native window exists.
    connect(m_topBar, &TopBar::dragStarted, this, [this] {
        if (!isMaximized() && windowHandle())
            windowHandle()->startSystemMove();
    });
    // All three tray actions do nothing while m_busy is set, for example while a start-up question
    // or the damaged-archive warning is open.
    connect(m_tray, &platform::TrayIcon::clicked, this, [this] {
        if (!m_busy)
            requestReveal();
    });
    connect(m_tray, &platform::TrayIcon::openRequested, this, [this] {
        if (!m_busy)
            requestReveal();
    });
    connect(m_tray, &platform::TrayIcon::terminateRequested, this, &MainWindow::quit);
    connect(m_tray, &platform::TrayIcon::sectionRequested, this, [this](int tab) {
        if (m_busy)
            return;
        requestReveal();
        showTab(tab);
    });
    // Escape anywhere in the window quits, just as the top bar's terminate button does.
    auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(escape, &QShortcut::activated, this, &MainWindow::quit);

    connect(m_agenda, &agenda::widgets::AgendaController::tabRequested, this, &MainWindow::showTab);
    connect(m_agenda, &agenda::widgets::AgendaController::alarmListStale, this, &MainWindow::runAlarmListQuery);
    connect(m_agenda, &agenda::widgets::AgendaController::errorRaised, this, [this](const QString& message) {
        MessageBox::warning(this, message);
    });
    connect(m_agenda, &agenda::widgets::AgendaController::attachmentOpenRequested, this, &MainWindow::openAttachment);
    connect(m_agenda, &agenda::widgets::AgendaController::contactLinkRequested, this, &MainWindow::showContactLink);
    auto* notifier = new reminders::widgets::PopupNotifier(this);
    notifier->setObjectName(u"PopupNotifier_Anticipo"_s);
    notifier->setSettings(reminders::widgets::PopupNotifier::reminderSettings());
    reminders::widgets::ReminderController::Window window;
    // Room is two thirds of the available height of the window's screen, else of the primary
    // screen, else 480, with a floor of 160. An available height of 1040 gives 693; one of 200
    // gives 133, which is raised to 160. The timeout is written for this show and reset to 0 right
    // after it.
    window.showPopup = [this, notifier](const reminders::PopupContent& content) {
        const QScreen* screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const int room = screen ? screen->availableGeometry().height() * 2 / 3 : 480;
        const reminders::PopupContent popup = reminders::fittedPopup(content, qMax(room, 160));
        auto& settings = notifier->settings();
        settings.height = popup.height;
        settings.title = popup.title;
        settings.text = popup.text;
        settings.timeOut = popup.timeoutSeconds;
        settings.textAlignment = Qt::AlignLeft;
        notifier->show();
        settings.timeOut = 0;
    };
    window.closePopups = [notifier] { notifier->closeAll(); };
    window.reveal = [this] { requestReveal(); };
    window.showTodayTab = [this] { showTab(TabToday); };
    // The window counts as hidden when minimised or not visible.
    window.isHidden = [this] { return m_minimised || !isVisible(); };
    window.isOptionsTabActive = [this] { return m_tabs->currentIndex() == TabOptions; };
    // Ignored while busy. Otherwise the window comes forward, switches to Today and moves to the
    // day; only then is the task's key selected.
    window.openTask = [this](qint64 codimp, const QDate& day) {
        if (m_busy)
            return;
        activate();
        showTab(TabToday);
        m_agenda->viewDate(day);
        m_agenda->todayTab()->selectKey(codimp);
    };
    window.tickDone = [this](qint64 codimp, const QDate& day) { return m_agenda->tickDone(codimp, day); };
    // Built after m_agenda and m_tray exist; the start arguments and tray start flag are handed
    // over right after.
    m_reminders = new reminders::widgets::ReminderController(m_settings, m_agenda, m_tray, window, this);
    // On waking from sleep the clock catches up at once, not at the next tick.
    connect(new platform::SleepWatch(this), &platform::SleepWatch::woke, this, [this] {
        clockTick();
        if (m_alarmCheckTimer->isActive())
            alarmTick();
    });
    m_reminders->setArguments(m_arguments);
    m_reminders->setStartsInTray(m_startsInTray);
    connect(m_reminders, &reminders::widgets::ReminderController::errorRaised, this, &MainWindow::showError);
    // A click on the popup stops both the tray blinking and the reminders' flashing.
    connect(notifier, &reminders::widgets::PopupNotifier::clicked, this, [this] {
        m_tray->stopBlinking();
        m_reminders->stopFlashing();
    });
    connect(m_agenda, &agenda::widgets::AgendaController::todayRefreshed, m_reminders, &reminders::widgets::ReminderController::evaluateLookAheadButton);
    // Only turning suspended tasks on re-runs the alarm list.
    connect(m_agenda, &agenda::widgets::AgendaController::showSuspendedChanged, this, [this](bool shown) {
        if (shown)
            runAlarmListQuery();
    });
    // Each toggle is stored as "Y" or "N" and written at once with a full save.
    connect(m_agenda->todayTab(), &agenda::widgets::TodayTab::sidePanelToggled, this, [this](bool shown) {
        m_settings.showcale = shown ? u"Y"_s : u"N"_s;
        m_options->fullSave();
    });
    connect(m_notesTab, &notes::widgets::NotesTab::breakLinesToggled, this, [this](bool on) {
        m_settings.breakline = on ? u"Y"_s : u"N"_s;
        m_options->fullSave();
    });
    connect(m_notesTab, &notes::widgets::NotesTab::formatBarToggled, this, [this](bool shown) {
        m_settings.formatbar = shown ? u"Y"_s : u"N"_s;
        m_options->fullSave();
    });
    connect(m_notesTab, &notes::widgets::NotesTab::editorSettingsSaved, this, [this] { loadSettings(); });
    connect(m_notesTab, &notes::widgets::NotesTab::memorisedGroupSaved, this,
            [this](const QString&, const QString& text) { m_settings.memGroupNote = text; });
    connect(m_notesTab, &notes::widgets::NotesTab::countChanged, this, [this](int, int total) {
        // The first count argument is ignored. Totals go to the Today tab keyed by letter: N for
        // notes, C for contacts, L for to-do.
        m_agenda->todayTab()->setCount(QLatin1Char('N'), store::ArchiveCounts::summaryText(QLatin1Char('N'), total));
    });
    // The tray menu is disabled while notes asks about unsaved text, so no tray command can act
    // behind that question.
    connect(m_notesTab, &notes::widgets::NotesTab::unsavedQuestionOpen, this,
            [this](bool open) { m_tray->menu()->setEnabled(!open); });
    connect(m_contacts, &contacts::widgets::ContactsController::countChanged, this, [this](int, int total) {
        m_agenda->todayTab()->setCount(QLatin1Char('C'), store::ArchiveCounts::summaryText(QLatin1Char('C'), total));
    });
    connect(m_contacts, &contacts::widgets::ContactsController::failed, this, &MainWindow::showError);
    // All settings are reloaded before the contacts tab applies them, so the tab reads the new
    // values.
    connect(m_contacts->tab(), &contacts::widgets::ContactsTab::settingsChanged, this, [this] {
        loadSettings();
        m_contacts->tab()->applySettings();
    });
    connect(m_contacts->tab(), &contacts::widgets::ContactsTab::insertNoteRequested, this, [this] {
        showTab(TabNotes);
        m_notesTab->insertNote();
    });
    connect(m_contacts->tab(), &contacts::widgets::ContactsTab::insertToDoRequested, m_toDoTab,
            &to_do::widgets::ToDoTab::insertItem);
    // C switches to Contacts and asks its tab for an insert. L inserts a to-do item without
    // switching tab. N switches to Notes and inserts a note. Any other letter does nothing.
    connect(m_agenda, &agenda::widgets::AgendaController::entriesLabelActivated, this, [this](QChar section) {
        if (section == QLatin1Char('C')) {
            showTab(TabContacts);
            Q_EMIT m_contacts->tab()->insertRequested();
        } else if (section == QLatin1Char('L')) {
            m_toDoTab->insertItem();
        } else if (section == QLatin1Char('N')) {
            showTab(TabNotes);
            m_notesTab->insertNote();
        }
    });
    connect(m_toDoTab, &to_do::widgets::ToDoTab::countChanged, this, [this](int, int total) {
        m_agenda->todayTab()->setCount(QLatin1Char('L'), store::ArchiveCounts::summaryText(QLatin1Char('L'), total));
    });
    connect(m_toDoTab, &to_do::widgets::ToDoTab::memorisedGroupSaved, this,
            [this](const QString&, const QString& text) { m_settings.memGroupList = text; });
    connect(m_toDoTab, &to_do::widgets::ToDoTab::attachmentRequested, this, &MainWindow::openAttachment);
    connect(m_toDoTab, &to_do::widgets::ToDoTab::linkRequested, this, &MainWindow::showContactLink);
}

// The documents and the printed reports read the lists as they are now.
void MainWindow::buildDocuments()
{
    // The sources are taken from queries the tabs already hold, so this must run after the tabs
    // are built. The callbacks read the agenda's date and suspended state each time they are
    // called.
    documents::ListSources sources;
    sources.today = m_agenda->todayQuery();
    for (int kind = agenda::widgets::AgendaController::OneShot; kind <= agenda::widgets::AgendaController::Weekly; ++kind)
        sources.taskLists.at(kind) = m_agenda->listQuery(kind);
    contacts::widgets::ContactsTab* contactsTab = m_contacts->tab();
    sources.contacts = contactsTab->query();
    sources.toDo = m_toDoTab->query();
    sources.contactGroup = [contactsTab] { return contactsTab->groupFilterText(); };
    // The agenda pointer is captured directly rather than this.
    agenda::widgets::AgendaController* agenda = m_agenda;
    sources.viewedDate = [agenda] { return agenda->viewedDate(); };
    sources.showSuspended = [agenda] { return agenda->showSuspended(); };
    sources.viewDate = [agenda](const QDate& date) { agenda->viewDate(date); };
    m_documents = new documents::widgets::DocumentsController(this, m_settings, sources, this);
    agenda::widgets::TodayTab* today = m_agenda->todayTab();
    // Today's export button goes to the documents controller; after an export, the first Today row
    // is selected.
    connect(today->exportButton(), &QToolButton::clicked, m_documents,
            &documents::widgets::DocumentsController::exportToday);
    connect(m_documents, &documents::widgets::DocumentsController::todayExported, today,
            [today] { today->selectRow(0); });

    using documents::widgets::ReportController;
    m_reports = new ReportController(this, m_settings, sources, this);
    // Each print button opens the report menu at itself. Task lists pass their kind as the report
    // tab, while Today and Contacts use ReportController's own values.
    const auto popupOnClick = [this](QToolButton* button, int tab) {
        connect(button, &QToolButton::clicked, m_reports, [this, button, tab] { m_reports->popupMenu(button, tab); });
    };
    for (int kind = agenda::widgets::AgendaController::OneShot; kind <= agenda::widgets::AgendaController::Weekly; ++kind)
        popupOnClick(m_agenda->listTab(kind)->printButton(), kind);
    popupOnClick(today->printButton(), ReportController::Today);
    popupOnClick(contactsTab->printButton(), ReportController::Contacts);
    // The lists' own pop-up menus ask for the preview or the printer directly.
    const auto printFromMenu = [this](ui::ListContextMenu* menu, int tab) {
        connect(menu, &ui::ListContextMenu::printRequested, m_reports,
                [this, tab](bool preview) { m_reports->print(tab, preview); });
    };
    for (int kind = agenda::widgets::AgendaController::OneShot; kind <= agenda::widgets::AgendaController::Weekly; ++kind)
        printFromMenu(m_agenda->listTab(kind)->contextMenu(), kind);
    printFromMenu(today->contextMenu(), ReportController::Today);
    connect(contactsTab, &contacts::widgets::ContactsTab::printRequested, m_reports,
            [this](bool preview) { m_reports->print(ReportController::Contacts, preview); });
    // To-do printing is switched on here, and its request opens the same report menu at its own
    // print button.
    m_toDoTab->setPrintAvailable(true);
    connect(m_toDoTab, &to_do::widgets::ToDoTab::printRequested, m_reports,
            [this] { m_reports->popupMenu(m_toDoTab->printButton(), ReportController::ToDo); });
}

// Calendars and address books in and out: the task lists' menus, the
// contact export and import buttons, and files dropped on the window.
void MainWindow::buildExchange()
{
    // Task-list menus and file drops are attached to the window itself.
    m_exchange = new exchange::widgets::ExchangeCommands(this, this);
    m_exchange->attachTaskListMenus(this);
    contacts::widgets::ContactsTab* contactsTab = m_contacts->tab();
    // The contact export and import buttons are found by object name in the contacts tab.
    m_exchange->attachContactButtons(contactsTab->findChild<QToolButton*>(u"SpeedButtonCSV"_s),
                                     contactsTab->findChild<QToolButton*>(u"SpeedButtonBOC"_s),
                                     [contactsTab] {
                                         // fetchAll runs before the rows are counted, so the keys
                                         // cover the whole result, in list order.
                                         contacts::ContactQuery* query = contactsTab->query();
                                         query->fetchAll();
                                         QList<qint64> keys;
                                         for (int row = 0; row < query->rowCount(); ++row)
                                             keys << query->keyAt(row);
                                         return keys;
                                     });
    m_exchange->acceptDrops(this);
    // After an import, the matching group list is reloaded before everything is refreshed.
    connect(m_exchange, &exchange::widgets::ExchangeCommands::tasksImported, this, [this] {
        m_toDoTab->loadGroups();
        refreshAll();
    });
    connect(m_exchange, &exchange::widgets::ExchangeCommands::contactsImported, this, [this] {
        m_contacts->tab()->loadGroups();
        refreshAll();
    });
}

void MainWindow::buildOptions()
{
    // collectFullSave reads m_specialMenu, which buildArchiveCare creates below; that is fine
    // because the callback runs only later.
    shell::OptionsController::Window window;
    window.unsavedFilePrompt = [this] { return m_notesTab->askToSaveUnsavedNote(); };
    window.terminate = [this] { terminate(); };
    window.playAlarmSound = [this] { m_reminders->playAlarmSound(); };
    window.saveContactLayoutForDefaultSize = [this] { m_contacts->tab()->saveLayoutForDefaultSize(); };
    window.collectFullSave = [this](store::SettingsRecord record) { return m_specialMenu->collectFullSave(record); };
    m_options = new shell::OptionsController(this, m_optionsTab, m_settings, window, this);
    // buildArchiveCare creates m_specialMenu, so the Documents command below must come after it.
    buildArchiveCare();
    auto* documentsPage = new documents::widgets::DocumentsPage;
    m_documents->attachPage(documentsPage);
    m_exchange->addDocumentsTab(documentsPage);
    documents::widgets::addDocumentsEntry(
        m_specialMenu->addCommand(u"SpeedButton_Documents"_s, u"Documents"_s,
                                  u"Day plans, task lists, contacts and to-do list as documents"_s),
        documentsPage);
    connect(m_options, &shell::OptionsController::settingsWritten, this, &MainWindow::loadSettings);
    // A date format change re-runs only the one-shot and yearly lists.
    connect(m_options, &shell::OptionsController::dateFormatsChanged, this, [this] {
        m_agenda->runList(agenda::widgets::AgendaController::OneShot);
        m_agenda->runList(agenda::widgets::AgendaController::Yearly);
    });
    connect(m_options, &shell::OptionsController::editorSettingsSaved, this, &MainWindow::editorSettingsLoad);
    connect(m_options, &shell::OptionsController::lookAheadSettingsChanged, m_reminders,
            &reminders::widgets::ReminderController::evaluateLookAheadButton);
    connect(m_options, &shell::OptionsController::lookAheadRequested, this, [this] { m_reminders->runLookAhead(false); });
    // The scale is kept for the visible-tabs dialog and passed on to the agenda.
    connect(m_options, &shell::OptionsController::scaleChanged, this, [this](int percent) {
        m_scalePercent = percent;
        m_agenda->setScalePercent(percent);
    });
    connect(m_options, &shell::OptionsController::ampmChanged, this,
            [this](bool on) { m_clockFormat = clockFormatFor(on); });
}

// ---------------------------------------------------------------- lists

QDate MainWindow::viewedDate() const
{
    return m_agenda->viewedDate();
}

void MainWindow::refreshAll()
{
    // The unsaved-note question comes first. Expired tasks are purged before the lists run, so
    // purged tasks never show. The lists run in the order monthly, weekly, yearly, one-shot. The
    // theme is reapplied and the grids refitted last, after every list holds its new rows.
    m_notesTab->askToSaveUnsavedNote();
    m_agenda->purgeExpired();
    for (int kind : {agenda::widgets::AgendaController::Monthly, agenda::widgets::AgendaController::Weekly, agenda::widgets::AgendaController::Yearly,
                     agenda::widgets::AgendaController::OneShot})
        m_agenda->runList(kind);
    m_agenda->refreshToday();
    m_contacts->tab()->runSearch();
    m_toDoTab->runSearch();
    runAlarmListQuery();
    m_notesTab->runSearch();
    m_theme->reapply();
    m_agenda->refitGrids();
}

void MainWindow::openAttachment(const QString& attachment)
{
    const QString text = attachment.trimmed();
    if (text.startsWith(QLatin1String("mailto:"), Qt::CaseInsensitive) || text.contains(QLatin1String("://"))) {
        platform::openAskingFirst(this, QUrl(text));
        return;
    }
    if (text.startsWith(QLatin1String("www."), Qt::CaseInsensitive)) {
        platform::Shell::open(QUrl(u"http://"_s + text));
        return;
    }
    QFileInfo file(text);
    if (file.isRelative()) {
        for (const char* folder : {"allegati/", "attaches/"}) {
            const QFileInfo candidate(m_programFolder + QLatin1String(folder) + text);
            if (candidate.exists()) {
                file = candidate;
                break;
            }
        }
    }
    // A missing file is reported with the trimmed text the user gave.
    if (!file.exists()) {
        MessageBox::warning(this, u"I can not find \"%1\"."_s.arg(text));
        return;
    }
    platform::openAskingFirst(this, QUrl::fromLocalFile(file.absoluteFilePath()));
}

void MainWindow::showContactLink(const QString& link)
{
    // The tab switches first, so the search runs with Contacts on screen.
    showTab(TabContacts);
    m_contacts->tab()->findLinked(link);
}

} // namespace brivane::shell
