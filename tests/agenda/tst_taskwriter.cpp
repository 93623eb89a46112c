/*
 * Qt Test cases for the agenda task writer and its helpers. They cover time field parsing and
 * display, attachment path shortening, file-dialog start folders, the column lists and SQL text
 * built to add or modify a task, and parity codes. Database cases also round-trip rows through a
 * test archive. Each `_data` table pairs with a body that fetches its columns by name, so the
 * names and types in both must match. Pure functions are called directly. Database cases build a
 * TestArchive per slot, insert through TaskWriter::insert, then read back with TaskWriter::load or
 * a raw SELECT on BRarc66. Dates are fixed values, mostly around kViewed, and formatting uses kUs,
 * so results do not depend on the clock or the machine's locale.
 */
#include "platform/AttachmentPath.h"
#include "agenda/DoneState.h"
#include "agenda/EntryLabels.h"
#include "agenda/TaskEntry.h"
#include "agenda/TaskWriter.h"
#include "agenda/TimeText.h"
#include "store/SqlDate.h"
#include "support/TestArchive.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QTest>

using namespace Qt::StringLiterals;
using namespace brivane::agenda;
using brivane::store::toSqlDate;

// Registering TaskEntry and TaskKind lets QTest::addColumn and QFETCH carry them as data table
// columns.
Q_DECLARE_METATYPE(brivane::agenda::TaskEntry)
Q_DECLARE_METATYPE(brivane::agenda::TaskKind)

class TaskWriterTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs once before any test slot.
    void initTestCase();

    // Each data/body pair below runs the body once per newRow, with QFETCH reading the row's
    // values under the names given by addColumn.
    void times_data();
    void times();
    void timeFieldText_data();
    void timeFieldText();

    void attachment_data();
    void attachment();
    void attachmentStartFolders();

    void columns_data();
    void columns();
    void parity_data();
    void parity();
    void statements();

    // Slots from here on write to and read from a real archive database rather than calling pure
    // functions.
    void insertKeepsTextsWhole();
    void storedFlag_data();
    void storedFlag();
    void doneStateOnModify_data();
    void doneStateOnModify();
    void unchangedModifyKeepsRow_data();
    void unchangedModifyKeepsRow();
    void modifyOpening_data();
    void modifyOpening();
    void labels();
};

namespace {

// Fixed "today" handed to the writer and to undoneDate; 15 March 2024 is a Friday, as the done
// label check shows.
const QDate kViewed(2024, 3, 15);
// Locale passed explicitly to the time and label helpers; the expected US texts use ':' as the
// time separator.
const QLocale kUs(QLocale::English, QLocale::UnitedStates);

// Builds a baseline entry of the given kind; cases then override only the fields they test, so
// every untouched column in the expected lists comes from these defaults.
TaskEntry entry(TaskKind kind, const QDate& working)
{
    TaskEntry e;
    e.kind = kind;
    e.workingDate = working;
    // Blank time fields keep the mask's spaces around the separator, which storedTime accepts and
    // stores unchanged (the "both blank" row).
    e.from = u"  :  "_s;
    e.to = u"  :  "_s;
    e.description = u"Task"_s;
    // Expiry defaults to the working date, which is why most expected rows have scadenza equal to
    // datefull.
    e.expiry = working;
    return e;
}

// "name=value" per column, in statement order; a null value reads "<null>".
QStringList described(const TaskColumns& columns)
{
    QStringList out;
    // Null values get a marker so a null column differs from an empty string; "dayofweek=" in the
    // expected lists is an empty, not a null, value.
    for (const ColumnValue& column : columns.list())
        out << column.name + u'=' + (column.value.isNull() ? u"<null>"_s : column.value.toString());
    return out;
}

// The expected columns written "name=value|name=value|..."; <undone> and
// <done> stand for the undone date of the viewed date and the stored tick.
QStringList columnList(const QString& text)
{
    QString expanded = text;
    // <undone> follows whatever undoneDate returns for kViewed; 2024-03-01 matches the
    // stored.fatto set in columns().
    expanded.replace(u"<undone>"_s, toSqlDate(undoneDate(kViewed))).replace(u"<done>"_s, u"2024-03-01"_s);
    // Splits on '|', so no expected value may contain that character; a newline inside the note
    // stays within its element.
    return expanded.split(u'|');
}

// Reads every column of one BRarc66 row as "name=value" in table order, so two snapshots of the
// same row can be compared whole.
QStringList rowValues(QSqlDatabase db, qint64 codimp)
{
    QSqlQuery query(db);
    query.prepare(u"SELECT * FROM BRarc66 WHERE codimp = :codimp"_s);
    query.bindValue(u":codimp"_s, codimp);
    // A failed query or absent key yields a one-element list that cannot equal a real snapshot, so
    // the comparison fails with a readable value.
    if (!query.exec() || !query.next())
        return {u"missing row"_s};
    QStringList values;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        values << record.fieldName(i) + u'=' + (record.isNull(i) ? u"<null>"_s : record.value(i).toString());
    return values;
}

} // namespace

