/*
 * Builds the Contacts tab: a toolbar, a search bar, a group filter with record navigator, a grid
 * over a ContactQuery, and either a note under the grid (grid mode) or a contact card beside it.
 * The search state lives in m_query->search; runSearch copies the search bar and group filter into
 * it, runs it on the open connection, and afterSearch refreshes counts, button states, selection
 * and card. Drawing the card goes through a 10 ms single-shot timer, so a burst of selection
 * changes draws it once. Archive commands run through the contact functions and report failures
 * through failed(); dialogs are left to whoever handles the request signals.
 */
#include "contacts/widgets/ContactsTab.h"

#include "contacts/ContactActions.h"
#include "contacts/ContactCard.h"
#include "contacts/ContactCommands.h"
#include "contacts/widgets/ContactCardView.h"
#include "contacts/widgets/ContactGridView.h"
#include "contacts/widgets/ContactSearchBar.h"
#include "ui/GroupFilter.h"
#include "ui/ListContextMenu.h"
#include "ui/ListPlace.h"
#include "platform/widgets/MessageBox.h"
#include "store/SettingsRecord.h"
#include "store/SettingsStore.h"
#include "platform/ColorText.h"
#include "ui/ToolButton.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QTableView>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::contacts::widgets {

using platform::MessageBox;
using ui::makeToolButton;

namespace {

// Fixed pixel height of the read-only note shown under the grid in grid mode.
constexpr int kBottomNoteHeight = 54;

} // namespace

// Takes the user's colour text for the section, falling back to the default list's entry, and
// light gray when neither gives a colour; value() yields an empty string for an index past either
// list.
QColor ContactsTab::sectionColor(int section) const
{
    const QStringList defaults = store::SettingsRecord::defaultSectionColors();
    return platform::colorFromText(m_settings.sectionColors.value(section),
                                 platform::colorFromText(defaults.value(section), QColor(Qt::lightGray)));
}

// buildWindow must run before connectControls, which connects the widgets it creates; drawCard
// runs directly at the end so the card is filled without waiting for the timer.
ContactsTab::ContactsTab(const store::SettingsRecord& settings, const QSqlDatabase& db,
                         const QString& archiveFolder, const QString& programFolder, QWidget* parent)
    : QWidget(parent), m_settings(settings), m_archiveFolder(archiveFolder), m_programFolder(programFolder),
      m_query(new ContactQuery(this))
{
    setObjectName(u"TabSheetContact"_s);
    buildWindow();
    connectControls();
    setDatabase(db);
    relayout();
    applySettings();
    updateCommands();
    drawCard();
}

ContactsTab::~ContactsTab()
{
    // The result set goes before the connection it was read from.
    m_query->clearResult();
}

void ContactsTab::setDatabase(const QSqlDatabase& db)
{
    m_db = db;
    m_groupBook.setDatabase(db);
    // An open connection gets the ordering index; a closed one empties the results so no rows read
    // from it stay in the grid.
    if (m_db.isOpen())
        ContactQuery::ensureOrderIndex(m_db);
    else
        clearResults(); // no copy of a closing connection stays behind
}

