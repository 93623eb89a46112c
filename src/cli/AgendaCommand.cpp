#include "cli/AgendaCommand.h"

#include "agenda/DaySelection.h"
#include "agenda/DoneState.h"
#include "platform/Clock.h"
#include "store/Archive.h"
#include "store/ArchiveLocation.h"
#include "store/ArchiveStartup.h"
#include "store/Dialect.h"
#include "store/EngineRead.h"
#include "store/Schema.h"
#include "store/ServerLogin.h"
#include "store/SqlDate.h"
#include "store/Statement.h"

#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QRegularExpression>
#include <QTextStream>

using namespace Qt::StringLiterals;

namespace brivane::cli {

namespace {

constexpr int kMaxDays = 3660;
// As long as the program waits for another computer's write.
constexpr int kBusyMs = 5000;

// A description on one line: its line breaks become blanks.
void appendFlattened(QByteArray& text, QByteArrayView value)
{
    const qsizetype start = text.size();
    text += value;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] == '\r' || text[i] == '\n')
            text[i] = ' ';
    }
}

} // namespace

QString agendaStatement(const store::Dialect& dialect, bool showSuspended)
{
    QString text = agenda::todayStatement(dialect, showSuspended);
    return text.replace(QLatin1String("SELECT * FROM"), QLatin1String("SELECT orario, orario2, flag, codimp, fatto, id FROM"));
}

QString programName(Program program)
{
    return program == Program::Agenda ? u"brivane-agenda"_s : u"brivane-organizer"_s;
}

QString agendaUsage(Program program)
{
    return u"usage: "_s + programName(program)
           + (program == Program::Agenda ? QString() : u" --agenda"_s)
           + u" [yyyy-mm-dd] [--days N] [--show-suspended]"_s;
}

namespace {

// Why a text of the form yyyy-mm-dd names no day: the month or the day it
// names does not exist.
QString missingDayText(const QString& argument)
{
    const int year = argument.left(4).toInt();
    const int month = argument.mid(5, 2).toInt();
    if (year < 1)
        return u"\"%1\" does not exist: the years begin at 0001"_s.arg(argument);
    if (month < 1 || month > 12)
        return u"\"%1\" does not exist: a year has the months 01 to 12"_s.arg(argument);
    const QDate first(year, month, 1);
    return u"\"%1\" does not exist: %2 has %3 days"_s
        .arg(argument, QLocale::c().toString(first, u"MMMM yyyy"_s), QString::number(first.daysInMonth()));
}

} // namespace

bool parseAgendaArguments(const QStringList& arguments, const QDate& today, AgendaRequest& request, QString* error)
{
    request = AgendaRequest();
    request.from = today;
    bool dateSeen = false;
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument == QLatin1String("--show-suspended")) {
            request.showSuspended = true;
        } else if (argument == QLatin1String("--days") || argument.startsWith(QLatin1String("--days="))) {
            QString value;
            if (argument.startsWith(QLatin1String("--days=")))
                value = argument.mid(7);
            else if (i + 1 < arguments.size())
                value = arguments[++i];
            bool ok = false;
            request.days = value.toInt(&ok);
            if (!ok || request.days < 1 || request.days > kMaxDays) {
                *error = u"--days needs a whole number from 1 to %1, not \"%2\""_s.arg(kMaxDays).arg(value);
                return false;
            }
        } else if (!dateSeen && !argument.startsWith(QLatin1Char('-'))) {
            static const QRegularExpression form(u"^[0-9]{4}-[0-9]{2}-[0-9]{2}$"_s);
            if (!form.match(argument).hasMatch()) {
                *error = u"\"%1\" is not a date of the form yyyy-mm-dd"_s.arg(argument);
                return false;
            }
            request.from = QDate::fromString(argument, u"yyyy-MM-dd"_s);
            if (!request.from.isValid()) {
                *error = missingDayText(argument);
                return false;
            }
            dateSeen = true;
        } else {
            *error = u"unknown argument \"%1\""_s.arg(argument);
            return false;
        }
    }
    // Dates are written with four-digit years: the calendar ends on 9999-12-31.
    const QDate last(9999, 12, 31);
    if (request.from.daysTo(last) < request.days - 1) {
        *error = u"%1 days from %2 go past %3, the last day a date of the form yyyy-mm-dd names"_s
                     .arg(QString::number(request.days), store::toSqlDate(request.from), store::toSqlDate(last));
        return false;
    }
    return true;
}

