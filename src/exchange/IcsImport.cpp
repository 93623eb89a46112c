/*
 * Imports a calendar file into the agenda in two stages. read cuts the file through IcsFile,
 * parses each event group and each to-do block with libical one at a time, and maps them into
 * MappedEvent and MappedToDo records, freeing each tree at once; it writes nothing to the
 * database. summary turns those records into report lines for the user. apply writes them in one
 * transaction that is committed only at the very end. Tasks are matched to earlier imports through
 * ExchangeLinks by UID and part, or to rows of this archive's own export, and tasks for parts the
 * file no longer gives are deleted.
 */
#include "exchange/IcsImport.h"

#include "agenda/TaskCommands.h"
#include "agenda/TaskKind.h"
#include "agenda/TaskWriter.h"
#include "contacts/GroupRegister.h"
#include "exchange/EventAttachment.h"
#include "exchange/IcsFile.h"
#include "exchange/ToDoEvent.h"
#include "platform/ContentLine.h"
#include "store/ExchangeLinks.h"
#include "store/WriteTransaction.h"
#include "to_do/ToDoWriter.h"

#include <QHash>
#include <QSet>

#include <libical/ical.h>

using namespace Qt::StringLiterals;

namespace brivane::exchange {

namespace {

// Progress is reported once per 200 items, in both read and apply; kGroupLength bounds the group
// text of a to-do item.
constexpr qint64 kProgressStep = 200;
constexpr int kGroupLength = 50;

// A null libical string becomes a null QString instead of being passed to fromUtf8.
QString text(const char* value)
{
    return value ? QString::fromUtf8(value) : QString();
}

QString plural(qsizetype count, const QString& singular, const QString& pluralForm)
{
    // plural(1, "event", "events") gives "1 event"; a count of 3 gives "3 events".
    return QString::number(count) + u' ' + (count == 1 ? singular : pluralForm);
}

IcsImport::MappedToDo mapToDo(icalcomponent* todo)
{
    IcsImport::MappedToDo mapped;
    mapped.uid = text(icalcomponent_get_uid(todo));
    to_do::ToDoItem& item = mapped.item;
    // The title is the trimmed SUMMARY, "(no title)" when that is empty, cut to 255 characters.
    item.id = text(icalcomponent_get_summary(todo)).trimmed();
    if (item.id.isEmpty())
        item.id = u"(no title)"_s;
    item.id = item.id.left(255);
    item.note = text(icalcomponent_get_description(todo));
    QString ownPriority;
    // When several X-BRIVANE-PRIORITY properties appear, the last one counts; its value is used
    // only when it parses as an integer from 1 to 99, else PRIORITY is mapped, else the item's
    // default stays.
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        if (text(icalproperty_get_x_name(p)).compare(u"X-BRIVANE-PRIORITY"_s, Qt::CaseInsensitive) == 0)
            ownPriority = text(icalproperty_get_x(p));
    }
    bool ok = false;
    const int own = ownPriority.toInt(&ok);
    if (ok && own >= 1 && own <= 99)
        item.priority = own;
    else if (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_PRIORITY_PROPERTY))
        item.priority = toDoPriority(icalproperty_get_priority(p));
    int percent = -1;
    // PERCENT-COMPLETE is clamped to 0..100; -1 marks its absence.
    if (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_PERCENTCOMPLETE_PROPERTY))
        percent = qBound(0, icalproperty_get_percentcomplete(p), 100);
    const icalproperty_status status = icalcomponent_get_status(todo);
    // COMPLETED status or 100 % marks the item done: COMPLETED with 40 % keeps 40, COMPLETED with
    // no percentage gives 100, and an open item with no percentage gives 0.
    if (status == ICAL_STATUS_COMPLETED || percent == 100) {
        item.flag = to_do::ToDoItem::yes();
        item.percento = percent < 0 ? 100 : percent;
    } else {
        item.flag = to_do::ToDoItem::no();
        item.percento = qMax(0, percent);
    }
    QStringList groups;
    // Every CATEGORIES property is split on unescaped commas, and each name is unescaped and
    // trimmed, empties dropped: "Work,Home" and "Urgent" give "Work, Home, Urgent", then cut to
    // kGroupLength characters.
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_CATEGORIES_PROPERTY); p;
         p = icalcomponent_get_next_property(todo, ICAL_CATEGORIES_PROPERTY)) {
        for (const QString& category : platform::splitEscaped(text(icalproperty_get_categories(p)), u',')) {
            const QString name = platform::unescapeText(category).trimmed();
            if (!name.isEmpty())
                groups << name;
        }
    }
    item.gruppo = groups.join(u", "_s).left(kGroupLength);
    // Only the first CONTACT is used, cut to 50 characters.
    if (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_CONTACT_PROPERTY))
        item.ricerca = text(icalproperty_get_contact(p)).left(50);
    QString own2;
    QString url;
    QString attach;
    for (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_X_PROPERTY); p;
         p = icalcomponent_get_next_property(todo, ICAL_X_PROPERTY)) {
        if (text(icalproperty_get_x_name(p)).compare(u"X-BRIVANE-ATTACHMENT"_s, Qt::CaseInsensitive) == 0)
            own2 = platform::unescapeText(text(icalproperty_get_x(p)));
    }
    if (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_URL_PROPERTY))
        url = text(icalproperty_get_url(p));
    if (icalproperty* p = icalcomponent_get_first_property(todo, ICAL_ATTACH_PROPERTY)) {
        icalattach* a = icalproperty_get_attach(p);
        if (a && icalattach_get_is_url(a))
            attach = text(icalattach_get_url(a));
    }
    // The file's own attachment property, URL and a URL-type ATTACH are all handed to
    // attachmentOf, which picks the value; an inline ATTACH gives an empty string here.
    item.allegato = attachmentOf(own2, url, attach).left(255);
    // DUE and RRULE are not stored on the item; their presence is only noted for the summary.
    mapped.dueNotKept = icalcomponent_get_first_property(todo, ICAL_DUE_PROPERTY) != nullptr;
    mapped.repetitionNotKept = icalcomponent_get_first_property(todo, ICAL_RRULE_PROPERTY) != nullptr;
    return mapped;
}

