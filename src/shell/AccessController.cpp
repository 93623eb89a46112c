/*
 * Guards the main window with a password. The special menu edits and confirms the password; lock()
 * and the startup hooks cover the tab widget with the PasswordPanel; typing the text of the menu's
 * password field into the panel unlocks it. While locked the tabs are disabled, and key releases
 * and paints on the window pull the focus back to the panel's field. Read-only mode, offered on
 * the panel, blocks database writes, hides the data buttons found by object name and hides the
 * options tab; typing the password later leaves it. Settings changes are saved through the
 * window's fullSave callback.
 */
#include "shell/AccessController.h"

#include "platform/widgets/InputBox.h"
#include "platform/widgets/MessageBox.h"
#include "shell/PasswordPanel.h"
#include "shell/SpecialMenu.h"
#include "shell/TabVisibility.h"
#include "store/DataWriteGuard.h"
#include "store/SettingsRecord.h"

#include <QCheckBox>
#include <QEvent>
#include <QLineEdit>
#include <QPointer>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::shell {

using platform::MessageBox;

namespace {

// The commands that change data, hidden in read-only mode (their commands
// are also blocked where they run, and the engine refuses the writes).
const char* const kDataCommands[] = {
    "SpeedButtonadShot",      "SpeedButtonAddYear",      "SpeedButtonAggMese",       "SpeedButtonAggWeek",
    "SpeedButtonModShot",     "SpeedButtonModYear",      "SpeedButtonModMese",       "SpeedButtonModWeek",
    "SpeedButtonDateDupli",   "SpeedButtonPrintyear",    "SpeedButtonPrintMese",     "SpeedButtonPrintWeek",
    "SpeedButtonDelShot",     "SpeedButtonDelyear",      "SpeedButtonDelMese",       "SpeedButtonDelWeek",
    "SpeedButtonAllegatoShot", "SpeedButtonAllegatoYear", "SpeedButtonAllegatoMonth", "SpeedButtonAllegatoWeek",
    "SpeedButtonAddToday",    "SpeedButtonSvoltoToday",  "SpeedButtonModToday",      "SpeedButtonDelToday",
};

} // namespace

AccessController::AccessController(store::SettingsRecord& settings, SpecialMenu* menu, Window window, QObject* parent)
    : QObject(parent), m_settings(settings), m_menu(menu), m_panel(new PasswordPanel(window.widget)),
      m_window(std::move(window))
{
    // The panel is a child of the window widget and lies over the tabs.
    m_panel->cover(m_window.tabs);
    connect(m_menu, &SpecialMenu::passwordChanged, this, &AccessController::passwordFieldChanged);
    connect(m_menu, &SpecialMenu::closeClicked, this, &AccessController::closeSpecialMenu);
    connect(m_menu, &SpecialMenu::lockClicked, this, &AccessController::lock);
    connect(m_menu, &SpecialMenu::readClicked, this,
            [this](bool on) { m_window.saveColumn(u"solalettura"_s, on); });
    connect(m_menu, &SpecialMenu::fullSaveRequested, this, [this] { m_window.fullSave(); });
    connect(m_panel, &PasswordPanel::typed, this, &AccessController::typedOnPanel);
    connect(m_panel, &PasswordPanel::readOnlyClicked, this, [this] {
        // Read-only is chosen on the panel without the password: the data becomes unwritable and
        // the panel opens.
        enterReadOnly();
        unlock();
    });
    // Connected after the window's own tab change, so the focus returns here.
    connect(m_window.tabs, &QTabWidget::currentChanged, this, [this](int index) {
        // In read-only mode the options tab cannot be selected; the strip is turned back to
        // another tab.
        if (m_readOnly && index == m_window.optionsTab) {
            m_window.tabs->setCurrentIndex(readOnlyTab());
            return;
        }
        if (!m_locked)
            return;
        // While locked, the panel field takes the colour of the section that has just been
        // selected.
        m_panel->setFieldColor(m_window.sectionColor(index));
        focusPanel();
    });
    m_window.widget->installEventFilter(this);
}

