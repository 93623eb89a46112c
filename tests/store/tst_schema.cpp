/*
 * Runs schema creation and upgrade once per test engine, SQLite and the server engine. It checks
 * the tables, the seeded groups, the initial settings row, the report lines and the archive
 * identity row that Schema produces. Each test builds an archive with test::TestArchive and may
 * alter the database or drop a DROPSET file in its folder. It then calls createAndUpgrade again
 * and checks several things: a second run changes nothing, isCurrent agrees with whether a run
 * would change anything, an older layout keeps user values, a settings reset happens once, and a
 * failing step rolls back the whole run.
 */
#include "store/Archive.h"
#include "store/ArchiveCounts.h"
#include "store/Dialect.h"
#include "store/Schema.h"
#include "store/SettingsStore.h"
#include "store/TableDefinitions.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

using namespace Qt::StringLiterals;

using namespace brivane;

namespace {

// Returns the first column of the first row. A failed statement or an empty result gives an
// invalid QVariant, so a broken query shows up as a failed comparison (toInt() gives 0), not a
// crash.
QVariant scalar(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    if (!query.exec(statement) || !query.next())
        return {};
    return query.value(0);
}

// Goes through the Dialect picked for the connection, so the same test body works on either
// engine.
QStringList columnsOf(const QSqlDatabase& db, const QString& table)
{
    return store::Dialect::of(db).columnsOf(db, table);
}

// QVERIFY2 returns only from this helper, so a failed statement marks the test failed while the
// caller's code goes on.
void exec(const QSqlDatabase& db, const QString& statement)
{
    QSqlQuery query(db);
    QVERIFY2(query.exec(statement), qPrintable(statement));
}

// The program folder defaults to the archive folder. The error text is only logged, so callers see
// just the boolean.
bool upgrade(const QSqlDatabase& db, const QString& folder, store::SchemaResult& result,
             const QString& programFolder = QString())
{
    QString error;
    store::Schema schema(db, folder, programFolder.isEmpty() ? folder : programFolder);
    const bool ok = schema.createAndUpgrade(result, &error);
    if (!ok)
        qWarning() << error;
    return ok;
}

} // namespace

