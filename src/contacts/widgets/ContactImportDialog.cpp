/*
 * Runs a two-step, frameless contact import: step 0 loads a delimited text file into m_table and
 * shows it through CsvPreviewModel, and step 1 ties the eleven contact fields to file columns and
 * sets the mode and options. All 33 column lists share one string-list model, which is refilled
 * whenever the file or the delimiter changes. startImport() turns the lists into mapping() and the
 * controls into options(), then runs CsvImport::run in the same thread. Its progress callback
 * pumps events, so Esc can set m_interruptRequested. While m_importing is set, Close, Esc, the
 * window's close box and the step-1 controls have no effect.
 */
#include "contacts/widgets/ContactImportDialog.h"

#include "ui/DialogChrome.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QStringListModel>
#include <QTableView>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::contacts::widgets {

using platform::MessageBox;

namespace {

// The labels and list names of the eleven fields, in CsvField order.
struct FieldLists
{
    // Shown in column 0 of the association grid, in the row of the field.
    const char* label;
    // Object names of the field's lists, one per slot. Slot 0 is always shown; the other slots are
    // the "concatenate" lists that start hidden.
    const char* lists[ImportMapping::kSlots];
};

// Indexed by the field number that mapping() casts to CsvField, so the order must follow CsvField.
// associateCompleteExport() also relies on it when it sets field f's first list to column f.
const FieldLists kFieldLists[kCsvFieldCount] = {
    {"Name", {"ComboBox_ragsoc", "ComboBox_cognome", "ComboBox_soprannome"}},
    {"Società", {"ComboBox_company", "ComboBox_company2", "ComboBox_company3"}},
    {"Phone", {"ComboBox_tel", "ComboBox_tel2", "ComboBox_tel3"}},
    {"Mobile", {"ComboBox_mobile", "ComboBox_mobile2", "ComboBox_mobile3"}},
    {"Skype", {"ComboBox_skype", "ComboBox_skype2", "ComboBox_skype3"}},
    {"Fax", {"ComboBox_fax", "ComboBox_fax2", "ComboBox_fax3"}},
    {"E-mail", {"ComboBox_email", "ComboBox_email2", "ComboBox_email3"}},
    {"Web", {"ComboBox_site", "ComboBox_site2", "ComboBox_site3"}},
    {"Address", {"ComboBox_indirizzo", "ComboBox_indirizzo2", "ComboBox_indirizzo3"}},
    {"Note", {"ComboBox_note", "ComboBox_note2", "ComboBox_note3"}},
    {"Group", {"ComboBox_gruppo", "ComboBox_gruppo2", "ComboBox_gruppo3"}},
};

// Same order as the items of m_mode. options() turns the combo index back into a mode through this
// array, so index 0 (chosen by associateCompleteExport) means SkipDuplicates.
const ImportMode kModes[] = {ImportMode::SkipDuplicates, ImportMode::UpdateExisting, ImportMode::CreateNew,
                             ImportMode::DataIntegration};

// Events are processed every so many lines while importing: often enough
// for Esc and the counter, rarely enough not to slow a large file down.
constexpr int kEventsEvery = 64;

const QString kOpenFilter = u"Comma Separated Value (*.csv);;Text file (*.txt);;All files (*)"_s;

QPushButton* button(const QString& text, const QString& name)
{
    auto* pushButton = new QPushButton(text);
    pushButton->setObjectName(name);
    // Enter belongs to the dialog (it closes step 1), not to the focused button.
    pushButton->setAutoDefault(false);
    // With neither auto-default nor default set, no button takes Enter, so keyPressEvent() decides
    // what Enter does.
    pushButton->setDefault(false);
    return pushButton;
}

} // namespace

// The preview of the file: one row per line; with more than one line the
// first line is the header and the others are the rows.
class CsvPreviewModel : public QAbstractTableModel
{
public:
    // The model reads the table through a pointer and does not own it; the dialog passes its own
    // m_table.
    explicit CsvPreviewModel(QObject* parent) : QAbstractTableModel(parent) {}

    // The reset tells the view to drop everything it read. loadFile() calls this with null before
    // it reloads m_table, so the view never reads a table that is half replaced.
    void setTable(const CsvTable* table)
    {
        beginResetModel();
        m_table = table;
        endResetModel();
    }

