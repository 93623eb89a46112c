/*
 * Builds a throwaway archive for one test and removes it afterwards. The constructor names the
 * archive's connection, then open() picks the engine. For PostgreSQL it creates a schema of its
 * own over a separate admin connection and opens the archive inside that schema; for SQLite it
 * opens the archive in the temporary folder. It can then run the schema creation and upgrade. The
 * destructor closes the archive before it drops the schema through the still-open admin
 * connection. Any setup failure ends the whole test binary through qFatal rather than failing one
 * test.
 */
#include "support/TestArchive.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

namespace brivane::test {

namespace {

int nextNumber()
{
    // One counter serves both the archive connection names and the schema and admin names, so
    // every call in the process gets a new number; for example, the first archive is
    // test_archive_1 and its schema t_<pid>_2.
    static int counter = 0;
    return ++counter;
}

} // namespace

TestArchive::TestArchive(Engine engine) : TestArchive(engine, true) {}

TestArchive::TestArchive(Engine engine, bool withTables)
    : m_engine(engine), m_archive(u"test_archive_%1"_s.arg(nextNumber()))
{
    open(withTables);
}

void TestArchive::open(bool withTables)
{
    QString error;
    if (m_engine == Engine::Postgres) {
        const std::optional<store::ServerAddress> server = store::ServerAddress::parse(serverUri(), &error);
        if (!server)
            qFatal("BRIVANE_TEST_PG_URI: %s", qPrintable(error));
        // A schema of this archive's own, made on a connection of the test's.
        const int number = nextNumber();
        // The process id keeps schemas apart between test binaries sharing the server; the number
        // keeps them apart within one binary.
        m_schemaName = u"t_%1_%2"_s.arg(QCoreApplication::applicationPid()).arg(number);
        m_adminConnection = u"test_admin_%1"_s.arg(number);
        {
            QSqlDatabase admin = QSqlDatabase::addDatabase(u"QPSQL"_s, m_adminConnection);
            server->applyTo(admin);
            if (!admin.open())
                qFatal("cannot connect to the test server %s: %s", qPrintable(server->displayText()),
                       qPrintable(admin.lastError().text()));
            QSqlQuery create(admin);
            if (!create.exec(u"CREATE SCHEMA "_s + m_schemaName))
                qFatal("cannot create the test schema %s: %s", qPrintable(m_schemaName),
                       qPrintable(create.lastError().text()));
        }
        // The schema-bound address is kept so that openAgain and runAside reach the same schema.
        m_address = server->inSchema(m_schemaName);
        if (!m_archive.openServer(*m_address, m_dir.path(), &error))
            qFatal("cannot open test archive: %s", qPrintable(error));
    } else if (!m_archive.open(m_dir.path(), &error)) {
        qFatal("cannot open test archive: %s", qPrintable(error));
    }
    // Without tables the archive is open but empty, ready for a test to create or upgrade it by
    // hand.
    if (!withTables)
        return;
    // Both folder arguments are the temporary folder; the result is kept in m_schema for schema().
    store::Schema schema(m_archive.database(), m_dir.path(), m_dir.path());
    if (!schema.createAndUpgrade(m_schema, &error))
        qFatal("cannot create test archive: %s", qPrintable(error));
}

TestArchive::~TestArchive()
{
    // The archive's own connection closes first, so the schema is not dropped under an open
    // session of the archive.
    m_archive.close();
    // An empty admin name marks an SQLite archive: there is no schema to drop, and the file goes
    // with m_dir.
    if (m_adminConnection.isEmpty())
        return;
    {
        // The block scope releases these handles before removeDatabase, which Qt wants so the
        // connection is no longer in use when removed.
        QSqlDatabase admin = QSqlDatabase::database(m_adminConnection, false);
        QSqlQuery drop(admin);
        if (!drop.exec(u"DROP SCHEMA "_s + m_schemaName + u" CASCADE"_s))
            qWarning("cannot drop the test schema %s: %s", qPrintable(m_schemaName),
                     qPrintable(drop.lastError().text()));
        admin.close();
    }
    QSqlDatabase::removeDatabase(m_adminConnection);
}

bool TestArchive::openAgain(store::Archive& other, QString* error, bool readOnly) const
{
    // m_address is set only for server archives, so it decides the engine here.
    if (m_address)
        return other.openServer(*m_address, m_dir.path(), error, readOnly);
    return readOnly ? other.openReadOnly(m_dir.path(), error) : other.open(m_dir.path(), error);
}

void TestArchive::runAside(const QString& statement) const
{
    if (!m_address) {
        QSqlQuery query(db());
        if (!query.exec(statement))
            qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
        return;
    }
    // On the server the statement runs on the admin connection, with search_path set so
    // unqualified table names resolve inside this archive's schema.
    QSqlDatabase admin = QSqlDatabase::database(m_adminConnection, false);
    QSqlQuery query(admin);
    if (!query.exec(u"SET search_path TO "_s + m_schemaName) || !query.exec(statement))
        qFatal("%s: %s", qPrintable(statement), qPrintable(query.lastError().text()));
}

} // namespace brivane::test
