/*
 * Tests the single-instance check end to end. A SingleInstance in this process takes the Primary
 * role on a private program folder, and a child copy of this same executable, started through
 * startChild, runs the check against it and reports the role it got through its exit status. Heard
 * connects to the primary's signals, so each test can compare what the primary heard, and in what
 * order, once the child has ended. Hand-off messages are built and parsed with the handoff
 * helpers. Raw sockets stand in for broken senders, and for running copies that refuse or never
 * answer.
 */
#include "platform/HandOffRecord.h"
#include "platform/widgets/SingleInstance.h"
#include "store/ArchiveLocation.h"
#include "support/WindowHome.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTest>
#include <QtEndian>

#include <cstdio>

using namespace Qt::StringLiterals;

using namespace brivane;
using platform::SingleInstance;
namespace handoff = platform::handoff;

// The test executable doubles as the other copy of the program: started with
// BRIVANE_TEST_CHILD set, it runs the check exactly as the program's start
// does and ends with a status that tells the role it got.
namespace {

// Exit statuses of a child, one per role; they differ from the -1 and -2 that runSecondStart
// returns on timeout or crash, so a failure never passes as a role.
constexpr int kStatusSecondary = 0;
constexpr int kStatusPrimary = 10;
constexpr int kStatusStandalone = 11;
// Upper bound, in milliseconds, for a child to end or for a serving child to report that it is
// primary.
constexpr int kChildWaitMs = 30000;

// Child side: builds its own application and asks SingleInstance for a role on the program folder
// that startChild passes through BRIVANE_HOME, handing over the arguments after the executable
// path. Only "serve" mode keeps a primary alive: it reports on stdout and runs the event loop
// until killed. Every other mode returns at once with the role's status.
int runChild(int argc, char* argv[], const QByteArray& mode)
{
    QCoreApplication app(argc, argv);
    SingleInstance instance(store::ArchiveLocation::programFolder());
    switch (instance.start(QCoreApplication::arguments().mid(1))) {
    case SingleInstance::Role::Secondary:
        return kStatusSecondary;
    case SingleInstance::Role::Primary:
        if (mode == "serve") {
            // The flush is needed because stdout is a pipe here: without it the line could stay
            // buffered while exec() blocks, and the parent would time out waiting for it.
            std::fputs("primary\n", stdout);
            std::fflush(stdout);
            return QCoreApplication::exec();
        }
        return kStatusPrimary;
    // Any role other than Secondary or Primary, such as the check being switched off or no running
    // copy accepting, maps to standalone.
    default:
        return kStatusStandalone;
    }
}

// Starts the other copy on `home`, a program folder of the test's own, so the
// socket name is unique to the test.
void startChild(QProcess& process, const test::WindowHome& home, const QByteArray& mode, const QStringList& arguments,
                bool switchedOff = false)
{
    // Starts from this process's environment, then clears BRIVANE_NO_SINGLE_INSTANCE, so the child
    // runs the check unless switchedOff puts the variable back.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(u"BRIVANE_HOME"_s, home.path());
    environment.insert(u"BRIVANE_TEST_CHILD"_s, QString::fromLatin1(mode));
    environment.remove(u"BRIVANE_NO_SINGLE_INSTANCE"_s);
    if (switchedOff)
        environment.insert(u"BRIVANE_NO_SINGLE_INSTANCE"_s, u"1"_s);
    process.setProcessEnvironment(environment);
    // The child's stderr goes to the test log, while stdout stays readable so "serve" mode can
    // report its role.
    process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process.start(QCoreApplication::applicationFilePath(), arguments);
    // In this void helper QVERIFY2 only returns from the function; the test is still marked
    // failed, and callers see the child as not running.
    QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));
}

// Runs a second start to its end while this process keeps serving events.
int runSecondStart(const test::WindowHome& home, const QStringList& arguments, bool switchedOff = false)
{
    QProcess process;
    startChild(process, home, "second", arguments, switchedOff);
    // qWaitFor spins this process's event loop, so a SingleInstance here can accept and answer the
    // child while we wait; a blocking waitForFinished would starve it.
    if (!QTest::qWaitFor([&] { return process.state() == QProcess::NotRunning; }, kChildWaitMs))
        return -1;
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
}

// Records the order in which the running copy hears of a later start.
struct Heard
{
    // Arguments and activation go into one ordered list, so a test can check that arguments arrive
    // before activation; refusal messages are kept apart.
    explicit Heard(SingleInstance& instance)
    {
        QObject::connect(&instance, &SingleInstance::argumentsReceived, &instance,
                         [this](const QStringList& list) {
                             events << u"arguments"_s;
                             arguments << list;
                         });
        QObject::connect(&instance, &SingleInstance::activationRequested, &instance,
                         [this] { events << u"activation"_s; });
        QObject::connect(&instance, &SingleInstance::handOffRefused, &instance,
                         [this](const QString& message) { refusals << message; });
    }
    QStringList events;
    QList<QStringList> arguments;
    QStringList refusals;
};