    // A one-line file has no header, so its only line shows as data under numbered columns.
    bool firstLineIsHeader() const { return m_table && m_table->size() > 1; }

    int rowCount(const QModelIndex& parent = QModelIndex()) const override
    {
        if (parent.isValid() || !m_table)
            return 0;
        // With a header, five records give four rows; a single record gives one row.
        return m_table->size() - (firstLineIsHeader() ? 1 : 0);
    }

    int columnCount(const QModelIndex& parent = QModelIndex()) const override
    {
        return parent.isValid() || !m_table ? 0 : m_table->columnCount();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        // Tooltips return the same text, so a cell cut short by its column width can be read in
        // full on hover.
        if (!m_table || !index.isValid() || (role != Qt::DisplayRole && role != Qt::ToolTipRole))
            return {};
        // The offset of one skips the header record, so view row 0 is the file's second record.
        const CsvRecord& record = m_table->records().at(index.row() + (firstLineIsHeader() ? 1 : 0));
        // Records shorter than the widest line get empty cells: a 3-field record in a 5-column
        // table shows blanks in columns 3 and 4.
        return index.column() < record.fields.size() ? record.fields.at(index.column()) : QString();
    }

    QVariant headerData(int section, Qt::Orientation orientation, int role) const override
    {
        if (role != Qt::DisplayRole || !m_table)
            return {};
        if (orientation == Qt::Horizontal) {
            // A header line shorter than the table falls through to numbers for its extra columns.
            if (firstLineIsHeader() && section < m_table->firstLine().size())
                return m_table->firstLine().at(section);
            return QString::number(section + 1);
        }
        // The rows carry the file's line numbers, which the messages name.
        const int record = section + (firstLineIsHeader() ? 1 : 0);
        // Row headers show each record's line in the file rather than the row index. These can
        // differ from row + 1, and the import messages use the file's numbering.
        return record < m_table->size() ? QString::number(m_table->records().at(record).line) : QString();
    }

private:
    const CsvTable* m_table = nullptr;
};

// The order matters: connectControls() needs the widgets buildWindow() creates. modeChanged() runs
// once by hand because the combo's signal fires only on later changes. showStep(0) leaves Next
// disabled while no table is loaded.
ContactImportDialog::ContactImportDialog(QSqlDatabase db, QWidget* parent, const QColor& color)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_db(std::move(db))
{
    buildWindow(color);
    connectControls();
    modeChanged();
    resetReport();
    showStep(0);
}

ContactImportDialog::~ContactImportDialog() = default;

QString ContactImportDialog::modeName(ImportMode mode)
{
    switch (mode) {
    case ImportMode::SkipDuplicates:
        return u"Skip duplicates"_s;
    case ImportMode::UpdateExisting:
        return u"Update existing"_s;
    case ImportMode::CreateNew:
        return u"Create new"_s;
    case ImportMode::DataIntegration:
        return u"Data integration"_s;
    }
    return {};
}

QString ContactImportDialog::modeDescription(ImportMode mode)
{
    switch (mode) {
    case ImportMode::SkipDuplicates:
        return u"The \"Skip duplicates\" mode imports only the contacts of the file whose names are not yet "
               u"in "
               "the phonebook."_s;
    case ImportMode::UpdateExisting:
        return u"The \"Update existing\" mode not import new contacts, but replaces the contact's "
               u"information "
               "with the information present of the contacts that have the same names."_s;
    case ImportMode::CreateNew:
        return u"The \"Create new\" mode imports all contacts in the file without making any control."_s;
    case ImportMode::DataIntegration:
        return u"The \"Data integration\" mode fills the empty fields of the contacts whose names are "
               u"already "
               "in the phonebook with the information of the file, and imports the other contacts of the "
               "file "
               "as new."_s;
    }
    return {};
}

// Skip duplicates and Create new only add rows, so they share the default title.
QString ContactImportDialog::reportTitle(ImportMode mode)
{
    switch (mode) {
    case ImportMode::UpdateExisting:
        return u"Contacts updated"_s;
    case ImportMode::DataIntegration:
        return u"Contatti imported e/o updated"_s;
    case ImportMode::SkipDuplicates:
    case ImportMode::CreateNew:
        break;
    }
    return u"Contacts imported"_s;
}

