/*
 * Drives one group filter row: an editable combo whose text is the filter, plus insert, delete,
 * clear and, on Contacts, empty-group buttons, all acting through a GroupBook. Typing, setText and
 * the button commands run changeHandling. It updates the buttons, stores an empty memorised group
 * when the box is empty, and emits changed so the tab reruns its search. m_silent blocks the
 * editTextChanged reaction while the code itself rewrites the box, so each command signals only
 * through its own call. m_lastSignalled and m_signalledOnce let choose skip a second changed for
 * text that was already signalled.
 */
#include "ui/GroupFilter.h"

#include "platform/widgets/MessageBox.h"
#include "ui/ToolButton.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::ui {

using platform::MessageBox;

namespace {

struct ControlNames
{
    const char* combo;
    const char* insert;
    const char* remove;
    const char* clear;
};

ControlNames namesOf(QChar section)
{
    // Any letter other than N or L, upper or lower case, gets the Contacts names.
    switch (section.toUpper().unicode()) {
    case 'N':
        return {"ComboBox_Note_Group", "SpeedButtonAddGroup_Note", "SpeedButtonDelGroup_Note",
                "SpeedButtonClearGroupNote"};
    case 'L':
        return {"ComboBox_List_Group", "SpeedButton11", "SpeedButtonDelGroup_Lista",
                "SpeedButtonClearGroupList"};
    default:
        return {"ComboBox_Contact_Group", "SpeedButton_AddGroup", "SpeedButtonDelGroup",
                "SpeedButtonClearGroup"};
    }
}

} // namespace

GroupFilter::GroupFilter(QChar section, GroupBook* book, QWidget* parent)
    : QWidget(parent), m_section(section.toUpper()), m_book(book)
{
    const ControlNames names = namesOf(m_section);
    // For example, the Notes widget is named "ComboBox_Note_Group_Filter".
    setObjectName(QLatin1String(names.combo) + u"_Filter"_s);

    m_combo = new QComboBox;
    m_combo->setObjectName(QLatin1String(names.combo));
    m_combo->setEditable(true);
    // Typed text is never added as an item; the list changes only through loadNames.
    m_combo->setInsertPolicy(QComboBox::NoInsert);
    // The typed text is the filter as it stands: no completion to a name.
    m_combo->setCompleter(nullptr);
    m_combo->lineEdit()->setMaxLength(m_book->filterLength());
    m_combo->setToolTip(u"Filter by group"_s);
    m_combo->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_combo->setMinimumContentsLength(10);

    m_insert = ui::makeToolButton(QLatin1String(names.insert), u"Insert group"_s, u"+"_s);
    m_delete = ui::makeToolButton(QLatin1String(names.remove), u"Delete group"_s, u"\u2212"_s);
    m_clear = ui::makeToolButton(QLatin1String(names.clear), u"Clear "_s, u"\u00D7"_s);
    // Delete waits for loadNames to find names, and Clear waits for text.
    m_delete->setEnabled(false);
    m_clear->setEnabled(false);
    // m_section is already upper case, so 'c' gets the empty-group button too.
    if (m_section == u'C')
        m_empty = ui::makeToolButton(u"SpeedButtonGruppoVuoto"_s, u"Find if field is null"_s, u"\u2205"_s);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(1);
    layout->addWidget(m_combo, 1);
    layout->addWidget(m_insert);
    layout->addWidget(m_delete);
    layout->addWidget(m_clear);
    if (m_empty)
        layout->addWidget(m_empty);

    connect(m_combo, &QComboBox::editTextChanged, this, [this] {
        if (!m_silent)
            changeHandling();
    });
    // activated also fires when the user picks the item that is already current.
    connect(m_combo, &QComboBox::activated, this, [this] { choose(); });
    connect(m_insert, &QToolButton::clicked, this, &GroupFilter::insertGroup);
    connect(m_delete, &QToolButton::clicked, this, &GroupFilter::deleteGroup);
    connect(m_clear, &QToolButton::clicked, this, &GroupFilter::clearGroup);
    if (m_empty)
        connect(m_empty, &QToolButton::clicked, this, &GroupFilter::emptyGroup);
}

QString GroupFilter::text() const
{
    return m_combo->currentText();
}

QStringList GroupFilter::names() const
{
    QStringList result;
    for (int i = 0; i < m_combo->count(); ++i)
        result << m_combo->itemText(i);
    return result;
}

