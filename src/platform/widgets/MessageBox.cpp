/*
 * Shows the program's modal boxes through one method, ask(), which every public entry point calls
 * with its kind, icon choice and default button. Each box is recorded with its text, caption and
 * default answer before anything is shown, so tests see it in scripted mode too. Scripted mode
 * then answers without showing anything.
 */
#include "platform/widgets/MessageBox.h"

#include <QMessageBox>

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {
bool scripted = false;
QList<MessageBox::Answer> nextAnswers;
QList<MessageBox::Shown> history;
} // namespace

void MessageBox::setScripted(bool value)
{
    scripted = value;
}

bool MessageBox::isScripted()
{
    return scripted;
}

void MessageBox::setNextAnswers(const QList<Answer>& answers)
{
    nextAnswers = answers;
}

QList<MessageBox::Shown> MessageBox::shown()
{
    return history;
}

QStringList MessageBox::shownTexts()
{
    QStringList texts;
    for (const Shown& box : history)
        texts << box.text;
    return texts;
}

void MessageBox::clearShown()
{
    history.clear();
}

MessageBox::Answer MessageBox::ask(QWidget* parent, Kind kind, bool exclamation, const QString& text,
                                   const QString& title, Answer defaultAnswer)
{
    // Warnings and information boxes are recorded with Ok as their default, since Ok is their only
    // button.
    history.append({kind, text, title, kind == Kind::Question ? defaultAnswer : Answer::Ok});
    if (scripted) {
        // When scripted, a box that is not a question always answers Ok and takes nothing from the
        // queue.
        if (kind != Kind::Question)
            return Answer::Ok;
        // An empty script answers No, the cautious answer.
        return nextAnswers.isEmpty() ? Answer::No : nextAnswers.takeFirst();
    }
    // Carriage returns are the program's line breaks.
    QString shownText = text;
    // "\r\n" is replaced first; replacing lone "\r" first would turn each "\r\n" into two line
    // breaks.
    shownText.replace(u"\r\n"_s, u"\n"_s).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QMessageBox box(parent);
    box.setWindowTitle(title);
    box.setText(shownText);
    switch (kind) {
    case Kind::Question:
        box.setIcon(exclamation ? QMessageBox::Warning : QMessageBox::Question);
        box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
        // Any default other than No makes Yes the default button.
        box.setDefaultButton(defaultAnswer == Answer::No ? QMessageBox::No : QMessageBox::Yes);
        // Anything other than Yes counts as No.
        return box.exec() == QMessageBox::Yes ? Answer::Yes : Answer::No;
    case Kind::Warning:
        box.setIcon(QMessageBox::Warning);
        break;
    case Kind::Information:
        box.setIcon(QMessageBox::Information);
        break;
    }
    box.setStandardButtons(QMessageBox::Ok);
    box.exec();
    return Answer::Ok;
}

MessageBox::Answer MessageBox::question(QWidget* parent, const QString& text, const QString& title)
{
    return ask(parent, Kind::Question, false, text, title);
}

MessageBox::Answer MessageBox::questionDefaultingToNo(QWidget* parent, const QString& text)
{
    return ask(parent, Kind::Question, false, text, caption(), Answer::No);
}

MessageBox::Answer MessageBox::warningQuestion(QWidget* parent, const QString& text)
{
    return ask(parent, Kind::Question, true, text, caption());
}

void MessageBox::warning(QWidget* parent, const QString& text, const QString& title)
{
    ask(parent, Kind::Warning, false, text, title);
}

void MessageBox::information(QWidget* parent, const QString& text, const QString& title)
{
    ask(parent, Kind::Information, false, text, title);
}

} // namespace brivane::platform
