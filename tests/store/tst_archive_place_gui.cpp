/*
 * Tests that move the archive to a PostgreSQL server through the GUI. One test drives the place
 * dialog from the Options tab and checks what it writes to the Net file and that the program then
 * ends. The other starts a window on a server named in that file and checks the window works
 * there. Platform doubles are scripted once for the run, and their queued answers are dropped
 * before each test, so an answer set up in one test never reaches the next.
 */
#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "store/ArchiveLocation.h"
#include "store/widgets/ArchivePlaceDialog.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"
#include "support/gui/WindowTest.h"

#include <QAbstractButton>
#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace brivane;
using platform::MessageBox;
using store::widgets::ArchivePlaceDialog;

namespace {

QString netFileLine(const test::WindowHome& home)
{
    // Only the first line of the Net file counts, trimmed of its line end.
    QFile file(store::ArchiveLocation::netFilePath(home.archiveFolder()));
    // An empty result when the file cannot be opened makes the caller's comparison fail instead of
    // stopping the test.
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readLine()).trimmed();
}

void fill(ArchivePlaceDialog* dialog, const QString& name, const QString& text)
{
    auto* edit = dialog->findChild<QLineEdit*>(name);
    // Cleared first, so the typed text replaces any default instead of being appended.
    edit->clear();
    // keyClicks types key by key, so the edit's signals fire as they would for a user.
    QTest::keyClicks(edit, text);
}

} // namespace

class TestArchivePlace : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::scriptPlatform(test::kWindowDoubles | test::Double::FileDialog); }
    void init() { test::forgetScripts(); }

    // Options, Change, "A PostgreSQL server": the test says what came of
    // reaching it, an empty database is refused, and OK writes the
    // server's address into Net.txt and ends the program for the restart.
    void changeToAServer()
    {
        test::StartedWindow window;
        QVERIFY(window.startActiveOnTab(shell::MainWindow::TabOptions));
        QTemporaryDir socketFolder;
        QStringList tested;
        bool refusedEmptyDatabase = false;
        // Registered before the button is clicked: the dialog is modal, so the lambda has to act
        // from inside its event loop.
        test::answerNextModal<ArchivePlaceDialog>(window.window(), [&](ArchivePlaceDialog* dialog) {
            // The host stays disabled until the server choice is made.
            QVERIFY(!dialog->findChild<QWidget*>(u"Edit_ServerHost"_s)->isEnabled());
            dialog->findChild<QRadioButton*>(u"Radio_Server"_s)->click();
            // A fresh, empty folder used as host means no server listens there, so the connection
            // test can only fail.
            fill(dialog, u"Edit_ServerHost"_s, socketFolder.path());
            dialog->findChild<QSpinBox*>(u"Spin_ServerPort"_s)->setValue(5433);
            fill(dialog, u"Edit_ServerUser"_s, u"anna"_s);
            auto* ok = dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok);
            auto* result = dialog->findChild<QLabel*>(u"Label_ConnectionResult"_s);
            ok->click();
            // Both must hold: the dialog is still open and the label names the missing database.
            refusedEmptyDatabase = dialog->isVisible() && result->text() == u"Please give the database."_s;
            fill(dialog, u"Edit_ServerDatabase"_s, u"brivane"_s);
            dialog->findChild<QAbstractButton*>(u"Button_TestConnection"_s)->click();
            tested << result->text();
            // OK is accepted even though the test found no server.
            ok->click();
        });
        // The spy must exist before the click, because the window ends during it.
        QSignalSpy ended(window.window(), &shell::MainWindow::terminated);
        window->findChild<QWidget*>(u"TabSheetOptions"_s)->findChild<QAbstractButton*>(u"SpeedButton_unico"_s)->click();
        QVERIFY(refusedEmptyDatabase);
        QCOMPARE(tested.size(), 1);
        QVERIFY2(tested[0].startsWith(u"I can not reach the server: "_s), qPrintable(tested[0]));
        // Worked example: user anna, no host in the authority, database brivane, and the folder
        // and port 5433 as query parameters.
        QCOMPARE(netFileLine(window.home()),
                 u"postgresql://anna@/brivane?host=%1&port=5433"_s.arg(socketFolder.path()));
        QVERIFY(MessageBox::shownTexts().contains(u"You will have to restart me manually!"_s));
        QCOMPARE(ended.size(), 1);
    }

    // A window started on a server archive makes its tables, shows the
    // server's address where the folder was, and works on it.
    void windowOnAServer()
    {
        const test::TestArchive server(test::Engine::Postgres, false);
        test::StartedWindow window;
        // The Net file has to be in place before the window starts, because the start reads it.
        QDir().mkpath(window.home().archiveFolder());
        QFile net(store::ArchiveLocation::netFilePath(window.home().archiveFolder()));
        QVERIFY(net.open(QIODevice::WriteOnly));
        net.write(server.address().uri().toUtf8() + "\r\n");
        net.close();
        QVERIFY(window.startActiveOnTab(shell::MainWindow::TabOptions));
        // The label that shows the folder for a file archive shows the server's address here.
        const QString shown = window->findChild<QLabel*>(u"Label_Archives_Folder"_s)->text();
        QCOMPARE(shown, server.address().displayText());
        QVERIFY2(shown.startsWith(u"postgresql://"_s), qPrintable(shown));
        // Queried straight on the server, not through the window: one row in BRset63 shows that
        // the start made and seeded the tables there.
        QSqlQuery tables(server.db());
        QVERIFY(tables.exec(u"SELECT count(*) FROM BRset63"_s) && tables.next());
        QCOMPARE(tables.value(0).toInt(), 1);
    }
};

QTEST_MAIN(TestArchivePlace)
#include "tst_archive_place_gui.moc"