void TaskWriterTest::initTestCase()
{
    // Makes the process default locale match kUs, so any helper reading the default locale instead
    // of a passed one formats the same way on every machine.
    QLocale::setDefault(kUs);
}

// One table of time field texts: what is stored, or which message stops the save.
void TaskWriterTest::times_data()
{
    // The locale column lets a row use a separator other than ':'.
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    // message is empty when both texts are valid; storedFrom or storedTo is empty where storedTime
    // rejects that text.
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("storedFrom");
    QTest::addColumn<QString>("storedTo");

    const QString badFrom = u"The value entered in the field \"From\" is not a valid time."_s;
    const QString badTo = u"The value entered in the field \"To\" is not a valid time."_s;
    const QString blank = u"  :  "_s;

    QTest::newRow("both blank") << kUs << blank << QString() << QString() << blank << blank;
    // A missing hour digit is padded: "9 :30" becomes "09:30" and " 7:05" becomes "07:05",
    // whichever side the space is on.
    QTest::newRow("one-digit hours get a zero")
        << kUs << u"9 :30"_s << u" 7:05"_s << QString() << u"09:30"_s << u"07:05"_s;
    QTest::newRow("first and last minute of the day")
        << kUs << u"00:00"_s << u"23:59"_s << QString() << u"00:00"_s << u"23:59"_s;
    // No ordering check is made between the two fields.
    QTest::newRow("To before From is accepted")
        << kUs << u"18:00"_s << u"08:15"_s << QString() << u"18:00"_s << u"08:15"_s;
    // Hours must stay within 0–23 and minutes within 0–59; a half-filled field, a missing part or
    // letters are rejected rather than padded.
    QTest::newRow("hour 24") << kUs << u"24:00"_s << blank << badFrom << QString() << blank;
    QTest::newRow("minute 60") << kUs << u"10:00"_s << u"10:60"_s << badTo << u"10:00"_s << QString();
    QTest::newRow("minutes half filled") << kUs << u"12:3 "_s << blank << badFrom << QString() << blank;
    QTest::newRow("hour missing") << kUs << blank << u"  :30"_s << badTo << blank << QString();
    QTest::newRow("minutes missing") << kUs << u"12:  "_s << blank << badFrom << QString() << blank;
    QTest::newRow("letters") << kUs << blank << u"1a:30"_s << badTo << blank << QString();
    // When both fields fail only the From message is returned, so From is checked first.
    QTest::newRow("both bad: From is reported")
        << kUs << u"99:99"_s << u"77:77"_s << badFrom << QString() << QString();
    // Under kUs only ':' separates; a '.' text is rejected.
    QTest::newRow("another locale's separator")
        << kUs << u"12.30"_s << blank << badFrom << QString() << blank;
    // Under the Finnish locale the separator is '.', and the blank mask uses it too.
    const QLocale finnish(QLocale::Finnish, QLocale::Finland);
    QTest::newRow("Finnish separator")
        << finnish << u"9.30"_s << u"  .  "_s << QString() << u"09.30"_s << u"  .  "_s;
}

void TaskWriterTest::times()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    QFETCH(QString, storedFrom);
    QFETCH(QString, storedTo);

    // value_or maps "no error" and "rejected" to empty strings so they compare against the empty
    // table cells.
    QCOMPARE(timesError(from, to, locale).value_or(QString()), message);
    // Each field is stored independently, so a bad To does not stop From from being normalized.
    QCOMPARE(storedTime(from, locale).value_or(QString()), storedFrom);
    QCOMPARE(storedTime(to, locale).value_or(QString()), storedTo);
}

void TaskWriterTest::timeFieldText_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("shown");

    QTest::newRow("time") << u"09:30"_s << u"09:30"_s;
    QTest::newRow("blank") << u"  :  "_s << u"  :  "_s;
    // A null column shows the blank mask, so the field never opens empty.
    QTest::newRow("null column") << QString() << u"  :  "_s;
    // Text stored under another separator is shown with the locale's separator, digits kept.
    QTest::newRow("stored under another separator") << u"14.45"_s << u"14:45"_s;
    QTest::newRow("blank under another separator") << u"  .  "_s << u"  :  "_s;
}

void TaskWriterTest::timeFieldText()
{
    QFETCH(QString, stored);
    QFETCH(QString, shown);
    QCOMPARE(brivane::agenda::timeFieldText(stored, kUs), shown);
    // Whatever timeFieldText shows must be accepted back by storedTime, so opening and saving a
    // task unchanged never raises a time error.
    QVERIFY(storedTime(shown, kUs).has_value());
}

