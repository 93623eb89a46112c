#pragma once

#include <QString>

namespace brivane::store {

// The fields of a PostgreSQL server a user fills in, and the libpq address
// (postgresql://user@host:port/database) Net.txt keeps for them. A host that
// starts with "/" is the folder of the server's Unix socket.
struct ServerFields
{
    QString host;
    int port = 5432;
    QString database;
    QString user;

    // The fields of an address; empty fields when `uri` is none.
    static ServerFields fromUri(const QString& uri);
    QString uri() const;
    // What is missing, in words; empty when the fields make an address.
    QString missing() const;
};

// Tries to reach the server at `uri` once and says what came of it, in the
// user's words: reached, asks for a password, or why not.
struct ServerProbe
{
    enum class Outcome { Reached, NeedsPassword, Failed };
    Outcome outcome = Outcome::Failed;
    QString message;

    static ServerProbe run(const QString& uri);
};

} // namespace brivane::store
