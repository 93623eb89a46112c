/*
 * Draws up to three theme pictures behind a title bar widget by watching the bar's events, and
 * pads the title label so its text stays clear of what the side pictures cover. setLook stores the
 * look, sets the bar height and title visibility, then recomputes the title margins and asks for a
 * repaint. The event filter recomputes the margins whenever the bar resizes or the title label
 * moves or resizes. It also paints the left, middle and right areas on each bar paint event. The
 * three area rectangles depend only on the bar's size and the look's sidesShown flag.
 */
#include "themes/widgets/TitleBarPainter.h"

#include <QEvent>
#include <QLabel>
#include <QPainter>

namespace brivane::themes::widgets {

namespace {

constexpr int kSideWidth = 150;
// Room between a side picture and the title text.
constexpr int kTitleGap = 4;

void drawArea(QPainter& painter, const QRect& area, const TitleBarLook::Area& picture, bool centred)
{
    if (area.isEmpty() || picture.picture.isNull())
        return;
    // Stretched pictures are scaled to fill the whole area.
    if (picture.stretched) {
        painter.drawImage(area, picture.picture);
        return;
    }
    // Otherwise the picture keeps its own size: the middle one is centred, the sides sit at the
    // area's top left, and anything beyond the area is clipped.
    QRect target(QPoint(0, 0), picture.picture.size());
    if (centred)
        target.moveCenter(area.center());
    else
        target.moveTopLeft(area.topLeft());
    // save and restore keep this clip from applying to the next area's drawing.
    painter.save();
    painter.setClipRect(area);
    painter.drawImage(target, picture.picture);
    painter.restore();
}

} // namespace

// The painter is a child of the bar, so it is deleted with it.
TitleBarPainter::TitleBarPainter(QWidget* bar, QLabel* title) : QObject(bar), m_bar(bar), m_title(title)
{
    bar->installEventFilter(this);
    if (m_title)
        m_title->installEventFilter(this);
}

void TitleBarPainter::setLook(const TitleBarLook& look)
{
    m_look = look;
    m_bar->setFixedHeight(look.height());
    if (m_title) {
        QPalette palette = m_title->palette();
        QColor text = palette.color(QPalette::WindowText);
        // The title is hidden by a transparent text colour rather than by hiding the label, so the
        // label keeps its place and size in the bar.
        text.setAlpha(look.titleShown ? 255 : 0);
        palette.setColor(QPalette::WindowText, text);
        m_title->setPalette(palette);
    }
    keepTitleClear();
    m_bar->update();
}

QRect TitleBarPainter::paintedPart(const QRect& area, const TitleBarLook::Area& picture) const
{
    if (area.isEmpty() || picture.picture.isNull())
        return {};
    if (picture.stretched)
        return area;
    // A picture that is not stretched is measured from the area's top left, matching how drawArea
    // places the side pictures.
    return opaqueBounds(picture.picture).translated(area.topLeft()).intersected(area);
}

void TitleBarPainter::keepTitleClear()
{
    // Margins are worked out from geometry in the bar's coordinates, so only a title that is a
    // direct child of the bar is adjusted.
    if (!m_title || m_title->parentWidget() != m_bar)
        return;
    const QRect title = m_title->geometry();
    const QRect left = paintedPart(leftArea(), m_look.left);
    const QRect right = paintedPart(rightArea(), m_look.right);
    // Example: a left painted part ending at x 119 and a title starting at x 100 give 119 + 1 + 4
    // - 100 = 24 pixels of margin; a title already past the picture and the gap gets 0.
    const int leftMargin = left.isEmpty() ? 0 : qMax(0, left.right() + 1 + kTitleGap - title.left());
    const int rightMargin = right.isEmpty() ? 0 : qMax(0, title.right() + 1 + kTitleGap - right.left());
    // Margins are set only when they differ, sparing a relayout on every resize or move.
    if (m_title->contentsMargins() != QMargins(leftMargin, 0, rightMargin, 0))
        m_title->setContentsMargins(leftMargin, 0, rightMargin, 0);
}

QRect TitleBarPainter::leftArea() const
{
    return m_look.sidesShown ? QRect(0, 0, kSideWidth, m_bar->height()) : QRect();
}

QRect TitleBarPainter::rightArea() const
{
    return m_look.sidesShown ? QRect(m_bar->width() - kSideWidth, 0, kSideWidth, m_bar->height()) : QRect();
}

QRect TitleBarPainter::middleArea() const
{
    if (!m_look.sidesShown)
        return m_bar->rect();
    // A bar narrower than two sides gives a middle width of 0, and drawArea then draws nothing
    // there.
    return QRect(kSideWidth, 0, qMax(0, m_bar->width() - 2 * kSideWidth), m_bar->height());
}

bool TitleBarPainter::eventFilter(QObject* watched, QEvent* event)
{
    if ((watched == m_bar && event->type() == QEvent::Resize) ||
        (watched == m_title && (event->type() == QEvent::Resize || event->type() == QEvent::Move)))
        keepTitleClear();
    // The base filter returns false, so the bar's own paint handling still runs after these
    // pictures and draws over them.
    if (watched == m_bar && event->type() == QEvent::Paint) {
        QPainter painter(m_bar);
        drawArea(painter, leftArea(), m_look.left, false);
        drawArea(painter, middleArea(), m_look.middle, true);
        drawArea(painter, rightArea(), m_look.right, false);
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brivane::themes::widgets