void TaskWriterTest::attachment_data()
{
    QTest::addColumn<QString>("programFolder");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("stored");

    // Program folder with a trailing separator; the next row drops it to check both forms give the
    // same result.
    const QString program = u"/opt/brivane/"_s;
    // The program folder followed by allegati/ or attaches/ is stripped; the rest, subfolders
    // included, is stored relative.
    QTest::newRow("file in allegati") << program << u"/opt/brivane/allegati/bill.pdf"_s << u"bill.pdf"_s;
    QTest::newRow("subfolder of attaches")
        << program << u"/opt/brivane/attaches/2024/a.odt"_s << u"2024/a.odt"_s;
    QTest::newRow("program folder given without separator")
        << u"/opt/brivane"_s << u"/opt/brivane/allegati/bill.pdf"_s << u"bill.pdf"_s;
    // A semicolon-separated list is shortened at every matching occurrence; entries not under
    // those folders stay as typed.
    QTest::newRow("every occurrence")
        << program << u"x;/opt/brivane/allegati/a;/opt/brivane/attaches/b"_s << u"x;a;b"_s;
    // Matching is case sensitive: Allegati is not stripped.
    QTest::newRow("other letter case kept")
        << program << u"/opt/brivane/Allegati/bill.pdf"_s << u"/opt/brivane/Allegati/bill.pdf"_s;
    // A file directly in the program folder keeps its full path.
    QTest::newRow("program folder itself kept")
        << program << u"/opt/brivane/notes.txt"_s << u"/opt/brivane/notes.txt"_s;
    QTest::newRow("another folder") << program << u"/home/ann/allegati/x.pdf"_s
                                    << u"/home/ann/allegati/x.pdf"_s;
    // Non-path entries such as a mail link pass through unchanged.
    QTest::newRow("mail address") << program << u"mailto:ann@example.com;bob@example.com"_s
                                  << u"mailto:ann@example.com;bob@example.com"_s;
}

void TaskWriterTest::attachment()
{
    QFETCH(QString, programFolder);
    QFETCH(QString, typed);
    QFETCH(QString, stored);
    QCOMPARE(brivane::platform::normalizedAttachment(typed, programFolder), stored);
}

void TaskWriterTest::attachmentStartFolders()
{
    // A real temporary folder so existence checks succeed; it is removed when dir goes out of
    // scope.
    QTemporaryDir dir;
    const QString folder = dir.path();
    const QString file = folder + u"/bill.pdf"_s;
    const QString desktop = u"/desktop"_s;

    // Picking a file starts in an existing file's folder.
    QCOMPARE(brivane::platform::attachFileStartFolder(file, desktop), folder);
    // If the file's folder does not exist, the text has no folder, or it is empty, the fallback
    // (here "/desktop") is used.
    QCOMPARE(brivane::platform::attachFileStartFolder(folder + u"/gone/bill.pdf"_s, desktop), desktop);
    QCOMPARE(brivane::platform::attachFileStartFolder(u"bill.pdf"_s, desktop), desktop);
    QCOMPARE(brivane::platform::attachFileStartFolder(QString(), desktop), desktop);

    // Picking a folder starts at the text when it names an existing folder; a file path or a mail
    // link falls back to the root path, not to the file's folder.
    QCOMPARE(brivane::platform::attachFolderStartFolder(folder), folder);
    QCOMPARE(brivane::platform::attachFolderStartFolder(file), QDir::rootPath());
    QCOMPARE(brivane::platform::attachFolderStartFolder(u"mailto:ann@example.com"_s), QDir::rootPath());
}

