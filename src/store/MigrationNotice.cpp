/*
 * Supplies the text shown to a user whose machine holds traces of an older installation, and
 * stores in BRset63 whether that notice is still owed. lines gives the message as display lines,
 * where an empty string is a blank line. save writes the flag with a plain QSqlQuery.
 */
#include "store/MigrationNotice.h"

#include "store/WriteTransaction.h"

#include <QSqlError>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::store::migration_notice {

QString makerAddress()
{
    return u"https://brivane-organizer.example.org/"_s;
}

QStringList lines()
{
    // Each string is one display line, and one of them embeds the address that makerAddress
    // returns.
    return {
        u"Beloved,"_s,
        u"if you read this message it is because I have "_s,
        u"found traces of an installation of Brivane"_s,
        u"Organizer prior to this version."_s,
        QString(),
        u"This new version does not read or converts"_s,
        u"automatically archives of the previous versions. "_s,
        u"In order to convert your old entries in the format "_s,
        u"used by the new Brivane Organizer you need "_s,
        u"to download from "_s + makerAddress() + u" a program "_s,
        u"for migration (Brivane Migrator - see image"_s,
        u"on the right) that will allow you to convert old "_s,
        u"archives files to the new format with a few clicks"_s,
        u"of the mouse."_s,
        QString(),
        u"Good migration!"_s,
    };
}

QString saveStatement()
{
    // There is no WHERE clause, so the flag is set on every row of BRset63.
    return u"UPDATE BRset63\nSET migrationinfo = :migrationinfo"_s;
}

bool save(const QSqlDatabase& db, bool owed, QString* error)
{
    QSqlQuery query(db);
    query.prepare(saveStatement());
    query.bindValue(u":migrationinfo"_s, owed);
    if (query.exec())
        return true;
    // On failure, the reason comes from archiveErrorText applied to the query's error.
    if (error)
        *error = store::archiveErrorText(query.lastError());
    return false;
}

} // namespace brivane::store::migration_notice