void ContactImportDialog::buildWindow(const QColor& color)
{
    setObjectName(u"TImportContactsForm"_s);
    setWindowTitle(u"Import contacts"_s);

    // Page 0 is the file step and page 1 is the association step; showStep(), keyPressEvent() and
    // startImport() use these indices.
    m_steps = new QStackedWidget;
    m_steps->setObjectName(u"PageControl_Steps"_s);
    m_steps->addWidget(buildFilePage());
    m_steps->addWidget(buildAssociationPage());

    m_back = button(u"<< Back"_s, u"Button_Back"_s);
    m_next = button(u"Next >>"_s, u"Button_Next"_s);
    m_import = button(u"Import!"_s, u"Button_Import"_s);
    m_close = button(u"Close"_s, u"Button_Close"_s);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_back);
    buttons->addWidget(m_next);
    buttons->addWidget(m_import);
    buttons->addWidget(m_close);

    auto* body = new QVBoxLayout;
    body->addWidget(m_steps, 1);
    body->addLayout(buttons);
    ui::frameDialog(this, u"Import contacts"_s, color, body);
    resize(760, 560);
}

QWidget* ContactImportDialog::buildFilePage()
{
    auto* page = new QWidget;
    page->setObjectName(u"Page_File"_s);

    m_file = button(u"File"_s, u"Button_File"_s);
    m_delimiter = new QComboBox;
    m_delimiter->setObjectName(u"ComboBox_Delimiter"_s);
    // The items follow CsvTable::delimiters(), so delimiter() can map the combo index straight
    // back to the character.
    for (QChar delimiter : CsvTable::delimiters())
        m_delimiter->addItem(QString(delimiter));
    auto* delimiterLabel = new QLabel(u"Delimiter"_s);
    delimiterLabel->setBuddy(m_delimiter);

    m_status = new QLabel;
    m_status->setObjectName(u"Label_Status"_s);
    m_loadProgress = new QProgressBar;
    m_loadProgress->setObjectName(u"ProgressBar_File"_s);
    m_loadProgress->setValue(0);
    m_hint = new QLabel;
    m_hint->setObjectName(u"Label_Hint"_s);
    m_hint->setWordWrap(true);

    m_previewModel = new CsvPreviewModel(this);
    m_preview = new QTableView;
    m_preview->setObjectName(u"StringGrid_Preview"_s);
    m_preview->setModel(m_previewModel);
    m_preview->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_preview->setTabKeyNavigation(false);
    // Rows are sized from the font plus a small margin instead of the style's default height.
    m_preview->verticalHeader()->setDefaultSectionSize(m_preview->fontMetrics().height() + 6);

    auto* top = new QHBoxLayout;
    top->addWidget(m_file);
    top->addSpacing(12);
    top->addWidget(delimiterLabel);
    top->addWidget(m_delimiter);
    top->addSpacing(12);
    top->addWidget(m_status, 1);
    top->addWidget(m_loadProgress);

    auto* layout = new QVBoxLayout(page);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(top);
    layout->addWidget(m_hint);
    layout->addWidget(m_preview, 1);
    return page;
}

