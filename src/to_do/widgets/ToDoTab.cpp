#include "to_do/widgets/ToDoTab.h"

#include "ui/GroupFilter.h"
#include "ui/ListPlace.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "store/ArchiveCounts.h"
#include "store/SettingsRecord.h"
#include "platform/ColorText.h"
#include "to_do/ToDoCsv.h"
#include "to_do/ToDoQuery.h"
#include "to_do/ToDoTexts.h"
#include "to_do/ToDoWriter.h"
#include "to_do/widgets/ToDoAttachMenu.h"
#include "to_do/widgets/ToDoDialog.h"
#include "ui/ToolButton.h"

#include <QActionGroup>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::to_do::widgets {

using platform::MessageBox;

// m_query is parented to the tab, so the tab owns it. It must exist before buildGrid, which sets
// it as the grid's model.
ToDoTab::ToDoTab(QSqlDatabase db, const store::SettingsRecord& settings, QWidget* parent)
    : QWidget(parent), m_db(std::move(db)), m_settings(settings), m_query(new ToDoQuery(this))
{
    setObjectName(u"TabSheetToDo"_s);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 4, 4, 4);
    layout->setSpacing(4);
    // The building order matters. buildGrid needs m_query, connectControls needs the grid's
    // selection model, and afterRun at the end touches every control built here.
    layout->addLayout(buildToolbar());
    layout->addLayout(buildSearchRow());
    buildGrid();
    layout->addWidget(m_grid, 1);

    m_gauge = new QProgressBar;
    m_gauge->setObjectName(u"GaugePercento"_s);
    m_gauge->setToolTip(u"Percentage of completion"_s);
    m_gauge->setRange(0, 100);
    m_gauge->setTextVisible(true);
    m_gauge->setFormat(u"%p%"_s);
    layout->addWidget(m_gauge);

    m_note = new QPlainTextEdit;
    m_note->setObjectName(u"DBMemo_ToDo"_s);
    m_note->setReadOnly(true);
    // Caps the note at four text lines plus 12 pixels.
    m_note->setMaximumHeight(m_note->fontMetrics().lineSpacing() * 4 + 12);
    m_note->installEventFilter(this);
    // Mouse events of a plain text edit arrive at its viewport, so the filter watches both the
    // editor and its viewport. Either way, a double click opens the big-note dialog.
    m_note->viewport()->installEventFilter(this);
    layout->addWidget(m_note);

    buildOrderMenu();
    connectControls();
    m_groupBook.setDatabase(m_db);
    // Sets buttons, gauge and counter for whatever the model holds before any search has run.
    afterRun();
}

ToDoTab::~ToDoTab() = default;

// ---- building ---------------------------------------------------------------

QToolButton* ToDoTab::addButton(const QString& name, const QString& hint, const QString& text)
{
    return ui::makeToolButton(name, hint, text);
}

