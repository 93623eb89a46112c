#pragma once

#include <QString>
#include <QStringList>

namespace brivane::cli {

// What a start of brivane-organizer asks for, read from its arguments
// (without the program path).
struct StartRequest
{
    enum class Kind {
        Window,    // the organizer itself
        Help,      // -h or --help anywhere
        Version,   // --version anywhere
        Agenda,    // --agenda first: the terminal agenda
        BadOption, // an option nobody knows
    };

    Kind kind = Kind::Window;
    // --tray: this start stays hidden in the tray, as with "Start minimized".
    bool inTray = false;
    // The window's own arguments with the options taken out: the day-start
    // check reads the first ("control").
    QStringList windowArguments;
    QString badOption;
};

StartRequest parseStartRequest(const QStringList& arguments);

} // namespace brivane::cli
