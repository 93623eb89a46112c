/*
 * Drives the sqlite3 command-line shell as a second process on the test's archive. hold writes a
 * script to the shell's input. The script begins a transaction, may run a statement, touches a
 * marker file once the lock is held, and then sleeps or waits for a release file before it
 * commits. hold returns only after the marker appears. release creates the release file, and
 * finish also waits for the commit. The destructor releases, kills a shell that lingers, and
 * removes both files. run executes statements in a one-off shell.
 */
#include "support/OtherMachine.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>

using namespace Qt::StringLiterals;

namespace brivane::test {

namespace {

QString shell()
{
    return QStandardPaths::findExecutable(u"sqlite3"_s);
}

} // namespace

OtherMachine::OtherMachine() = default;

OtherMachine::~OtherMachine()
{
    // A hold that a failed test never finished is let go first: killing the
    // shell would leave its waiting loop running on its own.
    release();
    if (m_process.state() != QProcess::NotRunning) {
        // Only a kUntilFinish hold, which has a release file, gets ten seconds to commit. A timed
        // hold that is still running is killed at once.
        const bool ended = !m_release.isEmpty() && m_process.waitForFinished(10000);
        if (!ended) {
            m_process.kill();
            m_process.waitForFinished(2000);
        }
    }
    if (!m_marker.isEmpty())
        QFile::remove(m_marker);
    if (!m_release.isEmpty())
        QFile::remove(m_release);
}

bool OtherMachine::isAvailable()
{
    return !shell().isEmpty();
}

bool OtherMachine::hold(const QString& archivePath, Lock lock, int milliseconds, const QString& statement)
{
    const QString name = u"other-machine-"_s + QUuid::createUuid().toString(QUuid::Id128);
    m_marker = QDir::temp().filePath(name);
    // .bail on makes the shell exit at the first error, so a failed BEGIN ends the process and
    // hold sees it stop instead of waiting out the deadline. .timeout lets BEGIN wait up to 5 s
    // for a lock held elsewhere.
    QString script = u".bail on\n.timeout 5000\n"_s;
    script += lock == Lock::Write ? u"BEGIN IMMEDIATE;\n"_s : u"BEGIN EXCLUSIVE;\n"_s;
    if (!statement.isEmpty())
        script += statement + u";\n"_s;
    // The marker is touched only after BEGIN and the statement succeed, so its existence shows
    // that the lock is held.
    script += u".shell touch \"%1\"\n"_s.arg(m_marker);
    if (milliseconds == kUntilFinish) {
        m_release = QDir::temp().filePath(name + u"-release"_s);
        // Bounded, so that a test that dies never leaves the loop behind.
        script += u".shell i=0; while [ ! -e \"%1\" ] && [ $i -lt 12000 ]; do sleep 0.01; i=$((i+1)); "
                                 "done\n"_s
                      .arg(m_release);
    } else {
        // A timed hold sleeps inside the shell: 1500 ms becomes "sleep 1.500".
        script += u".shell sleep %1\n"_s.arg(milliseconds / 1000.0, 0, 'f', 3);
    }
    script += u"COMMIT;\n"_s;
    m_process.setProgram(shell());
    m_process.setArguments({archivePath});
    m_process.start();
    if (!m_process.waitForStarted(5000))
        return false;
    m_process.write(script.toUtf8());
    m_process.waitForBytesWritten(5000);
    // Closing the input lets the shell end once it has read COMMIT.
    m_process.closeWriteChannel();
    const QDeadlineTimer deadline(20000);
    while (!QFile::exists(m_marker)) {
        if (deadline.hasExpired() || m_process.state() == QProcess::NotRunning) {
            qWarning("the other machine could not take the lock: %s",
                     m_process.readAllStandardError().constData());
            return false;
        }
        QThread::msleep(5);
    }
    return true;
}

bool OtherMachine::release() const
{
    if (m_release.isEmpty())
        return true;
    QFile file(m_release);
    // Creating the empty file is the signal that the shell's loop polls for.
    return file.open(QIODevice::WriteOnly);
}

bool OtherMachine::finish()
{
    if (!release())
        return false;
    if (!m_process.waitForFinished(30000))
        return false;
    // A crash or a nonzero exit, such as a failed COMMIT under .bail, counts as failure.
    return m_process.exitStatus() == QProcess::NormalExit && m_process.exitCode() == 0;
}

QString OtherMachine::run(const QString& archivePath, const QString& statements, bool* ok)
{
    QProcess process;
    process.start(shell(), {archivePath});
    process.write((u".bail on\n"_s + statements + u"\n"_s).toUtf8());
    process.waitForBytesWritten(5000);
    process.closeWriteChannel();
    const bool done = process.waitForFinished(30000) && process.exitStatus() == QProcess::NormalExit
                      && process.exitCode() == 0;
    if (ok)
        *ok = done;
    // Output is returned only on success, so an empty string may mean a failure or a query that
    // printed nothing; ok tells the two apart.
    return done ? QString::fromUtf8(process.readAllStandardOutput()) : QString();
}

} // namespace brivane::test
