#include "cli/AgendaCommand.h"
#include "cli/StartArguments.h"
#include "platform/widgets/SingleInstance.h"
#include "shell/MainWindow.h"
#include "store/ArchiveLocation.h"

#include <QApplication>
#include <QTextStream>

#include <cstdio>

using namespace Qt::StringLiterals;

int main(int argc, char* argv[])
{
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);

    // The terminal commands, help and version need no display.
    const brivane::cli::StartRequest request = brivane::cli::parseStartRequest(arguments.mid(1));
    if (request.kind != brivane::cli::StartRequest::Kind::Window) {
        QCoreApplication app(argc, argv);
        brivane::store::ArchiveLocation::nameTheProgram();
        QTextStream out(stdout);
        QTextStream err(stderr);
        if (request.kind == brivane::cli::StartRequest::Kind::BadOption) {
            err << "brivane-organizer: unknown option \"" << request.badOption << "\"\n"
                << brivane::cli::agendaUsage() << "\n";
            return brivane::cli::AgendaUsageError;
        }
        return brivane::cli::runCommandLine(arguments, out, err);
    }

    QApplication app(argc, argv);
    // No display name: Qt would add it to every window title, and the
    // titles already carry the program's name.
    brivane::store::ArchiveLocation::nameTheProgram();
    // The menu entry's id: desktops match the window to its entry and icon.
    QGuiApplication::setDesktopFileName(u"org.example.brivane_organizer"_s);
    QApplication::setQuitOnLastWindowClosed(false);
    QApplication::setWheelScrollLines(1);

    // A second start hands its arguments to the running copy and ends here,
    // before any window or archive exists.
    brivane::platform::SingleInstance instance(brivane::store::ArchiveLocation::programFolder());
    if (instance.start(arguments.mid(1)) == brivane::platform::SingleInstance::Role::Secondary)
        return 0;

    brivane::shell::MainWindow window(arguments.mid(1));
    QObject::connect(&instance, &brivane::platform::SingleInstance::activationRequested, &window,
                     &brivane::shell::MainWindow::activate);
    QObject::connect(&instance, &brivane::platform::SingleInstance::handOffRefused, &window,
                     &brivane::shell::MainWindow::showError);
    if (!window.create())
        return window.exitCode();
    return app.exec();
}
