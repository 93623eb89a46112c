#include "support/PrivateCups.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <csignal>
#include <sys/prctl.h>

namespace brivane::test {

namespace {

bool writeText(const QString& path, const QString& text)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) == text.toUtf8().size();
}

QString programPath(const QString& name)
{
    // cupsd lives in sbin, which an ordinary user's PATH may not hold.
    const QString found = QStandardPaths::findExecutable(name);
    return found.isEmpty() ? QStandardPaths::findExecutable(name, {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")})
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
    return m_dir.filePath(QStringLiteral("printed"));
}

QString PrivateCups::log() const
{
    QFile file(m_dir.filePath(QStringLiteral("error_log")));
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

bool PrivateCups::runClient(const QString& program, const QStringList& arguments, QString* error,
                            QString* output) const
{
    QProcess client;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("CUPS_SERVER"), m_dir.filePath(QStringLiteral("cups.sock")));
    client.setProcessEnvironment(environment);
    client.start(programPath(program), arguments);
    if (!client.waitForFinished(30000) || client.exitStatus() != QProcess::NormalExit || client.exitCode() != 0) {
        *error = program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QStringLiteral(": ")
                 + QString::fromLocal8Bit(client.readAllStandardError());
        return false;
    }
    if (output)
        *output = QString::fromLocal8Bit(client.readAllStandardOutput());
    return true;
}

bool PrivateCups::start(QString* error)
{
    const QString cupsd = programPath(QStringLiteral("cupsd"));
    if (cupsd.isEmpty() || programPath(QStringLiteral("lpadmin")).isEmpty()
        || programPath(QStringLiteral("lpstat")).isEmpty()) {
        *error = QStringLiteral("cupsd, lpadmin and lpstat are needed (Debian packages cups, cups-client and cups-filters)");
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QDir dir(m_dir.path());
    for (const char* folder : {"spool", "tmp", "state", "cache"})
        dir.mkpath(QLatin1String(folder));
    // Started by root, the server runs its filters as the user lp, who must
    // reach the folder and write temporary files in it.
    constexpr QFile::Permissions kReadable = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                             | QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther | QFile::ExeOther;
    QFile::setPermissions(dir.path(), kReadable);
    QFile::setPermissions(dir.filePath(QStringLiteral("tmp")),
                          kReadable | QFile::WriteGroup | QFile::WriteOther);
    const QString socket = dir.filePath(QStringLiteral("cups.sock"));
    // No network port, no browsing, no printcap of the machine's: nothing
    // outside the folder is touched, and any local client may administer it.
    const QString server = QStringLiteral("Listen %1\n"
                                          "Browsing No\n"
                                          "WebInterface No\n"
                                          "LogLevel warn\n"
                                          "DefaultPolicy open\n"
                                          "<Policy open>\n<Limit All>\nOrder deny,allow\n</Limit>\n</Policy>\n"
                                          "<Location />\nOrder allow,deny\nAllow all\n</Location>\n")
                               .arg(socket);
    const QString files = QStringLiteral("ServerRoot %1\n"
                                         "RequestRoot %1/spool\n"
                                         "TempDir %1/tmp\n"
                                         "StateDir %1/state\n"
                                         "CacheDir %1/cache\n"
                                         "ErrorLog %1/error_log\n"
                                         "AccessLog %1/access_log\n"
                                         "PageLog %1/page_log\n"
                                         "Printcap %1/printcap\n"
                                         "FileDevice Yes\n")
                              .arg(dir.path());
    const QString serverConf = dir.filePath(QStringLiteral("cupsd.conf"));
    const QString filesConf = dir.filePath(QStringLiteral("cups-files.conf"));
    if (!writeText(serverConf, server) || !writeText(filesConf, files)) {
        *error = QStringLiteral("cannot write the configuration in ") + dir.path();
        return false;
    }
    m_server.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    // The server ends with the test process, however that ends.
    m_server.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); });
    m_server.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), serverConf, QStringLiteral("-s"), filesConf});
    if (!m_server.waitForStarted(10000)) {
        *error = QStringLiteral("cupsd did not start: ") + m_server.errorString();
        return false;
    }
    // The server answers once its socket is up.
    const QDeadlineTimer deadline(30000);
    QString notYet;
    QString answer;
    while (!runClient(QStringLiteral("lpstat"), {QStringLiteral("-r")}, &notYet, &answer)
           || answer.trimmed() != QLatin1String("scheduler is running")) {
        if (m_server.state() == QProcess::NotRunning || deadline.hasExpired()) {
            *error = QStringLiteral("cupsd does not answer: ") + notYet + answer + log();
            return false;
        }
        QThread::msleep(20);
    }
    // A PDF printer of the filters package, whose pages the server writes
    // to the file (behind a short PJL header).
    const QString queue = QString::fromLatin1(kQueue);
    if (!runClient(QStringLiteral("lpadmin"),
                   {QStringLiteral("-p"), queue, QStringLiteral("-E"), QStringLiteral("-v"),
                    QStringLiteral("file://") + outputFile(), QStringLiteral("-m"),
                    QStringLiteral("lsb/usr/cupsfilters/Generic-PDF_Printer-PDF.ppd")},
                   error)
        || !runClient(QStringLiteral("lpadmin"), {QStringLiteral("-d"), queue}, error))
        return false;
    qputenv("CUPS_SERVER", socket.toLocal8Bit());
    qputenv("LPDEST", queue.toLocal8Bit());
    return true;
}

} // namespace brivane::test
