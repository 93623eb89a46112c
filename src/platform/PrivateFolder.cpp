/*
 * Makes a per-user folder inside a base folder. On Unix it is named after the user id and accepted
 * only as a real directory the user owns, with group and other access removed. On other systems it
 * is the base folder itself. An empty result means the folder could not be obtained.
 */
#include "platform/PrivateFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>

#ifdef Q_OS_UNIX
#include <sys/stat.h>
#include <unistd.h>

using namespace Qt::StringLiterals;
#endif

namespace brivane::platform {

QString privateFolderIn(const QString& base)
{
#ifdef Q_OS_UNIX
    const QString folder =
        QDir(base).filePath(u"brivane-organizer-"_s + QString::number(::getuid()));
    const QByteArray path = QFile::encodeName(folder);
    if (::mkdir(path.constData(), 0700) != 0 && errno != EEXIST)
        return QString();
    struct stat info = {};
    // lstat does not follow a symbolic link, so a link placed at that name fails the directory
    // test.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) || info.st_uid != ::getuid())
        return QString();
    if ((info.st_mode & 077) != 0 && ::chmod(path.constData(), 0700) != 0)
        return QString();
    return folder;
#else
    return QDir(base).absolutePath();
#endif
}

} // namespace brivane::platform
