#pragma once

#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

namespace brivane::test {

// A sound server of the test's own: PulseAudio on a Unix socket in a
// temporary folder, playing into a null sink whose output a recorder
// (parec) hands back to the test as it comes. PULSE_SERVER points the test
// process at it; start it before anything in the process asks for audio
// devices. Both programs are stopped when the object goes.
class PrivateSoundServer
{
public:
    PrivateSoundServer() = default;
    ~PrivateSoundServer();
    Q_DISABLE_COPY_MOVE(PrivateSoundServer)

    // False with the reason when pulseaudio or parec is missing or the
    // server does not come up.
    bool start(QString* error);

    // How many samples (mono, 16 bit, 44.1 kHz) the recorder has handed back.
    qsizetype recorded();
    // The loudest RMS (0 to 1) of any 50 ms of the recording after `from`.
    double loudestSince(qsizetype from);

private:
    QTemporaryDir m_dir;
    QProcess m_server;
    QProcess m_recorder;
    QByteArray m_samples;
};

} // namespace brivane::test
