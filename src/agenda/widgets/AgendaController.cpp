/*
 * Wires the four task list tabs and the Today tab to their queries, and turns their signals into
 * commands on tasks. A kind index (OneShot, Yearly, Monthly, Weekly) selects a flag in kFlags and
 * a tab name, and indexes m_listQueries and m_listTabs, which the constructor fills in that order.
 * Each command checks commandsBlocked, writes through the agenda functions, then re-runs the
 * affected list and the Today view and restores a selection. m_todayRefreshPending records that a
 * list ran since the last Today refresh, and m_keepTodayKey carries a just-saved task into the
 * next refresh.
 */
#include "agenda/widgets/AgendaController.h"

#include "agenda/CalendarMarks.h"
#include "agenda/DoneState.h"
#include "agenda/Purge.h"
#include "agenda/TaskCommands.h"
#include "agenda/TaskListQuery.h"
#include "agenda/TaskWriter.h"
#include "agenda/TodayQuery.h"
#include "agenda/widgets/RepositoryDialog.h"
#include "agenda/widgets/TaskDialog.h"
#include "store/DataWriteGuard.h"
#include "platform/ColorText.h"
#include "platform/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "store/ArchiveCounts.h"
#include "store/SettingsRecord.h"
#include "agenda/widgets/TaskListTab.h"
#include "agenda/widgets/TodayTab.h"
#include "ui/ListContextMenu.h"
#include "ui/ListPlace.h"

#include <QLineEdit>
#include <QTableView>
#include <QToolButton>
#include <QSqlRecord>
#include <QVariant>

#include <utility>

using namespace Qt::StringLiterals;