icalcomponent* parseBlock(const QByteArray& block)
{
    return icalparser_parse_string(block.constData());
}

} // namespace

bool IcsImport::read(QSqlDatabase db, const QByteArray& bytes, const QString& name,
                     const IcsImportOptions& options)
{
    m_error.clear();
    m_name = name;
    m_options = options;
    m_events.clear();
    m_toDoItems.clear();
    // Read before the file is parsed: apply uses it to tell this archive's own exported UIDs from
    // foreign ones.
    m_identity = store::ExchangeLinks(db).archiveIdentity();

    // The IcsFile is local, so its zones live only during read; context.zones captures it by
    // reference and is used only by the mapping calls below.
    IcsFile file;
    if (!file.read(bytes, name)) {
        m_error = file.error();
        return false;
    }
    m_calendars = file.calendars();
    const IcsZone local(options.zoneId);
    MappingContext context;
    context.local = &local;
    context.zones = [&file](const QByteArray& tzid) { return file.zone(tzid); };
    context.today = options.today;
    context.horizon = importHorizon(options.today);
    context.locale = options.locale;

    const qint64 total = file.events().size() + file.toDoItems().size();
    qint64 done = 0;
    const auto step = [&] {
        ++done;
        // A stop leaves m_events and m_toDoItems partly filled and returns false, with the message
        // that nothing was imported.
        if (options.progress && done % kProgressStep == 0 && !options.progress(done, total)) {
            m_error = u"The import was stopped: nothing was imported."_s;
            return false;
        }
        return true;
    };
    for (const IcsFile::EventGroup& group : file.events()) {
        icalcomponent* master = parseBlock(group.master.text);
        QList<icalcomponent*> overrides;
        for (const IcsFile::Block& block : group.overrides) {
            // An override that libical cannot parse is dropped without an entry of its own.
            if (icalcomponent* override = parseBlock(block.text))
                overrides << override;
        }
        // An unparseable master still gets a listed, skipped entry titled by its line, so the
        // summary reports it.
        if (!master) {
            MappedEvent unread;
            unread.uid = group.master.uid;
            unread.title = u"(line %1)"_s.arg(group.master.firstLine);
            unread.listed = unread.skipped = true;
            unread.action = u"skipped: it cannot be read"_s;
            m_events << unread;
        } else {
            m_events << mapEvent(master, overrides, context);
            // The trees are freed right after mapping, so at most one group is held in memory as
            // parsed components.
            icalcomponent_free(master);
        }
        for (icalcomponent* override : std::as_const(overrides))
            icalcomponent_free(override);
        if (!step())
            return false;
    }
    for (const IcsFile::Block& block : file.toDoItems()) {
        // A to-do block that cannot be parsed is dropped without an entry, but still counts toward
        // progress.
        if (icalcomponent* todo = parseBlock(block.text)) {
            m_toDoItems << mapToDo(todo);
            icalcomponent_free(todo);
        }
        if (!step())
            return false;
    }
    return true;
}