QLayout* ToDoTab::buildToolbar()
{
    m_insert = addButton(u"SpeedButtonAggToDo"_s, u"Insert"_s, u"Insert"_s);
    m_modify = addButton(u"SpeedButtonModToDo"_s, u"Modify "_s, u"Modify"_s);
    m_clone = addButton(u"SpeedButtonDupliToDo"_s, u"Clone "_s, u"Clone"_s);
    m_delete = addButton(u"SpeedButtonDelToDo"_s, u"Delete "_s, u"Delete"_s);
    m_check = addButton(u"SpeedButtonCheckToDo"_s, u"Check"_s, u"Check"_s);
    m_attach = addButton(u"SpeedButtonAllegatoToDo"_s, u"Attach"_s, u"Attach"_s);
    m_export = addButton(u"SpeedButtonExportTodo"_s, u"Export"_s, u"Export"_s);
    m_order = addButton(u"SpeedButtonOrderToDo"_s, u"Order"_s, u"Order"_s);
    m_print = addButton(u"SpeedButtonPrintToDo"_s, u"Print "_s, u"Print"_s);
    // Print stays hidden until setPrintAvailable(true).
    m_print->setVisible(false);
    m_hint = addButton(u"SpeedButtonHintLista"_s, u"Hint"_s, u"?"_s);

    m_commands = new QWidget;
    m_commands->setObjectName(u"Panel_ToDo_Commands"_s);
    auto* commands = new QHBoxLayout(m_commands);
    commands->setContentsMargins(0, 0, 0, 0);
    commands->setSpacing(1);
    // Hint is left out of m_commands. setReadOnly hides only that panel, so Hint stays visible in
    // read-only mode.
    for (QToolButton* button : {m_insert, m_modify, m_clone, m_delete, m_check, m_attach, m_export, m_order, m_print})
        commands->addWidget(button);

    m_counter = new QLabel;
    m_counter->setObjectName(u"Panel_ToDo"_s);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Reserves room for a caption as wide as "20000 / 20000", so the label does not resize as the
    // counts change.
    m_counter->setMinimumWidth(m_counter->fontMetrics().horizontalAdvance(u"20000 / 20000   "_s));

    auto* toolbar = new QHBoxLayout;
    toolbar->setSpacing(2);
    toolbar->addWidget(m_commands);
    toolbar->addStretch();
    toolbar->addWidget(m_counter);
    toolbar->addWidget(m_hint);
    return toolbar;
}

QLayout* ToDoTab::buildSearchRow()
{
    m_searchIn = new QComboBox;
    m_searchIn->setObjectName(u"ComboBox_KindFindToDo"_s);
    // The caption order matters. The activated handler maps index 1 to Note and every other index
    // to Description.
    m_searchIn->addItems(ToDoSearch::searchInCaptions());
    m_search = new QLineEdit;
    m_search->setObjectName(u"Edit_Find_ToDo"_s);
    m_search->setPlaceholderText(u"Search"_s);
    m_clearSearch = addButton(u"SpeedButtonClearTodo"_s, u"Clear "_s, u"\u00D7"_s);
    // Stays disabled until textChanged sees non-empty text.
    m_clearSearch->setEnabled(false);
    m_state = new QComboBox;
    m_state->setObjectName(u"ComboBoxToDo"_s);
    m_state->setToolTip(u"Filter by state"_s);
    // Index 1 means Checked, 2 means Unchecked, and any other index means All (see
    // connectControls).
    m_state->addItems(ToDoSearch::stateCaptions());
    // Uses the same letter as m_groupBook and ArchiveCounts::total. The filter reads its names
    // through the group book.
    m_groups = new ui::GroupFilter(u'L', &m_groupBook);
    for (QComboBox* fixed : {m_searchIn, m_state})
        fixed->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);

    auto* row = new QHBoxLayout;
    row->setSpacing(4);
    row->addWidget(m_searchIn);
    row->addWidget(m_search, 3);
    row->addWidget(m_clearSearch);
    row->addSpacing(6);
    row->addWidget(m_state);
    row->addSpacing(6);
    row->addWidget(new QLabel(u"Group"_s));
    row->addWidget(m_groups, 2);
    return row;
}

void ToDoTab::buildGrid()
{
    m_grid = new QTableView;
    m_grid->setObjectName(u"DBGrid_ToDo"_s);
    m_grid->setModel(m_query);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setAlternatingRowColors(true);
    m_grid->setWordWrap(false);
    m_grid->setTabKeyNavigation(false);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_grid->horizontalHeader()->setHighlightSections(false);
    // The filter turns Return and Enter on the grid into Modify.
    m_grid->installEventFilter(this);

    QHeaderView* header = m_grid->horizontalHeader();
    header->setMinimumSectionSize(20);
    // Description takes the spare width. Priority, Percent and NoteMark are fixed at 42 px, and
    // the Done column is hidden.
    header->setSectionResizeMode(ToDoQuery::Description, QHeaderView::Stretch);
    for (int column : {ToDoQuery::Priority, ToDoQuery::Percent, ToDoQuery::NoteMark}) {
        header->setSectionResizeMode(column, QHeaderView::Fixed);
        header->resizeSection(column, 42);
    }
    m_grid->setColumnHidden(ToDoQuery::Done, true);
}

