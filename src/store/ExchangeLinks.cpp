/*
 * Holds the SQL for the link table BRlink26 and runs it through Statement on the archive
 * connection. Each method prepares, binds and executes its own statement, and no state is kept
 * between calls apart from the connection. ownUid and ownKey build and parse the UIDs given to
 * exported records, "prefix-key.identity@brivane", and for a positive key each undoes the other.
 */
#include "store/ExchangeLinks.h"

#include "store/Statement.h"

using namespace Qt::StringLiterals;

namespace brivane::store {

QString ExchangeLinks::identityStatement()
{
    // When there are several 'I' rows, the identity is the one with the lowest codlink.
    return u"SELECT uid FROM BRlink26 WHERE sezione = 'I' ORDER BY codlink LIMIT 1"_s;
}

QString ExchangeLinks::linksStatement()
{
    return u"SELECT codlink, uid, parte, codice FROM BRlink26\nWHERE sezione = :sezione AND uid = :uid\nORDER BY codlink"_s;
}

QString ExchangeLinks::insertStatement()
{
    return u"INSERT INTO BRlink26\n(uid,parte,sezione,codice)\nvalues (:uid,:parte,:sezione,:codice)"_s;
}

QString ExchangeLinks::deleteStatement()
{
    return u"DELETE\nFROM BRlink26\nWHERE codlink = :codlink"_s;
}

QString ExchangeLinks::archiveIdentity(QString* error) const
{
    Statement query(m_db, identityStatement());
    if (!query.exec(error))
        return {};
    // A readable table with no identity row is reported as an error with an empty result, not as
    // an empty identity.
    if (!query.next()) {
        if (error)
            *error = u"The archive has no identity; start the organizer once to bring it up to date."_s;
        return {};
    }
    return query.value(0).toString();
}

QList<ExchangeLinks::Link> ExchangeLinks::linksOf(const QString& section, const QString& uid,
                                                  QString* error) const
{
    QList<Link> links;
    Statement query(m_db, linksStatement());
    if (!query.bind(u":sezione"_s, section).bind(u":uid"_s, uid).exec(error))
        return links;
    while (query.next())
        links.append({query.value(0).toLongLong(), query.value(1).toString(), query.value(2).toString(),
                      query.value(3).toLongLong()});
    return links;
}

bool ExchangeLinks::add(const QString& section, const QString& uid, const QString& part, qint64 code,
                        QString* error) const
{
    Statement query(m_db, insertStatement());
    return query.bind(u":uid"_s, uid)
        .bind(u":parte"_s, part)
        .bind(u":sezione"_s, section)
        .bind(u":codice"_s, code)
        .exec(error);
}

bool ExchangeLinks::remove(qint64 codlink, QString* error) const
{
    Statement query(m_db, deleteStatement());
    return query.bind(u":codlink"_s, codlink).exec(error);
}

QString ownUid(const QString& prefix, qint64 key, const QString& identity)
{
    // For example, ownUid("task", 12, "abc") gives "task-12.abc@brivane".
    return prefix + u'-' + QString::number(key) + u'.' + identity + u"@brivane"_s;
}

std::optional<qint64> ownKey(const QString& uid, const QString& prefix, const QString& identity)
{
    const QString head = prefix + u'-';
    const QString tail = u'.' + identity + u"@brivane"_s;
    // An empty identity matches nothing, so no UID is ever claimed for an archive that has no
    // identity.
    if (identity.isEmpty() || !uid.startsWith(head) || !uid.endsWith(tail))
        return std::nullopt;
    bool ok = false;
    const qint64 key = uid.mid(head.size(), uid.size() - head.size() - tail.size()).toLongLong(&ok);
    // For example, with prefix "task" and identity "abc", "task-12.abc@brivane" leaves "12" and
    // gives 12, while "task-0.abc@brivane" and "task-x.abc@brivane" give nothing.
    if (!ok || key <= 0)
        return std::nullopt;
    return key;
}

} // namespace brivane::store
