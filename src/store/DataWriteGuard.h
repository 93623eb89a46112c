#pragma once

#include <QSqlDatabase>

#include <memory>

namespace brivane::store {

class PageCheck;

// Guards writes at the engine, so whatever path of the program tries one,
// the engine itself answers.
//
// Read-only mode: while blocked, the connection refuses to prepare any
// statement that would insert, update or delete rows of the archive's data
// tables, or change the layout; the engine answers "not authorized" and
// nothing changes. The settings record stays writable (it holds
// preferences, not data).
//
// The page check: while it runs, every statement that would change the
// file (settings included) waits for its verdict, and is refused unless the
// file passed. So nothing reaches a damaged file.
class DataWriteGuard
{
public:
    static bool setBlocked(const QSqlDatabase& db, bool blocked);
    static bool isBlocked(const QSqlDatabase& db);

    // Holds writes until `check` has passed; a null check ends the hold.
    static bool holdWritesFor(const QSqlDatabase& db, std::shared_ptr<PageCheck> check);
};

} // namespace brivane::store
