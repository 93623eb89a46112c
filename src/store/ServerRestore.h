#pragma once

#include <QSqlDatabase>
#include <QString>

namespace brivane::store {

// A restore into an archive on a server: the checked copy of the backup
// that PendingRestore::place() put aside (the program's own tables only) is
// brought up to the current layout and replaces every table of the server
// archive in one transaction. No key handed out before is handed out again.
// The copy is removed once the server holds it; on failure the server
// archive is as it was.
class ServerRestore
{
public:
    static bool apply(const QString& pendingFile, const QSqlDatabase& server, QString* error = nullptr);
};

} // namespace brivane::store
