/*
 * Builds and drives one sliding popup window. The constructor builds a full-size face with title
 * and text labels from the settings. start() reveals that face from the taskbar edge one step per
 * grow tick and waits out the time-out. It then shrinks the face step by step until closePopup()
 * hides the window, signals closed and deletes it later. While sliding only part of the face
 * shows, because setThickness() resizes the window and moves the face inside it. Mouse releases on
 * the face or text, seen through an event filter, end the popup in any phase.
 */
#include "reminders/widgets/PopupWindow.h"

#include "platform/Shell.h"

#include <QEvent>
#include <QFontDatabase>
#include <QLabel>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

using namespace Qt::StringLiterals;

namespace brivane::reminders::widgets {

namespace {

constexpr int kStripHeight = 3;
constexpr int kTitleTop = 6;
constexpr int kTitleLeft = 8;
constexpr int kTitleLeftBesideIcon = 48;
constexpr int kTextLeft = 7;
constexpr int kTextInset = 15; // the text is this much narrower than the window
constexpr int kGap = 4;

void setFamily(QFont& font, const QString& family)
{
    font.setFamilies({family});
}

int titleLeftOf(const PopupSettings& settings)
{
    // Without an icon the title starts near the left edge; with one it starts to the icon's right,
    // and the title room shrinks by the same amount.
    return settings.iconBitmap.isNull() ? kTitleLeft : kTitleLeftBesideIcon;
}

int titleRoomOf(const PopupSettings& settings, int width)
{
    return width - titleLeftOf(settings) - kTitleLeft;
}

// The title as shown: its closing line breaks only pad it.
QString shownTitle(const PopupSettings& settings)
{
    QString title = settings.title;
    while (title.endsWith(u'\n') || title.endsWith(u'\r'))
        title.chop(1);
    return title;
}

// The title's height at a width, wrapped when it must be; at least one line
// and the icon's height.
int titleHeightOf(const PopupSettings& settings, int width)
{
    const QFontMetrics metrics(settings.titleFont);
    // The tall rectangle lets the bounding box grow as far as the wrapped text needs. The width is
    // at least one pixel, so a room of zero or less still gives a usable width.
    const QRect wrapped = metrics.boundingRect(QRect(0, 0, std::max(1, titleRoomOf(settings, width)), 100000),
                                               Qt::TextWordWrap, shownTitle(settings));
    int height = std::max(metrics.height(), wrapped.height()) + kGap;
    if (!settings.iconBitmap.isNull())
        height = std::max(height, settings.iconTop + settings.iconBitmap.height() - kTitleTop);
    return height;
}

int oneLineTitleHeightOf(const PopupSettings& settings)
{
    // The same height without wrapping; the difference between the two is how much a wrapped title
    // adds.
    int height = QFontMetrics(settings.titleFont).height() + kGap;
    if (!settings.iconBitmap.isNull())
        height = std::max(height, settings.iconTop + settings.iconBitmap.height() - kTitleTop);
    return height;
}

} // namespace

PopupSettings PopupSettings::fittedToTitle(const QRect& workArea) const
{
    PopupSettings fitted = *this;
    const QFontMetrics metrics(titleFont);
    // Two spare pixels are added to the title's advance and both margins. Example: a 600-pixel
    // advance beside an icon needs 600 + 48 + 8 + 2 = 658.
    const int needed = metrics.horizontalAdvance(shownTitle(*this)) + titleLeftOf(*this) + kTitleLeft + 2;
    const int widest = workArea.isValid() ? workArea.width() - 2 * popupStartX : needed;
    if (needed > width)
        fitted.width = std::max(width, std::min(needed, widest));
    // The height grows by the extra lines the title wraps to at the fitted width, so the text
    // keeps its room.
    fitted.height += titleHeightOf(fitted, fitted.width) - oneLineTitleHeightOf(fitted);
    if (workArea.isValid())
        fitted.height = std::min(fitted.height, workArea.height() - 2 * popupStartY);
    return fitted;
}

PopupSettings::PopupSettings()
{
    hoverFont.setUnderline(true);
    titleFont.setBold(true);
}

PopupMetrics PopupSettings::metrics() const
{
    PopupMetrics metrics;
    metrics.size = QSize(width, height);
    metrics.startX = popupStartX;
    metrics.startY = popupStartY;
    metrics.marge = popupMarge;
    metrics.cascade = options.testFlag(pnCascadePopups);
    // The same flag turns on both waiting and packing into free places.
    metrics.freePlaces = options.testFlag(pnWaitWhenFull);
    return metrics;
}

// The full-size face of a popup: background, icon and the strip along the
// bottom. The window shows part of it while sliding.
class PopupFace : public QWidget
{
public:
    PopupFace(const PopupSettings& settings, QWidget* parent) : QWidget(parent), m_settings(settings) {}

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        paintBackground(painter);
        paintStrip(painter);
        // A hairline edge keeps the popup apart from a light desktop where no
        // shadow is drawn.
        painter.setPen(m_settings.gradientColor1.darker(135));
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        if (!m_settings.iconBitmap.isNull())
            painter.drawPixmap(m_settings.iconLeft, m_settings.iconTop, m_settings.iconBitmap);
    }

private:
    void paintBackground(QPainter& painter)
    {
        const QPixmap& picture = m_settings.backgroundImage;
        if (picture.isNull()) {
            paintGradient(painter);
            return;
        }
        switch (m_settings.backgroundDrawMethod) {
        case dmTile:
            painter.drawTiledPixmap(rect(), picture);
            break;
        case dmFit:
            painter.drawPixmap(rect(), picture);
            break;
        case dmActualSize:
            // What the picture leaves uncovered keeps the gradient.
            paintGradient(painter);
            painter.drawPixmap(0, 0, picture);
            break;
        }
    }