bool AccessController::lockOnStartup() const
{
    return !m_settings.psw.isEmpty() && m_settings.blocco == QLatin1String("Y");
}

bool AccessController::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_window.widget) {
        // Every key release or repaint while locked puts the focus back in the panel field. The
        // base result is returned, so no event is swallowed.
        if (m_locked && (event->type() == QEvent::KeyRelease || event->type() == QEvent::Paint))
            focusPanel();
    }
    return QObject::eventFilter(watched, event);
}

void AccessController::focusPanel()
{
    if (m_locked && !m_panel->field()->hasFocus())
        m_panel->field()->setFocus();
}

// ---------------------------------------------------------------- special menu

void AccessController::openSpecialMenu()
{
    m_menu->show();
    updateCloseCaption();
}

void AccessController::passwordFieldChanged(const QString& text)
{
    const bool typed = !text.isEmpty();
    // Lock, clear and read-only are usable only while the field holds text.
    m_menu->lockButton()->setEnabled(typed);
    m_menu->clearButton()->setEnabled(typed);
    m_menu->readBox()->setEnabled(typed);
    if (!typed && !m_settings.psw.isEmpty()) {
        // Emptying the field removes the password at once.
        m_settings.psw.clear();
        m_window.fullSave();
    }
    updateCloseCaption();
}

void AccessController::updateCloseCaption()
{
    const QString field = m_menu->passwordField()->text();
    // For example, with "abc" stored, typing "abcd" shows "Confirm PASSWORD", while "abc" or an
    // empty field shows "Close special menu".
    m_menu->closeButton()->setText(!field.isEmpty() && field != m_settings.psw ? u"Confirm PASSWORD"_s
                                                                              : u"Close special menu"_s);
}

void AccessController::closeSpecialMenu()
{
    m_menu->closeButton()->setText(u"Close special menu"_s);
    QLineEdit* field = m_menu->passwordField();
    const QString typed = field->text();
    // A new password must be retyped. On a mismatch the stored password is put back into the field
    // with its signals blocked, and passwordFieldChanged then runs once to update the buttons and
    // caption.
    if (!typed.isEmpty() && typed != m_settings.psw) {
        const QString again = platform::InputBox::ask(m_window.widget, u"Confirm password"_s,
                                                      u"Retype new password"_s, QString(), true);
        if (again != typed) {
            const bool hadPassword = !m_settings.psw.isEmpty();
            {
                const QSignalBlocker blocker(field);
                field->setText(m_settings.psw);
            }
            passwordFieldChanged(field->text());
            if (hadPassword)
                MessageBox::warning(m_window.widget,
                                    u"New password NOT confirmed!\rThe old password was restored!"_s);
            else
                MessageBox::warning(m_window.widget, u"New password NOT confirmed!\rNO password set!"_s);
        } else {
            m_settings.psw = typed;
            MessageBox::information(m_window.widget, u"New password CONFIRMED!"_s);
        }
        // Saved after a confirmed change and after a refused one.
        m_window.fullSave();
    } else if (typed.isEmpty() && !m_settings.psw.isEmpty()) {
        m_settings.psw.clear();
        m_window.fullSave();
    }
    m_menu->hide();
}

// ---------------------------------------------------------------- lock

void AccessController::lock()
{
    if (m_menu->readBox()->isChecked() && m_window.unsavedFilePrompt)
        m_window.unsavedFilePrompt();
    // The typed password is settled first; if none is stored afterwards, lock does nothing.
    closeSpecialMenu();
    if (m_settings.psw.isEmpty())
        return;
    // The panel offers read-only exactly when the menu's read box is checked.
    showPanel(m_menu->readBox()->isChecked());
    m_window.loadSettings();
}

void AccessController::applyAtCreation()
{
    if (lockOnStartup())
        showPanel(m_settings.solalettura);
}

void AccessController::raiseAtShow()
{
    if (!lockOnStartup())
        return;
    showPanel(m_settings.solalettura);
    // At show, the panel field also takes the Today section's colour.
    m_panel->setFieldColor(m_window.sectionColor(m_window.todayTab));
}

