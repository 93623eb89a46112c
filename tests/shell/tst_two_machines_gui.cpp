#include "platform/widgets/MessageBox.h"
#include "shell/MainWindow.h"
#include "support/gui/WindowTest.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

// Two machines on one archive at once, and a script writing beside them:
// each window adds to-do items through its dialog while the other one and
// the script write too. No row is lost, no user sees an error, and both
// windows end up listing the same rows. The second machine is this test
// program started again in that role, so its window is a real one in a
// process of its own.

namespace {

// Items each of the three writers adds.
constexpr int kItems = 25;
constexpr int kWriters = 3;
// A bound for the whole run; the test waits for conditions, never for time.
constexpr int kRunBoundMs = 120000;

const char* const kRoleVariable = "BRIVANE_SECOND_MACHINE_OUT";

QString itemName(const QString& writer, int item)
{
    return u"%1 item %2"_s.arg(writer).arg(item, 2, 10, QLatin1Char('0'));
}

// Adds the items through the to-do dialog's "Insert", as a user types them.
bool addThroughDialog(shell::MainWindow& window, const QString& writer)
{
    window.tabs()->setCurrentIndex(shell::MainWindow::TabToDo);
    test::click(&window, "SpeedButtonAggToDo");
    QDialog* dialog = test::openDialog("TAggToDoForm");
    auto* description = test::child<QLineEdit>(dialog, "Edit_id");
    auto* insert = test::child<QPushButton>(dialog, "SpeedButtonAdd");
    if (!dialog || !description || !insert)
        return false;
    for (int item = 0; item < kItems; ++item) {
        QTest::keyClicks(description, itemName(writer, item));
        insert->click();
        QCoreApplication::processEvents();
    }
    dialog->reject();
    return true;
}

// Every text the to-do list shows, row by row, once the clock brought it
// all rows the three writers add.
QStringList followedRows(shell::MainWindow& window)
{
    auto* grid = window.findChild<QTableView*>(u"DBGrid_ToDo"_s);
    if (!grid)
        return {};
    const QDeadlineTimer deadline(kRunBoundMs);
    while (grid->model()->rowCount() < kItems * kWriters && !deadline.hasExpired()) {
        test::fire(&window, "TimerOrologio");
        QTest::qWait(20);
    }
    QStringList rows;
    for (int row = 0; row < grid->model()->rowCount(); ++row) {
        QStringList texts;
        for (int column = 0; column < grid->model()->columnCount(); ++column)
            texts << grid->model()->index(row, column).data().toString();
        rows << texts.join(u'|');
    }
    return rows;
}

// The second machine: adds its items, follows the archive, and writes what
// its list shows, then the messages its user saw, to the file it was given.
int runSecondMachine(const QString& out)
{
    test::scriptPlatform(test::kWindowDoubles);
    shell::MainWindow window({});
    if (!window.create())
        return 2;
    window.show();
    if (!addThroughDialog(window, u"Second"_s))
        return 3;
    const QStringList rows = followedRows(window);
    QFile file(out);
    if (!file.open(QIODevice::WriteOnly))
        return 4;
    file.write((rows.join(u'\n') + u"\n--\n"_s + platform::MessageBox::shownTexts().join(u'\n')).toUtf8());
    return 0;
}

// The script: plain INSERTs through the sqlite3 shell, each its own
// transaction, waiting for the lock as any well-behaved program does.
QString scriptStatements()
{
    QString script = u".bail on\n.timeout 10000\n"_s;
    for (int item = 0; item < kItems; ++item)
        script += u"INSERT INTO BRtod63 (id, note, priority, flag, percento, gruppo) "
                  "VALUES ('%1', '', 5, 'No', 0, '');\n"_s.arg(itemName(u"Script"_s, item));
    return script;
}

} // namespace

class TestTwoMachines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { test::scriptPlatform(test::kWindowDoubles); }

    void twoWindowsAndAScriptLoseNothing()
    {
        const QString sqlite = QStandardPaths::findExecutable(u"sqlite3"_s);
        QVERIFY2(!sqlite.isEmpty(), "the sqlite3 shell plays the script");
        test::WindowHome home;
        QVERIFY(home.prepare());
        const QString out = home.path() + u"/second-machine.txt"_s;

        QProcess second;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QLatin1String(kRoleVariable), out);
        second.setProcessEnvironment(environment);
        second.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        second.start(QCoreApplication::applicationFilePath(), {});
        QVERIFY(second.waitForStarted());
        QProcess script;
        script.start(sqlite, {home.archiveFolder() + u"/boarc.abs"_s});
        QVERIFY(script.waitForStarted());
        script.write(scriptStatements().toUtf8());
        script.closeWriteChannel();

        shell::MainWindow window({});
        QVERIFY(window.create());
        window.show();
        QVERIFY(addThroughDialog(window, u"First"_s));
        const QStringList rows = followedRows(window);

        QTRY_VERIFY_WITH_TIMEOUT(script.state() == QProcess::NotRunning, kRunBoundMs);
        QCOMPARE(script.exitCode(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(second.state() == QProcess::NotRunning, kRunBoundMs);
        QCOMPARE(second.exitCode(), 0);

        // No row lost: every item of every writer is in the archive once.
        QCOMPARE(home.value(u"SELECT COUNT(*) FROM BRtod63"_s).toInt(), kItems * kWriters);
        for (const QString& writer : {u"First"_s, u"Second"_s, u"Script"_s}) {
            for (int item = 0; item < kItems; ++item)
                QVERIFY2(
                    home.value(u"SELECT COUNT(*) FROM BRtod63 WHERE id = '%1'"_s.arg(itemName(writer, item)))
                            .toInt() == 1,
                    qPrintable(itemName(writer, item)));
        }
        // No error shown, and both windows list the same rows, all of them.
        QCOMPARE(platform::MessageBox::shownTexts(), QStringList());
        QFile file(out);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QStringList parts = QString::fromUtf8(file.readAll()).split(u"\n--\n"_s);
        QCOMPARE(parts.size(), 2);
        QCOMPARE(parts.at(1), QString());
        QCOMPARE(rows.size(), kItems * kWriters);
        QCOMPARE(parts.at(0).split(u'\n'), rows);
    }
};

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kRoleVariable))
        return runSecondMachine(qEnvironmentVariable(kRoleVariable));
    TestTwoMachines test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_two_machines_gui.moc"
