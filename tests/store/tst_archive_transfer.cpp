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

namespace {

void run(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement))
        QFAIL(qPrintable(statement + u": "_s + query.lastError().text()));
}

// Rows whose values a copy between engines could bend: escapes, letters
// beyond ASCII, NULLs, a third, a long note, keys with a gap and a counter
// above the highest key left (the last task was deleted).
void fillSource(const QSqlDatabase& db)
{
    run(db, u"INSERT INTO BRarc66 (id, note, dayofweek, dayindex, datefull, flag, orario) VALUES "
            "('Zahnarzt\tStraße', 'line 1\nline 2\r\\end', 'X', NULL, '2026-12-24', 'O', '09:30'),"
            "('ﬁnal ΐ', NULL, 'Mon', 1, NULL, 'W', NULL),"
            "('gone', 'deleted below', 'X', 0.5, '2026-01-01', 'O', NULL)"_s);
    run(db, u"DELETE FROM BRarc66 WHERE id = 'gone'"_s);
    run(db, u"INSERT INTO BRtod63 (id, priority, percento) VALUES ('third', 1.0 / 3, 1e-7)"_s);
    run(db, u"INSERT INTO BRnot80 (id, note, gruppo) VALUES ('long', '"_s + QString(5000, u'ß') + u"', NULL)"_s);
    run(db, u"UPDATE BRset63 SET ampm = 1, theme_name = 'dark', futuro_days = 9"_s);
}

QList<TableDigest> digestOf(const QSqlDatabase& db, const QSet<QString>& logical)
{
    QList<TableDigest> digests;
    QString error;
    if (!ArchiveDigest::read(db, logical, &digests, &error))
        qWarning("digest failed: %s", qPrintable(error));
    return digests;
}

// As brivane-archive check compares: a yes/no column the server knows as
// one is read as yes/no from the file too.
QString differences(const QSqlDatabase& a, const QSqlDatabase& b)
{
    const QSet<QString> logical = ArchiveDigest::logicalColumns(a) | ArchiveDigest::logicalColumns(b);
    return ArchiveDigest::differences(digestOf(a, logical), digestOf(b, logical)).join(u" | "_s);
}

qint64 newTaskKey(const QSqlDatabase& db)
{
    QSqlQuery insert(db);
    insert.exec(u"INSERT INTO BRarc66 (id, flag) VALUES ('new', 'O') RETURNING codimp"_s);
    return insert.next() ? insert.value(0).toLongLong() : -1;
}

} // namespace

class TestArchiveTransfer : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void copyKeepsEveryRowKeyAndCounter_data() { brivane::test::engineRows(); }

    // From a file to an archive on either engine.
    void copyKeepsEveryRowKeyAndCounter()
    {
        QFETCH(brivane::test::Engine, engine);
        brivane::test::TestArchive source;
        fillSource(source.db());
        brivane::test::TestArchive target(engine); // its own seeds go: the copy replaces them
        QString error;
        QVERIFY2(ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::AsSource, {}, &error),
                 qPrintable(error));
        QCOMPARE(differences(source.db(), target.db()), QString());
        // The deleted task's key is never handed out again, on either side.
        QCOMPARE(newTaskKey(target.db()), newTaskKey(source.db()));
        QCOMPARE(newTaskKey(target.db()), 5);
    }

    void checkNamesWhatDiffers_data()
    {
        QTest::addColumn<QString>("change");
        QTest::addColumn<QString>("named");
        QTest::newRow("a changed cell") << u"UPDATE BRarc66 SET note = 'line 1' WHERE codimp = 1"_s
                                        << u"BRarc66: 2 rows / 2 rows, rows differ: 1"_s;
        QTest::newRow("a missing row") << u"DELETE FROM BRarc66 WHERE codimp = 2"_s
                                       << u"rows differ: 2 (only in the first)"_s;
        QTest::newRow("NULL against empty") << u"UPDATE BRnot80 SET gruppo = ''"_s << u"BRnot80: 1 rows / 1 rows"_s;
        QTest::newRow("a float's last digit") << u"UPDATE BRtod63 SET priority = 0.33333333333333337"_s
                                              << u"BRtod63"_s;
        QTest::newRow("a key counter") << u"UPDATE sqlite_sequence SET seq = 9 WHERE name = 'BRarc66'"_s
                                       << u"BRarc66: key counter 3 / 9"_s;
        QTest::newRow("a setting") << u"UPDATE BRset63 SET ampm = 0"_s << u"BRset63"_s;
    }

    void checkNamesWhatDiffers()
    {
        QFETCH(QString, change);
        QFETCH(QString, named);
        brivane::test::TestArchive source;
        fillSource(source.db());
        brivane::test::TestArchive target;
        QString error;
        QVERIFY2(ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::AsSource, {}, &error),
                 qPrintable(error));
        run(target.db(), change);
        const QString found = differences(source.db(), target.db());
        QVERIFY2(found.contains(named), qPrintable(found));
    }

    void refusedCopyLeavesTheTargetAsItWas()
    {
        brivane::test::TestArchive source;
        fillSource(source.db());
        run(source.db(), u"ALTER TABLE BRnot80 ADD COLUMN extra TEXT"_s);
        brivane::test::TestArchive target;
        run(target.db(), u"INSERT INTO BRarc66 (id, flag) VALUES ('kept', 'O')"_s);
        const QString before = differences(target.db(), target.db());
        const QList<TableDigest> targetBefore = digestOf(target.db(), ArchiveDigest::logicalColumns(target.db()));
        QString error;
        QVERIFY(!ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::AsSource, {}, &error));
        QVERIFY2(error.contains(u"BRnot80"_s) && error.contains(u"extra"_s), qPrintable(error));
        QCOMPARE(ArchiveDigest::differences(targetBefore, digestOf(target.db(), ArchiveDigest::logicalColumns(target.db()))), QStringList());
        QVERIFY(!Dialect::of(target.db()).insideTransaction(target.db()));
        QVERIFY(!Dialect::of(source.db()).insideTransaction(source.db()));
    }

    void restoreNeverMovesACounterBack()
    {
        brivane::test::TestArchive source;
        fillSource(source.db());
        brivane::test::TestArchive target;
        run(target.db(), u"INSERT INTO BRarc66 (codimp, id, flag) VALUES (40, 'handed out', 'O')"_s);
        QString error;
        QVERIFY2(ArchiveTransfer::copy(source.db(), target.db(), ArchiveTransfer::Counters::NeverBack, {}, &error),
                 qPrintable(error));
        QCOMPARE(newTaskKey(target.db()), 41);
    }
};

QTEST_GUILESS_MAIN(TestArchiveTransfer)
#include "tst_archive_transfer.moc"
