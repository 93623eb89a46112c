/*
 * Runs a private CUPS scheduler for the test, with its configuration, spool and logs all inside a
 * temporary folder. start checks that the programs exist, prepares the subfolders and their
 * permissions, and writes cupsd.conf and cups-files.conf. It then launches cupsd in the foreground
 * and polls lpstat until the scheduler answers. Last, it creates a queue that prints to a file and
 * makes it the default. Each client call goes through runClient, which points CUPS_SERVER at the
 * folder's socket for that child only. The test process itself gets CUPS_SERVER and LPDEST once
 * start has succeeded. The destructor terminates the server and kills it if it is still running
 * after ten seconds.
 */
#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

using namespace Qt::StringLiterals;

namespace brivane::test {

namespace {

bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    // Succeeds only when every encoded byte was written. The text is encoded twice, once to write
    // it and once to compare the sizes.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString programPath(const QString& name)
{
    // cupsd lives in sbin, which an ordinary user's PATH may not hold.
    const QString found = QStandardPaths::findExecutable(name);
    // PATH is searched first; the sbin folders are only a fallback.
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {u"/usr/sbin"_s, u"/sbin"_s})
                           : found;
}

} // namespace

PrivateCups::~PrivateCups()
{
    if (m_server.state() != QProcess::NotRunning) {
        m_server.terminate();
        if (!m_server.waitForFinished(10000)) {
            m_server.kill();
            m_server.waitForFinished(5000);
        }
    }
}

QString PrivateCups::outputFile() const
{
    return m_dir.filePath(u"printed"_s);
}

QString PrivateCups::log() const
{
    QFile file(m_dir.filePath(u"error_log"_s));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool PrivateCups::runClient(const QString& program, const QStringList& arguments, QString* error,
                            QString* output) const
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // Only the child gets CUPS_SERVER here. The test process receives it at the end of start.
    environment.insert(u"CUPS_SERVER"_s, m_dir.filePath(u"cups.sock"_s));
    client.setProcessEnvironment(environment);
    client.start(programPath(program), arguments);
    // A timeout, a crash and a nonzero exit all count as failure. error, which must not be null,
    // then names the command and carries its stderr, and output is left as it was.
    if (!client.waitForFinished(30000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        *error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + u": "_s
                 + QString::fromLocal8Bit(client.readAllStandardError());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(client.readAllStandardOutput());
    return true;
}

bool PrivateCups::start(QString* error)
{
    const QString cupsd = programPath(u"cupsd"_s);
    if (cupsd.isEmpty() || programPath(u"lpadmin"_s).isEmpty()
        || programPath(u"lpstat"_s).isEmpty()) {
        *error = u"cupsd, lpadmin and lpstat are needed (Debian packages cups, cups-client and cups-filters)"_s;
        return false;
    }
    if (!m_dir.isValid()) {
        *error = u"no temporary folder"_s;
        return false;
    }
    const QDir dir(m_dir.path());
    // These are the four folders that cups-files.conf below names as RequestRoot, TempDir,
    // StateDir and CacheDir.
    for (const char* folder : {"spool", "tmp", "state", "cache"})
        dir.mkpath(QLatin1String(folder));
    // Started by root, the server runs its filters as the user lp, who must
    // reach the folder and write temporary files in it.
    constexpr QFile::Permissions kReadable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                             | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    // Owner rwx, group and others r-x, that is 0755.
    QFile::setPermissions(dir.path(), kReadable);
    // tmp also gets write for group and others, 0777, so filters running as another user can
    // create files there.
    QFile::setPermissions(dir.filePath(u"tmp"_s),
                          kReadable | QFile::WriteGroup | QFile::WriteOther);
    // cupsd listens on this path. Clients reach it by setting CUPS_SERVER to the same path.
    const QString socket = dir.filePath(u"cups.sock"_s);
    // No network port, no browsing, no printcap of the machine's: nothing
    // outside the folder is touched, and any local client may administer it.
    const QString server = u"Listen %1\n"
                                          "Browsing No\n"
                                          "WebInterface No\n"
                                          "LogLevel warn\n"
                                          "DefaultPolicy open\n"
                                          "<Policy open>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n"
                                          "<Location />\nOrder allow,deny\nAllow all\n</Location>\n"_s
                               .arg(socket);
    const QString files = u"ServerRoot %1\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/tmp\n"
                                         "StateDir %1/state\n"
                                         "CacheDir %1/cache\n"
                                         "ErrorLog %1/error_log\n"
                                         "AccessLog %1/access_log\n"
                                         "PageLog %1/page_log\n"
                                         "Printcap %1/printcap\n"
                                         "FileDevice Yes\n"_s
                              .arg(dir.path());
    const QString serverConf = dir.filePath(u"cupsd.conf"_s);
    const QString filesConf = dir.filePath(u"cups-files.conf"_s);
    if (!writeText(serverConf, server) || !writeText(filesConf, files)) {
        *error = u"cannot write the configuration in "_s + dir.path();
        return false;
    }
    // cupsd's stderr passes through to the test's own, so its messages show in the test output.
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server ends with the test process, however that ends.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    // -f keeps cupsd in the foreground so that QProcess owns it. -c and -s name the two files just
    // written.
    m_server.start(cupsd, {u"-f"_s, u"-c"_s, serverConf, u"-s"_s, filesConf});
    if (!m_server.waitForStarted(10000)) {
        *error = u"cupsd did not start: "_s + m_server.errorString();
        return false;
    }
    // The server answers once its socket is up.
    const QDeadlineTimer deadline(30000);
    QString notYet;
    QString answer;
    // lpstat fails while the socket is not up, and a ready scheduler prints exactly "scheduler is
    // running". Either miss means a retry every 20 ms for up to 30 s, and notYet keeps the last
    // failure for the message.
    while (!runClient(u"lpstat"_s, {u"-r"_s}, &notYet, &answer)
           || answer.trimmed() != QLatin1String("scheduler is running")) {
        if (m_server.state() == QProcess::NotRunning || deadline.hasExpired()) {
            *error = u"cupsd does not answer: "_s + notYet + answer + log();
            return false;
        }
        QThread::msleep(20);
    }
    // A PDF printer of the filters package, whose pages the server writes
    // to the file (behind a short PJL header).
    const QString queue = QString::fromLatin1(kQueue);
    // -E enables the queue and lets it accept jobs. The second call makes it the server's default
    // destination.
    if (!runClient(u"lpadmin"_s,
                   {u"-p"_s, queue, u"-E"_s, u"-v"_s,
                    u"file://"_s + outputFile(), u"-m"_s,
                    u"lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd"_s},
                   error)
        || !runClient(u"lpadmin"_s, {u"-d"_s, queue}, error))
        return false;
    // Set only after everything succeeded, so the test process looks at this server only once it
    // is ready.
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    qputenv("LPDEST", queue.toLocal8Bit());
    return true;
}

} // namespace brivane::test
