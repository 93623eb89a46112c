/*
 * Checks vCard import and export against a test archive. The import helper fixes the date and the
 * program folder and calls VCardImport::read, then apply only if read succeeded. The resulting
 * BRcon63 contacts and BRarc66 birthday tasks are flattened into pipe-joined strings and compared
 * with the expected rows. Importing the same file twice into one archive shows that a second pass
 * updates instead of adding. Export is checked by importing its output into a fresh archive and
 * comparing the two archives row by row.
 */
#include "agenda/BirthdayEntry.h"
#include "agenda/TaskWriter.h"
#include "contacts/ContactWriter.h"
#include "contacts/VCardExport.h"
#include "contacts/VCardImport.h"
#include "support/TestArchive.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brivane;
using namespace Qt::StringLiterals;

namespace {

// This value is passed as the import's today and to birthdayEntry, so the task dates in the
// expected rows do not depend on the clock.
const QDate kToday(2026, 12, 13);

// Reads a sample from the test data folder. A missing file aborts the whole run with qFatal rather
// than failing a single test.
QByteArray sample(const QString& name)
{
    QFile file(QStringLiteral(BRIVANE_TEST_DATA "/exchange/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing sample %s", qPrintable(name));
    return file.readAll();
}

// Turns a query into one string per row: the first `columns` values joined with '|', with newlines
// inside values replaced by '/'. For example, a row "A" with note "x\ny" becomes "A|x/y". A
// statement that fails aborts the run, so a wrong column name cannot pass as an empty result.
QStringList rows(QSqlDatabase db, const QString& statement, int columns)
{
    QStringList all;
    QSqlQuery query(db);
    if (!query.exec(statement))
        qFatal("%s", qPrintable(statement));
    while (query.next()) {
        QStringList values;
        for (int i = 0; i < columns; ++i)
            values << query.value(i).toString();
        all << values.join(u'|').replace(u'\n', u'/');
    }
    return all;
}

// Replaces the temporary program folder in each row with "P/". A picture stored at the folder plus
// "pics/x.jpg" therefore compares as "P/pics/x.jpg", whatever path QTemporaryDir chose.
QStringList contactRows(QSqlDatabase db, const QString& programFolder)
{
    QStringList all =
        rows(db,
             u"SELECT ragsoc, company, tel, mobile, fax, email, site, skype, indirizzo, note, gruppo,"
             " foto FROM BRcon63 ORDER BY codcon"_s,
             12);
    for (QString& row : all)
        row.replace(programFolder, u"P/"_s);
    return all;
}

// The birthday links, with the contact's name in place of its key.
QStringList birthdayRows(QSqlDatabase db)
{
    // Rows with flag 'Y' are the birthday links. Joining dayindex to codcon swaps the contact key,
    // which differs between archives, for the contact's name, so rows from two archives can be
    // compared. The rows are ordered by the task key codimp.
    return rows(
        db,
        u"SELECT c.ragsoc, t.id, t.ricerca, t.allegato, t.datefull, t.data, t.dayofmonth, t.dayofweek,"
        " t.orario, t.orario2, t.anticipa, t.sospeso, t.flagscad, t.scadenza, t.fatto, t.flagfatto"
        " FROM BRarc66 t JOIN BRcon63 c ON t.dayindex = c.codcon WHERE t.flag = 'Y' ORDER BY t.codimp"_s,
        16);
}

// The outcome of one import. ok is true only when apply succeeded, summary stays empty when read
// failed, and error comes from whichever step failed.
struct Run
{
    bool ok = false;
    QStringList summary;
    QString error;
};

// read parses the bytes and must succeed before summary or apply is used. On failure, apply is
// never called and the reader's error is returned. The summary is taken before apply runs.
Run import(QSqlDatabase db, const QByteArray& bytes, const QString& name, const QString& programFolder)
{
    contacts::VCardImportOptions options;
    options.today = kToday;
    options.programFolder = programFolder;
    contacts::VCardImport import;
    Run run;
    if (!import.read(db, bytes, name, options)) {
        run.error = import.error();
        return run;
    }
    run.summary = import.summary();
    run.ok = import.apply(db, &run.error);
    return run;
}

} // namespace

class TestVCard : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Fixes the default locale for the whole run, so any text formatted through the default locale
    // is the same on every machine.
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Address books as Google, Apple, a vCard 4.0 server and Outlook (2.1)
    // write them: the contacts, their birthday links as the contact dialog
    // makes them, the pictures and the summary.
    void samples_data()
    {
        // Expected contacts follow contactRows: codcon order, with the program folder shown as
        // "P/". Expected birthday rows follow birthdayRows and are keyed by the contact's name;
        // each one ends with the fatto value built from undone.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("summary");
        QTest::addColumn<QStringList>("contacts");
        QTest::addColumn<QStringList>("birthdays");
        const QString undone = u"1616-04-06"_s; // 2026-12-13 less 150000 days
        QTest::newRow("google 3.0")
            << u"google_contacts.vcf"_s
            << QStringList{u"google_contacts.vcf: 3 cards."_s,
                           u"New contacts: 3; updated: 0; skipped: 0. Birthdays linked: 2."_s,
                           u"  \"Anna Rossi\": title kept in the note; picture at a web address not fetched."_s}
            << QStringList{u"Anna Rossi|Studio Rossi|+39 02 1234 5678|+39 333 123 "
                           u"4567||anna.rossi@example.com, "
                           "a.rossi@studio-rossi.example|https://www.studio-rossi.example||Via Roma 1, int. "
                           "3/20100 "
                           "Milano (MI)/Italia|Met at the 2019 fair./Likes jazz, not rock./Title: Architect|Friends|"_s,
                           u"Marco Esposito|||+39 340 555 0000||||||||"_s,
                           u"Pizzeria Da Mario|Pizzeria Da Mario|+39 06 123 4567||||http://www.damario.example|||||"_s}
            << QStringList{
                   u"Anna Rossi|Birthday of Anna Rossi|Anna Rossi|mailto:anna.rossi@example.com, "
                   "a.rossi@studio-rossi.example|1980-04-15|04/15|SI||  :  |  :  |N|N|N|2026-12-13|"_s +
                       undone + u"|N"_s,
                   u"Marco Esposito|Birthday of Marco Esposito|Marco Esposito||2026-04-15|04/15|NO||  :  |"
                   "  :  |N|N|N|2026-12-13|"_s +
                       undone + u"|N"_s};
        QTest::newRow("apple 3.0")
            << u"apple_contacts.vcf"_s
            << QStringList{u"apple_contacts.vcf: 2 cards."_s,
                           u"New contacts: 1; updated: 0; skipped: 1. Birthdays linked: 1."_s,
                           u"  \"Luca Bianchi\": title kept in the note."_s,
                           u"  \"Clients\": a group card, skipped."_s}
            << QStringList{u"Luca Bianchi|Bianchi & Figli||+39 347 765 4321|+39 06 555 "
                           u"0101|luca@bianchi.example|"
                           "https://bianchi.example|luca.bianchi|Piazza Navona 5/00186 Roma (RM)/Italia|Call "
                           "after 6 "
                           "pm/Title: Owner|Clients|P/pics/Luca Bianchi-76dbaea2.jpg"_s}
            << QStringList{u"Luca Bianchi|Birthday of Luca Bianchi|Luca Bianchi|mailto:luca@bianchi.example|"
                           "2026-07-02|07/02|NO||  :  |  :  |N|N|N|2026-12-13|"_s +
                           undone + u"|N"_s};
        QTest::newRow("nextcloud 4.0")
            << u"nextcloud_contacts.vcf"_s
            << QStringList{u"nextcloud_contacts.vcf: 1 card."_s,
                           u"New contacts: 1; updated: 0; skipped: 0. Birthdays linked: 1."_s}
            << QStringList{u"Giulia Neri||+39-02-555-1212|+39-333-987-6543||giulia.neri@example.it|||Corso "
                           u"Buenos "
                           "Aires 33/Scala B/20124 Milano MI|Soprano; sings in the choir since "
                           "2015.|Friends, Choir|"
                           "P/pics/Giulia Neri-adfb77cb.png"_s}
            << QStringList{u"Giulia Neri|Birthday of Giulia Neri|Giulia "
                           u"Neri|mailto:giulia.neri@example.it|2026-04-15|"
                           "04/15|NO||  :  |  :  |N|N|N|2026-12-13|"_s +
                           undone + u"|N"_s};
        QTest::newRow("outlook 2.1")
            << u"outlook21.vcf"_s
            << QStringList{u"outlook21.vcf: 2 cards."_s,
                           u"New contacts: 2; updated: 0; skipped: 0. Birthdays linked: 1."_s,
                           u"  \"Jörg Müller\": title kept in the note."_s}
            << QStringList{u"Jörg Müller|Brauerei Schön, Einkauf|+49 89 123456|+49 171 9876543|+49 89 123457|"
                           "joerg.mueller@brauerei-schoen.example|http://www.brauerei-schoen.example||Straße "
                           "der "
                           "Einheit 1/80331 München/Deutschland|Zweites Treffen: März 2027/Bitte Preise für "
                           "das "
                           "Frühjahr mitbringen, und die Muster der neuen Flaschen (0,33 l € 1,20)./Title: "
                           "Einkaufsleiter||P/pics/Jörg Müller-76dbaea2.jpg"_s,
                           u"Amélie Lefèvre|Verrerie du Nord|+33 3 20 12 34 56|||amelie@verrerie.example|||||"
                           "Lieferanten|"_s}
            << QStringList{
                   u"Jörg Müller|Birthday of Jörg Müller|Jörg Müller|mailto:joerg.mueller@brauerei-schoen."
                   "example|1975-03-02|03/02|SI||  :  |  :  |N|N|N|2026-12-13|"_s +
                   undone + u"|N"_s};
    }
    void samples()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, summary);
        QFETCH(QStringList, contacts);
        QFETCH(QStringList, birthdays);
        test::TestArchive archive;
        QTemporaryDir program;
        const QString folder = program.path() + u'/';
        // The first import into an empty archive must succeed and give exactly the summary,
        // contacts and birthday links of the data row.
        const Run first = import(archive.db(), sample(file), file, folder);
        QVERIFY2(first.ok, qPrintable(first.error));
        QCOMPARE(first.summary, summary);
        QCOMPARE(contactRows(archive.db(), folder), contacts);
        QCOMPARE(birthdayRows(archive.db()), birthdays);
        // Each distinct non-empty gruppo on the imported contacts must have exactly one row in
        // section C of BRcat80, so the import registers the groups it writes. A combined value
        // such as "Friends, Choir" counts as one name.
        for (const QString& group :
             rows(archive.db(), u"SELECT DISTINCT gruppo FROM BRcon63 WHERE gruppo <> ''"_s, 1))
            QCOMPARE(rows(archive.db(),
                          u"SELECT count(*) FROM BRcat80 WHERE sezione = 'C' AND id = '%1'"_s.arg(group), 1),
                     QStringList{u"1"_s});

        // Again: the same contacts are updated, nothing is added, the
        // birthday tasks keep their keys and the pictures are not doubled.
        const QStringList keys = rows(archive.db(), u"SELECT codimp FROM BRarc66 ORDER BY codimp"_s, 1);
        // Task keys and picture file names are taken before the second import, so the test can
        // check that the second import changes neither.
        const QStringList pictures = QDir(folder + u"pics"_s).entryList(QDir::Files);
        const Run second = import(archive.db(), sample(file), file, folder);
        QVERIFY(second.ok);
        QVERIFY(second.summary.value(1).startsWith(u"New contacts: 0; updated: "_s));
        QCOMPARE(contactRows(archive.db(), folder), contacts);
        QCOMPARE(rows(archive.db(), u"SELECT codimp FROM BRarc66 ORDER BY codimp"_s, 1), keys);
        QCOMPARE(QDir(folder + u"pics"_s).entryList(QDir::Files), pictures);
    }

    // A card gives what it gives: an update keeps the fields it does not name.
    void updateKeepsFieldsTheCardLacks()
    {
        test::TestArchive archive;
        QTemporaryDir program;
        contacts::Contact stored;
        stored.ragsoc = u"Marco Esposito"_s;
        stored.email = u"marco@example.org"_s;
        stored.note = u"Old friend"_s;
        // A stored contact has the same name as a card in the Google sample. The import matches
        // it, which gives one update and two new contacts.
        QVERIFY(contacts::ContactWriter::insert(archive.db(), stored) > 0);
        const Run run =
            import(archive.db(), sample(u"google_contacts.vcf"_s), u"g.vcf"_s, program.path() + u'/');
        QVERIFY(run.ok);
        QCOMPARE(run.summary.value(1), u"New contacts: 2; updated: 1; skipped: 0. Birthdays linked: 2."_s);
        // The card gives Marco a mobile but no email or note, so the stored email and note survive
        // and the mobile is filled in.
        QCOMPARE(rows(archive.db(),
                      u"SELECT email, note, mobile FROM BRcon63 WHERE ragsoc = 'Marco Esposito'"_s, 3),
                 QStringList{u"marco@example.org|Old friend|+39 340 555 0000"_s});
    }

    // Export then import: the same contacts, groups, birthday links (day and
    // years count) and picture bytes.
    void roundTrip()
    {
        test::TestArchive source;
        QTemporaryDir sourceProgram;
        const QString sourceFolder = sourceProgram.path() + u'/';
        QDir().mkpath(sourceFolder + u"pics"_s);
        // A small image saved as face.png provides the picture whose bytes must reach the target
        // archive unchanged.
        QImage image(6, 4, QImage::Format_RGB32);
        image.fill(Qt::darkCyan);
        QVERIFY(image.save(sourceFolder + u"pics/face.png"_s));
        struct Person
        {
            const char* name;
            const char* tel;
            const char* group;
            QDate birthday;
            bool yearKnown;
        };
        // The three people cover a birthday with a known year, one whose year is unknown, and a
        // contact with no birthday. The name with a semicolon and the empty phone and group check
        // escaping and empty fields.
        const QList<Person> people{
            {"Anna Rossi", "+39 02 1, +39 02 2", "Friend, Client", QDate(1980, 4, 15), true},
            {"Ümit Çelik; jr.", "", "", QDate(2026, 2, 28), false},
            {"Nobody", "123", "Business", QDate(), true},
        };
        // Every contact carries values full of characters that vCard treats specially: commas,
        // semicolons, quotes, a backslash and newlines. Only the people with a valid birthday get
        // the picture.
        for (const Person& person : people) {
            contacts::Contact contact;
            contact.ragsoc = contacts::storedName(QString::fromUtf8(person.name));
            contact.tel = QString::fromUtf8(person.tel);
            contact.gruppo = QString::fromUtf8(person.group);
            contact.company = u"Studio; \"Rossi\", Milano"_s;
            contact.email = u"a@b.example"_s;
            contact.site = u"https://example.org/?a=1,2"_s;
            contact.skype = u"anna.rossi"_s;
            contact.indirizzo = u"Via Roma 1, int. 3\n20100 Milano"_s;
            contact.note = u"Line one\nline two; with \\ backslash"_s;
            contact.allegato = u"contract.pdf"_s;
            contact.allegato3 = u"mailto:x@y.example"_s;
            contact.foto = person.birthday.isValid() ? sourceFolder + u"pics/face.png"_s : QString();
            const qint64 key = contacts::ContactWriter::insert(source.db(), contact);
            QVERIFY(key > 0);
            // Only two of the three people get a birthday task, which is why each import reports
            // "Birthdays linked: 2".
            if (person.birthday.isValid())
                QVERIFY(agenda::TaskWriter::insert(source.db(),
                                                   agenda::birthdayEntry(contact.ragsoc, contact.email, key,
                                                                         person.birthday, person.yearKnown,
                                                                         kToday),
                                                   kToday) > 0);
        }
        QBuffer file;
        file.open(QIODevice::WriteOnly);
        contacts::VCardExportResult result;
        // The export writes into an in-memory QBuffer. result.cards counts the cards written, one
        // per contact here.
        QVERIFY2(contacts::exportContacts(source.db(), sourceFolder, file, result), qPrintable(result.error));
        QCOMPARE(result.cards, 3);

        test::TestArchive target;
        QTemporaryDir targetProgram;
        const QString targetFolder = targetProgram.path() + u'/';
        const Run run = import(target.db(), file.data(), u"book.vcf"_s, targetFolder);
        QVERIFY2(run.ok, qPrintable(run.error));
        QCOMPARE(run.summary.value(1), u"New contacts: 3; updated: 0; skipped: 0. Birthdays linked: 2."_s);
        const QString fields =
            u"SELECT ragsoc, company, tel, mobile, fax, email, site, skype, indirizzo, note, gruppo,"
            " allegato, allegato2, allegato3 FROM BRcon63 ORDER BY codcon"_s;
        // All 14 columns, attachments included, must match the source row for row, and the
        // birthday links must match column for column.
        QCOMPARE(rows(target.db(), fields, 14), rows(source.db(), fields, 14));
        QCOMPARE(birthdayRows(target.db()), birthdayRows(source.db()));
        const QStringList pictures =
            rows(target.db(), u"SELECT foto FROM BRcon63 WHERE foto <> '' ORDER BY codcon"_s, 1);
        // Only the two contacts with a birthday had a picture. Each must be copied under the
        // target's pics folder with the same bytes.
        QCOMPARE(pictures.size(), 2);
        QFile original(sourceFolder + u"pics/face.png"_s);
        QVERIFY(original.open(QIODevice::ReadOnly));
        for (const QString& path : pictures) {
            QVERIFY(path.startsWith(targetFolder + u"pics/"_s));
            QFile copy(path);
            QVERIFY(copy.open(QIODevice::ReadOnly));
            QCOMPARE(copy.readAll(), original.readAll());
            // readAll leaves the original at its end, so it is rewound before the next comparison.
            original.seek(0);
        }
        // Read back into its own archive: the same contacts, updated.
        const Run again = import(source.db(), file.data(), u"book.vcf"_s, sourceFolder);
        QCOMPARE(again.summary.value(1), u"New contacts: 0; updated: 3; skipped: 0. Birthdays linked: 2."_s);
    }

    void refusesBadFiles_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        QTest::addColumn<QString>("message");
        // i * 31 % 256 with an odd factor runs through every byte value, zero included, in each
        // block of 256. The 2048 bytes therefore hold control bytes that no text file has.
        QByteArray binary(2048, '\0');
        for (int i = 0; i < binary.size(); ++i)
            binary[i] = char(i * 31 % 256);
        QTest::newRow("binary") << binary << u"is not a text file"_s;
        QTest::newRow("truncated")
            << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nFN:A\r\nEND:VCARD\r\nBEGIN:VCARD\r\n"
                          "VERSION:3.0\r\nFN:Cut off")
            << u"The card that begins on line 5 is not complete (the file ends at line 7): "
               "nothing was imported."_s;
        QTest::newRow("5 MB line") << QByteArray("BEGIN:VCARD\r\nVERSION:3.0\r\nNOTE:" +
                                                 QByteArray(5 << 20, 'x') + "\r\nEND:VCARD\r\n")
                                   << u"Line 3 of \"bad.vcf\" is longer than 1 MB"_s;
        QTest::newRow("a calendar") << QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n")
                                    << u"\"bad.vcf\" is not a vCard file"_s;
    }
    void refusesBadFiles()
    {
        QFETCH(QByteArray, bytes);
        QFETCH(QString, message);
        test::TestArchive archive;
        QTemporaryDir program;
        const Run run = import(archive.db(), bytes, u"bad.vcf"_s, program.path() + u'/');
        QVERIFY(!run.ok);
        QVERIFY2(run.error.contains(message), qPrintable(run.error));
        // Whatever the failure, BRcon63 stays empty, so a refused file writes no contacts.
        QCOMPARE(rows(archive.db(), u"SELECT count(*) FROM BRcon63"_s, 1), QStringList{u"0"_s});
    }

    // A picture whose bytes are no image is not written.
    void refusesPicturesThatAreNoImages()
    {
        test::TestArchive archive;
        QTemporaryDir program;
        // The base64 data begins with JPEG marker bytes but does not decode as an image.
        const QByteArray card = "BEGIN:VCARD\r\nVERSION:4.0\r\nFN:Eve\r\nPHOTO:data:image/jpeg;base64," +
                                QByteArray("\xFF\xD8\xFFnot really a jpeg").toBase64() + "\r\nEND:VCARD\r\n";
        const Run run = import(archive.db(), card, u"eve.vcf"_s, program.path() + u'/');
        QVERIFY(run.ok);
        QCOMPARE(run.summary.value(2), u"  \"Eve\": picture is not an image: not kept."_s);
        QVERIFY(!QDir(program.path() + u"/pics"_s).exists());
    }
};

QTEST_GUILESS_MAIN(TestVCard)
#include "tst_vcard.moc"
