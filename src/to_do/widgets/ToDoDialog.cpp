#include "to_do/widgets/ToDoDialog.h"

#include "platform/AttachmentPath.h"
#include "ui/DialogChrome.h"
#include "contacts/Groups.h"
#include "platform/widgets/PrintPath.h"
#include "platform/Shell.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/MessageBox.h"
#include "to_do/LineEnds.h"
#include "to_do/ToDoTexts.h"
#include "to_do/ToDoWriter.h"
#include "ui/EntryForm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>

using namespace Qt::StringLiterals;

namespace brivane::to_do::widgets {

// An add dialog's key stays 0; the key of an inserted item is only passed on through itemSaved.
ToDoDialog::ToDoDialog(ToDoDialogMode mode, ToDoDialogSetup setup, qint64 codtod, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::FramelessWindowHint), m_mode(mode), m_setup(std::move(setup)),
      m_itemKey(mode == ToDoDialogMode::Modify ? codtod : 0), m_form(mode)
{
    buildWindow();
    connectFields();
    load();
    // Called directly as well, since an add dialog loads no text and so fires no change signal.
    updateSaveButtons();
    attachmentEdited();
    // The link field has no change handler here, so its clear button is set once from the loaded
    // text.
    m_form.clearLink->setEnabled(!m_form.link->text().isEmpty());
    ui::fitToContents(this);
    m_form.description->setFocus();
}

ToDoDialog::~ToDoDialog() = default;

ToDoDialog* ToDoDialog::openDialog(ToDoDialogMode mode, ToDoDialogSetup setup, qint64 codtod, QWidget* parent,
                                   bool bigNote)
{
    auto* dialog = new ToDoDialog(mode, std::move(setup), codtod, parent);
    // A modify dialog whose item could not be read is deleted before it is ever shown.
    if (!dialog->isLoaded()) {
        platform::MessageBox::warning(parent, dialog->m_loadError);
        delete dialog;
        return nullptr;
    }
    return ui::showEntryDialog(dialog, bigNote);
}

// ---- building ---------------------------------------------------------------

void ToDoDialog::buildWindow()
{
    const bool add = m_mode == ToDoDialogMode::Add;
    setObjectName(add ? u"TAggToDoForm"_s : u"TModToDoForm"_s);
    const QString title = add ? u"Insert Task"_s : u"Modity Task"_s;
    setWindowTitle(title);

    // isBigNoteShown takes page 1 of m_pages as the big note.
    m_pages = ui::frameEntryDialog(this, title, m_setup.color, m_setup.scalePercent, m_form);
    m_form.fitSizes(font());
    ui::chainTabOrder(m_form.tabOrder());
}

void ToDoDialog::connectFields()
{
    // Lets enterSaves see the events of each one-line field and of the group box's editor.
    for (QWidget* field : m_form.oneLineFields())
        field->installEventFilter(this);
    m_form.group->lineEdit()->installEventFilter(this);

    connect(m_form.description, &QLineEdit::textChanged, this, &ToDoDialog::updateSaveButtons);
    connect(m_form.bigNoteButton, &QPushButton::clicked, this, [this] { showBigNote(true); });
    connect(m_form.smallNoteButton, &QPushButton::clicked, this, [this] { showBigNote(false); });
    m_form.connectClearButtons();
    connect(m_form.attachment, &QLineEdit::textChanged, this, &ToDoDialog::attachmentEdited);
    connect(m_form.attachFile, &QPushButton::clicked, this, &ToDoDialog::attachFile);
    connect(m_form.attachFolder, &QPushButton::clicked, this, &ToDoDialog::attachFolder);
    // The bar and the done box are wired only when the form has a percentage bar.
    if (m_form.percent) {
        connect(m_form.percent, &QSlider::valueChanged, this, &ToDoDialog::percentMoved);
        // clicked fires only for user clicks, so setChecked calls from percentMoved and load do
        // not feed back into doneClicked.
        connect(m_form.done, &QCheckBox::clicked, this, &ToDoDialog::doneClicked);
    }

    const auto showHelp = [this] {
        platform::MessageBox::information(
            this, m_mode == ToDoDialogMode::Add ? ToDoTexts::addHelp() : ToDoTexts::modifyHelp());
    };
    m_form.connectButtons(this, {showHelp, [this] { print(); }, [this] { return save(); },
                                 [this] { clearForNext(); }});
}

// ---- opening ----------------------------------------------------------------

void ToDoDialog::load()
{
    m_form.group->addItems(m_setup.groupNames);
    if (m_mode == ToDoDialogMode::Add) {
        // An add dialog takes the tab's current group and reads nothing from the database.
        m_form.group->setEditText(m_setup.group);
        return;
    }
    // On failure the reason goes to m_loadError, which openDialog shows.
    const std::optional<ToDoItem> stored = ToDoWriter(m_setup.db).load(m_itemKey, &m_loadError);
    if (!stored) {
        m_loaded = false;
        return;
    }
    m_form.description->setText(stored->id);
    m_form.note->setPlainText(stored->note);
    // The stored note's line end is remembered so item() writes it back unchanged.
    m_noteLineEnd = lineEndOf(stored->note);
    m_form.priority->setValue(stored->priority);
    m_form.group->setEditText(stored->gruppo);
    m_form.link->setText(stored->ricerca);
    m_form.attachment->setText(stored->allegato);
    // Stored percentages are clamped to 0..100, so 130 shows as 100.
    m_form.percent->setValue(qBound(0, stored->percento, 100));
    // setValue emits no valueChanged when the value is unchanged, so the label and done box are
    // set by a direct call.
    percentMoved(m_form.percent->value());
    // The stored flag wins over percentMoved, so an item flagged done at 40 percent still shows
    // checked.
    m_form.done->setChecked(stored->isChecked());
}

// ---- field rules ------------------------------------------------------------

void ToDoDialog::updateSaveButtons()
{
    m_form.enableSaveButtons(!m_form.description->text().isEmpty());
}

void ToDoDialog::attachmentEdited()
{
    ui::showStoredAttachment(m_form.attachment, m_form.clearAttachment, m_setup.programFolder);
}

// The bar at 100 means done; any lower value means not done.
void ToDoDialog::percentMoved(int value)
{
    m_form.percentLabel->setText(QString::number(value) + u'%');
    m_form.done->setChecked(value == 100);
}

void ToDoDialog::doneClicked(bool checked)
{
    // percentMoved then runs and leaves the box as the user set it.
    m_form.percent->setValue(checked ? 100 : 0);
}

void ToDoDialog::showBigNote(bool big)
{
    ui::switchNotePage(m_pages, m_form.note, m_form.bigNote, big);
}

bool ToDoDialog::isBigNoteShown() const
{
    return m_pages->currentIndex() == 1;
}

void ToDoDialog::clearForNext()
{
    // Back to the small note first, so the next item starts on the normal form.
    showBigNote(false);
    m_form.description->clear();
    m_form.note->clear();
    m_form.bigNote->clear();
    m_form.link->clear();
    m_form.attachment->clear();
    // The group is not cleared, so consecutive items go into the same group.
    m_form.priority->setValue(5);
    m_form.description->setFocus();
}

// ---- pickers and commands ---------------------------------------------------

void ToDoDialog::attachFile()
{
    const QString start =
        platform::attachFileStartFolder(m_form.attachment->text(), platform::Shell::desktopFolder());
    setAttachmentPicked(platform::FileDialog::openFile(this, u"Attach file"_s, start, u"All files (*)"_s));
}

void ToDoDialog::attachFolder()
{
    const QString start = platform::attachFolderStartFolder(m_form.attachment->text());
    setAttachmentPicked(platform::FileDialog::chooseFolder(this, u"Attach folder"_s, start));
}

void ToDoDialog::setAttachmentPicked(const QString& path)
{
    ui::putPickedAttachment(this, m_form.attachment, path, m_setup.programFolder);
}

// A picture of the dialog, through the print menu.
void ToDoDialog::print()
{
    platform::popupPrintMenu(m_form.print, [this] {
        return platform::picturePrintable(u"to-do"_s, grab().toImage());
    });
}

// ---- saving -----------------------------------------------------------------

ToDoItem ToDoDialog::item() const
{
    ToDoItem result;
    result.codtod = m_itemKey;
    result.id = savedDescription(m_form.description->text());
    // The note comes from whichever area is on screen, with the stored line end put back.
    result.note = withLineEnd((isBigNoteShown() ? m_form.bigNote : m_form.note)->toPlainText(), m_noteLineEnd);
    result.priority = m_form.priority->value();
    // Only a modify dialog carries a done state; a new item starts not done.
    if (m_mode == ToDoDialogMode::Modify) {
        result.flag = m_form.done->isChecked() ? ToDoItem::yes() : ToDoItem::no();
        result.percento = m_form.percent->value();
    } else {
        result.flag = ToDoItem::no();
        result.percento = 0;
    }
    result.allegato = m_form.attachment->text();
    result.ricerca = m_form.link->text();
    result.gruppo = m_form.group->currentText();
    return result;
}

bool ToDoDialog::save()
{
    // Blocks any save with an empty description, even one triggered from the keyboard.
    if (m_form.description->text().isEmpty())
        return false;
    const ToDoItem entry = item();
    const ToDoWriter writer(m_setup.db);
    QString error;
    qint64 key = m_itemKey;
    if (m_mode == ToDoDialogMode::Add) {
        key = writer.insert(entry, &error);
        if (key < 0) {
            platform::MessageBox::warning(this, error);
            return false;
        }
    } else if (!writer.update(entry, &error)) {
        platform::MessageBox::warning(this, error);
        return false;
    }
    // The field shows the description as saved, with its first letter capitalised.
    m_form.description->setText(entry.id);
    // Registration runs only for a non-empty group, and its failure does not undo the save.
    if (!entry.gruppo.isEmpty() && !contacts::Groups::registerName(m_setup.db, u'L', entry.gruppo, nullptr, &error)) {
        // The item is saved; only its group name is missing from the list.
        platform::MessageBox::warning(this, error);
    }
    // key is the inserted row's key in add mode and the loaded key in modify mode.
    Q_EMIT itemSaved(key, entry.gruppo);
    return true;
}

bool ToDoDialog::eventFilter(QObject* watched, QEvent* event)
{
    // Returning true consumes the event when enterSaves handled it.
    if (m_form.enterSaves(event))
        return true;
    return QDialog::eventFilter(watched, event);
}

} // namespace brivane::to_do::widgets