// Encodes value as four little-endian bytes, the layout of the hand-off header words; for example,
// word(3) gives 03 00 00 00.
QByteArray word(quint32 value)
{
    char bytes[4];
    qToLittleEndian(value, bytes);
    return QByteArray(bytes, 4);
}

} // namespace

class TestSingleInstance : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        // Every test runs with the check switched off; this one tests the check.
        qunsetenv("BRIVANE_NO_SINGLE_INSTANCE");
    }

    // Each row gives the arguments, the data section expected after the three header words, and
    // what reading it back yields. Every text ends with a zero byte and the list with one more, so
    // "ab", "c" gives ab\0c\0\0, 6 bytes, and an empty list gives a single zero byte.
    void recordBytes_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<QStringList>("readBack");

        QTest::newRow("two arguments") << QStringList{u"ab"_s, u"c"_s}
                                       << QByteArray("ab\0c\0\0", 6)
                                       << QStringList{u"ab"_s, u"c"_s};
        QTest::newRow("none") << QStringList{} << QByteArray("\0", 1) << QStringList{};
        QTest::newRow("utf-8 text") << QStringList{u"caff\u00e8 latte"_s}
                                    << QByteArray("caff\xc3\xa8 latte\0\0", 14)
                                    << QStringList{u"caff\u00e8 latte"_s};
        // An empty text encodes as a lone zero byte, which reads as the end of the list, so "b" is
        // never reached.
        QTest::newRow("walk stops at the first empty text")
            << QStringList{u"a"_s, QString(), u"b"_s} << QByteArray("a\0\0b\0\0", 6)
            << QStringList{u"a"_s};
    }

    void recordBytes()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QByteArray, data);
        QFETCH(QStringList, readBack);

        const QByteArray message = handoff::copyDataMessage(arguments);
        // The message is two fixed words, the data byte count, then the data; for the "none" row
        // that is 12 + 1 = 13 bytes.
        QCOMPARE(message, word(0x4A) + word(0xDE1F1DAB) + word(quint32(data.size())) + data);

        const handoff::Message read = handoff::readMessage(message);
        QCOMPARE(read.status, handoff::Message::Status::Complete);
        // consumed covers the whole message, so no bytes are left over to be read as the start of
        // a next message on the same stream.
        QCOMPARE(read.consumed, message.size());
        QVERIFY(read.validRecord);
        QCOMPARE(read.arguments, readBack);
        // Any shorter prefix is still waiting for bytes.
        QCOMPARE(handoff::readMessage(message.chopped(1)).status, handoff::Message::Status::Incomplete);
    }

    // An empty argument list still hands off, but the primary then emits only activation.
    void secondStartHandsOffAndEnds_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("events");

        const QStringList both{u"arguments"_s, u"activation"_s};
        QTest::newRow("CONTROL") << QStringList{u"CONTROL"_s} << both;
        QTest::newRow("several") << QStringList{u"two words"_s, u"\u00e8"_s,
                                                u"--x"_s}
                                 << both;
        QTest::newRow("no arguments: activation only") << QStringList{}
                                                       << QStringList{u"activation"_s};
    }

    void secondStartHandsOffAndEnds()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, events);

        const test::WindowHome home;
        SingleInstance running(home.path());
        // On this private home no other copy exists, so start must give Primary; the child then
        // finds this instance's socket.
        QCOMPARE(running.start({}), SingleInstance::Role::Primary);
        Heard heard(running);

        QCOMPARE(runSecondStart(home, arguments), kStatusSecondary);
        // QTRY is needed because the signals fire from this process's event loop and may land just
        // after the child has ended.
        QTRY_COMPARE(heard.events, events);
        if (!arguments.isEmpty())
            QCOMPARE(heard.arguments, QList<QStringList>{arguments});
        QVERIFY(heard.refusals.isEmpty());

        // The running copy keeps answering later starts.
        QCOMPARE(runSecondStart(home, {u"again"_s}), kStatusSecondary);
        // The "again" start adds two more events, arguments then activation.
        QTRY_COMPARE(heard.events.size(), events.size() + 2);
    }

    void crashedCopyDoesNotStopNextStart()
    {
        const test::WindowHome home;
        QProcess crashed;
        startChild(crashed, home, "serve", {});
        // Waits for either the child's line or its end, so a child that fails early shows up in
        // the compare below rather than as a timeout.
        QTRY_VERIFY_WITH_TIMEOUT(crashed.canReadLine() || crashed.state() == QProcess::NotRunning, kChildWaitMs);
        QCOMPARE(crashed.readLine(), QByteArray("primary\n"));
        crashed.kill();
        QVERIFY(crashed.waitForFinished());
        // The leftover socket file is the condition under test; without it the check below would
        // prove nothing about stale sockets.
        QVERIFY2(QFileInfo::exists(SingleInstance::serverNameFor(home.path())), "the killed copy left its socket behind");

        SingleInstance next(home.path());
        QCOMPARE(next.start({u"x"_s}), SingleInstance::Role::Primary);
        Heard heard(next);
        QCOMPARE(runSecondStart(home, {u"after"_s}), kStatusSecondary);
        QTRY_COMPARE(heard.arguments, QList<QStringList>{{u"after"_s}});
    }

    // Each row is written raw to a primary. answered tells whether a four-byte answer must come
    // back, and refusals how many handOffRefused signals the row must cause.
    void malformedRecordsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<bool>("answered");
        QTest::addColumn<int>("refusals");

        QTest::newRow("wrong tag") << handoff::copyDataMessage({u"x"_s}, 0x12345678u) << true << 1;
        QTest::newRow("data not closed by a zero byte")
            << word(0x4A) + word(0xDE1F1DAB) + word(3) + QByteArray("abc") << true << 1;
        QTest::newRow("no data") << word(0x4A) + word(0xDE1F1DAB) + word(0) << true << 1;
        QTest::newRow("byte count too large")
            << word(0x4A) + word(0xDE1F1DAB) + word(0xFFFFFFF0u) + QByteArray("x\0\0", 3) << true << 1;
        // A first word other than the one copyDataMessage writes is answered with a refusal but
        // emits no handOffRefused.
        QTest::newRow("unknown message") << word(7) + QByteArray(64, 'z') << true << 0;
        // Fourteen bytes are the 12 header bytes plus 2 of the data, so the primary keeps waiting
        // for the rest and sends no answer.
        QTest::newRow("cut short") << handoff::copyDataMessage({u"abcdef"_s}).left(14) << false
                                   << 0;
    }

    void malformedRecordsAreRefused()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(bool, answered);
        QFETCH(int, refusals);

        const test::WindowHome home;
        SingleInstance running(home.path());
        QCOMPARE(running.start({}), SingleInstance::Role::Primary);
        Heard heard(running);

        QLocalSocket client;
        client.connectToServer(SingleInstance::serverNameFor(home.path()));
        QVERIFY(client.waitForConnected());
        client.write(bytes);
        client.flush();
        if (answered) {
            // The answer is a single four-byte word, so the test waits until all four bytes are
            // there.
            QTRY_VERIFY(client.bytesAvailable() >= 4);
            QCOMPARE(handoff::answerFromBytes(client.read(4)), handoff::kRefused);
        }
        client.disconnectFromServer();

        // Still alive and still answering: a good start after the bad one.
        QCOMPARE(runSecondStart(home, {u"good"_s}), kStatusSecondary);
        QTRY_COMPARE(heard.events, (QStringList{u"arguments"_s, u"activation"_s}));
        QCOMPARE(heard.arguments, QList<QStringList>{{u"good"_s}});
        // QStringList(n, text) repeats the refusal text n times, so rows with zero refusals expect
        // an empty list.
        QCOMPARE(heard.refusals, QStringList(refusals, u"Invalid data structure passed in WM_COPYDATA"_s));
    }

    // Covers three ways a start finds no copy that accepts: a server that answers 0, a server that
    // reads but never answers, and a child with the check switched off while a real primary runs.
    // Each must leave the child standalone.
    void startGoesOnWhenNotAccepted_data()
    {
        QTest::addColumn<QString>("runningCopy");
        QTest::newRow("answers 0") << u"refuses"_s;
        QTest::newRow("never answers") << u"frozen"_s;
        QTest::newRow("check switched off") << u"real"_s;
    }

    void startGoesOnWhenNotAccepted()
    {
        QFETCH(QString, runningCopy);

        const test::WindowHome home;
        // fake listens under the name a real copy would use, standing in for a running copy that
        // does not accept.
        QLocalServer fake;
        SingleInstance real(home.path());
        // Only the "real" row starts real; in the other rows real stays unstarted, and Heard on it
        // must stay empty either way.
        if (runningCopy == QLatin1String("real")) {
            QCOMPARE(real.start({}), SingleInstance::Role::Primary);
        } else {
            QVERIFY(fake.listen(SingleInstance::serverNameFor(home.path())));
            const bool answers = runningCopy == QLatin1String("refuses");
            connect(&fake, &QLocalServer::newConnection, &fake, [&fake, answers] {
                QLocalSocket* socket = fake.nextPendingConnection();
                connect(socket, &QLocalSocket::readyRead, socket, [socket, answers] {
                    socket->readAll();
                    // answerBytes(0) is an answer the child must not take as accepted.
                    if (answers)
                        socket->write(handoff::answerBytes(0));
                });
            });
        }
        Heard heard(real);

        // Only the "real" row switches the check off in the child, so the real primary must hear
        // nothing.
        QCOMPARE(runSecondStart(home, {u"CONTROL"_s}, runningCopy == QLatin1String("real")),
                 kStatusStandalone);
        QVERIFY(heard.events.isEmpty());
    }
};

// The same executable is both test runner and child: when BRIVANE_TEST_CHILD is set, it runs
// runChild with its own application and runs no tests.
int main(int argc, char* argv[])
{
    const QByteArray child = qgetenv("BRIVANE_TEST_CHILD");
    if (!child.isEmpty())
        return runChild(argc, argv, child);
    QCoreApplication app(argc, argv);
    TestSingleInstance test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_singleinstance_gui.moc"
