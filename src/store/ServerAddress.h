#pragma once

#include <QMap>
#include <QSqlDatabase>
#include <QString>

#include <optional>

namespace brivane::store {

// Where an archive on a database server lives: line 1 of Net.txt when it is
// a libpq URI (postgresql://user@host:port/database?keyword=value...), parsed
// by libpq's own rules. It never holds a password: libpq's own sources
// (~/.pgpass, PGPASSFILE, a service file) or the password sources of the
// program give it at connect time.
class ServerAddress
{
public:
    // Whether a Net.txt line names a server rather than a folder.
    static bool isServerLine(const QString& line);
    // The address of a URI; nothing (and `error` says why) when libpq
    // refuses it, when it holds a password, or a value Qt cannot pass on.
    static std::optional<ServerAddress> parse(const QString& uri, QString* error = nullptr);

    // What the user sees (messages, the Options tab): never a password.
    QString displayText() const;
    QString uri() const { return m_uri; }
    // libpq's keyword form with the program's defaults, for a connection of
    // libpq's own (the password probe).
    QString conninfo() const;
    // Gives a QPSQL connection the address, the program's defaults and, when
    // `readOnlySession`, a session in which the server refuses every write.
    void applyTo(QSqlDatabase& db, bool readOnlySession = false) const;

    // The same address whose sessions use `schema` (tests: one schema each).
    ServerAddress inSchema(const QString& schema) const;

    QString value(const QString& keyword) const { return m_keywords.value(keyword); }
    QString host() const { return value(QStringLiteral("host")); }
    QString user() const { return value(QStringLiteral("user")); }
    QString database() const { return value(QStringLiteral("dbname")); }

private:
    QMap<QString, QString> effectiveKeywords(bool readOnlySession) const;

    QString m_uri;
    QMap<QString, QString> m_keywords; // libpq keyword -> value, as written
};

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