void ToDoTab::buildOrderMenu()
{
    m_orderMenu = new QMenu(m_order);
    m_orderMenu->setObjectName(u"PopupMenuOrderToDo"_s);
    // A QActionGroup is exclusive by default, so only one order stays checked.
    auto* group = new QActionGroup(m_orderMenu);
    for (Order order : ToDoSearch::orders()) {
        QAction* action = m_orderMenu->addAction(ToDoSearch::orderCaption(order));
        action->setCheckable(true);
        // The initial check matches the order the query already has.
        action->setChecked(order == m_query->search.order);
        group->addAction(action);
        // Each action captures its own Order value. Choosing it stores that order and re-runs the
        // list.
        connect(action, &QAction::triggered, this, [this, order] {
            m_query->search.order = order;
            runSearch();
        });
    }
    m_order->setMenu(m_orderMenu);
    m_order->setPopupMode(QToolButton::InstantPopup);

    m_attachMenu = new ToDoAttachMenu(m_attach);
    // These forward the menu's signals directly as the tab's own signals.
    connect(m_attachMenu, &ToDoAttachMenu::attachmentRequested, this, &ToDoTab::attachmentRequested);
    connect(m_attachMenu, &ToDoAttachMenu::linkRequested, this, &ToDoTab::linkRequested);
}

void ToDoTab::connectControls()
{
    connect(m_insert, &QToolButton::clicked, this, &ToDoTab::insertItem);
    connect(m_modify, &QToolButton::clicked, this, [this] { modifyItem(false); });
    connect(m_clone, &QToolButton::clicked, this, &ToDoTab::cloneItem);
    connect(m_delete, &QToolButton::clicked, this, &ToDoTab::deleteItem);
    connect(m_check, &QToolButton::clicked, this, &ToDoTab::checkItem);
    connect(m_export, &QToolButton::clicked, this, &ToDoTab::exportList);
    connect(m_attach, &QToolButton::clicked, this, &ToDoTab::showAttachMenu);
    connect(m_print, &QToolButton::clicked, this, &ToDoTab::printRequested);
    connect(m_hint, &QToolButton::clicked, this, [this] { MessageBox::information(this, ToDoTexts::tabHint()); });

    // Every keystroke re-runs the query.
    connect(m_search, &QLineEdit::textChanged, this, [this](const QString& text) {
        m_clearSearch->setEnabled(!text.isEmpty());
        m_query->search.text = text;
        runSearch();
    });
    // Clearing the field emits textChanged. That re-runs the search and disables this button
    // again.
    connect(m_clearSearch, &QToolButton::clicked, m_search, &QLineEdit::clear);
    // activated fires only on a user's choice. Focus then goes back to the search field for
    // typing.
    connect(m_searchIn, &QComboBox::activated, this, [this](int index) {
        m_query->search.searchIn = index == 1 ? SearchIn::Note : SearchIn::Description;
        runSearch();
        m_search->setFocus();
    });
    connect(m_state, &QComboBox::currentIndexChanged, this, [this](int index) {
        // currentIndexChanged also fires on programmatic changes, so any index change re-runs the
        // search.
        m_query->search.state = index == 1 ? StateFilter::Checked
                                : index == 2 ? StateFilter::Unchecked
                                             : StateFilter::All;
        runSearch();
    });
    connect(m_groups, &ui::GroupFilter::changed, this, [this](const QString& text) {
        m_query->search.group = text;
        runSearch();
    });
    connect(m_groups, &ui::GroupFilter::memorisedGroupSaved, this, &ToDoTab::memorisedGroupSaved);
    connect(m_groups, &ui::GroupFilter::failed, this, &ToDoTab::reportFailure);

    // A double click also delivers clicks. If the click on NoteMark already opened a dialog, the
    // m_dialog check stops a second one.
    connect(m_grid, &QTableView::doubleClicked, this, [this] { modifyItem(false); });
    connect(m_grid, &QTableView::clicked, this, [this](const QModelIndex& index) {
        // A click on the note-mark cell of an item that has a note opens the dialog with the big
        // note.
        if (index.column() == ToDoQuery::NoteMark && m_query->itemAt(index.row()).hasNote())
            modifyItem(true);
    });
    connect(m_grid, &QTableView::customContextMenuRequested, this, &ToDoTab::showContextMenu);
    // Moving the current row refreshes the gauge, the note and the Attach button.
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &ToDoTab::showCurrent);
}

