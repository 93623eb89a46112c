/*
 * Runs a private PulseAudio daemon with a null sink and records that sink's monitor with parec, so
 * a test can measure how loud the program under test played. start launches the daemon with a
 * temporary folder as its runtime folder and home, and waits for its Unix socket to appear. It
 * then starts parec on the sink's monitor as raw mono 16-bit samples. Only after that is
 * PULSE_SERVER set for the test process. recorded drains parec's output into m_samples, and
 * loudestSince measures RMS levels over 50 ms windows of it. The destructor stops the recorder
 * before the server.
 */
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

using namespace Qt::StringLiterals;

namespace brivane::test {

namespace {

// The recording rate. loudestSince derives its window size from it.
constexpr int kRate = 44100;
constexpr auto kSink = "brivane_test";

// Terminate first, and kill if the process is still up after ten seconds.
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
    const QString pulseaudio = QStandardPaths::findExecutable(u"pulseaudio"_s);
    const QString parec = QStandardPaths::findExecutable(u"parec"_s);
    if (pulseaudio.isEmpty() || parec.isEmpty()) {
        *error = u"pulseaudio and parec are needed (Debian packages pulseaudio and pulseaudio-utils)"_s;
        return false;
    }
    if (!m_dir.isValid()) {
        *error = u"no temporary folder"_s;
        return false;
    }
    const QString socket = m_dir.filePath(u"native"_s);
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // The runtime folder and home point into the temporary folder, so the daemon finds none of the
    // user's state.
    environment.insert(u"XDG_RUNTIME_DIR"_s, m_dir.path());
    environment.insert(u"HOME"_s, m_dir.path());
    environment.insert(u"PULSE_SERVER"_s, u"unix:"_s + socket);
    const auto endsWithTheTest = [] { ::prctl(PR_SET_PDEATHSIG, SIGTERM); };

    // No configuration of the machine's: only a null sink and the socket.
    m_server.setProcessEnvironment(environment);
    m_server.setProcessChannelMode(QProcess::MergedChannels);
    m_server.setChildProcessModifier(endsWithTheTest);
    // -n skips the default script, so only the two --load modules exist. --exit-idle-time=-1 and
    // --disallow-exit keep the daemon running for the whole test.
    m_server.start(pulseaudio, {u"--daemonize=no"_s, u"-n"_s,
                                u"--exit-idle-time=-1"_s, u"--use-pid-file=no"_s,
                                u"--disallow-exit"_s, u"--log-target=stderr"_s,
                                u"--load=module-null-sink sink_name="_s + QLatin1String(kSink),
                                u"--load=module-native-protocol-unix auth-anonymous=1 socket="_s + socket});
    if (!m_server.waitForStarted(10000)) {
        *error = u"pulseaudio did not start: "_s + m_server.errorString();
        return false;
    }
    const QDeadlineTimer deadline(30000);
    // The socket appears once the native protocol module is loaded. If the daemon exits first,
    // start fails with its merged output.
    while (!QFileInfo::exists(socket)) {
        if (m_server.state() == QProcess::NotRunning || deadline.hasExpired()) {
            *error = u"pulseaudio did not come up: "_s + QString::fromLocal8Bit(m_server.readAll());
            return false;
        }
        QThread::msleep(20);
    }

    // A short latency: the samples arrive while the test waits for them.
    m_recorder.setProcessEnvironment(environment);
    m_recorder.setChildProcessModifier(endsWithTheTest);
    // The sink's .monitor source carries whatever is played into the null sink.
    m_recorder.start(parec, {u"-d"_s, QLatin1String(kSink) + u".monitor"_s,
                             u"--format=s16le"_s, u"--rate=%1"_s.arg(kRate),
                             u"--channels=1"_s, u"--latency-msec=20"_s});
    if (!m_recorder.waitForStarted(10000)) {
        *error = u"parec did not start: "_s + m_recorder.errorString();
        return false;
    }
    // Set last, so nothing in the test process turns to this server before it and the recorder are
    // running.
    qputenv("PULSE_SERVER", (u"unix:"_s + socket).toLocal8Bit());
    return true;
}

qsizetype PrivateSoundServer::recorded()
{
    m_samples += m_recorder.readAllStandardOutput();
    // Each sample is two bytes. A trailing odd byte is left out of the count until its pair
    // arrives.
    return m_samples.size() / 2;
}

double PrivateSoundServer::loudestSince(qsizetype from)
{
    const qsizetype count = recorded();
    // 2205 samples, which is 50 ms at 44100 Hz.
    constexpr qsizetype kWindow = kRate / 20;
    double loudest = 0;
    // Only whole windows from `from` onward count. Fewer than 2205 new samples give 0.
    for (qsizetype start = from; start + kWindow <= count; start += kWindow) {
        double sum = 0;
        for (qsizetype i = start; i < start + kWindow; ++i) {
            qint16 sample;
            // memcpy reads the two bytes without assuming how the buffer is aligned.
            std::memcpy(&sample, m_samples.constData() + 2 * i, 2);
            sum += double(sample) * sample;
        }
        // RMS divided by full scale: a steady sample value of 16384 gives 0.5.
        loudest = std::max(loudest, std::sqrt(sum / kWindow) / 32768.0);
    }
    return loudest;
}

} // namespace brivane::test
