/*
 * Checks ServerFields (host, port, database and user) against the postgresql URI it writes and
 * reads back. It also checks the message naming the first missing field, and ServerProbe's failure
 * message when no server listens at the address.
 */
#include "store/ServerAddress.h"

#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using brivane::store::ServerFields;
using brivane::store::ServerProbe;

class TestServerAddress : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The address written for the fields is the one libpq reads back.
    void addressOfTheFields_data()
    {
        QTest::addColumn<QString>("host");
        QTest::addColumn<int>("port");
        QTest::addColumn<QString>("database");
        QTest::addColumn<QString>("user");
        QTest::addColumn<QString>("uri");
        // The default port 5432 is left out of the URI; any other port follows the host.
        QTest::newRow("name, default port")
            << u"db.office.lan"_s << 5432 << u"brivane"_s << u"anna"_s << u"postgresql://anna@db.office.lan/brivane"_s;
        QTest::newRow("address and port")
            << u"192.168.1.20"_s << 5433 << u"agenda"_s << u"anna"_s << u"postgresql://anna@192.168.1.20:5433/agenda"_s;
        // An IPv6 address is wrapped in brackets, and an empty user writes no user part.
        QTest::newRow("IPv6") << u"::1"_s << 5432 << u"brivane"_s << u""_s << u"postgresql://[::1]/brivane"_s;
        // A host starting with a slash is a socket folder: it moves into the host query parameter
        // together with the port, and the authority stays empty.
        QTest::newRow("socket folder")
            << u"/var/run/postgresql"_s << 5433 << u"brivane"_s << u"anna"_s
            << u"postgresql://anna@/brivane?host=/var/run/postgresql&port=5433"_s;
        // The @, space and slash inside names are percent-encoded, so they cannot split the URI.
        QTest::newRow("signs in names")
            << u"db"_s << 5432 << u"my agenda/2027"_s << u"anna@home"_s
            << u"postgresql://anna%40home@db/my%20agenda%2F2027"_s;
    }
    void addressOfTheFields()
    {
        QFETCH(QString, host);
        QFETCH(int, port);
        QFETCH(QString, database);
        QFETCH(QString, user);
        QFETCH(QString, uri);
        const ServerFields fields{host, port, database, user};
        QCOMPARE(fields.uri(), uri);
        // fromUri must give back every field unchanged, including the default port that the URI
        // leaves out.
        const ServerFields back = ServerFields::fromUri(uri);
        QCOMPARE(back.host, host);
        QCOMPARE(back.port, port);
        QCOMPARE(back.database, database);
        QCOMPARE(back.user, user);
    }

    void missingFields()
    {
        // The server name is checked first. A database of only a space counts as missing, and an
        // empty result means nothing is missing.
        QCOMPARE(ServerFields({u""_s, 5432, u"brivane"_s, {}}).missing(), u"the server's name or address"_s);
        QCOMPARE(ServerFields({u"db"_s, 5432, u" "_s, {}}).missing(), u"the database"_s);
        QCOMPARE(ServerFields({u"db"_s, 5432, u"brivane"_s, {}}).missing(), QString());
        // A plain path is not a server URI and yields no host.
        QCOMPARE(ServerFields::fromUri(u"/home/anna/archive"_s).host, QString());
    }

    // No server listens on an empty socket folder: the probe says why.
    void probeOfNoServer()
    {
        QTemporaryDir nowhere;
        // The temporary folder serves as a socket folder where nothing listens, and the message
        // must name it.
        const ServerProbe probe = ServerProbe::run(ServerFields{nowhere.path(), 5432, u"brivane"_s, {}}.uri());
        QCOMPARE(probe.outcome, ServerProbe::Outcome::Failed);
        QVERIFY2(probe.message.startsWith(u"I can not reach the server: "_s) && probe.message.contains(nowhere.path()),
                 qPrintable(probe.message));
    }
};

QTEST_GUILESS_MAIN(TestServerAddress)
#include "tst_server_address.moc"