// Every column each kind and mode writes, in statement order.
void TaskWriterTest::columns_data()
{
    // modify chooses updateColumns over insertColumns; expected lists the columns in statement
    // order.
    QTest::addColumn<TaskEntry>("entry");
    QTest::addColumn<bool>("modify");
    QTest::addColumn<QStringList>("expected");

    TaskEntry shot = entry(TaskKind::OneShot, QDate(2024, 3, 15));
    shot.from = u"9 :30"_s;
    shot.description = u"zebra crossing"_s;
    shot.note = u"line 1\nline 2"_s;
    shot.link = u"ann"_s;
    shot.attachment = u"bill.pdf"_s;
    shot.important = true;
    shot.expiry = QDate(2024, 3, 20);
    // Description and link get an upper-case first letter (zebra → Zebra, ann → Ann) and the From
    // hour is padded. important writes anticipa=Y. An add writes flag=O for a one-shot, plus an
    // undone tick with flagfatto=N.
    QTest::newRow("one-shot add")
        << shot << false
        << columnList(u"id=Zebra crossing|note=line 1\nline 2|datefull=2024-03-15|orario=09:30|"
                      "orario2=  :  |flag=O|dayofweek=|ricerca=Ann|allegato=bill.pdf|fatto=<undone>|"
                      "flagfatto=N|anticipa=Y|sospeso=N|flagscad=N|scadenza=2024-03-20"_s);

    // A first character that is accented or a digit is left as typed; suspended writes sospeso=Y
    // and expiration writes flagscad=Y.
    TaskEntry accented = entry(TaskKind::OneShot, QDate(2024, 3, 15));
    accented.description = u"école"_s;
    accented.link = u"1st floor"_s;
    accented.suspended = true;
    accented.expiration = true;
    QTest::newRow("one-shot add, accented first letter, expiration")
        << accented << false
        << columnList(u"id=école|note=|datefull=2024-03-15|orario=  :  |orario2=  :  |flag=O|"
                      "dayofweek=|ricerca=1st floor|allegato=|fatto=<undone>|flagfatto=N|anticipa=N|"
                      "sospeso=Y|flagscad=Y|scadenza=2024-03-15"_s);

    // With deleteAfter a one-shot writes dayofweek=X and flagscad=N even though expiration is set.
    // A modify has no flag column, and since datefull matches the stored 15 March the stored tick
    // (<done>, Y) is kept.
    TaskEntry deleteAfter = entry(TaskKind::OneShot, QDate(2024, 3, 15));
    deleteAfter.deleteAfter = true;
    deleteAfter.expiration = true;
    QTest::newRow("one-shot modify, delete after excludes expiration")
        << deleteAfter << true
        << columnList(u"id=Task|note=|datefull=2024-03-15|orario=  :  |orario2=  :  |dayofweek=X|"
                      "ricerca=|allegato=|fatto=<done>|flagfatto=Y|anticipa=N|sospeso=N|flagscad=N|"
                      "scadenza=2024-03-15"_s);

    // everyDay writes dayofweek=T; the working date 10 March differs from the stored 15 March, so
    // the tick resets to <undone> and N.
    TaskEntry everyDay = entry(TaskKind::OneShot, QDate(2024, 3, 10));
    everyDay.everyDay = true;
    QTest::newRow("one-shot modify, every day, date changed")
        << everyDay << true
        << columnList(u"id=Task|note=|datefull=2024-03-10|orario=  :  |orario2=  :  |dayofweek=T|"
                      "ricerca=|allegato=|fatto=<undone>|flagfatto=N|anticipa=N|sospeso=N|flagscad=N|"
                      "scadenza=2024-03-10"_s);

    // linkedContact goes into dayindex, yearsCount writes dayofmonth=SI, and monthDay goes into
    // data. 30 December 2024 falls in ISO week-year 2025, odd, so parity writes DI.
    TaskEntry birthday = entry(TaskKind::Yearly, QDate(2024, 12, 30));
    birthday.description = u"Birthday of Ann"_s;
    birthday.yearsCount = true;
    birthday.parity = true;
    birthday.monthDay = u"12/30"_s;
    birthday.linkedContact = 42;
    QTest::newRow("yearly add, birthday")
        << birthday << false
        << columnList(u"id=Birthday of Ann|note=|dayindex=42|dayofmonth=SI|dayofweek=DI|"
                      "datefull=2024-12-30|data=12/30|orario=  :  |orario2=  :  |flag=Y|ricerca=|"
                      "allegato=|fatto=<undone>|flagfatto=N|anticipa=N|sospeso=N|flagscad=N|"
                      "scadenza=2024-12-30"_s);

    TaskEntry yearly = entry(TaskKind::Yearly, QDate(2024, 3, 15));
    yearly.monthDay = u"03/15"_s;
    // Without a contact dayindex is absent, not null; yearsCount off writes NO and parity off
    // leaves dayofweek empty.
    QTest::newRow("yearly add, no contact")
        << yearly << false
        << columnList(u"id=Task|note=|dayofmonth=NO|dayofweek=|datefull=2024-03-15|data=03/15|"
                      "orario=  :  |orario2=  :  |flag=Y|ricerca=|allegato=|fatto=<undone>|"
                      "flagfatto=N|anticipa=N|sospeso=N|flagscad=N|scadenza=2024-03-15"_s);

    // The birthday moved to the stored 15 March: 15 March 2024 is in week-year 2024, even, so
    // dayofweek becomes PA, and a yearly modify has no dayindex column.
    TaskEntry linkedModify = birthday;
    linkedModify.workingDate = QDate(2024, 3, 15);
    linkedModify.monthDay = u"03/15"_s;
    linkedModify.expiry = QDate(2024, 3, 15);
    QTest::newRow("yearly modify recomputes the parity, never writes the contact")
        << linkedModify << true
        << columnList(u"id=Birthday of Ann|note=|dayofmonth=SI|dayofweek=PA|datefull=2024-03-15|"
                      "data=03/15|orario=  :  |orario2=  :  |ricerca=|allegato=|fatto=<done>|"
                      "flagfatto=Y|anticipa=N|sospeso=N|flagscad=N|scadenza=2024-03-15"_s);

    // The dayOfMonth label goes to dayofmonth and January (month 1, odd) gives DI; the 31 December
    // expiry is written with flagscad=Y.
    TaskEntry monthly = entry(TaskKind::Monthly, QDate(2024, 1, 31));
    monthly.dayOfMonth = u"31"_s;
    monthly.parity = true;
    monthly.expiration = true;
    monthly.expiry = QDate(2024, 12, 31);
    QTest::newRow("monthly add")
        << monthly << false
        << columnList(u"id=Task|note=|dayofmonth=31|dayofweek=DI|datefull=2024-01-31|orario=  :  |"
                      "orario2=  :  |flag=M|ricerca=|allegato=|fatto=<undone>|flagfatto=N|anticipa=N|"
                      "sospeso=N|flagscad=Y|scadenza=2024-12-31"_s);

    // dayofmonth takes the label "05" although the working date's day is 15.
    TaskEntry monthlyModify = entry(TaskKind::Monthly, QDate(2024, 3, 15));
    monthlyModify.dayOfMonth = u"05"_s;
    QTest::newRow("monthly modify writes the day label, not the date's day")
        << monthlyModify << true
        << columnList(u"id=Task|note=|dayofmonth=05|dayofweek=|datefull=2024-03-15|orario=  :  |"
                      "orario2=  :  |ricerca=|allegato=|fatto=<done>|flagfatto=Y|anticipa=N|"
                      "sospeso=N|flagscad=N|scadenza=2024-03-15"_s);

    // dayofweek holds the day name, dayindex counts Sunday as 1, and the parity code moves to
    // dayofmonth; 17 March 2024 is in ISO week 11, odd, so DI.
    TaskEntry weekly = entry(TaskKind::Weekly, QDate(2024, 3, 17));
    weekly.parity = true;
    weekly.to = u"10:00"_s;
    QTest::newRow("weekly add on a Sunday")
        << weekly << false
        << columnList(u"id=Task|note=|dayofweek=Sunday|dayindex=1|dayofmonth=DI|datefull=2024-03-17|"
                      "orario=  :  |orario2=10:00|flag=W|ricerca=|allegato=|fatto=<undone>|"
                      "flagfatto=N|anticipa=N|sospeso=N|flagscad=N|scadenza=2024-03-17"_s);

    // Saturday gives dayindex 7, no parity leaves dayofmonth empty, and the date differs from the
    // stored one, so the tick resets.
    TaskEntry saturday = entry(TaskKind::Weekly, QDate(2024, 3, 16));
    QTest::newRow("weekly modify on a Saturday, date changed")
        << saturday << true
        << columnList(u"id=Task|note=|dayofweek=Saturday|dayindex=7|dayofmonth=|datefull=2024-03-16|"
                      "orario=  :  |orario2=  :  |ricerca=|allegato=|fatto=<undone>|flagfatto=N|"
                      "anticipa=N|sospeso=N|flagscad=N|scadenza=2024-03-16"_s);
}

