/*
 * Checks an archive file's pages with SQLite's quick_check on a read-only connection of its own,
 * giving Passed, Damaged or Busy. The constructor runs the check on a worker thread, which stores
 * the verdict under m_mutex, wakes the waiters on m_done and then calls finished from that same
 * thread. wait blocks until the verdict is no longer Pending, verdict reads it without waiting,
 * and the destructor joins the thread.
 */
#include "store/PageCheck.h"

#include <QFile>

#include <sqlite3.h>

namespace brivane::store {

PageCheck::Verdict PageCheck::run(const QString& path)
{
    sqlite3* connection = nullptr;
    if (sqlite3_open_v2(QFile::encodeName(path).constData(), &connection, SQLITE_OPEN_READONLY, nullptr) !=
        SQLITE_OK) {
        // A failed open still has to be closed, and a file that cannot be opened counts as
        // damaged.
        sqlite3_close_v2(connection);
        return Verdict::Damaged;
    }
    // Another machine writing waits for it, as it would for any reader.
    sqlite3_busy_timeout(connection, 5000);
    Verdict verdict = Verdict::Damaged;
    sqlite3_stmt* statement = nullptr;
    // The first problem is enough to refuse the file.
    if (sqlite3_prepare_v2(connection, "PRAGMA quick_check(1)", -1, &statement, nullptr) == SQLITE_OK) {
        const int status = sqlite3_step(statement);
        if (status == SQLITE_ROW) {
            const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(statement, 0));
            // quick_check(1) returns one row, which reads "ok" only when no problem was found; any
            // other text describes the first problem.
            verdict = text && qstrcmp(text, "ok") == 0 ? Verdict::Passed : Verdict::Damaged;
        } else if ((status & 0xFF) == SQLITE_BUSY || (status & 0xFF) == SQLITE_LOCKED) {
            verdict = Verdict::Busy;
        }
    } else if ((sqlite3_extended_errcode(connection) & 0xFF) == SQLITE_BUSY) {
        verdict = Verdict::Busy;
    }
    sqlite3_finalize(statement);
    sqlite3_close_v2(connection);
    return verdict;
}

PageCheck::PageCheck(const QString& path, std::function<void(Verdict)> finished)
{
    // The lambda captures `this`, which holds because the destructor joins the thread before the
    // members go. finished runs on the worker thread, after any waiters have been woken.
    m_thread = std::thread([this, path, finished = std::move(finished)] {
        const Verdict verdict = run(path);
        {
            const std::lock_guard lock(m_mutex);
            m_verdict = verdict;
        }
        m_done.notify_all();
        if (finished)
            finished(verdict);
    });
}

PageCheck::~PageCheck()
{
    if (m_thread.joinable())
        m_thread.join();
}

PageCheck::Verdict PageCheck::wait()
{
    std::unique_lock lock(m_mutex);
    // The predicate returns at once if the verdict is already in, and it covers spurious wakeups.
    m_done.wait(lock, [this] { return m_verdict != Verdict::Pending; });
    return m_verdict;
}

PageCheck::Verdict PageCheck::verdict() const
{
    const std::lock_guard lock(m_mutex);
    return m_verdict;
}

} // namespace brivane::store
