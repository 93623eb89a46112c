/*
 * Tests the desktop helpers: an autorun.inf that points a removable drive back at the program, a
 * desktop launcher file, and the path of the autostart entry. autorunRelativeFolder turns the
 * program folder into a path relative to the drive root. autorunLines and autorunContent are both
 * built from that result, and isOwnAutorun tells the program's own autorun file apart from any
 * other.
 */
#include "platform/DesktopIntegration.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane::platform;

class TestDesktopIntegration : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void autorunFolders_data()
    {
        QTest::addColumn<QString>("programFolder");
        QTest::addColumn<QString>("root");
        QTest::addColumn<QString>("iconLine");
        QTest::addColumn<QString>("openLine");
        QTest::addColumn<QString>("commandLine");
        // Folders go in with forward slashes and come out with backslashes. The icon path starts
        // with a backslash and ends in icon index 0, while open and the shell command have no
        // leading backslash.
        QTest::newRow("in a folder") << u"/media/usb/apps/org/"_s << u"/media/usb/"_s
                                     << u"icon=\\apps\\org\\bOrganizer.exe,0"_s
                                     << u"open=apps\\org\\bOrganizer.exe"_s
                                     << u"shell\\brorg\\command=apps\\org\\bOrganizer.exe"_s;
        // When the program sits at the drive root, the icon line is expected to start with two
        // backslashes and open and the command with one.
        QTest::newRow("at the root") << u"/media/usb/"_s << u"/media/usb/"_s
                                     << u"icon=\\\\bOrganizer.exe,0"_s
                                     << u"open=\\bOrganizer.exe"_s
                                     << u"shell\\brorg\\command=\\bOrganizer.exe"_s;
    }
    void autorunFolders()
    {
        QFETCH(QString, programFolder);
        QFETCH(QString, root);
        QFETCH(QString, iconLine);
        QFETCH(QString, openLine);
        QFETCH(QString, commandLine);
        const QStringList lines = desktop::autorunLines(desktop::autorunRelativeFolder(programFolder, root));
        // The seven lines come in a fixed order: the [autorun] heading first, icon third, open
        // fourth and the shell command last.
        QCOMPARE(lines.size(), 7);
        QCOMPARE(lines[0], u"[autorun]"_s);
        QCOMPARE(lines[2], iconLine);
        QCOMPARE(lines[3], openLine);
        QCOMPARE(lines[6], commandLine);
        const QByteArray content = desktop::autorunContent(desktop::autorunRelativeFolder(programFolder, root));
        // The content ends with the command line and a CR LF after it.
        QVERIFY(content.endsWith("bOrganizer.exe\r\n"));
        QVERIFY(desktop::isOwnAutorun(content));
    }

    void foreignAutorunIsNotOurs()
    {
        QVERIFY(!desktop::isOwnAutorun("[autorun]\r\nopen=setup.exe\r\n"));
        // A heading alone, or another program's open line, is not taken for the program's own
        // file.
        QVERIFY(!desktop::isOwnAutorun("[autorun]"));
    }

    void launcherStartsTheProgramInItsFolder()
    {
        QTemporaryDir dir;
        // The launcher goes into a Desktop folder inside the temporary directory, which is removed
        // when dir goes out of scope.
        const QString path = desktop::launcherPath(dir.path() + u"/Desktop"_s);
        QVERIFY(desktop::writeLauncher(path, u"/opt/my apps/brivane-organizer"_s));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray content = file.readAll();
        QVERIFY(content.startsWith("[Desktop Entry]\n"));
        // Exec quotes the program path because it holds a space, and Path is the program's folder,
        // unquoted, so the program starts in its own folder.
        QVERIFY(content.contains("Exec=\"/opt/my apps/brivane-organizer\"\n"));
        QVERIFY(content.contains("Path=/opt/my apps\n"));
        // The launcher must be executable by its owner.
        QVERIFY(QFile::permissions(path) & QFileDevice::ExeOwner);
    }

    void autostartFollowsTheConfigFolder()
    {
        QTemporaryDir config;
        // autostartEntryPath follows XDG_CONFIG_HOME, so pointing it at the temporary folder fixes
        // the expected path. The variable is unset afterwards so later code sees the default
        // again.
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        QCOMPARE(desktop::autostartEntryPath(), config.path() + u"/autostart/brivane-organizer.desktop"_s);
        qunsetenv("XDG_CONFIG_HOME");
    }
};

QTEST_GUILESS_MAIN(TestDesktopIntegration)
#include "tst_desktopintegration.moc"
