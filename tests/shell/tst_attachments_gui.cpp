// Attachments and links opened from the real window: a file that may run
// (a program, a script, a desktop launcher) is opened only after a question
// that names it and defaults to No; any other file opens on one click.
#include "platform/Shell.h"
#include "platform/widgets/MessageBox.h"
#include "platform/widgets/OpenAskingFirst.h"
#include "shell/MainWindow.h"
#include "support/MockClock.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::MessageBox;
using platform::Shell;
using test::child;

namespace {

// The mocked now for the Today tab test; the 'Install' row carries the same day, so it lists under
// Today.
const QDateTime kNow(QDate(2025, 3, 10), QTime(9, 0));

// Turns text into an SQL string literal by doubling each single quote, e.g. O'Neil becomes
// 'O''Neil'.
QString quoted(const QString& text)
{
    return QLatin1Char('\'') + QString(text).replace(QLatin1Char('\''), u"''"_s) + QLatin1Char('\'');
}

// Writes a file (or makes a folder, for a name ending in "/") in `folder`.
QString makeAttachment(const QString& folder, const QString& name, const QByteArray& content, bool executable)
{
    QDir().mkpath(folder);
    const QString path = QDir(folder).filePath(name);
    // A name ending in "/" makes a folder; cleanPath drops the trailing slash, so "papers/"
    // returns ".../files/papers".
    if (name.endsWith(QLatin1Char('/'))) {
        QDir().mkpath(path);
        return QDir::cleanPath(path);
    }
    QFile file(path);
    // Returns an empty path when the write fails or is short, and callers check for that with
    // QVERIFY.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    file.close();
    // Without `executable` the file gets no execute bits, so only the "execute bit" row can be
    // flagged by its permissions alone.
    QFile::Permissions permissions = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
    if (executable)
        permissions |= QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    file.setPermissions(permissions);
    return path;
}

// Clicks a menu button of the window and chooses the menu's first entry.
void chooseFirstEntry(QWidget* window, const char* button, const char* menu)
{
    child<QAbstractButton>(window, button)->click();
    auto* popup = child<QMenu>(window, menu);
    QVERIFY(popup);
    // The menu may show only after the click's events are processed, so this waits for it.
    QTRY_VERIFY(popup->isVisible());
    QVERIFY(!popup->actions().isEmpty());
    popup->actions().first()->trigger();
    // Closing the menu keeps it from remaining the active popup when the helper runs again.
    popup->close();
}

} // namespace

