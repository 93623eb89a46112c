#include "store/SettingsStore.h"
#include "support/TestArchive.h"

#include <QSqlQuery>
#include <QTest>

using namespace Qt::StringLiterals;

using namespace brivane;

class TestSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fullSaveRoundTripsAndKeepsQuotes()
    {
        test::TestArchive archive;
        store::SettingsStore store(archive.db());
        store::SettingsRecord record = archive.schema().settings;
        record.minimized = u"Y"_s;
        record.soundon = store::soundonCode(false, false);
        record.wavesound = u"/home/ann/alarms/o'clock \"bell\".wav"_s;
        record.timecheck = u"N"_s;
        record.dataShot = u"mm/dd/yyyy"_s;
        record.dataShotIndex = 5;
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
        QSqlQuery tables(archive.db());
        QVERIFY(tables.exec(u"SELECT count(*) FROM sqlite_master WHERE name = 'BRarc66'"_s) && tables.next());
        QCOMPARE(tables.value(0).toInt(), 1);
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
        QCOMPARE(store::soundonCode(sound, popup), code);
        QCOMPARE(store::soundonHasSound(code), sound);
        QCOMPARE(store::soundonHasPopup(code), popup);
    }

    void colourEditorWindowAndColumnSaves()
    {
        test::TestArchive archive;
        store::SettingsStore store(archive.db());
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
        QCOMPARE(loaded.winStato, u"wsMaximized"_s);
        QCOMPARE(loaded.futuroDays, 366);
        QCOMPARE(loaded.ampm, true);
        QCOMPARE(loaded.memGroupNote, u"Work"_s);
    }
};

QTEST_GUILESS_MAIN(TestSettings)
#include "tst_settings.moc"
