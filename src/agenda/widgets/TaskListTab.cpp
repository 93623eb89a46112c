/*
 * Builds one list tab of tasks over a TaskListQuery and turns user actions into signals for the
 * owner. The query's flag ("O", "Y", "M" or "W") picks the object names, the filter row, the
 * detail text and the columns. Filter widgets write straight into the query's public fields and
 * emit searchChanged; this file does not re-run the query itself. Row commands emit the key of the
 * current row. The current row also drives the detail label, the note memo and the attach button
 * through showDetails, and afterRun refreshes the buttons, columns and selection from the query's
 * rows.
 */
#include "agenda/widgets/TaskListTab.h"

#include "agenda/DateFormat.h"
#include "agenda/TaskListQuery.h"
#include "agenda/YearsCount.h"
#include "platform/Clock.h"
#include "platform/widgets/MessageBox.h"
#include "store/SqlDate.h"
#include "agenda/widgets/TaskColumns.h"
#include "ui/GridSetup.h"
#include "ui/ListContextMenu.h"
#include "ui/TypedDateEdit.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QStyle>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::agenda::widgets {

using agenda::TaskListQuery;

TaskListTab::TaskListTab(TaskListQuery* query, QWidget* parent)
    : QWidget(parent), m_query(query), m_flag(query->flag())
{
    m_grid = ui::makeGrid(names("DBGrid_Shot", "DBGrid_Year", "DBGrid_Month", "DBGrid_Week"));
    m_grid->setModel(query);
    // The filter turns Enter on a row into a modify request.
    m_grid->installEventFilter(this);
    m_grid->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu =
        new ui::ListContextMenu(names("PopupMenuShot", "PopupMenuYear", "PopupMenuMonth", "PopupMenuWeek"), this);

    m_searchIn = new QComboBox;
    m_searchIn->setObjectName(names("ComboBox_KindFindShot", "ComboBox_KindFindYear", "ComboBox_KindFindMonth",
                                    "ComboBox_KindFindWeek"));
    // Index 1 means Note and any other index means Description (see the activated handler below).
    m_searchIn->addItems({u"Description"_s, u"Note"_s});
    m_search = new QLineEdit;
    m_search->setObjectName(names("Edit_Find_Shot", "Edit_Find_Year", "Edit_Find_Month", "Edit_Find_Week"));
    m_search->setPlaceholderText(u"Search"_s);
    m_counter = new QLabel;
    m_counter->setObjectName(names("Panel_Shot", "Panel_year", "Panel_Month", "Panel_week"));
    m_counter->setFrameShape(QFrame::StyledPanel);
    m_counter->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_counter->setMinimumWidth(80);

    // Insert is kept only as a local, because afterRun never disables it: a task can be inserted
    // into an empty list.
    auto* insert = addButton(names("SpeedButtonadShot", "SpeedButtonAddYear", "SpeedButtonAggMese", "SpeedButtonAggWeek"),
                             u"Insert"_s, u"Insert"_s);
    m_modify = addButton(names("SpeedButtonModShot", "SpeedButtonModYear", "SpeedButtonModMese", "SpeedButtonModWeek"),
                         u"Modify "_s, u"Modify"_s);
    m_clone = addButton(names("SpeedButtonDateDupli", "SpeedButtonPrintyear", "SpeedButtonPrintMese",
                              "SpeedButtonPrintWeek"),
                        u"Clone "_s, u"Clone"_s);
    m_delete = addButton(names("SpeedButtonDelShot", "SpeedButtonDelyear", "SpeedButtonDelMese", "SpeedButtonDelWeek"),
                         u"Delete "_s, u"Delete"_s);
    m_attach = addButton(names("SpeedButtonAllegatoShot", "SpeedButtonAllegatoYear", "SpeedButtonAllegatoMonth",
                               "SpeedButtonAllegatoWeek"),
                         u"Attach"_s, u"Attach"_s);
    m_print = addButton(names("SpeedButtonDupliShot", "SpeedButtonDupliYear", "SpeedButtonDupliMonth",
                              "SpeedButtonDupliWeek"),
                        u"Print "_s, u"Print"_s);
    m_order = addButton(names("SpeedButtonOrderShot", "SpeedButtonOrderYear", "SpeedButtonOrderMonth",
                              "SpeedButtonorderWeek"),
                        u"Order"_s, u"Order"_s);
    m_clear = addButton(names("SpeedButtonClearShot", "SpeedButtonClearYear", "SpeedButtonClearMonth",
                              "SpeedButtonClearWeek"),
                        u"Clear "_s, u"Clear"_s);
    // Clear starts disabled, and searchTextEdited enables it once the search box holds text.
    m_clear->setEnabled(false);
    auto* hintButton = addButton(names("SpeedButtonHintShot", "SpeedButtonHintAnno", "SpeedButtonHelpMonth",
                                       "SpeedButtonHelpWeek"),
                                 u"Hint"_s, u"?"_s);

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(2);
    // Every toolbar button except Clear and Hint goes at the left. Clear joins the search row, and
    // Hint sits at the far right after the counter.
    for (QToolButton* button : std::as_const(m_toolbar))
        if (button != m_clear && button != hintButton)
            buttons->addWidget(button);
    buttons->addStretch();
    buttons->addWidget(m_counter);
    buttons->addWidget(hintButton);

    auto* searchRow = new QHBoxLayout;
    searchRow->addWidget(m_searchIn);
    searchRow->addWidget(m_search, 1);
    searchRow->addWidget(m_clear);

    auto* filterRow = new QHBoxLayout;
    // Only the one-shot tab has automatic search and a date period.
    if (m_flag == QLatin1String("O")) {
        m_autoSearch = new QCheckBox(u"Automatic search"_s);
        m_autoSearch->setObjectName(u"CheckBoxAutoFindShot"_s);
        m_autoSearch->setChecked(true);
        m_period = new QCheckBox(u"Period"_s);
        m_period->setObjectName(u"CheckBoxPeriodShot"_s);
        const QDate today = platform::Clock::instance().today();
        m_periodFrom = new ui::TypedDateEdit(today);
        m_periodFrom->setObjectName(u"DateTimePickerPeriodFrom"_s);
        m_periodTo = new ui::TypedDateEdit(today);
        m_periodTo->setObjectName(u"DateTimePickerPeriodTo"_s);
        for (QDateEdit* picker : {m_periodFrom, m_periodTo}) {
            picker->setCalendarPopup(true);
            picker->setDisplayFormat(u"dd/MM/yyyy"_s);
        }
        // The query starts with the same dates the pickers show, so turning Period on filters on
        // today until a date is changed.
        m_query->periodFrom = today;
        m_query->periodTo = today;
        filterRow->addWidget(m_autoSearch);
        filterRow->addStretch();
        filterRow->addWidget(m_period);
        filterRow->addWidget(new QLabel(u"From"_s));
        filterRow->addWidget(m_periodFrom);
        filterRow->addWidget(new QLabel(u"To"_s));
        filterRow->addWidget(m_periodTo);
        // clicked fires only on a user click, not on setChecked. So the Clear button re-checking
        // the box shows no message.
        connect(m_autoSearch, &QCheckBox::clicked, this, [this](bool on) {
            if (!on) {
                platform::MessageBox::information(
                    this, u"You have disabled the automatic search as you type. \rTo start the search, "
                                         "press the ENTER key in the search box."_s);
            }
            m_search->setFocus();
        });
        // resetFilters blocks these signals, so a reset does not emit here.
        connect(m_period, &QCheckBox::toggled, this, [this](bool on) {
            m_query->periodOn = on;
            Q_EMIT searchChanged();
        });
        connect(m_periodFrom, &QDateEdit::dateChanged, this, [this](const QDate& date) {
            m_query->periodFrom = date;
            Q_EMIT searchChanged();
        });
        connect(m_periodTo, &QDateEdit::dateChanged, this, [this](const QDate& date) {
            m_query->periodTo = date;
            Q_EMIT searchChanged();
        });
    } else if (m_flag == QLatin1String("Y")) {
        m_month = new QComboBox;
        m_month->setObjectName(u"ComboBox_Month"_s);
        // The twelve month names take indexes 0 to 11, and "All" takes index 12, which is the
        // default.
        for (int month = 1; month <= 12; ++month)
            m_month->addItem(QLocale().standaloneMonthName(month, QLocale::LongFormat));
        m_month->addItem(u"All"_s);
        m_month->setCurrentIndex(12);
        filterRow->addWidget(new QLabel(u"Month"_s));
        filterRow->addWidget(m_month);
        filterRow->addStretch();
        connect(m_month, &QComboBox::currentIndexChanged, this, [this](int index) {
            // For example, index 0 (the first month) sets month 1, and "All" at index 12 sets 0,
            // the value resetFilters also uses for "All".
            m_query->month = index < 12 ? index + 1 : 0;
            Q_EMIT searchChanged();
        });
    } else if (m_flag == QLatin1String("W")) {
        m_weekday = new QComboBox;
        m_weekday->setObjectName(u"ComboBox_dayofweek"_s);
        // Monday to Sunday, written as the tasks store them.
        const QDate monday(2024, 1, 1);
        for (int day = 0; day < 7; ++day)
            m_weekday->addItem(agenda::formatDate(monday.addDays(day), u"dddd"_s));
        m_weekday->addItem(u"All"_s);
        m_weekday->setCurrentIndex(7);
        filterRow->addWidget(new QLabel(u"Day"_s));
        filterRow->addWidget(m_weekday);
        filterRow->addStretch();
        connect(m_weekday, &QComboBox::currentIndexChanged, this, [this](int index) {
            // The query gets the shown day text, and "All" gives an empty string.
            m_query->weekday = index < 7 ? m_weekday->itemText(index) : QString();
            Q_EMIT searchChanged();
        });
    }

    m_detail = new QLabel;
    m_detail->setObjectName(names("Panel_Data_Shot", "Panel_Data_Year", "Panel_Data_Month", "Panel_Data_Week"));
    m_detail->setFrameShape(QFrame::StyledPanel);
    auto* detailRow = new QHBoxLayout;
    detailRow->addWidget(m_detail, 1);
    // Only the yearly tab has a years label; on other tabs m_years stays null.
    if (m_flag == QLatin1String("Y")) {
        m_years = new QLabel;
        m_years->setObjectName(u"Panel_Anni"_s);
        m_years->setFrameShape(QFrame::StyledPanel);
        detailRow->addWidget(m_years);
    }
    m_memo = new QPlainTextEdit;
    m_memo->setObjectName(names("DBMemo_Shot", "DBMemo_Year", "DBMemo_Month", "DBMemo_Week"));
    m_memo->setReadOnly(true);
    m_memo->setMaximumHeight(80);
    // Double clicks land on the viewport, not the editor, so both get the filter.
    m_memo->installEventFilter(this);
    m_memo->viewport()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(buttons);
    layout->addLayout(searchRow);
    // On the monthly tab the row gets no widgets and is never added to a layout, so it is deleted
    // here.
    if (filterRow->count() > 0)
        layout->addLayout(filterRow);
    else
        delete filterRow;
    layout->addWidget(m_grid, 1);
    layout->addLayout(detailRow);
    layout->addWidget(m_memo);

    // activated fires only on a user choice, so the setCurrentIndex in resetFilters does not
    // trigger this.
    connect(m_searchIn, &QComboBox::activated, this, [this](int index) {
        m_query->searchIn = index == 1 ? TaskListQuery::SearchIn::Note : TaskListQuery::SearchIn::Description;
        m_search->setFocus();
        // m_autoSearch exists only on the one-shot tab; on the other tabs every change searches at
        // once.
        if (!m_autoSearch || m_autoSearch->isChecked())
            Q_EMIT searchChanged();
    });
    connect(m_search, &QLineEdit::textChanged, this, &TaskListTab::searchTextEdited);
    // Enter always searches, which is the only way to search while automatic search is off.
    connect(m_search, &QLineEdit::returnPressed, this, [this] { Q_EMIT searchChanged(); });
    // The box is re-checked before the text is cleared. The clear then fires textChanged, and
    // searchTextEdited emits a search.
    connect(m_clear, &QToolButton::clicked, this, [this] {
        if (m_autoSearch)
            m_autoSearch->setChecked(true);
        m_search->clear();
    });
    connect(m_order, &QToolButton::clicked, this, [this] {
        m_query->descending = !m_query->descending;
        Q_EMIT searchChanged();
    });
    connect(insert, &QToolButton::clicked, this, &TaskListTab::insertRequested);
    // These buttons emit nothing without a current row.
    connect(m_modify, &QToolButton::clicked, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT modifyRequested(currentKey(), false);
    });
    connect(m_clone, &QToolButton::clicked, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT cloneRequested(currentKey());
    });
    connect(m_delete, &QToolButton::clicked, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT deleteRequested(currentKey());
    });
    connect(m_attach, &QToolButton::clicked, this, [this] {
        if (currentRow() >= 0)
            Q_EMIT attachRequested(currentKey());
    });
    connect(hintButton, &QToolButton::clicked, this, &TaskListTab::hint);
    connectOpenGestures(m_grid, m_query, this, [this](bool onNote) {
        // A double click needs a current row, while a note-marker click emits without checking for
        // one.
        if (onNote || currentRow() >= 0)
            Q_EMIT modifyRequested(currentKey(), onNote);
    });
    connect(m_grid->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TaskListTab::showDetails);
    connect(m_grid, &QWidget::customContextMenuRequested, this, &TaskListTab::showContextMenu);
    // The menu clicks the toolbar buttons, so the menu and the buttons share the same row checks.
    connect(m_menu, &ui::ListContextMenu::modifyRequested, m_modify, &QToolButton::click);
    connect(m_menu, &ui::ListContextMenu::deleteRequested, m_delete, &QToolButton::click);
    // This sets the first button states, columns, selection and details for the rows the query
    // already holds.
    afterRun();
}

