#include "store/PendingRestore.h"

#include "store/Archive.h"
#include "store/ArchiveBackup.h"
#include "store/ArchiveCheck.h"
#include "store/ForeignSchema.h"
#include "store/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QUuid>

#include <cstdio>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

constexpr QFile::Permissions kPrivateFile = QFile::ReadOwner | QFile::WriteOwner;

// A connection of its own to a file being restored, removed when it goes.
// The file comes from outside: the engine runs none of its functions from
// the schema (views, triggers, indexes) on it.
class RestoreConnection
{
public:
    explicit RestoreConnection(const QString& path)
        : m_name(u"restore-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, m_name);
        db.setDatabaseName(path);
        db.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=5000"_s);
        if (!db.open()) {
            m_error = store::archiveErrorText(db.lastError());
            return;
        }
        QSqlQuery(db).exec(u"PRAGMA trusted_schema=OFF"_s);
        m_open = true;
    }
    ~RestoreConnection()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            if (db.isOpen()) {
                // Leave a plain file behind, with no journal mode of another machine.
                QSqlQuery(db).exec(u"PRAGMA journal_mode=DELETE"_s);
                db.close();
            }
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    Q_DISABLE_COPY_MOVE(RestoreConnection)

    bool isOpen() const { return m_open; }
    QString error() const { return m_error; }
    QSqlDatabase database() const { return QSqlDatabase::database(m_name, false); }

private:
    QString m_name;
    QString m_error;
    bool m_open = false;
};

// Rebuilds the file without what is not the program's own; `leftOut` names
// what went.
bool removeForeignObjects(const QString& path, QString* leftOut, QString* reason)
{
    RestoreConnection connection(path);
    if (!connection.isOpen()) {
        *reason = connection.error();
        return false;
    }
    QList<ForeignSchema::Object> removed;
    if (!ForeignSchema::remove(connection.database(), removed, reason))
        return false;
    *leftOut = ForeignSchema::describe(removed);
    return true;
}

// Writes this machine's autostart state into the copy; false when the copy
// refuses the write.
bool alignAutostart(const QString& path, const QString& autostart, QString* reason)
{
    RestoreConnection connection(path);
    if (!connection.isOpen()) {
        *reason = connection.error();
        return false;
    }
    const QSqlDatabase db = connection.database();
    if (db.record(u"BRset63"_s).indexOf(u"autostart"_s) < 0)
        return true;
    QSqlQuery query(db);
    query.prepare(u"UPDATE BRset63\nSET autostart = :autostart"_s);
    query.bindValue(u":autostart"_s, autostart);
    if (!query.exec()) {
        *reason = store::archiveErrorText(query.lastError());
        return false;
    }
    return true;
}

// A journal left beside the archive by a crash is played back when the
// archive is next read; reading it here does that, so that no journal of
// the old archive is left to meet the new file.
void settleJournal(const QString& archive)
{
    if (!QFileInfo::exists(archive) || !QFileInfo::exists(archive + u"-journal"_s))
        return;
    RestoreConnection connection(archive);
    if (connection.isOpen())
        QSqlQuery(connection.database()).exec(u"SELECT count(*) FROM sqlite_master"_s);
}

bool renameOver(const QString& from, const QString& to)
{
    return std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0;
}

// A name in `folder` built from `base` that no file holds yet.
QString freeName(const QDir& folder, const QString& base, const QString& suffix)
{
    QString name = base + suffix;
    for (int n = 2; folder.exists(name); ++n)
        name = base + QLatin1Char('-') + QString::number(n) + suffix;
    return name;
}

} // namespace

QString PendingRestore::pendingPath(const QString& archiveFolder)
{
    return QDir(archiveFolder).filePath(QString::fromLatin1(kFileName));
}

PendingRestore::Placement PendingRestore::place(const QString& chosenFile, const QString& archiveFolder,
                                                const QString& autostart)
{
    Placement placement;
    if (!ArchiveCheck::isArchive(chosenFile, &placement.reason)) {
        placement.result = PlaceResult::NotAnArchive;
        return placement;
    }
    const QString target = pendingPath(archiveFolder);
    const QString temporary = target + u"."_s + QUuid::createUuid().toString(QUuid::Id128)
                              + u".tmp"_s;
    if (!QFile::copy(chosenFile, temporary)) {
        placement.reason = u"the copy failed"_s;
        QFile::remove(temporary);
        return placement;
    }
    // The copy becomes the archive: the user's alone, whatever the backup's mode.
    QFile::setPermissions(temporary, kPrivateFile);
    if (!removeForeignObjects(temporary, &placement.leftOut, &placement.reason)) {
        placement.result = PlaceResult::NotAnArchive;
        QFile::remove(temporary);
        return placement;
    }
    if (!alignAutostart(temporary, autostart, &placement.reason) || !renameOver(temporary, target)) {
        QFile::remove(temporary);
        return placement;
    }
    placement.result = PlaceResult::Placed;
    return placement;
}

PendingRestore::Swap PendingRestore::swap(const QString& archiveFolder, const QDateTime& now)
{
    Swap swap;
    const QDir folder(archiveFolder);
    const QString pending = pendingPath(archiveFolder);
    if (!QFileInfo(pending).isFile())
        return swap;

    const QString stamp = ArchiveBackup::timestamp(now);
    // A file put there by other means than the Restore command is checked
    // and rebuilt the same way.
    if (!ArchiveCheck::isArchive(pending, &swap.reason)
        || !removeForeignObjects(pending, &swap.leftOut, &swap.reason)) {
        swap.result = SwapResult::Refused;
        swap.leftOut.clear();
        const QString aside = freeName(folder, u"restore-refused-"_s + stamp, u".abs"_s);
        if (QFile::rename(pending, folder.filePath(aside)))
            swap.refusedName = aside;
        return swap;
    }

    const QString archive = folder.filePath(QString::fromLatin1(Archive::kFileName));
    const QString journal = archive + u"-journal"_s;
    settleJournal(archive);
    QString replaced;
    QFile::Permissions permissions = kPrivateFile;
    if (QFileInfo::exists(archive)) {
        permissions = QFile::permissions(archive);
        replaced = freeName(folder, u"boarc-"_s + stamp, u".abs"_s);
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(archive, folder.filePath(replaced))) {
            swap.result = SwapResult::RenameFailed;
            return swap;
        }
        // A journal still there (another computer in the middle of a write)
        // belongs to the file it was written for.
        if (QFileInfo::exists(journal))
            QFile::rename(journal, folder.filePath(replaced) + u"-journal"_s);
        swap.replacedName = replaced;
    } else if (QFileInfo::exists(journal)) {
        // The journal of an archive that is gone can belong to no file.
        QFile::rename(journal, folder.filePath(freeName(folder, u"boarc-journal-"_s + stamp,
                                                        u".orphan"_s)));
    }
    // Never let an old journal meet the new file: it would be played into it.
    if (QFileInfo::exists(journal) || !QFile::rename(pending, archive)) {
        if (!replaced.isEmpty()) {
            QFile::rename(folder.filePath(replaced), archive);
            QFile::rename(folder.filePath(replaced) + u"-journal"_s, journal);
        }
        swap.replacedName.clear();
        swap.result = SwapResult::RenameFailed;
        return swap;
    }
    // The restored archive keeps the mode of the one it replaces (the
    // user's alone when the program made it).
    QFile::setPermissions(archive, permissions);
    swap.result = SwapResult::Swapped;
    return swap;
}

} // namespace brivane::store
