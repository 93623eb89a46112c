#pragma once

#include "store/ServerAddress.h"

#include <QSqlDatabase>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QObject;

namespace brivane::store {

// Owns the connection to the archive file boarc.abs of one archive folder.
// The connection is opened in the shared mode several processes can use at
// once (rollback journal, busy timeout) and carries a Unicode-aware UPPER().
class Archive
{
public:
    static constexpr auto kFileName = "boarc.abs";

    // When the quick check of every page runs: before open() returns, or
    // on a connection of its own in the background while the caller goes
    // on reading. Either way no write reaches the file before it passed.
    enum class PageCheckTime { BeforeOpen, InBackground };

    explicit Archive(const QString& connectionName = QStringLiteral("BOARC"));
    ~Archive();
    Q_DISABLE_COPY_MOVE(Archive)

    // Opens folder/boarc.abs, creating the folder and an empty archive when
    // missing. Refuses (returns false with a message naming the file) a file
    // that is not an SQLite database, fails the quick integrity check or
    // cannot be written (file or folder); such a file is never touched or
    // recreated. A new archive file is created readable by the user only.
    bool open(const QString& folder, QString* error = nullptr,
              PageCheckTime checkTime = PageCheckTime::BeforeOpen);
    void close();

    // A smaller file is checked before open() returns also when the check
    // was asked for in the background: its check takes a few milliseconds.
    static qint64 backgroundCheckMinimumBytes();
    static void setBackgroundCheckMinimumBytes(qint64 bytes);

    // The check in the background: until it has passed, every statement
    // that would write waits for it, and is refused when it fails.
    bool isCheckPending() const;
    // Waits for the check to end (true at once when none runs); false with
    // the message that refuses the file when it failed.
    bool waitForCheck(QString* error = nullptr);
    // Calls `done` on `context`'s thread once the check has ended (passed,
    // or not with the message that refuses the file); also when it ended
    // before. Nothing is called after close(); `context` must last until then.
    void whenChecked(QObject* context, std::function<void(bool passed, const QString& message)> done);
    bool isOpen() const;

    // Opens for reading only: nothing is created and nothing written.
    bool openReadOnly(const QString& folder, QString* error = nullptr);

    // Opens the archive on a database server. `localFolder` is this
    // machine's own archive folder, which keeps what stays per machine.
    // With `readOnlySession` the server refuses every write of the session.
    // Refuses (with a message) a server older than PostgreSQL 15 or one
    // without ICU collations (the program's case folding and alphabetical
    // order need them). `password` is given only when libpq's own sources
    // (~/.pgpass, PGPASSFILE, a service file) do not hold it.
    bool openServer(const ServerAddress& address, const QString& localFolder, QString* error = nullptr,
                    bool readOnlySession = false, const QString& password = QString());
    bool isServer() const { return m_server.has_value(); }
    const std::optional<ServerAddress>& server() const { return m_server; }
    // After a lost connection: connects again with the same address and
    // session. True when the connection is open afterwards.
    bool reconnect(QString* error = nullptr);

    bool isReadOnly() const { return m_readOnly; }

    // Why the archive of `folder` cannot be written (empty when it can, or
    // when the folder does not exist yet), and the message that says so.
    static QString whyNotWritable(const QString& folder);
    static QString notWritableText(const QString& folder);
    static QString damagedText(const QString& path);

    QSqlDatabase database() const;
    QString folder() const { return m_folder; }
    // The archive file, or the server's address for an archive on a server
    // (as messages name it).
    QString filePath() const;
    QString connectionName() const { return m_connectionName; }

private:
    struct BackgroundCheck;

    bool openConnection(const QString& folder, bool readOnly, PageCheckTime checkTime, QString* error);
    bool checkPages(const QSqlDatabase& db, QString* error) const;
    QString checkMessage(int verdict) const;

    QString m_connectionName;
    QString m_folder;
    std::optional<ServerAddress> m_server;
    bool m_readOnly = false;
    std::shared_ptr<BackgroundCheck> m_check;
};

// Registers UPPER() over Unicode case mapping on an open SQLite connection.
bool registerUnicodeUpper(const QSqlDatabase& db);

} // namespace brivane::store
