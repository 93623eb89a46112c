/*
 * Checks the repository that moves one-shot rows (flag O) between the live task table BRarc66 and
 * the repository table BRshot80. Each test builds a throwaway archive and fills it through
 * insertTask. It then takes snapshots with rowsOf and ids, ordered by codimp, so a deposit
 * followed by a take can be compared with the state before, column by column. The tests cover the
 * period rules, key preservation, the purge of deposited rows, rollback when either half of a move
 * fails, and the earliest one-shot date.
 */
#include "agenda/Purge.h"
#include "agenda/Repository.h"
#include "support/TestArchive.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;
using agenda::Repository;

namespace {

// Leaves codimp to the database and returns the key it handed out through lastInsertId. A failed
// insert only logs a warning, and the invalid id then converts to 0.
qint64 insertTask(const QSqlDatabase& db, const QString& flag, const QString& day, const QString& id,
                  const QString& dayofweek = u"Mon"_s)
{
    QSqlQuery query(db);
    // The :day placeholder fills both datefull and orario, so every sample row has its date in
    // both columns.
    query.prepare(u"INSERT INTO BRarc66 (flag, datefull, id, dayofweek, fatto, note, orario)"
                                 " VALUES (:flag, :day, :id, :dow, '2020-01-01', 'a note', :day)"_s);
    query.bindValue(u":flag"_s, flag);
    query.bindValue(u":day"_s, day);
    query.bindValue(u":id"_s, id);
    query.bindValue(u":dow"_s, dayofweek);
    if (!query.exec())
        qWarning("%s", qPrintable(query.lastError().text()));
    return query.lastInsertId().toLongLong();
}

// Every row of a table with all its columns, in key order.
QStringList rowsOf(const QSqlDatabase& db, const QString& table, const QString& where = QString())
{
    QStringList rows;
    QSqlQuery query(db);
    // The optional filter is pasted in as raw SQL. Ordering by codimp makes two snapshots equal
    // only when they hold the same keys with the same values. A NULL and an empty string both
    // render as an empty field.
    query.exec(u"SELECT * FROM "_s + table + (where.isEmpty() ? QString() : u" WHERE "_s + where)
               + u" ORDER BY codimp"_s);
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < query.record().count(); ++i)
            values << query.value(i).toString();
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

QStringList ids(const QSqlDatabase& db, const QString& table)
{
    QStringList result;
    QSqlQuery query(db);
    query.exec(u"SELECT id FROM "_s + table + u" ORDER BY codimp"_s);
    while (query.next())
        result << query.value(0).toString();
    return result;
}

// One-shot tasks on Jan 10, Feb 10 and Mar 10, a yearly task in February.
void fillSample(const QSqlDatabase& db)
{
    // Inserted into an empty archive, these rows take keys in this order, so mar holds the highest
    // key and ids() lists jan, feb, yearly, mar.
    insertTask(db, u"O"_s, u"2024-01-10"_s, u"jan"_s);
    insertTask(db, u"O"_s, u"2024-02-10"_s, u"feb"_s);
    insertTask(db, u"Y"_s, u"2024-02-11"_s, u"yearly"_s);
    insertTask(db, u"O"_s, u"2024-03-10"_s, u"mar"_s);
}

} // namespace