void ContactsTab::buildWindow()
{
    m_toolbar = new QWidget;
    m_toolbar->setObjectName(u"panel_contact"_s);
    m_insert = makeToolButton(u"SpeedButton_AddContact"_s, u"Insert"_s, u"Insert"_s);
    m_delete = makeToolButton(u"SpeedButtonDelContact"_s, u"Delete"_s, u"Delete"_s);
    m_modify = makeToolButton(u"SpeedButtonModContact"_s, u"Modify"_s, u"Modify"_s);
    m_clone = makeToolButton(u"SpeedButtonDupliContact"_s, u"Clone "_s, u"Clone"_s);
    m_import = makeToolButton(u"SpeedButtonBOC"_s, u"Import"_s, u"Import"_s);
    m_export = makeToolButton(u"SpeedButtonCSV"_s, u"Export (visibles) "_s, u"Export"_s);
    m_order = makeToolButton(u"SpeedButtonOrderContact"_s, u"Order"_s, u"Order"_s);
    m_dial = makeToolButton(u"SpeedButtonTele"_s, u"Dial"_s, u"Dial"_s);
    m_mail = makeToolButton(u"SpeedButtonMailContact"_s, u"E-mail"_s, u"E-mail"_s);
    m_web = makeToolButton(u"SpeedButtonWeb"_s, u"Web Site"_s, u"Web"_s);
    m_map = makeToolButton(u"SpeedButtonGoMap"_s, u"Search using Google Maps"_s, u"Map"_s);
    m_print = makeToolButton(u"SpeedButtonPrint_Contact"_s, u"Print"_s, u"Print"_s);
    m_hint = makeToolButton(u"SpeedButtonHintContact"_s, u"Hint"_s, u"?"_s);
    auto* toolbar = new QHBoxLayout(m_toolbar);
    toolbar->setContentsMargins(0, 0, 0, 0);
    toolbar->setSpacing(1);
    for (QToolButton* button : {m_insert, m_delete, m_modify, m_clone, m_import, m_export, m_order, m_dial,
                                m_mail, m_web, m_map, m_print})
        toolbar->addWidget(button);
    toolbar->addStretch();
    // The hint button sits after the stretch, at the right end of the toolbar.
    toolbar->addWidget(m_hint);

    m_searchBar = new ContactSearchBar;

    m_groups = new ui::GroupFilter(u'C', &m_groupBook);
    auto* navigator = new QWidget;
    navigator->setObjectName(u"DBNavigator_Contact"_s);
    auto* navigatorLayout = new QHBoxLayout(navigator);
    navigatorLayout->setContentsMargins(0, 0, 0, 0);
    navigatorLayout->setSpacing(0);
    // The order of these entries matters: connectControls uses indices 0 to 3 of m_navigator as
    // first, prior, next and last.
    const QList<std::tuple<const char*, QString, QString>> moves = {
        {"NavigatorFirst", u"First"_s, u"|\u25C0"_s},
        {"NavigatorPrior", u"Prior"_s, u"\u25C0"_s},
        {"NavigatorNext", u"Next"_s, u"\u25B6"_s},
        {"NavigatorLast", u"Last"_s, u"\u25B6|"_s}};
    for (const auto& [name, hint, text] : moves) {
        QToolButton* button = makeToolButton(QLatin1String(name), hint, text);
        navigatorLayout->addWidget(button);
        m_navigator << button;
    }
    m_showCard = makeToolButton(u"SpeedButton_Scheda"_s, u"Show contact card"_s, u"Card"_s);
    m_columnsButton =
        makeToolButton(u"SpeedButtonShowColonne"_s, u"Save column width and position"_s, u"Columns"_s);
    auto* groupRow = new QHBoxLayout;
    groupRow->setSpacing(2);
    groupRow->addWidget(new QLabel(u"Group"_s));
    groupRow->addWidget(m_groups, 1);
    groupRow->addWidget(navigator);
    groupRow->addWidget(m_columnsButton);
    groupRow->addWidget(m_showCard);

    m_gridView = new ContactGridView(m_query, m_columnsButton, this);
    m_grid = m_gridView->table();
    m_bottomNote = new QPlainTextEdit;
    m_bottomNote->setObjectName(u"DBMemo_Contact_bottom"_s);
    m_bottomNote->setReadOnly(true);
    m_bottomNote->setFixedHeight(kBottomNoteHeight);
    m_card = new ContactCardView;

    auto* listSide = new QVBoxLayout;
    listSide->setSpacing(2);
    listSide->addWidget(m_grid, 1);
    listSide->addWidget(m_bottomNote);
    auto* body = new QHBoxLayout;
    body->setSpacing(3);
    body->addLayout(listSide, 1);
    body->addWidget(m_card);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(3, 3, 3, 3);
    layout->setSpacing(3);
    layout->addWidget(m_toolbar);
    layout->addWidget(m_searchBar);
    layout->addLayout(groupRow);
    layout->addLayout(body, 1);

    m_timerDraw = new QTimer(this);
    m_timerDraw->setObjectName(u"TimerDrawContact"_s);
    m_timerDraw->setSingleShot(true);
    // start() restarts a running single-shot timer, so several requestCard calls within 10 ms lead
    // to one drawCard.
    m_timerDraw->setInterval(10);

    m_orderMenu = new QMenu(this);
    m_orderMenu->setObjectName(u"PopupMenuOrderContact"_s);
    // Each entry sorts by one column, either ascending or descending, and reruns the search
    // through setOrder.
    const QList<std::tuple<QString, QString, bool>> orders = {{u"Alphabetical ASC"_s, u"ragsoc"_s, false},
                                                              {u"Alphabetical DESC"_s, u"ragsoc"_s, true},
                                                              {u"Creation ASC"_s, u"codcon"_s, false},
                                                              {u"Creation DESC"_s, u"codcon"_s, true}};
    for (const auto& [caption, column, descending] : orders) {
        connect(m_orderMenu->addAction(caption), &QAction::triggered, this,
                [this, column, descending] { setOrder(column, descending); });
    }

    m_columnsMenu = new QMenu(this);
    m_columnsMenu->setObjectName(u"PopupMenuColonne"_s);
    connect(m_columnsMenu->addAction(u"Save width and position"_s), &QAction::triggered, this,
            &ContactsTab::saveColumns);
    connect(m_columnsMenu->addAction(u"Restore default"_s), &QAction::triggered, this,
            &ContactsTab::restoreDefaultColumns);
    connect(m_columnsMenu->addAction(u"Autosize column"_s), &QAction::triggered, this,
            &ContactsTab::autosizeColumns);

    m_quickTaskMenu = new QMenu(this);
    m_quickTaskMenu->setObjectName(u"PopupMenuAppRapido"_s);
    addTaskKindActions(m_quickTaskMenu);
    // Cancel has no handler; choosing it only closes the menu.
    m_quickTaskMenu->addAction(u"Cancel"_s);
}

