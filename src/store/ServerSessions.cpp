/*
 * Keeps a Session per Qt connection name: what reopen() needs to connect again, and a
 * most-recently-used list of prepared queries. A connection counts only after remember(). For an
 * unknown name the other calls do nothing, except borrow(), which then prepares an uncached query.
 * markLost() flags a dropped connection, and reopen() reconnects it with the stored address,
 * password and read-only choices and empties its cache. borrow() and release() lend a cached query
 * to one user at a time. The registry is a plain static hash with no locking.
 */
#include "store/ServerSessions.h"

#include "store/Dialect.h"
#include "store/WriteTransaction.h"

#include <QHash>
#include <QSqlError>
#include <QVariant>

#include <algorithm>
#include <list>
#include <memory>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

// Statements a connection keeps prepared; the oldest unused one goes first.
constexpr int kPreparedLimit = 64;

struct Session
{
    ServerAddress address;
    bool readOnlySession = false;
    QString password;
    // Set by setDataWritesRefused(); reopen() applies it again to the new session.
    bool dataWritesRefused = false;
    // Set by markLost(); reopen() reconnects even a handle that still reports itself open while
    // this is set.
    bool lost = false;
    // Most recently used first.
    struct Prepared
    {
        QString text;
        std::shared_ptr<QSqlQuery> query;
        // True while a caller holds the query; a lent entry is neither handed out again nor
        // evicted.
        bool lent = false;
    };
    std::list<Prepared> prepared;
};

QHash<QString, std::shared_ptr<Session>>& sessions()
{
    // Sessions are held by shared_ptr, so a session looked up through sessionOf() stays alive even
    // if forget() removes it meanwhile.
    static QHash<QString, std::shared_ptr<Session>> known;
    return known;
}

std::shared_ptr<Session> sessionOf(const QString& connectionName)
{
    return sessions().value(connectionName);
}

// Stores the choice as the custom session variable brivane.read_only. It lasts only as long as the
// session, so it must be set again after each reconnect.
bool applyDataWrites(const QSqlDatabase& db, bool refused)
{
    QSqlQuery query(db);
    return query.exec(refused ? u"SET SESSION brivane.read_only = 'on'"_s : u"SET SESSION brivane.read_only = 'off'"_s);
}

} // namespace

bool ServerSessions::check(const QSqlDatabase& db, QString* refusal)
{
    QSqlQuery probe(db);
    // One round trip reads the version number, whether ICU's root collation exists, and the full
    // version text for the message.
    if (!probe.exec(u"SELECT current_setting('server_version_num')::int, "
                    "EXISTS(SELECT 1 FROM pg_collation WHERE collname = 'und-x-icu'), version()"_s) ||
        !probe.next()) {
        if (refusal)
            *refusal = engineErrorText(probe.lastError());
        return false;
    }
    // Example: server_version_num 140009 is below 150000, so the server is refused.
    if (probe.value(0).toInt() < 150000) {
        if (refusal)
            *refusal = u"the server is %1; I need PostgreSQL 15 or later"_s.arg(probe.value(2).toString());
        return false;
    }
    if (!probe.value(1).toBool()) {
        if (refusal)
            *refusal = u"the server was built without ICU collations, which I need to sort and compare texts in "
                       "your language; use a PostgreSQL built with ICU"_s;
        return false;
    }
    return true;
}

void ServerSessions::remember(const QString& connectionName, const ServerAddress& address, bool readOnlySession,
                              const QString& password)
{
    // Inserting under an existing name replaces that session, and with it its prepared cache.
    auto session = std::make_shared<Session>();
    session->address = address;
    session->readOnlySession = readOnlySession;
    session->password = password;
    sessions().insert(connectionName, session);
}

void ServerSessions::forget(const QString& connectionName)
{
    sessions().remove(connectionName);
}