namespace brivane::agenda::widgets {

using platform::MessageBox;

namespace {
// Indexed by Kind: 0 is OneShot's "O", 1 Yearly's "Y", 2 Monthly's "M", 3 Weekly's "W". kindOf and
// flagOf translate through this table, so its order must match the enum.
const char* const kFlags[] = {"O", "Y", "M", "W"};
// The object names of the list tabs, in the same Kind order.
const char* const kTabNames[] = {"TabSheetShot", "TabSheetYEAR", "TabSheetMonth", "TabSheetWEEK"};
} // namespace

// m_settings is held by reference, so the settings record must outlive the controller.
AgendaController::AgendaController(QWidget* window, const store::SettingsRecord& settings, QObject* parent)
    : QObject(parent), m_window(window), m_settings(settings)
{
    m_todayQuery = new agenda::TodayQuery(this);
    // Creating each query and its tab in one pass keeps m_listQueries[kind] and m_listTabs[kind]
    // at the enum's index. Every lambda captures kind by value, so a tab's signals act on its own
    // list.
    for (int kind = OneShot; kind <= Weekly; ++kind) {
        auto* query = new agenda::TaskListQuery(QLatin1String(kFlags[kind]), this);
        m_listQueries << query;
        auto* tab = new agenda::widgets::TaskListTab(query);
        tab->setObjectName(QLatin1String(kTabNames[kind]));
        m_listTabs << tab;
        connect(tab, &agenda::widgets::TaskListTab::searchChanged, this, [this, kind] { runList(kind); });
        connect(tab, &agenda::widgets::TaskListTab::insertRequested, this, [this, kind] {
            openTaskDialog(kind, -1, false);
        });
        connect(tab, &agenda::widgets::TaskListTab::modifyRequested, this,
                [this, kind](qint64 codimp, bool enlarged) { openTaskDialog(kind, codimp, enlarged); });
        connect(tab, &agenda::widgets::TaskListTab::cloneRequested, this, [this, kind](qint64 codimp) { cloneFromList(kind, codimp); });
        connect(tab, &agenda::widgets::TaskListTab::deleteRequested, this,
                [this, kind](qint64 codimp) { deleteFromList(kind, codimp); });
        connect(tab, &agenda::widgets::TaskListTab::attachRequested, this,
                [this, kind](qint64 codimp) { attachFromList(kind, codimp); });
    }
    m_todayTab = new agenda::widgets::TodayTab(m_todayQuery);
    m_todayTab->setObjectName(u"TabSheetTODAY"_s);
    // The Today view starts at the date its tab already shows.
    m_viewedDate = m_todayTab->viewedDate();
    connect(m_todayTab, &agenda::widgets::TodayTab::dateRequested, this, &AgendaController::viewDate);
    connect(m_todayTab, &agenda::widgets::TodayTab::daysStepRequested, this,
            [this](int days) { viewDate(m_viewedDate.addDays(days)); });
    // The count's size is ignored: any positive value moves to the first day of the next month,
    // and zero or a negative value moves to the last day of the previous month.
    connect(m_todayTab, &agenda::widgets::TodayTab::monthStepRequested, this, [this](int months) {
        viewDate(months > 0 ? agenda::firstDayOfNextMonth(m_viewedDate) : agenda::lastDayOfPreviousMonth(m_viewedDate));
    });
    connect(m_todayTab, &agenda::widgets::TodayTab::showSuspendedRequested, this, &AgendaController::setShowSuspended);
    connect(m_todayTab, &agenda::widgets::TodayTab::calendarFilterChanged, this, [this] { refreshToday(); });
    connect(m_todayTab, &agenda::widgets::TodayTab::checkRequested, this, &AgendaController::check);
    connect(m_todayTab, &agenda::widgets::TodayTab::modifyRequested, this, &AgendaController::modifyFromToday);
    connect(m_todayTab, &agenda::widgets::TodayTab::deleteRequested, this, &AgendaController::deleteFromToday);
    connect(m_todayTab, &agenda::widgets::TodayTab::originRequested, this, &AgendaController::showInOrigin);
    // An unknown letter gives kind -1, and openTaskDialog then does nothing.
    connect(m_todayTab, &agenda::widgets::TodayTab::addRequested, this, [this](QChar kind) {
        openTaskDialog(kindOf(QString(kind)), -1, false);
    });
    // A kind letter opens that kind's add dialog, and "D" opens the one-shot repository. Any other
    // letter goes up to the main window unchanged.
    connect(m_todayTab, &agenda::widgets::TodayTab::entriesLabelActivated, this, [this](QChar section) {
        const int kind = kindOf(QString(section));
        if (kind >= 0)
            openTaskDialog(kind, -1, false);
        else if (section == QLatin1Char('D'))
            openRepository();
        else
            Q_EMIT entriesLabelActivated(section);
    });
    connect(m_todayTab, &agenda::widgets::TodayTab::attachmentRequested, this, &AgendaController::attachmentOpenRequested);
    connect(m_todayTab, &agenda::widgets::TodayTab::linkRequested, this, &AgendaController::contactLinkRequested);

    // The "Insert" entries of the lists' pop-up menus: a task of any kind here,
    // a contact, note or to-do item as the Entries labels open them.
    QList<ui::ListContextMenu*> menus{m_todayTab->contextMenu()};
    for (agenda::widgets::TaskListTab* tab : std::as_const(m_listTabs))
        menus << tab->contextMenu();
    for (ui::ListContextMenu* menu : std::as_const(menus)) {
        connect(menu, &ui::ListContextMenu::insertTaskRequested, this,
                [this](int kind) { openTaskDialog(kind, -1, false); });
        connect(menu, &ui::ListContextMenu::insertContactRequested, this,
                [this] { Q_EMIT entriesLabelActivated(QLatin1Char('C')); });
        connect(menu, &ui::ListContextMenu::insertNoteRequested, this,
                [this] { Q_EMIT entriesLabelActivated(QLatin1Char('N')); });
        connect(menu, &ui::ListContextMenu::insertToDoRequested, this,
                [this] { Q_EMIT entriesLabelActivated(QLatin1Char('L')); });
    }
}

// The flag is kept for commandsBlocked and passed on to every tab.
void AgendaController::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    m_todayTab->setReadOnly(readOnly);
    for (agenda::widgets::TaskListTab* tab : std::as_const(m_listTabs))
        tab->setReadOnly(readOnly);
}

void AgendaController::setLocked(bool locked)
{
    m_locked = locked;
    m_todayTab->setLocked(locked);
    for (agenda::widgets::TaskListTab* tab : std::as_const(m_listTabs))
        tab->setLocked(locked);
}