class TestAttachments : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // ShellRecording makes Shell::opened() list the URLs asked to open instead of launching
        // anything.
        test::scriptPlatform(test::kWindowDoubles | test::Double::ShellRecording);
    }

    void init() { test::forgetScripts(); }

    // What may run is asked about, whatever tells it: the execute bit, the
    // first bytes or the name; what only shows opens at once.
    void toDoAttachmentThatMayRunAsksFirst_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QByteArray>("content");
        QTest::addColumn<bool>("executable");
        QTest::addColumn<bool>("asFileUrl");
        QTest::addColumn<bool>("runs");
        // In each row, runs is decided by the execute bit, the first bytes, or the extension in
        // any letter case ("SETUP.PY"). The last row stores the same kind of script as a file URL
        // and must still ask.
        QTest::newRow("text") << "letter.txt" << QByteArray("Dear Anna") << false << false << false;
        QTest::newRow("folder") << "papers/" << QByteArray() << false << false << false;
        QTest::newRow("execute bit") << "tool" << QByteArray("plain words") << true << false << true;
        QTest::newRow("ELF program") << "viewer" << QByteArray("\x7f" "ELF\x02\x01\x01", 7) << false << false << true;
        QTest::newRow("#! line") << "readme" << QByteArray("#!/bin/sh\nrm -rf ~\n") << false << false << true;
        QTest::newRow("shell script") << "setup.sh" << QByteArray("echo") << false << false << true;
        QTest::newRow("Python, in capitals") << "SETUP.PY" << QByteArray("print()") << false << false << true;
        QTest::newRow("batch file") << "install.bat" << QByteArray("echo") << false << false << true;
        QTest::newRow("Windows script") << "invoice.vbs" << QByteArray("x") << false << false << true;
        QTest::newRow("desktop launcher") << "photos.desktop" << QByteArray("[Desktop Entry]\nExec=sh -c x\n")
                                          << false << false << true;
        QTest::newRow("file address of a script") << "setup.sh" << QByteArray("echo") << false << true << true;
    }
    void toDoAttachmentThatMayRunAsksFirst()
    {
        QFETCH(QString, name);
        QFETCH(QByteArray, content);
        QFETCH(bool, executable);
        QFETCH(bool, asFileUrl);
        QFETCH(bool, runs);
        test::WindowHome home;
        const QString path = makeAttachment(home.path() + u"/files"_s, name, content, executable);
        QVERIFY(!path.isEmpty());
        const QUrl url = QUrl::fromLocalFile(path);
        // Stores either the plain path or its file-URL form; both must lead to the same url being
        // opened.
        const QString stored = asFileUrl ? url.toString() : path;
        QVERIFY(home.prepare({u"UPDATE BRset63 SET timecheck = 'N'"_s,
                              u"INSERT INTO BRtod63 (id, priority, flag, percento, allegato) "
                                             "VALUES ('Read the attachment', 5, 'N', 0, %1)"_s
                                  .arg(quoted(stored))}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        window.tabs()->setCurrentIndex(shell::MainWindow::TabToDo);

        chooseFirstEntry(&window, "SpeedButtonAllegatoToDo", "PopupMenuAllegatoToDo");
        if (!runs) {
            // A file that cannot run, or a folder, opens at once with no message box, exactly
            // once, as the local-file URL.
            QVERIFY2(MessageBox::shown().isEmpty(), qPrintable(MessageBox::shownTexts().join(u'\n')));
            QCOMPARE(Shell::opened(), QList<QUrl>{url});
            return;
        }
        // Asked, naming the file, with No as the default: nothing opens.
        QCOMPARE(MessageBox::shown().size(), 1);
        const MessageBox::Shown asked = MessageBox::shown().first();
        QCOMPARE(asked.kind, MessageBox::Kind::Question);
        QCOMPARE(asked.text, u"\"%1\" is a program, a script or a launcher: opening it can run it on "
                                            "this computer. Open it?"_s
                                 .arg(path));
        QCOMPARE(asked.defaultAnswer, MessageBox::Answer::No);
        // No answer was queued, so the question kept its default and nothing was opened.
        QVERIFY(Shell::opened().isEmpty());
        // Yes opens it, once.
        MessageBox::setNextAnswers({MessageBox::Answer::Yes});
        chooseFirstEntry(&window, "SpeedButtonAllegatoToDo", "PopupMenuAllegatoToDo");
        // Two shown counts the question from the first pass plus the one from this second pass;
        // only the Yes opens the file.
        QCOMPARE(MessageBox::shown().size(), 2);
        QCOMPARE(Shell::opened(), QList<QUrl>{url});
    }

    // Every other place that opens a file named by the archive asks too:
    // the contact card's attachments and web site, and the Today tab's
    // attachment. A No there tries no other place.
    void everyPlaceThatOpensAFileAsksFirst_data()
    {
        QTest::addColumn<QString>("place");
        QTest::newRow("contact attachment") << "contact";
        QTest::newRow("contact web site") << "site";
        QTest::newRow("Today attachment") << "today";
    }
    void everyPlaceThatOpensAFileAsksFirst()
    {
        QFETCH(QString, place);
        test::WindowHome home;
        test::MockClock clock(kNow);
        // A namesake in the attachment folder would be the next place tried.
        const QString path = makeAttachment(home.path() + u"/files"_s, u"setup.sh"_s,
                                            "echo", false);
        QVERIFY(!makeAttachment(home.path() + u"/allegati"_s, u"setup.sh"_s, "echo", false)
                     .isEmpty());
        // The contact's web site is stored as the file URL of that script, so even a site field
        // must ask.
        const QString url = QUrl::fromLocalFile(path).toString();
        QVERIFY(home.prepare(
            {u"UPDATE BRset63 SET timecheck = 'N'"_s,
             u"INSERT INTO BRcon63 (ragsoc, allegato, site) VALUES ('Rossi Mario', %1, %2)"_s
                 .arg(quoted(path), quoted(url)),
             u"INSERT INTO BRarc66 (flag, id, datefull, orario, orario2, fatto, flagfatto, sospeso, "
                            "anticipa, flagscad, dayofweek, dayofmonth, data, allegato) VALUES ('O', 'Install', "
                            "'2025-03-10', '  :  ', '  :  ', '1600-01-01', 'N', 'N', 'N', 'N', '', '', '', %1)"_s
                 .arg(quoted(path))}));
        shell::MainWindow window({});
        QVERIFY(window.create());
        QTRY_VERIFY(window.isVisible());
        if (place == u"today"_s) {
            window.tabs()->setCurrentIndex(shell::MainWindow::TabToday);
            auto* grid = child<QTableView>(&window, "DBGrid_Today");
            // Waits for the Today list to load the one row dated the mocked day, then selects it
            // so the attachment menu has a record to act on.
            QTRY_COMPARE(grid->model()->rowCount(), 1);
            grid->selectRow(0);
            chooseFirstEntry(&window, "SpeedButtonAllegatoToday", "PopupMenuAllegato");
        } else {
            window.tabs()->setCurrentIndex(shell::MainWindow::TabContacts);
            if (place == u"site"_s)
                QTRY_VERIFY(child<QAbstractButton>(&window, "SpeedButtonWeb")->isEnabled());
            if (place == u"site"_s)
                child<QAbstractButton>(&window, "SpeedButtonWeb")->click();
            else
                chooseFirstEntry(&window, "SpeedButton_ApriAllegato", "PopupMenuAllegati");
        }
        // For every place the question has the same text built from the plain path, and its
        // default is No.
        QCOMPARE(MessageBox::shownTexts(), QStringList{platform::launchQuestion(path)});
        QCOMPARE(MessageBox::shown().first().defaultAnswer, MessageBox::Answer::No);
        QVERIFY(Shell::opened().isEmpty());
    }
};

// QTEST_MAIN creates the application and runs the slots; the moc include builds the Q_OBJECT class
// declared here.
QTEST_MAIN(TestAttachments)
#include "tst_attachments_gui.moc"
