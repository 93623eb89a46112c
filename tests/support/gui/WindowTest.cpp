/*
 * Holds what the tests of the real main window share. scriptPlatform records the chosen doubles in
 * a function-local static, and forgetScripts, called from each init, clears only the doubles that
 * were switched on. The other helpers find top-level windows and child controls by objectName and
 * drive them through QTest or direct calls. StartedWindow owns a WindowHome and the MainWindow
 * built on it. presetSettings and StartedWindow::start both construct a real MainWindow, whose
 * create() makes the archive in the home.
 */
#include "support/gui/WindowTest.h"

#include "agenda/TaskListQuery.h"
#include "platform/Shell.h"
#include "platform/widgets/ColorDialog.h"
#include "platform/widgets/FileDialog.h"
#include "platform/widgets/InputBox.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/PrintDialogs.h"
#include "platform/widgets/Sound.h"
#include "platform/widgets/TrayIcon.h"
#include "shell/MainWindow.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QDialog>
#include <QLocale>
#include <QMenu>
#include <QProcess>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

namespace brivane::test {

namespace {

Doubles& scripted()
{
    // A function-local static lets scriptPlatform and forgetScripts share the set without a global
    // defined elsewhere.
    static Doubles doubles;
    return doubles;
}

} // namespace

void scriptPlatform(Doubles doubles)
{
    // A fixed default locale makes day names, dates and numbers the same on every machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    // Only switches doubles on; a flag left out does not switch a double off that an earlier call
    // enabled.
    scripted() = doubles;
    if (doubles & Double::MessageBox)
        platform::MessageBox::setScripted(true);
    if (doubles & Double::InputBox)
        platform::InputBox::setScripted(true);
    if (doubles & Double::FileDialog)
        platform::FileDialog::setScripted(true);
    if (doubles & Double::ColorDialog)
        platform::ColorDialog::setScripted(true);
    if (doubles & Double::PrintDialogs)
        platform::PrintDialogs::setScripted(true);
    if (doubles & Double::SoundRecording)
        platform::Sound::setRecording(true);
    if (doubles & Double::ShellRecording)
        platform::Shell::setRecording(true);
    if (doubles & Double::Tray)
        platform::TrayIcon::setAvailabilityOverride(true);
}

void addListGridRows()
{
    QTest::addColumn<QString>("tab");
    QTest::addColumn<QString>("grid");
    QTest::newRow("Today") << u"TabSheetTODAY"_s << u"DBGrid_Today"_s;
    QTest::newRow("One Shot") << u"TabSheetShot"_s << u"DBGrid_Shot"_s;
    QTest::newRow("Yearly") << u"TabSheetYEAR"_s << u"DBGrid_Year"_s;
    QTest::newRow("Monthly") << u"TabSheetMonth"_s << u"DBGrid_Month"_s;
    QTest::newRow("Weekly") << u"TabSheetWEEK"_s << u"DBGrid_Week"_s;
    QTest::newRow("Contacts") << u"TabSheetContact"_s << u"DBGrid_Contact"_s;
    QTest::newRow("Notes") << u"TabSheetNote"_s << u"DBGrid_Note"_s;
    QTest::newRow("To do") << u"TabSheetToDo"_s << u"DBGrid_ToDo"_s;
}

void forgetScripts()
{
    // A window that ended the program in the last test asked every event
    // loop to end, and Qt then ends each new one at once, so no modal window
    // of the next test would stay open. The application's own loop, started
    // and left again, forgets that request, as a new start of the program
    // would.
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    // exec returns as soon as the zero-delay timer calls exit.
    QCoreApplication::exec();

    // Uses the set from the last scriptPlatform call; with none, nothing is cleared.
    const Doubles doubles = scripted();
    if (doubles & Double::MessageBox) {
        platform::MessageBox::clearShown();
        platform::MessageBox::setNextAnswers({});
    }
    if (doubles & Double::InputBox) {
        platform::InputBox::clearPrompts();
        platform::InputBox::setNextAnswers({});
    }
    if (doubles & Double::FileDialog)
        platform::FileDialog::setNextNames({});
    if (doubles & Double::ColorDialog)
        platform::ColorDialog::setNextColors({});
    if (doubles & Double::PrintDialogs) {
        platform::PrintDialogs::clearRequests();
        platform::PrintDialogs::setNextAnswers({});
    }
    if (doubles & Double::SoundRecording)
        platform::Sound::clearPlayed();
    if (doubles & Double::ShellRecording)
        platform::Shell::clearOpened();
}

void click(const QObject* parent, const QString& name)
{
    auto* button = child<QAbstractButton>(parent, name);
    // QVERIFY2 returns only from this helper, so the calling test goes on after a failure here
    // unless it checks for one.
    QVERIFY2(button && button->isEnabled(), qPrintable(name));
    button->click();
}

void press(const QObject* parent, const QString& name)
{
    auto* button = child<QAbstractButton>(parent, name);
    QVERIFY2(button, qPrintable(name));
    // Unlike click there is no enabled check, and a mouse click on a disabled button does nothing.
    QTest::mouseClick(button, Qt::LeftButton);
}

QWidget* shownWindow(const QString& name)
{
    // The first match in topLevelWidgets order wins when several windows share the name.
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (widget->objectName() == name && widget->isVisible())
            return widget;
    }
    return nullptr;
}