int IcsImport::taskCount() const
{
    int count = 0;
    // Counts the planned tasks of every event, including listed ones.
    for (const MappedEvent& event : m_events)
        count += int(event.tasks.size());
    return count;
}

QStringList IcsImport::summary() const
{
    QStringList lines;
    // For example "f.ics: 3 events in 2 calendars, 1 to-do item."; the calendar count appears only
    // when above one.
    QString head = m_name + u": "_s + plural(m_events.size(), u"event"_s, u"events"_s);
    if (m_calendars > 1)
        head += u" in %1 calendars"_s.arg(m_calendars);
    head += u", "_s + plural(m_toDoItems.size(), u"to-do item"_s, u"to-do items"_s) + u'.';
    lines << head;

    int keptEvents = 0;
    int keptTasks = 0;
    for (const MappedEvent& event : m_events) {
        // Listed or skipped events are left out of the "kept exactly" count, because each gets a
        // line of its own below.
        if (!event.listed && !event.skipped) {
            ++keptEvents;
            keptTasks += int(event.tasks.size());
        }
    }
    QString kept = u"Kept exactly: "_s + plural(keptEvents, u"event"_s, u"events"_s) + u" as "_s +
                   plural(keptTasks, u"task"_s, u"tasks"_s);
    if (!m_toDoItems.isEmpty())
        kept += u"; "_s + plural(m_toDoItems.size(), u"to-do item"_s, u"to-do items"_s);
    lines << kept + u'.';

    int alarms = 0;
    bool allDayAlarms = false;
    bool timedAlarms = false;
    int categories = 0;
    int attendees = 0;
    int embedded = 0;
    int cut = 0;
    int unreadable = 0;
    for (const MappedEvent& event : m_events) {
        if (event.listed) {
            QString line = u"  \""_s + event.title + u"\" "_s;
            // A listed event with a valid first day reads `"Title" (on 2024-05-01, reason):
            // action.`, with "from" for a repeating one; without a day the trailing space is
            // chopped, giving `"Title": action.`.
            if (event.firstDay.isValid()) {
                line += u'(' + (event.repeats ? u"from "_s : u"on "_s) + event.firstDay.toString(Qt::ISODate);
                if (!event.reason.isEmpty())
                    line += u", "_s + event.reason;
                line += u"): "_s;
            } else {
                line.chop(1);
                line += u": "_s;
            }
            lines << line + event.action + u'.';
        }
        // An event counts once for alarms; the two flags only choose which explanations appear
        // after the count.
        if (event.alarmNotKept) {
            ++alarms;
            if (event.allDayAlarmNotKept)
                allDayAlarms = true;
            else
                timedAlarms = true;
        }
        categories += event.otherCategories ? 1 : 0;
        attendees += event.attendees ? 1 : 0;
        embedded += event.embeddedAttachment ? 1 : 0;
        cut += event.titleCut ? 1 : 0;
        unreadable += event.unreadableProperties;
    }
    int due = 0;
    int repetition = 0;
    for (const MappedToDo& todo : m_toDoItems) {
        due += todo.dueNotKept ? 1 : 0;
        repetition += todo.repetitionNotKept ? 1 : 0;
    }
    QStringList notKept;
    if (alarms) {
        QStringList why;
        if (timedAlarms)
            why << u"a timed task rings at its start"_s;
        if (allDayAlarms)
            why << u"an all-day task has no alarm"_s;
        notKept << u"alarm times (%1: %2)"_s.arg(plural(alarms, u"event"_s, u"events"_s), why.join(u", "_s));
    }
    if (categories)
        notKept << u"categories other than Important (%1)"_s.arg(plural(categories, u"event"_s, u"events"_s));
    if (attendees)
        notKept << u"attendees (%1)"_s.arg(plural(attendees, u"event"_s, u"events"_s));
    if (embedded)
        notKept << u"embedded attachments (%1)"_s.arg(plural(embedded, u"event"_s, u"events"_s));
    if (due)
        notKept << u"due dates (%1)"_s.arg(plural(due, u"to-do item"_s, u"to-do items"_s));
    if (repetition)
        notKept << u"repetition of to-do items (%1)"_s.arg(repetition);
    if (cut)
        notKept << u"descriptions cut to 255 characters (%1)"_s.arg(cut);
    if (unreadable)
        notKept << u"properties that could not be read (%1)"_s.arg(unreadable);
    if (!notKept.isEmpty())
        lines << u"Not kept: "_s + notKept.join(u", "_s) + u'.';
    return lines;
}