    void paintGradient(QPainter& painter)
    {
        const QColor& from = m_settings.gradientColor1;
        const QColor& to = m_settings.gradientColor2;
        if (m_settings.gradientOrientation == mbVertical) {
            // One fill per row or column, each coloured by its position over the full height or
            // width. The face always has its full size, so the gradient does not change while the
            // window slides.
            for (int row = 0; row < height(); ++row)
                painter.fillRect(0, row, width(), 1, gradientColor(from, to, row, height()));
        } else {
            for (int column = 0; column < width(); ++column)
                painter.fillRect(column, 0, 1, height(), gradientColor(from, to, column, width()));
        }
    }

    // A thin bar in a deeper shade of the first gradient colour, lighter in
    // the middle, underlines the popup.
    void paintStrip(QPainter& painter)
    {
        // The text and waiting labels both stop above these bottom rows.
        const QRect strip(0, height() - kStripHeight, width(), kStripHeight);
        const QColor base = m_settings.gradientColor1;
        QLinearGradient gradient(strip.topLeft(), strip.topRight());
        gradient.setColorAt(0.0, base.darker(160));
        gradient.setColorAt(0.5, base.darker(115));
        gradient.setColorAt(1.0, base.darker(160));
        painter.fillRect(strip, gradient);
    }

    // Refers to the window's own copy of the settings; the face is the window's child, so it never
    // outlives them.
    const PopupSettings& m_settings;
};

PopupWindow::PopupWindow(const PopupSettings& settings, const PopupPlacement& placement,
                         const PopupTimings& timings)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus),
      m_settings(settings), m_placement(placement), m_timings(timings)
{
    setObjectName(u"TPopupNotifierWindow"_s);
    // Shown without activation and refusing focus, the popup never takes the keyboard from the
    // window the user is in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_X11NetWmWindowTypeNotification);
    setFocusPolicy(Qt::NoFocus);
    // Only the family is replaced, so sizes, the bold title and the underlined hover font stay as
    // set.
    if (m_settings.options.testFlag(pnSystemFont)) {
        const QString family = QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
        setFamily(m_settings.font, family);
        setFamily(m_settings.hoverFont, family);
        setFamily(m_settings.titleFont, family);
    }
    buildContent();

    // Growing and shrinking share one step interval; the time-out fires once per showing.
    m_growTimer.setInterval(m_timings.stepMs);
    m_shrinkTimer.setInterval(m_timings.stepMs);
    m_timeOutTimer.setSingleShot(true);
    connect(&m_growTimer, &QTimer::timeout, this, &PopupWindow::growStep);
    connect(&m_timeOutTimer, &QTimer::timeout, this, &PopupWindow::timeOutElapsed);
    connect(&m_shrinkTimer, &QTimer::timeout, this, &PopupWindow::shrinkStep);
}

PopupWindow::~PopupWindow() = default;

