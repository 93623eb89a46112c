#include "store/ArchiveLocation.h"

#include "platform/TextFileReader.h"
#include "store/PrivateFiles.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

using namespace Qt::StringLiterals;

namespace brivane::store {

namespace {

QString withSeparator(const QString& folder)
{
    const QString clean = QDir::cleanPath(folder);
    // cleanPath drops a trailing slash except on the root, so "/data/" and "/data" both become
    // "/data/", while "/" stays "/".
    return clean.endsWith(QLatin1Char('/')) ? clean : clean + QLatin1Char('/');
}

} // namespace

void ArchiveLocation::nameTheProgram()
{
    QCoreApplication::setApplicationName(u"Brivane Organizer"_s);
    QCoreApplication::setOrganizationName(u"Brivane"_s);
}

ArchiveLocation::Folders ArchiveLocation::foldersFor(const Place& place)
{
    Folders folders;
    const QString installedData =
        QDir::cleanPath(QDir(place.executableFolder).filePath(QStringLiteral(BRIVANE_BIN_TO_DATA)));
    // One test marks a copy as installed: its data folder exists at the fixed path relative to the
    // executable. The same flag keeps such a copy from writing beside itself below.
    folders.installed = QFileInfo(installedData).isDir();
    if (folders.installed)
        folders.sharedDataFolder = withSeparator(installedData);
    else if (!place.sourceDataFolder.isEmpty() && QFileInfo(place.sourceDataFolder).isDir())
        folders.sharedDataFolder = withSeparator(place.sourceDataFolder);

    if (!place.brivaneHome.isEmpty())
        folders.programFolder = withSeparator(QDir(place.brivaneHome).absolutePath());
    else if (!folders.installed && QFileInfo(place.executableFolder).isWritable())
        folders.programFolder = withSeparator(place.executableFolder);
    else
        folders.programFolder = withSeparator(place.userDataFolder);
    return folders;
}

ArchiveLocation::Place ArchiveLocation::thisPlace()
{
    Place place;
    place.executableFolder = QCoreApplication::applicationDirPath();
    place.brivaneHome = qEnvironmentVariable("BRIVANE_HOME");
    place.userDataFolder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    place.sourceDataFolder = QStringLiteral(BRIVANE_SOURCE_DATA);
    return place;
}

QString ArchiveLocation::programFolder()
{
    const Place place = thisPlace();
    const Folders folders = foldersFor(place);
    // Only the per-user data folder is created here; the executable's folder and BRIVANE_HOME are
    // used as they are.
    if (folders.programFolder == withSeparator(place.userDataFolder))
        QDir().mkpath(folders.programFolder);
    return folders.programFolder;
}

QString ArchiveLocation::sharedDataFolder()
{
    return foldersFor(thisPlace()).sharedDataFolder;
}

QString ArchiveLocation::userOrSharedPath(const QString& programFolder, const QString& relative)
{
    const QString own = QDir(programFolder).filePath(relative);
    // The user's own file wins even when a shared one also exists. When neither exists, the
    // program folder's path comes back.
    if (QFileInfo::exists(own))
        return own;
    const QString shared = sharedDataFolder();
    if (!shared.isEmpty() && QFileInfo::exists(QDir(shared).filePath(relative)))
        return QDir(shared).filePath(relative);
    return own;
}

QString ArchiveLocation::defaultArchiveFolder(const QString& programFolder)
{
    // programFolder already ends in a separator, so plain joining works: "/opt/b/" gives
    // "/opt/b/myarcs".
    return programFolder + u"myarcs"_s;
}

int ArchiveLocation::excessLength(const QString& text)
{
    // With the limit of 128, a 127-character text gives 0, a 128-character one gives 1 and a
    // 140-character one gives 13. The result is how many characters must go to reach 127.
    return text.size() >= kMaxPathText ? text.size() - (kMaxPathText - 1) : 0;
}

QString ArchiveLocation::netFilePath(const QString& defaultFolder)
{
    return QDir(defaultFolder).filePath(u"Net.txt"_s);
}

QString ArchiveLocation::tooLongText(const QString& text)
{
    return u"The path you have chosen is too long:\r\n"_s + text + u"\r\n\r\n"_s
           + u"Try again with a shorter one at least "_s + QString::number(excessLength(text))
           + u" characters."_s;
}

ArchiveLocation::NetFile ArchiveLocation::readNetFile(const QString& defaultFolder)
{
    NetFile net;
    const QString path = netFilePath(defaultFolder);
    net.present = QFileInfo::exists(path);
    if (!net.present)
        return net;
    const QString fallback = u" I will work in the default folder (%1); choose the shared folder again "
                                            "with the Change button."_s
                                 .arg(defaultFolder);
    const auto refuse = [&](const QString& why) {
        net.problem = NetFile::Problem::Unreadable;
        net.message = u"I can not read the file \"%1\": %2."_s.arg(path, why) + fallback;
        return net;
    };
    // Only line 1 counts; a longer first line is no path the Change button
    // wrote, and a file far longer than any path is not read whole.
    constexpr qint64 kReadLimit = 65536;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return refuse(file.errorString());
    // Reads at most 64 KiB. cut records that more followed, so a first line that fills the whole
    // read is reported as "more than" its length.
    const QByteArray head = file.read(kReadLimit);
    const bool cut = !file.atEnd();
    const platform::TextFileReader::Result text = platform::TextFileReader::decode(head, path);
    if (!text.ok())
        return refuse(u"it is not a text file"_s);
    net.line = text.text.section(QLatin1Char('\n'), 0, 0);
    const bool lineCut = cut && !text.text.contains(QLatin1Char('\n'));
    while (net.line.endsWith(QLatin1Char('\r')))
        net.line.chop(1);
    if (net.line.trimmed().isEmpty())
        return refuse(u"it is empty"_s);
    // The check adds the CR LF that writeNetFile() stores. A 125-character line stores as 127 and
    // passes; a 126-character one stores as 128 and is refused, which matches the kMaxPathText - 3
    // in the message.
    const QString stored = net.line + u"\r\n"_s;
    if (excessLength(stored) > 0) {
        // Nobody chose this path here: the file says it, at its true length.
        net.problem = NetFile::Problem::TooLong;
        net.message = u"The shared folder named in \"%1\" is %2 characters long, and a shared folder "
                                     "may have at most %3."_s
                          .arg(path,
                               lineCut ? u"more than %1"_s.arg(net.line.size())
                                       : QString::number(net.line.size()),
                               QString::number(kMaxPathText - 3))
                      + fallback;
        return net;
    }
    // A server line is handled before any folder logic, so it is never resolved as a relative
    // path. A parse failure leaves server empty and sets the message.
    if (ServerAddress::isServerLine(net.line)) {
        QString why;
        net.server = ServerAddress::parse(net.line, &why);
        if (!net.server) {
            net.problem = NetFile::Problem::BadServerAddress;
            net.message = u"I can not use the archive server named in \"%1\": %2."_s.arg(path, why) + fallback;
        }
        return net;
    }
    // Never the working directory: where the program was started from must
    // not change which archive it opens.
    net.folder = QDir::isRelativePath(net.line) ? QDir::cleanPath(QDir(defaultFolder).absoluteFilePath(net.line))
                                                : net.line;
    const QFileInfo folder(net.folder);
    net.folderExists = folder.isDir();
    // A missing folder is no problem here: only folderExists records it, and the caller decides
    // what to do.
    if (folder.exists() && !folder.isDir()) {
        net.problem = NetFile::Problem::NotAFolder;
        net.message = u"\"%1\", named in \"%2\" as the shared folder, is a file, not a folder."_s
                          .arg(net.folder, path)
                      + fallback;
    }
    return net;
}

bool ArchiveLocation::writeNetFile(const QString& defaultFolder, const QString& folder, QString* error)
{
    makePrivateFolder(defaultFolder);
    const QString path = netFilePath(defaultFolder);
    const bool isNew = !QFileInfo::exists(path);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        if (error)
            *error = file.errorString();
        return false;
    }
    // Only a Net.txt that did not exist before is narrowed to the owner; an existing one keeps its
    // permissions.
    if (isNew)
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    // This CR LF is what readNetFile() strips, and what its length check adds back.
    file.write(folder.toUtf8() + "\r\n");
    // QSaveFile replaces Net.txt only on a successful commit, so a failed write leaves the old
    // file as it was.
    if (!file.commit()) {
        if (error)
            *error = file.errorString();
        return false;
    }
    return true;
}

bool ArchiveLocation::removeNetFile(const QString& defaultFolder)
{
    return QFile::remove(netFilePath(defaultFolder));
}

} // namespace brivane::store
