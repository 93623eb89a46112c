#pragma once

#include <QUrl>

class QWidget;

namespace brivane::platform {

// Hands `url` to the desktop's opener, as Shell::open does, except that a
// local file that may run (LaunchableFile.h) is opened only when the user
// answers Yes to a question that names it; No is the default. The archive
// may be shared, so an attachment or a link is not always the user's own.
// False only when the opener could not open it, so that a caller may try
// another place; a file the user chose not to open counts as handled.
bool openAskingFirst(QWidget* parent, const QUrl& url);

// The question asked before opening `path`.
QString launchQuestion(const QString& path);

} // namespace brivane::platform