// One entry per task kind, each asking for that kind's add dialog.
void ContactsTab::addTaskKindActions(QMenu* menu)
{
    const QStringList kinds = {u"One Shot"_s, u"Yearly"_s, u"Monthly"_s, u"Weekly"_s};
    // The position in the list is what gets emitted: 0 for One Shot, 1 for Yearly, 2 for Monthly,
    // 3 for Weekly.
    for (int kind = 0; kind < kinds.size(); ++kind) {
        connect(menu->addAction(kinds[kind]), &QAction::triggered, this,
                [this, kind] { Q_EMIT insertTaskRequested(kind); });
    }
}

void ContactsTab::requestInsert()
{
    // The request is emitted only when commandsBlocked() is false; the same guard covers import
    // below.
    if (!commandsBlocked())
        Q_EMIT insertRequested();
}

void ContactsTab::connectControls()
{
    connect(m_timerDraw, &QTimer::timeout, this, &ContactsTab::drawCard);

    connect(m_insert, &QToolButton::clicked, this, &ContactsTab::requestInsert);
    connect(m_delete, &QToolButton::clicked, this, &ContactsTab::deleteCurrent);
    connect(m_modify, &QToolButton::clicked, this, [this] { modifyCurrent(false); });
    connect(m_clone, &QToolButton::clicked, this, &ContactsTab::cloneCurrent);
    connect(m_import, &QToolButton::clicked, this, [this] {
        if (!commandsBlocked())
            Q_EMIT importRequested();
    });
    connect(m_export, &QToolButton::clicked, this, &ContactsTab::exportRequested);
    connect(m_order, &QToolButton::clicked, this, [this] { popupMenu(m_orderMenu, m_order); });
    connect(m_dial, &QToolButton::clicked, this, &ContactsTab::dial);
    connect(m_mail, &QToolButton::clicked, this, &ContactsTab::sendMail);
    connect(m_web, &QToolButton::clicked, this, &ContactsTab::openWebSite);
    connect(m_map, &QToolButton::clicked, this, &ContactsTab::searchMap);
    connect(m_hint, &QToolButton::clicked, this, [this] {
        MessageBox::information(this, u"Use the Contacts Tab to keep track of your contacts."_s);
    });

    connect(m_searchBar, &ContactSearchBar::searchRequested, this, &ContactsTab::runSearch);
    connect(m_searchBar, &ContactSearchBar::kindChosen, this,
            [this](SearchKind kind) { m_query->search.kind = kind; });
    connect(m_gridView, &ContactGridView::failed, this, &ContactsTab::report);

    connect(m_groups, &ui::GroupFilter::changed, this, [this](const QString& text) {
        m_query->search.group = text;
        runSearch();
    });
    connect(m_groups, &ui::GroupFilter::memorisedGroupSaved, this, [this] { Q_EMIT settingsChanged(); });
    connect(m_groups, &ui::GroupFilter::namesLoaded, this, &ContactsTab::groupsChanged);
    connect(m_groups, &ui::GroupFilter::failed, this, &ContactsTab::report);

    connect(m_navigator[0], &QToolButton::clicked, this, [this] { selectRow(0); });
    // Prior clamps at 0, and next and last rely on selectRow to clamp. With five rows and the
    // fifth current, next asks for row 5 and selectRow bounds it to 4; with no current row, prior
    // asks for 0 and next for 0.
    connect(m_navigator[1], &QToolButton::clicked, this, [this] { selectRow(qMax(0, currentRow() - 1)); });
    connect(m_navigator[2], &QToolButton::clicked, this, [this] { selectRow(currentRow() + 1); });
    connect(m_navigator[3], &QToolButton::clicked, this, [this] { selectRow(m_query->rowCount() - 1); });
    connect(m_showCard, &QToolButton::clicked, this, &ContactsTab::toggleDisplayMode);
    connect(m_card->closeButton(), &QToolButton::clicked, this, &ContactsTab::toggleDisplayMode);
    connect(m_columnsButton, &QToolButton::clicked, this,
            [this] { popupMenu(m_columnsMenu, m_columnsButton); });

    // A new current row shows its note at once and schedules the card through the timer.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        showRowNote();
        requestCard();
    });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        m_card->resetLinkButton();
        // A click on the note-mark column of a row that has a note opens the modify dialog with
        // the note expanded.
        if (index.column() == m_query->columnOf(ContactQuery::noteMarkColumn()) &&
            m_query->hasNoteAt(index.row()))
            modifyCurrent(true);
    });
    connect(m_grid, &QTableView::doubleClicked, this, [this] { modifyCurrent(false); });
    connect(m_grid, &QTableView::customContextMenuRequested, this, &ContactsTab::contextMenu);
    // The filters catch Enter on the grid and double clicks on the note; mouse events of a
    // QPlainTextEdit reach its viewport, hence the filter there.
    m_grid->installEventFilter(this);
    m_bottomNote->viewport()->installEventFilter(this);

    connect(m_card, &ContactCardView::modifyRequested, this, [this] { modifyCurrent(false); });
    connect(m_card, &ContactCardView::attachmentChosen, this, &ContactsTab::openAttachment);
    connect(m_card->searchNameButton(), &QToolButton::clicked, this, &ContactsTab::searchName);
    connect(m_card->quickTaskButton(), &QToolButton::clicked, this,
            [this] { popupMenu(m_quickTaskMenu, m_card->quickTaskButton()); });
}

