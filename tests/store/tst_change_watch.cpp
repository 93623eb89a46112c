#include "store/Archive.h"
#include "store/ChangeWatch.h"
#include "support/TestArchive.h"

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

private Q_SLOTS:
    void anotherConnectionsCommitIsTold_data()
    {
        QTest::addColumn<QStringList>("ownStatements");
        QTest::addColumn<QStringList>("otherStatements");
        QTest::addColumn<bool>("told");
        const QString insert =
            u"INSERT INTO BRtod63 (id, note, priority, flag, percento) VALUES ('x', '', 1, 'N', 0)"_s;
        QTest::newRow("nothing written") << QStringList() << QStringList() << false;
        QTest::newRow("own write") << QStringList{insert} << QStringList() << false;
        QTest::newRow("own rolled back write")
            << QStringList{u"BEGIN"_s, insert, u"ROLLBACK"_s} << QStringList() << false;
        QTest::newRow("another connection's commit") << QStringList() << QStringList{insert} << true;
        QTest::newRow("another connection's rollback")
            << QStringList() << QStringList{u"BEGIN"_s, insert, u"ROLLBACK"_s} << false;
    }
    void anotherConnectionsCommitIsTold()
    {
        QFETCH(QStringList, ownStatements);
        QFETCH(QStringList, otherStatements);
        QFETCH(bool, told);
        test::TestArchive archive;
        store::ChangeWatch watch;
        QSignalSpy changed(&watch, &store::ChangeWatch::changed);
        watch.watch(archive.db());
        QVERIFY(watch.isWatching());
        watch.poll();
        {
            store::Archive other(u"other_machine"_s);
            QVERIFY(other.open(archive.folder()));
            for (const QString& statement : otherStatements)
                QVERIFY(run(other.database(), statement));
        }
        for (const QString& statement : ownStatements)
            QVERIFY(run(archive.db(), statement));
        watch.poll();
        QCoreApplication::processEvents();
        if (told) {
            QCOMPARE(changed.size(), 1);
            QCOMPARE(changed.first().first().toStringList(), store::ChangeWatch::archiveTables());
        } else {
            QCOMPARE(changed.size(), 0);
        }
        // Told once: the next second brings nothing new.
        watch.poll();
        QCOMPARE(changed.size(), told ? 1 : 0);
    }

    // A watch that stopped says nothing more.
    void stoppedWatchIsSilent()
    {
        test::TestArchive archive;
        store::ChangeWatch watch;
        QSignalSpy changed(&watch, &store::ChangeWatch::changed);
        watch.watch(archive.db());
        watch.stop();
        QVERIFY(!watch.isWatching());
        {
            store::Archive other(u"other_machine"_s);
            QVERIFY(other.open(archive.folder()));
            QVERIFY(run(
                other.database(),
                u"INSERT INTO BRtod63 (id, note, priority, flag, percento) VALUES ('x', '', 1, 'N', 0)"_s));
        }
        watch.poll();
        QCOMPARE(changed.size(), 0);
    }
};

QTEST_GUILESS_MAIN(TestChangeWatch)
#include "tst_change_watch.moc"