void TaskWriterTest::columns()
{
    QFETCH(TaskEntry, entry);
    QFETCH(bool, modify);
    QFETCH(QStringList, expected);

    // The stored row of a modify was ticked done on 1 March and starts on 15 March.
    Task stored;
    // codimp never appears in the expected lists; the stored datefull decides whether fatto and
    // flagfatto are kept (<done>) or reset (<undone>).
    stored.codimp = 7;
    stored.datefull = QDate(2024, 3, 15);
    stored.fatto = QDate(2024, 3, 1);
    stored.flagfatto = u"Y"_s;

    // Only updateColumns sees the stored row; insertColumns depends on the entry and the viewed
    // date alone.
    const TaskColumns columns = modify ? TaskWriter::updateColumns(entry, stored, kViewed)
                                       : TaskWriter::insertColumns(entry, kViewed);
    QCOMPARE(described(columns), expected);
}

// Parity codes come from the working date: month, ISO week, ISO week-year.
void TaskWriterTest::parity_data()
{
    QTest::addColumn<TaskKind>("kind");
    QTest::addColumn<QDate>("working");
    QTest::addColumn<QString>("code");

    // Monthly parity follows the month number: 1 gives DI, 2 gives PA.
    QTest::newRow("monthly, January") << TaskKind::Monthly << QDate(2024, 1, 31) << u"DI"_s;
    QTest::newRow("monthly, February") << TaskKind::Monthly << QDate(2024, 2, 1) << u"PA"_s;
    // Weekly uses the ISO week number: weeks 53 and 1 are both odd, so DI across the year change,
    // and 1 January 2021 still falls in week 53 of 2020; week 2 gives PA.
    QTest::newRow("weekly, week 53") << TaskKind::Weekly << QDate(2020, 12, 31) << u"DI"_s;
    QTest::newRow("weekly, week 1 after week 53") << TaskKind::Weekly << QDate(2021, 1, 4) << u"DI"_s;
    QTest::newRow("weekly, 1 January in week 53") << TaskKind::Weekly << QDate(2021, 1, 1) << u"DI"_s;
    QTest::newRow("weekly, week 2") << TaskKind::Weekly << QDate(2021, 1, 11) << u"PA"_s;
    // Yearly uses the ISO week-year, not the calendar year: 30 December 2024 belongs to 2025 (odd,
    // DI) and 1 January 2021 to 2020 (even, PA).
    QTest::newRow("yearly, 30 December in the next week-year")
        << TaskKind::Yearly << QDate(2024, 12, 30) << u"DI"_s;
    QTest::newRow("yearly, 1 January in the previous week-year")
        << TaskKind::Yearly << QDate(2021, 1, 1) << u"PA"_s;
    QTest::newRow("yearly, mid year") << TaskKind::Yearly << QDate(2023, 6, 1) << u"DI"_s;
}

