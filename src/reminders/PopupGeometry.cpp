/*
 * Works out where reminder popups go on screen and how they slide in. The taskbar side is inferred
 * from the thickest gap between the screen and the work area, and popups sit in the work-area
 * corner on that side. PopupCascade counts open popups and stacks each new one further along. It
 * uses either a running offset or, with free places, a search over columns for a gap among the
 * rectangles it has placed. release must be called as each popup closes, so its count and place
 * are freed. The rest computes the partly revealed rectangle of a popup as it grows or shrinks,
 * and a blended gradient colour.
 */
#include "reminders/PopupGeometry.h"

#include <algorithm>
#include <array>
#include <utility>

namespace brivane::reminders {

namespace {

// Right and bottom as the first pixel outside the rectangle.
int rightOf(const QRect& rect)
{
    return rect.x() + rect.width();
}

int bottomOf(const QRect& rect)
{
    return rect.y() + rect.height();
}

// a * b / c rounded to the nearest integer, halves away from zero.
int mulDivRounded(int a, int b, int c)
{
    const long long product = static_cast<long long>(a) * b;
    const long long half = c / 2;
    // Example: 7 * 1 / 2 gives (7 + 1) / 2 = 4, and -7 * 1 / 2 gives (-7 - 1) / 2 = -4.
    const long long rounded = product >= 0 ? (product + half) / c : (product - half) / c;
    return static_cast<int>(rounded);
}

bool stacksDownwards(TaskbarSide side)
{
    return side == TaskbarSide::Top;
}

bool growsAcross(TaskbarSide side)
{
    return side == TaskbarSide::Left || side == TaskbarSide::Right;
}

} // namespace

TaskbarSide taskbarSide(const DesktopAreas& desktop)
{
    // Empty rectangles give Unknown, for which no rectangle is computed in offset mode.
    if (desktop.screen.isEmpty() || desktop.workArea.isEmpty())
        return TaskbarSide::Unknown;
    const QRect& screen = desktop.screen;
    const QRect& work = desktop.workArea;
    // In order of preference when two strips are equally thick.
    const std::array<std::pair<TaskbarSide, int>, 4> strips{{
        {TaskbarSide::Bottom, bottomOf(screen) - bottomOf(work)},
        {TaskbarSide::Top, work.y() - screen.y()},
        {TaskbarSide::Left, work.x() - screen.x()},
        {TaskbarSide::Right, rightOf(screen) - rightOf(work)},
    }};
    // Only a strictly thicker strip replaces the current one, so ties go to the earlier entry.
    // Example: a 1920x1080 screen with a work area 1040 high at y 0 gives Bottom 40.
    auto thickest = strips.front();
    for (const auto& strip : strips) {
        if (strip.second > thickest.second)
            thickest = strip;
    }
    // No positive strip means the work area covers the screen.
    return thickest.second > 0 ? thickest.first : TaskbarSide::NoTaskbar;
}

QRect popupRect(TaskbarSide side, const QRect& workArea, const PopupMetrics& metrics, int offset)
{
    const QSize size = metrics.size;
    // Only a Left taskbar puts popups on the left; every other side, NoTaskbar and Unknown
    // included, uses the right. Likewise only Top stacks down from the top edge.
    const int x = side == TaskbarSide::Left ? workArea.x() + metrics.startX
                                            : rightOf(workArea) - size.width() - metrics.startX;
    const int y = stacksDownwards(side) ? workArea.y() + metrics.startY + offset
                                        : bottomOf(workArea) - metrics.startY - size.height() - offset;
    return {QPoint(x, y), size};
}

bool fitsInWorkArea(TaskbarSide side, const QRect& workArea, const PopupMetrics& metrics, int offset)
{
    if (side == TaskbarSide::Unknown)
        return true;
    const QRect rect = popupRect(side, workArea, metrics, offset);
    // Only the edge the stack grows towards is checked.
    return stacksDownwards(side) ? bottomOf(rect) <= bottomOf(workArea) : rect.y() >= workArea.y();
}

std::optional<PopupPlacement> PopupCascade::place(const DesktopAreas& desktop, const PopupMetrics& metrics)
{
    const TaskbarSide side = taskbarSide(desktop);
    // A change of side drops the count and places, since rectangles from the old corner cannot be
    // compared with new ones.
    if (m_lastSide != side) {
        m_lastSide = side;
        m_open = 0;
        m_placed.clear();
    }
    // With nothing open the stack starts again at the corner.
    if (m_open == 0) {
        m_nextOffset = 0;
        m_placed.clear();
    }

    std::optional<PopupPlacement> placement;
    if (metrics.cascade && metrics.freePlaces && side != TaskbarSide::Unknown) {
        placement = placeInFreePlace(side, desktop.workArea, metrics);
        // The first popup always shows, in the corner, even when it is
        // larger than the work area.
        if (!placement && m_open == 0)
            placement = PopupPlacement{side, popupRect(side, desktop.workArea, metrics, 0), 0};
        // With popups open and no free place, nothing is placed and the open count stays the same.
        if (!placement)
            return std::nullopt;
        m_placed.append(placement->rect);
    } else {
        // Offset mode refuses a popup only when others are open and the next offset would leave
        // the work area.
        if (m_open > 0 && !fitsInWorkArea(side, desktop.workArea, metrics, m_nextOffset))
            return std::nullopt;
        placement = PopupPlacement{side, QRect(), m_nextOffset};
        if (side != TaskbarSide::Unknown)
            placement->rect = popupRect(side, desktop.workArea, metrics, placement->offset);
        // Example: height 96 and marge 4 give offsets 0, 100, 200. Without cascade every popup
        // reuses 0. release never lowers the offset; only having none open resets it.
        m_nextOffset = metrics.cascade ? placement->offset + metrics.size.height() + metrics.marge : 0;
    }
    ++m_open;
    return placement;
}

std::optional<PopupPlacement> PopupCascade::placeInFreePlace(TaskbarSide side, const QRect& workArea,
                                                             const PopupMetrics& metrics) const
{
    const int columnStep = metrics.size.width() + metrics.marge;
    // Each candidate place is grown by marge - 1 pixels per side before the overlap test, so a
    // popup nearer than the gap counts as in the way.
    const int spacing = std::max(0, metrics.marge - 1);
    // The open popup a place would overlap, or come closer to than the gap.
    const auto inTheWay = [this, spacing](const QRect& place) -> const QRect* {
        const QRect spaced = place.adjusted(-spacing, -spacing, spacing, spacing);
        for (const QRect& open : m_placed) {
            if (spaced.intersects(open))
                return &open;
        }
        return nullptr;
    };
    // Columns step out from the corner by width plus marge, rightward for a Left taskbar and
    // leftward otherwise. The search gives up once a column leaves the work area.
    for (int column = 0;; ++column) {
        const int across = side == TaskbarSide::Left ? column * columnStep : -column * columnStep;
        const QRect corner = popupRect(side, workArea, metrics, 0).translated(across, 0);
        if (corner.left() < workArea.left() || rightOf(corner) > rightOf(workArea))
            return std::nullopt;
        int offset = 0;
        while (fitsInWorkArea(side, workArea, metrics, offset)) {
            const QRect place = corner.translated(0, stacksDownwards(side) ? offset : -offset);
            // Example, stacking upward with marge 4: a corner at y 900, 100 high, blocked by a
            // popup at y 800, gives offset 1000 + 4 - 800 = 204. The new place then ends 4 pixels
            // above the blocking popup.
            const QRect* open = inTheWay(place);
            if (!open)
                return PopupPlacement{side, place, offset};
            // Past the popup in the way, one gap further along the stack.
            offset = stacksDownwards(side) ? bottomOf(*open) + metrics.marge - corner.y()
                                           : bottomOf(corner) + metrics.marge - open->y();
        }
    }
}

void PopupCascade::release(const QRect& rect)
{
    // The count never goes below zero; an invalid rect frees no place.
    m_open = std::max(0, m_open - 1);
    if (rect.isValid())
        m_placed.removeOne(rect);
}

int fullThickness(TaskbarSide side, QSize size)
{
    // Beside a Left or Right taskbar popups slide horizontally, so the width is the thickness; on
    // other sides the height is.
    return growsAcross(side) ? size.width() : size.height();
}

QRect revealedRect(TaskbarSide side, const QRect& finalRect, int thickness)
{
    // The visible part keeps the edge nearest the taskbar: left for Left, top for Top, right for
    // Right, and bottom for every other side.
    QRect rect = finalRect;
    switch (side) {
    case TaskbarSide::Left:
        rect.setWidth(thickness);
        break;
    case TaskbarSide::Top:
        rect.setHeight(thickness);
        break;
    case TaskbarSide::Right:
        rect.setLeft(rightOf(finalRect) - thickness);
        break;
    default:
        rect.setTop(bottomOf(finalRect) - thickness);
        break;
    }
    return rect;
}

QPoint contentOffset(TaskbarSide side, QSize fullSize, int thickness)
{
    switch (side) {
    case TaskbarSide::Left:
        // For Left and Top the content is pulled back by the hidden amount. On every side this
        // shows the content edge farthest from the taskbar first, as if sliding out of it.
        return {thickness - fullSize.width(), 0};
    case TaskbarSide::Top:
        return {0, thickness - fullSize.height()};
    default:
        return {0, 0};
    }
}

int grownThickness(int thickness, int full, int speed)
{
    // Each step adds at least one pixel, so a speed of zero or less still finishes, and the result
    // never exceeds full.
    return std::min(full, thickness + std::max(1, speed));
}

std::optional<int> shrunkThickness(int thickness, int speed)
{
    const int next = thickness - std::max(1, speed);
    // Empty means fully hidden; for example, thickness 5 at speed 8 returns nothing.
    if (next <= 0)
        return std::nullopt;
    return next;
}

QColor gradientColor(const QColor& from, const QColor& to, int position, int length)
{
    // A length of zero or less returns the start colour rather than dividing by it.
    if (length <= 0)
        return from;
    const auto channel = [&](int a, int b) {
        // Example: red going from 0 to 255 at position 1 of 3 gives round(255 / 3) = 85. Positions
        // beyond the length are clamped per channel to 0..255, and the result is always opaque.
        return std::clamp(a + mulDivRounded(b - a, position, length), 0, 255);
    };
    return QColor(channel(from.red(), to.red()), channel(from.green(), to.green()),
                  channel(from.blue(), to.blue()));
}

} // namespace brivane::reminders
