#include "agenda/TextSearch.h"

using namespace Qt::StringLiterals;

namespace brivane::agenda {

namespace {

bool isAscii(const QString& text)
{
    for (const QChar c : text) {
        if (c.unicode() > 0x7E)
            return false;
    }
    return true;
}

} // namespace

QString caseInsensitiveLike(const QString& column, const QString& placeholder, const QString& typed)
{
    const QString unicode =
        u"UPPER("_s + column + u") LIKE UPPER("_s + placeholder + QLatin1Char(')');
    if (!isAscii(typed))
        return QLatin1Char('(') + unicode + QLatin1Char(')');
    // A text holds characters beyond ASCII when its UTF-8 bytes outnumber
    // its characters; the byte count is known without reading the text.
    return QLatin1Char('(') + column + u" LIKE "_s + placeholder + u" OR (length(CAST("_s +
           column + u" AS BLOB)) > length("_s + column + u") AND "_s + unicode +
           u"))"_s;
}

} // namespace brivane::agenda
