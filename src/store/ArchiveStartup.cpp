/*
 * Opens the archive chosen for this start and brings its layout up to date. open() reads Net.txt
 * first. When Net.txt is present, the default archive is opened writable and upgraded, and the run
 * then goes to a server, to the named folder, or stays in the default folder. openAndUpgrade() and
 * openServerAndUpgrade() first try a read-only open when readOnlyAllowed is set. Otherwise, or
 * when that fails, they open writable and run Schema::createAndUpgrade(). The caller answers
 * questions and hears of refusals only through the callback members.
 */
#include "store/ArchiveStartup.h"

#include "store/ArchiveLocation.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brivane::store {

bool ArchiveStartup::openAndUpgrade(Archive& archive, const QString& folder, const QString& programFolder,
                                    SchemaResult& schema, bool* readOnly, bool inBackground,
                                    QString* error) const
{
    *readOnly = false;
    // The read-only path is tried only for an archive file that already exists; a missing one goes
    // to the writable open, which creates it.
    if (readOnlyAllowed && QFileInfo::exists(QDir(folder).filePath(QLatin1String(Archive::kFileName)))) {
        // A reader of a current archive neither writes nor checks it: its
        // reads meet any damage in the pages they need. One it may not write
        // is read as it is.
        if (!Archive::whyNotWritable(folder).isEmpty()) {
            *readOnly = true;
            // An archive that cannot be written is opened read-only even if its layout is older,
            // since no upgrade could be stored in it.
            return archive.openReadOnly(folder, error);
        }
        if (archive.openReadOnly(folder) && Schema(archive.database(), folder, programFolder).isCurrent()) {
            *readOnly = true;
            return true;
        }
        // Older, unfinished (a journal to roll back) or unreadable: the full
        // open below brings it up to date or tells what is wrong.
        archive.close();
    }
    // beforeOpen runs only on the writable path, after any read-only attempt has been closed.
    if (beforeOpen)
        beforeOpen(folder);
    if (!archive.open(folder, error,
                      inBackground ? Archive::PageCheckTime::InBackground
                                   : Archive::PageCheckTime::BeforeOpen))
        return false;
    Schema upgrade(archive.database(), folder, programFolder);
    // A current archive returns at once, before the page check has ended. An older one waits for
    // the check to finish before the upgrade writes to it.
    if (inBackground) {
        if (upgrade.isCurrent())
            return true;
        if (!archive.waitForCheck(error)) {
            archive.close();
            return false;
        }
    }
    QString schemaError;
    if (!upgrade.createAndUpgrade(schema, &schemaError)) {
        if (error)
            *error = u"I can not prepare the archive \"%1\": %2"_s.arg(archive.filePath(), schemaError);
        archive.close();
        return false;
    }
    return true;
}

bool ArchiveStartup::openServerAndUpgrade(Archive& archive, const ServerAddress& server, const QString& localFolder,
                                          const QString& programFolder, SchemaResult& schema, bool* readOnly,
                                          QString* error) const
{
    *readOnly = false;
    const QString password = passwordFor ? passwordFor(server) : QString();
    // The read-only attempt passes no error pointer, so its failure stays silent and only the
    // writable open reports a reason. The one password is used for both attempts.
    if (readOnlyAllowed) {
        // A reader of a current archive works in a session the server keeps
        // from writing anything.
        if (archive.openServer(server, localFolder, nullptr, true, password) &&
            Schema(archive.database(), localFolder, programFolder).isCurrent()) {
            *readOnly = true;
            return true;
        }
        archive.close();
    }
    if (!archive.openServer(server, localFolder, error, false, password))
        return false;
    QString schemaError;
    if (!Schema(archive.database(), localFolder, programFolder).createAndUpgrade(schema, &schemaError)) {
        if (error)
            *error = u"I can not prepare the archive \"%1\": %2"_s.arg(archive.filePath(), schemaError);
        archive.close();
        return false;
    }
    return true;
}

bool ArchiveStartup::open(Archive& archive, const QString& programFolder, Outcome& outcome, QString* error) const
{
    outcome = Outcome();
    outcome.defaultFolder = ArchiveLocation::defaultArchiveFolder(programFolder);
    outcome.archiveFolder = outcome.defaultFolder;

    const ArchiveLocation::NetFile net = ArchiveLocation::readNetFile(outcome.defaultFolder);
    outcome.netFilePresent = net.present;
    if (net.present) {
        // The default archive is kept current while the shared one is used.
        Archive defaultArchive(archive.connectionName() + u"_DEFAULT"_s);
        SchemaResult ignored;
        bool defaultReadOnly = false;
        // The default archive is always opened writable and without a background check, so its
        // upgrade ends before the chosen archive is touched. A failure here ends the whole start.
        if (!openAndUpgrade(defaultArchive, outcome.defaultFolder, programFolder, ignored, &defaultReadOnly,
                            false, error))
            return false;
        defaultArchive.close();

        // A refused Net.txt is reported and left in place, and archiveFolder stays the default.
        if (net.problem != ArchiveLocation::NetFile::Problem::None) {
            if (onNetFileRefused)
                onNetFileRefused(net.message);
        } else if (net.server) {
            outcome.onServer = true;
            // For a server, the default folder serves as the local folder, and the return skips
            // the folder open at the end.
            return openServerAndUpgrade(archive, *net.server, outcome.defaultFolder, programFolder, outcome.schema,
                                        &outcome.readOnly, error);
        } else if (net.folderExists) {
            outcome.archiveFolder = net.folder;
        } else {
            const NetFileChoice choice = onMissingSharedFolder
                                             ? onMissingSharedFolder(net.line, outcome.defaultFolder)
                                             : NetFileChoice::Keep;
            // Only Drop deletes Net.txt. With Keep or no callback the file stays, and a later
            // start meets the same missing folder again.
            if (choice == NetFileChoice::Drop) {
                ArchiveLocation::removeNetFile(outcome.defaultFolder);
                outcome.netFilePresent = false;
            }
        }
    }
    // Every path except the server ends here, and checkInBackground applies only to this archive.
    return openAndUpgrade(archive, outcome.archiveFolder, programFolder, outcome.schema, &outcome.readOnly,
                          checkInBackground, error);
}

} // namespace brivane::store