bool IcsImport::apply(QSqlDatabase db, QString* error) const
{
    store::WriteTransaction transaction(db);
    if (!transaction.begin(error))
        return false;
    const store::ExchangeLinks links(db);
    const QDate today = m_options.today;
    const qint64 total = m_events.size() + m_toDoItems.size();
    qint64 done = 0;
    const auto step = [&] {
        ++done;
        if (m_options.progress && done % kProgressStep == 0 && !m_options.progress(done, total)) {
            if (error)
                *error = u"The import was stopped: nothing was imported."_s;
            return false;
        }
        return true;
    };

    // Writes one planned task over the row `key` when it still exists with
    // the same kind, else as a new row; returns the row's key.
    const auto write = [&](const PlannedTask& planned, qint64 key) -> qint64 {
        // An existing key is reused only when its row still exists and its flag matches the kind
        // of the planned task; otherwise the task is inserted as a new row.
        if (key > 0) {
            const std::optional<agenda::Task> stored = agenda::TaskWriter::load(db, key);
            if (stored && stored->flag == agenda::kindFlag(planned.entry.kind)) {
                if (!agenda::TaskWriter::update(db, planned.entry, *stored, today, error))
                    return -1;
            } else {
                key = 0;
            }
        }
        if (key <= 0)
            key = agenda::TaskWriter::insert(db, planned.entry, today, error);
        // The done state is written after the row exists; any failure gives -1, which callers
        // treat as fatal.
        if (key > 0 && planned.done && !agenda::writeDone(db, key, *planned.done, error))
            return -1;
        return key;
    };

    for (const MappedEvent& event : m_events) {
        if (!step())
            return false;
        const std::optional<qint64> own = store::ownKey(event.uid, u"task"_s, m_identity);
        // This archive's own export of a single whole task goes straight back over that task's
        // row, and no link is recorded.
        if (own && event.tasks.size() == 1 && event.tasks.first().part.isEmpty()) {
            // Our own export read back into its archive: the task itself.
            if (write(event.tasks.first(), *own) < 0)
                return false;
            continue;
        }
        QHash<QString, store::ExchangeLinks::Link> existing;
        QList<store::ExchangeLinks::Link> stale;
        if (!event.uid.isEmpty()) {
            // Only the first link for each part is kept as current; any further link with the same
            // part is treated as stale, and its task is deleted below.
            for (const store::ExchangeLinks::Link& link : links.linksOf(u"A"_s, event.uid)) {
                if (existing.contains(link.part))
                    stale << link;
                else
                    existing.insert(link.part, link);
            }
        }
        QSet<QString> parts;
        for (const PlannedTask& planned : event.tasks) {
            parts.insert(planned.part);
            const auto found = existing.constFind(planned.part);
            // With no link for the part the key is 0, so write inserts a new task; an event
            // without a UID always takes this path.
            const qint64 previous = found != existing.cend() ? found->code : 0;
            const qint64 key = write(planned, previous);
            if (key < 0)
                return false;
            // When the same row was reused the link already fits; otherwise the old link is
            // replaced by one pointing at the new key.
            if (event.uid.isEmpty() || key == previous)
                continue;
            if (found != existing.cend() && !links.remove(found->codlink, error))
                return false;
            if (!links.add(u"A"_s, event.uid, planned.part, key, error))
                return false;
        }
        // Parts the file no longer gives go, with their tasks.
        for (auto it = existing.cbegin(); it != existing.cend(); ++it) {
            if (!parts.contains(it.key()))
                stale << it.value();
        }
        // Deleting a stale task and its link inside the same transaction keeps no link pointing at
        // a removed row.
        for (const store::ExchangeLinks::Link& link : std::as_const(stale)) {
            if (!agenda::deleteTask(db, link.code, error) || !links.remove(link.codlink, error))
                return false;
        }
    }

    const to_do::ToDoWriter toDo(db);
    QSet<QString> groups;
    for (const MappedToDo& mapped : m_toDoItems) {
        if (!step())
            return false;
        to_do::ToDoItem item = mapped.item;
        // A to-do item is matched by this archive's own key first, then by the first "L" link for
        // its UID.
        qint64 key = store::ownKey(mapped.uid, u"todo"_s, m_identity).value_or(0);
        std::optional<store::ExchangeLinks::Link> link;
        if (!key && !mapped.uid.isEmpty()) {
            const QList<store::ExchangeLinks::Link> found = links.linksOf(u"L"_s, mapped.uid);
            if (!found.isEmpty()) {
                link = found.first();
                key = link->code;
            }
        }
        // A key whose row no longer exists is dropped, and the item is inserted anew.
        if (key > 0 && !toDo.load(key))
            key = 0;
        if (key <= 0) {
            key = toDo.insert(item, error);
            if (key < 0)
                return false;
            // A new row gets an "L" link for a foreign UID, replacing the old link when there was
            // one; the archive's own UIDs never get a link.
            if (!mapped.uid.isEmpty() && !store::ownKey(mapped.uid, u"todo"_s, m_identity)) {
                if ((link && !links.remove(link->codlink, error)) ||
                    !links.add(u"L"_s, mapped.uid, QString(), key, error))
                    return false;
            }
        }
        // Every item, new or matched, is then written in full by update, so the insert only
        // supplies a key.
        item.codtod = key;
        item.id = to_do::savedDescription(item.id);
        if (!toDo.update(item, error))
            return false;
        if (!item.gruppo.isEmpty())
            groups.insert(item.gruppo);
    }
    // Group names are registered once each, after all items, under the "L" list.
    for (const QString& group : std::as_const(groups)) {
        if (!contacts::registerGroupName(db, u"L"_s, group, nullptr, error))
            return false;
    }
    // Every write above belongs to this one transaction; nothing is committed until this call.
    return transaction.commit(error);
}

} // namespace brivane::exchange
