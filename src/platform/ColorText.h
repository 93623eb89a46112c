#pragma once

#include <QColor>
#include <QString>

namespace brivane::platform {

// Colours are kept as colour texts: a name such as "clBlack" or "clBtnFace",
// or "$" and eight hexadecimal digits of 0x00BBGGRR. System colour names
// stand for the desktop's current colour of that element.
// "clNone" ($1FFFFFFF), "clDefault" ($20000000) and any other value that
// is neither a plain colour nor a system colour give the fallback.
QColor colorFromText(const QString& text, const QColor& fallback = QColor());
QString colorToText(const QColor& color);
// The colour text as the program writes it: the colour's name when it has
// one (in its own letter case), else "$" and eight upper-case hexadecimal
// digits. A text that is no colour is returned as it stands.
QString canonicalColorText(const QString& text);
// True when the text is a colour name or an integer (decimal, or hexadecimal
// after "$"), that is when colorFromText can read it.
bool isColorText(const QString& text);

} // namespace brivane::platform
