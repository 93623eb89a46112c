#pragma once

#include <QString>

namespace brivane::platform {
class ContentLineWriter;
}

namespace brivane::exchange {

// An attachment of a task or a to-do item in a calendar file: a web address
// as URL, a "mailto:" address as ATTACH, a file or folder as ATTACH with its
// file:// URI (a name kept in the program's attachment folders resolved
// there). When the URI does not give back the stored text exactly, the text
// also goes into X-BRIVANE-ATTACHMENT, which the import prefers.
void writeAttachment(const QString& allegato, const QString& programFolder, platform::ContentLineWriter& out);

// The stored text for what an event carries: our own X-BRIVANE-ATTACHMENT,
// else the URL, else an ATTACH URI (a file:// URI becomes a local path).
QString attachmentOf(const QString& ownText, const QString& url, const QString& attachUri);

} // namespace brivane::exchange