// ---- state ------------------------------------------------------------------

void ToDoTab::setDatabase(const QSqlDatabase& db)
{
    // Switches the connection for the tab and its group book. The list is not re-run here.
    m_db = db;
    m_groupBook.setDatabase(db);
}

void ToDoTab::setReadOnly(bool readOnly)
{
    m_readOnly = readOnly;
    // Hides insert through print together. The search row, the grid and Hint stay visible.
    m_commands->setVisible(!readOnly);
    m_groups->setReadOnly(readOnly);
}

void ToDoTab::setPrintAvailable(bool available)
{
    m_printAvailable = available;
    m_print->setVisible(available);
}

int ToDoTab::currentRow() const
{
    const QModelIndex current = m_grid->currentIndex();
    // Returns -1 when there is no current index or the index lies past the model's end, for
    // example after the model shrank.
    return current.isValid() && current.row() < m_query->rowCount() ? current.row() : -1;
}

void ToDoTab::selectRow(int row)
{
    const int count = m_query->rowCount();
    // The row is clamped to the list. For example, row 7 with 5 rows selects row 4, and -1 selects
    // 0. With no rows nothing is selected, but showCurrent still clears the gauge and note.
    if (count > 0)
        m_grid->selectRow(qBound(0, row, count - 1));
    showCurrent();
}

void ToDoTab::clearResults()
{
    m_query->clear();
    afterRun();
}

// ---- search -----------------------------------------------------------------

void ToDoTab::runSearch()
{
    QString error;
    // On failure the warning is shown, and afterRun still runs so the controls match what the
    // model holds.
    if (!m_query->run(m_db, &error))
        reportFailure(error);
    afterRun();
}

void ToDoTab::followArchiveChange(bool groups)
{
    // With a closed connection nothing is reloaded.
    if (!m_db.isOpen())
        return;
    if (groups)
        loadGroups();
    const int current = currentRow();
    // Remembers the codtod of the current item, or -1 when no row is current, before the search
    // replaces the rows.
    const ui::ListPlace place(m_grid, current >= 0 ? m_query->itemAt(current).codtod : -1);
    runSearch();
    // restore gets three callbacks: the key at a row (-1 past the end), the row of a key, and
    // selectRow to make a row current.
    place.restore({[this](int row) { return row < m_query->rowCount() ? m_query->itemAt(row).codtod : -1; },
                   [this](qint64 key) { return m_query->rowOfKey(key); },
                   [this](int row) { selectRow(row); }});
}

void ToDoTab::afterRun()
{
    const int listed = m_query->rowCount();
    const bool rows = listed > 0;
    // Insert is always left enabled. Attach is set per row by showCurrent instead.
    for (QToolButton* button : {m_delete, m_modify, m_print, m_clone, m_check, m_export, m_order})
        button->setEnabled(rows);
    m_gauge->setVisible(rows);
    // Every run moves the selection to the first row. Commands that want to stay on their row call
    // selectRow after runSearch.
    if (rows)
        m_grid->selectRow(0);
    showCurrent();
    // With a closed connection the counter is emptied and countChanged is not emitted.
    if (!m_db.isOpen()) {
        m_counter->clear();
        return;
    }
    int total = store::ArchiveCounts::total(m_db, u'L');
    // A negative total counts as a failed count and falls back to the listed rows. For example, 12
    // listed with total -1 gives 12 and 12.
    if (total < 0)
        total = listed;
    m_counter->setText(store::ArchiveCounts::counterCaption(listed, total));
    Q_EMIT countChanged(listed, total);
}

