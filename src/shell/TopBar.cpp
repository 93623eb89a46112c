/*
 * Builds the window's own title strip: a row of flat buttons and a centred caption, whose clicks
 * are re-emitted as the bar's signals for the window to act on. setSectionColor() recolours the
 * bar for the current section. Presses and double-clicks on the bare bar become drag and
 * maximize/restore requests, so the bar can stand in for a system title bar.
 */
#include "shell/TopBar.h"

#include "ui/ElidedLabel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QStyle>
#include <QToolButton>

using namespace Qt::StringLiterals;

namespace brivane::shell {

namespace {

// Shows the standard icon when text is empty, and otherwise the text alone. The hint serves as
// both tooltip and accessible name.
QToolButton* barButton(QWidget* parent, const QString& name, const QString& hint, QStyle::StandardPixmap icon,
                       const QString& text = QString())
{
    auto* button = new QToolButton(parent);
    button->setObjectName(name);
    button->setToolTip(hint);
    button->setAccessibleName(hint);
    button->setAutoRaise(true);
    // Tab focus only, so a mouse click on a button doesn't take focus away from the field being
    // worked in.
    button->setFocusPolicy(Qt::TabFocus);
    if (text.isEmpty()) {
        button->setIcon(parent->style()->standardIcon(icon));
        button->setToolButtonStyle(Qt::ToolButtonIconOnly);
    } else {
        button->setText(text);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    return button;
}

} // namespace

TopBar::TopBar(QWidget* parent) : QWidget(parent)
{
    setObjectName(u"Panel_Top"_s);
    setAutoFillBackground(true);
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(6, 2, 2, 2);
    layout->setSpacing(2);

    auto* about = barButton(this, u"SpeedButtonAbout"_s, u"About"_s,
                            QStyle::SP_MessageBoxInformation);
    m_pin = barButton(this, u"SpeedButtonTOP"_s, u"Pin"_s, QStyle::SP_TitleBarShadeButton,
                      u"Pin"_s);
    // The button is checkable, so pinToggled carries the new pinned state.
    m_pin->setCheckable(true);
    m_refreshAll = barButton(this, u"SpeedButtonAggiornaTutto"_s, u"Refresh all"_s,
                             QStyle::SP_BrowserReload);
    m_migration = barButton(this, u"SpeedButtonMigrationInfo"_s, u"Message"_s,
                            QStyle::SP_MessageBoxWarning);
    // The caption keeps to the room the title-bar pictures leave it, and
    // shortens itself when even that is too narrow.
    m_caption = new ui::ElidedLabel(this);
    m_caption->setObjectName(u"panel_credit"_s);
    m_caption->setText(u"Brivane Organizer"_s);
    QFont captionFont = m_caption->font();
    captionFont.setBold(true);
    m_caption->setFont(captionFont);
    m_caption->setAlignment(Qt::AlignCenter);
    // An ignored width lets the label shrink to whatever the row leaves it, and the 80-pixel
    // minimum keeps some of it in view.
    m_caption->setMinimumWidth(80);
    m_caption->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_defaultSize = barButton(this, u"SpeedButtonDimConsigliate"_s, u"Default"_s,
                              QStyle::SP_TitleBarNormalButton, u"Default"_s);
    auto* iconize = barButton(this, u"SpeedButton_MINIMIZE"_s, u"Iconize"_s,
                              QStyle::SP_ArrowDown);
    auto* minimize = barButton(this, u"SpeedButton_minimize_bar"_s, u"Minimize"_s,
                               QStyle::SP_TitleBarMinButton);
    m_winSize = barButton(this, u"SpeedButtonWinSize"_s, u"Maximize/Restore"_s,
                          QStyle::SP_TitleBarMaxButton);
    auto* terminate = barButton(this, u"SpeedButtonEXIT"_s, u"Terminate"_s,
                                QStyle::SP_TitleBarCloseButton);

    layout->addWidget(about);
    layout->addWidget(m_pin);
    layout->addWidget(m_refreshAll);
    layout->addWidget(m_migration);
    // Stretch factor 1 gives the caption all the spare width, which keeps the left and right
    // button groups at the two ends.
    layout->addWidget(m_caption, 1);
    layout->addWidget(m_defaultSize);
    layout->addWidget(iconize);
    layout->addWidget(minimize);
    layout->addWidget(m_winSize);
    layout->addWidget(terminate);

    connect(about, &QToolButton::clicked, this, &TopBar::aboutClicked);
    connect(m_pin, &QToolButton::toggled, this, &TopBar::pinToggled);
    connect(m_refreshAll, &QToolButton::clicked, this, &TopBar::refreshAllClicked);
    connect(m_migration, &QToolButton::clicked, this, &TopBar::migrationClicked);
    connect(m_defaultSize, &QToolButton::clicked, this, &TopBar::defaultSizeClicked);
    connect(iconize, &QToolButton::clicked, this, &TopBar::iconizeClicked);
    connect(minimize, &QToolButton::clicked, this, &TopBar::minimizeClicked);
    connect(m_winSize, &QToolButton::clicked, this, &TopBar::winSizeClicked);
    connect(terminate, &QToolButton::clicked, this, &TopBar::terminateClicked);
}

void TopBar::setSectionColor(const QColor& color)
{
    // Text in black or white, whichever stands out; a disabled caption
    // (the "Default" button at the default size) a little towards the
    // background, so it reads as disabled and stays readable on any colour.
    const QColor text = color.lightness() < 110 ? QColor(Qt::white) : QColor(Qt::black);
    // The weights are 0.6 for the text colour and 0.4 for the background.
    const auto mix = [](float a, float b) { return 0.6f * a + 0.4f * b; };
    const QColor disabled = QColor::fromRgbF(mix(text.redF(), color.redF()), mix(text.greenF(), color.greenF()),
                                             mix(text.blueF(), color.blueF()));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, color);
    palette.setColor(QPalette::Button, color);
    // The active and inactive states share the text colour, so the bar looks the same when the
    // window loses focus.
    for (QPalette::ColorRole role : {QPalette::WindowText, QPalette::ButtonText}) {
        palette.setColor(QPalette::Active, role, text);
        palette.setColor(QPalette::Inactive, role, text);
        palette.setColor(QPalette::Disabled, role, disabled);
    }
    setPalette(palette);
}

void TopBar::setCaption(const QString& text)
{
    // setText runs only when the text actually differs.
    if (m_caption->text() != text)
        m_caption->setText(text);
}

QString TopBar::caption() const
{
    return m_caption->text();
}

void TopBar::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        Q_EMIT dragStarted(event->globalPosition().toPoint());
    QWidget::mousePressEvent(event);
}

void TopBar::mouseDoubleClickEvent(QMouseEvent* event)
{
    // This is the same signal as the Maximize/Restore button, so a double-click on the bar toggles
    // the size the same way.
    if (event->button() == Qt::LeftButton)
        Q_EMIT winSizeClicked();
    QWidget::mouseDoubleClickEvent(event);
}

} // namespace brivane::shell