AgendaController::~AgendaController() = default;

// Linear search of kFlags. For example, "M" gives 2 (Monthly), while any other text, including an
// empty or lowercase one, gives -1.
int AgendaController::kindOf(const QString& flag)
{
    for (int kind = OneShot; kind <= Weekly; ++kind) {
        if (flag == QLatin1String(kFlags[kind]))
            return kind;
    }
    return -1;
}

// There is no range check, so kind must be 0 to 3.
QString AgendaController::flagOf(int kind)
{
    return QLatin1String(kFlags[kind]);
}

void AgendaController::reportError(const QString& message)
{
    Q_EMIT errorRaised(message);
}

void AgendaController::clearResults()
{
    m_todayQuery->clear();
    for (agenda::TaskListQuery* query : std::as_const(m_listQueries))
        query->clear();
}

void AgendaController::runList(int kind)
{
    agenda::TaskListQuery* query = m_listQueries[kind];
    // The Yearly list formats its dates with the dataYear setting, and every other kind uses
    // dataShot.
    query->dateFormat = kind == Yearly ? m_settings.dataYear : m_settings.dataShot;
    QString error;
    // A failed run is reported and leaves the tab, the counters and the pending flag as they were.
    if (!query->run(m_db, &error)) {
        reportError(error);
        return;
    }
    m_listTabs[kind]->afterRun();
    // The alarm list is flagged stale only once startup is over and the timecheck setting is "Y".
    if (m_startupFinished && m_settings.timecheck == QLatin1String("Y"))
        Q_EMIT alarmListStale();
    // The Today view is not refreshed here, only marked; refreshToday, refreshTodayIfPending or a
    // caller clearing the flag settles it.
    m_todayRefreshPending = true;
    // The counter's section is the flag's letter. A one-shot run also recounts the repository
    // section "D", with -1 as its listed count.
    updateCount(QLatin1Char(kFlags[kind][0]), query->listedCount());
    if (kind == OneShot)
        updateCount(QLatin1Char('D'), -1);
}

void AgendaController::runAllLists()
{
    // Runs Monthly, Weekly, Yearly, then OneShot, an order that differs from the enum's.
    for (int kind : {Monthly, Weekly, Yearly, OneShot})
        runList(kind);
}

void AgendaController::updateCount(QChar section, int listed)
{
    // A negative total skips every update: no Today label, no list counter and no countChanged.
    const int total = store::ArchiveCounts::total(m_db, section);
    if (total < 0)
        return;
    m_todayTab->setCount(section, store::ArchiveCounts::summaryText(section, total));
    const int kind = kindOf(QString(section));
    // Only kind letters have a list tab to update; "D" reaches only the Today label and the
    // signal.
    if (kind >= 0)
        m_listTabs[kind]->setCounter(store::ArchiveCounts::counterCaption(listed, total));
    Q_EMIT countChanged(section, listed, total);
}

void AgendaController::viewDate(const QDate& date)
{
    m_viewedDate = date;
    // Clearing the kept key makes a newly viewed date select its first row instead of a task
    // carried over.
    m_keepTodayKey = -1;
    m_todayTab->showViewedDate(date);
    refreshToday();
}

void AgendaController::setShowSuspended(bool show)
{
    // The tab shows the state on every call; only a real change re-reads Today and emits
    // showSuspendedChanged.
    m_todayTab->showSuspendedState(show);
    if (show == m_showSuspended)
        return;
    m_showSuspended = show;
    refreshToday();
    Q_EMIT showSuspendedChanged(show);
}

void AgendaController::refreshToday()
{
    // Nothing happens while the connection is closed, and on a failed run the pending flag stays
    // set and the selection is left alone.
    if (!m_db.isOpen())
        return;
    QString error;
    if (!m_todayQuery->run(m_db, m_viewedDate, m_showSuspended, &error)) {
        reportError(error);
        return;
    }
    m_todayRefreshPending = false;
    m_todayTab->afterRefresh(platform::Clock::instance().today());
    // A task just saved stays the current row, so the next command acts on it.
    const qint64 keep = std::exchange(m_keepTodayKey, -1);
    // Row 0 is selected when no key was kept or the kept task is not in the new rows. An empty
    // result selects nothing.
    if (m_todayQuery->rowCount() > 0 && (keep < 0 || !m_todayTab->selectKey(keep)))
        m_todayTab->selectRow(0);
    Q_EMIT todayRefreshed();
}