namespace {

// Prints the agenda from an open engine connection to the archive at `path`.
int printAgenda(sqlite3* connection, const QString& path, const AgendaRequest& request, QTextStream& out,
                QTextStream& err, Program program)
{
    // Columns by position, dates compared as their stored text, and the
    // whole answer written at once: the output costs little beside the
    // engine's own work.
    enum Column { Orario, Orario2, Flag, Codimp, Fatto, Id };
    // One day reads most pages once, and fresh cache memory costs more than
    // reading a page again; more days come back to the same pages.
    store::EngineStatement(connection, u"PRAGMA cache_size=-%1"_s.arg(qMin(32768, 2000 * request.days)),
                           [](const QString&) { return QVariant(); })
        .next();
    // The bare engine connection reads the archive file.
    const QString statement = agendaStatement(store::Dialect::of(QSqlDatabase()), request.showSuspended);
    QByteArray text;
    for (int offset = 0; offset < request.days; ++offset) {
        const QDate day = request.from.addDays(offset);
        const QByteArray date = store::toSqlDate(day).toLatin1();
        store::EngineStatement rows(connection, statement,
                                    [&day](const QString& name) { return agenda::dayParameter(name, day); });
        while (rows.next()) {
            text += date;
            text += '\t';
            text += rows.text(Orario);
            text += '\t';
            text += rows.text(Orario2);
            text += '\t';
            text += rows.text(Flag);
            text += '\t';
            text += QByteArray::number(rows.integer(Codimp));
            text += agenda::isDoneForText(rows.text(Fatto), date) ? "\tY\t" : "\tN\t";
            appendFlattened(text, rows.text(Id));
            text += '\n';
        }
        // A failed read ends the run with nothing printed: part of an
        // agenda would pass for all of it.
        if (rows.failed()) {
            err << programName(program) << ": "
                << (rows.damaged() ? store::Archive::damagedText(path) : rows.errorText()) << "\n";
            return AgendaArchiveError;
        }
    }
    // The text is UTF-8 already, as the stream would write it: a stream on
    // a file takes the bytes as they are.
    out.flush();
    if (QIODevice* device = out.device()) {
        device->write(text);
    } else {
        out << QString::fromUtf8(text);
        out.flush();
    }
    return AgendaOk;
}

// The same agenda from an archive on a server, through the store's
// statement (prepared once, one round trip per day).
int printServerAgenda(const QSqlDatabase& db, const AgendaRequest& request, QTextStream& out, QTextStream& err,
                      Program program)
{
    enum Column { Orario, Orario2, Flag, Codimp, Fatto, Id };
    const QString statement = agendaStatement(store::Dialect::of(db), request.showSuspended);
    QStringList placeholders;
    for (const char* name : {":datefull", ":dd", ":dayname", ":md", ":xm", ":xw", ":xy"}) {
        if (QRegularExpression(QRegularExpression::escape(QLatin1String(name)) + u"\\b"_s).match(statement).hasMatch())
            placeholders << QLatin1String(name);
    }
    QByteArray text;
    for (int offset = 0; offset < request.days; ++offset) {
        const QDate day = request.from.addDays(offset);
        const QByteArray date = store::toSqlDate(day).toLatin1();
        store::Statement rows(db, statement);
        for (const QString& name : std::as_const(placeholders))
            rows.bind(name, agenda::dayParameter(name, day));
        QString error;
        if (!rows.exec(&error)) {
            err << programName(program) << ": " << error << "\n";
            return AgendaArchiveError;
        }
        while (rows.next()) {
            text += date;
            for (const int column : {Orario, Orario2, Flag}) {
                text += '\t';
                text += rows.value(column).toString().toUtf8();
            }
            text += '\t';
            text += QByteArray::number(rows.value(Codimp).toLongLong());
            text += agenda::isDoneForText(rows.value(Fatto).toString().toUtf8(), date) ? "\tY\t" : "\tN\t";
            appendFlattened(text, rows.value(Id).toString().toUtf8());
            text += '\n';
        }
    }
    out.flush();
    if (QIODevice* device = out.device()) {
        device->write(text);
    } else {
        out << QString::fromUtf8(text);
        out.flush();
    }
    return AgendaOk;
}

} // namespace