QString TaskListTab::names(const char* one, const char* year, const char* month, const char* week) const
{
    // Any flag other than Y, M or W takes the one-shot name.
    if (m_flag == QLatin1String("Y"))
        return QLatin1String(year);
    if (m_flag == QLatin1String("M"))
        return QLatin1String(month);
    if (m_flag == QLatin1String("W"))
        return QLatin1String(week);
    return QLatin1String(one);
}

QToolButton* TaskListTab::addButton(const QString& name, const QString& hint, const QString& text)
{
    auto* button = new QToolButton;
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setText(text);
    // The toolbar layout walks m_toolbar, so the buttons appear in creation order.
    m_toolbar << button;
    return button;
}

void TaskListTab::searchTextEdited()
{
    m_clear->setEnabled(!m_search->text().isEmpty());
    // The text always reaches the query, but a search is emitted only under automatic search or on
    // the tabs without that box.
    m_query->searchText = m_search->text();
    if (!m_autoSearch || m_autoSearch->isChecked())
        Q_EMIT searchChanged();
}

void TaskListTab::hint()
{
    QString text;
    if (m_flag == QLatin1String("Y"))
        text = u"Use the Yearly screen to enter events that will happen once a year, like a birthday, "
                              "into the Tasks calendar."_s;
    else if (m_flag == QLatin1String("M"))
        text = u"Use the Monthly screen to enter events that will happen once a every month, like "
                              "sending in your house payment, into the Tasks calendar."_s;
    else if (m_flag == QLatin1String("W"))
        text = u"Use the Weekly screen to enter events that will happen once a every month, like "
                              "sending in your house payment, into the Tasks calendar."_s;
    else
        text = u"Use the One Shot screen to enter events that will only happen once, like a Doctor's "
                              "appointment, into the Tasks calendar."_s;
    platform::MessageBox::information(this, text);
}

