#include "store/ArchiveBackup.h"

#include "store/ArchiveTransfer.h"
#include "store/Dialect.h"
#include "store/PrivateFiles.h"
#include "store/Schema.h"
#include "store/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QUuid>

#include <cerrno>
#include <cstdio>
#include <cstring>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

void setError(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// A server archive goes into the same SQLite file a backup always was, so
// any backup restores into either kind of archive: the file gets the
// current layout and then every row of one snapshot of the server.
bool copyServerInto(const QSqlDatabase& server, const QString& file, QString* error)
{
    const QString name = u"BOARC_BACKUP_"_s + QUuid::createUuid().toString(QUuid::Id128);
    bool copied = false;
    {
        QSqlDatabase target = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        target.setDatabaseName(file);
        if (!target.open()) {
            setError(error, archiveErrorText(target.lastError(), file));
        } else {
            const QString folder = QFileInfo(file).absolutePath();
            SchemaResult schema;
            copied = Schema(target, folder, folder).createAndUpgrade(schema, error) &&
                     ArchiveTransfer::copy(server, target, ArchiveTransfer::Counters::AsSource, {}, error);
            target.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return copied;
}

} // namespace

QString ArchiveBackup::timestamp(const QDateTime& moment)
{
    return moment.toString(u"yyyy-MM-dd-HH-mm-ss"_s);
}

QString ArchiveBackup::timestampedName(const QDateTime& moment)
{
    return u"boarc-"_s + timestamp(moment) + u".abs"_s;
}

QString ArchiveBackup::copyStatement()
{
    return u"VACUUM INTO :target"_s;
}

bool ArchiveBackup::write(const QSqlDatabase& db, const QString& targetPath, QString* error)
{
    const QFileInfo target(targetPath);
    if (target.exists() && !target.isFile()) {
        setError(error, u"\"%1\" is not a file."_s.arg(targetPath));
        return false;
    }
    const QString temporary = target.absoluteDir().filePath(
        u"."_s + target.fileName() + u"."_s + QUuid::createUuid().toString(QUuid::Id128)
        + u".tmp"_s);
    // The copy holds the address book and the password: it is the user's
    // alone, as the archive is. The engine writes into the empty file.
    if (!createPrivateFile(temporary, error))
        return false;
    if (Dialect::of(db).isServer()) {
        if (!copyServerInto(db, temporary, error)) {
            QFile::remove(temporary);
            return false;
        }
    } else {
        QSqlQuery query(db);
        query.prepare(copyStatement());
        query.bindValue(u":target"_s, temporary);
        if (!query.exec()) {
            setError(error, store::archiveErrorText(query.lastError()));
            QFile::remove(temporary);
            return false;
        }
    }
    // rename() replaces the old file in one step: the target is at every
    // moment either the old file or the complete new copy.
    if (std::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target.absoluteFilePath()).constData())
        != 0) {
        setError(error, u"I can not write \"%1\": %2"_s
                            .arg(targetPath, QString::fromLocal8Bit(std::strerror(errno))));
        QFile::remove(temporary);
        return false;
    }
    return true;
}

} // namespace brivane::store