int runAgenda(const AgendaRequest& request, const QString& programFolder, QTextStream& out, QTextStream& err,
              Program program)
{
    // The common case, no shared folder named in Net.txt and an archive
    // whose layout is current, only reads: a bare engine connection does it
    // without loading Qt SQL and its driver.
    const QString defaultFolder = store::ArchiveLocation::defaultArchiveFolder(programFolder);
    const QString defaultPath = QDir(defaultFolder).filePath(QLatin1String(store::Archive::kFileName));
    if (!store::ArchiveLocation::readNetFile(defaultFolder).present && QFileInfo::exists(defaultPath)) {
        store::EngineReader reader;
        if (reader.open(defaultPath, kBusyMs) && store::Schema::isCurrent(reader.handle(), defaultFolder))
            return printAgenda(reader.handle(), defaultPath, request, out, err, program);
    }

    store::ArchiveStartup startup;
    startup.onMissingSharedFolder = [&err](const QString& named, const QString& fallback) {
        err << "warning: the archive folder \"" << named << "\" named in Net.txt was not found; using the default folder \""
            << fallback << "\"\n";
        err.flush();
        return store::ArchiveStartup::NetFileChoice::Keep;
    };
    startup.onNetFileRefused = [&err](const QString& message) {
        err << "warning: " << message << "\n";
        err.flush();
    };
    // Printing the agenda only reads: an archive the user may not write is
    // read as it is.
    startup.readOnlyAllowed = true;
    // A server's password: libpq's own files, else the desktop's keyring
    // (a terminal asks nobody).
    startup.passwordFor = [](const store::ServerAddress& server) { return store::ServerLogin().passwordFor(server); };
    store::Archive archive(u"BOARC_AGENDA"_s);
    store::ArchiveStartup::Outcome outcome;
    QString error;
    if (!startup.open(archive, programFolder, outcome, &error)) {
        err << programName(program) << ": " << error << "\n";
        return AgendaArchiveError;
    }
    if (archive.isServer())
        return printServerAgenda(archive.database(), request, out, err, program);
    return printAgenda(store::engineHandle(archive.database()), archive.filePath(), request, out, err, program);
}

int runCommandLine(const QStringList& arguments, QTextStream& out, QTextStream& err, Program program)
{
    const QString name = programName(program);
    QStringList rest = arguments.mid(1);
    if (rest.contains(QLatin1String("--help")) || rest.contains(QLatin1String("-h"))) {
        if (program == Program::Agenda) {
            out << "brivane-agenda " << BRIVANE_VERSION << " - the agenda of Brivane Organizer in a terminal\n\n"
                << "  brivane-agenda [yyyy-mm-dd] [--days N] [--show-suspended]\n"
                << "                                    print the tasks of N days (default 1) from a date\n";
        } else {
            out << "Brivane Organizer " << BRIVANE_VERSION << " - agenda, contacts, notes and to-do list\n\n"
                << "  brivane-organizer                 start the organizer (in the tray or its window)\n"
                << "  brivane-organizer --tray          start hidden in the tray this time\n"
                << "  brivane-organizer control         end at once on a day without tasks\n"
                << "  brivane-organizer --agenda [yyyy-mm-dd] [--days N] [--show-suspended]\n"
                << "                                    print the tasks of N days (default 1) from a date\n";
        }
        out << "                                    (default today), one tab-separated line each:\n"
            << "                                    date, from, to, kind, key, done (Y/N), description\n"
            << QString(u"  "_s + name + u" -h, --help"_s).leftJustified(36)
            << "print this help\n"
            << QString(u"  "_s + name + u" --version"_s).leftJustified(36)
            << "print the version\n\n"
            << "BRIVANE_HOME, when set, names the folder that holds myarcs/boarc.abs.\n";
        return 0;
    }
    if (rest.contains(QLatin1String("--version"))) {
        out << name << " " << BRIVANE_VERSION << "\n";
        return 0;
    }
    if (program == Program::Agenda) {
        if (rest.value(0) == QLatin1String("--agenda"))
            rest.removeFirst();
    } else {
        if (rest.isEmpty() || rest.first() != QLatin1String("--agenda"))
            return -1;
        rest.removeFirst();
    }
    AgendaRequest request;
    QString error;
    if (!parseAgendaArguments(rest, platform::Clock::instance().today(), request, &error)) {
        err << name << ": " << error << "\n" << agendaUsage(program) << "\n";
        return AgendaUsageError;
    }
    return runAgenda(request, store::ArchiveLocation::programFolder(), out, err, program);
}

} // namespace brivane::cli
