/*
 * Builds the parts that the entry dialogs share: the button row, the note, link and attachment
 * fields, the full-size note page, small control factories and behaviour the dialogs share. An
 * EntryForm first builds its buttons, and connectButtons then ties them to a dialog and a set of
 * commands. Both save paths call the save command and only on success clear the form or accept the
 * dialog. frameEntryDialog stacks the fields page at index 0 and the big-note page at index 1, and
 * switchNotePage flips between the two, carrying text and caret. Attachment paths go through
 * normalizedAttachment before they are shown or stored.
 */
#include "ui/EntryForm.h"

#include "platform/AttachmentPath.h"
#include "ui/DialogChrome.h"
#include "platform/widgets/MessageBox.h"

#include <QCheckBox>
#include <QDialog>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPdfWriter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;

namespace brivane::ui {

// Only the buttons of the chosen mode are created here: Print and Modify when modifying, Insert
// and Insert-and-close otherwise. The methods below skip the buttons that are null. Hint stays at
// the left, and a stretch pushes the save buttons and Close to the right.
void EntryForm::buildButtons(bool modifying, const ButtonNames& names)
{
    auto* layout = new QHBoxLayout;
    layout->setContentsMargins(0, 8, 0, 0);
    layout->setSpacing(6);
    hint = formButton(u"Hint"_s, names.hint);
    layout->addWidget(hint);
    if (modifying) {
        print = formButton(u"Print"_s, names.print);
        layout->addWidget(print);
    }
    layout->addStretch();
    if (modifying) {
        modify = formButton(u"Modify"_s, u"SpeedButtonMod"_s);
        layout->addWidget(modify);
    } else {
        add = formButton(u"Insert"_s, u"SpeedButtonAdd"_s);
        addClose = formButton(u"Insert and close"_s, u"SpeedButtonAddClose"_s);
        layout->addWidget(add);
        layout->addWidget(addClose);
    }
    close = formButton(u"Close"_s, names.close);
    layout->addWidget(close);
    buttons = layout;
}

// Must run after buildButtons, because it connects the pointers that buildButtons set. The dialog
// is the context of every connection, so the connections end with the dialog. The lambdas capture
// this, so the form has to live as long as the dialog does.
void EntryForm::connectButtons(QDialog* dialog, Commands commands)
{
    m_dialog = dialog;
    m_commands = std::move(commands);
    QObject::connect(hint, &QPushButton::clicked, dialog, m_commands.hint);
    if (print)
        QObject::connect(print, &QPushButton::clicked, dialog, m_commands.print);
    if (add) {
        QObject::connect(add, &QPushButton::clicked, dialog, [this] { saveAndStay(); });
        QObject::connect(addClose, &QPushButton::clicked, dialog, [this] { saveAndClose(); });
    }
    if (modify)
        QObject::connect(modify, &QPushButton::clicked, dialog, [this] { saveAndClose(); });
    QObject::connect(close, &QPushButton::clicked, dialog, &QDialog::reject);
}

void EntryForm::saveAndStay() const
{
    // save returns false when the entry was not stored. The form then keeps its contents so the
    // user can correct them.
    if (m_commands.save())
        m_commands.clearForNext();
}

void EntryForm::saveAndClose() const
{
    if (m_commands.save())
        m_dialog->accept();
}

QList<QWidget*> EntryForm::buttonOrder() const
{
    // Lists the buttons left to right as they are laid out. removeAll drops the ones the mode did
    // not create; in insert mode this gives hint, add, addClose, close.
    QList<QWidget*> order{hint, print, add, addClose, modify, close};
    order.removeAll(nullptr);
    return order;
}

void EntryForm::enableSaveButtons(bool enabled) const
{
    // Only the save buttons change; Hint, Print and Close stay usable.
    for (QPushButton* save : {add, addClose, modify}) {
        if (save)
            save->setEnabled(enabled);
    }
}

namespace {

// The note area with its "+" switch to the full-size page.
NoteArea addNoteArea(QVBoxLayout* layout, const QString& toolTip)
{
    NoteArea area;
    // The "+" switch opens the full-size note page. The memo gets stretch 1 so it takes any spare
    // height.
    area.toggle = formButton(u"+"_s, u"SpeedButtonMemoBig"_s, toolTip);
    layout->addLayout(headerRow(new QLabel(u"Note"_s), area.toggle));
    area.memo = formMemo(u"Memo"_s);
    layout->addWidget(area.memo, 1);
    return area;
}

// "Link to a contact, company or group", its field and Clear.
struct LinkControls
{
    QLineEdit* edit = nullptr;
    QPushButton* clear = nullptr;
};

// The field gets stretch 1, so Clear keeps its natural width.
LinkControls addLinkField(QVBoxLayout* layout, int maxLength)
{
    LinkControls link;
    link.edit = formLineEdit(u"Edit_Ricerca"_s, maxLength);
    link.clear = formButton(u"Clear"_s, u"SpeedButtonClearRicerca"_s);
    layout->addWidget(new QLabel(u"Link to a contact, company or group"_s));
    auto* row = new QHBoxLayout;
    row->addWidget(link.edit, 1);
    row->addWidget(link.clear);
    layout->addLayout(row);
    return link;
}

// "Attach a file, folder, e-mail or website" above one attachment row.
AttachmentControls addAttachmentField(QVBoxLayout* layout, int maxLength)
{
    const AttachmentControls controls = attachmentControls(maxLength);
    layout->addWidget(new QLabel(u"Attach a file, folder, e-mail or website"_s));
    auto* row = new QHBoxLayout;
    row->addWidget(controls.edit, 1);
    row->addWidget(controls.file);
    row->addWidget(controls.folder);
    row->addWidget(controls.clear);
    layout->addLayout(row);
    return controls;
}

} // namespace

// Stacks the note with its "+" switch, then the link row, then the attachment row, and keeps a
// pointer to each control for the form's later use.
void LinkedEntryForm::addNoteLinkAndAttachment(QVBoxLayout* layout, const QString& noteHint)
{
    const NoteArea area = addNoteArea(layout, noteHint);
    bigNoteButton = area.toggle;
    note = area.memo;

    const LinkControls linkControls = addLinkField(layout, kLinkLength);
    link = linkControls.edit;
    clearLink = linkControls.clear;

    const AttachmentControls controls = addAttachmentField(layout, kAttachmentLength);
    attachment = controls.edit;
    attachFile = controls.file;
    attachFolder = controls.folder;
    clearAttachment = controls.clear;
}

// The big page carries the "-" switch that leads back to the small note.
void LinkedEntryForm::buildBigNotePage(const QString& noteHint)
{
    const NoteArea area = fullSizeNotePage(u"Note"_s, noteHint);
    bigNotePage = area.page;
    smallNoteButton = area.toggle;
    bigNote = area.memo;
}

QList<QWidget*> LinkedEntryForm::noteLinkAndAttachmentOrder() const
{
    // Nothing is removed from this list, so calling it before addNoteLinkAndAttachment would
    // return null entries.
    return {bigNoteButton, note, link, clearLink, attachment, attachFile, attachFolder, clearAttachment};
}

void LinkedEntryForm::fitNoteSwitches(const QFont& font)
{
    const QFontMetrics metrics(font);
    // Both switches get the same width, the "+" advance plus four average characters. For example,
    // a 7 px "+" with 6 px average characters gives 31 px. Both note pages must already be built.
    for (QPushButton* sign : {bigNoteButton, smallNoteButton})
        sign->setFixedWidth(metrics.horizontalAdvance(u"+"_s) + metrics.averageCharWidth() * 4);
}

void LinkedEntryForm::connectClearButtons()
{
    // Clear for the link is enabled only while the field holds text.
    QObject::connect(link, &QLineEdit::textChanged, clearLink,
                     [this] { clearLink->setEnabled(!link->text().isEmpty()); });
    QObject::connect(clearLink, &QPushButton::clicked, link, &QLineEdit::clear);
    QObject::connect(clearAttachment, &QPushButton::clicked, attachment, &QLineEdit::clear);
}

// Return or Enter always counts as handled, so the dialog's own Enter handling never sees it. It
// saves and closes only when the matching button is enabled: Modify in modify mode,
// Insert-and-close otherwise.
bool EntryForm::enterSaves(const QEvent* event) const
{
    if (!isEnterKey(event))
        return false;
    if ((modify ? modify : addClose)->isEnabled())
        saveAndClose();
    return true;
}

// The stack order matters: switchNotePage treats index 1 as the big-note page. The stack is
// returned so the caller can pass it there.
QStackedWidget* frameEntryDialog(QDialog* dialog, const QString& title, const QColor& color, int scalePercent,
                                 const EntryForm& form)
{
    dialog->setWindowModality(Qt::WindowModal);
    ui::scaleFont(dialog, scalePercent);

    auto* pages = new QStackedWidget;
    pages->addWidget(form.fieldsPage);
    pages->addWidget(form.bigNotePage);
    auto* body = new QVBoxLayout;
    body->addWidget(pages, 1);
    body->addLayout(form.buttons);
    frameDialog(dialog, title, color, body);
    return pages;
}

// ---- controls ---------------------------------------------------------------

QPushButton* formButton(const QString& caption, const QString& name, const QString& toolTip)
{
    auto* result = new QPushButton(caption);
    result->setObjectName(name);
    result->setToolTip(toolTip);
    // Without this, a focused button could become the dialog's default and take Enter from
    // enterSaves.
    result->setAutoDefault(false);
    return result;
}

QCheckBox* formCheckBox(const QString& caption, const QString& name)
{
    auto* result = new QCheckBox(caption);
    result->setObjectName(name);
    return result;
}

QLineEdit* formLineEdit(const QString& name, int maxLength)
{
    auto* result = new QLineEdit;
    result->setObjectName(name);
    result->setMaxLength(maxLength);
    return result;
}

QPlainTextEdit* formMemo(const QString& name)
{
    auto* result = new QPlainTextEdit;
    result->setObjectName(name);
    // Tab moves the focus on instead of typing a tab character.
    result->setTabChangesFocus(true);
    return result;
}

QHBoxLayout* formRow(std::initializer_list<QWidget*> widgets, bool stretch)
{
    auto* layout = new QHBoxLayout;
    for (QWidget* widget : widgets)
        layout->addWidget(widget);
    // The trailing stretch keeps the widgets packed at the left.
    if (stretch)
        layout->addStretch();
    return layout;
}

QHBoxLayout* headerRow(QWidget* caption, QWidget* button)
{
    auto* layout = new QHBoxLayout;
    layout->addWidget(caption);
    layout->addStretch();
    // With a null button the row holds the caption alone.
    if (button)
        layout->addWidget(button);
    return layout;
}

// ---- field groups -----------------------------------------------------------

NoteArea fullSizeNotePage(const QString& caption, const QString& toolTip)
{
    NoteArea area;
    area.page = new QWidget;
    area.page->setObjectName(u"Panel_Memo_BIG"_s);
    auto* layout = new QVBoxLayout(area.page);
    layout->setContentsMargins(0, 0, 0, 0);
    area.toggle = formButton(u"-"_s, u"SpeedButtonMemoSmall"_s, toolTip);
    layout->addLayout(headerRow(new QLabel(caption), area.toggle));
    area.memo = formMemo(u"Memo_BIG"_s);
    layout->addWidget(area.memo, 1);
    return area;
}

// The suffix is added to every object name so that several attachment rows can be told apart; for
// example, suffix "2" gives "Edit_Allegato2".
AttachmentControls attachmentControls(int maxLength, const QString& suffix)
{
    AttachmentControls controls;
    controls.edit = formLineEdit(u"Edit_Allegato"_s + suffix, maxLength);
    controls.file = formButton(u"Attach file"_s, u"SpeedButtonAttachFile"_s + suffix);
    controls.folder = formButton(u"Attach folder"_s, u"SpeedButtonAttachFolder"_s + suffix);
    controls.clear = formButton(u"Clear"_s, u"SpeedButtonClearAllegato"_s + suffix);
    return controls;
}

// ---- behaviour the families share --------------------------------------------

void switchNotePage(QStackedWidget* pages, QPlainTextEdit* note, QPlainTextEdit* bigNote, bool big)
{
    // Returns when the requested page is already showing, so the text is never copied onto itself.
    if (big == (pages->currentIndex() == 1))
        return;
    QPlainTextEdit* from = big ? note : bigNote;
    QPlainTextEdit* to = big ? bigNote : note;
    to->setPlainText(from->toPlainText());
    // The caret is carried before the page switch, while both editors hold the same text.
    carryCaret(from, to);
    pages->setCurrentIndex(big ? 1 : 0);
    to->setFocus();
}

void carryCaret(const QPlainTextEdit* from, QPlainTextEdit* to)
{
    QTextCursor cursor = to->textCursor();
    // characterCount counts a final paragraph separator, so the last valid position is count - 1.
    // For example, "abc" has a count of 4 and a highest position of 3.
    cursor.setPosition(qMin(from->textCursor().position(), to->document()->characterCount() - 1));
    to->setTextCursor(cursor);
}

void showStoredAttachment(QLineEdit* edit, QPushButton* clear, const QString& programFolder)
{
    const QString normalized = platform::normalizedAttachment(edit->text(), programFolder);
    if (normalized != edit->text()) {
        // The edit signal comes back here with the stored form.
        edit->setText(normalized);
        return;
    }
    // Only text that is already in stored form reaches this point. The tooltip shows the whole
    // path, and Clear is enabled while there is one.
    edit->setToolTip(normalized);
    clear->setEnabled(!normalized.isEmpty());
}

void putPickedAttachment(QWidget* dialog, QLineEdit* edit, const QString& path, const QString& programFolder)
{
    // An empty path means the pick was cancelled.
    if (path.isEmpty())
        return;
    const QString normalized = platform::normalizedAttachment(path, programFolder);
    // The check uses the edit's own limit, because setText would otherwise cut a longer path short
    // without a word.
    if (normalized.size() > edit->maxLength()) {
        platform::MessageBox::warning(dialog,
                                      u"The path is longer than 255 characters and cannot be attached."_s);
        return;
    }
    edit->setText(normalized);
}

bool isEnterKey(const QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return false;
    // The cast relies on the KeyPress check above.
    const int key = static_cast<const QKeyEvent*>(event)->key();
    return key == Qt::Key_Return || key == Qt::Key_Enter;
}

bool writePicturePdf(const QString& file, const QPixmap& picture)
{
    // Prints on A4 at 150 dpi.
    QPdfWriter writer(file);
    writer.setPageSize(QPageSize(QPageSize::A4));
    writer.setResolution(150);
    QPainter painter;
    if (!painter.begin(&writer))
        return false;
    // The picture is fitted to the page, keeping its aspect, but never more than twice its own
    // size. With a 1200x1700 viewport, a 400x300 picture fits as 1200x900 and is then bounded to
    // 800x600.
    const QSize size =
        picture.size().scaled(painter.viewport().size(), Qt::KeepAspectRatio).boundedTo(picture.size() * 2);
    painter.drawPixmap(QRect(QPoint(0, 0), size), picture);
    // The result is false when the painter could not open the writer, or when end reports a
    // failure.
    return painter.end();
}

} // namespace brivane::ui
