/*
 * Converts an attachment's stored text to calendar properties and back. writeAttachment writes URL
 * or ATTACH for it and, unless the text is written verbatim as a web or mailto address, also
 * writes the raw text. attachmentOf picks what to store on import, in a fixed order of preference.
 */
#include "exchange/EventAttachment.h"

#include "platform/ContentLine.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

using namespace Qt::StringLiterals;

namespace brivane::exchange {

namespace {

// Only http and https count, in any letter case.
bool isWebAddress(const QString& text)
{
    return text.startsWith(u"http://"_s, Qt::CaseInsensitive) ||
           text.startsWith(u"https://"_s, Qt::CaseInsensitive);
}

} // namespace

void writeAttachment(const QString& allegato, const QString& programFolder, platform::ContentLineWriter& out)
{
    const QString text = allegato.trimmed();
    if (text.isEmpty())
        return;
    // Text with leading or trailing spaces fails `text == allegato` and goes on, so its exact form
    // is also written in the own property.
    if (isWebAddress(text) && text == allegato) {
        out.write(u"URL", text);
        return;
    }
    if (text.startsWith(u"www."_s, Qt::CaseInsensitive)) {
        out.write(u"URL", QString(u"http://"_s + text));
    } else if (text.startsWith(u"mailto:"_s, Qt::CaseInsensitive) && text == allegato) {
        out.write(u"ATTACH", text);
        return;
    } else {
        QString path = text;
        // A relative name is looked for under the program folder's "allegati", then "attaches";
        // the first existing file wins.
        if (QFileInfo(path).isRelative()) {
            for (const char* folder : {"allegati", "attaches"}) {
                const QString candidate = QDir(programFolder).filePath(QLatin1String(folder) + u'/' + text);
                if (QFileInfo::exists(candidate)) {
                    path = candidate;
                    break;
                }
            }
        }
        // A name found in neither folder stays relative and gets no ATTACH, only the own property.
        if (!QFileInfo(path).isRelative())
            out.write(u"ATTACH", QString::fromLatin1(QUrl::fromLocalFile(path).toEncoded()));
    }
    out.writeText(u"X-BRIVANE-ATTACHMENT", allegato);
}

QString attachmentOf(const QString& ownText, const QString& url, const QString& attachUri)
{
    if (!ownText.isEmpty())
        return ownText;
    if (!url.isEmpty())
        return url;
    // A file: URI becomes a local path; any other URI is stored as given.
    if (attachUri.startsWith(u"file:"_s, Qt::CaseInsensitive))
        return QUrl(attachUri).toLocalFile();
    return attachUri;
}

} // namespace brivane::exchange
