/*
 * Runs the terminal archive commands. runArchiveCommand answers help and version, hands copy and
 * check to their own runners, and otherwise parses the remaining words into a Request and
 * dispatches on its command word. Exports open the archive as readers and render into an in-memory
 * buffer; the output is written only after the render succeeds, so a failed export writes nothing.
 * Both imports go through readAndApply, which reads the input file before it opens the archive,
 * prints the import's summary, and applies the import unless --dry-run was given. Each outcome
 * maps to an ArchiveStatus exit value.
 */
#include "cli/ArchiveCommand.h"

#include "cli/ArchiveMoveCommand.h"

#include "contacts/VCardExport.h"
#include "contacts/VCardImport.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsImport.h"
#include "platform/Clock.h"
#include "store/Archive.h"
#include "store/ArchiveLocation.h"
#include "store/ArchiveStartup.h"
#include "store/Schema.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QTextStream>

#include <cstdio>
#include <memory>

using namespace Qt::StringLiterals;

namespace brivane::cli {

namespace {

// One parsed command line. Once parse succeeds, from and to are either both set or both unset, and
// they are set only for export-ics.
struct Request
{
    QString command;
    QString archivePath;
    QString file; // "-" or empty: standard output (exports)
    std::optional<QDate> from;
    std::optional<QDate> to;
    bool dryRun = false;
};

// Accepts only texts exactly ten characters long that QDate reads under yyyy-MM-dd. On failure
// date is left as it was. error must not be null.
bool parseDate(const QString& text, std::optional<QDate>& date, QString* error)
{
    const QDate value = QDate::fromString(text, u"yyyy-MM-dd"_s);
    if (!value.isValid() || text.size() != 10) {
        *error = u"\"%1\" is not a date of the form yyyy-mm-dd"_s.arg(text);
        return false;
    }
    date = value;
    return true;
}

// Walks the arguments once, so options may come before or after the command word, and the first
// non-option after the command becomes the file. It then checks combinations: an import needs a
// real file, --dry-run belongs only to imports, and --from and --to belong only to export-ics, as
// a pair with from not later than to. Example: export-ics --to 2024-01-31 out.ics fails because
// --from is missing.
bool parse(const QStringList& arguments, Request& request, QString* error)
{
    static const QStringList commands{u"export-ics"_s, u"import-ics"_s, u"export-vcf"_s, u"import-vcf"_s};
    for (int i = 0; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        // Takes the next argument as the option's value, even one starting with -, and advances i
        // past it so the loop does not read it again. It fails when the option is the last
        // argument.
        const auto value = [&](QString* out) {
            if (i + 1 >= arguments.size()) {
                *error = u"%1 needs a value"_s.arg(argument);
                return false;
            }
            *out = arguments[++i];
            return true;
        };
        QString text;
        if (argument == u"--archive") {
            if (!value(&request.archivePath))
                return false;
        } else if (argument == u"--from" || argument == u"--to") {
            // The ternary picks the member the date goes into. A repeated --from overwrites the
            // earlier value.
            if (!value(&text) || !parseDate(text, argument == u"--from" ? request.from : request.to, error))
                return false;
        } else if (argument == u"--dry-run") {
            request.dryRun = true;
        } else if (request.command.isEmpty() && commands.contains(argument)) {
            request.command = argument;
        } else if (request.command.isEmpty()) {
            *error = u"unknown command \"%1\""_s.arg(argument);
            return false;
        } else if (request.file.isEmpty() && (argument == u"-" || !argument.startsWith(u'-'))) {
            request.file = argument;
        } else {
            *error = u"unknown argument \"%1\""_s.arg(argument);
            return false;
        }
    }
    if (request.command.isEmpty()) {
        *error = u"no command given"_s;
        return false;
    }
    const bool isImport = request.command.startsWith(u"import");
    // Imports do not read standard input, so - is refused just as a missing file is.
    if (isImport && (request.file.isEmpty() || request.file == u"-")) {
        *error = u"%1 needs the file to import"_s.arg(request.command);
        return false;
    }
    if (!isImport && request.dryRun) {
        *error = u"--dry-run belongs to the imports"_s;
        return false;
    }
    if ((request.from || request.to) && request.command != u"export-ics") {
        *error = u"--from and --to belong to export-ics"_s;
        return false;
    }
    if (request.from.has_value() != request.to.has_value()) {
        *error = u"--from and --to go together"_s;
        return false;
    }
    if (request.from && *request.from > *request.to) {
        *error = u"--from must not be later than --to"_s;
        return false;
    }
    return true;
}

// Opens the archive as a start of the window does, or the one --archive
// names. A reader of a current archive only reads it.
bool openArchive(const Request& request, bool reader, store::Archive& archive, QTextStream& err)
{
    const QString programFolder = store::ArchiveLocation::programFolder();
    QString error;
    if (!request.archivePath.isEmpty()) {
        QFileInfo info(request.archivePath);
        QString folder = request.archivePath;
        // --archive may name the folder or the archive file itself. A file is accepted only under
        // the archive file name, and its folder is used from then on.
        if (info.isFile()) {
            if (info.fileName() != QLatin1String(store::Archive::kFileName)) {
                err << "brivane-archive: \"" << request.archivePath << "\" is not an archive file ("
                    << store::Archive::kFileName << ")\n";
                return false;
            }
            folder = info.absolutePath();
        }
        // The folder must already hold the archive file before any open is tried.
        if (!QFileInfo::exists(QDir(folder).filePath(QLatin1String(store::Archive::kFileName)))) {
            err << "brivane-archive: there is no archive in \"" << folder << "\"\n";
            return false;
        }
        // A reader first tries a read-only open and keeps it only when the schema is already
        // current. Otherwise, and for every writer, the archive is closed and reopened for writing
        // so createAndUpgrade can bring the layout up to date. So even an export of an archive
        // with an older layout writes to it.
        if (reader && archive.openReadOnly(folder) &&
            store::Schema(archive.database(), folder, programFolder).isCurrent())
            return true;
        archive.close();
        if (!archive.open(folder, &error)) {
            err << "brivane-archive: " << error << "\n";
            return false;
        }
        store::SchemaResult schema;
        if (!store::Schema(archive.database(), folder, programFolder).createAndUpgrade(schema, &error)) {
            err << "brivane-archive: I can not prepare the archive \"" << archive.filePath()
                << "\": " << error << "\n";
            return false;
        }
        return true;
    }
    // Without --archive the archive is found by ArchiveStartup. Its callbacks turn its questions
    // into warnings on err, and the missing-folder callback always answers Keep.
    store::ArchiveStartup startup;
    startup.onMissingSharedFolder = [&err](const QString& named, const QString& fallback) {
        err << "warning: the archive folder \"" << named
            << "\" named in Net.txt was not found; using the default folder \"" << fallback << "\"\n";
        return store::ArchiveStartup::NetFileChoice::Keep;
    };
    startup.onNetFileRefused = [&err](const QString& message) { err << "warning: " << message << "\n"; };
    // readOnlyAllowed lets a reader accept a read-only archive. A writer that still gets one is
    // refused just below.
    startup.readOnlyAllowed = reader;
    store::ArchiveStartup::Outcome outcome;
    if (!startup.open(archive, programFolder, outcome, &error)) {
        err << "brivane-archive: " << error << "\n";
        return false;
    }
    if (!reader && archive.isReadOnly()) {
        err << "brivane-archive: " << store::Archive::notWritableText(archive.folder()) << "\n";
        return false;
    }
    return true;
}

// Writes an export to its file (whole or not at all) or to standard output.
bool writeOutput(const QString& file, const QByteArray& bytes, QTextStream& out, QTextStream& err)
{
    // out is flushed first so any text already queued for standard output comes before the export.
    // The bytes then go through a QFile on stdout, not through the text stream, and a short write
    // counts as failure.
    if (file.isEmpty() || file == u"-") {
        out.flush();
        QFile stdOut;
        if (!stdOut.open(stdout, QIODevice::WriteOnly) || stdOut.write(bytes) != bytes.size()) {
            err << "brivane-archive: the output could not be written\n";
            return false;
        }
        stdOut.flush();
        return true;
    }
    // QSaveFile writes to a temporary file and replaces the target only on commit, so a failed
    // export leaves an earlier file unchanged.
    QSaveFile target(file);
    if (!target.open(QIODevice::WriteOnly) || target.write(bytes) != bytes.size() || !target.commit()) {
        err << "brivane-archive: \"" << file << "\" could not be written: " << target.errorString() << "\n";
        return false;
    }
    return true;
}

// Tasks the export skipped because they never occur are listed on err as warnings and do not
// change the exit status.
int exportIcs(const Request& request, QTextStream& out, QTextStream& err)
{
    store::Archive archive(u"BOARC_ARCHIVE"_s);
    if (!openArchive(request, true, archive, err))
        return ArchiveCommandFailed;
    exchange::IcsExportOptions options;
    options.from = request.from;
    options.to = request.to;
    options.now = platform::Clock::instance().now();
    options.programFolder = store::ArchiveLocation::programFolder();
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    exchange::IcsExportResult result;
    if (!exchange::exportCalendar(archive.database(), options, buffer, result)) {
        err << "brivane-archive: " << result.error << "\n";
        return ArchiveCommandFailed;
    }
    for (const QString& task : result.neverOccur)
        err << "not exported, it never occurs: " << task << "\n";
    if (!writeOutput(request.file, buffer.data(), out, err))
        return ArchiveCommandFailed;
    return ArchiveCommandOk;
}

// A directory is refused before opening. The file's error text is appended only when it is
// non-empty.
bool readInput(const QString& file, QByteArray* bytes, QTextStream& err)
{
    QFile input(file);
    if (QFileInfo(file).isDir() || !input.open(QIODevice::ReadOnly)) {
        err << "brivane-archive: \"" << file << "\" cannot be read"
            << (input.errorString().isEmpty() ? QString() : u": "_s + input.errorString()) << "\n";
        return false;
    }
    *bytes = input.readAll();
    return true;
}

// Failed maps to exit status 1. Summarised (a dry run) and Applied both succeed, but only Applied
// gets importIcs's count line.
enum class ImportStep { Failed, Summarised, Applied };

// Reads the file, prints what the import will do and, unless it is a dry
// run, writes it in one transaction.
template <typename Import, typename Options>
ImportStep readAndApply(const Request& request, const Options& options, Import& import, QTextStream& out,
                        QTextStream& err)
{
    // Import must offer read, error, summary and apply, and Options is passed to read unchanged.
    // The input is read before the archive is opened, so an unreadable file leaves the archive
    // untouched.
    QByteArray bytes;
    if (!readInput(request.file, &bytes, err))
        return ImportStep::Failed;
    store::Archive archive(u"BOARC_ARCHIVE"_s);
    // The dry-run flag is passed as the reader flag: a dry run may open the archive read-only,
    // while a real import needs write access.
    if (!openArchive(request, request.dryRun, archive, err))
        return ImportStep::Failed;
    if (!import.read(archive.database(), bytes, QFileInfo(request.file).fileName(), options)) {
        err << "brivane-archive: " << import.error() << "\n";
        return ImportStep::Failed;
    }
    for (const QString& line : import.summary())
        out << line << "\n";
    // The summary is flushed before apply so it is shown even when applying fails.
    out.flush();
    if (request.dryRun)
        return ImportStep::Summarised;
    QString error;
    if (!import.apply(archive.database(), &error)) {
        err << "brivane-archive: nothing was imported: " << error << "\n";
        return ImportStep::Failed;
    }
    return ImportStep::Applied;
}

int importIcs(const Request& request, QTextStream& out, QTextStream& err)
{
    exchange::IcsImportOptions options;
    options.today = platform::Clock::instance().today();
    exchange::IcsImport import;
    const ImportStep step = readAndApply(request, options, import, out, err);
    // The count line appears only after a real apply, with singular wording when a count is
    // exactly one.
    if (step == ImportStep::Applied)
        out << "Imported " << import.taskCount() << (import.taskCount() == 1 ? " task" : " tasks") << " and "
            << import.toDoItems().size() << (import.toDoItems().size() == 1 ? " to-do item" : " to-do items")
            << ".\n";
    return step == ImportStep::Failed ? ArchiveCommandFailed : ArchiveCommandOk;
}

int exportVcf(const Request& request, QTextStream& out, QTextStream& err)
{
    store::Archive archive(u"BOARC_ARCHIVE"_s);
    if (!openArchive(request, true, archive, err))
        return ArchiveCommandFailed;
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    contacts::VCardExportResult result;
    if (!contacts::exportContacts(archive.database(), store::ArchiveLocation::programFolder(), buffer,
                                  result)) {
        err << "brivane-archive: " << result.error << "\n";
        return ArchiveCommandFailed;
    }
    return writeOutput(request.file, buffer.data(), out, err) ? ArchiveCommandOk : ArchiveCommandFailed;
}

int importVcf(const Request& request, QTextStream& out, QTextStream& err)
{
    contacts::VCardImportOptions options;
    options.today = platform::Clock::instance().today();
    options.programFolder = store::ArchiveLocation::programFolder();
    contacts::VCardImport import;
    // Unlike importIcs, this prints no count line after applying.
    return readAndApply(request, options, import, out, err) == ImportStep::Failed ? ArchiveCommandFailed
                                                                                  : ArchiveCommandOk;
}

} // namespace

QString archiveUsage()
{
    return u"usage: brivane-archive [--archive PATH] export-ics [--from yyyy-mm-dd --to yyyy-mm-dd] "
           u"[FILE|-]\n"
           "       brivane-archive [--archive PATH] import-ics FILE [--dry-run]\n"
           "       brivane-archive [--archive PATH] export-vcf [FILE|-]\n"
           "       brivane-archive [--archive PATH] import-vcf FILE [--dry-run]\n"
           "       brivane-archive copy SOURCE TARGET\n"
           "       brivane-archive check ARCHIVE ARCHIVE"_s;
}

// arguments[0] is the program path, which mid(1) drops. --help, -h and --version win wherever they
// appear, even after copy or check. copy and check are recognised only as the first word and
// receive the remaining words unparsed. A parse error prints the usage and returns status 2.
int runArchiveCommand(const QStringList& arguments, QTextStream& out, QTextStream& err)
{
    const QStringList rest = arguments.mid(1);
    if (rest.contains(u"--help"_s) || rest.contains(u"-h"_s)) {
        out << archiveUsage() << "\n\n"
            << "  export-ics   the agenda (or the tasks of a period) and the to-do list as an iCalendar "
               "file\n"
            << "  import-ics   tasks and to-do items from an iCalendar file; prints what it keeps first\n"
            << "  export-vcf   the address book as a vCard 4.0 file\n"
            << "  import-vcf   contacts from a vCard file (4.0, 3.0 or 2.1)\n"
            << "  copy         copies a whole archive into a new one, keys and settings kept, then\n"
            << "               checks the two; each an .abs file or a postgresql:// server address\n"
            << "  check        compares two archives table by table; agrees or names what differs\n"
            << "  --dry-run    print the summary of an import and write nothing\n\n"
            << "Without FILE, or with -, an export goes to standard output.\n"
            << "BRIVANE_HOME, when set, names the folder that holds myarcs/boarc.abs.\n"
            << "Exit status: 0 done, 1 a file or the archive could not be read or written (copy and\n"
               "check: or the two archives differ), 2 bad arguments, 3 an archive to copy or check\n"
               "could not be opened.\n";
        return ArchiveCommandOk;
    }
    if (rest.contains(u"--version"_s)) {
        out << "brivane-archive " << BRIVANE_VERSION << "\n";
        return ArchiveCommandOk;
    }
    if (!rest.isEmpty() && rest.first() == u"copy")
        return runCopyCommand(rest.mid(1), out, err);
    if (!rest.isEmpty() && rest.first() == u"check")
        return runCheckCommand(rest.mid(1), out, err);
    Request request;
    QString error;
    if (!parse(rest, request, &error)) {
        err << "brivane-archive: " << error << "\n" << archiveUsage() << "\n";
        return ArchiveCommandUsage;
    }
    if (request.command == u"export-ics")
        return exportIcs(request, out, err);
    if (request.command == u"import-ics")
        return importIcs(request, out, err);
    if (request.command == u"export-vcf")
        return exportVcf(request, out, err);
    // parse accepts only four command words, so any request that reaches this line is import-vcf.
    return importVcf(request, out, err);
}

} // namespace brivane::cli