void TaskWriterTest::parity()
{
    QFETCH(TaskKind, kind);
    QFETCH(QDate, working);
    QFETCH(QString, code);

    TaskEntry e = entry(kind, working);
    e.parity = true;
    // Weekly rows carry parity in dayofmonth and the others in dayofweek, as in the columns table.
    const QString column = kind == TaskKind::Weekly ? u"dayofmonth"_s : u"dayofweek"_s;
    QCOMPARE(TaskWriter::insertColumns(e, kViewed).value(column).toString(), code);

    // stored.datefull equals the working date, so the modify keeps the same start and must produce
    // the same code as the add.
    Task stored;
    stored.datefull = working;
    QCOMPARE(TaskWriter::updateColumns(e, stored, kViewed).value(column).toString(), code);
}

void TaskWriterTest::statements()
{
    const TaskEntry shot = entry(TaskKind::OneShot, kViewed);
    // Column names and placeholders appear in insertColumns order, with one :name placeholder per
    // column.
    QCOMPARE(
        TaskWriter::insertStatement(TaskWriter::insertColumns(shot, kViewed)),
        u"INSERT INTO BRarc66\n"
        "(id,note,datefull,orario,orario2,flag,dayofweek,ricerca,allegato,fatto,flagfatto,anticipa,sospeso,"
        "flagscad,scadenza)\n"
        "values (:id,:note,:datefull,:orario,:orario2,:flag,:dayofweek,:ricerca,:allegato,:fatto,:flagfatto,"
        ":anticipa,:sospeso,:flagscad,:scadenza)"_s);

    Task stored;
    stored.datefull = kViewed;
    // Each column is set from its own placeholder; :codimp in the WHERE clause is not among the
    // update columns.
    QCOMPARE(TaskWriter::updateStatement(TaskWriter::updateColumns(shot, stored, kViewed)),
             u"UPDATE BRarc66\nSET id = :id,\nnote = :note,\ndatefull = :datefull,\norario = :orario,\n"
             "orario2 = :orario2,\ndayofweek = :dayofweek,\nricerca = :ricerca,\nallegato = :allegato,\n"
             "fatto = :fatto,\nflagfatto = :flagfatto,\nanticipa = :anticipa,\nsospeso = :sospeso,\n"
             "flagscad = :flagscad,\nscadenza = :scadenza\nWHERE codimp = :codimp"_s);
}

// Texts are bound, never spliced: quotes and SQL stay text, and a 255-character
// description keeps every character.
void TaskWriterTest::insertKeepsTextsWhole()
{
    // A separate archive per slot keeps rows from other slots out of these keys and reads.
    brivane::test::TestArchive archive;
    TaskEntry e = entry(TaskKind::OneShot, kViewed);
    e.description =
        u"Call \"Ann\" about O'Brien's bill'); DELETE FROM BRarc66; --"_s.leftJustified(255, u'x');
    e.link = QString(50, u'L');
    // 6 + 249 characters makes a 255-character attachment path.
    e.attachment = u"/data/"_s + QString(249, u'a');
    // CRLF and double quotes in the note must survive the round trip.
    e.note = u"first line\r\nsecond \"line\""_s;

    QString error;
    const qint64 first = TaskWriter::insert(archive.db(), e, kViewed, &error);
    QVERIFY2(first > 0, qPrintable(error));
    const qint64 second = TaskWriter::insert(archive.db(), e, kViewed, &error);
    // Two inserts of the same entry create two rows with consecutive keys, and insert returns the
    // new key.
    QCOMPARE(second, first + 1);

    const std::optional<Task> task = TaskWriter::load(archive.db(), first, &error);
    QVERIFY2(task, qPrintable(error));
    QCOMPARE(task->id.size(), 255);
    QCOMPARE(task->id, e.description);
    QCOMPARE(task->ricerca, e.link);
    QCOMPARE(task->allegato.size(), 255);
    QCOMPARE(task->note, e.note);
    // A one-shot is stored with flag O, as in the columns table.
    QCOMPARE(task->flag, u"O"_s);

    // Loading an absent key returns no task and fills the error text.
    QVERIFY(!TaskWriter::load(archive.db(), second + 1, &error));
    QVERIFY(!error.isEmpty());
}

void TaskWriterTest::storedFlag_data()
{
    QTest::addColumn<TaskKind>("kind");
    QTest::addColumn<QString>("flag");
    QTest::newRow("one-shot") << TaskKind::OneShot << u"O"_s;
    QTest::newRow("yearly") << TaskKind::Yearly << u"Y"_s;
    QTest::newRow("monthly") << TaskKind::Monthly << u"M"_s;
    QTest::newRow("weekly") << TaskKind::Weekly << u"W"_s;
}