void PopupWindow::buildContent()
{
    const QSize size(m_settings.width, m_settings.height);
    m_face = new PopupFace(m_settings, this);
    m_face->setObjectName(u"Background"_s);
    // The face always has the full popup size; the window clips it while sliding.
    m_face->setGeometry(QRect(QPoint(0, 0), size));
    m_face->installEventFilter(this);

    const int titleLeft = titleLeftOf(m_settings);
    const int titleHeight = titleHeightOf(m_settings, size.width());

    m_title = new QLabel(shownTitle(m_settings), m_face);
    m_title->setObjectName(u"Title"_s);
    m_title->setTextFormat(Qt::PlainText);
    m_title->setWordWrap(true);
    m_title->setFont(m_settings.titleFont);
    m_title->setGeometry(titleLeft, kTitleTop, size.width() - titleLeft - kTitleLeft, titleHeight);
    m_title->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    // Clicks on the title count as clicks on the background.
    m_title->setAttribute(Qt::WA_TransparentForMouseEvents);

    // The text starts half a gap below the title block and ends a gap above the bottom strip.
    const int textTop = kTitleTop + titleHeight + kGap / 2;
    m_text = new QLabel(m_settings.text, m_face);
    m_text->setObjectName(u"Text"_s);
    m_text->setTextFormat(Qt::PlainText);
    m_text->setWordWrap(true);
    // Vertical alignment is forced to centre; only the horizontal part of the setting is kept.
    m_text->setAlignment((m_settings.textAlignment & Qt::AlignHorizontal_Mask) | Qt::AlignVCenter);
    m_text->setGeometry(kTextLeft, textTop, size.width() - kTextInset,
                        size.height() - kStripHeight - kGap - textTop);
    m_text->setCursor(m_settings.textCursor);
    m_text->installEventFilter(this);
    setTextHovered(false);

    for (QLabel* label : {m_title, m_text})
        label->setFocusPolicy(Qt::NoFocus);
    QPalette titlePalette = m_title->palette();
    titlePalette.setColor(QPalette::WindowText, m_settings.titleFontColor);
    m_title->setPalette(titlePalette);
}

void PopupWindow::start()
{
    const TaskbarSide side = m_placement.side;
    if (side == TaskbarSide::Unknown) {
        // Nowhere to slide from: it appears where the windowing system puts
        // it and stays until clicked.
        resize(m_settings.width, m_settings.height);
        show();
        return;
    }
    if (m_settings.options.testFlag(pnAllowScroll)) {
        // Sliding starts from one visible pixel. Without sliding, the full popup shows at once and
        // the time-out starts immediately.
        setThickness(1);
        show();
        m_growTimer.start();
    } else {
        setThickness(fullThickness(side, m_placement.rect.size()));
        show();
        startTimeOut();
    }
}

void PopupWindow::setWaitingCount(int count)
{
    // Zero or less hides the note but keeps the label for later counts.
    if (count <= 0) {
        if (m_waiting)
            m_waiting->hide();
        return;
    }
    // Created once, on the first non-zero count; later calls only change its text and show it.
    if (!m_waiting) {
        m_waiting = new QLabel(m_face);
        m_waiting->setObjectName(u"Waiting"_s);
        m_waiting->setTextFormat(Qt::PlainText);
        QFont small = m_settings.hoverFont;
        small.setUnderline(false);
        m_waiting->setFont(small);
        m_waiting->setAlignment(Qt::AlignRight | Qt::AlignBottom);
        // Mouse-transparent, so clicks on the note reach the face beneath and count as background
        // clicks.
        m_waiting->setAttribute(Qt::WA_TransparentForMouseEvents);
        const int height = QFontMetrics(m_waiting->font()).height();
        // Placed above the strip, on the text's horizontal span, one line high.
        m_waiting->setGeometry(kTextLeft, m_settings.height - kStripHeight - kGap / 2 - height,
                               m_settings.width - kTextInset, height);
        QPalette palette = m_waiting->palette();
        palette.setColor(QPalette::WindowText, m_settings.titleFontColor);
        m_waiting->setPalette(palette);
    }
    m_waiting->setText(count == 1 ? u"1 more waiting"_s : u"%1 more waiting"_s.arg(count));
    m_waiting->show();
    // Raised so it stays above the text label, which it overlaps.
    m_waiting->raise();
}

QString PopupWindow::waitingNote() const
{
    return m_waiting && !m_waiting->isHidden() ? m_waiting->text() : QString();
}

