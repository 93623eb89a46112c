/*
 * Decides which engines a run covers from the environment and fills QTest data tables with an
 * engine column. It also gives the PostgreSQL server address, ending the run when that address is
 * missing.
 */
#include "support/TestEngine.h"

#include <cstdio>

using namespace Qt::StringLiterals;

namespace brivane::test {

QString engineName(Engine engine)
{
    return engine == Engine::Postgres ? u"postgresql"_s : u"sqlite"_s;
}

QList<Engine> testEngines()
{
    // Only the exact value "sqlite", after trimming, narrows the run; any other value, empty
    // included, keeps both engines.
    if (qEnvironmentVariable("BRIVANE_TEST_ENGINES").trimmed() == u"sqlite"_s) {
        // Each data function calls this, so the static flag keeps the note to one line per
        // process.
        static bool told = false;
        if (!told) {
            std::fprintf(stderr, "BRIVANE_TEST_ENGINES=sqlite: the PostgreSQL rows of this run are left out\n");
            told = true;
        }
        return {Engine::Sqlite};
    }
    return {Engine::Sqlite, Engine::Postgres};
}

void addEngineColumn()
{
    QTest::addColumn<Engine>("engine");
}

QTestData& newEngineRow(Engine engine, const char* name)
{
    // Row names read like "postgresql: one week"; the engine fills the first column, so callers
    // stream the remaining columns after it.
    return QTest::addRow("%s: %s", qPrintable(engineName(engine)), name) << engine;
}

void engineRows()
{
    addEngineColumn();
    for (Engine engine : testEngines())
        QTest::newRow(qPrintable(engineName(engine))) << engine;
}

QString serverUri()
{
    const QString uri = qEnvironmentVariable("BRIVANE_TEST_PG_URI");
    // qFatal ends the process, so no server row can run against a missing server.
    if (uri.isEmpty())
        qFatal("no PostgreSQL server for the postgresql rows: run through ctest (fixture pg_cluster) or set "
               "BRIVANE_TEST_PG_URI (tests/support/pg-cluster.sh start DIR prints one); "
               "BRIVANE_TEST_ENGINES=sqlite leaves them out");
    return uri;
}

} // namespace brivane::test