QWidget* ContactImportDialog::buildAssociationPage()
{
    auto* page = new QWidget;
    page->setObjectName(u"Page_Association"_s);

    auto* association = new QGroupBox(u" Combines BO fields with FILE fields "_s);
    association->setObjectName(u"GroupBox_Association"_s);
    auto* grid = new QGridLayout(association);
    // One model for the 33 lists: a file of many columns is held once, not
    // once per list.
    m_columnNames = new QStringListModel(this);
    for (int f = 0; f < kCsvFieldCount; ++f) {
        auto* label = new QLabel(QString::fromUtf8(kFieldLists[f].label));
        grid->addWidget(label, f, 0);
        QList<QComboBox*> slots;
        // Builds one combo box per slot, all on the shared model.
        for (int slot = 0; slot < ImportMapping::kSlots; ++slot) {
            auto* list = new QComboBox;
            list->setObjectName(QLatin1String(kFieldLists[f].lists[slot]));
            list->setMinimumContentsLength(14);
            list->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
            list->setModel(m_columnNames);
            grid->addWidget(list, f, slot + 1);
            // Only the first list is the label's buddy; the others go to m_extraLists and toggle
            // together.
            if (slot == 0)
                label->setBuddy(list);
            else
                m_extraLists << list;
            slots << list;
        }
        // Makes m_lists[f][slot] line up with kFieldLists and the slots of ImportMapping.
        m_lists << slots;
    }
    m_concatenate = button(u"Concatenate other fields >>"_s, u"Button_Concatenate"_s);
    grid->addWidget(m_concatenate, kCsvFieldCount, 1);
    // The extra lists start hidden; toggleConcatenate() shows them.
    for (QComboBox* list : std::as_const(m_extraLists))
        list->setVisible(false);

    m_mode = new QComboBox;
    m_mode->setObjectName(u"ComboBoxModalita"_s);
    for (ImportMode mode : kModes)
        m_mode->addItem(modeName(mode));
    m_modeText = new QPlainTextEdit;
    m_modeText->setObjectName(u"Memo_Modalita"_s);
    m_modeText->setReadOnly(true);
    m_modeText->setMaximumHeight(m_modeText->fontMetrics().height() * 5);

    m_skipFirst = new QCheckBox(u"Do not import the first line of the file (field names)"_s);
    m_skipFirst->setObjectName(u"CheckBoxSaltaPrima"_s);
    m_deleteAll = new QCheckBox(u"Delete all contacts already entered before importing the new"_s);
    m_deleteAll->setObjectName(u"CheckBoxDelete"_s);
    m_addGroup = new QCheckBox(u"Add group"_s);
    m_addGroup->setObjectName(u"CheckBox_AssegnaGruppo"_s);
    m_group = new QComboBox;
    m_group->setObjectName(u"ComboBox_Contact_Group"_s);
    m_group->setEditable(true);
    m_group->setInsertPolicy(QComboBox::NoInsert);
    // The group combo stays disabled until Add group is ticked, through the connection in
    // connectControls().
    m_group->setEnabled(false);
    // The default group is today's imported-group name. It is appended when the database has no
    // such group yet, so the indexOf below always finds it.
    const QString imported = CsvImport::importedGroupName(platform::Clock::instance().today());
    QStringList names = CsvImport::contactGroupNames(m_db);
    if (!names.contains(imported))
        names << imported;
    m_group->addItems(names);
    m_group->setCurrentIndex(int(names.indexOf(imported)));

    auto* groupRow = new QHBoxLayout;
    groupRow->addWidget(m_addGroup);
    groupRow->addWidget(m_group, 1);

    auto* options = new QVBoxLayout;
    auto* modeLabel = new QLabel(u"Mode"_s);
    modeLabel->setBuddy(m_mode);
    options->addWidget(modeLabel);
    options->addWidget(m_mode);
    options->addWidget(m_modeText);
    options->addWidget(m_skipFirst);
    options->addWidget(m_deleteAll);
    options->addLayout(groupRow);

    m_reportTitle = new QLabel;
    m_reportTitle->setObjectName(u"Label_Report"_s);
    m_counter = new QLabel;
    m_counter->setObjectName(u"Label_Counter"_s);
    m_counter->setAlignment(Qt::AlignCenter);
    m_counter->setMinimumWidth(80);
    m_counter->setAutoFillBackground(true);
    QFont counterFont = m_counter->font();
    counterFont.setBold(true);
    m_counter->setFont(counterFont);
    m_importProgress = new QProgressBar;
    m_importProgress->setObjectName(u"ProgressBar_Import"_s);
    auto* report = new QHBoxLayout;
    report->addWidget(m_reportTitle);
    report->addWidget(m_counter);
    report->addWidget(m_importProgress, 1);
    options->addStretch();
    options->addLayout(report);

    // The lists of the other fields show inside the page, which scrolls
    // sideways for them: the dialog keeps its size on a small screen.
    auto* area = new QScrollArea;
    area->setObjectName(u"ScrollBox_Association"_s);
    area->setFrameShape(QFrame::NoFrame);
    area->setWidgetResizable(true);
    area->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    area->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    area->setWidget(association);
    // Sized while the extra lists are hidden, plus the height of a horizontal scrollbar. This
    // keeps the scrollbar from covering the lists once they show and the area starts to scroll.
    const QSize folded = association->sizeHint();
    area->setMinimumSize(folded.width(), folded.height() + area->horizontalScrollBar()->sizeHint().height());

    // The area has stretch 0 and the options have stretch 1 here; toggleConcatenate() swaps these
    // two values.
    m_associationRow = new QHBoxLayout(page);
    m_associationRow->setContentsMargins(0, 0, 0, 0);
    m_associationRow->addWidget(area);
    m_associationRow->addLayout(options, 1);
    m_options = options;
    return page;
}

