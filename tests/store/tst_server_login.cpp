/*
 * Checks ServerAddress parsing of postgresql URIs, and how ServerLogin finds a password. It first
 * tries libpq's own password file and service file, and otherwise asks through a callback, again
 * after each failure. init points PGPASSFILE and PGSERVICEFILE at files in a fresh temporary
 * folder, clears PGPASSWORD and sets a test keyring service, so no test sees a password stored
 * elsewhere. Connections go to the run's test server as the brivane_pw role, and connects()
 * succeeds only if the session runs as that role.
 */
#include "store/Archive.h"
#include "store/ServerAddress.h"
#include "store/ServerLogin.h"
#include "support/TestEngine.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

namespace {

// This is the password of brivane_pw on the test server; the tests write it to libpq's files or
// type it as an answer.
constexpr auto kPassword = "brivane-test-password";

// The run's server as its password role (the cluster checks its password).
store::ServerAddress passwordAddress()
{
    // Swaps the user in the run's server URI from brivane to brivane_pw. If the result does not
    // parse, qFatal stops the whole run.
    QString uri = test::serverUri();
    uri.replace(u"://brivane@"_s, u"://brivane_pw@"_s);
    const auto address = store::ServerAddress::parse(uri);
    if (!address)
        qFatal("bad test server address %s", qPrintable(uri));
    return *address;
}

bool connects(const store::ServerAddress& address, const QString& password, QString* error)
{
    // Returns true only if the login works and SELECT current_user gives brivane_pw, so a
    // connection as any other role fails the check.
    store::Archive archive(u"login_probe"_s);
    QTemporaryDir local;
    if (!archive.openServer(address, local.path(), error, false, password))
        return false;
    QSqlQuery query(archive.database());
    return query.exec(u"SELECT current_user"_s) && query.next() && query.value(0).toString() == u"brivane_pw"_s;
}

} // namespace