void TaskListTab::showContextMenu(const QPoint& position)
{
    // A read-only tab shows no context menu.
    if (m_readOnly)
        return;
    // The menu receives whether Delete is enabled and the lock state, to set up its entries.
    m_menu->popupAt(m_grid->viewport()->mapToGlobal(position), m_delete->isEnabled(), m_locked);
}

void TaskListTab::setCounter(const QString& caption)
{
    m_counter->setText(caption);
}

void TaskListTab::afterRun()
{
    const bool rows = m_query->rowCount() > 0;
    // Insert and Hint keep their state, and showDetails decides Attach.
    for (QToolButton* button : {m_modify, m_clone, m_delete, m_print, m_order})
        button->setEnabled(rows);
    refitColumns();
    // The first row is selected only when no row is current, so an existing current row is kept
    // after a re-run.
    if (rows && currentRow() < 0)
        m_grid->selectRow(0);
    showDetails();
}

void TaskListTab::refitColumns()
{
    const QString date = m_query->dateColumnName();
    // The one-shot and yearly tabs show a date column whose name the query supplies. The other
    // tabs show the day text.
    if (m_flag == QLatin1String("O") || m_flag == QLatin1String("Y")) {
        showColumns(m_grid, m_query, {date, u"orario"_s, u"orario2"_s, u"id"_s, u"Presenza"_s},
                    {u"Date"_s, u"From"_s, u"To"_s, u"Description"_s, u"Note"_s});
        // This runs after showColumns and replaces the ResizeToContents mode that it gave the date
        // column.
        fitDateColumn();
    } else
        showColumns(m_grid, m_query,
                    {m_flag == QLatin1String("M") ? u"dayofmonth"_s : u"dayofweek"_s,
                     u"orario"_s, u"orario2"_s, u"id"_s, u"Presenza"_s},
                    {u"Day"_s, u"From"_s, u"To"_s, u"Description"_s, u"Note"_s});
}

