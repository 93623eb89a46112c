/*
 * Implements the task add and modify dialog. It builds the form, connects the fields to small
 * update methods, and fills the fields either from the shared context (add) or from a stored row
 * (modify). On save it writes the fields back through TaskWriter. The constructor keeps a fixed
 * order: build, connect, fill, then run the update methods that derive enabled states and labels.
 * The EntryContext is shared: the open steps and the date chooser leave the working date and
 * month/day text there, and entry() reads them back. A modify dialog keeps the loaded row in
 * m_stored; when that row is absent, save refuses and openDialog shows the load error instead of
 * the dialog.
 */
#include "agenda/widgets/TaskDialog.h"

#include "agenda/BirthdayEntry.h"

#include "platform/AttachmentPath.h"
#include "agenda/DateFormat.h"
#include "agenda/EntryLabels.h"
#include "agenda/TaskWriter.h"
#include "agenda/TimeText.h"
#include "agenda/widgets/DateChooser.h"
#include "ui/DialogChrome.h"
#include "agenda/widgets/TaskDialogTexts.h"
#include "platform/widgets/PrintPath.h"
#include "platform/Clock.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "ui/EntryForm.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::agenda::widgets {

namespace {

// Steps a window out of sight for its lifetime and puts it back.
class OutOfSight
{
public:
    // The position is recorded before the move so that the destructor can put the window back
    // exactly where it was.
    explicit OutOfSight(QWidget* window) : m_window(window), m_position(window->pos())
    {
        m_window->move(-32000, -32000);
    }
    ~OutOfSight() { m_window->move(m_position); }
    // Copying is disabled because two guards would each restore the position.
    Q_DISABLE_COPY_MOVE(OutOfSight)

private:
    QWidget* m_window;
    QPoint m_position;
};

} // namespace