// ---------------------------------------------------------------- start-up

void ContactsTab::startUp()
{
    // Groups are loaded before the memorised group is applied, and the search runs last so it
    // reads the final group filter text and display mode.
    writeDefaultLayout();
    loadGroups();
    applyDisplayModeSetting();
    applyMemorisedGroup();
    runSearch();
}

bool ContactsTab::writeDefaultLayout()
{
    return m_gridView->writeDefaultLayout(m_archiveFolder);
}

bool ContactsTab::loadGroups()
{
    return m_groups->loadNames();
}

void ContactsTab::applyMemorisedGroup()
{
    m_groups->setMemorisedText(m_settings.memGroupContact);
    m_query->search.group = m_groups->text();
}

void ContactsTab::applyDisplayModeSetting()
{
    // Only a mode that differs from the current one is applied, and it is not written back to the
    // archive.
    if (m_settings.gridmode != m_gridMode)
        setGridMode(m_settings.gridmode, false);
}

bool ContactsTab::loadSavedLayout()
{
    return m_gridView->loadSavedLayout(m_archiveFolder);
}

// ---------------------------------------------------------------- search

void ContactsTab::runSearch()
{
    resetCounterColors();
    m_query->search.kind = m_searchBar->kind();
    m_query->search.text = m_searchBar->text();
    m_query->search.group = m_groups->text();
    if (m_db.isOpen()) {
        QString error;
        if (!m_query->run(m_db, &error))
            report(error);
    } else {
        m_query->clearResult();
    }
    // Set even when the connection is closed; modifyFinished uses it to know the selection was
    // reset by a search.
    m_searchRanSinceModify = true;
    afterSearch();
}

