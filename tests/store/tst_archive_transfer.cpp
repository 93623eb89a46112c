/*
 * Tests ArchiveTransfer::copy between every pair of engines the test support offers. Results are
 * checked with ArchiveDigest, which reads per-table digests over the logical columns and lists how
 * two archives differ. fillSource gives every test the same source, with values a copy could bend,
 * a gap in the task keys and a counter above them, so exact key numbers can be traced. Refused
 * copies must leave the target's digest unchanged and no transaction open. Counters are exercised
 * both as copied (AsSource) and under NeverBack.
 */
#include "store/ArchiveDigest.h"
#include "store/ArchiveTransfer.h"
#include "store/Dialect.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;
using brivane::store::ArchiveDigest;
using brivane::store::ArchiveTransfer;
using brivane::store::Dialect;
using brivane::store::TableDigest;
using brivane::test::Engine;
using brivane::test::TestArchive;

namespace {

void run(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    // A failing statement fails the current test with the statement and the driver's error text,
    // so a broken fixture shows where it broke.
    if (!query.exec(statement))
        QFAIL(qPrintable(statement + u": "_s + query.lastError().text()));
}

// Rows whose values a copy between engines could bend: escapes, letters
// beyond ASCII, NULLs, a third, a long note, keys with a gap and a counter
// above the highest key left (the last task was deleted).
void fillSource(const QSqlDatabase& db)
{
    // The three tasks take keys 1 to 3; deleting 'gone' leaves keys 1 and 2 with the counter still
    // at 3.
    run(db, u"INSERT INTO BRarc66 (id, note, dayofweek, dayindex, datefull, flag, orario) VALUES "
            "('Zahnarzt\tStraße', 'line 1\nline 2\r\\end', 'X', NULL, '2026-12-24', 'O', '09:30'),"
            "('ﬁnal ΐ', NULL, 'Mon', 1, NULL, 'W', NULL),"
            "('gone', 'deleted below', 'X', 0.5, '2026-01-01', 'O', NULL)"_s);
    run(db, u"DELETE FROM BRarc66 WHERE id = 'gone'"_s);
    // One third fills the whole mantissa and 1e-7 needs an exponent, so any rounding on the way
    // shows in the digest.
    run(db, u"INSERT INTO BRtod63 (id, priority, percento) VALUES ('third', 1.0 / 3, 1e-7)"_s);
    run(db, u"INSERT INTO BRnot80 (id, note, gruppo) VALUES ('long', '"_s + QString(5000, u'ß') + u"', NULL)"_s);
    run(db, u"UPDATE BRset63 SET ampm = true, theme_name = 'dark', futuro_days = 9"_s);
}

QList<TableDigest> digestOf(const QSqlDatabase& db)
{
    QList<TableDigest> digests;
    QString error;
    // A failed read only warns; the caller then compares whatever list came back.
    if (!ArchiveDigest::read(db, ArchiveDigest::logicalColumns(db), &digests, &error))
        qWarning("digest failed: %s", qPrintable(error));
    return digests;
}

QString differences(const QSqlDatabase& a, const QSqlDatabase& b)
{
    // The union of both sides' logical columns, so a column that only one side has is still
    // compared.
    const QSet<QString> logical = ArchiveDigest::logicalColumns(a) | ArchiveDigest::logicalColumns(b);
    QList<TableDigest> left;
    QList<TableDigest> right;
    QString error;
    if (!ArchiveDigest::read(a, logical, &left, &error) || !ArchiveDigest::read(b, logical, &right, &error))
        return error;
    // An empty string means the digests agree.
    return ArchiveDigest::differences(left, right).join(u" | "_s);
}

// Every pair of engines a copy runs between.
void enginePairs()
{
    QTest::addColumn<Engine>("from");
    QTest::addColumn<Engine>("to");
    // Every engine with every engine, itself included: n engines give n×n rows.
    for (const Engine from : brivane::test::testEngines()) {
        for (const Engine to : brivane::test::testEngines())
            QTest::addRow("%s to %s", qPrintable(brivane::test::engineName(from)),
                          qPrintable(brivane::test::engineName(to)))
                << from << to;
    }
}

qint64 newTaskKey(const QSqlDatabase& db)
{
    QSqlQuery insert(db);
    // RETURNING hands back the key just given out; -1 when no row comes back.
    insert.exec(u"INSERT INTO BRarc66 (id, flag) VALUES ('new', 'O') RETURNING codimp"_s);
    return insert.next() ? insert.value(0).toLongLong() : -1;
}

} // namespace

class TestArchiveTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyKeepsEveryRowKeyAndCounter_data() { enginePairs(); }
    void copyKeepsEveryRowKeyAndCounter()
    {
        QFETCH(Engine, from);
        QFETCH(Engine, to);
        TestArchive source(from);
        fillSource(source.db());
        TestArchive target(to); // its own seeds go: the copy replaces them
        QString error;
        QVERIFY2(ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::AsSource, {}, &error),
                 qPrintable(error));
        QCOMPARE(differences(source.db(), target.db()), QString());
        // The deleted task's key is never handed out again, on either side.
        QCOMPARE(newTaskKey(target.db()), newTaskKey(source.db()));
        // The target's second new task takes 5.
        QCOMPARE(newTaskKey(target.db()), 5);
        // Both sides now hold a 'new' task with key 4 and equal values, so the digests still
        // match.
        QCOMPARE(differences(source.db(), target.db()), QString());
    }

    // A server checks the type of every value where a file keeps what it
    // was given: a value the server cannot hold stops the copy, named.
    void valueTheServerCannotHoldIsNamed_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        QTest::newRow("text in a number column") << u"UPDATE BRtod63 SET priority = 'high'"_s
                                                 << u"BRtod63, key 1, column priority: \"high\" is not a number"_s;
        QTest::newRow("neither true nor false") << u"UPDATE BRset63 SET ampm = 'maybe'"_s
                                                << u"BRset63, key -, column ampm: \"maybe\" is neither true nor false"_s;
        QTest::newRow("a NUL in a text") << u"UPDATE BRnot80 SET id = 'a' || char(0) || 'b'"_s
                                         << u"BRnot80, key 1, column id: a text holding a NUL character"_s;
    }
    void valueTheServerCannotHoldIsNamed()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        // The source uses the default engine, which stores the bad value as given.
        TestArchive source;
        fillSource(source.db());
        run(source.db(), change);
        TestArchive target(Engine::Postgres);
        const QList<TableDigest> targetBefore = digestOf(target.db());
        QString error;
        QVERIFY(!ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::AsSource, {}, &error));
        // The message begins with table, key and column, which is enough to find the value.
        QVERIFY2(error.startsWith(named), qPrintable(error));
        // The target's digest is unchanged: nothing of the failed copy remains.
        QCOMPARE(ArchiveDigest::differences(targetBefore, digestOf(target.db())), QStringList());
    }

    void checkNamesWhatDiffers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        // Key 1 keeps its row but its note changes, so the row counts match and only that key
        // differs.
        QTest::newRow("a changed cell") << u"UPDATE BRarc66 SET note = 'line 1' WHERE codimp = 1"_s
                                        << u"BRarc66: 2 rows / 2 rows, rows differ: 1"_s;
        // Key 2 is gone from the copy only, so it is named as present in the first archive alone.
        QTest::newRow("a missing row") << u"DELETE FROM BRarc66 WHERE codimp = 2"_s
                                       << u"rows differ: 2 (only in the first)"_s;
        // NULL and an empty text count as different values.
        QTest::newRow("NULL against empty") << u"UPDATE BRnot80 SET gruppo = ''"_s << u"BRnot80: 1 rows / 1 rows"_s;
        // This literal is one step above the stored third, so the digest compares floats exactly.
        QTest::newRow("a float's last digit") << u"UPDATE BRtod63 SET priority = 0.33333333333333337"_s
                                              << u"BRtod63"_s;
        // Only the counter moves, from the 3 that fillSource left to 9.
        QTest::newRow("a key counter") << u"UPDATE sqlite_sequence SET seq = 9 WHERE name = 'BRarc66'"_s
                                       << u"BRarc66: key counter 3 / 9"_s;
        QTest::newRow("a setting") << u"UPDATE BRset63 SET ampm = 0"_s << u"BRset63"_s;
    }

    void checkNamesWhatDiffers()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        TestArchive source;
        fillSource(source.db());
        TestArchive target;
        QString error;
        QVERIFY2(ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::AsSource, {}, &error),
                 qPrintable(error));
        // The change is made after an exact copy, so it is the only difference.
        run(target.db(), change);
        const QString found = differences(source.db(), target.db());
        // Only a part of the message has to match, since the full text may say more.
        QVERIFY2(found.contains(named), qPrintable(found));
    }

    void refusedCopyLeavesTheTargetAsItWas()
    {
        TestArchive source;
        fillSource(source.db());
        // The source gains a column that the target's table lacks, which must make the copy
        // refuse.
        run(source.db(), u"ALTER TABLE BRnot80 ADD COLUMN extra TEXT"_s);
        TestArchive target;
        // A row of the target's own, which a copy would replace, shows that nothing was touched.
        run(target.db(), u"INSERT INTO BRarc66 (id, flag) VALUES ('kept', 'O')"_s);
        const QList<TableDigest> targetBefore = digestOf(target.db());
        QString error;
        QVERIFY(!ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::AsSource, {}, &error));
        QVERIFY2(error.contains(u"BRnot80"_s) && error.contains(u"extra"_s), qPrintable(error));
        QCOMPARE(ArchiveDigest::differences(targetBefore, digestOf(target.db())), QStringList());
        // The refusal leaves neither connection inside a transaction.
        QVERIFY(!Dialect::of(target.db()).insideTransaction(target.db()));
        QVERIFY(!Dialect::of(source.db()).insideTransaction(source.db()));
    }

    void restoreNeverMovesACounterBack_data()
    {
        QTest::addColumn<Engine>("to");
        // One row per target engine; the source stays on the default engine.
        for (const Engine to : brivane::test::testEngines())
            QTest::newRow(qPrintable(brivane::test::engineName(to))) << to;
    }
    void restoreNeverMovesACounterBack()
    {
        QFETCH(Engine, to);
        TestArchive source;
        fillSource(source.db());
        TestArchive target(to);
        // The archive restored into handed out keys 1 to 5 before (the
        // backup's counter stands at 3): none of them comes again.
        for (int handedOut = 1; handedOut <= 5; ++handedOut)
            QCOMPARE(newTaskKey(target.db()), handedOut);
        QString error;
        // Here the target's 5 wins over the backup's 3, so the next key is 6 and not 4.
        QVERIFY2(ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::NeverBack, {}, &error),
                 qPrintable(error));
        QCOMPARE(newTaskKey(target.db()), 6);
    }
};

QTEST_GUILESS_MAIN(TestArchiveTransfer)
#include "tst_archive_transfer.moc"