int shownWindowCount(const QString& name)
{
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets())
        shown += widget->objectName() == name && widget->isVisible() ? 1 : 0;
    return shown;
}

QStringList openDialogNames()
{
    QStringList names;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        // Hidden dialogs, which Qt keeps as top-level widgets, are skipped.
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible())
            names << dialog->objectName();
    }
    return names;
}

void closeOpenDialogs(QStringList* closed)
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* dialog = qobject_cast<QDialog*>(widget); dialog && dialog->isVisible()) {
            if (closed)
                *closed << dialog->objectName();
            // reject hides the dialog and ends its exec loop with Rejected.
            dialog->reject();
        }
    }
}

QMenu* rightClick(QWidget* widget, const QPoint& at)
{
    // sendEvent delivers the event at once; the menu is found afterwards as the active popup, so a
    // handler that opens its menu with a blocking exec would hold this call until the menu closes.
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, widget->mapToGlobal(at));
    QApplication::sendEvent(widget, &event);
    return qobject_cast<QMenu*>(QApplication::activePopupWidget());
}

QString pdfText(const QString& pdf, bool layout)
{
    // "-" as the output file makes pdftotext print to standard output; -layout must come before
    // the file names.
    QStringList arguments{pdf, u"-"_s};
    if (layout)
        arguments.prepend(u"-layout"_s);
    QProcess process;
    process.start(u"pdftotext"_s, arguments);
    // A missing program, more than 30 seconds of work, or a nonzero exit all give a null string.
    if (!process.waitForFinished(30000) || process.exitCode() != 0)
        return {};
    return QString::fromUtf8(process.readAllStandardOutput());
}

QStringList taskDescriptions(const QTableView* grid)
{
    // The grid must be backed by a TaskQueryModel; its "id" column holds the description text the
    // grid shows.
    auto* model = qobject_cast<agenda::TaskQueryModel*>(grid->model());
    QStringList texts;
    const int column = model->columnOf(u"id"_s);
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

void fire(const QObject* window, const char* timer)
{
    auto* found = child<QTimer>(window, timer);
    QVERIFY2(found, timer);
    // Emitting timeout directly runs the connected slots now, whether or not the timer is active,
    // and neither starts nor stops it.
    QMetaObject::invokeMethod(found, "timeout", Qt::DirectConnection);
}

bool revealFromTray(shell::MainWindow& window)
{
    Q_EMIT window.tray()->clicked();
    // qWaitFor polls for its default five seconds and returns false if the first show has not run
    // by then.
    return QTest::qWaitFor([&] { return !window.isFirstShowPending(); });
}

bool presetSettings(const WindowHome& home, const QString& assignments)
{
    {
        // The window's create() makes the archive and its settings row; leaving the scope closes
        // it before the UPDATE, which takes the assignments as raw SQL, such as "a = 1".
        shell::MainWindow window({});
        if (!window.create())
            return false;
    }
    return home.run({u"UPDATE BRset63 SET "_s + assignments});
}

StartedWindow::StartedWindow() = default;

StartedWindow::~StartedWindow()
{
    // The window closes its archive before the home's folder goes.
    m_window.reset();
}

bool StartedWindow::start(const QStringList& arguments)
{
    m_window = std::make_unique<shell::MainWindow>(arguments);
    return m_window->create();
}

bool StartedWindow::reveal()
{
    // Requires a successful start(); m_window is null before it.
    return revealFromTray(*m_window);
}

bool StartedWindow::startActiveOnTab(int tab)
{
    // The second condition runs only when start succeeded, and waits for the window to be shown
    // before activating it.
    if (!start() || !QTest::qWaitFor([&] { return m_window->isVisible(); }))
        return false;
    m_window->activateWindow();
    // A window that does not become active only draws a warning; the tab is set all the same.
    if (!QTest::qWaitForWindowActive(m_window.get()))
        qWarning("the window did not become active");
    m_window->tabs()->setCurrentIndex(tab);
    return true;
}

} // namespace brivane::test
