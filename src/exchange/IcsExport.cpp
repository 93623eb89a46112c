/*
 * Writes the whole agenda, or the tasks of a chosen period, as one iCalendar file. It reads the
 * archive identity and settings into an EventContext and counts the rows for progress. Each task
 * then becomes a VEVENT, and each to-do item a VTODO when no period is chosen, all written into a
 * memory buffer. Only once every row is done is the VCALENDAR head built, with the zone's
 * VTIMEZONE reaching back to the earliest year the events named. Head, events and tail then go to
 * the device, so a stop or a read error leaves `out` untouched.
 */
#include "exchange/IcsExport.h"

#include "agenda/Task.h"
#include "exchange/IcsZone.h"
#include "exchange/TaskEvent.h"
#include "exchange/ToDoEvent.h"
#include "platform/ContentLine.h"
#include "store/ExchangeLinks.h"
#include "store/SettingsStore.h"
#include "store/Statement.h"
#include "to_do/ToDoItem.h"

#include <QIODevice>
#include <QSqlQuery>
#include <QSqlRecord>

using namespace Qt::StringLiterals;

namespace brivane::exchange {

namespace {

// Progress is reported once per 500 rows: with 1200 rows to write, the callback runs at 500 and
// 1000 only.
constexpr qint64 kProgressStep = 500;

// Row count of a table, used for the progress total; 0 when the query fails, which only lowers the
// total passed to the callback.
qint64 countOf(QSqlDatabase db, const QString& table)
{
    QSqlQuery query(db);
    if (!query.exec(u"SELECT count(*) FROM "_s + table) || !query.next())
        return 0;
    return query.value(0).toLongLong();
}

} // namespace

QString allTasksStatement()
{
    return u"SELECT * FROM BRarc66 ORDER BY codimp"_s;
}

QString allToDoItemsStatement()
{
    return u"SELECT * FROM BRtod63 ORDER BY codtod"_s;
}

QDate defaultPeriodStart()
{
    return QDate(1900, 1, 1);
}

QDate defaultPeriodEnd(const QDate& today)
{
    // Twenty years past today's year, to the end of that year: a today in year Y gives 31 December
    // of Y + 20.
    return QDate(today.year() + 20, 12, 31);
}

bool exportCalendar(QSqlDatabase db, const IcsExportOptions& options, QIODevice& out, IcsExportResult& result)
{
    result = IcsExportResult();
    const IcsZone zone(options.zoneId);
    store::ExchangeLinks links(db);
    EventContext context;
    context.zone = &zone;
    context.identity = links.archiveIdentity(&result.error);
    if (context.identity.isEmpty())
        return false;
    context.stamp = options.now.toUTC().toString(u"yyyyMMdd'T'HHmmss'Z'"_s).toLatin1();
    context.locale = options.locale;
    context.programFolder = options.programFolder;
    // Either bound alone counts as a chosen period; the missing bound takes the default start or
    // end.
    context.chosenPeriod = options.from.has_value() || options.to.has_value();
    context.periodFrom = options.from.value_or(defaultPeriodStart());
    context.periodTo = options.to.value_or(defaultPeriodEnd(options.now.date()));
    store::SettingsRecord settings;
    // When the settings cannot be loaded, lookAheadDays keeps the value EventContext starts with.
    if (store::SettingsStore(db).load(settings))
        context.lookAheadDays = settings.futuroDays;

    // To-do items go only into a whole-agenda export; with a period their table is not even
    // counted toward the total.
    const bool withToDo = !context.chosenPeriod;
    const qint64 total = countOf(db, u"BRarc66"_s) + (withToDo ? countOf(db, u"BRtod63"_s) : 0);
    qint64 done = 0;
    const auto step = [&] {
        ++done;
        // True when there is no callback or the row is not a multiple of kProgressStep; otherwise
        // the callback's answer decides whether to go on.
        return !options.progress || done % kProgressStep != 0 || options.progress(done, total);
    };

    // The events go first into a buffer: the zone block that heads the
    // file must reach back to the earliest year they name.
    platform::ContentLineWriter events;
    int earliestYear = context.periodFrom.year();
    {
        store::Statement query(db, allTasksStatement());
        if (!query.exec(&result.error))
            return false;
        while (query.next()) {
            const agenda::Task task = agenda::Task::fromRecord(query.record());
            // earliestYear is passed by pointer so the writer can record an earlier year than the
            // period start; tasks that never occur are listed by id and codimp and not written.
            switch (writeTaskEvent(task, context, events, &earliestYear)) {
            case EventOutcome::Written:
                ++result.events;
                break;
            case EventOutcome::NeverOccurs:
                result.neverOccur << u"\"%1\" (%2)"_s.arg(task.id).arg(task.codimp);
                break;
            case EventOutcome::OutsidePeriod:
                break;
            }
            if (!step()) {
                result.error = u"The export was stopped."_s;
                return false;
            }
        }
    }
    if (withToDo) {
        store::Statement query(db, allToDoItemsStatement());
        if (!query.exec(&result.error))
            return false;
        while (query.next()) {
            writeToDoEvent(to_do::ToDoItem::fromRecord(query.record()), context, events);
            ++result.toDoItems;
            if (!step()) {
                result.error = u"The export was stopped."_s;
                return false;
            }
        }
    }

    platform::ContentLineWriter head;
    head.write(u"BEGIN", u"VCALENDAR"_s);
    head.write(u"VERSION", u"2.0"_s);
    head.write(u"PRODID", u"-//Brivane//Brivane Organizer//EN"_s);
    head.write(u"CALSCALE", u"GREGORIAN"_s);
    head.writeText(u"X-WR-CALNAME", u"Brivane Organizer"_s);
    // Only a named zone gets X-WR-TIMEZONE and a VTIMEZONE block, whose rules begin at
    // earliestYear; with any other kind the head has neither.
    if (zone.kind() == IcsZone::Kind::Named) {
        head.writeText(u"X-WR-TIMEZONE", QString::fromUtf8(zone.id()));
        head.writeBlock(zone.vtimezone(earliestYear));
    }
    platform::ContentLineWriter tail;
    tail.write(u"END", u"VCALENDAR"_s);
    // Head, buffered events and tail go out in that order; only a negative return counts as a
    // failure, and the device's own message becomes the error.
    if (out.write(head.bytes()) < 0 || out.write(events.bytes()) < 0 || out.write(tail.bytes()) < 0) {
        result.error = out.errorString();
        return false;
    }
    return true;
}

} // namespace brivane::exchange
