#include "platform/widgets/Sound.h"

#include "platform/widgets/Resources.h"

#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {
bool recording = false;
QList<QString> playedFiles;
} // namespace

Sound::Sound(QObject* parent) : QObject(parent)
{
    ensureResources();
}

QUrl Sound::sourceFor(const QString& file)
{
    if (file.isEmpty() || file == QLatin1String("mailbeep"))
        return QUrl(u"qrc:/sounds/mailbeep.wav"_s);
    return QUrl::fromLocalFile(file);
}

bool Sound::hasAudioOutput()
{
    return !QMediaDevices::audioOutputs().isEmpty();
}

void Sound::play(const QString& file)
{
    const bool builtIn = file.isEmpty() || file == QLatin1String("mailbeep");
    if (recording) {
        playedFiles << (builtIn ? u"mailbeep"_s : file);
        return;
    }
    if (!hasAudioOutput())
        return;
    const QUrl source = sourceFor(file);
    // Restarting one effect again and again in a moment (a burst of alarms,
    // a hurried "Play sound") leaves its audio stream silent for good: a
    // sound started less than a second ago goes on instead. One still
    // playing from an earlier moment, or failed by the device, gives way to
    // a new effect, so that nothing can keep later sounds from playing.
    if (m_effect && m_effect->isPlaying() && m_effect->source() == source && m_started.isValid()
        && m_started.elapsed() < kSameMomentMs)
        return;
    if (m_effect && (m_effect->isPlaying() || m_effect->status() == QSoundEffect::Error)) {
        delete m_effect;
        m_effect = nullptr;
    }
    if (!m_effect)
        m_effect = new QSoundEffect(this);
    if (m_effect->source() != source)
        m_effect->setSource(source);
    m_effect->play();
    m_started.start();
}

void Sound::setRecording(bool value)
{
    recording = value;
}

QList<QString> Sound::played()
{
    return playedFiles;
}

void Sound::clearPlayed()
{
    playedFiles.clear();
}

} // namespace brivane::platform