// The kind of a task not on the Today list is read from its row.
void TaskWriterTest::storedFlag()
{
    QFETCH(TaskKind, kind);
    QFETCH(QString, flag);
    brivane::test::TestArchive archive;
    QString error;
    const qint64 key = TaskWriter::insert(archive.db(), entry(kind, kViewed), kViewed, &error);
    QVERIFY2(key > 0, qPrintable(error));
    // storedFlag returns the kind letter the row was inserted with.
    QCOMPARE(TaskWriter::storedFlag(archive.db(), key, &error), std::optional<QString>(flag));
    QCOMPARE(TaskWriter::storedFlag(archive.db(), key + 1, &error), std::nullopt);
    // An absent key gives nullopt and this exact message with the key number.
    QCOMPARE(error, u"No task with key %1."_s.arg(key + 1));
}

// A done tick survives a modify unless the start date changes.
void TaskWriterTest::doneStateOnModify_data()
{
    QTest::addColumn<TaskKind>("kind");
    QTest::addColumn<int>("dateShift");
    QTest::addColumn<QString>("flagfatto");
    QTest::addColumn<QDate>("fatto");

    // Start and tick both fall on 15 March; a reset writes undoneDate of the date passed to update
    // (2 April), not of the start.
    const QDate ticked(2024, 3, 15);
    const QDate undone = undoneDate(QDate(2024, 4, 2));
    QTest::newRow("one-shot, description changed") << TaskKind::OneShot << 0 << u"Y"_s << ticked;
    QTest::newRow("one-shot, date changed") << TaskKind::OneShot << 1 << u"N"_s << undone;
    QTest::newRow("weekly, description changed") << TaskKind::Weekly << 0 << u"Y"_s << ticked;
    // 365 days before 15 March 2024 is 16 March 2023, because that year includes 29 February 2024;
    // any date change resets the tick.
    QTest::newRow("yearly, date changed") << TaskKind::Yearly << -365 << u"N"_s << undone;
}

void TaskWriterTest::doneStateOnModify()
{
    QFETCH(TaskKind, kind);
    QFETCH(int, dateShift);
    QFETCH(QString, flagfatto);
    QFETCH(QDate, fatto);

    brivane::test::TestArchive archive;
    const QDate start(2024, 3, 15);
    // No error pointer here, so failures surface only through the returned key.
    const qint64 key = TaskWriter::insert(archive.db(), entry(kind, start), start);
    QVERIFY(key > 0);
    // Marks the row done on its start date before it is modified.
    QVERIFY(writeDone(archive.db(), key, {start, true}));

    const std::optional<Task> stored = TaskWriter::load(archive.db(), key);
    QVERIFY(stored);
    // Opens the entry from the stored row, then changes the description and shifts the start by
    // dateShift days.
    TaskEntry changed = TaskEntry::fromTask(*stored, kind, start);
    changed.description = u"Changed"_s;
    changed.workingDate = start.addDays(dateShift);
    QString error;
    // The viewed date 2 April feeds the undone date expected in the table.
    QVERIFY2(TaskWriter::update(archive.db(), changed, *stored, QDate(2024, 4, 2), &error),
             qPrintable(error));

    const std::optional<Task> after = TaskWriter::load(archive.db(), key);
    QCOMPARE(after->id, u"Changed"_s);
    QCOMPARE(after->flagfatto, flagfatto);
    QCOMPARE(after->fatto, fatto);
}

// Opening a modify dialog on a row and saving it unchanged leaves every column
// as it was: the opening mapping and the writer agree for every option.
void TaskWriterTest::unchangedModifyKeepsRow_data()
{
    QTest::addColumn<TaskEntry>("entry");

    // A 29 February start checks that a leap day survives the round trip.
    TaskEntry shot = entry(TaskKind::OneShot, QDate(2024, 2, 29));
    shot.from = u"08:05"_s;
    shot.to = u"17:45"_s;
    shot.everyDay = true;
    shot.important = true;
    shot.link = u"Ann"_s;
    shot.attachment = u"mailto:ann@example.com"_s;
    QTest::newRow("one-shot, every day") << shot;

    TaskEntry span = entry(TaskKind::OneShot, QDate(2024, 2, 29));
    span.expiration = true;
    span.expiry = QDate(2024, 3, 3);
    span.suspended = true;
    QTest::newRow("one-shot span") << span;

    TaskEntry birthday = entry(TaskKind::Yearly, QDate(1990, 12, 30));
    birthday.yearsCount = true;
    birthday.parity = true;
    birthday.monthDay = u"12/30"_s;
    birthday.linkedContact = 42;
    // A yearly modify writes no dayindex, so the contact column must remain as inserted.
    QTest::newRow("yearly birthday, biennial") << birthday;

    TaskEntry monthly = entry(TaskKind::Monthly, QDate(2024, 1, 31));
    monthly.parity = true;
    monthly.dayOfMonth = u"31"_s;
    QTest::newRow("monthly, bimonthly") << monthly;

    // A week-53 start, where ISO week and calendar year disagree, so the recomputed parity must
    // equal the stored one.
    TaskEntry weekly = entry(TaskKind::Weekly, QDate(2020, 12, 31));
    weekly.parity = true;
    weekly.expiration = true;
    weekly.expiry = QDate(2021, 6, 30);
    QTest::newRow("weekly, fortnightly, expiring") << weekly;
}

