#pragma once

#include <QDate>
#include <QStringList>

class QTextStream;

namespace brivane::store {
class Dialect;
}

namespace brivane::cli {

// The terminal agenda: opens the archive as a normal start does (Net.txt,
// create and upgrade) without any window or question, and prints the Today
// list of each requested day, one tab-separated line per task:
//   date  orario  orario2  flag  codimp  done(Y/N)  id
// It changes no task: no purge, no pending-restore swap.
struct AgendaRequest
{
    QDate from;
    int days = 1;
    bool showSuspended = false;
};

// Exit statuses: 0 printed, 1 the archive could not be opened, 2 bad arguments.
enum AgendaStatus { AgendaOk = 0, AgendaArchiveError = 1, AgendaUsageError = 2 };

// The program that runs the command: the organizer ("brivane-organizer
// --agenda ...") or the terminal agenda ("brivane-agenda ..."). Its name
// leads every message, and its usage is the one shown.
enum class Program { Organizer, Agenda };
QString programName(Program program);

QString agendaUsage(Program program = Program::Organizer);
// The Today statement of a day, reading only the columns the agenda prints.
QString agendaStatement(const store::Dialect& dialect, bool showSuspended);
// Parses the arguments that follow "--agenda"; false with a message on bad input.
bool parseAgendaArguments(const QStringList& arguments, const QDate& today, AgendaRequest& request, QString* error);
int runAgenda(const AgendaRequest& request, const QString& programFolder, QTextStream& out, QTextStream& err,
              Program program = Program::Organizer);

// Command-line entry for --agenda, --help and --version; returns -1 when the
// arguments ask for the window instead. For the terminal agenda every
// argument is the agenda's ("--agenda" first is allowed and skipped).
int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err,
                   Program program = Program::Organizer);

} // namespace brivane::cli
