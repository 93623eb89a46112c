/*
 * Times iCalendar export and import, each beside a floor. The export runs on the generated archive
 * in place, after createAndUpgrade on its schema, and is paired with readAndWriteRows over the
 * same statements. The import is first done once as a plan, without applying it, to collect the
 * task entries it would write. After that, each timed run copies an empty archive into a folder of
 * its own and imports the sample there. Its floor writes the collected entries with
 * TaskWriter::insert in one transaction. Any failure to open or prepare returns early with
 * figures.error set, and later figures keep their defaults.
 */
#include "ExchangeBench.h"

#include "Paired.h"

#include "agenda/Task.h"
#include "agenda/TaskWriter.h"
#include "exchange/IcsExport.h"
#include "exchange/IcsImport.h"
#include "store/Archive.h"
#include "store/Schema.h"
#include "to_do/ToDoItem.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::bench {

namespace {

// A fixed day is used for the export's `now`, the import's `today` and the dates of the sample, so
// results never depend on the clock.
const QDate kToday(2025, 7, 15);

// The floor of the export: the same rows through the same statements, their
// column texts written one after the other.
qint64 readAndWriteRows(const QSqlDatabase& db, QIODevice& out)
{
    qint64 rows = 0;
    // Runs the two export statements in turn. The loop body compares the statement text again to
    // choose between the task and to-do record types.
    for (const QString& statement : {exchange::allTasksStatement(), exchange::allToDoItemsStatement()}) {
        QSqlQuery query(db);
        query.setForwardOnly(true);
        query.exec(statement);
        QByteArray line;
        while (query.next()) {
            const QSqlRecord record = query.record();
            if (statement == exchange::allTasksStatement()) {
                const agenda::Task task = agenda::Task::fromRecord(record);
                line = task.id.toUtf8() + '\t' + task.note.toUtf8() + '\t' +
                       task.datefull.toString().toUtf8() + '\t' + task.data.toUtf8() + '\t' +
                       task.dayofweek.toUtf8() + '\t' + task.dayofmonth.toUtf8() + '\t' +
                       task.orario.toUtf8() + task.orario2.toUtf8() + task.scadenza.toString().toUtf8() +
                       "\r\n";
            } else {
                const to_do::ToDoItem item = to_do::ToDoItem::fromRecord(record);
                line = item.id.toUtf8() + '\t' + item.note.toUtf8() + "\r\n";
            }
            out.write(line);
            ++rows;
        }
    }
    return rows;
}

// An empty archive of its own for each run.
bool freshArchive(const QString& emptyArchive, const QString& folder)
{
    // Wipes the folder first because QFile::copy refuses to replace a file that is already there.
    // Returns false if the copy fails.
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return QFile::copy(emptyArchive, folder + u"/boarc.abs"_s);
}

} // namespace

QByteArray importSample(int events)
{
    // The header declares one zone with daylight and standard rules. The case-1 events below refer
    // to that zone.
    QByteArray text =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nPRODID:-//Bench//Sample//EN\r\n"
        "BEGIN:VTIMEZONE\r\nTZID:Europe/Berlin\r\nBEGIN:DAYLIGHT\r\nTZOFFSETFROM:+0100\r\n"
        "TZOFFSETTO:+0200\r\nDTSTART:19700329T020000\r\nRRULE:FREQ=YEARLY;BYMONTH=3;BYDAY=-1SU\r\n"
        "END:DAYLIGHT\r\nBEGIN:STANDARD\r\nTZOFFSETFROM:+0200\r\nTZOFFSETTO:+0100\r\n"
        "DTSTART:19701025T030000\r\nRRULE:FREQ=YEARLY;BYMONTH=10;BYDAY=-1SU\r\nEND:STANDARD\r\n"
        "END:VTIMEZONE\r\n";
    for (int i = 0; i < events; ++i) {
        // i % 900 − 300 spreads the dates from 300 days before kToday to 599 days after it,
        // repeating every 900 events: i = 0 gives −300, i = 899 gives +599 and i = 900 gives −300
        // again.
        const QDate day = kToday.addDays(i % 900 - 300);
        const QByteArray date = day.toString(u"yyyyMMdd"_s).toLatin1();
        text += "BEGIN:VEVENT\r\nUID:bench-" + QByteArray::number(i) +
                "@example.org\r\nDTSTAMP:20250701T080000Z\r\n"
                "SUMMARY:Event " +
                QByteArray::number(i) + "\\, with a comma\r\n";
        // The event's shape comes from i % 10. Case 0 is all-day with a next-day end, case 1 is a
        // timed weekly Monday and Wednesday rule in the header's zone, case 2 is monthly on the
        // same day of the month, and case 3 is yearly. Cases 4 to 9, six events in ten, are single
        // UTC events with a two-line description.
        switch (i % 10) {
        case 0:
            text += "DTSTART;VALUE=DATE:" + date +
                    "\r\nDTEND;VALUE=DATE:" + day.addDays(1).toString(u"yyyyMMdd"_s).toLatin1() + "\r\n";
            break;
        case 1:
            text += "DTSTART;TZID=Europe/Berlin:" + date + "T090000\r\nDTEND;TZID=Europe/Berlin:" + date +
                    "T100000\r\nRRULE:FREQ=WEEKLY;BYDAY=MO,WE\r\n";
            break;
        case 2:
            text += "DTSTART;VALUE=DATE:" + date +
                    "\r\nRRULE:FREQ=MONTHLY;BYMONTHDAY=" + QByteArray::number(day.day()) + "\r\n";
            break;
        case 3:
            text += "DTSTART;VALUE=DATE:" + date + "\r\nRRULE:FREQ=YEARLY\r\n";
            break;
        default:
            // The start hour 10 + i % 8 is always two digits, 10 to 17, and the end is an hour
            // later. For i = 15 that gives T170000Z to T180000Z.
            text += "DTSTART:" + date + "T" + QByteArray::number(10 + i % 8) + "0000Z\r\nDTEND:" + date +
                    "T" + QByteArray::number(11 + i % 8) +
                    "0000Z\r\nDESCRIPTION:A note of the event\\nover two lines\r\n";
            break;
        }
        text += "END:VEVENT\r\n";
    }
    text += "END:VCALENDAR\r\n";
    return text;
}

