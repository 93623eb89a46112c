/*
 * Turns attachment texts into their stored form and picks the start folders of the attach dialogs;
 * each function is a plain text or file-system check, with no shared state.
 */
#include "platform/AttachmentPath.h"

#include <QDir>
#include <QFileInfo>

using namespace Qt::StringLiterals;

namespace brivane::platform {

QString normalizedAttachment(const QString& text, const QString& programFolder)
{
    // With no program folder, the text is returned unchanged. With folder C:/P, every
    // C:/P/allegati/ and C:/P/attaches/ is removed, so C:/P/allegati/a.txt becomes a.txt.
    if (programFolder.isEmpty())
        return text;
    QString folder = programFolder;
    if (!folder.endsWith(u'/'))
        folder += u'/';
    QString result = text;
    result.remove(folder + u"allegati/"_s, Qt::CaseSensitive);
    result.remove(folder + u"attaches/"_s, Qt::CaseSensitive);
    return result;
}

QString attachFileStartFolder(const QString& attachment, const QString& fallback)
{
    if (attachment.isEmpty() || QDir::isRelativePath(attachment))
        return fallback;
    const QString folder = QFileInfo(attachment).path();
    return QFileInfo(folder).isDir() ? folder : fallback;
}

QString attachFolderStartFolder(const QString& attachment)
{
    if (!attachment.isEmpty() && !QDir::isRelativePath(attachment) && QFileInfo(attachment).isDir())
        return attachment;
    return QDir::rootPath();
}

} // namespace brivane::platform