void ContactsTab::followArchiveChange()
{
    if (!m_db.isOpen())
        return;
    // The current key is remembered before the search; restore maps rows to keys and keys to rows
    // through the query and selects the row the contact now has.
    const ui::ListPlace place(m_grid, currentKey());
    runSearch();
    place.restore({[this](int row) { return m_query->keyAt(row); },
                   [this](qint64 key) { return m_query->rowOfKey(key); },
                   [this](int row) { selectRow(row); }});
}

void ContactsTab::afterSearch()
{
    m_gridView->afterSearch();
    updateCommands();
    m_searchBar->showCounts(m_query->listedCount(), m_query->totalCount());
    Q_EMIT countChanged(m_query->listedCount(), m_query->totalCount());
    // The first row is selected after every search; with no rows the note is filled from an empty
    // record instead.
    if (m_query->rowCount() > 0)
        selectRow(0);
    else
        showRowNote();
    requestCard();
}

// Recounts only the listed and total contacts, without running the search again or touching the
// selection.
void ContactsTab::refreshCounts()
{
    if (!m_db.isOpen())
        return;
    QString error;
    if (!m_query->recount(m_db, &error)) {
        report(error);
        return;
    }
    m_searchBar->showCounts(m_query->listedCount(), m_query->totalCount());
    Q_EMIT countChanged(m_query->listedCount(), m_query->totalCount());
}

void ContactsTab::updateCommands()
{
    // Commands that need a row are disabled on an empty result; dial, e-mail, web and map are set
    // by drawCard from the card content instead.
    const bool rows = m_query->rowCount() > 0;
    for (QToolButton* button : {m_delete, m_modify, m_print, m_clone, m_order, m_export})
        button->setEnabled(rows);
    m_card->searchNameButton()->setEnabled(rows);
    for (QToolButton* button : std::as_const(m_navigator))
        button->setEnabled(rows);
}

void ContactsTab::setOrder(const QString& column, bool descending)
{
    m_query->search.orderColumn = column;
    m_query->search.descending = descending;
    runSearch();
}

void ContactsTab::resetSearch()
{
    m_searchBar->reset();
    m_groups->clearGroup();
}

void ContactsTab::setCounterColors(const QColor& text, const QColor& background)
{
    m_searchBar->setCounterColors(text, background);
}

void ContactsTab::resetCounterColors()
{
    m_searchBar->resetCounterColors();
}

