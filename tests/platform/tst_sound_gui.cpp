#include "platform/widgets/Sound.h"
#include "support/PrivateSoundServer.h"

#include <QFile>
#include <QSoundEffect>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;

// The sound object itself, not the recording stand-in, playing into a sound
// server of the test's own whose output is recorded.
class TestSound : public QObject
{
    Q_OBJECT

    // Loud enough to be heard: the built-in sound reaches about 0.1.
    static constexpr double kHeard = 0.01;

private Q_SLOTS:
    void initTestCase()
    {
        QString error;
        if (!m_server.start(&error))
            QFAIL(qPrintable(u"the test's sound server did not start: "_s + error));
        QVERIFY(platform::Sound::hasAudioOutput());
    }

    // What it would hand the audio device must be a readable wave file.
    void sourceIsAReadableWave_data()
    {
        QTest::addColumn<QString>("setting");
        QTest::newRow("factory setting") << u"mailbeep"_s;
        QTest::newRow("no sound named") << QString();
        QTest::newRow("a wave file of the user") << u"user.wav"_s;
    }
    void sourceIsAReadableWave()
    {
        QFETCH(QString, setting);
        QTemporaryDir dir;
        QString file = setting;
        if (setting.endsWith(QLatin1String(".wav"))) {
            // A copy of the built-in sound stands for the user's own file.
            platform::Sound owner;
            file = dir.filePath(setting);
            QVERIFY(QFile::copy(u":/sounds/mailbeep.wav"_s, file));
        }
        platform::Sound sound;
        const QUrl source = platform::Sound::sourceFor(file);
        const QString path = source.scheme() == QLatin1String("qrc") ? QLatin1Char(':') + source.path()
                                                                     : source.toLocalFile();
        QFile wave(path);
        QVERIFY2(wave.open(QIODevice::ReadOnly), qPrintable(path));
        const QByteArray header = wave.read(12);
        QVERIFY(header.startsWith("RIFF"));
        QCOMPARE(header.mid(8, 4), QByteArray("WAVE"));
        QVERIFY(wave.size() > 44);
    }

    // Many plays in one moment (ten alarms in one tick, a hurried "Play
    // sound") are heard as one, and the sound plays again afterwards.
    void aBurstOfPlaysLeavesTheSoundWorking_data()
    {
        QTest::addColumn<int>("plays");
        QTest::newRow("one") << 1;
        QTest::newRow("ten alarms in one tick") << 10;
        QTest::newRow("forty") << 40;
    }
    void aBurstOfPlaysLeavesTheSoundWorking()
    {
        QFETCH(int, plays);
        platform::Sound sound;
        // Heard once, then silence: the sound device is ready, as after the
        // start-up announcement of the day's tasks.
        const auto playAndHear = [&](int times) {
            const qsizetype mark = m_server.recorded();
            for (int i = 0; i < times; ++i)
                sound.play(u"mailbeep"_s);
            QTRY_VERIFY_WITH_TIMEOUT(m_server.loudestSince(mark) > kHeard, 10000);
            auto* effect = sound.findChild<QSoundEffect*>();
            QVERIFY(effect);
            QTRY_VERIFY_WITH_TIMEOUT(!effect->isPlaying(), 10000);
            QTRY_VERIFY_WITH_TIMEOUT(m_server.loudestSince(m_server.recorded() - 2205) < kHeard / 10, 10000);
        };
        playAndHear(1);
        if (QTest::currentTestFailed())
            return;
        auto* effect = sound.findChild<QSoundEffect*>();
        int starts = 0;
        connect(effect, &QSoundEffect::playingChanged, this, [&] { starts += effect->isPlaying() ? 1 : 0; });

        playAndHear(plays);
        // Every later sound too.
        playAndHear(1);
        if (QTest::currentTestFailed())
            return;
        QCOMPARE(starts, 2);
        QVERIFY(effect->status() != QSoundEffect::Error);
    }

private:
    test::PrivateSoundServer m_server;
};

QTEST_MAIN(TestSound)
#include "tst_sound_gui.moc"
