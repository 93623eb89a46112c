/*
 * Checks SettingsStore against each test engine: a full save read back by load, the soundon code
 * table, the narrower colour, editor, window and single-column saves, boolean columns, and
 * read-only data mode. Each engine-driven slot builds a fresh test::TestArchive, writes through
 * the store or a helper, then loads into a blank SettingsRecord and compares fields. The read-only
 * slot also drives store::Statement and DataWriteGuard directly, so it shows which writes the
 * guard refuses and which still pass.
 */
#include "store/DataWriteGuard.h"
#include "store/Dialect.h"
#include "store/MigrationNotice.h"
#include "store/SettingsStore.h"
#include "store/Statement.h"
#include "store/TabFlags.h"
#include "support/TestArchive.h"
#include "support/TestEngine.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // test::engineRows fills the data rows and QFETCH reads one engine per run, so this slot, like
    // every other one paired with engineRows, runs once per engine.
    void fullSaveRoundTripsAndKeepsQuotes_data() { test::engineRows(); }
    void fullSaveRoundTripsAndKeepsQuotes()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        store::SettingsStore store(archive.db());
        // Starts from the archive's schema settings record, so every field not set below keeps
        // that record's value through the full save.
        store::SettingsRecord record = archive.schema().settings;
        record.minimized = u"Y"_s;
        // soundonCode(false, false) yields "N", the same code the neither row of soundonCodes
        // expects.
        record.soundon = store::soundonCode(false, false);
        // Single and double quotes in the path must come back unchanged after the save.
        record.wavesound = u"/home/ann/alarms/o'clock \"bell\".wav"_s;
        record.timecheck = u"N"_s;
        record.dataShot = u"mm/dd/yyyy"_s;
        record.dataShotIndex = 5;
        // The password holds quotes, a semicolon and a DROP TABLE; the later check that BRarc66
        // still exists holds only if this value is stored as data and not run as part of the SQL.
        record.psw = u"pa\"ss'; DROP TABLE BRarc66; --"_s;
        record.blocco = u"N"_s;
        record.showcale = u"N"_s;
        record.startab = u"7"_s;
        QString error;
        QVERIFY2(store.fullSave(record, &error), qPrintable(error));

        store::SettingsRecord loaded;
        QVERIFY(store.load(loaded));
        QCOMPARE(loaded.minimized, u"Y"_s);
        QCOMPARE(loaded.soundon, u"N"_s);
        QVERIFY(!store::soundonHasSound(loaded.soundon) && !store::soundonHasPopup(loaded.soundon));
        QCOMPARE(loaded.wavesound, record.wavesound);
        QCOMPARE(loaded.dataShot, u"mm/dd/yyyy"_s);
        QCOMPARE(loaded.dataShotIndex, 5);
        QCOMPARE(loaded.psw, record.psw);
        QCOMPARE(loaded.startab, u"7"_s);
        QCOMPARE(loaded.fontname, u"Fixedsys"_s); // not part of the full save
        QVERIFY(store::Dialect::of(archive.db()).tableExists(archive.db(), u"BRarc66"_s));
    }

    void soundonCodes_data()
    {
        QTest::addColumn<bool>("sound");
        QTest::addColumn<bool>("popup");
        QTest::addColumn<QString>("code");
        QTest::newRow("sound only") << true << false << u"Y"_s;
        QTest::newRow("pop-up only") << false << true << u"V"_s;
        QTest::newRow("both") << true << true << u"2"_s;
        QTest::newRow("neither") << false << false << u"N"_s;
    }
    void soundonCodes()
    {
        QFETCH(bool, sound);
        QFETCH(bool, popup);
        QFETCH(QString, code);
        // Checks both directions: the flag pair maps to the code, and each soundonHas helper reads
        // its own flag back from that code.
        QCOMPARE(store::soundonCode(sound, popup), code);
        QCOMPARE(store::soundonHasSound(code), sound);
        QCOMPARE(store::soundonHasPopup(code), popup);
    }

    void colourEditorWindowAndColumnSaves_data() { test::engineRows(); }
    void colourEditorWindowAndColumnSaves()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        store::SettingsStore store(archive.db());
        // Only the fifth section colour changes; load must return the whole list, the untouched
        // entries included.
        QStringList colors = store::SettingsRecord::defaultSectionColors();
        colors[4] = u"clBtnFace"_s;
        QVERIFY(store.colourSave(colors));
        QVERIFY(store.editorSave(u"DejaVu Sans Mono"_s, u"$00FF0000"_s, 12, 1,
                                 u"clYellow"_s));
        QVERIFY(store.saveWindowSize(false, 800, 600));
        QVERIFY(store.saveWindowSize(true, 1, 1)); // keeps the stored size
        QVERIFY(store.saveColumn(u"futuro_days"_s, 366));
        QVERIFY(store.saveColumn(u"ampm"_s, true));
        QVERIFY(store.saveColumn(u"mem_group_note"_s, u"Work"_s));
        // A name that is not a settings column must make saveColumn return false.
        QVERIFY(!store.saveColumn(u"codimp = 1; --"_s, 1));

        store::SettingsRecord loaded;
        QVERIFY(store.load(loaded));
        QCOMPARE(loaded.sectionColors, colors);
        QCOMPARE(loaded.fontname, u"DejaVu Sans Mono"_s);
        QCOMPARE(loaded.fontcolor, u"$00FF0000"_s);
        QCOMPARE(loaded.fontsize, 12);
        QCOMPARE(loaded.charset, 1);
        QCOMPARE(loaded.backcolor, u"clYellow"_s);
        QCOMPARE(loaded.winWidth, 800);
        QCOMPARE(loaded.winHeight, 600);
        // The second saveWindowSize call set the state to wsMaximized while width and height
        // stayed 800 by 600 from the first call.
        QCOMPARE(loaded.winStato, u"wsMaximized"_s);
        QCOMPARE(loaded.futuroDays, 366);
        QCOMPARE(loaded.ampm, true);
        QCOMPARE(loaded.memGroupNote, u"Work"_s);
    }

    // The flags the program writes as booleans: a server's boolean column
    // takes no integer.
    void logicalColumnsTakeBooleans_data() { test::engineRows(); }
    void logicalColumnsTakeBooleans()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        QString error;
        // Eight tab flags with the third one off, so a stored false is checked as well as true.
        QList<bool> visible(8, true);
        visible[2] = false;
        QVERIFY2(store::saveTabFlags(archive.db(), visible, &error), qPrintable(error));
        QVERIFY2(store::migration_notice::save(archive.db(), true, &error), qPrintable(error));
        // Three writers each store a boolean: the tab flags, the migration notice, and gridmode
        // through saveColumn.
        QVERIFY2(store::SettingsStore(archive.db()).saveColumn(u"gridmode"_s, true, &error), qPrintable(error));
        store::SettingsRecord loaded;
        QVERIFY(store::SettingsStore(archive.db()).load(loaded));
        QCOMPARE(loaded.tabVisible, visible);
        QCOMPARE(loaded.migrationinfo, true);
        QCOMPARE(loaded.gridmode, true);
    }

    // Read-only mode refuses every data write whatever path tries it; the
    // settings record stays writable, and the end of the mode writes again.
    void readOnlyModeKeepsSettingsWritable_data() { test::engineRows(); }
    void readOnlyModeKeepsSettingsWritable()
    {
        QFETCH(test::Engine, engine);
        test::TestArchive archive(engine);
        const QSqlDatabase db = archive.db();
        // Blocks data writes on this connection; isBlocked then reads the state back.
        QVERIFY(store::DataWriteGuard::setBlocked(db, true));
        QVERIFY(store::DataWriteGuard::isBlocked(db));
        // An insert, an update and two deletes over four tables; each must fail and report
        // FailureKind::ReadOnly rather than another kind.
        for (const QString& write : {u"INSERT INTO BRarc66 (id, flag) VALUES ('x', 'O')"_s,
                                     u"UPDATE BRcat80 SET id = 'x'"_s, u"DELETE FROM BRnot80"_s,
                                     u"DELETE FROM BRlink26"_s}) {
            store::Statement refused(db, write);
            QVERIFY2(!refused.exec(), qPrintable(write));
            QCOMPARE(refused.failure(), store::FailureKind::ReadOnly);
        }
        QString error;
        // A settings column write must still succeed while data writes are blocked.
        QVERIFY2(store::SettingsStore(db).saveColumn(u"futuro_days"_s, 9, &error), qPrintable(error));
        QVERIFY(store::DataWriteGuard::setBlocked(db, false));
        QVERIFY(!store::DataWriteGuard::isBlocked(db));
        // The same insert refused inside the loop now succeeds once the block is lifted.
        QVERIFY(store::Statement(db, u"INSERT INTO BRarc66 (id, flag) VALUES ('x', 'O')"_s).exec(&error));
        store::SettingsRecord loaded;
        QVERIFY(store::SettingsStore(db).load(loaded));
        // Reading back 9 shows the write made during the block was kept.
        QCOMPARE(loaded.futuroDays, 9);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