QLineEdit* ContactsTab::searchField() const
{
    return m_searchBar->field();
}

QStringList ContactsTab::groupNames() const
{
    return m_groups->names();
}

QString ContactsTab::groupFilterText() const
{
    return m_groups->text();
}

// ---------------------------------------------------------------- rows

int ContactsTab::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // -1 stands for no current row and is passed on as such to keyAt and rowAt.
    return current.isValid() ? current.row() : -1;
}

qint64 ContactsTab::currentKey() const
{
    return m_query->keyAt(currentRow());
}

QString ContactsTab::currentName() const
{
    return currentRecord().value(u"ragsoc"_s).toString();
}

QSqlRecord ContactsTab::currentRecord() const
{
    return m_query->rowAt(currentRow());
}

void ContactsTab::selectRow(int row)
{
    // Rows past those already fetched are loaded first so the requested row exists. With three
    // rows, a request for row 7 selects row 2; with none, only the card is redrawn.
    m_query->fetchUpTo(row);
    const int count = m_query->rowCount();
    if (count == 0) {
        requestCard();
        return;
    }
    row = qBound(0, row, count - 1);
    // The name column is the one made current, or column 0 when columnOf gives a negative index.
    const int column = qMax(0, m_query->columnOf(u"ragsoc"_s));
    const QModelIndex index = m_query->index(row, column);
    m_grid->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect |
                                                         QItemSelectionModel::Rows);
    m_grid->scrollTo(index);
}

void ContactsTab::showRowNote()
{
    m_bottomNote->setPlainText(currentRecord().value(u"note"_s).toString());
}

// ---------------------------------------------------------------- card

void ContactsTab::requestCard()
{
    m_timerDraw->start();
}

void ContactsTab::drawCard()
{
    // Stopping the timer lets a direct call cancel a pending drawing.
    m_timerDraw->stop();
    const QSqlRecord row = currentRecord();
    std::optional<Birthday> birthday;
    // The birthday is looked up only for a real row on an open connection; a lookup error is
    // reported, but the card is still drawn without a birthday.
    if (!row.isEmpty() && m_db.isOpen()) {
        QString error;
        birthday = findBirthday(m_db, row.value(u"codcon"_s).toLongLong(), &error);
        if (!error.isEmpty())
            report(error);
    }
    const CardContent content = cardContent(row, birthday, m_programFolder, m_settings.dataYear);
    m_card->setContent(content);
    // The dial, mail, web and map buttons follow what the current contact's card content allows.
    m_map->setEnabled(content.mapEnabled);
    m_mail->setEnabled(content.emailEnabled);
    m_dial->setEnabled(content.dialEnabled);
    m_web->setEnabled(content.webEnabled);
}

// ---------------------------------------------------------------- commands

void ContactsTab::modifyCurrent(bool expandedNote)
{
    // The row is remembered and the flag cleared before the request, so modifyFinished can tell
    // whether a search ran while the dialog was open.
    if (commandsBlocked() || !m_modify->isEnabled() || currentRow() < 0)
        return;
    m_modifyRow = currentRow();
    m_searchRanSinceModify = false;
    Q_EMIT modifyRequested(currentKey(), expandedNote);
}

void ContactsTab::modifyFinished()
{
    // A search selects row 0, so the remembered row is selected again only after one; selectRow
    // clamps it when the list shrank.
    if (m_searchRanSinceModify && m_modifyRow >= 0)
        selectRow(m_modifyRow);
    m_modifyRow = -1;
    // The card shows what the dialog saved, its birthday link included.
    drawCard();
    Q_EMIT yearlyListChanged();
}

void ContactsTab::insertFinished()
{
    m_searchBar->field()->setFocus();
}