void AgendaController::followArchiveChange()
{
    if (!m_db.isOpen())
        return;
    for (int kind : {Monthly, Weekly, Yearly, OneShot}) {
        TaskListTab* tab = m_listTabs[kind];
        agenda::TaskListQuery* query = m_listQueries[kind];
        // Each list's place (current key and scroll) is taken before its run and restored after,
        // through callbacks that map rows to keys and back.
        const ui::ListPlace place(tab->grid(), tab->currentKey());
        runList(kind);
        place.restore({[query](int row) { return query->keyAt(row); },
                       [query](qint64 key) { return query->rowOfKey(key); },
                       [tab](int row) { tab->selectRow(row); }});
    }
    const ui::ListPlace place(m_todayTab->grid(), m_todayTab->currentKey());
    // The Today task is also passed as the kept key, so the refresh selects it before the place
    // restores the scroll.
    m_keepTodayKey = m_todayTab->currentKey();
    refreshToday();
    place.restore({[this](int row) { return m_todayQuery->keyAt(row); },
                   [this](qint64 key) { return m_todayQuery->rowOfKey(key); },
                   [this](int row) { m_todayTab->selectRow(row); }});
}

void AgendaController::refreshTodayIfPending()
{
    if (m_todayRefreshPending)
        refreshToday();
}

bool AgendaController::purgeExpired(const QDate& day)
{
    // Read-only mode changes no row; the purge waits for full access.
    if (store::DataWriteGuard::isBlocked(m_db))
        return true;
    QString error;
    // A blocked write guard has already returned true, so a skipped purge counts as success; only
    // a negative result from the purge fails.
    if (agenda::purgeExpiredOneShots(m_db, day.isValid() ? day : platform::Clock::instance().today(), &error) < 0) {
        reportError(error);
        return false;
    }
    return true;
}

void AgendaController::openRepository()
{
    if (commandsBlocked())
        return;
    // The repository gets the one-shot list's period dates only while its period filter is on,
    // otherwise null dates. Its colour falls back to light grey.
    const agenda::TaskListQuery* oneShot = m_listQueries[OneShot];
    const bool period = oneShot->periodOn;
    auto* dialog = agenda::widgets::RepositoryDialog::openDialog(
        m_db, period ? oneShot->periodFrom : QDate(), period ? oneShot->periodTo : QDate(),
        platform::Clock::instance().today(), m_entry.scalePercent,
        platform::colorFromText(m_settings.sectionColors.value(OneShot), QColor(Qt::lightGray)), m_window);
    // A move between the repository and the one-shot tasks re-runs and refits the one-shot list.
    connect(dialog, &agenda::widgets::RepositoryDialog::moved, this, [this] {
        runList(OneShot);
        m_listTabs[OneShot]->refitColumns();
    });
    connect(dialog, &agenda::widgets::RepositoryDialog::errorRaised, this, &AgendaController::reportError);
}

void AgendaController::showYearlyTasksMatching(const QString& text)
{
    m_listTabs[Yearly]->searchField()->setText(text);
}

void AgendaController::refitGrids()
{
    for (agenda::widgets::TaskListTab* tab : std::as_const(m_listTabs))
        tab->refitColumns();
    m_todayTab->refitColumns();
}

int AgendaController::kindOfTask(qint64 codimp) const
{
    // The Today model answers from its flag column when it holds the task; otherwise the stored
    // flag is queried. Both paths give -1 for a missing task or an unknown flag.
    const int row = m_todayQuery->rowOfKey(codimp);
    if (row >= 0)
        return kindOf(m_todayQuery->record(row).value(u"flag"_s).toString());
    const std::optional<QString> flag = agenda::TaskWriter::storedFlag(m_db, codimp);
    return flag ? kindOf(*flag) : -1;
}

