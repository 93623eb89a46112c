#pragma once

#include "store/Archive.h"
#include "store/Schema.h"
#include "store/ServerAddress.h"
#include "support/TestEngine.h"

#include <QSqlDatabase>
#include <QTemporaryDir>

namespace brivane::test {

// A fresh archive with every table, removed afterwards: an SQLite file in a
// temporary folder, or a schema of its own on the run's PostgreSQL server
// (so tests running at once never see each other's rows). The temporary
// folder exists for both: it is the machine's own archive folder.
class TestArchive
{
public:
    explicit TestArchive(Engine engine = Engine::Sqlite);
    // Without the schema step: an empty archive (no tables) to create or
    // upgrade by hand.
    TestArchive(Engine engine, bool withTables);
    ~TestArchive();
    Q_DISABLE_COPY_MOVE(TestArchive)

    QSqlDatabase db() const { return m_archive.database(); }
    QString folder() const { return m_dir.path(); }
    const store::SchemaResult& schema() const { return m_schema; }
    store::Archive& archive() { return m_archive; }
    Engine engine() const { return m_engine; }
    bool isServer() const { return m_engine == Engine::Postgres; }
    // The server address of this archive's schema (server archives only).
    const store::ServerAddress& address() const { return *m_address; }
    QString schemaName() const { return m_schemaName; }

    // Opens `other` on the same archive (another program's connection).
    bool openAgain(store::Archive& other, QString* error = nullptr, bool readOnly = false) const;
    // Runs a statement on a connection of the test's own beside the archive
    // (as root of the schema); fails the test binary when it fails.
    void runAside(const QString& statement) const;

private:
    void open(bool withTables);

    Engine m_engine;
    QTemporaryDir m_dir;
    store::Archive m_archive;
    store::SchemaResult m_schema;
    std::optional<store::ServerAddress> m_address;
    QString m_schemaName;
    QString m_adminConnection;
};

} // namespace brivane::test
