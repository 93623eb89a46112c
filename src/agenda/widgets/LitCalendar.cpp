/*
 * A month grid the widget paints itself: cellRect splits the widget into 7 by 7 cells, and dayRect
 * and dateAt map between cells and days of m_date's month with Monday in the first column.
 * paintEvent fills the background, draws the day names, then paints each day of the month,
 * lighting the days the marks report and adding their kind squares. Mouse and key handlers move
 * m_date through setDate and then emit a signal. The setters only store their value and schedule a
 * repaint.
 */
#include "agenda/widgets/LitCalendar.h"

#include "platform/Clock.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

using namespace Qt::StringLiterals;

namespace brivane::agenda::widgets {

namespace {

constexpr int kColumns = 7;
constexpr int kRows = 7; // day names, then six weeks
constexpr int kRowHeight = 26;
constexpr int kSquareStep = 7;  // one kind square after the other
constexpr int kSquareWidth = 7; // outer square; the inner one is 1 pixel inside
constexpr int kSquareHeight = 6;

// Black or white, whichever reads better on the background.
QColor textColorOn(const QColor& background)
{
    // Weighted luma with the 299/587/114 weights: yellow (255,255,0) gives 225 and black text,
    // while blue (0,0,255) gives 29 and white text.
    const int luma = (background.red() * 299 + background.green() * 587 + background.blue() * 114) / 1000;
    return luma < 128 ? QColor(Qt::white) : QColor(Qt::black);
}

} // namespace

// The viewed date starts at the platform clock's today. StrongFocus lets the arrow keys reach the
// widget. The opaque-paint attribute holds because paintEvent fills the whole rect.
LitCalendar::LitCalendar(QWidget* parent) : QWidget(parent), m_date(platform::Clock::instance().today())
{
    setObjectName(u"Calendario_Lato"_s);
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
}

void LitCalendar::setDate(const QDate& date)
{
    // An invalid date is ignored, and an unchanged date skips the repaint.
    if (!date.isValid() || date == m_date)
        return;
    m_date = date;
    update();
}

void LitCalendar::setMarks(const agenda::MonthMarks& marks)
{
    m_marks = marks;
    update();
}

void LitCalendar::clearMarks()
{
    setMarks(agenda::MonthMarks());
}

void LitCalendar::setLightColor(const QColor& color)
{
    m_lightColor = color;
    update();
}

void LitCalendar::setLightSelectColor(const QColor& color)
{
    m_lightSelectColor = color;
    update();
}

void LitCalendar::setKindColors(const QList<QColor>& colors)
{
    m_kindColors = colors;
    update();
}

void LitCalendar::setKindBorders(bool on)
{
    m_kindBorders = on;
    update();
}

QSize LitCalendar::sizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // A cell is at least 32 pixels wide, or as wide as "Wed" plus 8 if that is more.
    const int cellWidth = qMax(32, metrics.horizontalAdvance(u"Wed"_s) + 8);
    const int cellHeight = qMax(kRowHeight, metrics.height() + kSquareHeight + 4);
    return {kColumns * cellWidth, kRows * cellHeight};
}

QSize LitCalendar::minimumSizeHint() const
{
    const QFontMetrics metrics = fontMetrics();
    // The width of four kind squares (28 pixels) is the floor, so all four squares fit in a cell.
    const int cellWidth = qMax(4 * kSquareStep, metrics.horizontalAdvance(u"00"_s) + 4);
    return {kColumns * cellWidth, kRows * (metrics.height() + 2)};
}

// Cells share the widget's size out evenly; the remainder pixels go to the
// cells on the right and at the bottom.
QRect LitCalendar::cellRect(int row, int column) const
{
    // With a width of 230, column 0 spans 0 to 32 and column 6 spans 197 to 230, which makes it 33
    // pixels wide.
    const int left = column * width() / kColumns;
    const int right = (column + 1) * width() / kColumns;
    const int top = row * height() / kRows;
    const int bottom = (row + 1) * height() / kRows;
    return {left, top, right - left, bottom - top};
}

