/*
 * Opens the pending backup under a SQLite connection of its own and upgrades its layout with
 * Schema. It then copies it into the server archive with ArchiveTransfer, counters never moved
 * back. The file is deleted only when both steps succeed.
 */
#include "store/ServerRestore.h"

#include "store/ArchiveTransfer.h"
#include "store/Schema.h"
#include "store/WriteTransaction.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace brivane::store {

bool ServerRestore::apply(const QString& pendingFile, const QSqlDatabase& server, QString* error)
{
    // A fresh UUID in the name keeps this connection apart from any other. The inner block ends
    // `backup` before removeDatabase(), so no handle to it is still in use.
    const QString name = u"BOARC_RESTORE_"_s + QUuid::createUuid().toString(QUuid::Id128);
    bool restored = false;
    {
        QSqlDatabase backup = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        backup.setDatabaseName(pendingFile);
        if (!backup.open()) {
            if (error)
                *error = archiveErrorText(backup.lastError(), pendingFile);
        } else {
            const QString folder = QFileInfo(pendingFile).absolutePath();
            SchemaResult schema;
            // The backup's own folder serves as both archive and program folder. The && skips the
            // copy when the upgrade fails.
            restored = Schema(backup, folder, folder).createAndUpgrade(schema, error) &&
                       ArchiveTransfer::copy(backup, server, ArchiveTransfer::Counters::NeverBack, {}, error);
            backup.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (restored)
        QFile::remove(pendingFile);
    return restored;
}

} // namespace brivane::store
