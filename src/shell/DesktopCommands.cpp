/*
 * Carries out the desktop commands that write or remove small launcher files: the autostart entry,
 * a desktop shortcut and an autorun.inf at the root of the drive that holds the program folder.
 * Each command shows any failure in a warning box over the window given at construction. Every
 * command except the autostart switch asks before it creates, deletes or overwrites a file. The
 * file contents come from the platform desktop helpers; this code decides where they go and
 * whether to write them.
 */
#include "shell/DesktopCommands.h"

#include "platform/DesktopIntegration.h"
#include "platform/Shell.h"
#include "platform/widgets/MessageBox.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

using namespace Qt::StringLiterals;

namespace brivane::shell {

using platform::MessageBox;
namespace desktop = platform::desktop;

namespace {

// Writes through QSaveFile, so the content goes into a temporary file and replaces path only on
// commit. If open, write or commit fails, the temporary file is discarded, any old file stays as
// it was, and error receives the reason.
bool writeFile(const QString& path, const QByteArray& content, QString* error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size() || !file.commit()) {
        *error = file.errorString();
        return false;
    }
    return true;
}

} // namespace

DesktopCommands::DesktopCommands(QWidget* parent, QString executable, QString programFolder)
    : m_parent(parent), m_executable(std::move(executable)), m_programFolder(std::move(programFolder))
{
}

bool DesktopCommands::autostartExists()
{
    return QFileInfo::exists(desktop::autostartEntryPath());
}

bool DesktopCommands::setAutostart(bool on)
{
    const QString path = desktop::autostartEntryPath();
    if (on) {
        QString error;
        if (!desktop::writeLauncher(path, m_executable, &error))
            MessageBox::warning(m_parent, u"I can not write \"%1\": %2"_s.arg(path, error));
    } else if (QFileInfo::exists(path)) {
        QFile::remove(path);
    }
    // Returns the state found on disk rather than on, so after a failed write or removal the
    // caller's switch still shows what is really there.
    return autostartExists();
}

void DesktopCommands::linkToDesktop()
{
    if (MessageBox::question(m_parent, u"Create desktop shortcut?"_s) != MessageBox::Answer::Yes)
        return;
    const QString path = desktop::launcherPath(platform::Shell::desktopFolder());
    QString error;
    if (!desktop::writeLauncher(path, m_executable, &error))
        MessageBox::warning(m_parent, u"I can not write \"%1\": %2"_s.arg(path, error));
}

void DesktopCommands::toggleAutorun()
{
    const QStorageInfo storage(m_programFolder);
    QString root = storage.isValid() ? storage.rootPath() : QDir::rootPath();
    // The trailing slash makes the root comparable with QDir::rootPath() and ready to prefix file
    // names: a program under /media/usb/brivane gives "/media/usb/" and the file
    // "/media/usb/autorun.inf".
    if (!root.endsWith(QLatin1Char('/')))
        root += QLatin1Char('/');
    // The system disk is never given an autorun file.
    if (root == QDir::rootPath()) {
        MessageBox::warning(m_parent, u"I can not create the file \"autorun.inf\" in drive \""_s + root
                                          + u"\"\nUse this option only to a removable disk!"_s);
        return;
    }
    const QString path = root + u"autorun.inf"_s;
    const QByteArray content = desktop::autorunContent(desktop::autorunRelativeFolder(m_programFolder, root));
    const QString generated = u"The autorun.inf file was generated. Use this same option to delete it."_s;
    QString error;
    QFile existing(path);
    if (!existing.exists()) {
        if (MessageBox::question(m_parent, u"Create \""_s + path + QLatin1Char('"')) != MessageBox::Answer::Yes)
            return;
        if (!writeFile(path, content, &error)) {
            MessageBox::warning(m_parent, u"I can not write \"%1\": %2"_s.arg(path, error));
            return;
        }
        MessageBox::information(m_parent, generated);
        return;
    }
    if (!existing.open(QIODevice::ReadOnly)) {
        MessageBox::warning(m_parent, u"I can not read \"%1\": %2"_s.arg(path, existing.errorString()));
        return;
    }
    const QByteArray old = existing.readAll();
    existing.close();
    // A file this program wrote is offered for deletion; a file written by anything else goes to
    // the overwrite question below.
    if (desktop::isOwnAutorun(old)) {
        if (MessageBox::question(m_parent, u"Delete \""_s + path + QLatin1Char('"')) == MessageBox::Answer::Yes
            && QFile::remove(path))
            MessageBox::information(m_parent,
                                    u"The autorun.inf file was deleted Use this same option to recreate it."_s);
        return;
    }
    // The question shows the existing file's text so the user sees what would be replaced. On Yes
    // the backup is written first, so a failed backup stops before autorun.inf is touched.
    if (MessageBox::question(m_parent, QString::fromUtf8(old) + u"\n\nAn autorun.inf file already exists.\n"
                                                                               "Do you want to overwrite it?"_s)
        != MessageBox::Answer::Yes)
        return;
    // The other program's file is kept beside as autorun.old.
    if (!writeFile(root + u"autorun.old"_s, old + "\r\n\n\r\n\r\n", &error)
        || !writeFile(path, content, &error)) {
        MessageBox::warning(m_parent, u"I can not write \"%1\": %2"_s.arg(path, error));
        return;
    }
    MessageBox::information(m_parent, generated);
}

} // namespace brivane::shell
