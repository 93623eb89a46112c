#pragma once

#include "store/ServerAddress.h"

#include <QString>

#include <functional>
#include <optional>

namespace brivane::store {

// Where the password of an archive server comes from, in this order:
// 1. libpq's own sources (PGPASSWORD, ~/.pgpass or PGPASSFILE or passfile=,
//    a service file): used by libpq itself, as the program passes none;
// 2. the desktop's keyring (QtKeychain, service "Brivane Organizer", the
//    address's display text as key), when the server wants a password the
//    first sources do not give;
// 3. the user, asked through `ask` (a password box with "Keep it in the
//    keyring"); a password that works is kept in the keyring when ticked.
// A desktop without a keyring service only means asking; it never stops a
// start. The password lives in memory only otherwise.
class ServerLogin
{
public:
    struct Answer
    {
        QString password;
        bool keep = false; // "Keep it in the keyring"
    };
    // Asks for the password of `server`; `failure` says why the last one did
    // not work (empty the first time). No answer: the user gave up.
    using Asker = std::function<std::optional<Answer>(const QString& server, const QString& failure)>;

    static constexpr auto kKeyringService = "Brivane Organizer";

    enum class Need { Nothing, Password, Refused };
    // Connects with libpq alone: whether the server wants a password that
    // libpq's own sources do not give (`reason` holds the server's words
    // when it refuses for another cause). Also the Options tab's test.
    static Need probe(const ServerAddress& server, const QString& password = QString(),
                      QString* reason = nullptr);

    explicit ServerLogin(Asker ask = {});

    // The password to connect with: empty when libpq's own sources suffice
    // (or the server wants none), else from the keyring or the user. Asks
    // again while a typed password is refused.
    QString passwordFor(const ServerAddress& server);

    // The keyring (tests use a service of their own).
    static std::optional<QString> readKeyring(const QString& key, QString* error = nullptr);
    static bool writeKeyring(const QString& key, const QString& password, QString* error = nullptr);
    static bool removeKeyring(const QString& key);
    static void setKeyringService(const QString& service);

private:
    Asker m_ask;
};

} // namespace brivane::store
