/*
 * Gives frameless dialogs their own chrome. frameDialog wraps a body layout in a KindFrame, a
 * border painted in the kind's colour, with a DialogTitleBar on top. One WindowDragger watches
 * both the title bar and the border, so dragging either moves the dialog. fitToContents, scaleFont
 * and chainTabOrder are separate helpers for sizing, font scale and Tab order.
 */
#include "ui/DialogChrome.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QVBoxLayout>
#include <QWindow>

using namespace Qt::StringLiterals;

namespace brivane::ui {

// Parented to the window, so it is deleted along with it.
WindowDragger::WindowDragger(QWidget* window) : QObject(window), m_window(window) {}

void WindowDragger::watch(QWidget* part)
{
    part->installEventFilter(this);
}

bool WindowDragger::eventFilter(QObject* watched, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        if (mouse->button() != Qt::LeftButton)
            break;
        // When the window system takes over the move, the press is consumed and no manual tracking
        // starts.
        if (m_window->windowHandle() && m_window->windowHandle()->startSystemMove())
            return true;
        m_dragging = true;
        // Records the cursor's offset from the frame's corner. With the cursor at (500,300) and
        // the frame at (400,250), the offset is (100,50). A move to (520,310) then puts the window
        // at (420,260).
        m_offset = mouse->globalPosition().toPoint() - m_window->frameGeometry().topLeft();
        // Consumed so the watched part does not also react to the press.
        return true;
    }
    case QEvent::MouseMove:
        if (m_dragging) {
            m_window->move(static_cast<QMouseEvent*>(event)->globalPosition().toPoint() - m_offset);
            return true;
        }
        break;
    case QEvent::MouseButtonRelease:
        // Not consumed, so the part still sees the release.
        m_dragging = false;
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}

DialogTitleBar::DialogTitleBar(const QString& title, const QColor& color, QWidget* parent)
    : QWidget(parent), m_title(new QLabel(title, this))
{
    setObjectName(u"Panel_Title"_s);
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    // Dark text on light kind colours, light text on dark ones.
    palette.setColor(QPalette::WindowText, color.lightness() < 128 ? Qt::white : Qt::black);
    setPalette(palette);
    // The cursor shows that the bar drags the window.
    setCursor(Qt::SizeAllCursor);

    QFont font = m_title->font();
    font.setBold(true);
    m_title->setFont(font);

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(8, 4, 8, 4);
    layout->addWidget(m_title);
    layout->addStretch();
}

QString DialogTitleBar::title() const
{
    return m_title->text();
}

KindFrame* frameDialog(QWidget* dialog, const QString& title, const QColor& color, QLayout* body)
{
    // Keeps the flags of a dialog that is already frameless. Otherwise all of its flags are
    // replaced.
    if (!dialog->windowFlags().testFlag(Qt::FramelessWindowHint))
        dialog->setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    auto* frame = new KindFrame(color);
    frame->setObjectName(u"Frame_Dialog"_s);
    auto* titleBar = new DialogTitleBar(title, color);
    auto* dragger = new WindowDragger(dialog);
    dragger->watch(titleBar);
    dragger->watch(frame);

    body->setContentsMargins(10, 8, 10, 10);
    auto* frameLayout = new QVBoxLayout(frame);
    constexpr int border = KindFrame::kBorder;
    // Margins equal to the border width keep the title bar and body inside the painted strips.
    frameLayout->setContentsMargins(border, border, border, border);
    frameLayout->setSpacing(0);
    frameLayout->addWidget(titleBar);
    frameLayout->addLayout(body, 1);

    // The dialog must not have a layout yet, because Qt will not install a second one.
    auto* outer = new QVBoxLayout(dialog);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->addWidget(frame);
    return frame;
}

void fitToContents(QWidget* dialog)
{
    // Invalidating every child layout drops stale size hints. Activating the top layout then
    // recomputes them before adjustSize.
    for (QLayout* layout : dialog->findChildren<QLayout*>())
        layout->invalidate();
    if (dialog->layout())
        dialog->layout()->activate();
    dialog->adjustSize();
}

KindFrame::KindFrame(const QColor& color, QWidget* parent) : QWidget(parent), m_color(color) {}

void KindFrame::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect area = rect();
    // Paints the top, bottom, left and right strips, each kBorder wide. bottom() is the last pixel
    // row, so at height 200 the bottom strip covers rows 197 to 199.
    painter.fillRect(QRect(area.topLeft(), QSize(area.width(), kBorder)), m_color);
    painter.fillRect(QRect(QPoint(area.left(), area.bottom() - kBorder + 1), QSize(area.width(), kBorder)),
                     m_color);
    painter.fillRect(QRect(area.topLeft(), QSize(kBorder, area.height())), m_color);
    painter.fillRect(QRect(QPoint(area.right() - kBorder + 1, area.top()), QSize(kBorder, area.height())),
                     m_color);
}

void scaleFont(QWidget* dialog, int scalePercent)
{
    // A scale of 100 or less keeps the font. At 125, a 10 pt font becomes 12.5 pt.
    if (scalePercent <= 100)
        return;
    QFont scaled = dialog->font();
    scaled.setPointSizeF(scaled.pointSizeF() * scalePercent / 100.0);
    dialog->setFont(scaled);
}

void chainTabOrder(const QList<QWidget*>& widgets)
{
    // Links each widget to the next. With fewer than two widgets, nothing changes.
    for (qsizetype i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1], widgets[i]);
}

} // namespace brivane::ui
