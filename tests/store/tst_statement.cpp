#include "store/Statement.h"
#include "store/WriteTransaction.h"
#include "support/TestArchive.h"

#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

class TestStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAndReadsBack()
    {
        test::TestArchive archive;
        QString error;
        store::Statement insert(archive.db(), u"INSERT INTO BRnot80\n(id,note)\nvalues (:id,:note)"_s);
        QVERIFY2(insert.bind(u":id"_s, u"it's \"quoted\""_s).bind(u":note"_s, u"text"_s).exec(&error),
                 qPrintable(error));
        QCOMPARE(insert.rowsAffected(), 1);
        const qint64 key = insert.lastInsertId().toLongLong();
        QVERIFY(key > 0);
        QVERIFY(insert.error().isEmpty());

        store::Statement read(archive.db(), u"SELECT id, note FROM BRnot80 WHERE codnot = :codnot"_s);
        QVERIFY2(read.bind(QVariantMap{{u":codnot"_s, key}}).exec(&error), qPrintable(error));
        QVERIFY(read.next());
        QCOMPARE(read.value(0).toString(), u"it's \"quoted\""_s);
        QCOMPARE(read.value(u"note"_s).toString(), u"text"_s);
        QVERIFY(!read.next());
    }

    // Whatever is bound afterwards, a failure keeps the engine's own reason:
    // an unprepared statement run anyway would only say "Parameter count
    // mismatch".
    void failureKeepsTheEnginesReason_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("reason");
        QTest::newRow("refused: no such table")
            << u"SELECT id FROM BRnowhere WHERE codimp = :codimp"_s << QVariantMap{{u":codimp"_s, 1}}
            << u"no such table: BRnowhere"_s;
        QTest::newRow("refused: no such column")
            << u"UPDATE BRnot80\nSET nocolumn = :value\nWHERE codnot = :codnot"_s
            << QVariantMap{{u":value"_s, u"x"_s}, {u":codnot"_s, 1}} << u"no such column: nocolumn"_s;
        QTest::newRow("refused: syntax, nothing bound")
            << u"SELEC id FROM BRnot80"_s << QVariantMap() << u"syntax error"_s;
        QTest::newRow("failed while running: key taken")
            << u"INSERT INTO BRnot80\n(codnot,id)\nvalues (:codnot,:id)"_s
            << QVariantMap{{u":codnot"_s, 1}, {u":id"_s, u"again"_s}} << u"UNIQUE constraint failed"_s;
    }
    void failureKeepsTheEnginesReason()
    {
        QFETCH(QString, text);
        QFETCH(QVariantMap, values);
        QFETCH(QString, reason);
        test::TestArchive archive;
        store::Statement first(archive.db(), u"INSERT INTO BRnot80\n(codnot,id)\nvalues (1,'first')"_s);
        QVERIFY(first.exec());

        store::Statement statement(archive.db(), text);
        QString error = u"untouched"_s;
        QVERIFY(!statement.bind(values).exec(&error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        QCOMPARE(statement.error(), error);
        QVERIFY(!statement.next());
    }

    void busyArchiveIsToldInPlainWords()
    {
        test::TestArchive archive;
        QSqlDatabase other = QSqlDatabase::cloneDatabase(archive.db(), u"statement_other"_s);
        other.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=0"_s);
        QVERIFY(other.open());
        {
            store::Statement lock(archive.db(), u"BEGIN IMMEDIATE"_s);
            QVERIFY(lock.exec());
            store::Statement write(other, u"INSERT INTO BRnot80\n(id)\nvalues (:id)"_s);
            QString error;
            QVERIFY(!write.bind(u":id"_s, u"blocked"_s).exec(&error));
            QCOMPARE(error, store::busyArchiveText());
            store::Statement rollback(archive.db(), u"ROLLBACK"_s);
            QVERIFY(rollback.exec());
        }
        other.close();
        other = QSqlDatabase();
        QSqlDatabase::removeDatabase(u"statement_other"_s);
    }
};

QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
