// Lists ordered by a name or title follow the alphabet of the user's
// language, through the real list queries on a real archive; the archive
// itself stays one that the plain sqlite3 shell reads and writes.
#include "contacts/ContactQuery.h"
#include "contacts/Groups.h"
#include "notes/NoteListModel.h"
#include "notes/NoteStore.h"
#include "store/Archive.h"
#include "store/LocaleCollation.h"
#include "store/Schema.h"
#include "store/Dialect.h"
#include "store/Statement.h"
#include "support/OtherMachine.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"
#include "to_do/ToDoQuery.h"
#include "to_do/ToDoWriter.h"

#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

// Each test fills a fresh archive with names in a chosen default locale and compares the order the
// real queries return with the expected alphabet of that language.
class LocaleCollationTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs after every data row, so a Swedish default set by one row does not carry into the next
    // test or row.
    void cleanup() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    void listsFollowTheLanguage_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");

        // Pairs that differ only by case (anna, Anna), by accent (Élodie, emil) or by spelling
        // (Mueller, müller) are mixed in, so ties and accents are both exercised.
        const QStringList mixed{u"müller"_s, u"Zoe"_s, u"Élodie"_s, u"anna"_s, u"Mueller"_s,
                                u"emil"_s,   u"Bob"_s, u"Anna"_s,   u"éclair"_s, u"Eve"_s};
        // In these three languages an accented letter sorts with its plain letter (éclair, Élodie,
        // then emil) and a case-only tie puts the lowercase name first (anna before Anna).
        const QStringList accentsWithTheirLetters{u"anna"_s,   u"Anna"_s,    u"Bob"_s,   u"éclair"_s, u"Élodie"_s,
                                                  u"emil"_s,   u"Eve"_s,     u"Mueller"_s, u"müller"_s, u"Zoe"_s};
        QTest::newRow("english") << QLocale(QLocale::English, QLocale::UnitedStates) << mixed
                                 << accentsWithTheirLetters;
        QTest::newRow("german") << QLocale(QLocale::German, QLocale::Germany) << mixed << accentsWithTheirLetters;
        QTest::newRow("italian") << QLocale(QLocale::Italian, QLocale::Italy) << mixed << accentsWithTheirLetters;
        // Swedish keeps å, ä and ö after z.
        QTest::newRow("swedish") << QLocale(QLocale::Swedish, QLocale::Sweden)
                                 << QStringList{u"Öberg"_s, u"Zorro"_s, u"Ärla"_s, u"Åsa"_s, u"anders"_s, u"Olle"_s}
                                 << QStringList{u"anders"_s, u"Olle"_s, u"Zorro"_s, u"Åsa"_s, u"Ärla"_s, u"Öberg"_s};
    }
    void listsFollowTheLanguage()
    {
        QFETCH(QLocale, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        // Set before the archive is opened, because the lists are expected to take their alphabet
        // from the default locale.
        QLocale::setDefault(locale);

        QTemporaryDir dir;
        store::Archive archive(u"collation"_s);
        QVERIFY(archive.open(dir.path()));
        store::SchemaResult schema;
        QVERIFY(store::Schema(archive.database(), dir.path(), dir.path()).createAndUpgrade(schema));
        const QSqlDatabase db = archive.database();
        QSqlQuery contact(db);
        QVERIFY(contact.prepare(u"INSERT INTO BRcon63 (ragsoc, company, gruppo) VALUES (:name, '', '')"_s));
        // Each name becomes a contact name, a note title, a to-do id and a group of section 'C',
        // so one list of names checks four separate queries against the same expected order.
        for (const QString& name : names) {
            contact.bindValue(u":name"_s, name);
            QVERIFY(contact.exec());
            // The insert calls are expected to return a positive id on success.
            QVERIFY(notes::NoteStore(db).insert({name, u"text"_s, QString()}) > 0);
            to_do::ToDoItem item;
            item.id = name;
            QVERIFY(to_do::ToDoWriter(db).insert(item) > 0);
            QVERIFY(contacts::Groups::registerName(db, u'C', name));
        }

        contacts::ContactQuery contacts;
        QVERIFY(contacts.run(db));
        QStringList listed;
        for (int row = 0; row < contacts.listedCount(); ++row)
            listed << contacts.rowAt(row).value(u"ragsoc"_s).toString();
        QCOMPARE(listed, expected);

        notes::NoteListModel noteList;
        QVERIFY(noteList.run(db, notes::NoteSearch()));
        listed.clear();
        for (int row = 0; row < noteList.rowCount(); ++row)
            listed << noteList.titleAt(row);
        QCOMPARE(listed, expected);

        to_do::ToDoQuery toDo;
        // The alphabetical order is chosen explicitly rather than relying on the query's default
        // order.
        toDo.search.order = to_do::Order::AlphabeticalAsc;
        QVERIFY(toDo.run(db));
        listed.clear();
        for (const to_do::ToDoItem& item : toDo.items())
            listed << item.id;
        QCOMPARE(listed, expected);

        // The group list can hold names that this test did not add, so it is filtered to the
        // inserted names with their order kept.
        QStringList groups = contacts::Groups::names(db, u'C');
        QStringList ours;
        for (const QString& group : std::as_const(groups)) {
            if (names.contains(group))
                ours << group;
        }
        QCOMPARE(ours, expected);
    }

    // The engine's own order of a column in the user's alphabet: SQLite's
    // collation over QCollator, a server's ICU collation of the language.
    // Rows equal but for case or accent keep the program's tie order.
    void engineOrderFollowsTheLanguage_data()
    {
        // The engine column comes first, so each language row runs once per engine.
        test::addEngineColumn();
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QStringList>("expected");
        // Straße and strasse are added here: the expected list puts strasse before Straße, the
        // same case tie rule as anna before Anna.
        const QStringList mixed{u"müller"_s, u"Zoe"_s, u"Élodie"_s, u"anna"_s, u"Mueller"_s,
                                u"emil"_s,   u"Bob"_s, u"Anna"_s,   u"éclair"_s, u"Eve"_s, u"Straße"_s, u"strasse"_s};
        const QStringList inOrder{u"anna"_s,   u"Anna"_s,    u"Bob"_s,   u"éclair"_s, u"Élodie"_s, u"emil"_s,
                                  u"Eve"_s,    u"Mueller"_s, u"müller"_s, u"strasse"_s, u"Straße"_s, u"Zoe"_s};
        for (const test::Engine engine : test::testEngines()) {
            test::newEngineRow(engine, "english") << QLocale(QLocale::English, QLocale::UnitedStates) << mixed
                                                  << inOrder;
            test::newEngineRow(engine, "german") << QLocale(QLocale::German, QLocale::Germany) << mixed << inOrder;
            test::newEngineRow(engine, "swedish")
                << QLocale(QLocale::Swedish, QLocale::Sweden)
                << QStringList{u"Öberg"_s, u"Zorro"_s, u"Ärla"_s, u"Åsa"_s, u"anders"_s, u"Olle"_s}
                << QStringList{u"anders"_s, u"Olle"_s, u"Zorro"_s, u"Åsa"_s, u"Ärla"_s, u"Öberg"_s};
        }
    }
    void engineOrderFollowsTheLanguage()
    {
        QFETCH(test::Engine, engine);
        QFETCH(QLocale, locale);
        QFETCH(QStringList, names);
        QFETCH(QStringList, expected);
        QLocale::setDefault(locale);
        test::TestArchive archive(engine);
        const QSqlDatabase db = archive.db();
        for (const QString& name : names) {
            store::Statement insert(db, u"INSERT INTO BRcon63 (ragsoc) VALUES (:name)"_s);
            QVERIFY(insert.bind(u":name"_s, name).exec());
        }
        // One row without a name: first, as SQLite has always put it.
        QVERIFY(store::Statement(db, u"INSERT INTO BRcon63 (company) VALUES ('nameless')"_s).exec());
        // The dialect supplies the SQL text that fits the engine behind this connection.
        const store::Dialect& dialect = store::Dialect::of(db);
        // localeOrdered wraps the column so the engine orders it by the user's alphabet, and
        // codcon is added as a final key so rows that compare equal still come out in a fixed
        // order.
        store::Statement read(db, u"SELECT ragsoc FROM BRcon63 ORDER BY "_s +
                                      dialect.orderTerm(dialect.localeOrdered(u"ragsoc"_s)) + u", codcon"_s);
        QString error;
        QVERIFY2(read.exec(&error), qPrintable(error));
        // The nameless row must come first and hold a null value; it is then skipped, so the
        // remaining rows can be compared with the expected list.
        QVERIFY(read.next());
        QVERIFY(read.value(0).isNull());
        QStringList listed;
        while (read.next())
            listed << read.value(0).toString();
        QCOMPARE(listed, expected);
    }

    // The order lives in the statements only: the plain sqlite3 shell, which
    // knows nothing of it, still reads, writes and checks the archive.
    void plainSqliteStillWorksTheArchive()
    {
        // OtherMachine runs the external sqlite3 shell against the archive file.
        if (!test::OtherMachine::isAvailable())
            QSKIP("the sqlite3 shell is not installed");
        QTemporaryDir dir;
        {
            // Scoped so that the archive is closed before the shell opens the same file.
            store::Archive archive(u"collation"_s);
            QVERIFY(archive.open(dir.path()));
            store::SchemaResult schema;
            QVERIFY(store::Schema(archive.database(), dir.path(), dir.path()).createAndUpgrade(schema));
            // The order index is built and a contact list is run first, so the shell has to work
            // with everything the program adds to the archive.
            contacts::ContactQuery::ensureOrderIndex(archive.database());
            contacts::ContactQuery contacts;
            QVERIFY(contacts.run(archive.database()));
        }
        bool ok = false;
        // The script inserts, updates, writes a second table, reads and runs an integrity check;
        // none of these may require the program's collation.
        const QString out = test::OtherMachine::run(
            dir.path() + u"/boarc.abs"_s,
            u"INSERT INTO BRcon63 (ragsoc) VALUES ('Élodie');\n"
            "UPDATE BRcon63 SET company = 'x' WHERE ragsoc = 'Élodie';\n"
            "INSERT INTO BRnot80 (id, note) VALUES ('Zoe', 'z');\n"
            "SELECT ragsoc FROM BRcon63 ORDER BY ragsoc;\n"
            "PRAGMA integrity_check;"_s,
            &ok);
        QVERIFY(ok);
        // The only output expected is the one contact row, Élodie, followed by "ok" from the
        // integrity check; the insert and update print nothing.
        QCOMPARE(out, u"Élodie\nok\n"_s);
    }
};

// These tests need no widgets, so a plain core application is enough.
QTEST_GUILESS_MAIN(LocaleCollationTest)
#include "tst_locale_collation.moc"
