/*
 * Deletes a contact or its linked tasks by key, copies a contact into a new row, and words the
 * questions asked before deleting. Each delete is one statement with the key bound to :codcon. The
 * copy reads the row and inserts its copied columns inside one write transaction, then returns the
 * new key that the engine reports.
 */
#include "contacts/ContactCommands.h"

#include "agenda/TaskCommands.h"
#include "store/Statement.h"
#include "store/WriteTransaction.h"

#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

// These are the columns cloneContact copies; each needs a matching ":name" placeholder in
// cloneContactStatement. codcon is left out, so the copy gets a new key.
const char* const kCopiedColumns[] = {"ragsoc",   "indirizzo", "tel",       "fax",     "email",
                                      "note",     "gruppo",    "site",      "company", "mobile",
                                      "allegato", "allegato2", "allegato3", "foto",    "skype"};

// Runs a statement whose one placeholder is the contact's key.
bool runForContact(const QSqlDatabase& db, const QString& statement, qint64 codcon, QString* error)
{
    store::Statement query(db, statement);
    return query.bind(u":codcon"_s, codcon).exec(error);
}

} // namespace

QString deleteContactStatement()
{
    return u"DELETE\nFROM BRcon63\nWHERE codcon = :codcon"_s;
}

QString deleteLinkedTasksStatement()
{
    // These are the same rows findBirthday reads: flagged tasks whose dayindex is the contact key.
    return u"DELETE\nFROM BRarc66\nWHERE flag = 'Y' and dayindex = :codcon"_s;
}

QString cloneContactStatement()
{
    return u"INSERT INTO BRcon63\n"
           u"(ragsoc,indirizzo,tel,fax,email,note,gruppo,site,company,mobile,allegato,allegato2,allegato3,"
           u"foto,skype)\n"
           u"values "
           u"(:ragsoc,:indirizzo,:tel,:fax,:email,:note,:gruppo,:site,:company,:mobile,:allegato,:allegato2,"
           u":allegato3,:foto,:skype)"_s;
}

bool deleteContact(const QSqlDatabase& db, qint64 codcon, QString* error)
{
    return runForContact(db, deleteContactStatement(), codcon, error);
}

bool deleteLinkedTasks(const QSqlDatabase& db, qint64 codcon, QString* error)
{
    return runForContact(db, deleteLinkedTasksStatement(), codcon, error);
}

// Returns nothing on any failure, with the reason in error when it is given; a vanished source row
// is reported as a failure too.
std::optional<qint64> cloneContact(const QSqlDatabase& db, qint64 codcon, QString* error)
{
    store::WriteTransaction transaction(db);
    if (!transaction.begin(error))
        return std::nullopt;
    store::Statement read(db, u"SELECT * FROM BRcon63 WHERE codcon = :codcon"_s);
    if (!read.bind(u":codcon"_s, codcon).exec(error))
        return std::nullopt;
    if (!read.next()) {
        if (error)
            *error = u"The contact to copy no longer exists."_s;
        return std::nullopt;
    }
    const QSqlRecord row = read.record();
    // The read is closed before the insert runs on the same connection.
    read.finish();
    // RETURNING hands back the new row's key, which returnedKey reads.
    store::Statement insert(db, cloneContactStatement() + u"\nRETURNING codcon"_s);
    for (const char* column : kCopiedColumns) {
        const QString name = QLatin1String(column);
        // Empty columns are written as empty texts, never as nulls.
        QString value = row.value(name).toString();
        // toString keeps a null value null; an empty literal is bound instead.
        if (value.isNull())
            value = u""_s;
        insert.bind(u':' + name, value);
    }
    if (!insert.exec(error))
        return std::nullopt;
    const qint64 key = insert.returnedKey();
    if (!transaction.commit(error))
        return std::nullopt;
    return key;
}

QString deleteContactQuestion(const QString& name)
{
    return u" You are in order to eliminate \""_s + name + agenda::randomDeleteConfirmationEnding();
}

QString deleteLinkedTaskQuestion(const QString& description)
{
    // The description opens a quote and the question closes it.
    return u" Delete the linked task \""_s + description + u"\""_s;
}

} // namespace brivane::contacts
