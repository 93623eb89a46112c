#include "store/Archive.h"
#include "store/ChangeWatch.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"

#include <QSet>
#include <QSignalSpy>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

// The change watch tells what other connections commit to the archive,
// never what its own connection writes.
class TestChangeWatch : public QObject
{
    Q_OBJECT

private:
    static bool run(const QSqlDatabase& db, const QString& statement)
    {
        QSqlQuery query(db);
        if (query.exec(statement))
            return true;
        qWarning("%s", qPrintable(query.lastError().text()));
        return false;
    }

    // Polls (the clock's work) until the other connection's change of the
    // groups table, written last, has been told; everything told on the way
    // is gathered.
    static QSet<QString> toldUntilMarker(store::ChangeWatch& watch, const QSignalSpy& changed)
    {
        QSet<QString> told;
        const auto gather = [&] {
            watch.poll();
            told.clear();
            for (const QList<QVariant>& signal : changed)
                for (const QString& table : signal.first().toStringList())
                    told.insert(table);
            return told.contains(u"brcat80"_s);
        };
        if (!QTest::qWaitFor(gather, 10000))
            qWarning("the change of the groups table was never told");
        return told;
    }

private Q_SLOTS:
    void anotherConnectionsCommitIsTold_data()
    {
        test::addEngineColumn();
        QTest::addColumn<QStringList>("ownStatements");
        QTest::addColumn<QStringList>("otherStatements");
        QTest::addColumn<QStringList>("told");
        const QString toDo =
            u"INSERT INTO BRtod63 (id, note, priority, flag, percento) VALUES ('x', '', 1, 'N', 0)"_s;
        const QString contact = u"INSERT INTO BRcon63 (ragsoc) VALUES ('Anna')"_s;
        for (test::Engine engine : test::testEngines()) {
            test::newEngineRow(engine, "nothing written") << QStringList() << QStringList() << QStringList();
            test::newEngineRow(engine, "own write") << QStringList{toDo} << QStringList() << QStringList();
            test::newEngineRow(engine, "own rolled back write")
                << QStringList{u"BEGIN"_s, toDo, u"ROLLBACK"_s} << QStringList() << QStringList();
            test::newEngineRow(engine, "another connection's commit")
                << QStringList() << QStringList{toDo} << QStringList{u"brtod63"_s};
            test::newEngineRow(engine, "another connection's transaction of two tables")
                << QStringList() << QStringList{u"BEGIN"_s, toDo, contact, u"COMMIT"_s}
                << QStringList{u"brcon63"_s, u"brtod63"_s};
            test::newEngineRow(engine, "another connection's rollback")
                << QStringList() << QStringList{u"BEGIN"_s, toDo, u"ROLLBACK"_s} << QStringList();
        }
    }
    // SQLite cannot tell which table changed: every table is named, once,
    // when another connection committed anything. The server names the
    // tables. Neither tells the watched connection's own writes.
    void anotherConnectionsCommitIsTold()
    {
        QFETCH(test::Engine, engine);
        QFETCH(QStringList, ownStatements);
        QFETCH(QStringList, otherStatements);
        QFETCH(QStringList, told);
        test::TestArchive archive(engine);
        store::ChangeWatch watch;
        QSignalSpy changed(&watch, &store::ChangeWatch::changed);
        watch.watch(archive.db());
        QVERIFY(watch.isWatching());
        watch.poll();
        store::Archive other(u"other_machine"_s);
        QVERIFY(archive.openAgain(other));
        for (const QString& statement : otherStatements)
            QVERIFY(run(other.database(), statement));
        for (const QString& statement : ownStatements)
            QVERIFY(run(archive.db(), statement));
        if (!archive.isServer()) {
            // Read on the clock: known at once.
            watch.poll();
            QCOMPARE(changed.size(), told.isEmpty() ? 0 : 1);
            if (!told.isEmpty())
                QCOMPARE(changed.first().first().toStringList(), store::ChangeWatch::archiveTables());
            watch.poll();
            QCOMPARE(changed.size(), told.isEmpty() ? 0 : 1);
        }
        // The other connection's last change marks the end of what is told.
        QVERIFY(run(other.database(), u"INSERT INTO BRcat80 (id, sezione) VALUES ('Friends', 'C')"_s));
        const QStringList all = store::ChangeWatch::archiveTables();
        QSet<QString> expected = archive.isServer() ? QSet<QString>(told.cbegin(), told.cend())
                                                    : QSet<QString>(all.cbegin(), all.cend());
        expected.insert(u"brcat80"_s);
        QCOMPARE(toldUntilMarker(watch, changed), expected);
    }

    // After the server connection was lost and opened again, the next
    // second of the clock listens again and tells every table (what changed
    // meanwhile went unheard); later changes are told as before.
    void serverReconnectionListensAgain()
    {
        if (!test::testEngines().contains(test::Engine::Postgres))
            QSKIP("the run leaves the server out (BRIVANE_TEST_ENGINES=sqlite)");
        test::TestArchive archive(test::Engine::Postgres);
        store::ChangeWatch watch;
        QSignalSpy changed(&watch, &store::ChangeWatch::changed);
        watch.watch(archive.db());
        QVERIFY(archive.archive().reconnect());
        watch.poll();
        QCOMPARE(changed.size(), 1);
        QCOMPARE(changed.first().first().toStringList(), store::ChangeWatch::archiveTables());
        changed.clear();
        store::Archive other(u"other_machine"_s);
        QVERIFY(archive.openAgain(other));
        QVERIFY(run(other.database(), u"INSERT INTO BRcat80 (id, sezione) VALUES ('Friends', 'C')"_s));
        QCOMPARE(toldUntilMarker(watch, changed), QSet<QString>{u"brcat80"_s});
    }

    // A watch that stopped says nothing more.
    void stoppedWatchIsSilent_data() { test::engineRows(); }
    void stoppedWatchIsSilent()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        store::ChangeWatch watch;
        QSignalSpy changed(&watch, &store::ChangeWatch::changed);
        watch.watch(archive.db());
        watch.stop();
        QVERIFY(!watch.isWatching());
        {
            store::Archive other(u"other_machine"_s);
            QVERIFY(archive.openAgain(other));
            QVERIFY(run(
                other.database(),
                u"INSERT INTO BRtod63 (id, note, priority, flag, percento) VALUES ('x', '', 1, 'N', 0)"_s));
        }
        watch.poll();
        QCoreApplication::processEvents();
        QCOMPARE(changed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestChangeWatch)
#include "tst_change_watch.moc"