agenda::EntryContext& AgendaController::prepareEntryContext()
{
    m_entry.db = m_db;
    m_entry.viewedDate = viewedDate();
    m_entry.lookAheadDays = m_settings.futuroDays;
    m_entry.dataShotFormat = m_settings.dataShot;
    m_entry.dataYearFormat = m_settings.dataYear;
    m_entry.startupFinished = m_startupFinished;
    // Each kind's colour text is read with the colour already in kindColors passed as the
    // fallback.
    for (int i = 0; i < 4; ++i)
        m_entry.kindColors[i] = platform::colorFromText(m_settings.sectionColors.value(i), m_entry.kindColors[i]);
    return m_entry;
}

void AgendaController::openTaskDialog(int kind, qint64 codimp, bool enlargedNote)
{
    // The kind is checked for -1 because kindOf results reach here unchecked from the Today tab.
    if (commandsBlocked() || kind < 0)
        return;
    prepareEntryContext();
    // Only the contact dialog's birthday command links a contact.
    m_entry.linkedContact = agenda::EntryContext::noContact();
    // A positive codimp opens Modify for that key; zero or a negative value opens Add with key 0.
    const auto mode = codimp > 0 ? agenda::EntryMode::Modify : agenda::EntryMode::Add;
    auto* dialog = agenda::widgets::TaskDialog::openDialog(static_cast<agenda::TaskKind>(kind), mode, m_entry,
                                                           codimp > 0 ? codimp : 0, m_window, enlargedNote);
    // When no dialog comes back, nothing is connected.
    if (!dialog)
        return;
    // The saved task is selected in its list and kept for Today's next refresh. Today refreshes
    // now only while its tab is on screen; otherwise runList has left it pending.
    connect(dialog, &agenda::widgets::TaskDialog::taskSaved, this, [this, kind](qint64 saved) {
        runList(kind);
        m_listTabs[kind]->selectKey(saved);
        m_keepTodayKey = saved;
        if (m_todayActive)
            refreshToday();
        if (kind == Yearly)
            Q_EMIT yearlyTasksChanged();
    });
}

void AgendaController::check(qint64 codimp)
{
    if (commandsBlocked())
        return;
    // The row index is taken before the toggle, so the same position is selected after the
    // refresh.
    const int row = m_todayTab->currentRow();
    QString error;
    if (!agenda::toggleDone(m_db, codimp, viewedDate(), &error)) {
        // An empty error from toggleDone is read as a task that has been deleted.
        reportError(error.isEmpty() ? u"The task no longer exists."_s : error);
        return;
    }
    afterDoneChange(codimp, row);
}

bool AgendaController::tickDone(qint64 codimp, const QDate& day)
{
    // Unlike check, this also refuses while the write guard blocks, and a failed write is not
    // reported, only returned as false.
    if (commandsBlocked() || store::DataWriteGuard::isBlocked(m_db))
        return false;
    QString error;
    if (!agenda::tickDone(m_db, codimp, day, &error))
        return false;
    afterDoneChange(codimp, m_todayTab->currentRow());
    return true;
}

// The Today view and the task's list re-run, which re-runs the alarm list.
void AgendaController::afterDoneChange(qint64 codimp, int todayRow)
{
    // The kind is looked up before the refresh, while the Today model still holds its previous
    // rows.
    const int kind = kindOfTask(codimp);
    refreshToday();
    m_todayTab->selectRow(todayRow);
    if (kind >= 0)
        runList(kind);
    // runList marked Today as pending, but it was just refreshed, so the flag is cleared again.
    m_todayRefreshPending = false;
}

bool AgendaController::prepareListFor(qint64 codimp, int kind)
{
    agenda::widgets::TaskListTab* tab = m_listTabs[kind];
    // Filters are reset so a search cannot hide the task; the result says whether the task was
    // found and selected.
    tab->resetFilters();
    runList(kind);
    return tab->selectKey(codimp);
}

