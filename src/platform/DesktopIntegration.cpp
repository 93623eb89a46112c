/*
 * Builds the files that let the program be started from a desktop: a freedesktop launcher entry,
 * for the user's autostart folder or for a chosen folder, and Windows-style autorun lines for a
 * removable drive, with backslash paths and CR LF endings. launcherContent and autorunContent only
 * produce bytes. writeLauncher writes launcherContent to disk. isOwnAutorun recognizes autorun
 * text built from autorunLines by its second line, and autorunRelativeFolder gives the folder
 * those lines need, relative to the drive's mount point.
 */
#include "platform/DesktopIntegration.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace brivane::platform::desktop {

QString autostartEntryPath()
{
    // The per-user configuration folder (GenericConfigLocation) plus "autostart", the folder from
    // which freedesktop desktops start entries at login.
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + u"/autostart/brivane-organizer.desktop"_s;
}

QString launcherPath(const QString& desktopFolder)
{
    return QDir(desktopFolder).filePath(u"brivane-organizer.desktop"_s);
}

QByteArray launcherContent(const QString& executable)
{
    // The empty last entry of the list below makes the joined text end with a line feed.
    const QString folder = QFileInfo(executable).absolutePath();
    // Exec needs quotes for paths with blanks; Path is the working folder.
    return QStringList{
        u"[Desktop Entry]"_s,
        u"Type=Application"_s,
        u"Name=Brivane Organizer"_s,
        u"Comment=Agenda, contacts, notes and to-do list"_s,
        u"Exec=\""_s + executable + QLatin1Char('"'),
        u"Path="_s + folder,
        u"Terminal=false"_s,
        u"Categories=Office;Calendar;"_s,
        QString(),
    }.join(QLatin1Char('\n')).toUtf8();
}

bool writeLauncher(const QString& path, const QString& executable, QString* error)
{
    // The result of mkpath is not checked; a missing folder shows up as a failure to open the
    // file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    file.write(launcherContent(executable));
    // The execute bits are set only after commit, because commit puts the new file in place at
    // path; a failure to set them still returns true.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Desktops start only launchers marked executable.
    QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::ExeOwner | QFileDevice::ExeUser);
    return true;
}

QStringList autorunLines(const QString& relativeFolder)
{
    return {
        u"[autorun]"_s,
        u"action=Start Brivane Organizer"_s,
        u"icon=\\"_s + relativeFolder + u"\\bOrganizer.exe,0"_s,
        u"open="_s + relativeFolder + u"\\bOrganizer.exe"_s,
        u"label=Brivane Organizer"_s,
        u"shell\\brorg=Start Brivane Organizer"_s,
        u"shell\\brorg\\command="_s + relativeFolder + u"\\bOrganizer.exe"_s,
    };
}

QByteArray autorunContent(const QString& relativeFolder)
{
    QByteArray content;
    for (const QString& line : autorunLines(relativeFolder))
        content += line.toUtf8() + "\r\n";
    return content;
}

bool isOwnAutorun(const QByteArray& content)
{
    const QList<QByteArray> lines = content.split('\n');
    // Only the second line is compared, trimmed so that its CR is dropped. The first line may hold
    // anything, and content with fewer than two lines is never recognized as ours.
    return lines.size() >= 2 && lines.at(1).trimmed() == "action=Start Brivane Organizer";
}

QString autorunRelativeFolder(const QString& programFolder, const QString& mountRoot)
{
    // Example: program folder "/media/usb/apps/brivane" on mount root "/media/usb" gives
    // "apps\brivane". A program at the root itself gives ".", which becomes empty.
    QString relative = QDir(mountRoot).relativeFilePath(QDir::cleanPath(programFolder));
    if (relative == QLatin1String("."))
        relative.clear();
    return relative.replace(QLatin1Char('/'), QLatin1Char('\\'));
}

} // namespace brivane::platform::desktop