// The date column is as wide as the widest date its format writes (a
// leap year holds every weekday, month and day number), whichever rows the
// grid has measured: a long date further down the list is never cut.
void TaskListTab::fitDateColumn()
{
    const int column = m_query->columnOf(m_query->dateColumnName());
    if (column < 0)
        return;
    const QFontMetrics metrics(m_grid->font());
    // The scan over a whole year is repeated only when the date format or the grid font has
    // changed since the last fit.
    if (m_dateFit.format != m_query->dateFormat || m_dateFit.font != m_grid->font()) {
        int widest = metrics.horizontalAdvance(u"Date"_s);
        // The header caption's width is the floor, and each of the 366 days is then measured.
        for (QDate day(2028, 1, 1); day.year() == 2028; day = day.addDays(1))
            widest = qMax(widest, metrics.horizontalAdvance(agenda::formatDate(day, m_query->dateFormat)));
        // Ten pixels beside the text, as the other fitted columns, and the cell's own margins.
        const int margins =
            2 * (m_grid->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_grid) + 1);
        m_dateFit = {m_query->dateFormat, m_grid->font(), widest + 10 + margins};
    }
    QHeaderView* header = m_grid->horizontalHeader();
    // Interactive mode lets the user drag the column. The next fit resets the width only if it
    // differs.
    header->setSectionResizeMode(column, QHeaderView::Interactive);
    if (header->sectionSize(column) != m_dateFit.width)
        header->resizeSection(column, m_dateFit.width);
}