class TestServerLogin : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QTest runs init before every test, so each test gets a new folder; resetting the pointer
    // deletes the previous folder and its files.
    void init()
    {
        // Only the files each test writes: never the user's own.
        m_home.reset(new QTemporaryDir);
        qputenv("PGPASSFILE", QFile::encodeName(m_home->filePath(u"pgpass"_s)));
        qputenv("PGSERVICEFILE", QFile::encodeName(m_home->filePath(u"pg_service.conf"_s)));
        // Unset so that a password in the environment cannot make a test pass.
        qunsetenv("PGPASSWORD");
        store::ServerLogin::setKeyringService(u"Brivane Organizer tests"_s);
    }

    void addressesAreParsedByLibpq_data()
    {
        QTest::addColumn<QString>("uri");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<QString>("refusal");
        // The display text keeps the socket folder as its host parameter.
        QTest::newRow("socket folder") << u"postgresql://ann@/organizer?host=/run/pg"_s
                                       << u"postgresql://ann@/organizer?host=/run/pg"_s << QString();
        QTest::newRow("host and port") << u"postgres://ann@db.example.org:5433/organizer?sslmode=require"_s
                                       << u"postgresql://ann@db.example.org:5433/organizer"_s << QString();
        // The display text shows percent escapes decoded.
        QTest::newRow("percent-encoded") << u"postgresql://ann%40home@db/org%20anizer"_s
                                         << u"postgresql://ann@home@db/org anizer"_s << QString();
        // A password in the URI is refused, and the error must not repeat it.
        QTest::newRow("password refused") << u"postgresql://ann:secret@db/organizer"_s << QString()
                                          << u"Net.txt must not hold the password"_s;
        // libpq's own parser rejects the unknown parameter, and its message reaches the error.
        QTest::newRow("libpq refuses") << u"postgresql://ann@db/organizer?nosuchkeyword=1"_s << QString()
                                       << u"invalid URI query parameter"_s;
    }
    void addressesAreParsedByLibpq()
    {
        QFETCH(QString, uri);
        QFETCH(QString, shown);
        QFETCH(QString, refusal);
        // isServerLine accepts every row, including the ones parse refuses.
        QVERIFY(store::ServerAddress::isServerLine(uri));
        QString error;
        const auto address = store::ServerAddress::parse(uri, &error);
        if (!refusal.isEmpty()) {
            QVERIFY(!address);
            QVERIFY2(error.contains(refusal), qPrintable(error));
            QVERIFY2(!error.contains(u"secret"_s), "a refusal never shows the password");
            return;
        }
        QVERIFY2(address, qPrintable(error));
        QCOMPARE(address->displayText(), shown);
    }

    void libpqsOwnPasswordFileNeedsNoQuestion()
    {
        const store::ServerAddress address = passwordAddress();
        // With no password file the role needs a password; once a matching pgpass line exists,
        // probe reports that nothing is needed.
        QCOMPARE(store::ServerLogin::probe(address), store::ServerLogin::Need::Password);
        QFile passfile(m_home->filePath(u"pgpass"_s));
        QVERIFY(passfile.open(QIODevice::WriteOnly));
        passfile.write("*:*:*:brivane_pw:" + QByteArray(kPassword) + "\n");
        passfile.close();
        // libpq ignores a password file that group or others can read, so the file is made
        // owner-only.
        QVERIFY(passfile.setPermissions(QFile::ReadOwner | QFile::WriteOwner));
        QCOMPARE(store::ServerLogin::probe(address), store::ServerLogin::Need::Nothing);

        int asked = 0;
        store::ServerLogin login([&asked](const QString&, const QString&) {
            ++asked;
            return std::optional<store::ServerLogin::Answer>();
        });
        // Because libpq finds the password itself, passwordFor returns an empty string and never
        // calls the question.
        QCOMPARE(login.passwordFor(address), QString());
        QCOMPARE(asked, 0);
        QString error;
        QVERIFY2(connects(address, QString(), &error), qPrintable(error));
    }

    void serviceFileNamesTheServer()
    {
        const store::ServerAddress base = passwordAddress();
        QFile services(m_home->filePath(u"pg_service.conf"_s));
        QVERIFY(services.open(QIODevice::WriteOnly));
        // The service entry supplies host, database, user and password, so the URI only has to
        // name the service.
        services.write("[organizer]\nhost=" + base.host().toUtf8() + "\ndbname=brivane\nuser=brivane_pw\npassword=" +
                       QByteArray(kPassword) + "\n");
        services.close();
        const auto address = store::ServerAddress::parse(u"postgresql://?service=organizer"_s);
        QVERIFY(address);
        QCOMPARE(store::ServerLogin::probe(*address), store::ServerLogin::Need::Nothing);
        QString error;
        QVERIFY2(connects(*address, QString(), &error), qPrintable(error));
    }

    // Without libpq's own sources and without a keyring service (none runs
    // here) the user is asked, again after a wrong password; ticking "keep"
    // where no keyring answers changes nothing but the next start's question.
    void userIsAskedUntilThePasswordWorks()
    {
        const store::ServerAddress address = passwordAddress();
        QStringList failures;
        QStringList servers;
        // The first answer is wrong and the second is right, and both tick keep; the callback
        // records what it is shown each time.
        store::ServerLogin login([&](const QString& server, const QString& failure) {
            servers << server;
            failures << failure;
            const QString typed = failures.size() == 1 ? u"wrong"_s : QLatin1String(kPassword);
            return std::optional(store::ServerLogin::Answer{typed, true});
        });
        const QString password = login.passwordFor(address);
        QCOMPARE(password, QLatin1String(kPassword));
        QCOMPARE(failures.size(), 2);
        // The first question carries no failure text; the second carries the server's
        // authentication error.
        QVERIFY(failures.at(0).isEmpty());
        QVERIFY2(failures.at(1).contains(u"password authentication failed"_s), qPrintable(failures.at(1)));
        QCOMPARE(servers.at(0), address.displayText());
        QString error;
        QVERIFY2(connects(address, password, &error), qPrintable(error));
        // Without the password the connection fails, because keep stored nothing where no keyring
        // answered.
        QVERIFY(!connects(address, QString(), &error));
        QVERIFY2(error.contains(u"no password supplied"_s), qPrintable(error));
    }

    void cancelledQuestionConnectsWithout()
    {
        const store::ServerAddress address = passwordAddress();
        // The callback cancels by returning no Answer, and passwordFor then gives an empty
        // password.
        store::ServerLogin login([](const QString&, const QString&) { return std::optional<store::ServerLogin::Answer>(); });
        QCOMPARE(login.passwordFor(address), QString());
    }

private:
    // Holds the temporary folder for libpq's files; init replaces it before each test.
    std::unique_ptr<QTemporaryDir> m_home;
};

QTEST_GUILESS_MAIN(TestServerLogin)
#include "tst_server_login.moc"