// Add dialogs keep key 0 whatever `codimp` is passed, so taskKey() is 0 for them.
TaskDialog::TaskDialog(TaskKind kind, EntryMode mode, EntryContext& context, qint64 codimp, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_kind(kind), m_mode(mode), m_context(context),
      m_taskKey(mode == EntryMode::Modify ? codimp : 0), m_form(kind, mode, context.lookAheadDays)
{
    // Fields must exist before they are connected, and they are connected before openAdd or
    // openModify fill them. The update calls that follow then bring every derived state in line,
    // even where filling fired no signal.
    buildWindow();
    connectFields();
    if (m_mode == EntryMode::Add)
        openAdd();
    else
        openModify();
    updateOptions();
    updateDateLabel();
    updateYearsLabel();
    updateSaveButtons();
    attachmentEdited();
    // The clear-link button starts enabled only when the open step put a link in the field.
    m_form.clearLink->setEnabled(!m_form.link->text().isEmpty());
    // Fitting runs last, so labels and fields count with the text the open step gave them.
    ui::fitToContents(this);
    m_form.description->setFocus();
}

TaskDialog::~TaskDialog() = default;

TaskDialog* TaskDialog::openDialog(TaskKind kind, EntryMode mode, EntryContext& context, qint64 codimp,
                                   QWidget* parent, bool bigNote)
{
    // The constructor has already tried the load, and m_stored tells whether it worked.
    auto* dialog = new TaskDialog(kind, mode, context, codimp, parent);
    // A task that could not be read is never offered as an empty form whose
    // save would overwrite it.
    if (mode == EntryMode::Modify && !dialog->m_stored) {
        platform::MessageBox::warning(parent, dialog->m_loadError);
        // The dialog was never shown, so it is deleted at once and the caller must handle nullptr.
        delete dialog;
        return nullptr;
    }
    return ui::showEntryDialog(dialog, bigNote);
}

// ---- building ---------------------------------------------------------------

void TaskDialog::buildWindow()
{
    const TaskDialogTexts texts = TaskDialogTexts::of(m_kind, m_mode);
    setObjectName(texts.objectName);
    setWindowTitle(texts.windowCaption);

    // The returned stack holds the fields and the big-note area; isBigNoteShown treats page 1 as
    // the big note.
    m_pages = ui::frameEntryDialog(this, texts.title, kindColor(), m_context.scalePercent, m_form);
    m_form.fitSizes(font());
    // The label works as a button: eventFilter opens the chooser when the mouse is released on it.
    m_form.dateLabel->installEventFilter(this);

    ui::chainTabOrder(m_form.tabOrder());
}

void TaskDialog::connectFields()
{
    // These fields are filtered so that eventFilter can let enterSaves act on their key events.
    for (QWidget* field : {static_cast<QWidget*>(m_form.description), static_cast<QWidget*>(m_form.from),
                           static_cast<QWidget*>(m_form.to), static_cast<QWidget*>(m_form.link),
                           static_cast<QWidget*>(m_form.attachment)})
        field->installEventFilter(this);

    connect(m_form.showCalendar, &QPushButton::clicked, this, &TaskDialog::openDateChooser);
    connect(m_form.clearTimes, &QPushButton::clicked, this, &TaskDialog::clearTimes);
    connect(m_form.description, &QLineEdit::textChanged, this, &TaskDialog::updateSaveButtons);
    connect(m_form.bigNoteButton, &QPushButton::clicked, this, [this] { showBigNote(true); });
    connect(m_form.smallNoteButton, &QPushButton::clicked, this, [this] { showBigNote(false); });
    m_form.connectClearButtons();
    connect(m_form.attachment, &QLineEdit::textChanged, this, &TaskDialog::attachmentEdited);
    connect(m_form.expiry, &QDateEdit::editingFinished, this, &TaskDialog::raiseExpiry);
    // dateChanged also fires on every typed digit. While the field has focus, the raise waits for
    // editingFinished, so a date still being typed is not pushed up halfway through.
    connect(m_form.expiry, &QDateEdit::dateChanged, this, [this] {
        if (!m_form.expiry->hasFocus())
            raiseExpiry();
    });
    connect(m_form.attachFile, &QPushButton::clicked, this, &TaskDialog::attachFile);
    connect(m_form.attachFolder, &QPushButton::clicked, this, &TaskDialog::attachFolder);
    // deleteAfter and everyDay exist only on the one-shot form. For the other kinds they are null
    // and only expiration is connected.
    for (QCheckBox* option : {m_form.deleteAfter, m_form.everyDay, m_form.expiration}) {
        if (option)
            connect(option, &QCheckBox::toggled, this, &TaskDialog::updateOptions);
    }
    if (m_form.yearsCount)
        connect(m_form.yearsCount, &QCheckBox::toggled, this, &TaskDialog::updateYearsLabel);

    // save's bool result lets the form's button handling tell a refused save from a completed one.
    m_form.connectButtons(this, {[this] { showHelp(); }, [this] { print(); }, [this] { return save(); },
                                 [this] { clearForNext(); }});
}

// ---- opening ----------------------------------------------------------------

void TaskDialog::openAdd()
{
    // The viewed date, or today when none is set, becomes the start date of the new task.
    const QDate working = viewedDate();
    m_context.workingDate = working;
    // left(5) keeps at most the first five characters of the formatted text.
    m_context.monthDay = formatDate(working, u"mm/dd"_s).left(5);
    m_form.expiry->setDate(working);

    // A birthday needs both a yearly dialog and a linked contact. The flag later makes entry()
    // save that contact's key.
    m_birthday = m_kind == TaskKind::Yearly && m_context.linkedContactKey().has_value();
    if (m_birthday) {
        // An address too long for the field is left out rather than cut.
        const BirthdayFields fields = birthdayFields(m_context.contactName, m_context.contactEmail);
        m_form.description->setText(fields.description);
        m_form.link->setText(fields.link);
        m_form.attachment->setText(fields.attachment);
        m_form.yearsCount->setChecked(true);
        m_form.add->hide();
    } else if (!m_context.contactName.isEmpty()) {
        m_form.description->setText(m_context.contactName);
        m_form.link->setText(m_context.contactName);
    }
}

void TaskDialog::openModify()
{
    // load gives an empty optional on failure and writes the reason into m_loadError; openDialog
    // reads both right after construction.
    m_stored = TaskWriter::load(m_context.db, m_taskKey, &m_loadError);
    if (!m_stored) {
        // Even after a failed load, the working date and expiry get valid dates, so the update
        // methods the constructor runs next have dates to work with.
        m_context.workingDate = viewedDate();
        m_context.monthDay = formatDate(m_context.workingDate, u"mm/dd"_s).left(5);
        m_form.expiry->setDate(m_context.workingDate);
        m_form.doneLabel->setText(u"Done: not yet."_s);
        return;
    }

    // today() is passed so that the entry is built against the clock's current date.
    const TaskEntry entry = TaskEntry::fromTask(*m_stored, m_kind, today());
    // When the stored row gives no valid working date, the viewed date is used.
    m_context.workingDate = entry.workingDate.isValid() ? entry.workingDate : viewedDate();
    m_context.monthDay = formatDate(m_context.workingDate, u"mm/dd"_s).left(5);
    m_dayFromRow = m_kind == TaskKind::Monthly;

    m_form.from->setText(entry.from);
    m_form.to->setText(entry.to);
    m_form.description->setText(entry.description);
    m_form.note->setPlainText(entry.note);
    m_form.link->setText(entry.link);
    m_form.attachment->setText(entry.attachment);
    m_form.important->setChecked(entry.important);
    m_form.suspended->setChecked(entry.suspended);
    m_form.expiration->setChecked(entry.expiration);
    m_form.expiry->setDate(entry.expiry);
    // deleteAfter and everyDay are created together, so one null check covers both.
    if (m_form.deleteAfter) {
        m_form.deleteAfter->setChecked(entry.deleteAfter);
        m_form.everyDay->setChecked(entry.everyDay);
    }
    if (m_form.parity)
        m_form.parity->setChecked(entry.parity);
    if (m_form.yearsCount)
        m_form.yearsCount->setChecked(entry.yearsCount);
    m_form.doneLabel->setText(doneLabel(*m_stored));
}

// ---- field rules ------------------------------------------------------------

void TaskDialog::updateSaveButtons()
{
    // An empty description disables saving; save() checks the same rule again itself.
    m_form.enableSaveButtons(!m_form.description->text().isEmpty());
}

// The one-shot options exclude each other: a checked one disables the other
// two. The expiry picker follows its box.
void TaskDialog::updateOptions()
{
    // For example, with everyDay checked, deleteAfter and expiration are disabled, while everyDay
    // stays enabled so that it can be unchecked.
    if (m_form.deleteAfter) {
        const bool deleteAfter = m_form.deleteAfter->isChecked();
        const bool everyDay = m_form.everyDay->isChecked();
        const bool expiration = m_form.expiration->isChecked();
        m_form.deleteAfter->setEnabled(!everyDay && !expiration);
        m_form.everyDay->setEnabled(!deleteAfter && !expiration);
        m_form.expiration->setEnabled(!deleteAfter && !everyDay);
    }
    // The expiry picker is editable only when expiration is both checked and enabled. On kinds
    // without the one-shot boxes, expiration is never disabled here.
    m_form.expiry->setEnabled(m_form.expiration->isChecked() && m_form.expiration->isEnabled());
}

void TaskDialog::updateDateLabel()
{
    const QDate working = m_context.workingDate;
    // The stored day text is shown only while a monthly modify dialog has its row and the chooser
    // has not been used.
    if (m_dayFromRow && m_stored)
        m_form.dateLabel->setText(m_stored->dayofmonth);
    else
        m_form.dateLabel->setText(
            dateLabel(m_kind, working, m_context.dataShotFormat, m_context.dataYearFormat));
    // A new working date may now be later than the expiry, so the expiry is raised to match.
    raiseExpiry();
}

void TaskDialog::raiseExpiry()
{
    // The expiry never precedes the start date. The pop-up calendar refuses
    // earlier days; the field itself takes any date while a date is typed
    // digit by digit, and is raised once the typing ends.
    const QDate working = m_context.workingDate;
    // Without a valid working date, neither the calendar minimum nor the expiry is touched.
    if (!working.isValid())
        return;
    if (QCalendarWidget* calendar = m_form.expiry->calendarWidget())
        calendar->setMinimumDate(working);
    if (m_form.expiry->date() < working)
        m_form.expiry->setDate(working);
}

void TaskDialog::updateYearsLabel()
{
    if (m_form.yearsLabel)
        m_form.yearsLabel->setText(
            yearsCountLabel(m_form.yearsCount->isChecked(), m_context.workingDate, today()));
}

void TaskDialog::attachmentEdited()
{
    ui::showStoredAttachment(m_form.attachment, m_form.clearAttachment, m_context.programFolder);
}

void TaskDialog::clearTimes()
{
    m_form.from->setText(QString());
    m_form.to->setText(QString());
    m_form.description->setFocus();
}

void TaskDialog::clearForNext()
{
    // The dialog returns to the fields page so that the next task starts there.
    showBigNote(false);
    m_form.from->setText(QString());
    m_form.to->setText(QString());
    // Clearing the description also disables the save buttons through textChanged.
    m_form.description->clear();
    m_form.note->clear();
    m_form.bigNote->clear();
    m_form.link->clear();
    m_form.attachment->clear();
    // Checkboxes, dates and the expiry are kept, so the next task starts with the same options.
    m_form.description->setFocus();
}

void TaskDialog::showBigNote(bool big)
{
    ui::switchNotePage(m_pages, m_form.note, m_form.bigNote, big);
}

bool TaskDialog::isBigNoteShown() const
{
    return m_pages->currentIndex() == 1;
}

// ---- pickers and commands ---------------------------------------------------

void TaskDialog::openDateChooser()
{
    // One-shot and weekly add dialogs offer today; the others the working date.
    const bool fromToday =
        m_mode == EntryMode::Add && (m_kind == TaskKind::OneShot || m_kind == TaskKind::Weekly);
    // Whether or not a date is chosen, chooserClosed re-reads the shared context's working date.
    auto* chooser = new DateChooser(m_kind, m_context, fromToday ? today() : m_context.workingDate, this);
    // open() returns at once; the chooser deletes itself when it closes.
    chooser->setAttribute(Qt::WA_DeleteOnClose);
    // Once a date is chosen, a monthly label follows the working date instead of the stored day.
    connect(chooser, &DateChooser::dateChosen, this, [this] { m_dayFromRow = false; });
    connect(chooser, &QDialog::finished, this, &TaskDialog::chooserClosed);
    chooser->open();
}

void TaskDialog::chooserClosed()
{
    updateDateLabel();
    updateYearsLabel();
}

void TaskDialog::attachFile()
{
    const QString start = platform::attachFileStartFolder(m_form.attachment->text(), platform::Shell::desktopFolder());
    QString name;
    {
        // The dialog steps out of sight while the picker, centred on the
        // caller's window, is open.
        const OutOfSight away(this);
        name = platform::FileDialog::openFile(parentWidget(), u"Allega file"_s, start, u"Tutti i file (*)"_s);
    }
    // The guard has ended by now, so the dialog is back in place before the picked path is
    // applied.
    setAttachmentPicked(name);
}

void TaskDialog::attachFolder()
{
    const QString start = platform::attachFolderStartFolder(m_form.attachment->text());
    QString name;
    {
        const OutOfSight away(this);
        name = platform::FileDialog::chooseFolder(parentWidget(), u"Allega cartella"_s, start);
    }
    setAttachmentPicked(name);
}

void TaskDialog::setAttachmentPicked(const QString& path)
{
    ui::putPickedAttachment(this, m_form.attachment, path, m_context.programFolder);
}

void TaskDialog::showHelp()
{
    platform::MessageBox::information(this, TaskDialogTexts::of(m_kind, m_mode).help);
}

// A picture of the dialog, through the print menu.
void TaskDialog::print()
{
    // grab() runs inside the callback, so the picture shows the dialog as it is when printing is
    // chosen.
    platform::popupPrintMenu(m_form.print, [this] {
        return platform::picturePrintable(u"task"_s, grab().toImage());
    });
}

// ---- saving -----------------------------------------------------------------

TaskEntry TaskDialog::entry() const
{
    TaskEntry e;
    e.kind = m_kind;
    // The working date comes from the shared context, which the chooser and the open steps keep up
    // to date.
    e.workingDate = m_context.workingDate;
    // displayText keeps the blank characters of the input mask, which text() would leave out.
    e.from = m_form.from->displayText();
    e.to = m_form.to->displayText();
    e.description = m_form.description->text();
    // The note is read from whichever note area is shown at the moment.
    e.note = (isBigNoteShown() ? m_form.bigNote : m_form.note)->toPlainText();
    e.link = m_form.link->text();
    e.attachment = m_form.attachment->text();
    e.important = m_form.important->isChecked();
    e.suspended = m_form.suspended->isChecked();
    e.expiration = m_form.expiration->isChecked();
    // For example, an expiry of 1 March with a working date of 5 March saves 5 March. This covers
    // a field still holding an earlier date because typing never finished.
    e.expiry = std::max(m_form.expiry->date(), m_context.workingDate);
    if (m_form.deleteAfter) {
        e.deleteAfter = m_form.deleteAfter->isChecked();
        e.everyDay = m_form.everyDay->isChecked();
    }
    // A kind without these boxes saves false for them.
    e.parity = m_form.parity && m_form.parity->isChecked();
    e.yearsCount = m_form.yearsCount && m_form.yearsCount->isChecked();
    e.monthDay = m_context.monthDay;
    // A monthly task saves the date label's text as its day of month.
    if (m_kind == TaskKind::Monthly)
        e.dayOfMonth = m_form.dateLabel->text();
    if (m_birthday)
        e.linkedContact = m_context.linkedContactKey();
    return e;
}

bool TaskDialog::save()
{
    // Without a description nothing is saved, and no message is shown.
    if (m_form.description->text().isEmpty())
        return false;
    // A returned message means the From/To pair is rejected, and nothing is written.
    if (const auto message = timesError(m_form.from->displayText(), m_form.to->displayText())) {
        platform::MessageBox::warning(this, *message);
        return false;
    }

    QString error;
    qint64 key = m_taskKey;
    if (m_mode == EntryMode::Add) {
        // A negative key means the insert failed, and `error` then holds the message.
        key = TaskWriter::insert(m_context.db, entry(), viewedDate(), &error);
        if (key < 0) {
            platform::MessageBox::warning(this, error);
            return false;
        }
    } else {
        // A modify dialog whose row did not load refuses to save.
        if (!m_stored)
            return false;
        if (!TaskWriter::update(m_context.db, entry(), *m_stored, viewedDate(), &error)) {
            platform::MessageBox::warning(this, error);
            return false;
        }
    }
    // For a modify dialog the emitted key is the row that was loaded.
    Q_EMIT taskSaved(key);
    return true;
}

bool TaskDialog::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_form.dateLabel) {
        // The press is consumed and the chooser opens on the release, so one click opens it once.
        if (event->type() == QEvent::MouseButtonPress)
            return true;
        if (event->type() == QEvent::MouseButtonRelease) {
            openDateChooser();
            return true;
        }
        return QDialog::eventFilter(watched, event);
    }
    // For the other watched fields, enterSaves decides whether the event saves and consumes it.
    if (m_form.enterSaves(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

// ---- helpers ----------------------------------------------------------------

QDate TaskDialog::today() const
{
    return platform::Clock::instance().today();
}

QDate TaskDialog::viewedDate() const
{
    // When no date is being viewed, today's date is used.
    return m_context.viewedDate.isValid() ? m_context.viewedDate : today();
}

QColor TaskDialog::kindColor() const
{
    // The list is indexed by the enum's underlying value, so the colour order follows the TaskKind
    // order.
    return m_context.kindColors.at(static_cast<std::size_t>(m_kind));
}

} // namespace brivane::agenda::widgets
