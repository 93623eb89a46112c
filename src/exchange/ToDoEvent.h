#pragma once

#include "to_do/ToDoItem.h"

#include <QString>

namespace brivane::platform {
class ContentLineWriter;
}

namespace brivane::exchange {

struct EventContext;

// Writes one to-do item as a VTODO: SUMMARY, DESCRIPTION, PRIORITY (the
// program's 1-99, higher first, as iCalendar's 1-9, lower first:
// max(1, 10 - p)), STATUS and PERCENT-COMPLETE, the group as one category,
// the link as CONTACT, the attachment, and X-BRIVANE-PRIORITY with the
// exact priority for the way back.
void writeToDoEvent(const to_do::ToDoItem& item, const EventContext& context,
                    platform::ContentLineWriter& out);

// iCalendar's PRIORITY of a to-do priority, and the way back (0, no
// priority, gives the add dialog's 5).
int icalPriority(int priority);
int toDoPriority(int icalPriority);

} // namespace brivane::exchange
