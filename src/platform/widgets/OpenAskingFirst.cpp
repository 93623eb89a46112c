/*
 * Opens URLs through the desktop's opener, asking first before opening any local file that may
 * run.
 */
#include "platform/widgets/OpenAskingFirst.h"

#include "platform/LaunchableFile.h"
#include "platform/Shell.h"
#include "platform/widgets/MessageBox.h"

using namespace Qt::StringLiterals;

namespace brivane::platform {

QString launchQuestion(const QString& path)
{
    return u"\"%1\" is a program, a script or a launcher: opening it can run it on this computer. "
                          "Open it?"_s
        .arg(path);
}

bool openAskingFirst(QWidget* parent, const QUrl& url)
{
    const QString launched = launchedFile(url);
    // A declined question returns true: the file counts as handled, so the caller tries no other
    // place.
    if (!launched.isEmpty()
        && MessageBox::questionDefaultingToNo(parent, launchQuestion(launched)) != MessageBox::Answer::Yes)
        return true;
    return Shell::open(url);
}

} // namespace brivane::platform