void TaskWriterTest::unchangedModifyKeepsRow()
{
    QFETCH(TaskEntry, entry);

    brivane::test::TestArchive archive;
    // Inserted with kViewed and updated ten days later; datefull stays the same, so the inserted
    // tick is kept rather than reset to a new undone date.
    const qint64 key = TaskWriter::insert(archive.db(), entry, kViewed);
    QVERIFY(key > 0);
    const QStringList before = rowValues(archive.db(), key);

    const std::optional<Task> stored = TaskWriter::load(archive.db(), key);
    QVERIFY(stored);
    const TaskEntry opened = TaskEntry::fromTask(*stored, entry.kind, kViewed);
    // fromTask followed by update must reproduce every column, including parity codes, times and
    // attachment text.
    QVERIFY(TaskWriter::update(archive.db(), opened, *stored, kViewed.addDays(10)));
    QCOMPARE(rowValues(archive.db(), key), before);
}

void TaskWriterTest::modifyOpening_data()
{
    QTest::addColumn<QDate>("scadenza");
    QTest::addColumn<QDate>("expiry");

    // Start 10 March, today 15 March.
    QTest::newRow("no expiry stored: today") << QDate() << QDate(2024, 3, 15);
    // 30 December 1899 counts as no date, so the expiry opens on today.
    QTest::newRow("zero date stored: today") << QDate(1899, 12, 30) << QDate(2024, 3, 15);
    // An expiry before the start opens as the start date; a later one is kept.
    QTest::newRow("before the start: the start") << QDate(2024, 3, 1) << QDate(2024, 3, 10);
    QTest::newRow("after the start: kept") << QDate(2024, 5, 1) << QDate(2024, 5, 1);
}

void TaskWriterTest::modifyOpening()
{
    QFETCH(QDate, scadenza);
    QFETCH(QDate, expiry);

    Task task;
    task.datefull = QDate(2024, 3, 10);
    task.scadenza = scadenza;
    // Only datefull and scadenza are set; the kind and today's date are the other inputs.
    QCOMPARE(TaskEntry::fromTask(task, TaskKind::Monthly, QDate(2024, 3, 15)).expiry, expiry);
}

void TaskWriterTest::labels()
{
    QCOMPARE(lookAheadLabel(5), u"Remember 5 days before"_s);

    Task task;
    // A default Task counts as not done.
    QCOMPARE(doneLabel(task, kUs), u"Done: not yet."_s);
    task.flagfatto = u"Y"_s;
    task.fatto = QDate(2024, 3, 15);
    // A done task shows the tick date in the long form with day and month names of the given
    // locale.
    QCOMPARE(doneLabel(task, kUs), u"Done: Friday 15 March 2024"_s);

    const QDate today(2024, 3, 15);
    // From 16 March 1990 the anniversary falls one day after today, giving 33; from 15 March it
    // gives 34. The period uses short month names.
    QCOMPARE(yearsCountLabel(true, QDate(1990, 3, 16), today, kUs),
             u"Years count: 33 - Period: 16 Mar 1990 - 15 Mar 2024"_s);
    QCOMPARE(yearsCountLabel(true, QDate(1990, 3, 15), today, kUs),
             u"Years count: 34 - Period: 15 Mar 1990 - 15 Mar 2024"_s);
    // With the years count off, a fixed text is returned whatever the dates.
    QCOMPARE(yearsCountLabel(false, QDate(1990, 3, 15), today, kUs), u"The task starts from an year"_s);

    // In the format strings mmmm is the full month name; a one-shot uses the first format, a
    // yearly task the second.
    QCOMPARE(dateLabel(TaskKind::OneShot, today, u"dddd d mmmm yyyy"_s, u"d mmmm"_s, kUs),
             u"Friday 15 March 2024"_s);
    QCOMPARE(dateLabel(TaskKind::Yearly, today, u"dddd d mmmm yyyy"_s, u"d mmmm"_s, kUs), u"15 March"_s);
    // Monthly ignores both formats and shows the two-digit day; weekly shows the day name.
    QCOMPARE(dateLabel(TaskKind::Monthly, QDate(2024, 3, 5), {}, {}, kUs), u"05"_s);
    QCOMPARE(dateLabel(TaskKind::Weekly, today, {}, {}, kUs), u"Friday"_s);
}

// Runs the tests without creating a GUI application object, since no widgets are used.
QTEST_GUILESS_MAIN(TaskWriterTest)
#include "tst_taskwriter.moc"