void ContactImportDialog::connectControls()
{
    connect(m_file, &QPushButton::clicked, this, &ContactImportDialog::chooseFile);
    connect(m_delimiter, &QComboBox::currentIndexChanged, this, &ContactImportDialog::delimiterChanged);
    connect(m_next, &QPushButton::clicked, this, [this] { showStep(1); });
    connect(m_back, &QPushButton::clicked, this, [this] { showStep(0); });
    connect(m_import, &QPushButton::clicked, this, &ContactImportDialog::startImport);
    connect(m_close, &QPushButton::clicked, this, &ContactImportDialog::reject);
    connect(m_concatenate, &QPushButton::clicked, this, &ContactImportDialog::toggleConcatenate);
    connect(m_mode, &QComboBox::currentIndexChanged, this, &ContactImportDialog::modeChanged);
    connect(m_deleteAll, &QCheckBox::toggled, this, &ContactImportDialog::deleteOptionToggled);
    connect(m_addGroup, &QCheckBox::toggled, m_group, &QWidget::setEnabled);
}

// Next can only be pressed once a file has produced lines, which keeps step 1 out of reach with
// empty column lists.
void ContactImportDialog::showStep(int step)
{
    m_steps->setCurrentIndex(step);
    m_back->setVisible(step == 1);
    m_next->setVisible(step == 0);
    m_import->setVisible(step == 1);
    m_next->setEnabled(!m_table.isEmpty());
}

QChar ContactImportDialog::delimiter() const
{
    const QList<QChar> delimiters = CsvTable::delimiters();
    const int index = m_delimiter->currentIndex();
    // An index of -1 (no item chosen) falls back to the first delimiter instead of reading out of
    // range.
    return index >= 0 && index < delimiters.size() ? delimiters.at(index) : delimiters.first();
}

void ContactImportDialog::chooseFile()
{
    const QString path = platform::FileDialog::openFile(this, u"Import contacts"_s,
                                                        platform::Shell::desktopFolder(), kOpenFilter);
    // A cancelled file dialog returns an empty path and leaves the loaded table as it was.
    if (!path.isEmpty())
        loadFile(path);
}

void ContactImportDialog::delimiterChanged()
{
    // Re-parses the current file with the new delimiter. Before any file is chosen m_path is
    // empty, so nothing happens.
    if (!m_path.isEmpty() && QFileInfo::exists(m_path))
        loadFile(m_path);
}

bool ContactImportDialog::loadFile(const QString& path)
{
    m_path = path;
    m_status->setText(u"Optimizing file"_s);
    m_loadProgress->setRange(0, 1);
    m_loadProgress->setValue(0);
    // The preview lets go of the table before m_table.load() replaces its contents.
    m_previewModel->setTable(nullptr);

    QString error;
    const bool loaded = m_table.load(path, delimiter(), &error);
    m_next->setEnabled(!m_table.isEmpty());
    // The maximum is at least 1, because a 0..0 range would turn the bar into a busy indicator; an
    // empty file shows 0 of 1.
    m_loadProgress->setRange(0, std::max(1, m_table.size()));
    m_loadProgress->setValue(m_table.size());
    // Runs on failure too, so the lists and the report always match what m_table now holds.
    fillAssociationLists();
    resetReport();
    if (!loaded) {
        m_status->clear();
        m_hint->clear();
        MessageBox::warning(this, error);
        return false;
    }

    m_status->setText(u"Creating preview"_s);
    m_previewModel->setTable(&m_table);
    m_status->setText(u"Contacts in the file: "_s + QString::number(m_table.size()));
    m_hint->setText(
        u"Inspect the preview below: If the data are not stacked properly try changing the delimiter."_s);
    // For a file recognised as a complete export, the lists and options are set for it instead of
    // staying on "no column".
    if (CsvImport::isCompleteExport(m_table))
        associateCompleteExport();
    return true;
}