void ToDoTab::showCurrent()
{
    const int row = currentRow();
    // row may be -1 here. The gauge and note then show whatever itemAt returns for it.
    const ToDoItem item = m_query->itemAt(row);
    // Clamped to the gauge range: 130 shows 100, and -5 shows 0.
    m_gauge->setValue(qBound(0, item.percento, 100));
    m_note->setPlainText(item.note);
    m_note->setVerticalScrollBarPolicy(item.note.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Attach needs a current row with an attachment or a link text. The menu's values come from
    // these two fields.
    m_attach->setEnabled(row >= 0 && (!item.allegato.isEmpty() || !item.ricerca.isEmpty()));
}

void ToDoTab::loadGroups()
{
    m_groups->loadNames();
}

void ToDoTab::applyMemorisedGroup()
{
    m_groups->setMemorisedText(m_settings.memGroupList);
    // Reads the text back from the filter, so the search uses what the box actually shows.
    m_query->search.group = m_groups->text();
    runSearch();
}

// ---- commands ---------------------------------------------------------------

ToDoDialog* ToDoTab::openDialog(ToDoDialogMode mode, qint64 codtod, bool bigNote)
{
    // Returns nullptr while a dialog is still open. The QPointer empties itself once that dialog
    // is destroyed.
    if (m_dialog)
        return nullptr;
    ToDoDialogSetup setup;
    setup.db = m_db;
    // Turns the settings' scale index into a percentage. An index outside the entries gives "100".
    setup.scalePercent = store::scaleEntries().value(m_settings.scalaIndex, u"100"_s).toInt();
    setup.color = platform::colorFromText(m_settings.sectionColors.value(7), setup.color);
    setup.programFolder = m_programFolder;
    setup.groupNames = m_groups->names();
    setup.group = m_groups->text();
    // Stored in the QPointer, which drives the one-dialog check above.
    m_dialog = ToDoDialog::openDialog(mode, setup, codtod, this, bigNote);
    return m_dialog;
}

void ToDoTab::afterSave(const QString& group)
{
    runSearch();
    // A non-empty group may be new, so the filter's name list is reloaded.
    if (!group.isEmpty())
        loadGroups();
}

void ToDoTab::insertItem()
{
    if (m_readOnly)
        return;
    ToDoDialog* dialog = openDialog(ToDoDialogMode::Add, 0, false);
    if (!dialog)
        return;
    connect(dialog, &ToDoDialog::itemSaved, this, [this](qint64, const QString& group) { afterSave(group); });
    // Runs however the add dialog closes, saved or cancelled.
    connect(dialog, &QDialog::finished, this, [this] {
        Q_EMIT insertFinished();
        m_search->setFocus();
    });
}

void ToDoTab::modifyItem(bool bigNote)
{
    const int row = currentRow();
    // Enter, double clicks and the note paths bypass the button, so its enabled state gates them
    // too. It is off when no rows are listed.
    if (m_readOnly || row < 0 || !m_modify->isEnabled())
        return;
    // Without this early return, an open dialog would make openDialog return nullptr. That would
    // be taken for a vanished item and trigger the re-run below.
    if (m_dialog)
        return;
    ToDoDialog* dialog = openDialog(ToDoDialogMode::Modify, m_query->itemAt(row).codtod, bigNote);
    if (!dialog) {
        // The item is gone (another machine deleted it): show the list as it is.
        runSearch();
        selectRow(row);
        return;
    }
    // row is captured by value. After the save re-runs the search, the same row number is
    // selected, not necessarily the same item.
    connect(dialog, &ToDoDialog::itemSaved, this, [this, row](qint64, const QString& group) {
        afterSave(group);
        selectRow(row);
    });
}

void ToDoTab::cloneItem()
{
    const int row = currentRow();
    if (m_readOnly || row < 0)
        return;
    QString error;
    // A negative result means failure. The list is re-run either way, and the old row number is
    // selected again.
    if (ToDoWriter(m_db).clone(m_query->itemAt(row), &error) < 0)
        reportFailure(error);
    runSearch();
    selectRow(row);
}

void ToDoTab::deleteItem()
{
    const int row = currentRow();
    if (m_readOnly || row < 0)
        return;
    const ToDoItem item = m_query->itemAt(row);
    // Asks with the item's id. Any answer other than Yes cancels.
    if (MessageBox::question(this, ToDoTexts::deleteQuestion(item.id)) != MessageBox::Answer::Yes)
        return;
    QString error;
    if (!ToDoWriter(m_db).remove(item.codtod, &error))
        reportFailure(error);
    runSearch();
    // Steps back when the last row was deleted. For example, with 5 rows and row 4 deleted, 4 rows
    // remain, 4 < 4 fails, and row 3 is selected.
    selectRow(row < m_query->rowCount() ? row : row - 1);
}

void ToDoTab::checkItem()
{
    const int row = currentRow();
    if (m_readOnly || row < 0)
        return;
    const ToDoItem item = m_query->itemAt(row);
    QString error;
    // The writer gets the item's current flag, read before the change.
    if (!ToDoWriter(m_db).check(item.codtod, item.flag, &error))
        reportFailure(error);
    runSearch();
    selectRow(row);
}

void ToDoTab::exportList()
{
    // With an empty list, no file dialog is shown.
    if (m_query->rowCount() == 0)
        return;
    const QString file =
        platform::FileDialog::saveFile(this, u"Export list"_s, platform::Shell::desktopFolder() + u"/To-Do.csv"_s,
                                       u"Comma Separated Value (*.csv)"_s);
    if (file.isEmpty())
        return;
    QString error;
    // Writes the items the model currently lists, so the search, state and group filters apply.
    if (!ToDoCsv::write(file, m_query->items(), &error))
        reportFailure(u"Cannot write \""_s + file + u"\": "_s + error);
    selectRow(0);
}

void ToDoTab::showAttachMenu()
{
    const int row = currentRow();
    if (row < 0)
        return;
    const ToDoItem item = m_query->itemAt(row);
    m_attachMenu->setValues(item.allegato, item.ricerca);
    // Pops the menu up at the button's bottom-left corner.
    m_attachMenu->popup(m_attach->mapToGlobal(QPoint(0, m_attach->height())));
}

void ToDoTab::showContextMenu(const QPoint& position)
{
    if (m_readOnly)
        return;
    auto* menu = new QMenu(this);
    menu->setObjectName(u"PopupMenuToDo"_s);
    // A new menu is built for each request and deletes itself when closed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Mirrors the Delete button, which afterRun enables only when rows are listed.
    const bool enabled = m_delete->isEnabled();
    QAction* remove = menu->addAction(u"Delete"_s, this, &ToDoTab::deleteItem);
    QAction* modify = menu->addAction(u"Modify"_s, this, [this] { modifyItem(false); });
    remove->setEnabled(enabled);
    modify->setEnabled(enabled);
    if (m_printAvailable)
        menu->addAction(u"Print"_s, this, &ToDoTab::printRequested)->setEnabled(enabled);
    // The grid reports the position in viewport coordinates, so it is mapped from the viewport.
    menu->popup(m_grid->viewport()->mapToGlobal(position));
}

void ToDoTab::reportFailure(const QString& message)
{
    MessageBox::warning(this, message);
}

bool ToDoTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            modifyItem(false);
            // Return and Enter on the grid are consumed so the view does not handle them too.
            return true;
        }
    }
    // The grid's filter is installed in buildGrid, before m_note exists, so the null check covers
    // events arriving during construction.
    if (m_note && (watched == m_note || watched == m_note->viewport())
        && event->type() == QEvent::MouseButtonDblClick) {
        modifyItem(true);
        return true;
    }
    // All other events go on as usual.
    return QWidget::eventFilter(watched, event);
}

} // namespace brivane::to_do::widgets