void ContactsTab::deleteCurrent()
{
    const int row = currentRow();
    if (commandsBlocked() || !m_delete->isEnabled() || row < 0)
        return;
    const qint64 codcon = currentKey();
    const QString name = currentName();
    // Nothing is deleted unless the answer is Yes.
    if (MessageBox::question(this, deleteContactQuestion(name)) != MessageBox::Answer::Yes)
        return;
    QString error;
    if (!deleteContact(m_db, codcon, &error)) {
        report(error);
        return;
    }
    runSearch();
    // The remembered row number (1-based) when it is below the new count,
    // else the one before it.
    const int remembered = row + 1;
    // With row 4 current and 10 contacts listed after the deletion, 5 < 10 selects row 4, the
    // contact that moved up; with 5 listed, row 3, the new last one, is selected.
    selectRow(remembered < m_query->listedCount() ? row : row - 1);

    // The linked birthday is looked up by the deleted contact's key, and its tasks are deleted
    // only after a second Yes; the yearly list is announced in any case.
    const std::optional<Birthday> birthday = findBirthday(m_db, codcon, &error);
    if (birthday && MessageBox::question(this, deleteLinkedTaskQuestion(birthday->description)) ==
                        MessageBox::Answer::Yes) {
        if (!deleteLinkedTasks(m_db, codcon, &error))
            report(error);
    }
    Q_EMIT yearlyListChanged();
}

void ContactsTab::cloneCurrent()
{
    const int row = currentRow();
    if (commandsBlocked() || !m_clone->isEnabled() || row < 0)
        return;
    QString error;
    if (!cloneContact(m_db, currentKey(), &error)) {
        report(error);
        return;
    }
    runSearch();
    // The original row number is selected again after the search, wherever the clone lands in the
    // order.
    selectRow(row);
}

void ContactsTab::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // While locked or read-only: the toolbar, the group insert and delete buttons and the
    // quick task button are hidden while the archive is read-only.
    m_toolbar->setVisible(!readOnly);
    // The context menu is refused as well while read-only, through m_readOnly in contextMenu.
    m_groups->setReadOnly(readOnly);
    m_card->quickTaskButton()->setVisible(!readOnly);
}

void ContactsTab::setLocked(bool locked)
{
    m_locked = locked;
}

ContactsTab::LinkResult ContactsTab::findLinked(const QString& link)
{
    m_searchBar->setKind(SearchKind::NameCompany);
    m_query->search.kind = SearchKind::NameCompany;
    m_groups->clearGroup();
    searchField()->setText(link);
    // listedCount is read right after setText, so the search must already reflect the new text
    // here. With no match, the text is cleared and tried as a group name instead.
    if (m_query->listedCount() == 0) {
        // Not a name: the link may be a group.
        m_searchBar->setAutoSearch(true);
        searchField()->clear();
        m_groups->setText(link);
    }
    // Exactly one match, with commands allowed, opens that contact for modification; anything else
    // only asks for the tab to be shown.
    if (m_query->listedCount() == 1 && !commandsBlocked()) {
        selectRow(0);
        modifyCurrent(false);
        return LinkResult::OneContact;
    }
    Q_EMIT showRequested();
    return LinkResult::Listed;
}

// ---------------------------------------------------------------- actions

void ContactsTab::popupMenu(QMenu* menu, QWidget* below)
{
    // Opens the menu just below the widget, aligned with its left edge.
    menu->popup(below->mapToGlobal(QPoint(0, below->height())));
}

// ---------------------------------------------------------------- display

void ContactsTab::toggleDisplayMode()
{
    setGridMode(!m_gridMode, true);
}

void ContactsTab::setGridMode(bool grid, bool write)
{
    m_gridMode = grid;
    // The mode is written only when asked and the connection is open; settingsChanged follows a
    // successful save, and a failure is reported while the mode still changes on screen.
    if (write && m_db.isOpen()) {
        QString error;
        if (store::SettingsStore(m_db).saveColumn(u"gridmode"_s, grid, &error))
            Q_EMIT settingsChanged();
        else
            report(error);
    }
    relayout();
}

