#include "platform/LaunchableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

namespace brivane::platform {

namespace {

// Scripts, launchers and the programs of other systems that a desktop may
// hand to an interpreter or an emulator.
bool hasLaunchingSuffix(const QFileInfo& file)
{
    static const QSet<QString> suffixes = {
        QStringLiteral("sh"),  QStringLiteral("bash"),   QStringLiteral("zsh"),     QStringLiteral("ksh"),
        QStringLiteral("csh"), QStringLiteral("tcsh"),   QStringLiteral("fish"),    QStringLiteral("py"),
        QStringLiteral("pyw"), QStringLiteral("pyz"),    QStringLiteral("pl"),      QStringLiteral("pm"),
        QStringLiteral("rb"),  QStringLiteral("php"),    QStringLiteral("lua"),     QStringLiteral("tcl"),
        QStringLiteral("js"),  QStringLiteral("jse"),    QStringLiteral("mjs"),     QStringLiteral("vbs"),
        QStringLiteral("vbe"), QStringLiteral("wsf"),    QStringLiteral("wsh"),     QStringLiteral("ps1"),
        QStringLiteral("psm1"), QStringLiteral("bat"),   QStringLiteral("cmd"),     QStringLiteral("com"),
        QStringLiteral("exe"), QStringLiteral("msi"),    QStringLiteral("scr"),     QStringLiteral("pif"),
        QStringLiteral("cpl"), QStringLiteral("hta"),    QStringLiteral("jar"),     QStringLiteral("appimage"),
        QStringLiteral("run"), QStringLiteral("desktop"), QStringLiteral("command"),
    };
    return suffixes.contains(file.suffix().toLower());
}

// An ELF program or a "#!" script tells itself by its first bytes.
bool hasLaunchingHeader(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const QByteArray head = file.read(4);
    return head.startsWith("\x7f" "ELF") || head.startsWith("#!");
}

} // namespace

bool runsWhenOpened(const QString& path)
{
    const QFileInfo file(path);
    if (!file.isFile())
        return false;
    if (file.permissions() & (QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther))
        return true;
    return hasLaunchingSuffix(file) || hasLaunchingHeader(path);
}

QString launchedFile(const QUrl& url)
{
    if (!url.isLocalFile())
        return {};
    const QString path = url.toLocalFile();
    return runsWhenOpened(path) ? path : QString();
}

} // namespace brivane::platform
