#include "platform/LaunchableFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {

// Scripts, launchers and the programs of other systems that a desktop may
// hand to an interpreter or an emulator.
bool hasLaunchingSuffix(const QFileInfo& file)
{
    static const QSet<QString> suffixes = {
        u"sh"_s,  u"bash"_s,   u"zsh"_s,     u"ksh"_s,
        u"csh"_s, u"tcsh"_s,   u"fish"_s,    u"py"_s,
        u"pyw"_s, u"pyz"_s,    u"pl"_s,      u"pm"_s,
        u"rb"_s,  u"php"_s,    u"lua"_s,     u"tcl"_s,
        u"js"_s,  u"jse"_s,    u"mjs"_s,     u"vbs"_s,
        u"vbe"_s, u"wsf"_s,    u"wsh"_s,     u"ps1"_s,
        u"psm1"_s, u"bat"_s,   u"cmd"_s,     u"com"_s,
        u"exe"_s, u"msi"_s,    u"scr"_s,     u"pif"_s,
        u"cpl"_s, u"hta"_s,    u"jar"_s,     u"appimage"_s,
        u"run"_s, u"desktop"_s, u"command"_s,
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