void ContactsTab::relayout()
{
    // Grid mode shows the note and the card button under the grid; card mode shows the card and
    // hides both.
    m_card->setVisible(!m_gridMode);
    m_bottomNote->setVisible(m_gridMode);
    m_showCard->setVisible(m_gridMode);
    applySettings();
    // The layout is activated so the visibility changes take effect before the grid view updates
    // its own visibility.
    if (layout())
        layout()->activate();
    m_gridView->updateVisibility();
}

void ContactsTab::applySettings()
{
    m_card->setCardColor(sectionColor(kContactSection));
    QPalette palette = m_grid->palette();
    // The grid background takes the today-section colour in grid mode and stays white in card
    // mode.
    palette.setColor(QPalette::Base, m_gridMode ? sectionColor(kTodaySection) : QColor(Qt::white));
    m_grid->setPalette(palette);
    requestCard();
}

void ContactsTab::clearResults()
{
    m_query->clearResult();
    m_gridView->resultCleared();
}

// ---------------------------------------------------------------- columns

QList<ContactColumn> ContactsTab::columns() const
{
    return m_gridView->columns();
}

bool ContactsTab::showsAllColumns() const
{
    return m_gridView->showsAll();
}

void ContactsTab::saveColumns()
{
    m_gridView->saveLayout(m_archiveFolder);
}

void ContactsTab::restoreDefaultColumns()
{
    m_gridView->restoreDefaultLayout(m_archiveFolder);
}

void ContactsTab::autosizeColumns()
{
    m_gridView->autosize();
    // After resizing the columns, the first row is selected.
    selectRow(0);
}

bool ContactsTab::saveLayoutForDefaultSize()
{
    return m_gridView->saveLayoutForDefaultSize(m_archiveFolder);
}

// ---------------------------------------------------------------- events

void ContactsTab::contextMenu(const QPoint& position)
{
    // Read-only tabs show no context menu; the menu is built once on first use and kept.
    if (m_readOnly)
        return;
    if (!m_contextMenu) {
        m_contextMenu = new ui::ListContextMenu(u"PopupMenuContact"_s, this);
        connect(m_contextMenu, &ui::ListContextMenu::insertTaskRequested, this,
                &ContactsTab::insertTaskRequested);
        connect(m_contextMenu, &ui::ListContextMenu::insertContactRequested, this,
                &ContactsTab::requestInsert);
        connect(m_contextMenu, &ui::ListContextMenu::insertNoteRequested, this,
                &ContactsTab::insertNoteRequested);
        connect(m_contextMenu, &ui::ListContextMenu::insertToDoRequested, this,
                &ContactsTab::insertToDoRequested);
        connect(m_contextMenu, &ui::ListContextMenu::deleteRequested, this, &ContactsTab::deleteCurrent);
        connect(m_contextMenu, &ui::ListContextMenu::modifyRequested, this, [this] { modifyCurrent(false); });
        connect(m_contextMenu, &ui::ListContextMenu::printRequested, this, &ContactsTab::printRequested);
    }
    // The menu is told whether delete is enabled and whether the tab is locked.
    m_contextMenu->popupAt(m_grid->viewport()->mapToGlobal(position), m_delete->isEnabled(), m_locked);
}

bool ContactsTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid) {
        if (event->type() == QEvent::KeyPress) {
            const auto* key = static_cast<QKeyEvent*>(event);
            // Return and Enter open the current contact and are consumed; every other event goes
            // on to the base class.
            if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
                modifyCurrent(false);
                return true;
            }
        }
    } else if (watched == m_bottomNote->viewport() && event->type() == QEvent::MouseButtonDblClick) {
        modifyCurrent(true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void ContactsTab::report(const QString& error)
{
    // Empty messages are dropped, so callers can pass an error string that stays empty on success.
    if (!error.isEmpty())
        Q_EMIT failed(error);
}

} // namespace brivane::contacts::widgets
