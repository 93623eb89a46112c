#pragma once

#include "store/ServerAddress.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QString>

#include <memory>

namespace brivane::store {

// What the store knows about each open connection to an archive server, by
// connection name: how to connect it again after it was lost (address,
// password, read-only session, refused data writes) and the statements
// prepared on it, so that running one again is one round trip to the server.
// Connections are used on the thread that opened them.
class ServerSessions
{
public:
    // Refuses a server the program cannot work with (older than 15, no ICU).
    static bool check(const QSqlDatabase& db, QString* refusal);

    static void remember(const QString& connectionName, const ServerAddress& address, bool readOnlySession,
                         const QString& password);
    // Drops what is known about the connection and its prepared statements
    // (before the connection goes).
    static void forget(const QString& connectionName);

    // Connects a lost server connection again with its session as it was;
    // true when it is open (also when it never closed). Prepared statements
    // of the lost session are gone, so they are prepared anew.
    static bool reopen(QSqlDatabase& db, QString* error);
    // A statement met a lost connection: the next one connects again first.
    static void markLost(const QSqlDatabase& db);
    static bool isLost(const QSqlDatabase& db);

    // Whether data writes are refused on this connection (read-only mode),
    // kept to be set again after a reconnect.
    static void setDataWritesRefused(const QString& connectionName, bool refused);
    static bool dataWritesRefused(const QString& connectionName);

    // Whether the connection is one of a server archive this knows.
    static bool isKnown(const QSqlDatabase& db);
    // A query prepared for `text` on the connection, reused while the
    // connection lasts, and lent until release(): a second user of the same
    // text meanwhile gets a query of its own. Invalid when the server refused
    // the text (`error` then holds its answer), null then. `lent` says whether the
    // query must be given back with release().
    static std::shared_ptr<QSqlQuery> borrow(const QSqlDatabase& db, const QString& text, QSqlError* error,
                                            bool* lent);
    static void release(const QSqlDatabase& db, const QString& text);
    // Forgets one prepared text (its plan no longer fits the table).
    static void dropPrepared(const QSqlDatabase& db, const QString& text);

    // The sentence that says the server connection was lost.
    static QString lostText();
};

} // namespace brivane::store