void AgendaController::modifyFromToday(qint64 codimp, bool enlargedNote)
{
    if (commandsBlocked())
        return;
    const int row = m_todayTab->currentRow();
    const int kind = kindOfTask(codimp);
    if (kind < 0)
        return;
    // The dialog opens only when the list could select the task; the Today row is selected again
    // either way.
    if (prepareListFor(codimp, kind))
        openTaskDialog(kind, codimp, enlargedNote);
    m_todayTab->selectRow(row);
}

void AgendaController::deleteFromToday(qint64 codimp)
{
    if (commandsBlocked())
        return;
    const int row = m_todayTab->currentRow();
    const int kind = kindOfTask(codimp);
    // The description comes from the Today row at the current index, which the question shows
    // before deleting.
    const QString description = m_todayQuery->record(row).value(u"id"_s).toString();
    if (MessageBox::question(m_window, agenda::taskDeleteQuestion(description)) == MessageBox::Answer::Yes) {
        QString error;
        if (!agenda::deleteTask(m_db, codimp, &error)) {
            reportError(error);
            return;
        }
        refreshToday();
        m_todayTab->selectRow(row);
    }
    // The list re-runs and the pending flag clears whether or not the delete was confirmed; only a
    // confirmed delete refreshes Today.
    if (kind >= 0)
        runList(kind);
    if (kind == Yearly)
        Q_EMIT yearlyTasksChanged();
    m_todayRefreshPending = false;
}

void AgendaController::deleteFromList(int kind, qint64 codimp)
{
    if (commandsBlocked())
        return;
    agenda::widgets::TaskListTab* tab = m_listTabs[kind];
    const int row = tab->currentRow();
    const QString description = m_listQueries[kind]->record(row).value(u"id"_s).toString();
    if (MessageBox::question(m_window, agenda::taskDeleteQuestion(description)) != MessageBox::Answer::Yes)
        return;
    QString error;
    if (!agenda::deleteTask(m_db, codimp, &error)) {
        reportError(error);
        return;
    }
    runList(kind);
    tab->selectRow(row);
    if (kind == Yearly)
        Q_EMIT yearlyTasksChanged();
}

void AgendaController::cloneFromList(int kind, qint64 codimp)
{
    if (commandsBlocked())
        return;
    agenda::widgets::TaskListTab* tab = m_listTabs[kind];
    const int row = tab->currentRow();
    QString error;
    // A task tied to a contact is refused with a message. On success the list re-runs and the old
    // row index is selected, which may now hold a different row.
    switch (agenda::cloneTask(m_db, codimp, nullptr, &error)) {
    case agenda::CloneResult::RefusedBirthday:
        MessageBox::information(m_window, u"Events related to the contacts can not be duplicated."_s);
        return;
    case agenda::CloneResult::Failed:
        reportError(error);
        return;
    case agenda::CloneResult::Cloned:
        break;
    }
    runList(kind);
    tab->selectRow(row);
}

void AgendaController::showInOrigin(qint64 codimp)
{
    const int kind = kindOfTask(codimp);
    if (kind < 0)
        return;
    // The list is reset and the task selected there before the main window is asked to show that
    // kind's tab, whose index is the kind.
    prepareListFor(codimp, kind);
    Q_EMIT tabRequested(kind);
}

void AgendaController::attachFromList(int kind, qint64 codimp)
{
    // Commands are not checked for a block here. A suspended task first turns on Show suspended,
    // so that it can be listed in Today.
    const int row = m_listTabs[kind]->currentRow();
    const QSqlRecord record = m_listQueries[kind]->record(row);
    if (record.value(u"sospeso"_s).toString() == QLatin1String("Y"))
        setShowSuspended(true);
    // The view moves to the task's start date, read from datefull as yyyy-MM-dd; text that does
    // not parse gives a null date.
    const QDate start = QDate::fromString(record.value(u"datefull"_s).toString(), u"yyyy-MM-dd"_s);
    viewDate(start);
    m_todayTab->selectKey(codimp);
    // The Today tab's attach menu pops up under the list tab's attach button, acting on the task
    // just selected.
    m_todayTab->popupAttachMenu(m_listTabs[kind]->attachButton());
}

} // namespace brivane::agenda::widgets
