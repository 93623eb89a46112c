/*
 * Makes a save dialog's result agree with its file-type filters, which are written as "Description
 * (*.ext ...)" entries joined by ";;". One function completes a name with the chosen type's
 * extension; another picks the filter that matches a name's own extension.
 */
#include "platform/SaveName.h"

#include <QFileInfo>
#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace brivane::platform {

QString withTypeExtension(const QString& path, const QString& selectedFilter)
{
    if (path.isEmpty())
        return path;
    const QFileInfo file(path);
    // A name that ends in a folder separator has an empty file name and is left as it is.
    if (file.fileName().isEmpty() || !file.suffix().isEmpty())
        return path;
    // The first pattern between the parentheses, or the whole text.
    static const QRegularExpression patterns(u"\\(([^)]*)\\)"_s);
    const QRegularExpressionMatch match = patterns.match(selectedFilter);
    const QString list = match.hasMatch() ? match.captured(1) : selectedFilter;
    // Example: for "Text (*.txt *.log)" the list is "*.txt *.log" and the pattern is "*.txt", so
    // "notes" becomes "notes.txt".
    const QString pattern = list.simplified().section(QLatin1Char(' '), 0, 0);
    if (!pattern.startsWith(QLatin1String("*.")))
        return path;
    const QString extension = pattern.mid(2);
    if (extension.isEmpty() || extension.contains(QLatin1Char('*')) || extension.contains(QLatin1Char('?')))
        return path;
    return path + QLatin1Char('.') + extension;
}

QString firstFilter(const QString& filters)
{
    return filters.section(u";;"_s, 0, 0);
}

QString typeOfName(const QString& path, const QString& filters, const QString& chosen)
{
    const QString suffix = QFileInfo(path).suffix();
    if (suffix.isEmpty())
        return chosen;
    // Every pattern between parentheses ("Rich Text Format (RTF) (*.rtf)").
    static const QRegularExpression groups(u"\\(([^)]*)\\)"_s);
    for (const QString& type : filters.split(u";;"_s)) {
        QRegularExpressionMatchIterator match = groups.globalMatch(type);
        while (match.hasNext()) {
            // Every pattern of every parenthesized group is tried, ignoring case, so "NOTES.TXT"
            // matches "*.txt". The first matching entry in the list wins.
            for (const QString& pattern : match.next().captured(1).simplified().split(QLatin1Char(' ')))
                if (pattern.startsWith(QLatin1String("*.")) && pattern.mid(2).compare(suffix, Qt::CaseInsensitive) == 0)
                    return type;
        }
    }
    return chosen;
}

} // namespace brivane::platform
