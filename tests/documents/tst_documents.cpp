/*
 * Holds the document writers to fixed expectations: the RTF escape of each letter outside ASCII
 * with its Windows-1252 byte, the daily plan title, whole documents against reference text files,
 * the Today CSV export and the error for a file that cannot be written. Every document is built
 * into a DocumentBuffer and rendered by toPlainText and toRtf. readRtf parses the RTF back into
 * paragraphs with bold, italic and centred flags, so styles can be checked line by line. Task
 * documents use a fresh TestArchive filled through TaskWriter; the others use hand-built
 * QSqlRecords. initTestCase sets the default locale before any case runs.
 */
#include "RtfReader.h"
#include "agenda/DoneState.h"
#include "agenda/TaskEntry.h"
#include "agenda/TaskWriter.h"
#include "documents/BookDocuments.h"
#include "documents/DocumentWriters.h"
#include "documents/TaskDocuments.h"
#include "documents/TodayCsv.h"
#include "support/TestArchive.h"

#include <QFile>
#include <QSqlField>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

using namespace brivane;
using namespace brivane::documents;
using namespace Qt::StringLiterals;

namespace {

// A Monday, 5 March 2012; every date in the expected titles and file names follows from it.
const QDate kToday(2012, 3, 5);

// Inserts a task through TaskWriter with working date and expiry both set to date, and with blank
// "  :  " times by default. A monthly task takes its day, and a yearly task its month and day,
// from date: 2012-03-07 gives "07" and "03/07". A negative key ends the run.
qint64 addTask(QSqlDatabase db, agenda::TaskKind kind, const QDate& date, const QString& description,
               const QString& from = u"  :  "_s, const QString& to = u"  :  "_s, const QString& note = {})
{
    agenda::TaskEntry entry;
    entry.kind = kind;
    entry.workingDate = date;
    entry.expiry = date;
    entry.description = description;
    entry.from = from;
    entry.to = to;
    entry.note = note;
    if (kind == agenda::TaskKind::Monthly)
        entry.dayOfMonth = date.toString(u"dd"_s);
    if (kind == agenda::TaskKind::Yearly)
        entry.monthDay = date.toString(u"MM/dd"_s);
    const qint64 key = agenda::TaskWriter::insert(db, entry, date);
    if (key < 0)
        qFatal("task insert failed");
    return key;
}

// Reads the named file from BRIVANE_TEST_DATA/documents/; a missing file ends the run.
QByteArray reference(const QString& name)
{
    QFile file(QStringLiteral(BRIVANE_TEST_DATA) + u"/documents/"_s + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing reference %s", qPrintable(name));
    return file.readAll();
}

// Builds a record of string fields in the order given; a field left out of the list is simply
// absent from the record.
QSqlRecord record(const QList<QPair<QString, QString>>& values)
{
    QSqlRecord row;
    for (const auto& [name, value] : values) {
        row.append(QSqlField(name, QMetaType(QMetaType::QString)));
        row.setValue(name, value);
    }
    return row;
}

// Runs one statement and gathers every row; any failure ends the run.
QList<QSqlRecord> rowsOf(QSqlDatabase db, const QString& statement)
{
    QSqlQuery query(db);
    QList<QSqlRecord> rows;
    if (!query.exec(statement) || !readAllRows(query, rows))
        qFatal("select failed");
    return rows;
}

} // namespace

// Checks the document writers one format or document at a time, with no archive shared between
// cases.
class DocumentsTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates)); }

    // Each letter outside ASCII as \\uN and its Windows-1252 byte.
    void rtfGivesOlderReadersTheWindows1252Byte_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QByteArray>("written");
        QTest::newRow("a umlaut") << u"ä"_s << QByteArray("\\u228\\'e4");
        // € is 8364 yet its byte is 80, so the fallback is not the low byte of the code point.
        QTest::newRow("euro, from the code page's own range") << u"€"_s << QByteArray("\\u8364\\'80");
        QTest::newRow("curly quotes") << u"“x”"_s << QByteArray("\\u8220\\'93x\\u8221\\'94");
        QTest::newRow("no-break space") << u"\u00A0"_s << QByteArray("\\u160\\'a0");
        QTest::newRow("Greek has no byte") << u"λ"_s << QByteArray("\\u955?");
        // U+0081 fits in a byte but is no character of Windows-1252, so it gets ?.
        QTest::newRow("0x81 is no character of the code page") << u"\u0081"_s << QByteArray("\\u129?");
    }
    void rtfGivesOlderReadersTheWindows1252Byte()
    {
        QFETCH(QString, text);
        QFETCH(QByteArray, written);
        DocumentBuffer buffer;
        buffer.add(text);
        const QByteArray rtf = toRtf(buffer, u"Sans"_s, 10);
        QVERIFY2(rtf.contains(written), rtf.constData());
        QCOMPARE(readRtf(rtf).first().text, text);
    }

    void rtfEscapesEveryNonAsciiCharacterAndKeepsStyles()
    {
        DocumentBuffer buffer;
        buffer.addCentredBold(u"CAFÉ ☕ 𝄞"_s);
        buffer.add(u"{brace} back\\slash"_s);
        buffer.add(u"note one\r\nnote two"_s, DocumentBuffer::Align::Left, DocumentBuffer::Style::Italic);
        const QByteArray rtf = toRtf(buffer, u"Sans"_s, 10);
        // Every byte must be ASCII, so every other letter has to be escaped.
        for (const char c : rtf)
            QVERIFY2(uchar(c) < 0x80, "a byte outside ASCII");
        QVERIFY(rtf.contains("\\u201\\'c9"));         // É, with its Windows-1252 byte
        QVERIFY(rtf.contains("\\u9749?"));            // ☕ has none
        // 𝄞 lies beyond U+FFFF, so it is written as its two UTF-16 halves as signed 16-bit
        // numbers, each followed by ?: 0xD834 - 65536 = -10188 and 0xDD1E - 65536 = -8930.
        QVERIFY(rtf.contains("\\u-10188?\\u-8930?")); // 𝄞 as a surrogate pair
        // The CR LF inside the italic note splits it into two italic paragraphs, while the braces
        // and the backslash read back unchanged.
        const QList<RtfParagraph> expected = {{u"CAFÉ ☕ 𝄞"_s, true, false, true},
                                              {u"{brace} back\\slash"_s, false, false, false},
                                              {u"note one"_s, false, true, false},
                                              {u"note two"_s, false, true, false}};
        QCOMPARE(readRtf(rtf), expected);
        // A reader that skips \\u keeps every letter Windows-1252 has.
        QCOMPARE(readRtf(rtf, true).first().text, u"CAFÉ ? ??"_s);
        // Plain text is UTF-8 with LF after every line, the last one included, and the CR LF is
        // reduced to one LF.
        QCOMPARE(toPlainText(buffer),
                 "CAF\xC3\x89 \xE2\x98\x95 \xF0\x9D\x84\x9E\n{brace} back\\slash\nnote one\nnote two\n");
    }

    void dailyPlanTitle_data()
    {
        QTest::addColumn<QDate>("start");
        QTest::addColumn<QDate>("end");
        QTest::addColumn<QString>("title");
        // One day gives "Daily Plan" and the date, while a period gives "Tasks from … to …"; days
        // are unpadded and months have two digits.
        QTest::newRow("one day") << kToday << kToday << u"Daily Plan 5-03-2012"_s;
        QTest::newRow("period") << kToday << QDate(2012, 12, 25) << u"Tasks from 5-03-2012 to 25-12-2012"_s;
    }
    void dailyPlanTitle()
    {
        QFETCH(QDate, start);
        QFETCH(QDate, end);
        QFETCH(QString, title);
        QCOMPARE(documents::dailyPlanTitle(start, end), title);
    }

    // Every document against its reference file: the text exactly, and the
    // rich text with the same lines and the bold, italic and centred ones.
    void documentsMatchTheirReferences_data()
    {
        QTest::addColumn<QString>("document");
        QTest::addColumn<QStringList>("bold");
        QTest::addColumn<QStringList>("italic");
        QTest::addColumn<QStringList>("centred");
        // Day headings use the daily plan's "dddd d mmmm yyyy" format.
        const QString monday = u"Monday 5 March 2012"_s;
        const QString wednesday = u"Wednesday 7 March 2012"_s;
        // Tuesday has no task, so without free days it gets no heading; Dentist's CR LF note gives
        // the two italic lines "Bring" and "the card".
        QTest::newRow("daily plan") << u"daily-plan.txt"_s
                                    << QStringList{u"TASKS FROM 5-03-2012 TO 7-03-2012"_s, monday, wednesday}
                                    << QStringList{u"Bring"_s, u"the card"_s}
                                    << QStringList{u"TASKS FROM 5-03-2012 TO 7-03-2012"_s};
        // Free days add Tuesday's heading, and with notes off nothing is italic.
        QTest::newRow("daily plan, free days and checked")
            << u"daily-plan-free-checked.txt"_s
            << QStringList{u"TASKS FROM 5-03-2012 TO 7-03-2012"_s, monday, u"Tuesday 6 March 2012"_s,
                           wednesday}
            << QStringList{} << QStringList{u"TASKS FROM 5-03-2012 TO 7-03-2012"_s};
        // Monday's only task is the one-shot Dentist, so without one-shot tasks only Wednesday,
        // which has the weekly Gym, keeps a heading.
        QTest::newRow("daily plan without one-shot tasks")
            << u"daily-plan-no-oneshot.txt"_s
            << QStringList{u"TASKS FROM 5-03-2012 TO 7-03-2012"_s, wednesday} << QStringList{}
            << QStringList{u"TASKS FROM 5-03-2012 TO 7-03-2012"_s};
        // Viewed from Sunday 11 March, the week starts on Monday 5 March; the range line is
        // centred but not bold.
        QTest::newRow("week from a Sunday")
            << u"weekly.txt"_s << QStringList{u"WEEKLY TASKS"_s, u"Monday"_s, u"Tuesday"_s,  u"Wednesday"_s,
                                              u"Thursday"_s,     u"Friday"_s, u"Saturday"_s, u"Sunday"_s}
            << QStringList{}
            << QStringList{u"WEEKLY TASKS"_s, u"MONDAY, 5 MARCH 2012 - SUNDAY, 11 MARCH 2012"_s};
        QTest::newRow("one-shot list")
            << u"list-oneshot.txt"_s << QStringList{u"ONE SHOT"_s} << QStringList{u"Bring"_s, u"the card"_s}
            << QStringList{u"ONE SHOT"_s};
        // The only letter headings expected are "A" and "B" for anna, Bruno and bianca, so
        // lower-case names fall under upper-case letters.
        QTest::newRow("contacts") << u"contacts.txt"_s
                                  << QStringList{u"ADDRESS BOOK CONTACTS UPDATED AT 5 MARCH 2012"_s, u"A"_s,
                                                 u"B"_s}
                                  << QStringList{}
                                  << QStringList{u"ADDRESS BOOK CONTACTS UPDATED AT 5 MARCH 2012"_s};
        QTest::newRow("to-do") << u"todo.txt"_s << QStringList{u"TO-DO LIST UPDATED AT 5 MARCH 2012"_s}
                               << QStringList{} << QStringList{u"TO-DO LIST UPDATED AT 5 MARCH 2012"_s};
        QTest::newRow("to-do with checked items")
            << u"todo-checked.txt"_s << QStringList{u"TO-DO LIST UPDATED AT 5 MARCH 2012"_s} << QStringList{}
            << QStringList{u"TO-DO LIST UPDATED AT 5 MARCH 2012"_s};
    }
    void documentsMatchTheirReferences()
    {
        QFETCH(QString, document);
        QFETCH(QStringList, bold);
        QFETCH(QStringList, italic);
        QFETCH(QStringList, centred);

        // A fresh archive for each row keeps each document's tasks apart.
        test::TestArchive archive;
        QSqlDatabase db = archive.db();
        using agenda::TaskKind;
        const QDate tuesday = kToday.addDays(1);
        const QDate wednesday = kToday.addDays(2);
        addTask(db, TaskKind::OneShot, kToday, u"Dentist"_s, u"09:00"_s, u"10:00"_s, u"Bring\r\nthe card"_s);
        const qint64 done = addTask(db, TaskKind::OneShot, wednesday, u"Paid the rent"_s);
        // The rent is marked done on Wednesday with the done flag set.
        QVERIFY(agenda::writeDone(db, done, {wednesday, true}));
        addTask(db, TaskKind::OneShot, wednesday, u"Call Rita"_s, u"08:30"_s);
        addTask(db, TaskKind::Weekly, wednesday, u"Gym"_s, u"18:00"_s, u"19:00"_s);
        // Family lunch falls on Sunday 11 March, outside the plan's period but inside the week.
        addTask(db, TaskKind::Weekly, kToday.addDays(6), u"Family lunch"_s, u"12:30"_s);
        Q_UNUSED(tuesday);

        DocumentBuffer buffer;
        DailyPlanOptions plan;
        plan.start = kToday;
        plan.end = wednesday;
        plan.notes = true;
        const QString dayFormat = u"dddd d mmmm yyyy"_s;
        if (document == u"daily-plan.txt"_s) {
            QVERIFY(buildDailyPlan(db, plan, dayFormat, buffer));
        } else if (document == u"daily-plan-free-checked.txt"_s) {
            plan.freeDays = plan.checked = true;
            plan.notes = false;
            QVERIFY(buildDailyPlan(db, plan, dayFormat, buffer));
        } else if (document == u"daily-plan-no-oneshot.txt"_s) {
            plan.kinds = u"YMW"_s;
            QVERIFY(buildDailyPlan(db, plan, dayFormat, buffer));
        } else if (document == u"weekly.txt"_s) {
            WeeklyOptions week;
            week.days[6] = true;
            QVERIFY(buildWeeklyTasks(db, QDate(2012, 3, 11), false, week, buffer));
        } else if (document == u"list-oneshot.txt"_s) {
            ListOptions options;
            options.notes = true;
            // One-shot rows ordered by datefull and then orario.
            buildListDocument(
                0, rowsOf(db, u"SELECT * FROM BRarc66 WHERE flag = 'O' ORDER BY datefull, orario"_s), options,
                u"d mmmm yyyy"_s, buffer);
        } else if (document == u"contacts.txt"_s) {
            ContactFields fields;
            fields.phone = fields.address = fields.note = true;
            const QList<QSqlRecord> contacts = {
                record({{u"ragsoc"_s, u"anna"_s},
                        {u"tel"_s, u"555 1234"_s},
                        {u"indirizzo"_s, u"1 High St\r\nLeeds"_s}}),
                record({{u"ragsoc"_s, u"Bruno"_s}, {u"tel"_s, {}}, {u"note"_s, u"plays chess"_s}}),
                record({{u"ragsoc"_s, u"bianca"_s}, {u"company"_s, u"ACME"_s}})};
            buildContactsDocument({}, kToday, contacts, fields, buffer);
        } else {
            ToDoOptions options;
            options.priority = options.percentage = options.notes = true;
            options.checked = document == u"todo-checked.txt"_s;
            to_do::ToDoItem open;
            open.id = u"Paint the fence"_s;
            open.priority = 3;
            open.percento = 40;
            open.note = u"white\nnot green"_s;
            to_do::ToDoItem finished;
            finished.id = u"Buy paint"_s;
            finished.flag = to_do::ToDoItem::yes();
            finished.percento = 100;
            buildToDoDocument(kToday, {open, finished}, options, buffer);
        }

        const QByteArray text = toPlainText(buffer);
        // On a mismatch the produced text is printed in full before the comparison fails.
        if (text != reference(document))
            qWarning().noquote() << "produced:\n" << text;
        QCOMPARE(text, reference(document));

        const QList<RtfParagraph> paragraphs = readRtf(toRtf(buffer, u"Sans"_s, 10));
        const QStringList lines = QString::fromUtf8(text).split(u'\n');
        // Splitting the text on LF yields one extra, empty piece after the final newline: "a\nb\n"
        // gives three pieces for two paragraphs.
        QCOMPARE(paragraphs.size(), lines.size() - 1);
        for (int i = 0; i < paragraphs.size(); ++i) {
            const RtfParagraph& p = paragraphs[i];
            QCOMPARE(p.text, lines[i]);
            // A paragraph must be bold exactly when its text is listed, so both missing and extra
            // bold fail; italic and centred work the same way.
            QVERIFY2(p.bold == bold.contains(p.text), qPrintable(p.text));
            QVERIFY2(p.italic == italic.contains(p.text), qPrintable(p.text));
            QVERIFY2(p.centred == centred.contains(p.text), qPrintable(p.text));
        }
    }

    void todayCsv_data()
    {
        QTest::addColumn<QString>("description");
        QTest::addColumn<QString>("note");
        QTest::addColumn<QByteArray>("line");
        QTest::newRow("plain") << u"Dentist"_s << u"card"_s << QByteArray("09:00,  :  ,Dentist,card");
        QTest::newRow("two-line note")
            << u"Dentist"_s << u"bring\r\nthe card"_s << QByteArray("09:00,  :  ,Dentist,bring  the card");
        QTest::newRow("comma") << u"Milk, eggs"_s << QString() << QByteArray("09:00,  :  ,\"Milk, eggs\",");
        // A field holding a comma or a quote is itself quoted, with its inner quotes doubled, and
        // the note's LF becomes a space.
        QTest::newRow("quote") << u"The \"big\" day"_s << u"a,b\nc"_s
                               << QByteArray("09:00,  :  ,\"The \"\"big\"\" day\",\"a,b c\"");
        QTest::newRow("accents") << u"Café"_s << QString() << QByteArray("09:00,  :  ,Caf\xC3\xA9,");
    }
    void todayCsv()
    {
        QFETCH(QString, description);
        QFETCH(QString, note);
        QFETCH(QByteArray, line);
        const QSqlRecord task = record({{u"orario"_s, u"09:00"_s},
                                        {u"orario2"_s, u"  :  "_s},
                                        {u"id"_s, description},
                                        {u"note"_s, note}});
        const QByteArray csv = documents::todayCsv({task});
        // The file starts with a UTF-8 byte order mark and a header row, and every line ends in CR
        // LF.
        QCOMPARE(csv, QByteArray("\xEF\xBB\xBF"
                                 "FROM,TO,DESCRIPTION,NOTE\r\n") +
                          line + "\r\n");
        QCOMPARE(todayCsvFileName(kToday), u"Daily plan - Monday 5 March 2012.csv"_s);
    }

    void anUnwritableFileIsReportedByName()
    {
        QTemporaryDir dir;
        // The missing folder is never created, so the save fails; the error must name the path,
        // and no file may be left behind.
        const QString path = dir.filePath(u"missing/plan.rtf"_s);
        DocumentBuffer buffer;
        buffer.add(u"x"_s);
        QString error;
        QVERIFY(!saveDocument(path, DocumentFormat::Rtf, buffer, u"Sans"_s, 10, &error));
        QVERIFY2(error.contains(path), qPrintable(error));
        QVERIFY(!QFile::exists(path));
    }
};

QTEST_GUILESS_MAIN(DocumentsTest)
#include "tst_documents.moc"