void AccessController::lockBeforeIconize()
{
    // Locks before iconizing only when the lock-on-start box is checked and the field is not
    // empty.
    if (m_menu->lockOnStartupBox()->isChecked() && !m_menu->passwordField()->text().isEmpty())
        lock();
}

void AccessController::showPanel(bool offerReadOnly)
{
    m_panel->setReadOnlyOffered(offerReadOnly);
    {
        // The field is cleared with its signals blocked, so the clear emits nothing.
        const QSignalBlocker blocker(m_panel->field());
        m_panel->field()->clear();
    }
    setLockedState(true);
    m_panel->show();
    m_panel->raise();
    focusPanel();
}

void AccessController::setLockedState(bool locked)
{
    m_locked = locked;
    // Nothing behind the panel takes a click, a key or a shortcut.
    m_window.tabs->setEnabled(!locked);
    if (m_window.setLocked)
        m_window.setLocked(locked);
}

void AccessController::typedOnPanel(const QString& text)
{
    // Unlocks only while locked and when the panel text is non-empty and equal to the menu's
    // password field.
    if (!m_locked || text.isEmpty() || text != m_menu->passwordField()->text())
        return;
    // Typing the password also ends read-only mode.
    if (m_readOnly)
        leaveReadOnly();
    unlock();
}

void AccessController::unlock()
{
    m_panel->hide();
    {
        const QSignalBlocker blocker(m_panel->field());
        m_panel->field()->clear();
    }
    setLockedState(false);
    // Runs the window's tab-change handling for the tab now current, then any look-ahead deferred
    // while locked.
    if (m_window.tabChange)
        m_window.tabChange(m_window.tabs->currentIndex());
    if (m_window.isLookAheadDeferred && m_window.isLookAheadDeferred() && m_window.runDeferredLookAhead)
        m_window.runDeferredLookAhead();
}

// ---------------------------------------------------------------- read-only mode

void AccessController::hideDataCommands(bool hidden)
{
    if (!hidden) {
        // Only buttons this controller hid are shown again; QPointer skips those deleted
        // meanwhile.
        for (const QPointer<QWidget>& button : std::as_const(m_hiddenCommands))
            if (button)
                button->show();
        m_hiddenCommands.clear();
        return;
    }
    for (const char* name : kDataCommands) {
        auto* button = m_window.widget->findChild<QWidget*>(QLatin1String(name));
        // Buttons that were already hidden are not recorded, so leaving read-only leaves them
        // hidden.
        if (button && !button->isHidden()) {
            button->hide();
            m_hiddenCommands << button;
        }
    }
}

void AccessController::enterReadOnly()
{
    m_readOnly = true;
    // Writes are also blocked at the database level, not only in the interface.
    store::DataWriteGuard::setBlocked(m_window.database(), true);
    hideDataCommands(true);
    // Moves off the options tab before hiding it.
    if (m_window.tabs->currentIndex() == m_window.optionsTab)
        m_window.tabs->setCurrentIndex(readOnlyTab());
    m_window.tabs->setTabVisible(m_window.optionsTab, false);
    m_menu->hide();
    if (m_window.setReadOnly)
        m_window.setReadOnly(true);
}

int AccessController::readOnlyTab() const
{
    // Today, or another section the strip shows; the Today page when it shows none.
    const int shown = TabVisibility::shownTab(m_window.tabs, m_window.todayTab, m_window.optionsTab);
    // A negative result means no section shows, so the Today page is used.
    return shown >= 0 ? shown : m_window.todayTab;
}

void AccessController::leaveReadOnly()
{
    // Reverses enterReadOnly, except that it changes no tab and leaves the menu hidden.
    m_readOnly = false;
    store::DataWriteGuard::setBlocked(m_window.database(), false);
    hideDataCommands(false);
    m_window.tabs->setTabVisible(m_window.optionsTab, true);
    if (m_window.setReadOnly)
        m_window.setReadOnly(false);
}

} // namespace brivane::shell