bool ServerSessions::reopen(QSqlDatabase& db, QString* error)
{
    const std::shared_ptr<Session> session = sessionOf(db.connectionName());
    // The call returns early when the name is unknown (reporting whether the handle is open), or
    // when the handle is open and not marked lost.
    if (!session || (db.isOpen() && !session->lost))
        return db.isOpen();
    session->lost = false;
    // The cached queries and the Dialect state belong to the lost session, so they are dropped
    // before close().
    session->prepared.clear();
    Dialect::forget(db);
    db.close();
    session->address.applyTo(db, session->readOnlySession);
    // applyTo() clears the password, so the kept one must be set after it.
    db.setPassword(session->password);
    if (!db.open()) {
        if (error)
            *error = lostText() + u" ("_s + engineErrorText(db.lastError()) + u")"_s;
        return false;
    }
    if (session->dataWritesRefused)
        applyDataWrites(db, true);
    return true;
}

void ServerSessions::markLost(const QSqlDatabase& db)
{
    if (const std::shared_ptr<Session> session = sessionOf(db.connectionName()))
        session->lost = true;
}

bool ServerSessions::isLost(const QSqlDatabase& db)
{
    const std::shared_ptr<Session> session = sessionOf(db.connectionName());
    // An unknown connection is never reported lost; a known one counts as lost when flagged or
    // closed.
    return session && (session->lost || !db.isOpen());
}

void ServerSessions::setDataWritesRefused(const QString& connectionName, bool refused)
{
    if (const std::shared_ptr<Session> session = sessionOf(connectionName))
        session->dataWritesRefused = refused;
}

bool ServerSessions::dataWritesRefused(const QString& connectionName)
{
    const std::shared_ptr<Session> session = sessionOf(connectionName);
    return session && session->dataWritesRefused;
}

bool ServerSessions::isKnown(const QSqlDatabase& db)
{
    return sessions().contains(db.connectionName());
}

std::shared_ptr<QSqlQuery> ServerSessions::borrow(const QSqlDatabase& db, const QString& text, QSqlError* error,
                                                  bool* lent)
{
    *lent = false;
    const auto prepared = [&]() -> std::shared_ptr<QSqlQuery> {
        auto query = std::make_shared<QSqlQuery>(db);
        // The whole result is read at once: a streamed one would be lost by
        // the next statement on the connection.
        query->setForwardOnly(false);
        if (query->prepare(text))
            return query;
        if (error)
            *error = query->lastError();
        return nullptr;
    };
    const std::shared_ptr<Session> session = sessionOf(db.connectionName());
    if (!session)
        return prepared();
    auto& cache = session->prepared;
    // A free matching entry is moved to the front with splice, which keeps its node and query, and
    // is marked lent.
    for (auto it = cache.begin(); it != cache.end(); ++it) {
        if (it->text == text && !it->lent) {
            cache.splice(cache.begin(), cache, it);
            cache.front().lent = true;
            *lent = true;
            return cache.front().query;
        }
    }
    std::shared_ptr<QSqlQuery> query = prepared();
    if (!query)
        return nullptr;
    // When the text is cached but lent, the new query is returned with *lent false and simply
    // dropped after use, so the cache never holds two entries for one text.
    const bool cached = std::any_of(cache.cbegin(), cache.cend(),
                                    [&text](const Session::Prepared& entry) { return entry.text == text; });
    if (cached)
        return query; // the cached one is lent: this one is used once
    cache.push_front({text, query, true});
    *lent = true;
    // Trimming happens only while the oldest entry is free, so a lent tail can keep the list above
    // 64. Example: 65 entries with a free last one shrink to 64.
    while (int(cache.size()) > kPreparedLimit && !cache.back().lent)
        cache.pop_back();
    return query;
}

// Frees the first lent entry with this text. A query borrowed with *lent false was never in the
// list and needs no release.
void ServerSessions::release(const QSqlDatabase& db, const QString& text)
{
    const std::shared_ptr<Session> session = sessionOf(db.connectionName());
    if (!session)
        return;
    for (Session::Prepared& entry : session->prepared) {
        if (entry.text == text && entry.lent) {
            entry.lent = false;
            return;
        }
    }
}

void ServerSessions::dropPrepared(const QSqlDatabase& db, const QString& text)
{
    if (const std::shared_ptr<Session> session = sessionOf(db.connectionName()))
        session->prepared.remove_if([&text](const Session::Prepared& entry) { return entry.text == text; });
}

QString ServerSessions::lostText()
{
    return u"The connection to the archive server was lost; nothing was written. I will connect again at your "
           "next action."_s;
}

} // namespace brivane::store
