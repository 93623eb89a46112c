/*
 * Reads and writes single contacts and their links to agenda tasks, each through one bound
 * statement; only deleteContact groups two statements in a write transaction. A task belongs to a
 * contact when its flag is 'Y' and its dayindex holds that contact's codcon, and dayindex 0 marks
 * an unlinked task, which is why the key checks refuse codcon 0 and below. Failures come back as
 * nullopt, -1 or false, with the reason in `error` when one is given.
 */
#include "contacts/ContactWriter.h"

#include "agenda/TaskListQuery.h"
#include "store/Statement.h"
#include "store/WriteTransaction.h"

#include <QSqlRecord>
#include <QVariant>

using namespace Qt::StringLiterals;

namespace brivane::contacts {

namespace {

void report(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

// Empty fields are stored as empty texts, not as nulls: a null text would
// be bound as NULL.
QString nonNull(const QString& text)
{
    return text.isNull() ? u""_s : text;
}

void bindFields(store::Statement& query, const Contact& contact)
{
    // The fifteen placeholders of the insert and of the full update. Both statements name every
    // one of them, so one binding serves either statement.
    const std::pair<const char16_t*, const QString*> fields[] = {
        {u":ragsoc", &contact.ragsoc},     {u":indirizzo", &contact.indirizzo}, {u":tel", &contact.tel},
        {u":fax", &contact.fax},           {u":email", &contact.email},         {u":note", &contact.note},
        {u":gruppo", &contact.gruppo},     {u":site", &contact.site},           {u":company", &contact.company},
        {u":mobile", &contact.mobile},     {u":allegato", &contact.allegato},   {u":allegato2", &contact.allegato2},
        {u":allegato3", &contact.allegato3}, {u":foto", &contact.foto},         {u":skype", &contact.skype},
    };
    for (const auto& [name, value] : fields)
        query.bind(QString::fromUtf16(name), nonNull(*value));
}

} // namespace

std::optional<Contact> ContactWriter::load(QSqlDatabase db, qint64 codcon, QString* error)
{
    store::Statement query(db, contactSelectStatement());
    // exec fails only on a statement error; a missing row is found by next() below and reported
    // separately.
    if (!query.bind(u":codcon"_s, codcon).exec(error))
        return std::nullopt;
    if (!query.next()) {
        report(error, u"The contact no longer exists."_s);
        return std::nullopt;
    }
    return Contact::fromRecord(query.record());
}

qint64 ContactWriter::insert(QSqlDatabase db, const Contact& contact, QString* error)
{
    // RETURNING codcon makes the insert hand back the key that the archive assigned.
    store::Statement query(db, contactInsertStatement() + u"\nRETURNING codcon"_s);
    bindFields(query, contact);
    if (!query.exec(error))
        return -1;
    const qint64 key = query.returnedKey();
    // A negative key means that no key came back, so the insert is reported as failed even though
    // the statement ran.
    if (key < 0) {
        report(error, u"The new contact has no key."_s);
        return -1;
    }
    return key;
}

bool ContactWriter::update(QSqlDatabase db, const Contact& contact, QString* error)
{
    store::Statement query(db, contactUpdateStatement());
    bindFields(query, contact);
    if (!query.bind(u":codcon"_s, contact.codcon).exec(error))
        return false;
    // Zero changed rows means no row had that codcon, for example because another user deleted it
    // in the meantime.
    if (query.rowsAffected() < 1) {
        report(error, u"The contact no longer exists."_s);
        return false;
    }
    return true;
}

bool ContactWriter::deleteContact(QSqlDatabase db, qint64 codcon, QString* error, LinkedTasks linked)
{
    // Key 0 is the code of unlinked tasks: it must never select tasks to delete.
    if (codcon <= 0) {
        report(error, u"No contact to delete."_s);
        return false;
    }
    // Both deletes share one transaction, so the linked tasks go only together with their contact;
    // the commit is reached only when every statement succeeded.
    store::WriteTransaction transaction(db);
    if (!transaction.begin(error))
        return false;
    store::Statement contact(db, u"DELETE\nFROM BRcon63\nWHERE codcon = :codcon"_s);
    bool ok = contact.bind(u":codcon"_s, codcon).exec(error);
    if (ok && linked == LinkedTasks::Delete) {
        // Only tasks flagged 'Y' count as linked; other tasks with the same dayindex are left
        // alone.
        store::Statement tasks(db, u"DELETE\nFROM BRarc66\nWHERE flag = 'Y' and dayindex = :dayindex"_s);
        ok = tasks.bind(u":dayindex"_s, codcon).exec(error);
    }
    return ok && transaction.commit(error);
}

std::optional<agenda::Task> ContactWriter::linkedTask(QSqlDatabase db, qint64 codcon, QString* error)
{
    // Unlinked tasks carry 0: no Contact has that key.
    if (codcon <= 0)
        return std::nullopt;
    store::Statement query(
        db, u"SELECT * FROM BRarc66 WHERE flag = 'Y' AND dayindex = :dayindex ORDER BY codimp"_s);
    // No matching task and a failed query both give nullopt. ORDER BY codimp picks the linked task
    // with the lowest codimp when several point at the contact.
    if (!query.bind(u":dayindex"_s, codcon).exec(error) || !query.next())
        return std::nullopt;
    return agenda::Task::fromRecord(query.record());
}

QList<agenda::Task> ContactWriter::linkCandidates(QSqlDatabase db, const QString& name, QString* error)
{
    // The candidates are the 'Y' tasks whose description matches the contact's name, in the way
    // TaskListQuery searches descriptions.
    agenda::TaskListQuery list(u"Y"_s);
    list.searchIn = agenda::TaskListQuery::SearchIn::Description;
    list.month = 0;
    list.searchText = name;
    if (!list.run(db, error))
        return {};
    QList<agenda::Task> tasks;
    tasks.reserve(list.rowCount());
    for (int row = 0; row < list.rowCount(); ++row)
        tasks.append(agenda::Task::fromRecord(list.record(row)));
    return tasks;
}

bool ContactWriter::linkTask(QSqlDatabase db, qint64 codimp, qint64 codcon, QString* error)
{
    store::Statement query(db, u"UPDATE BRarc66\nSET dayindex   = :dayindex\nWHERE codimp = :codimp"_s);
    if (!query.bind(u":dayindex"_s, codcon).bind(u":codimp"_s, codimp).exec(error))
        return false;
    // Zero changed rows means the task was deleted in the meantime.
    if (query.rowsAffected() < 1) {
        report(error, u"The task no longer exists."_s);
        return false;
    }
    return true;
}

bool ContactWriter::unlinkTask(QSqlDatabase db, qint64 codimp, QString* error)
{
    // Unlinking is linking to 0, the code of unlinked tasks.
    return linkTask(db, codimp, 0, error);
}

} // namespace brivane::contacts