// Puts the first line's fields plus one empty entry in the shared model and selects the empty
// entry in every list. When the first line has as many fields as the table has columns, that entry
// maps to kNone; for example, 4 columns give 5 entries and index 4, which is not below 4.
void ContactImportDialog::fillAssociationLists()
{
    // The last, empty entry: no column.
    QStringList columns = m_table.firstLine();
    columns << QString();
    // Signals stay blocked while the model is reset and the indices are set, so no per-list
    // handler reacts to the 33 changes.
    for (const QList<QComboBox*>& slots : std::as_const(m_lists))
        for (QComboBox* list : slots)
            list->blockSignals(true);
    m_columnNames->setStringList(columns);
    for (const QList<QComboBox*>& slots : std::as_const(m_lists)) {
        for (QComboBox* list : slots) {
            list->setCurrentIndex(list->count() - 1);
            list->blockSignals(false);
        }
    }
}

// Assumes the file's columns come in field order: field f's first list takes column f, the header
// line is skipped, nothing is deleted and the mode is Skip duplicates.
void ContactImportDialog::associateCompleteExport()
{
    for (int f = 0; f < kCsvFieldCount; ++f)
        m_lists.at(f).at(0)->setCurrentIndex(f);
    m_skipFirst->setChecked(true);
    m_deleteAll->setChecked(false);
    m_mode->setCurrentIndex(0);
}

ImportMapping ContactImportDialog::mapping() const
{
    ImportMapping mapping;
    const int columns = m_table.columnCount();
    for (int f = 0; f < kCsvFieldCount; ++f) {
        for (int slot = 0; slot < ImportMapping::kSlots; ++slot) {
            // Any index outside 0..columns-1 becomes kNone. This covers -1, and the trailing empty
            // entry when it lies past the last column.
            const int index = m_lists.at(f).at(slot)->currentIndex();
            mapping.setColumn(static_cast<CsvField>(f), slot,
                              index >= 0 && index < columns ? index : ImportMapping::kNone);
        }
    }
    return mapping;
}

ImportOptions ContactImportDialog::options() const
{
    ImportOptions options;
    const int mode = m_mode->currentIndex();
    // An out-of-range index falls back to Skip duplicates, as in kModes[0].
    options.mode = mode >= 0 && mode < int(std::size(kModes)) ? kModes[mode] : ImportMode::SkipDuplicates;
    options.skipFirstLine = m_skipFirst->isChecked();
    options.deleteAll = m_deleteAll->isChecked();
    // The group is empty unless Add group is ticked. startImport() reads that emptiness as "no
    // group added" when it emits contactsImported.
    options.addedGroup = m_addGroup->isChecked() ? m_group->currentText() : QString();
    return options;
}

void ContactImportDialog::modeChanged()
{
    m_modeText->setPlainText(modeDescription(options().mode));
}

void ContactImportDialog::deleteOptionToggled(bool on)
{
    // The option is only warned about when it is turned on; the tick stays set after the warning.
    if (on)
        MessageBox::warning(this,
                            u"I guess there is no need to explain that this option is irreversible. \rYou "
                            "will also loose the associations of contacts with birthdays."_s);
}

void ContactImportDialog::toggleConcatenate()
{
    // The first extra list's visibility stands for all of them, since they are only ever shown or
    // hidden together.
    const bool show = !m_extraLists.first()->isVisible();
    for (QComboBox* list : std::as_const(m_extraLists))
        list->setVisible(show);
    // The lists take what the options leave free.
    m_associationRow->setStretch(0, show ? 1 : 0);
    m_associationRow->setStretchFactor(m_options, show ? 0 : 1);
    m_concatenate->setText(show ? u"<< Concatenate other fields"_s : u"Concatenate other fields >>"_s);
}

void ContactImportDialog::resetReport()
{
    m_reportTitle->setText(u"Contacts inserted / modified"_s);
    // A default palette drops the green or red of the last run.
    m_counter->setPalette(QPalette());
    setCounter(0);
    m_importProgress->setRange(0, 1);
    m_importProgress->setValue(0);
}

void ContactImportDialog::setCounter(int count)
{
    m_counter->setText(QString::number(count));
}

