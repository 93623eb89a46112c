#pragma once

#include <QProcess>
#include <QString>

namespace brivane::test {

// Another computer working on the same archive: the sqlite3 shell in a
// process of its own, which takes a lock on the archive file, optionally
// writes, holds the lock for a while and then commits.
class OtherMachine
{
public:
    enum class Lock {
        Write,     // BEGIN IMMEDIATE: others may read, nobody else may write
        Exclusive, // BEGIN EXCLUSIVE: nobody else may even read
    };

    // A hold of this length lasts until finish() is called, however long
    // the program under test takes to give up waiting.
    static constexpr int kUntilFinish = -1;

    OtherMachine();
    ~OtherMachine();
    Q_DISABLE_COPY_MOVE(OtherMachine)

    static bool isAvailable();

    // Starts the process and returns once it holds the lock (false when it
    // could not take it). `statement` runs inside the transaction. The lock
    // is kept for `milliseconds`, or until finish() with kUntilFinish.
    bool hold(const QString& archivePath, Lock lock, int milliseconds, const QString& statement = QString());
    // Lets a hold of kUntilFinish go; safe to call from any thread.
    bool release() const;
    // Lets a hold of kUntilFinish go, then waits for the process to commit
    // and end; true when it succeeded.
    bool finish();

    // Runs one statement (or several) with the plain sqlite3 shell and
    // returns what it printed; empty on failure.
    static QString run(const QString& archivePath, const QString& statements, bool* ok = nullptr);

private:
    QProcess m_process;
    QString m_marker;
    QString m_release;
};

} // namespace brivane::test