void TaskListTab::selectRow(int row)
{
    const int count = m_query->rowCount();
    if (count == 0) {
        showDetails();
        return;
    }
    // For example, row 10 on a four-row list selects row 3, and a negative row selects row 0.
    m_grid->selectRow(qBound(0, row, count - 1));
    showDetails();
}

int TaskListTab::currentRow() const
{
    return m_grid->currentIndex().isValid() ? m_grid->currentIndex().row() : -1;
}

qint64 TaskListTab::currentKey() const
{
    const int row = currentRow();
    // With no current row the key is -1.
    return row >= 0 ? m_query->keyAt(row) : -1;
}

bool TaskListTab::selectKey(qint64 codimp)
{
    // A key that is not in the list returns false and leaves the selection as it was.
    const int row = m_query->rowOfKey(codimp);
    if (row < 0)
        return false;
    m_grid->selectRow(row);
    showDetails();
    return true;
}

void TaskListTab::resetFilters()
{
    m_searchIn->setCurrentIndex(0);
    m_query->searchIn = TaskListQuery::SearchIn::Description;
    // Signals are blocked so that the reset emits no searchChanged; the query fields are set
    // directly instead.
    m_search->blockSignals(true);
    m_search->clear();
    m_search->blockSignals(false);
    m_query->searchText.clear();
    m_clear->setEnabled(false);
    if (m_month) {
        m_month->blockSignals(true);
        m_month->setCurrentIndex(12);
        m_month->blockSignals(false);
        m_query->month = 0;
    }
    if (m_weekday) {
        m_weekday->blockSignals(true);
        m_weekday->setCurrentIndex(7);
        m_weekday->blockSignals(false);
        m_query->weekday.clear();
    }
    if (m_period) {
        m_period->blockSignals(true);
        m_period->setChecked(false);
        m_period->blockSignals(false);
        m_query->periodOn = false;
    }
}