void PopupWindow::closePopup()
{
    // The flag makes closing happen once, whether it comes from a click, a time-out, closeAll() or
    // the notifier's destructor.
    if (m_closing)
        return;
    m_closing = true;
    m_growTimer.stop();
    m_timeOutTimer.stop();
    m_shrinkTimer.stop();
    hide();
    // closed is emitted while the window still exists, so receivers can read its final rectangle
    // before deleteLater() removes it.
    Q_EMIT closed();
    deleteLater();
}

void PopupWindow::tick()
{
    // Runs one step of whichever phase's timer is active, as that timer would, checking grow, then
    // time-out, then shrink; with none active it does nothing.
    if (m_growTimer.isActive())
        growStep();
    else if (m_timeOutTimer.isActive())
        timeOutElapsed();
    else if (m_shrinkTimer.isActive())
        shrinkStep();
}

void PopupWindow::setThickness(int thickness)
{
    m_thickness = thickness;
    // Example: with a bottom taskbar and thickness 10, the window covers the 10 rows of the final
    // rectangle nearest the taskbar. The face is then shifted inside it so that the rows showing
    // are those that would come out first.
    setGeometry(revealedRect(m_placement.side, m_placement.rect, thickness));
    m_face->move(contentOffset(m_placement.side, m_placement.rect.size(), thickness));
}

void PopupWindow::startTimeOut()
{
    // A time-out of zero or less starts nothing, and the popup stays until clicked; secondMs turns
    // the seconds into milliseconds.
    if (m_settings.timeOut > 0)
        m_timeOutTimer.start(m_settings.timeOut * m_timings.secondMs);
}

void PopupWindow::growStep()
{
    const int full = fullThickness(m_placement.side, m_placement.rect.size());
    // grownThickness() stops at full, so the check below is met exactly on the last step.
    setThickness(grownThickness(m_thickness, full, m_settings.scrollSpeed));
    if (m_thickness >= full) {
        m_growTimer.stop();
        startTimeOut();
    }
}

void PopupWindow::timeOutElapsed()
{
    m_timeOutTimer.stop();
    // The shrink timer ends only through closePopup(), once shrinkStep() finds nothing left.
    m_shrinkTimer.start();
}

void PopupWindow::shrinkStep()
{
    const std::optional<int> next = shrunkThickness(m_thickness, m_settings.scrollSpeed);
    if (next)
        setThickness(*next);
    else
        closePopup();
}

bool PopupWindow::eventFilter(QObject* watched, QEvent* event)
{
    // Only the face and the text are handled here; events for anything else pass straight through.
    if (watched != m_face && watched != m_text)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
        // Taken here so the release comes back to the same part.
        return true;
    case QEvent::MouseButtonRelease: {
        auto* mouse = static_cast<QMouseEvent*>(event);
        auto* widget = static_cast<QWidget*>(watched);
        // A release outside the pressed part, or on a popup already closing, is swallowed with no
        // effect, so dragging off cancels a click.
        if (m_closing || !widget->rect().contains(mouse->position().toPoint()))
            return true;
        // The text decides between a link click and a plain click; the background always counts as
        // a plain click and closes the popup.
        if (watched == m_text) {
            textReleased(mouse->button());
        } else {
            Q_EMIT clicked(mouse->button());
            closePopup();
        }
        return true;
    }
    case QEvent::Enter:
        if (watched == m_text)
            setTextHovered(true);
        break;
    case QEvent::Leave:
        if (watched == m_text)
            setTextHovered(false);
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void PopupWindow::textReleased(Qt::MouseButton button)
{
    // Only a left click in hyperlink mode is a link click. It is signalled even when the URL is
    // invalid, but the URL is opened only when it is valid and auto-open is set. Every other click
    // is a plain one.
    if (button == Qt::LeftButton && m_settings.options.testFlag(pnAllowHyperlink)) {
        Q_EMIT urlClicked(m_settings.url);
        if (m_settings.options.testFlag(pnAutoOpenURL) && m_settings.url.isValid())
            platform::Shell::open(m_settings.url);
    } else {
        Q_EMIT clicked(button);
    }
    closePopup();
}

void PopupWindow::setTextHovered(bool hovered)
{
    // The hover look applies only in hyperlink mode; otherwise entering the text changes nothing.
    const bool hover = hovered && m_settings.options.testFlag(pnAllowHyperlink);
    m_text->setFont(hover ? m_settings.hoverFont : m_settings.font);
    QPalette palette = m_text->palette();
    palette.setColor(QPalette::WindowText, hover ? m_settings.hoverFontColor : m_settings.fontColor);
    m_text->setPalette(palette);
}

} // namespace brivane::reminders::widgets