void ContactImportDialog::colourCounter(bool completed)
{
    QPalette palette = m_counter->palette();
    // Green marks a finished run and red a failed one, each with white text.
    palette.setColor(QPalette::Window, completed ? QColor(0, 128, 0) : QColor(255, 0, 0));
    palette.setColor(QPalette::WindowText, Qt::white);
    m_counter->setPalette(palette);
}

void ContactImportDialog::startImport()
{
    // Guards against a second run started from the event processing inside the first one.
    if (m_importing)
        return;
    const ImportMapping mapping = this->mapping();
    if (!mapping.hasName()) {
        MessageBox::warning(this, CsvImport::nameMissingMessage());
        return;
    }
    const QString path = m_table.path();
    // A second import of the path that last succeeded asks first; a different file, or one whose
    // last run failed, goes ahead without asking.
    if (!m_lastImported.isEmpty() && m_lastImported == path &&
        MessageBox::question(this, u"Do you want to re-import \""_s + path + u"\" ?"_s) !=
            MessageBox::Answer::Yes)
        return;

    const ImportOptions options = this->options();
    m_importing = true;
    m_interruptRequested = false;
    // The step-1 page is disabled too, so the mapping and options cannot change while events are
    // processed during the run.
    for (QWidget* control : {static_cast<QWidget*>(m_back), static_cast<QWidget*>(m_import),
                             static_cast<QWidget*>(m_close), m_steps->widget(1)})
        control->setEnabled(false);
    m_counter->setPalette(QPalette());
    m_reportTitle->setText(reportTitle(options.mode));
    setCounter(0);
    // The skipped header does not count toward the progress: 101 lines with Skip first line give a
    // range of 0..100.
    const int first = options.skipFirstLine ? 1 : 0;
    m_importProgress->setRange(0, std::max(1, m_table.size() - first));
    m_importProgress->setValue(0);

    const ImportResult result =
        CsvImport::run(m_db, m_table, mapping, options, [this](int handled, int total, int counted) {
            // The display updates on every 64th line and on the last one. With 130 lines it
            // updates at 64, 128 and 130. Returning false when Esc was pressed asks the run to
            // stop.
            if (handled % kEventsEvery == 0 || handled == total) {
                setCounter(counted);
                m_importProgress->setValue(handled);
                QCoreApplication::processEvents();
            }
            return !m_interruptRequested;
        });

    m_importing = false;
    // The controls come back whatever the outcome, including an interrupted or failed run.
    for (QWidget* control : {static_cast<QWidget*>(m_back), static_cast<QWidget*>(m_import),
                             static_cast<QWidget*>(m_close), m_steps->widget(1)})
        control->setEnabled(true);

    if (result.ok()) {
        setCounter(result.counted);
        m_importProgress->setValue(m_importProgress->maximum());
        colourCounter(true);
        // Only a successful run records the path for the re-import question.
        m_lastImported = path;
        // The argument is true when the import assigned a group, so the receiver can reload its
        // group names.
        Q_EMIT contactsImported(!options.addedGroup.isEmpty());
        if (result.cut > 0)
            MessageBox::information(this, CsvImport::cutMessage(result.cut));
        return;
    }
    // Nothing of this run stayed in the archive.
    setCounter(0);
    colourCounter(false);
    MessageBox::warning(this, result.message);
}

void ContactImportDialog::keyPressEvent(QKeyEvent* event)
{
    const int key = event->key();
    const bool escape = key == Qt::Key_Escape;
    const bool enter = key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!escape && !enter) {
        QDialog::keyPressEvent(event);
        return;
    }
    // Esc and Enter are always consumed here, so QDialog's default handling never closes the
    // dialog by itself.
    event->accept();
    if (m_importing) {
        // During an import Esc only requests the stop, which the next progress callback returns to
        // the run; Enter does nothing.
        if (escape)
            m_interruptRequested = true;
        return;
    }
    // Esc and Enter close the dialog, except on the step that imports.
    if (m_steps->currentIndex() == 0)
        reject();
}

// Closing the window is refused while an import runs, because the dialog and m_table are still in
// use by the run.
void ContactImportDialog::closeEvent(QCloseEvent* event)
{
    if (m_importing) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

// Close and Esc reach this slot, so during an import they are ignored instead of closing the
// dialog under the running import.
void ContactImportDialog::reject()
{
    if (m_importing)
        return;
    QDialog::reject();
}

} // namespace brivane::contacts::widgets
