/*
 * Stores document lines with their alignment and style, and splits any text containing line breaks
 * into one stored line per piece.
 */
#include "documents/DocumentBuffer.h"

#include <QRegularExpression>

using namespace Qt::StringLiterals;

namespace brivane::documents {

void DocumentBuffer::add(const QString& text, Align align, Style style)
{
    if (!text.contains(u'\r') && !text.contains(u'\n')) {
        m_lines.append({text, align, style});
        return;
    }
    static const QRegularExpression lineBreak(u"\r\n|\r|\n"_s);
    // "\r\n" is matched before the single characters, so "a\r\nb" gives two lines and not three.
    const QStringList pieces = text.split(lineBreak);
    for (const QString& piece : pieces)
        m_lines.append({piece, align, style});
}

} // namespace brivane::documents
