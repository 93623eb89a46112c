#include "store/ArchiveCheck.h"

#include "store/WriteTransaction.h"

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStringList>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

void setReason(QString* reason, const QString& text)
{
    if (reason)
        *reason = text;
}

// A file that cannot be opened or is shorter than 16 bytes counts as not SQLite.
bool hasSqliteHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The explicit length 16 keeps the trailing NUL in the compared bytes.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

} // namespace

const QStringList& ArchiveCheck::requiredTables()
{
    static const QStringList tables = {u"BRarc66"_s, u"BRshot80"_s,
                                       u"BRcon63"_s, u"BRnot80"_s,
                                       u"BRtod63"_s, u"BRcat80"_s,
                                       u"BRset63"_s};
    return tables;
}

bool ArchiveCheck::isArchive(const QString& path, QString* reason)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        setReason(reason, u"the file does not exist"_s);
        return false;
    }
    if (!hasSqliteHeader(path)) {
        setReason(reason, u"it is not an SQLite database"_s);
        return false;
    }
    // A fresh name per call keeps this connection apart from the archive's own connection and from
    // other checks.
    const QString name = u"archive-check-"_s + QUuid::createUuid().toString(QUuid::WithoutBraces);
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(u"QSQLITE"_s, name);
        db.setDatabaseName(path);
        db.setConnectOptions(u"QSQLITE_OPEN_READONLY;QSQLITE_BUSY_TIMEOUT=5000"_s);
        if (!db.open()) {
            setReason(reason, store::archiveErrorText(db.lastError()));
        } else {
            QSqlQuery query(db);
            // Runs the full quick check, whose first row is "ok" or the first problem found.
            if (!query.exec(u"PRAGMA quick_check"_s) || !query.next()) {
                setReason(reason,
                          u"it is damaged: "_s + store::archiveErrorText(query.lastError()));
            } else if (const QString verdict = query.value(0).toString(); verdict != QLatin1String("ok")) {
                setReason(reason, u"it is damaged: "_s + verdict);
            } else {
                query.finish();
                QStringList missing;
                for (const QString& table : requiredTables()) {
                    // NOCASE matches a table whatever the case of its stored name.
                    query.prepare(u"SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = :name COLLATE NOCASE"_s);
                    query.bindValue(u":name"_s, table);
                    // Every missing table is collected, so the reason lists all of them.
                    if (!query.exec() || !query.next())
                        missing << table;
                    query.finish();
                }
                if (missing.isEmpty())
                    ok = true;
                else
                    setReason(reason, u"it lacks the tables "_s + missing.join(u", "_s));
            }
            // The query is released before the connection closes and is removed.
            query = QSqlQuery();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(name);
    return ok;
}

} // namespace brivane::store
