/*
 * Draws the label's text cut to the room inside its margins, with "…" at the end, while text()
 * still holds the whole string. paintEvent draws shownText() in place of the plain text.
 */
#include "ui/ElidedLabel.h"

#include <QPainter>
#include <QStyle>

using namespace Qt::StringLiterals;

namespace brivane::ui {

ElidedLabel::ElidedLabel(QWidget* parent) : QLabel(parent) {}

QString ElidedLabel::shownText() const
{
    return fontMetrics().elidedText(text(), Qt::ElideRight, contentsRect().width());
}

QSize ElidedLabel::minimumSizeHint() const
{
    const QMargins margins = contentsMargins();
    // The narrowest the label may get is its two side margins plus one ellipsis, so a squeezed
    // label still shows "…" rather than nothing.
    return {margins.left() + margins.right() + fontMetrics().horizontalAdvance(u"…"_s),
            QLabel::minimumSizeHint().height()};
}

void ElidedLabel::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    style()->drawItemText(&painter, contentsRect(), int(alignment()), palette(), isEnabled(), shownText(),
                          foregroundRole());
}

} // namespace brivane::ui
