/*
 * Reads a start of the organizer into a StartRequest. Help or version anywhere wins first, then
 * --agenda only as the first argument. A last pass takes --tray, stops at the first other argument
 * that starts with - and is longer than one character, reporting it as BadOption, and keeps every
 * other argument, including a lone -, for the window. So --agenda in any later place counts as a
 * bad option.
 */
#include "cli/StartArguments.h"

namespace brivane::cli {

StartRequest parseStartRequest(const QStringList& arguments)
{
    StartRequest request;
    if (arguments.contains(QLatin1String("--help")) || arguments.contains(QLatin1String("-h"))) {
        request.kind = StartRequest::Kind::Help;
        return request;
    }
    if (arguments.contains(QLatin1String("--version"))) {
        request.kind = StartRequest::Kind::Version;
        return request;
    }
    if (arguments.value(0) == QLatin1String("--agenda")) {
        request.kind = StartRequest::Kind::Agenda;
        return request;
    }
    for (const QString& argument : arguments) {
        if (argument == QLatin1String("--tray")) {
            request.inTray = true;
        } else if (argument.size() > 1 && argument.startsWith(QLatin1Char('-'))) {
            request.kind = StartRequest::Kind::BadOption;
            request.badOption = argument;
            return request;
        } else {
            request.windowArguments << argument;
        }
    }
    return request;
}

} // namespace brivane::cli
