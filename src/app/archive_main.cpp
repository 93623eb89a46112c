// brivane-archive: exports and imports of calendars and address books from
// a terminal, beside brivane-agenda. Links the core library, without widgets.
#include "cli/ArchiveCommand.h"
#include "store/ArchiveLocation.h"

#include <QCoreApplication>
#include <QTextStream>

#include <cstdio>

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    brivane::store::ArchiveLocation::nameTheProgram();
    QStringList arguments;
    for (int i = 0; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    QTextStream out(stdout);
    QTextStream err(stderr);
    return brivane::cli::runArchiveCommand(arguments, out, err);
}
