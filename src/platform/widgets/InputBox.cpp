/*
 * Asks the user for one line of text in a modal dialog, or in scripted mode returns the next
 * queued answer instead. Every prompt is recorded in order, in both modes, for tests to read back.
 */
#include "platform/widgets/InputBox.h"

#include "platform/widgets/PasswordMask.h"

#include <QApplication>
#include <QFontMetrics>
#include <QInputDialog>
#include <QLineEdit>
#include <QStringList>

namespace brivane::platform {

namespace {
// Room the window manager takes from the title bar for its buttons and margins.
constexpr int kTitleBarButtons = 160;
bool scripted = false;
QList<QString> nextAnswers;
QStringList history;
} // namespace

QString InputBox::ask(QWidget* parent, const QString& caption, const QString& prompt, const QString& defaultText,
                      bool masked)
{
    history << prompt;
    // An empty queue answers with an empty string, as a cancelled dialog would.
    if (scripted)
        return nextAnswers.isEmpty() ? QString() : nextAnswers.takeFirst();
    QInputDialog dialog(parent);
    dialog.setWindowTitle(caption);
    dialog.setLabelText(prompt);
    dialog.setTextValue(defaultText);
    dialog.setTextEchoMode(masked ? QLineEdit::Password : QLineEdit::Normal);
    // Masked fields also show asterisks rather than the style's own mask character.
    if (auto* field = dialog.findChild<QLineEdit*>(); field && masked)
        maskWithAsterisks(field);
    // Wide enough for its whole caption beside the title bar's buttons.
    const int captionWidth =
        QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(caption);
    // Example: a caption 300 pixels wide makes the dialog at least 460 pixels wide.
    dialog.resize(qMax(dialog.sizeHint().width(), captionWidth + kTitleBarButtons),
                  dialog.sizeHint().height());
    // Cancel returns an empty string, the same as accepting an empty field.
    return dialog.exec() == QDialog::Accepted ? dialog.textValue() : QString();
}

void InputBox::setScripted(bool value)
{
    scripted = value;
}

void InputBox::setNextAnswers(const QList<QString>& answers)
{
    nextAnswers = answers;
}

QStringList InputBox::prompts()
{
    return history;
}

void InputBox::clearPrompts()
{
    history.clear();
}

} // namespace brivane::platform