void TaskListTab::showDetails()
{
    const int row = currentRow();
    // The row is also checked against rowCount, since the current index can point past the rows.
    const bool valid = row >= 0 && row < m_query->rowCount();
    const QSqlRecord record = valid ? m_query->record(row) : QSqlRecord();
    const QString note = valid ? record.value(u"note"_s).toString() : QString();
    m_memo->setPlainText(note);
    // An empty note hides the memo's scroll bar.
    m_memo->setVerticalScrollBarPolicy(note.isEmpty() ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAsNeeded);
    // Attach is enabled only when the row has text in "ricerca" or in "allegato".
    m_attach->setEnabled(valid && (!record.value(u"ricerca"_s).toString().isEmpty()
                                   || !record.value(u"allegato"_s).toString().isEmpty()));
    if (m_years)
        m_years->clear();
    if (!valid) {
        m_detail->clear();
        return;
    }
    const QDate start = store::fromSqlDate(record.value(u"datefull"_s));
    const QString spaces = u"   "_s;
    if (m_flag == QLatin1String("O")) {
        m_detail->setText(agenda::formatDate(start, m_query->dateFormat) + spaces);
    } else if (m_flag == QLatin1String("Y")) {
        const QString date = agenda::formatDate(start, m_query->dateFormat);
        // On the yearly tab, "SI" in dayofmonth makes the years label show the count and adds the
        // start year to the date.
        if (record.value(u"dayofmonth"_s).toString() == QLatin1String("SI")) {
            const int years = agenda::yearsCount(start, platform::Clock::instance().today());
            m_years->setText(QString::number(years) + u" years   "_s);
            m_detail->setText(date + QLatin1Char(' ') + QString::number(start.year()) + spaces);
        } else {
            m_detail->setText(date + spaces);
        }
    } else if (m_flag == QLatin1String("M")) {
        m_detail->setText(record.value(u"dayofmonth"_s).toString() + spaces);
    } else {
        m_detail->setText(record.value(u"dayofweek"_s).toString() + spaces);
    }
}

bool TaskListTab::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_grid && event->type() == QEvent::KeyPress) {
        const auto* key = static_cast<QKeyEvent*>(event);
        // Enter on the grid asks to modify the current row; without a current row the key goes on
        // to the grid.
        if ((key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) && currentRow() >= 0) {
            Q_EMIT modifyRequested(currentKey(), false);
            return true;
        }
    }
    // A double click on the memo asks to modify the current task on its note.
    if ((watched == m_memo || watched == m_memo->viewport()) && event->type() == QEvent::MouseButtonDblClick
        && currentRow() >= 0) {
        Q_EMIT modifyRequested(currentKey(), true);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

} // namespace brivane::agenda::widgets