// On failure the list is left as it was. The current text is saved first because clear and
// addItems rewrite the edit text; m_silent keeps those rewrites from signalling. Index -1 leaves
// no item selected before the typed text comes back.
bool GroupFilter::loadNames()
{
    QStringList loaded;
    QString error;
    if (!m_book->names(loaded, &error)) {
        Q_EMIT failed(error);
        return false;
    }
    const QString current = text();
    m_silent = true;
    m_combo->clear();
    m_combo->addItems(loaded);
    m_combo->setCurrentIndex(-1);
    m_combo->setEditText(current);
    m_silent = false;
    m_delete->setEnabled(!loaded.isEmpty());
    updateButtons();
    Q_EMIT namesLoaded(loaded);
    return true;
}

void GroupFilter::setMemorisedText(const QString& text)
{
    m_silent = true;
    m_combo->setEditText(text);
    m_silent = false;
    updateButtons();
}

void GroupFilter::setText(const QString& text)
{
    // Setting the same text would not emit editTextChanged, so the search is run here directly.
    if (text == this->text()) {
        changeHandling();
        return;
    }
    // A different text reaches changeHandling through editTextChanged.
    m_combo->setEditText(text);
}

void GroupFilter::runBeforeCommand()
{
    if (m_beforeCommand)
        m_beforeCommand();
}

void GroupFilter::updateButtons()
{
    const QString current = text();
    m_clear->setEnabled(!current.isEmpty());
    if (m_empty)
        m_empty->setEnabled(!m_book->isEmptyGroupMark(current));
}

void GroupFilter::emitChanged()
{
    // choose compares against this to avoid signalling the same text twice.
    m_lastSignalled = text();
    m_signalledOnce = true;
    Q_EMIT changed(m_lastSignalled);
}

// Commands that have already run the hook pass false, so the unsaved-note question is not asked
// twice.
void GroupFilter::changeHandling(bool askFirst)
{
    if (askFirst)
        runBeforeCommand();
    updateButtons();
    // An emptied box also stores the empty memorised group (Choose).
    if (text().isEmpty())
        saveMemorised(QString());
    emitChanged();
}

// The picked text is always stored as the memorised group. For example, typing "Work" emits
// changed("Work"); picking "Work" from the list then stores it but emits nothing more.
void GroupFilter::choose()
{
    const QString current = text();
    saveMemorised(current);
    runBeforeCommand();
    updateButtons();
    // Picking a name has just run the change handling for this very text.
    if (!(m_signalledOnce && m_lastSignalled == current))
        emitChanged();
}

void GroupFilter::saveMemorised(const QString& text)
{
    // Without an archive nothing is stored and no signal goes out.
    if (!m_book->isOpen())
        return;
    QString error;
    // A null text becomes an empty string, so the book always receives a non-null string.
    const QString value = text.isNull() ? u""_s : text;
    QString column;
    if (!m_book->saveMemorised(value, &column, &error)) {
        Q_EMIT failed(error);
        return;
    }
    Q_EMIT memorisedGroupSaved(column, value);
}

void GroupFilter::setReadOnly(bool readOnly)
{
    // Clear and the empty-group button stay visible.
    m_readOnly = readOnly;
    m_insert->setVisible(!readOnly);
    m_delete->setVisible(!readOnly);
}

void GroupFilter::insertGroup()
{
    // The guard also covers calls made from code, not only the hidden buttons.
    if (m_readOnly)
        return;
    runBeforeCommand();
    const QString name = text();
    // Insert goes ahead only on Yes, while delete below goes ahead on any answer other than No.
    if (MessageBox::question(this, u"Insert group \""_s + name + u"\"?"_s) != MessageBox::Answer::Yes)
        return;
    QString error;
    if (!m_book->add(name, &error)) {
        Q_EMIT failed(error);
        return;
    }
    loadNames();
    // The filter text has not changed, but the tab search reruns against the reloaded names.
    changeHandling(false);
}

void GroupFilter::deleteGroup()
{
    if (m_readOnly)
        return;
    runBeforeCommand();
    const QString name = text();
    if (MessageBox::question(this, u"Delete group \""_s + name + u"\"?"_s) == MessageBox::Answer::No)
        return;
    QString error;
    if (!m_book->remove(name, &error)) {
        Q_EMIT failed(error);
        return;
    }
    loadNames();
    m_silent = true;
    // The box is emptied silently, so the following changeHandling stores the empty memorised
    // group and signals only once.
    m_combo->setEditText(QString());
    m_silent = false;
    changeHandling(false);
}

void GroupFilter::clearGroup()
{
    runBeforeCommand();
    m_silent = true;
    m_combo->setEditText(QString());
    m_silent = false;
    changeHandling(false);
    m_clear->setEnabled(false);
}

void GroupFilter::emptyGroup()
{
    m_silent = true;
    // The mark is not empty text, so changeHandling does not store a memorised group here.
    m_combo->setEditText(m_book->emptyGroupMark());
    m_silent = false;
    changeHandling();
}

} // namespace brivane::ui