class TestSchema : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void newArchiveHasEveryTableReportedInOrder_data() { test::engineRows(); }
    void newArchiveHasEveryTableReportedInOrder()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        const QStringList report = archive.schema().report;
        // Each created table adds one report line ending in a carriage return, in creation order;
        // the seven lines fix that order.
        QCOMPARE(report, (QStringList{
                             u"-> Archive GROUPS <<created>>\r"_s,
                             u"-> Archive NOTE <<created>>\r"_s,
                             u"-> Archive TO-DO <<created>>\r"_s,
                             u"-> Archive TASKS <<created>>\r"_s,
                             u"-> Archive REPOSITORY <<created>>\r"_s,
                             u"-> Archive CONTACTS <<created>>\r"_s,
                             u"-> Archive OPTIONS <<created>>\r"_s,
                         }));
        // BRshot80 must match BRarc66 column for column, in the same order.
        QCOMPARE(columnsOf(archive.db(), u"BRarc66"_s).size(), 19);
        QCOMPARE(columnsOf(archive.db(), u"BRshot80"_s), columnsOf(archive.db(), u"BRarc66"_s));
        QVERIFY(columnsOf(archive.db(), u"BRnot80"_s).contains(u"gruppo"_s));
        QVERIFY(columnsOf(archive.db(), u"BRtod63"_s).contains(u"gruppo"_s));
        // A fresh archive seeds all three group sections.
        QVERIFY(archive.schema().contactGroupsSeeded && archive.schema().noteGroupsSeeded
                && archive.schema().toDoGroupsSeeded);
    }

    void newArchiveSeedsGroupsInOrder_data() { test::engineRows(); }
    void newArchiveSeedsGroupsInOrder()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        // There are 43 group rows in all: 15 for notes and 8 for to-do, which leaves 20 for
        // contacts.
        QCOMPARE(scalar(archive.db(), u"SELECT count(*) FROM BRcat80"_s).toInt(), 43);
        QSqlQuery query(archive.db());
        QVERIFY(query.exec(u"SELECT id, sezione FROM BRcat80 ORDER BY codcat"_s));
        QStringList contacts, notes, toDo;
        while (query.next()) {
            QVERIFY2(!query.isNull(0), "the empty group name is stored as text, not null");
            // Rows come in codcat order, and any section other than C or N goes to the to-do list,
            // so a row with a stray section would show up as an extra to-do entry.
            const QString section = query.value(1).toString();
            (section == QLatin1String("C") ? contacts : section == QLatin1String("N") ? notes : toDo)
                << query.value(0).toString();
        }
        QCOMPARE(contacts, store::tables::contactGroupSeeds().replaceInStrings(QString(), QString()));
        // The first contact group is the empty name, stored as text, as the check in the loop
        // requires.
        QCOMPARE(contacts.first(), QString());
        QCOMPARE(contacts.last(), u"Tunahead"_s);
        QCOMPARE(notes.size(), 15);
        QCOMPARE(notes.last(), u"Work"_s);
        QCOMPARE(toDo, (QStringList{QString(), u"Black"_s, u"Cocktails"_s,
                                    u"Excursion"_s, u"Expense"_s, u"Gifts"_s,
                                    u"Shopping"_s, u"Wedding"_s}));
    }

    void newArchiveHoldsInitialSettings_data() { test::engineRows(); }
    void newArchiveHoldsInitialSettings()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        const store::SettingsRecord& s = archive.schema().settings;
        // The initial settings table holds exactly one row, and the asserts below check its
        // defaults.
        QCOMPARE(scalar(archive.db(), u"SELECT count(*) FROM BRset63"_s).toInt(), 1);
        QCOMPARE(s.wavesound, u"mailbeep"_s);
        QCOMPARE(s.fontname, u"Fixedsys"_s);
        QCOMPARE(s.fontsize, 8);
        QCOMPARE(s.sectionColors, store::SettingsRecord::defaultSectionColors());
        QCOMPARE(s.dataShot, u"dddd d mmmm yyyy"_s);
        QCOMPARE(s.dataShotIndex, 3);
        QCOMPARE(s.winWidth, 670);
        QCOMPARE(s.winHeight, 592);
        QCOMPARE(s.winStato, u"wsNormal"_s);
        QCOMPARE(s.startab, u"4"_s);
        QCOMPARE(s.futuroFlag, false);
        QCOMPARE(s.futuroDays, 5);
        QCOMPARE(s.themeName, u"default"_s);
        // There are eight tab flags, all visible.
        QCOMPARE(s.tabVisible, QList<bool>(8, true));
        QCOMPARE(s.migrationinfo, false);
        QVERIFY(s.hasColumn(u"mem_group_list"_s));
        // The group memory columns exist but start out null.
        QVERIFY(s.memGroupContact.isNull());
        // Stored as booleans (0/1 in a file) for other tools to read.
        QCOMPARE(scalar(archive.db(), u"SELECT TabNotesVisible FROM BRset63"_s).toInt(), 1);
        // Boolean storage is checked per engine: SQLite reports the stored value's type as
        // integer, and the server reports the declared column type.
        if (engine == test::Engine::Sqlite) {
            QCOMPARE(scalar(archive.db(), u"SELECT typeof(futuro_flag) FROM BRset63"_s).toString(),
                     u"integer"_s);
        } else {
            QCOMPARE(scalar(archive.db(), u"SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                          "current_schema() AND table_name = 'brset63' AND column_name = "
                                          "'futuro_flag'"_s)
                         .toString(),
                     u"boolean"_s);
        }
    }

    void secondRunChangesNothing_data() { test::engineRows(); }
    void secondRunChangesNothing()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        store::SchemaResult again;
        // A second run on a finished archive must report nothing and seed nothing, and the 43
        // group rows must stay as they were, so seeding adds no duplicates.
        QVERIFY(upgrade(archive.db(), archive.folder(), again));
        QVERIFY(again.report.isEmpty());
        QVERIFY(!again.contactGroupsSeeded && !again.noteGroupsSeeded && !again.toDoGroupsSeeded);
        QCOMPARE(scalar(archive.db(), u"SELECT count(*) FROM BRcat80"_s).toInt(), 43);
    }

    // Readers skip the upgrade step on a current archive, so the probe must
    // see every piece the step would add; after the step it holds again.
    void isCurrentOnlyWhenTheStepWouldChangeNothing_data()
    {
        // Each row names one statement that removes a piece the upgrade step adds, plus whether to
        // leave a DROPSET file. Only the row with neither may read as current.
        test::addEngineColumn();
        QTest::addColumn<QString>("change");
        QTest::addColumn<bool>("dropMarker");
        for (const test::Engine engine : test::testEngines()) {
            const bool file = engine == test::Engine::Sqlite;
            test::newEngineRow(engine, "upgraded") << QString() << false;
            test::newEngineRow(engine, "table missing") << u"DROP TABLE BRshot80"_s << false;
            test::newEngineRow(engine, "day index missing") << u"DROP INDEX BRarc66_flag_datefull"_s << false;
            if (file) {
                // A server keeps no index over descriptions, notes or names.
                test::newEngineRow(engine, "list index missing") << u"DROP INDEX BRarc66_list_W"_s << false;
                test::newEngineRow(engine, "contact index missing") << u"DROP INDEX BRcon63_byname"_s << false;
            } else {
                test::newEngineRow(engine, "change trigger missing")
                    << u"DROP TRIGGER brcon63_changed ON BRcon63"_s << false;
                test::newEngineRow(engine, "read-only guard missing")
                    << u"DROP TRIGGER brarc66_read_only ON BRarc66"_s << false;
            }
            test::newEngineRow(engine, "newest settings column missing")
                << u"ALTER TABLE BRset63 DROP COLUMN solalettura"_s << false;
            test::newEngineRow(engine, "group memory missing")
                << u"ALTER TABLE BRset63 DROP COLUMN mem_group_list"_s << false;
            test::newEngineRow(engine, "note groups missing") << u"ALTER TABLE BRnot80 DROP COLUMN gruppo"_s
                                                              << false;
            test::newEngineRow(engine, "exchange links missing") << u"DROP TABLE BRlink26"_s << false;
            test::newEngineRow(engine, "exchange link index missing") << u"DROP INDEX BRlink26_uid"_s << false;
            // Deleting only the identity row (sezione 'I') leaves the table and its index in
            // place, so isCurrent has to look at the row itself.
            test::newEngineRow(engine, "archive identity missing")
                << u"DELETE FROM BRlink26 WHERE sezione = 'I'"_s << false;
            // Here the schema is unchanged, and only a waiting DROPSET file makes the archive not
            // current.
            test::newEngineRow(engine, "settings reset waiting") << QString() << true;
        }
    }
    void isCurrentOnlyWhenTheStepWouldChangeNothing()
    {
        QFETCH(test::Engine, engine);
        QFETCH(QString, change);
        QFETCH(bool, dropMarker);
        test::TestArchive archive(engine);
        const QSqlDatabase db = archive.db();
        // An empty change leaves the archive as created.
        if (!change.isEmpty())
            exec(db, change);
        QFile marker(QDir(archive.folder()).filePath(u"DROPSET"_s));
        if (dropMarker) {
            QVERIFY(marker.open(QIODevice::WriteOnly));
            marker.close();
        }
        // The same Schema is asked before and after the upgrade and must answer differently, so
        // isCurrent reads the database on each call.
        const store::Schema schema(db, archive.folder(), archive.folder());
        QCOMPARE(schema.isCurrent(), change.isEmpty() && !dropMarker);
        store::SchemaResult result;
        // The upgrade also deletes the DROPSET file, as dropsetResetsSettingsOnce checks, so
        // isCurrent holds afterwards.
        QVERIFY(upgrade(db, archive.folder(), result));
        QVERIFY(schema.isCurrent());
    }

    // Exported UIDs are made from the archive's identity: it is made once,
    // and neither a second run nor a settings reset changes it.
    void archiveIdentityIsMadeOnceAndKept_data() { test::engineRows(); }
    void archiveIdentityIsMadeOnceAndKept()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        // Joins all identity uids with commas. No row, or more than one, would not parse as a
        // single UUID.
        const auto identity = [&] {
            QSqlQuery query(archive.db());
            QStringList uids;
            if (query.exec(u"SELECT uid FROM BRlink26 WHERE sezione = 'I'"_s)) {
                while (query.next())
                    uids << query.value(0).toString();
            }
            return uids.join(QLatin1Char(','));
        };
        const QString first = identity();
        // The first run made exactly one identity row, and it holds a valid UUID.
        QVERIFY(!QUuid::fromString(first).isNull());
        QFile marker(QDir(archive.folder()).filePath(u"DROPSET"_s));
        QVERIFY(marker.open(QIODevice::WriteOnly));
        marker.close();
        store::SchemaResult result;
        QVERIFY(upgrade(archive.db(), archive.folder(), result));
        // The reset recreates only the settings table, per the single report line, and the
        // identity stays the same.
        QCOMPARE(result.report, QStringList{u"-> Archive OPTIONS <<created>>\r"_s});
        QCOMPARE(identity(), first);
    }

    void upgradesOlderLayoutKeepingUserValues_data() { test::engineRows(); }
    void upgradesOlderLayoutKeepingUserValues()
    {
        QFETCH(test::Engine, engine);
        // An archive written before the upgrade steps: settings without the
        // later columns, notes and to-do items without groups, a contact in
        // the legacy group.
        test::TestArchive archive(engine, false);
        const QSqlDatabase db = archive.db();
        const QDir dir(archive.folder());
        const store::Dialect& dialect = store::Dialect::of(db);
        // Each base CREATE statement is rewritten for the engine's types by inTypesOf before it
        // runs.
        for (const QString& create : {store::tables::createGroups(), store::tables::createNotes(),
                                      store::tables::createToDo(), store::tables::createTasks(),
                                      store::tables::createRepository(), store::tables::createContacts(),
                                      store::tables::createSettings()})
            exec(db, store::tables::inTypesOf(dialect, create));
        QVERIFY(store::SettingsStore(db).insertInitialRow());
        exec(db, u"UPDATE BRset63 SET fontname = 'Courier', psw = 'secret', WinWidth = 900"_s);
        exec(db, u"INSERT INTO BRnot80 (id, note) VALUES ('shopping', 'milk')"_s);
        // Two contacts are in the legacy group, with names that differ only in case, and one is in
        // a group of its own.
        exec(db, u"INSERT INTO BRcon63 (ragsoc, gruppo) VALUES ('Ann', 'Uncategorized'), "
                                "('Bob', 'UNCATEGORIZED'), ('Cy', 'Friend')"_s);
        // The four files of the older engine and its folder beside the program.
        QTemporaryDir program;
        QVERIFY(QDir(program.path()).mkdir(u"BDE"_s));
        // Empty files are enough here; the files only have to be present.
        for (const char* name : {"BRarc66.DB", "BRcon63.DB", "BRtod63.DB", "BRset63.DB"}) {
            QFile file(QDir(dir.path()).filePath(QLatin1String(name)));
            QVERIFY(file.open(QIODevice::WriteOnly));
        }

        store::SchemaResult result;
        // The program folder holds the BDE folder, kept apart from the archive folder.
        QVERIFY(upgrade(db, dir.path(), result, program.path()));
        QVERIFY(store::Schema(db, dir.path(), program.path()).isCurrent());
        // All the tables already existed, so nothing is reported as created.
        QVERIFY(result.report.isEmpty());
        QVERIFY(!result.contactGroupsSeeded);
        // For this layout the run must seed note and to-do groups, but not contact groups.
        QVERIFY(result.noteGroupsSeeded && result.toDoGroupsSeeded);
        const store::SettingsRecord& s = result.settings;
        QCOMPARE(s.fontname, u"Courier"_s);
        QCOMPARE(s.psw, u"secret"_s);
        QCOMPARE(s.winWidth, 900);
        QCOMPARE(s.futuroDays, 5);
        QCOMPARE(s.themeName, u"default"_s);
        QCOMPARE(s.tabVisible, QList<bool>(8, true));
        // migrationinfo is true after this upgrade, where a new archive has it false.
        QCOMPARE(s.migrationinfo, true);
        QVERIFY(s.hasColumn(u"mem_group_note"_s));
        QCOMPARE(scalar(db, u"SELECT note FROM BRnot80"_s).toString(), u"milk"_s);
        // Both case variants of the legacy group name are cleared to null, and the other group
        // stays.
        QCOMPARE(scalar(db, u"SELECT count(*) FROM BRcon63 WHERE gruppo IS NULL"_s).toInt(), 2);
        QCOMPARE(scalar(db, u"SELECT gruppo FROM BRcon63 WHERE ragsoc = 'Cy'"_s).toString(),
                 u"Friend"_s);
        // The 15 note groups are seeded into the existing groups table.
        QCOMPARE(scalar(db, u"SELECT count(*) FROM BRcat80 WHERE sezione = 'N'"_s).toInt(), 15);
    }

    void partlyUpgradedSettingsRunOnlyMissingSteps_data() { test::engineRows(); }
    void partlyUpgradedSettingsRunOnlyMissingSteps()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        const QSqlDatabase db = archive.db();
        // Rebuild the settings table as a version that stopped at theme_name.
        exec(db, u"UPDATE BRset63 SET theme_name = 'ocean', futuro_days = 30"_s);
        // Copies the columns up to theme_name, so the rebuilt table looks like an archive stopped
        // at that step, with the values set just before.
        exec(db, u"CREATE TABLE old_settings AS SELECT autostart, minimized, soundon, wavesound, "
                                "breakline, formatbar, fontname, fontcolor, fontsize, backcolor, timecheck, "
                                "shotcolor, yearcolor, monthcolor, weekcolor, todaycolor, contactcolor, notescolor, "
                                "todocolor, usercolor, DataShot, DataYear, DataShotIndex, DataYearIndex, WinWidth, "
                                "WinHeight, WinStato, psw, blocco, showcale, startab, futuro_flag, futuro_days, "
                                "scala_index, ampm, theme_name FROM BRset63"_s);
        exec(db, u"DROP TABLE BRset63"_s);
        exec(db, u"ALTER TABLE old_settings RENAME TO BRset63"_s);

        store::SchemaResult result;
        QVERIFY(upgrade(db, archive.folder(), result));
        // Values already present survive, and the later columns are added with their defaults.
        QCOMPARE(result.settings.themeName, u"ocean"_s);
        QCOMPARE(result.settings.futuroDays, 30);
        QCOMPARE(result.settings.tabVisible, QList<bool>(8, true));
        QVERIFY(result.settings.hasColumn(u"solalettura"_s));
        QVERIFY(result.settings.hasColumn(u"mem_group_contact"_s));
    }

    void dropsetResetsSettingsOnce_data() { test::engineRows(); }
    void dropsetResetsSettingsOnce()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        const QSqlDatabase db = archive.db();
        // These are user changes the reset must undo.
        exec(db, u"UPDATE BRset63 SET fontname = 'Courier', theme_name = 'ocean', TabNotesVisible = false"_s);
        // A row in another table checks that the reset touches only the settings.
        exec(db, u"INSERT INTO BRarc66 (id, flag) VALUES ('kept', 'O')"_s);
        const QString marker = QDir(archive.folder()).filePath(u"DROPSET"_s);
        QFile file(marker);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        store::SchemaResult result;
        QVERIFY(upgrade(db, archive.folder(), result));
        // The reset shows up as the settings table being created again.
        QCOMPARE(result.report, QStringList{u"-> Archive OPTIONS <<created>>\r"_s});
        QCOMPARE(result.settings.fontname, u"Fixedsys"_s);
        QCOMPARE(result.settings.themeName, u"default"_s);
        QCOMPARE(result.settings.tabVisible, QList<bool>(8, true));
        // The marker file is deleted, so the reset happens only once.
        QVERIFY(!QFile::exists(marker));
        QCOMPARE(scalar(db, u"SELECT count(*) FROM BRarc66"_s).toInt(), 1);
        QCOMPARE(scalar(db, u"SELECT count(*) FROM BRset63"_s).toInt(), 1);
    }

    void dropsetWaitsForTheSettingsTable_data() { test::engineRows(); }
    void dropsetWaitsForTheSettingsTable()
    {
        QFETCH(test::Engine, engine);
        // Without a settings table the marker waits: all seven tables are created and the DROPSET
        // file stays for a later run.
        test::TestArchive archive(engine, false);
        QFile file(QDir(archive.folder()).filePath(u"DROPSET"_s));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        store::SchemaResult result;
        QVERIFY(upgrade(archive.db(), archive.folder(), result));
        QCOMPARE(result.report.size(), 7);
        QVERIFY(QFile::exists(file.fileName()));
    }

    void failedUpgradeLeavesArchiveAsItWas_data() { test::engineRows(); }
    void failedUpgradeLeavesArchiveAsItWas()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        const QSqlDatabase db = archive.db();
        // Notes and to-do items without their group column, and a trigger that
        // makes the to-do group seeding fail after the notes were upgraded.
        for (const char* table : {"BRnot80", "BRtod63"}) {
            const QString name = QLatin1String(table);
            QStringList kept = columnsOf(db, name);
            kept.removeAll(u"gruppo"_s);
            // Rebuilds the table without gruppo by copying every other column, then swaps it in
            // under the old name.
            exec(db, u"CREATE TABLE t2 AS SELECT %1 FROM %2"_s.arg(kept.join(QLatin1Char(',')), name));
            exec(db, u"DROP TABLE "_s + name);
            exec(db, u"ALTER TABLE t2 RENAME TO "_s + name);
        }
        // The trigger refuses group rows with sezione 'L', which the to-do seeding inserts, so the
        // run fails after the notes part was already upgraded.
        if (engine == test::Engine::Sqlite) {
            exec(db, u"CREATE TRIGGER refuse BEFORE INSERT ON BRcat80 WHEN NEW.sezione = 'L' "
                     "BEGIN SELECT RAISE(ABORT, 'refused'); END"_s);
        } else {
            exec(db, u"CREATE FUNCTION refuse() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN "
                     "IF NEW.sezione = 'L' THEN RAISE EXCEPTION 'refused'; END IF; RETURN NEW; END $$"_s);
            exec(db, u"CREATE TRIGGER refuse BEFORE INSERT ON BRcat80 FOR EACH ROW EXECUTE FUNCTION refuse()"_s);
        }
        const int groupsBefore = scalar(db, u"SELECT count(*) FROM BRcat80"_s).toInt();

        store::SchemaResult result;
        QString error;
        store::Schema schema(db, archive.folder(), archive.folder());
        // createAndUpgrade returns false and passes the trigger's message through error.
        QVERIFY(!schema.createAndUpgrade(result, &error));
        QVERIFY(error.contains(u"refused"_s));
        // No group rows remain from the notes part, and neither table gained gruppo: the whole run
        // is undone together.
        QCOMPARE(scalar(db, u"SELECT count(*) FROM BRcat80"_s).toInt(), groupsBefore);
        QVERIFY(!columnsOf(db, u"BRnot80"_s).contains(u"gruppo"_s));
        QVERIFY(!columnsOf(db, u"BRtod63"_s).contains(u"gruppo"_s));
    }

    void countsAndCounterCaptions_data() { test::engineRows(); }
    void countsAndCounterCaptions()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        // Three rows with flags O, O and Y; total counts rows per flag and gives 0 for a flag with
        // no rows.
        exec(archive.db(), u"INSERT INTO BRarc66 (flag) VALUES ('O'), ('O'), ('Y')"_s);
        QCOMPARE(store::ArchiveCounts::total(archive.db(), QLatin1Char('O')), 2);
        QCOMPARE(store::ArchiveCounts::total(archive.db(), QLatin1Char('Y')), 1);
        QCOMPARE(store::ArchiveCounts::total(archive.db(), QLatin1Char('D')), 0);
        // Equal counts give one number; different counts give "shown / total". Both end in three
        // spaces.
        QCOMPARE(store::ArchiveCounts::counterCaption(2, 2), u"2   "_s);
        QCOMPARE(store::ArchiveCounts::counterCaption(1, 40), u"1 / 40   "_s);
        QCOMPARE(store::ArchiveCounts::summaryText(QLatin1Char('N'), 3), u"Note: 3"_s);
    }
};

QTEST_GUILESS_MAIN(TestSchema)
#include "tst_schema.moc"
