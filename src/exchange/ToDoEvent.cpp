/*
 * Turns one to-do item into a VTODO block through the content-line writer, and converts the
 * program's priority to iCalendar's scale and back. The UID identity and DTSTAMP come from the
 * EventContext that all events of one export share.
 */
#include "exchange/ToDoEvent.h"

#include "exchange/EventAttachment.h"
#include "exchange/TaskEvent.h"
#include "platform/ContentLine.h"
#include "store/ExchangeLinks.h"

using namespace Qt::StringLiterals;

namespace brivane::exchange {

int icalPriority(int priority)
{
    // Example: priority 3 gives 7; priority 99 gives -89, raised to 1; priority 0 gives 10,
    // lowered to 9.
    return qBound(1, 10 - priority, 9);
}

int toDoPriority(int icalPriority)
{
    // 0 is iCalendar's "no priority", so it and any value outside 1-9 fall back to 5.
    if (icalPriority < 1 || icalPriority > 9)
        return 5;
    return 10 - icalPriority;
}

void writeToDoEvent(const to_do::ToDoItem& item, const EventContext& context,
                    platform::ContentLineWriter& out)
{
    out.write(u"BEGIN", u"VTODO"_s);
    out.write(u"UID", store::ownUid(u"todo"_s, item.codtod, context.identity));
    out.write(u"DTSTAMP", QString::fromLatin1(context.stamp));
    out.writeText(u"SUMMARY", item.id);
    if (!item.note.isEmpty())
        out.writeText(u"DESCRIPTION", item.note);
    out.write(u"PRIORITY", QString::number(icalPriority(item.priority)));
    const int percent = qBound(0, item.percento, 100);
    // A checked item is COMPLETED whatever its percent; otherwise a percent above 0 means
    // IN-PROCESS.
    if (item.isChecked())
        out.write(u"STATUS", u"COMPLETED"_s);
    else
        out.write(u"STATUS", percent > 0 ? u"IN-PROCESS"_s : u"NEEDS-ACTION"_s);
    out.write(u"PERCENT-COMPLETE", QString::number(percent));
    if (!item.gruppo.isEmpty())
        out.writeText(u"CATEGORIES", item.gruppo);
    if (!item.ricerca.isEmpty())
        out.writeText(u"CONTACT", item.ricerca);
    writeAttachment(item.allegato, context.programFolder, out);
    // PRIORITY loses detail (20 and 50 both give 1), so the exact value is written here as well.
    out.write(u"X-BRIVANE-PRIORITY", QString::number(item.priority));
    if (!item.isChecked() && item.flag != to_do::ToDoItem::no())
        out.writeText(u"X-BRIVANE-FLAG", item.flag);
    out.write(u"END", u"VTODO"_s);
}

} // namespace brivane::exchange
