#include "support/PrivateSoundServer.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcessEnvironment>
#include <QStandardPaths>
#include <QThread>

#include <cmath>
#include <csignal>
#include <cstring>
#include <sys/prctl.h>

namespace brivane::test {

namespace {

constexpr int kRate = 44100;
constexpr auto kSink = "brivane_test";

void stop(QProcess& process)
{
    if (process.state() == QProcess::NotRunning)
        return;
    process.terminate();
    if (!process.waitForFinished(10000)) {
        process.kill();
        process.waitForFinished(5000);
    }
}

} // namespace

PrivateSoundServer::~PrivateSoundServer()
{
    stop(m_recorder);
    stop(m_server);
}

bool PrivateSoundServer::start(QString* error)
{
    const QString pulseaudio = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
    const QString parec = QStandardPaths::findExecutable(QStringLiteral("parec"));
    if (pulseaudio.isEmpty() || parec.isEmpty()) {
        *error = QStringLiteral("pulseaudio and parec are needed (Debian packages pulseaudio and pulseaudio-utils)");
        return false;
    }
    if (!m_dir.isValid()) {
        *error = QStringLiteral("no temporary folder");
        return false;
    }
    const QString socket = m_dir.filePath(QStringLiteral("native"));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_dir.path());
    environment.insert(QStringLiteral("HOME"), m_dir.path());
    environment.insert(QStringLiteral("PULSE_SERVER"), QStringLiteral("unix:") + socket);
    const auto endsWithTheTest = [] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); };

    // No configuration of the machine's: only a null sink and the socket.
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setChildProcessModifier(endsWithTheTest);
    m_server.start(pulseaudio, {QStringLiteral("--daemonize=no"), QStringLiteral("-n"),
                                QStringLiteral("--exit-idle-time=-1"), QStringLiteral("--use-pid-file=no"),
                                QStringLiteral("--disallow-exit"), QStringLiteral("--log-target=stderr"),
                                QStringLiteral("--load=module-null-sink sink_name=") + QLatin1String(kSink),
                                QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
    if (!m_server.waitForStarted(10000)) {
        *error = QStringLiteral("pulseaudio did not start: ") + m_server.errorString();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    while (!QFileInfo::exists(socket)) {
        if (m_server.state() == QProcess::NotRunning || deadline.hasExpired()) {
            *error = QStringLiteral("pulseaudio did not come up: ") + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        QThread::msleep(20);
    }

    // A short latency: the samples arrive while the test waits for them.
    m_recorder.setProcessEnvironment(environment);
    m_recorder.setChildProcessModifier(endsWithTheTest);
    m_recorder.start(parec, {QStringLiteral("-d"), QLatin1String(kSink) + QStringLiteral(".monitor"),
                             QStringLiteral("--format=s16le"), QStringLiteral("--rate=%1").arg(kRate),
                             QStringLiteral("--channels=1"), QStringLiteral("--latency-msec=20")});
    if (!m_recorder.waitForStarted(10000)) {
        *error = QStringLiteral("parec did not start: ") + m_recorder.errorString();
        return false;
    }
    qputenv("PULSE_SERVER", (QStringLiteral("unix:") + socket).toLocal8Bit());
    return true;
}

qsizetype PrivateSoundServer::recorded()
{
    m_samples += m_recorder.readAllStandardOutput();
    return m_samples.size() / 2;
}

double PrivateSoundServer::loudestSince(qsizetype from)
{
    const qsizetype count = recorded();
    constexpr qsizetype kWindow = kRate / 20;
    double loudest = 0;
    for (qsizetype start = from; start + kWindow <= count; start += kWindow) {
        double sum = 0;
        for (qsizetype i = start; i < start + kWindow; ++i) {
            qint16 sample;
            std::memcpy(&sample, m_samples.constData() + 2 * i, 2);
            sum += double(sample) * sample;
        }
        loudest = std::max(loudest, std::sqrt(sum / kWindow) / 32768.0);
    }
    return loudest;
}

} // namespace brivane::test
