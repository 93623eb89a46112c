#pragma once

#include <QString>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

namespace brivane::store {

// SQLite's quick check of every page of an archive file, run on a read-only
// connection of its own in a thread of its own, so that a large archive's
// window comes up while the pages are read. Nothing is written.
class PageCheck
{
public:
    enum class Verdict { Pending, Passed, Damaged, Busy };

    // Starts the check; `finished` (optional) is called in the check's own
    // thread once the verdict is known.
    explicit PageCheck(const QString& path, std::function<void(Verdict)> finished = {});
    // Waits for the check to end.
    ~PageCheck();
    PageCheck(const PageCheck&) = delete;
    PageCheck& operator=(const PageCheck&) = delete;

    // Blocks until the verdict is known.
    Verdict wait();
    // Pending while the check runs.
    Verdict verdict() const;

    // The check on the calling thread, for a caller that waits anyway.
    static Verdict run(const QString& path);

private:
    mutable std::mutex m_mutex;
    std::condition_variable m_done;
    Verdict m_verdict = Verdict::Pending;
    std::thread m_thread;
};

} // namespace brivane::store
