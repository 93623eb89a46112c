/*
 * Builds the Options tab's special panel and keeps its fields in step with the stored settings.
 * showSettings() pushes a settings record into the widgets with their signals blocked, while user
 * actions leave as the panel's own signals for whoever handles the password. collectFullSave()
 * reads back only the lock-on-startup box and the start tab. A typed but unsaved password is told
 * apart from the stored one by comparing the field with m_shownPassword, the stored value last
 * shown.
 */
#include "shell/SpecialMenu.h"

#include "platform/widgets/PasswordMask.h"
#include "ui/ToolButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::shell {

SpecialMenu::SpecialMenu(QWidget* parent) : QFrame(parent)
{
    setObjectName(u"Panel_special"_s);
    setFrameShape(QFrame::StyledPanel);
    m_password = new QLineEdit;
    m_password->setObjectName(u"Edit_ImpostaPSW"_s);
    m_password->setMaxLength(30);
    m_password->setEchoMode(QLineEdit::Password);
    platform::maskWithAsterisks(m_password);
    m_password->setToolTip(u"The secret word which allows access to your data"_s);
    m_mask = ui::makeCheckBox(u"CheckBox_impostaPSW"_s, u"Mask characters"_s);
    m_mask->setChecked(true);
    m_clear = ui::makeTextButton(u"SpeedButtonClearPSW"_s, u"Clear"_s,
                         u"Remove the password"_s);
    m_lock = ui::makeTextButton(u"SpeedButton_PSW"_s, u"Lock"_s);
    m_lockOnStartup = ui::makeCheckBox(u"CheckBox_Blocco"_s, u"Lock on startup"_s);
    m_read = ui::makeCheckBox(u"CheckBox_SolaLettura"_s, u"Read"_s);
    m_read->setToolTip(u"Allow opening the window read-only without the password"_s);
    m_startTab = new QComboBox;
    m_startTab->setObjectName(u"ComboBox_Startab"_s);
    m_startTab->addItems({u"One Shot"_s, u"Yearly"_s, u"Monthly"_s,
                          u"Weekly"_s, u"Today"_s, u"Contacts"_s,
                          u"Note"_s, u"To-Do"_s});
    m_startTab->setToolTip(
        u"Change the default section Brivane show on startup (when there are no commitments)"_s);
    m_close = ui::makeTextButton(u"SpeedButtonCloseSpecial"_s, u"Close special menu"_s);
    // Lock, Clear and Read stay off until showSettings() finds text in the password field.
    m_lock->setEnabled(false);
    m_clear->setEnabled(false);
    m_read->setEnabled(false);

    m_layout = new QGridLayout(this);
    auto* passwordLabel = new QLabel(u"Password"_s);
    passwordLabel->setBuddy(m_password);
    m_layout->addWidget(passwordLabel, 0, 0);
    m_layout->addWidget(m_password, 0, 1);
    m_layout->addWidget(m_clear, 0, 2);
    m_layout->addWidget(m_mask, 0, 3);
    m_layout->addWidget(m_lock, 1, 0);
    m_layout->addWidget(m_lockOnStartup, 1, 1);
    m_layout->addWidget(m_read, 1, 2, 1, 2);
    auto* startLabel = new QLabel(u"Start tab"_s);
    startLabel->setBuddy(m_startTab);
    m_layout->addWidget(startLabel, 2, 0);
    m_layout->addWidget(m_startTab, 2, 1);
    m_commands = new QHBoxLayout;
    m_commands->addStretch();
    // The command row fills row 3, row 4 stays empty here, and the close button sits on row 5.
    m_layout->addLayout(m_commands, 3, 0, 1, 4);
    m_layout->addWidget(m_close, 5, 0, 1, 4, Qt::AlignRight);
    m_layout->setColumnStretch(1, 1);
    // The panel starts hidden, and the code that owns it decides when to show it.
    hide();

    connect(m_password, &QLineEdit::textChanged, this, &SpecialMenu::passwordChanged);
    connect(m_mask, &QCheckBox::toggled, this, [this](bool masked) {
        m_password->setEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    });
    // Clearing the field emits textChanged, so passwordChanged still fires, with an empty text.
    connect(m_clear, &QToolButton::clicked, m_password, &QLineEdit::clear);
    connect(m_lock, &QToolButton::clicked, this, &SpecialMenu::lockClicked);
    connect(m_close, &QToolButton::clicked, this, &SpecialMenu::closeClicked);
    connect(m_read, &QCheckBox::clicked, this, &SpecialMenu::readClicked);
    // activated fires only on a user choice, not on the setCurrentIndex calls in showSettings().
    connect(m_startTab, &QComboBox::activated, this, &SpecialMenu::fullSaveRequested);
    // A click and a Space both toggle the box first and then report the
    // click, so the toggled value is what is saved.
    connect(m_lockOnStartup, &QCheckBox::clicked, this, &SpecialMenu::fullSaveRequested);
}

