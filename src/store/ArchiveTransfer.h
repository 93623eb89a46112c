#pragma once

#include <QSqlDatabase>
#include <QString>

#include <functional>

namespace brivane::store {

// Copies every row of one archive into another, keys and settings kept,
// whichever engine each lives on: moving an archive to a server and back,
// a backup of a server archive into a file, a restore into a server.
class ArchiveTransfer
{
public:
    // How the target's key counters end: exactly the source's (a new
    // archive), or never below what the target handed out before (a
    // restore into an archive others may have used: no key comes twice).
    enum class Counters { AsSource, NeverBack };

    // table, rows copied so far, rows of the table
    using Progress = std::function<void(const QString&, qint64, qint64)>;

    // The target's layout must be current; its tables are emptied and
    // filled in one transaction, so it ends as a whole copy or unchanged.
    // The source is read in one snapshot. A source table with a column the
    // target does not have, or a value the target cannot hold, stops the
    // copy naming table, key and column.
    static bool copy(const QSqlDatabase& source, const QSqlDatabase& target, Counters counters,
                     const Progress& progress, QString* error);
};

} // namespace brivane::store