class TestRepository : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void depositMovesTheOneShotTasksOfThePeriod_data()
    {
        // The period includes both ends, and its bounds may come in either order. The yearly row
        // on 11 February is never deposited, so the last row, 11 to 20 February, moves nothing.
        QTest::addColumn<QDate>("a");
        QTest::addColumn<QDate>("b");
        QTest::addColumn<QStringList>("deposited");
        QTest::addColumn<QStringList>("left");
        const QStringList all{u"jan"_s, u"feb"_s, u"yearly"_s, u"mar"_s};
        QTest::newRow("From before To") << QDate(2024, 1, 10) << QDate(2024, 2, 10)
                                        << QStringList{u"jan"_s, u"feb"_s}
                                        << QStringList{u"yearly"_s, u"mar"_s};
        QTest::newRow("From after To") << QDate(2024, 2, 10) << QDate(2024, 1, 10)
                                       << QStringList{u"jan"_s, u"feb"_s}
                                       << QStringList{u"yearly"_s, u"mar"_s};
        QTest::newRow("one day") << QDate(2024, 3, 10) << QDate(2024, 3, 10) << QStringList{u"mar"_s}
                                 << QStringList{u"jan"_s, u"feb"_s, u"yearly"_s};
        QTest::newRow("no one-shot task in the period") << QDate(2024, 2, 11) << QDate(2024, 2, 20) << QStringList{} << all;
    }

    void depositMovesTheOneShotTasksOfThePeriod()
    {
        QFETCH(QDate, a);
        QFETCH(QDate, b);
        QFETCH(QStringList, deposited);
        QFETCH(QStringList, left);
        test::TestArchive archive;
        fillSample(archive.db());
        const QStringList before = rowsOf(archive.db(), u"BRarc66"_s);
        Repository repository(archive.db());
        QString error;
        // deposit returns how many rows it moved, such as 2 for 10 January to 10 February.
        QCOMPARE(repository.deposit(a, b, &error), int(deposited.size()));
        QCOMPARE(ids(archive.db(), u"BRshot80"_s), deposited);
        QCOMPARE(ids(archive.db(), u"BRarc66"_s), left);
        Repository::Counts counts;
        QVERIFY(repository.counts(counts));
        QCOMPARE(counts.deposited, int(deposited.size()));
        // Only the three O rows are counted, so inUse plus deposited is always 3 even though
        // BRarc66 starts with four rows.
        QCOMPARE(counts.inUse, 3 - int(deposited.size()));
        QCOMPARE(counts.total(), 3);

        // Taking the same period back restores every row as it was.
        QCOMPARE(repository.take(b, a, &error), int(deposited.size()));
        QCOMPARE(rowsOf(archive.db(), u"BRarc66"_s), before);
        QVERIFY(rowsOf(archive.db(), u"BRshot80"_s).isEmpty());
    }

    void keysAreKeptAndNeverHandedOutAgain()
    {
        test::TestArchive archive;
        fillSample(archive.db());
        const QStringList deposited = rowsOf(archive.db(), u"BRarc66"_s, u"id = 'mar'"_s);
        Repository repository(archive.db());
        QCOMPARE(repository.deposit(QDate(2024, 3, 1), QDate(2024, 3, 31)), 1);
        // The deposited task held the highest key; a new task must not get it.
        const qint64 fresh = insertTask(archive.db(), u"O"_s, u"2024-04-01"_s, u"new"_s);
        QCOMPARE(fresh, 5);
        // The repository row is identical to the live row it came from, key included.
        QCOMPARE(rowsOf(archive.db(), u"BRshot80"_s), deposited);
        QCOMPARE(repository.takeAll(), 1);
        QCOMPARE(rowsOf(archive.db(), u"BRarc66"_s, u"id = 'mar'"_s), deposited);
        // mar comes back with key 4, so it sorts before new, whose key is 5.
        QCOMPARE(ids(archive.db(), u"BRarc66"_s),
                 (QStringList{u"jan"_s, u"feb"_s, u"yearly"_s,
                              u"mar"_s, u"new"_s}));
    }

    void deleteAfterTasksEscapeThePurgeWhileDeposited()
    {
        test::TestArchive archive;
        // Uses X in dayofweek, the value the dialog writes for a one-shot saved with "delete
        // after" checked.
        insertTask(archive.db(), u"O"_s, u"2024-01-10"_s, u"once"_s,
                   u"X"_s);
        Repository repository(archive.db());
        QCOMPARE(repository.deposit(QDate(2024, 1, 1), QDate(2024, 1, 31)), 1);
        // While the row sits in BRshot80 the purge finds nothing to delete; once it is taken back,
        // the same purge date removes it.
        QCOMPARE(agenda::purgeExpiredOneShots(archive.db(), QDate(2024, 6, 1)), 0);
        QCOMPARE(ids(archive.db(), u"BRshot80"_s), QStringList{u"once"_s});
        QCOMPARE(repository.takeAll(), 1);
        QCOMPARE(agenda::purgeExpiredOneShots(archive.db(), QDate(2024, 6, 1)), 1);
    }

    void aFailedMoveMovesNothing()
    {
        test::TestArchive archive;
        fillSample(archive.db());
        // The copy succeeds, then the delete fails: the copy must not stay.
        QVERIFY(QSqlQuery(archive.db()).exec(u"CREATE TRIGGER refuse BEFORE DELETE ON BRarc66 BEGIN SELECT RAISE(ABORT, 'refused'); END"_s));
        const QStringList before = rowsOf(archive.db(), u"BRarc66"_s);
        Repository repository(archive.db());
        QString error;
        // A failed move returns -1 and puts the database error in the out-parameter; here that
        // error carries the trigger's RAISE message.
        QCOMPARE(repository.deposit(QDate(2024, 1, 1), QDate(2024, 12, 31), &error), -1);
        QVERIFY(error.contains(QLatin1String("refused")));
        QCOMPARE(rowsOf(archive.db(), u"BRarc66"_s), before);
        QVERIFY(rowsOf(archive.db(), u"BRshot80"_s).isEmpty());

        // The same the other way: a repository row whose key is in use makes
        // the copy back fail and nothing leaves the repository.
        QVERIFY(QSqlQuery(archive.db()).exec(u"DROP TRIGGER refuse"_s));
        // Key 2 is already used by feb in BRarc66, so copying this row back collides.
        QVERIFY(QSqlQuery(archive.db()).exec(u"INSERT INTO BRshot80 (codimp, flag, id, datefull)"
                                                            " VALUES (2, 'O', 'clash', '2023-12-01')"_s));
        QCOMPARE(repository.takeAll(&error), -1);
        QCOMPARE(ids(archive.db(), u"BRshot80"_s), QStringList{u"clash"_s});
        // No transaction is left open: the next move works.
        QVERIFY(QSqlQuery(archive.db()).exec(u"DELETE FROM BRshot80"_s));
        // With the clash row gone, a whole-year deposit moves all three 2024 one-shots, which
        // proves the failed move rolled back completely.
        QCOMPARE(repository.deposit(QDate(2024, 1, 1), QDate(2024, 12, 31)), 3);
    }

    void earliestOneShotIgnoresOtherKinds()
    {
        test::TestArchive archive;
        // On an empty table the result is an invalid QDate. The yearly row from 2020 is ignored,
        // and the earliest date wins regardless of insertion order.
        QVERIFY(!Repository(archive.db()).earliestOneShot().isValid());
        insertTask(archive.db(), u"Y"_s, u"2020-05-05"_s, u"yearly"_s);
        insertTask(archive.db(), u"O"_s, u"2022-07-01"_s, u"late"_s);
        insertTask(archive.db(), u"O"_s, u"2021-02-03"_s, u"early"_s);
        QCOMPARE(Repository(archive.db()).earliestOneShot(), QDate(2021, 2, 3));
    }
};

QTEST_GUILESS_MAIN(TestRepository)
#include "tst_repository.moc"
