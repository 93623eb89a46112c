/*
 * Exercises store::Statement on each test engine, plus two cases that run only on a Postgres
 * server. A Statement is built from a connection and SQL text, takes values by name or as a
 * QVariantMap, runs with exec, which can fill an error string, then yields rows through next and
 * value. The slots check that quoted values round-trip, that the same text run twice at once keeps
 * both result sets, and that a failure keeps the engine's reason. They also check that a held
 * write lock is reported as busyArchiveText through WriteTransaction, that a killed session
 * reconnects at the next statement, and that a table changed elsewhere is prepared again.
 */
#include "store/Statement.h"
#include "store/ServerSessions.h"
#include "store/WriteTransaction.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"

#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

class TestStatement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void writesAndReadsBack_data() { test::engineRows(); }
    void writesAndReadsBack()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        QString error;
        // A quoted id and a backslash id; both must read back byte for byte, so binding may not
        // alter or escape them.
        for (const QString& id : {u"it's \"quoted\""_s, u"back\\slash"_s}) {
            // The same text twice: on a server the second run reuses the
            // prepared statement.
            store::Statement insert(archive.db(), u"INSERT INTO BRnot80\n(id,note)\nvalues (:id,:note)"_s);
            QVERIFY2(insert.bind(u":id"_s, id).bind(u":note"_s, u"text"_s).exec(&error), qPrintable(error));
            QCOMPARE(insert.rowsAffected(), 1);
            // The new row's codnot key comes from lastInsertId and is used to read exactly that
            // row back.
            const qint64 key = insert.lastInsertId().toLongLong();
            QVERIFY(key > 0);
            QVERIFY(insert.error().isEmpty());

            store::Statement read(archive.db(), u"SELECT id, note FROM BRnot80 WHERE codnot = :codnot"_s);
            // The QVariantMap overload of bind sets the same kind of named value as the
            // name-and-value form above.
            QVERIFY2(read.bind(QVariantMap{{u":codnot"_s, key}}).exec(&error), qPrintable(error));
            QVERIFY(read.next());
            QCOMPARE(read.value(0).toString(), id);
            QCOMPARE(read.value(u"note"_s).toString(), u"text"_s);
            // A second next must fail: the key matches one row only.
            QVERIFY(!read.next());
        }
    }

    // A statement read while the same text runs again (a list re-read from
    // inside its own loop) keeps its rows.
    void sameTextTwiceAtOnceKeepsBothResults_data() { test::engineRows(); }
    void sameTextTwiceAtOnceKeepsBothResults()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        const QString text = u"SELECT id FROM BRcat80 WHERE sezione = :sezione ORDER BY codcat"_s;
        store::Statement outer(archive.db(), text);
        QVERIFY(outer.bind(u":sezione"_s, u"L"_s).exec());
        QStringList seen;
        while (outer.next()) {
            seen << outer.value(0).toString();
            // Same text as outer with another section; running it must not reset or consume the
            // outer statement's pending rows.
            store::Statement inner(archive.db(), text);
            QVERIFY(inner.bind(u":sezione"_s, u"N"_s).exec());
            QVERIFY(inner.next());
        }
        // The outer loop saw all eight L rows of the archive's starting data, ending with Wedding
        // in codcat order.
        QCOMPARE(seen.size(), 8);
        QCOMPARE(seen.last(), u"Wedding"_s);
    }

    // Whatever is bound afterwards, a failure keeps the engine's own reason:
    // an unprepared statement run anyway would only say "Parameter count
    // mismatch".
    void failureKeepsTheEnginesReason_data()
    {
        test::addEngineColumn();
        QTest::addColumn<QString>("text");
        QTest::addColumn<QVariantMap>("values");
        QTest::addColumn<QString>("reason");
        // Four rows per engine; the expected reason is the SQLite wording for the file engine and
        // the server's wording otherwise.
        for (const test::Engine engine : test::testEngines()) {
            const bool file = engine == test::Engine::Sqlite;
            test::newEngineRow(engine, "refused: no such table")
                << u"SELECT id FROM BRnowhere WHERE codimp = :codimp"_s << QVariantMap{{u":codimp"_s, 1}}
                << (file ? u"no such table: BRnowhere"_s : u"relation \"brnowhere\" does not exist"_s);
            test::newEngineRow(engine, "refused: no such column")
                << u"UPDATE BRnot80\nSET nocolumn = :value\nWHERE codnot = :codnot"_s
                << QVariantMap{{u":value"_s, u"x"_s}, {u":codnot"_s, 1}}
                << (file ? u"no such column: nocolumn"_s : u"column \"nocolumn\" of relation \"brnot80\" does not exist"_s);
            // Nothing is bound, and both engines report the same syntax error text.
            test::newEngineRow(engine, "refused: syntax, nothing bound")
                << u"SELEC id FROM BRnot80"_s << QVariantMap() << u"syntax error"_s;
            // codnot 1 is taken by the row inserted at the start of the slot, so this statement
            // prepares fine and fails only when it runs.
            test::newEngineRow(engine, "failed while running: key taken")
                << u"INSERT INTO BRnot80\n(codnot,id)\nvalues (:codnot,:id)"_s
                << QVariantMap{{u":codnot"_s, 1}, {u":id"_s, u"again"_s}}
                << (file ? u"UNIQUE constraint failed"_s : u"duplicate key value violates unique constraint"_s);
        }
    }
    void failureKeepsTheEnginesReason()
    {
        QFETCH(test::Engine, engine);
        QFETCH(QString, text);
        QFETCH(QVariantMap, values);
        QFETCH(QString, reason);
        test::TestArchive archive(engine);
        store::Statement first(archive.db(), u"INSERT INTO BRnot80\n(codnot,id)\nvalues (1,'first')"_s);
        QVERIFY(first.exec());

        store::Statement statement(archive.db(), text);
        // Preset so the check shows exec replaced the text instead of leaving it.
        QString error = u"untouched"_s;
        QVERIFY(!statement.bind(values).exec(&error));
        QVERIFY2(error.contains(reason), qPrintable(error));
        // error() returns the same text exec wrote to the out parameter.
        QCOMPARE(statement.error(), error);
        // A failed statement yields no row.
        QVERIFY(!statement.next());
    }

    void busyArchiveIsToldInPlainWords_data() { test::engineRows(); }
    void busyArchiveIsToldInPlainWords()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        store::Archive other(u"statement_other"_s);
        // openAgain gives a second connection to the same archive, standing in for another
        // computer.
        QVERIFY(archive.openAgain(other));
        QSqlDatabase second = other.database();
        // The other computer gives up at once instead of after five seconds.
        if (archive.isServer()) {
            QVERIFY(store::Statement(second, u"SET lock_timeout = '50ms'"_s).exec());
        } else {
            // SQLite connect options take effect only when the connection opens, so it is closed
            // and reopened with a zero busy timeout.
            second.close();
            second.setConnectOptions(u"QSQLITE_BUSY_TIMEOUT=0"_s);
            QVERIFY(second.open());
        }
        store::WriteTransaction holder(archive.db());
        QVERIFY(holder.begin());
        // holder now has an uncommitted insert and keeps the write lock until its commit.
        QVERIFY(store::Statement(archive.db(), u"INSERT INTO BRnot80 (id) VALUES ('mine')"_s).exec());
        {
            store::WriteTransaction blocked(second);
            QString error;
            // begin must fail at once, report busyArchiveText and leave the transaction inactive.
            QVERIFY(!blocked.begin(&error));
            QCOMPARE(error, store::busyArchiveText());
            QVERIFY(!blocked.isActive());
        }
        QVERIFY(holder.commit());
        // Nothing was left open on the other connection: it writes now.
        store::WriteTransaction later(second);
        QVERIFY(later.begin());
        QVERIFY(store::Statement(second, u"INSERT INTO BRnot80 (id) VALUES ('theirs')"_s).exec());
        QVERIFY(later.commit());
    }

    // A server connection that drops fails the statement that meets it with
    // a plain message; the next action connects again and works.
    void lostServerConnectionReconnectsAtTheNextAction()
    {
        test::TestArchive archive(test::Engine::Postgres);
        store::Statement who(archive.db(), u"SELECT pg_backend_pid()"_s);
        QVERIFY(who.exec() && who.next());
        const qint64 pid = who.value(0).toLongLong();
        // Releases the result before the session is ended from outside.
        who.finish();
        // runAside ends this connection's server session from a separate connection.
        archive.runAside(u"SELECT pg_terminate_backend(%1)"_s.arg(pid));

        store::Statement failed(archive.db(), u"INSERT INTO BRnot80 (id) VALUES ('lost')"_s);
        QString error;
        QVERIFY(!failed.exec(&error));
        QCOMPARE(error, store::ServerSessions::lostText());
        // The failure is classified as ConnectionLost, not as a refused or busy statement.
        QCOMPARE(failed.failure(), store::FailureKind::ConnectionLost);

        store::Statement again(archive.db(), u"INSERT INTO BRnot80 (id) VALUES ('found')"_s);
        QVERIFY2(again.exec(&error), qPrintable(error));
        store::Statement count(archive.db(), u"SELECT count(*) FROM BRnot80 WHERE id IN ('lost', 'found')"_s);
        QVERIFY(count.exec() && count.next());
        // Only 'found' is stored; the insert that met the dropped connection left no row.
        QCOMPARE(count.value(0).toInt(), 1);
    }

    // Another machine's newer program adds a column to a table a prepared
    // statement reads whole: the statement is prepared again and runs.
    void preparedStatementFollowsAChangedTable()
    {
        test::TestArchive archive(test::Engine::Postgres);
        const QString text = u"SELECT * FROM BRnot80 ORDER BY codnot"_s;
        {
            store::Statement read(archive.db(), text);
            QVERIFY(read.exec());
            // BRnot80 starts with four columns.
            QCOMPARE(read.record().count(), 4);
        }
        // The column is added from a separate session while the prepared text may still be cached
        // on this one.
        archive.runAside(u"ALTER TABLE BRnot80 ADD COLUMN newer text"_s);
        store::Statement read(archive.db(), text);
        QString error;
        QVERIFY2(read.exec(&error), qPrintable(error));
        // The rerun sees five columns, so the statement was prepared again against the changed
        // table.
        QCOMPARE(read.record().count(), 5);
    }
};

QTEST_GUILESS_MAIN(TestStatement)
#include "tst_statement.moc"
