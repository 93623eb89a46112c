#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

// Two real copies of the program on one program folder: the second hands
// over and ends at once, the first goes on.
class TestSecondStart : public QObject
{
    Q_OBJECT

private:
    static QProcessEnvironment environment(const QString& home)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(u"BRIVANE_HOME"_s, home);
        env.insert(u"QT_QPA_PLATFORM"_s, u"offscreen"_s);
        env.insert(u"XDG_RUNTIME_DIR"_s, home);
        env.remove(u"BRIVANE_NO_SINGLE_INSTANCE"_s);
        return env;
    }

private Q_SLOTS:
    void secondStartHandsOverAndEnds()
    {
        QTemporaryDir home;
        QProcess first;
        first.setProcessEnvironment(environment(home.path()));
        first.start(QStringLiteral(BRIVANE_PROGRAM), {});
        QVERIFY(first.waitForStarted());
        // The first copy is up once its archive exists and its socket listens.
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(home.path() + u"/myarcs/boarc.abs"_s), 20000);
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(home.path()).entryList({u"brivane-organizer-*"_s},
                                                              QDir::System | QDir::Files).isEmpty(), 20000);

        QProcess second;
        second.setProcessEnvironment(environment(home.path()));
        second.start(QStringLiteral(BRIVANE_PROGRAM), {u"control"_s});
        QVERIFY(second.waitForFinished(20000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);
        first.kill();
        first.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestSecondStart)
#include "tst_second_start.moc"