QRect LitCalendar::dayRect(const QDate& day) const
{
    // For a month starting on a Wednesday, dayOfWeek is 3 and the offset is 2. Day 10 then gets
    // index 11, which lands in row 2, column 4.
    const int offset = QDate(m_date.year(), m_date.month(), 1).dayOfWeek() - 1; // Monday first
    const int index = offset + day.day() - 1;
    return cellRect(1 + index / kColumns, index % kColumns);
}

QDate LitCalendar::dateAt(const QPoint& point) const
{
    if (!rect().contains(point) || !m_date.isValid())
        return {};
    // rect().contains keeps x below width(); qMax guards the division when the widget has zero
    // size.
    const int column = qMin(kColumns - 1, point.x() * kColumns / qMax(1, width()));
    const int row = qMin(kRows - 1, point.y() * kRows / qMax(1, height()));
    if (row == 0)
        return {};
    const QDate first(m_date.year(), m_date.month(), 1);
    // In a month starting on a Wednesday, row 1 column 0 gives 0 + 0 - 2 + 1 = -1, which is
    // rejected below as a blank leading cell.
    const int day = (row - 1) * kColumns + column - (first.dayOfWeek() - 1) + 1;
    if (day < 1 || day > first.daysInMonth())
        return {};
    return first.addDays(day - 1);
}

void LitCalendar::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), m_color);
    if (!m_date.isValid())
        return;
    paintDayNames(painter);
    const QDate first(m_date.year(), m_date.month(), 1);
    // The loop stops once addDays leaves the month, so 28 to 31 days are painted.
    for (QDate day = first; day.month() == first.month(); day = day.addDays(1))
        paintDay(painter, day);
}

void LitCalendar::paintDayNames(QPainter& painter) const
{
    const QLocale calendarLocale = locale();
    QStringList names;
    for (int weekday = Qt::Monday; weekday <= Qt::Sunday; ++weekday)
        names << calendarLocale.dayName(weekday, QLocale::ShortFormat);
    // Locales whose short names do not fit a cell get the narrow ones.
    const int room = cellRect(0, 0).width() - 2;
    // If a single short name overflows, all seven switch to narrow names, so the row stays in one
    // style.
    for (const QString& name : std::as_const(names)) {
        if (fontMetrics().horizontalAdvance(name) > room) {
            names.clear();
            for (int weekday = Qt::Monday; weekday <= Qt::Sunday; ++weekday)
                names << calendarLocale.dayName(weekday, QLocale::NarrowFormat);
            break;
        }
    }

    painter.setPen(palette().color(QPalette::Active, QPalette::WindowText));
    for (int column = 0; column < kColumns; ++column)
        painter.drawText(cellRect(0, column), Qt::AlignCenter, names.at(column));
    // A separator runs along the bottom of the day-name row.
    const int lineY = cellRect(0, 0).bottom();
    painter.setPen(palette().color(QPalette::Mid));
    painter.drawLine(0, lineY, width() - 1, lineY);
}

