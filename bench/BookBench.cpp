/*
 * Measures the contact book and notes on archives created fresh for each step. It covers the
 * contact search at each keystroke of a typed word, CSV export of 10,000 contacts and their import
 * into a second archive, the note search by keystroke, and the reading of one large note. Each
 * search figure is paired with a floor that builds the same statement and bindings from a new
 * search object and hands them to runOnEngine. The data comes from seeded QRandomGenerator
 * instances, so every run fills the same rows. The export writes contacts.csv, which the import
 * then reads, so the export has to come first.
 */
#include "BookBench.h"

#include "Floor.h"
#include "Paired.h"

#include "contacts/ContactQuery.h"
#include "contacts/CsvExport.h"
#include "contacts/CsvImport.h"
#include "notes/NoteListModel.h"
#include "notes/NoteSearch.h"
#include "notes/NoteStore.h"
#include "store/Archive.h"
#include "store/Dialect.h"
#include "store/Schema.h"

#include <QDir>
#include <QRandomGenerator>
#include <QSqlQuery>

using namespace Qt::StringLiterals;

namespace brivane::bench {

namespace {

// random.bounded(10) and bounded(15) below index these tables, so they must keep at least 10, 10
// and 15 entries.
const char* const kFirst[] = {"Anna", "Marco", "Giulia", "Luca", "Sara", "Paolo", "Elena", "Mario", "Chiara", "Davide"};
const char* const kLast[] = {"Rossi", "Bianchi", "Romano", "Colombo", "Ricci", "Marino", "Greco", "Bruno", "Gallo", "Conti"};
const char* const kWords[] = {"meeting", "recipe", "garden", "travel", "budget", "books", "music", "repair", "school",
                              "health", "ideas", "project", "market", "family", "sport"};

// Wipes the folder, opens the archive there and builds its schema. It returns false if either the
// open or the schema step fails, so callers skip any measurement that needs that archive.
bool openFresh(store::Archive& archive, const QString& folder)
{
    QDir(folder).removeRecursively();
    if (!archive.open(folder))
        return false;
    store::SchemaResult result;
    return store::Schema(archive.database(), folder, folder).createAndUpgrade(result);
}

void fillContacts(const QSqlDatabase& db, int count)
{
    // A fixed seed of 7 gives the same names, numbers and notes on every run.
    QRandomGenerator random(7);
    QSqlDatabase(db).transaction();
    QSqlQuery insert(db);
    insert.prepare(u"INSERT INTO BRcon63 (ragsoc, company, tel, email, indirizzo, note, gruppo) "
                                  "VALUES (:ragsoc, :company, :tel, :email, :indirizzo, :note, :gruppo)"_s);
    for (int i = 0; i < count; ++i) {
        const QString first = QLatin1String(kFirst[random.bounded(10)]);
        const QString last = QLatin1String(kLast[random.bounded(10)]);
        // Puts the surname first, then the given name, then `i`. The surname prefixes typed below
        // therefore meet many rows, while `i` keeps every name distinct.
        insert.bindValue(u":ragsoc"_s, u"%1 %2 %3"_s.arg(last, first).arg(i));
        insert.bindValue(u":company"_s, u"Company %1"_s.arg(random.bounded(5000)));
        insert.bindValue(u":tel"_s, u"+39 06 %1"_s.arg(random.bounded(10000000)));
        insert.bindValue(u":email"_s, QString(first.toLower() + u"%1@example.org"_s.arg(i)));
        insert.bindValue(u":indirizzo"_s, u"Via Roma %1\nRoma"_s.arg(random.bounded(200)));
        insert.bindValue(u":note"_s, u"met at the %1"_s.arg(QLatin1String(kWords[random.bounded(15)])));
        insert.bindValue(u":gruppo"_s, i % 3 == 0 ? u"Friend"_s : u"Business"_s);
        insert.exec();
    }
    QSqlDatabase(db).commit();
}

// Builds each note by adding random words and spaces until it reaches 1,000 characters. With words
// of at most seven letters plus a space, a note ends between 1,000 and 1,007 characters.
void fillNotes(const QSqlDatabase& db, int count)
{
    QRandomGenerator random(11);
    QSqlDatabase(db).transaction();
    QSqlQuery insert(db);
    insert.prepare(u"INSERT INTO BRnot80 (id, note, gruppo) VALUES (:id, :note, :gruppo)"_s);
    for (int i = 0; i < count; ++i) {
        QString text;
        while (text.size() < 1000)
            text += QLatin1String(kWords[random.bounded(15)]) + QLatin1Char(' ');
        insert.bindValue(u":id"_s, u"%1 %2"_s.arg(QLatin1String(kWords[random.bounded(15)])).arg(i));
        insert.bindValue(u":note"_s, text);
        insert.bindValue(u":gruppo"_s, u"Ideas"_s);
        insert.exec();
    }
    QSqlDatabase(db).commit();
}

} // namespace

BookFigures measureBook(const QString& folder)
{
    BookFigures figures;
    store::Archive book(u"BENCH_BOOK"_s);
    if (!openFresh(book, folder + u"/book"_s))
        return figures;
    const QSqlDatabase db = book.database();
    fillContacts(db, 50000);

    contacts::ContactQuery query;
    // The four keystrokes of one typed word. Each run takes the next one, cycling through them
    // with the index modulo 4.
    const QStringList typed = {u"r"_s, u"ro"_s, u"ros"_s, u"ross"_s};
    int next = 0;
    int floorNext = 0;
    // Runs four warm-up pairs and 41 timed pairs. `next` and `floorNext` advance together, so body
    // and floor always search the same text.
    measurePaired(
        4, 41,
        [&] {
            // One ContactQuery is reused across keystrokes, as while typing. The floor builds a
            // new ContactSearch each time.
            query.search.text = typed[next++ % typed.size()];
            query.run(db);
            figures.contactRows = query.rowCount();
        },
        [&] {
            contacts::ContactSearch search;
            search.text = typed[floorNext++ % typed.size()];
            // The floor's page is the search statement plus a LIMIT of kPageSize at offset 0,
            // which is the first page. The count statement is run first with the same values.
            const QString page = search.statement(store::Dialect::of(db)) + u"\nLIMIT :limit OFFSET 0"_s;
            const auto values = boundValuesOf(
                page,
                [&](QSqlQuery& bound) {
                    search.bind(bound);
                    bound.bindValue(u":limit"_s, contacts::ContactQuery::kPageSize);
                },
                db);
            runOnEngine(db, search.countStatement(store::Dialect::of(db)), values);
            runOnEngine(db, page, values);
        },
        &figures.contactKeystroke, &figures.contactFloor);
    query.clearResult();

    // Keys 1 to 10,000 are the contacts to export, a fifth of the 50,000 rows filled above.
    QList<qint64> keys;
    for (qint64 key = 1; key <= 10000; ++key)
        keys << key;
    const QString csv = folder + u"/contacts.csv"_s;
    figures.csvExport = measure(1, 5, [&] {
        contacts::CsvExport::write(csv, contacts::CsvExport::load(db, keys), contacts::CsvLayout::Complete);
    });

    // The import goes into a separate fresh archive, so the source book is never written to. All
    // six runs, one warm-up and five timed, import into this same target.
    store::Archive target(u"BENCH_IMPORT"_s);
    if (openFresh(target, folder + u"/import"_s)) {
        contacts::ImportOptions options;
        options.skipFirstLine = true;
        options.deleteAll = true;
        options.mode = contacts::ImportMode::SkipDuplicates;
        figures.csvImport = measure(1, 5, [&] {
            const contacts::ImportResult result = contacts::CsvImport::importFile(
                target.database(), csv, QLatin1Char(';'), contacts::ImportMapping::completeExport(), options);
            figures.imported = result.counted;
        });
    }

    store::Archive notesArchive(u"BENCH_NOTES"_s);
    if (openFresh(notesArchive, folder + u"/notes"_s)) {
        const QSqlDatabase notes = notesArchive.database();
        // Fills 20,000 notes of about 1,000 characters each.
        fillNotes(notes, 20000);
        notes::NoteListModel list;
        const QStringList words = {u"g"_s, u"ga"_s, u"gar"_s, u"gard"_s};
        // Restarts the shared keystroke counter. A new floorNext shadows the one from the contact
        // search, so both begin at "g".
        next = 0;
        int floorNext = 0;
        measurePaired(
            4, 41,
            [&] {
                notes::NoteSearch search;
                search.text = words[next++ % words.size()];
                list.run(notes, search);
                figures.noteRows = list.rowCount();
            },
            [&] {
                notes::NoteSearch search;
                search.text = words[floorNext++ % words.size()];
                const QVariantMap values = search.bindings();
                // A placeholder missing from the map gets an invalid QVariant from
                // QVariantMap::value.
                runOnEngine(notes, search.statement(store::Dialect::of(notes)), [&values](const QString& name) { return values.value(name); });
            },
            &figures.noteKeystroke, &figures.noteFloor);
        const notes::NoteStore store(notes);
        // One note of 1,048,576 'x' characters (1024 × 1024), stored once outside the timing. Only
        // reading its text back is timed, with two warm-ups and 21 runs.
        const qint64 big = store.insertImported(u"big"_s, QString(1024 * 1024, QLatin1Char('x')));
        figures.bigNoteRead = measure(2, 21, [&] { store.text(big); });
    }
    return figures;
}

} // namespace brivane::bench
