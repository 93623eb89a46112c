#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QTest>

namespace brivane::test {

// The engine a test archive lives on. A test that includes this header runs
// with the build's throwaway PostgreSQL cluster (CTest starts it first and
// stops it after the last such test) and finds it through
// BRIVANE_TEST_PG_URI.
enum class Engine { Sqlite, Postgres };

QString engineName(Engine engine);

// The engines a run covers: both. BRIVANE_TEST_ENGINES=sqlite is the one
// explicit way to leave the server out (said on stderr once); a run without
// BRIVANE_TEST_PG_URI fails its server rows instead of skipping them.
QList<Engine> testEngines();

// The engine as the first column of a _data() table:
//     test::addEngineColumn();
//     QTest::addColumn<int>("days");
//     for (test::Engine engine : test::testEngines())
//         test::newEngineRow(engine, "one week") << 7;
// and in the test: QFETCH(test::Engine, engine); test::TestArchive archive(engine);
void addEngineColumn();
QTestData& newEngineRow(Engine engine, const char* name);
// A table with the engine column only: one row per engine.
void engineRows();

// The run's server (BRIVANE_TEST_PG_URI); ends the test binary with a
// message that says how to give it when it is not set.
QString serverUri();

} // namespace brivane::test

Q_DECLARE_METATYPE(brivane::test::Engine)