void LitCalendar::paintDay(QPainter& painter, const QDate& day) const
{
    // The last pixel column and row of each cell stay white, so lit days
    // side by side keep apart.
    QRect cell = dayRect(day).adjusted(0, 0, -1, -1);
    const bool selected = day == m_date;
    const bool lit = m_marks.isLit(day);
    // A lit selected day uses the light select colour, and an unlit selected day uses the palette
    // highlight.
    QColor background = m_color;
    if (lit)
        background = selected ? m_lightSelectColor : m_lightColor;
    else if (selected)
        background = palette().color(QPalette::Active, QPalette::Highlight);
    painter.fillRect(cell, background);
    if (lit)
        paintKindSquares(painter, cell, day);

    painter.setPen(textColorOn(background));
    // The text area is raised by kSquareHeight - 1 so the number sits above the kind squares.
    painter.drawText(cell.adjusted(0, 0, 0, -(kSquareHeight - 1)), Qt::AlignCenter,
                     QString::number(day.day()));

    // The dotted frame shows only while focused; the focus handlers repaint to add or remove it.
    if (selected && hasFocus()) {
        painter.setPen(QPen(textColorOn(background), 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(cell.adjusted(1, 1, -1, -1));
    }
}

// Along the bottom of a lit cell, one square per kind in the order O, Y, M,
// W; a kind found on the day fills its square, a missing kind leaves the
// place empty. With borders on, the square is black with the kind colour
// 1 pixel inside it; otherwise it is all in the kind colour.
void LitCalendar::paintKindSquares(QPainter& painter, const QRect& cell, const QDate& day) const
{
    // The kind index sets both the square's x offset and its colour; kind 2, for example, starts
    // 14 pixels into the cell. Kinds without a colour fall back to gray.
    const QStringView letters = agenda::MonthMarks::kKindLetters;
    for (int kind = 0; kind < letters.size(); ++kind) {
        if (!m_marks.hasKind(day, letters.at(kind)))
            continue;
        const QColor color = m_kindColors.value(kind, Qt::gray);
        const QRect outer(cell.left() + kind * kSquareStep, cell.bottom() - kSquareHeight + 1, kSquareWidth,
                          kSquareHeight);
        // With borders off both fills use the kind colour, so the square is solid.
        painter.fillRect(outer, m_kindBorders ? QColor(Qt::black) : color);
        painter.fillRect(outer.adjusted(1, 1, -1, -1), color);
    }
}

void LitCalendar::mousePressEvent(QMouseEvent* event)
{
    const QDate day = dateAt(event->position().toPoint());
    const Qt::MouseButton button = event->button();
    // Day-name cells, blank cells and any other button fall through to QWidget.
    if (!day.isValid() || (button != Qt::LeftButton && button != Qt::RightButton)) {
        QWidget::mousePressEvent(event);
        return;
    }
    // The date is selected before the signal, so listeners already see date() equal to the clicked
    // day.
    setDate(day);
    Q_EMIT dateClicked(day, button);
}

void LitCalendar::mouseDoubleClickEvent(QMouseEvent* event)
{
    const QDate day = dateAt(event->position().toPoint());
    if (!day.isValid() || event->button() != Qt::LeftButton) {
        QWidget::mouseDoubleClickEvent(event);
        return;
    }
    setDate(day);
    Q_EMIT dateDoubleClicked(day);
}

QDate LitCalendar::keyTarget(int key) const
{
    switch (key) {
    case Qt::Key_Left:
        return m_date.addDays(-1);
    case Qt::Key_Right:
        return m_date.addDays(1);
    case Qt::Key_Up:
        return m_date.addDays(-7);
    case Qt::Key_Down:
        return m_date.addDays(7);
    case Qt::Key_PageUp:
        // Page keys always leave the month. Arrow keys may also cross into the next month, and the
        // grid then shows the new month because it follows m_date.
        return agenda::lastDayOfPreviousMonth(m_date);
    case Qt::Key_PageDown:
        return agenda::firstDayOfNextMonth(m_date);
    default:
        return {};
    }
}

void LitCalendar::keyPressEvent(QKeyEvent* event)
{
    const QDate target = keyTarget(event->key());
    // Any modifier except the keypad one, such as Shift with Left, sends the key on to QWidget.
    if (!target.isValid() || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    setDate(target);
    // The flag ties the next release to a press that moved the date, so dateKeyed is sent once.
    m_keyMoved = true;
}

void LitCalendar::keyReleaseEvent(QKeyEvent* event)
{
    // Auto-repeat releases are skipped, so a held key reports only on its final release.
    if (!keyTarget(event->key()).isValid() || event->isAutoRepeat() || !m_keyMoved) {
        QWidget::keyReleaseEvent(event);
        return;
    }
    m_keyMoved = false;
    Q_EMIT dateKeyed(m_date);
}

void LitCalendar::focusInEvent(QFocusEvent* event)
{
    // Repaints to draw or remove the dotted focus frame on the selected day.
    update();
    QWidget::focusInEvent(event);
}

void LitCalendar::focusOutEvent(QFocusEvent* event)
{
    update();
    QWidget::focusOutEvent(event);
}

} // namespace brivane::agenda::widgets
