#pragma once

// What the tests of the real window share: the platform set up with its
// doubles, controls found by objectName, the window started on a fresh
// home, and the boxes and dialogs it opens.

#include "support/WindowHome.h"

#include <QApplication>
#include <QDialog>
#include <QFlags>
#include <QObject>
#include <QStringList>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <memory>

class QMenu;
class QTableView;

namespace brivane::shell {
class MainWindow;
}

namespace brivane::test {

// The pieces a test replaces because they cannot run here: a modal box or
// dialog answered by script, a sound or a program start only recorded, the
// system tray said to be present.
enum class Double {
    MessageBox = 0x01,
    InputBox = 0x02,
    FileDialog = 0x04,
    ColorDialog = 0x08,
    PrintDialogs = 0x10,
    SoundRecording = 0x20,
    ShellRecording = 0x40,
    Tray = 0x80,
};
Q_DECLARE_FLAGS(Doubles, Double)
Q_DECLARE_OPERATORS_FOR_FLAGS(Doubles)

// What every test of the main window asks for.
inline constexpr Doubles kWindowDoubles = Doubles(Double::MessageBox) | Double::Tray;

// For initTestCase: English (United States) names and dates, and the doubles.
void scriptPlatform(Doubles doubles);
// For init: forgets what the doubles noted in the last test and any answer
// it left unused.
void forgetScripts();

// The control of that class and name below `parent`; null, with a warning
// that names it, when there is none.
template <typename T> T* child(const QObject* parent, const QString& name)
{
    T* found = parent ? parent->findChild<T*>(name) : nullptr;
    if (!found)
        qWarning("no control named %s", qPrintable(name));
    return found;
}

template <typename T> T* child(const QObject* parent, const char* name)
{
    return child<T>(parent, QString::fromLatin1(name));
}

// Clicks the named button, which must be there and enabled.
void click(const QObject* parent, const QString& name);
inline void click(const QObject* parent, const char* name)
{
    click(parent, QString::fromLatin1(name));
}

// Presses the named button with the mouse.
void press(const QObject* parent, const QString& name);

// The visible top-level window with this name, or null.
QWidget* shownWindow(const QString& name);
// How many visible top-level windows have this name.
int shownWindowCount(const QString& name);
inline QDialog* openDialog(const QString& name)
{
    return qobject_cast<QDialog*>(shownWindow(name));
}
inline QDialog* openDialog(const char* name)
{
    return openDialog(QString::fromLatin1(name));
}
// The visible top-level dialog of that class, or null.
template <typename T> T* openDialog()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<T*>(widget); dialog && dialog->isVisible())
            return dialog;
    }
    return nullptr;
}
// The names of the dialogs on screen.
QStringList openDialogNames();
// Rejects every dialog on screen; their names go to `closed` when given.
void closeOpenDialogs(QStringList* closed = nullptr);

// Answers the next modal window of class T once it is on screen: `answer`
// runs on it from the event loop, the one the modal window's own loop turns
// too. The watch ends with its answer or with `owner`.
template <typename T> void answerNextModal(QObject* owner, std::function<void(T*)> answer)
{
    auto* watch = new QTimer(owner);
    watch->setInterval(10);
    QObject::connect(watch, &QTimer::timeout, watch, [watch, answer = std::move(answer)] {
        auto* modal = qobject_cast<T*>(QApplication::activeModalWidget());
        if (!modal || !modal->isVisible())
            return;
        watch->stop();
        watch->deleteLater();
        answer(modal);
    });
    watch->start();
}

// The columns "tab" and "grid" of a _data() table, one row for each of the
// eight lists of the window: the tab's page and the grid that lists its rows.
void addListGridRows();

// Right-clicks `widget` at `at`, as the mouse does; the menu that opens, or null.
QMenu* rightClick(QWidget* widget, const QPoint& at);

// The text of a PDF as pdftotext reads it (in its page layout when asked),
// or a null text when it cannot.
QString pdfText(const QString& pdf, bool layout = false);

// The descriptions a task grid shows, top to bottom.
QStringList taskDescriptions(const QTableView* grid);

// The timer's work run once, now, as its firing would run it.
void fire(const QObject* window, const char* timer);

// Shows the window from the tray, as the first click on the tray icon
// does, and waits until the first show has run.
bool revealFromTray(shell::MainWindow& window);

// Changes the settings row before the window starts: a first start that is
// then dropped makes the archive, and the assignments go into its settings.
bool presetSettings(const WindowHome& home, const QString& assignments);

// The real main window on a fresh home of its own (set through
// BRIVANE_HOME): the test prepares the home, then starts the window.
class StartedWindow
{
public:
    StartedWindow();
    ~StartedWindow();
    Q_DISABLE_COPY_MOVE(StartedWindow)

    WindowHome& home() { return m_home; }
    shell::MainWindow* window() const { return m_window.get(); }
    shell::MainWindow* operator->() const { return m_window.get(); }

    // Creates the window with these arguments; false when it does not start.
    bool start(const QStringList& arguments = {});
    // Brings the started window out of the tray and waits for its first show.
    bool reveal();
    // Starts the window, shown and active, on the tab of that index.
    bool startActiveOnTab(int tab);

private:
    WindowHome m_home;
    std::unique_ptr<shell::MainWindow> m_window;
};

} // namespace brivane::test
