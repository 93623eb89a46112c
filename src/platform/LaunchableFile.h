#pragma once

#include <QString>
#include <QUrl>

namespace brivane::platform {

// Whether the desktop's opener may run `path` instead of showing it: an
// executable file (an execute bit or an ELF header), a script (a "#!" first
// line or a script's extension) or a desktop launcher. Folders never run.
bool runsWhenOpened(const QString& path);

// The local file `url` names when opening it may run it; empty otherwise.
QString launchedFile(const QUrl& url);

} // namespace brivane::platform