ExchangeFigures measureExchange(const QString& generatedArchive, const QString& workFolder, int events,
                                int runs)
{
    ExchangeFigures figures;
    QDir(workFolder).removeRecursively();
    QDir().mkpath(workFolder);

    // The export reads the generated archive as it is.
    {
        // The export reads the generated archive where it is, using the folder that contains the
        // file.
        store::Archive archive(u"BENCH_EXPORT"_s);
        const QString folder = QFileInfo(generatedArchive).absolutePath();
        QString error;
        if (!archive.open(folder, &error)) {
            figures.error = error;
            return figures;
        }
        store::SchemaResult schema;
        if (!store::Schema(archive.database(), folder, folder).createAndUpgrade(schema, &error)) {
            figures.error = error;
            return figures;
        }
        exchange::IcsExportOptions options;
        // A fixed zone and `now` keep the exported text the same from run to run.
        options.zoneId = "Europe/Rome";
        options.now = QDateTime(kToday, QTime(8, 0), Qt::UTC);
        const QSqlDatabase db = archive.database();
        measurePaired(
            1, runs,
            [&] {
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                exchange::IcsExportResult result;
                exchange::exportCalendar(db, options, buffer, result);
                figures.exportedEvents = result.events;
                // The size is taken from the last run's buffer, since each run writes into a new
                // one.
                figures.exportMiB = double(buffer.size()) / (1024 * 1024);
            },
            [&] {
                QBuffer buffer;
                buffer.open(QIODevice::WriteOnly);
                readAndWriteRows(db, buffer);
            },
            &figures.exportIcs, &figures.exportFloor);
    }

    // The import writes into an empty archive of its own each run.
    const QString emptyFolder = workFolder + u"/empty"_s;
    {
        // The empty archive is built in its own scope, so this Archive object is destroyed before
        // its file is copied for each run.
        store::Archive empty(u"BENCH_EMPTY"_s);
        QString error;
        store::SchemaResult schema;
        if (!empty.open(emptyFolder, &error) ||
            !store::Schema(empty.database(), emptyFolder, emptyFolder).createAndUpgrade(schema, &error)) {
            figures.error = error;
            return figures;
        }
    }
    const QString emptyArchive = emptyFolder + u"/boarc.abs"_s;
    // The sample is built once, outside every timing.
    const QByteArray sample = importSample(events);
    figures.importedEvents = events;
    exchange::IcsImportOptions options;
    options.zoneId = "Europe/Rome";
    options.today = kToday;
    // The rows the import writes, for the floor to write the same.
    QList<agenda::TaskEntry> entries;
    {
        // The plan gets an archive of its own because read takes a database. Only read runs here,
        // not apply, so the plan yields entries without counting as an import.
        const QString folder = workFolder + u"/plan"_s;
        freshArchive(emptyArchive, folder);
        store::Archive archive(u"BENCH_PLAN"_s);
        archive.open(folder);
        exchange::IcsImport plan;
        if (!plan.read(archive.database(), sample, u"bench.ics"_s, options)) {
            figures.error = plan.error();
            return figures;
        }
        // Gathers the planned tasks of every mapped event. One recurring event can yield several
        // tasks, so importedTasks can differ from importedEvents.
        for (const exchange::MappedEvent& event : plan.events()) {
            for (const exchange::PlannedTask& task : event.tasks)
                entries << task.entry;
        }
        figures.importedTasks = int(entries.size());
    }
    const QString bodyFolder = workFolder + u"/import"_s;
    const QString floorFolder = workFolder + u"/floor"_s;
    // Each body run copies the empty archive afresh, so every import starts from the same empty
    // state. The floor uses a separate folder for the same reason.
    measurePaired(
        1, runs,
        [&] {
            freshArchive(emptyArchive, bodyFolder);
            store::Archive archive(u"BENCH_IMPORT"_s);
            archive.open(bodyFolder);
            exchange::IcsImport import;
            // apply runs only after a successful read. A failed read still counts in the timing,
            // with nothing written.
            if (import.read(archive.database(), sample, u"bench.ics"_s, options))
                import.apply(archive.database());
        },
        [&] {
            freshArchive(emptyArchive, floorFolder);
            store::Archive archive(u"BENCH_FLOOR"_s);
            archive.open(floorFolder);
            QSqlDatabase db = archive.database();
            // One transaction around every insert, so the floor commits once.
            db.transaction();
            for (const agenda::TaskEntry& entry : std::as_const(entries))
                agenda::TaskWriter::insert(db, entry, kToday);
            db.commit();
        },
        &figures.importIcs, &figures.importFloor);
    return figures;
}

} // namespace brivane::bench