QToolButton* SpecialMenu::addCommand(const QString& objectName, const QString& caption, const QString& hint)
{
    QToolButton* button = ui::makeTextButton(objectName, caption, hint);
    // Each button goes in before the trailing stretch, so buttons pack to the left in the order
    // they are added.
    m_commands->insertWidget(m_commands->count() - 1, button);
    return button;
}

void SpecialMenu::addControl(QWidget* control)
{
    // The row is counted from the grid's current rows: with the six rows built above, the first
    // control goes to row 10 and the close button then moves to row 11.
    m_layout->addWidget(control, 4 + m_layout->rowCount(), 0, 1, 4);
    // The close button stays last.
    m_layout->removeWidget(m_close);
    m_layout->addWidget(m_close, m_layout->rowCount(), 0, 1, 4, Qt::AlignRight);
}

bool SpecialMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Passes every event straight on to QFrame.
    return QFrame::eventFilter(watched, event);
}

void SpecialMenu::showSettings(const store::SettingsRecord& s)
{
    // The blockers keep the setText, setChecked and setCurrentIndex calls below from raising
    // passwordChanged or the save signals.
    const QSignalBlocker password(m_password);
    const QSignalBlocker blocco(m_lockOnStartup);
    const QSignalBlocker read(m_read);
    const QSignalBlocker startTab(m_startTab);
    // A new password typed but not yet confirmed survives other settings
    // writes; it is confirmed or rolled back when the menu closes.
    const bool typedNew = m_password->text() != m_shownPassword;
    if (!typedNew) {
        m_password->setText(s.psw);
        m_close->setText(u"Close special menu"_s);
    }
    // This is updated even when the typed text is kept, so the next call compares against the
    // newest stored value.
    m_shownPassword = s.psw;
    const bool hasText = !m_password->text().isEmpty();
    m_lockOnStartup->setChecked(s.blocco == QLatin1String("Y"));
    m_read->setChecked(s.solalettura);
    // hasText looks at the field itself, so a typed but unsaved password also enables these
    // controls.
    m_read->setEnabled(hasText);
    m_lock->setEnabled(hasText);
    m_clear->setEnabled(hasText);
    bool ok = false;
    const int position = s.startab.toInt(&ok);
    // A non-number such as "-", or an index outside 0 to 7, leaves the list with no selection.
    m_startTab->setCurrentIndex(ok && position >= 0 && position < m_startTab->count() ? position : -1);
}

store::SettingsRecord SpecialMenu::collectFullSave(store::SettingsRecord s) const
{
    s.blocco = m_lockOnStartup->isChecked() ? u"Y"_s : u"N"_s;
    // With no selection, the base record's start tab is kept as it was.
    if (m_startTab->currentIndex() >= 0)
        s.startab = QString::number(m_startTab->currentIndex());
    return s;
}

} // namespace brivane::shell
