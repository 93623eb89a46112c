/*
 * Builds the tray icon, its context menu and a blink timer, and turns menu actions and icon clicks
 * into signals. The icon image is drawn on demand from an index from 0 to 4. While blinking, the
 * timer moves that index one step every 300 ms until stopBlinking sets it back to 0. When an
 * availability override is set, no QSystemTrayIcon is created. In that case show, hide and
 * setImage only update state, while the menu, the timer and the terminate action still work.
 */
#include "platform/widgets/TrayIcon.h"

#include <QMenu>
#include <QPainter>
#include <QSystemTrayIcon>
#include <QTimer>

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {
// When set, it answers isAvailable and also keeps the constructor from creating a system tray
// icon.
std::optional<bool> availabilityOverride;
} // namespace

void TrayIcon::setAvailabilityOverride(std::optional<bool> available)
{
    availabilityOverride = available;
}

QIcon TrayIcon::imageIcon(int image)
{
    // Five colours, indexed by the image number; qBound clamps any other number to 0 or 4 before
    // indexing.
    static const QColor colors[] = {QColor(0x2f, 0x6f, 0xb5), QColor(0xe0, 0x8a, 0x00), QColor(0xd0, 0x30, 0x30),
                                    QColor(0xe0, 0x8a, 0x00), QColor(0x90, 0x90, 0x90)};
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(colors[qBound(0, image, 4)]);
    painter.setPen(QPen(Qt::white, 2));
    painter.drawRoundedRect(QRectF(2, 2, 28, 28), 7, 7);
    QFont font = painter.font();
    font.setBold(true);
    font.setPixelSize(20);
    painter.setFont(font);
    painter.drawText(QRect(0, 0, 32, 32), Qt::AlignCenter, u"B"_s);
    return QIcon(pixmap);
}

TrayIcon::TrayIcon(QObject* parent) : QObject(parent)
{
    // Created without a parent, so the destructor deletes it explicitly.
    m_menu = new QMenu;
    m_menu->setObjectName(u"PopupMenuTray"_s);
    // One entry per section; they stay hidden until sections are offered there.
    const char* const sections[] = {"Giornalieri", "Annuali", "Mensili", "Settimanali", "Impegni",
                                    "Contatti",    "Note",    "Lista",   "Opzioni"};
    for (int section = 0; section < 9; ++section) {
        QAction* entry = m_menu->addAction(QLatin1String(sections[section]));
        entry->setVisible(false);
        // Each action captures its own index, 0 to 8, which sectionRequested reports.
        connect(entry, &QAction::triggered, this, [this, section] { Q_EMIT sectionRequested(section); });
    }
    m_menu->addSeparator();
    QAction* open = m_menu->addAction(u"Open Brivane Organizer"_s);
    m_menu->addSeparator();
    m_terminate = m_menu->addAction(u"Terminate"_s);
    connect(open, &QAction::triggered, this, &TrayIcon::openRequested);
    connect(m_terminate, &QAction::triggered, this, &TrayIcon::terminateRequested);
    m_blink = new QTimer(this);
    m_blink->setInterval(300);
    // Advances 1, 2, 3, 4, then wraps to 0, because from image 4 the next image is 0.
    connect(m_blink, &QTimer::timeout, this, [this] { setImage(m_image >= 4 ? 0 : m_image + 1); });
    // The icon is made even while the desktop has no tray yet: Qt hands it to
    // a tray host that starts later.
    if (!availabilityOverride.has_value()) {
        m_icon = new QSystemTrayIcon(imageIcon(m_image), this);
        m_icon->setToolTip(u"Brivane Organizer"_s);
        m_icon->setContextMenu(m_menu);
        connect(m_icon, &QSystemTrayIcon::activated, this, [this](QSystemTrayIcon::ActivationReason reason) {
            // Only a single click or a double click emits clicked(); context and middle clicks do
            // not.
            if (reason == QSystemTrayIcon::Trigger || reason == QSystemTrayIcon::DoubleClick)
                Q_EMIT clicked();
        });
    }
}

TrayIcon::~TrayIcon()
{
    delete m_menu;
}

bool TrayIcon::isAvailable() const
{
    if (availabilityOverride.has_value())
        return *availabilityOverride;
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::show()
{
    if (m_icon)
        m_icon->show();
}

void TrayIcon::hide()
{
    if (m_icon)
        m_icon->hide();
}

void TrayIcon::setImage(int image)
{
    // Redraws only on a change. m_image is still updated when there is no icon, so the blink cycle
    // advances either way.
    if (m_image == image)
        return;
    m_image = image;
    if (m_icon)
        m_icon->setIcon(imageIcon(image));
}

void TrayIcon::startBlinking()
{
    // A second call while blinking does not restart the cycle at image 1.
    if (!m_blink->isActive()) {
        setImage(1);
        m_blink->start();
    }
}

void TrayIcon::stopBlinking()
{
    m_blink->stop();
    // Always ends on image 0, even if blinking was never started.
    setImage(0);
}

bool TrayIcon::isBlinking() const
{
    return m_blink->isActive();
}

void TrayIcon::setTerminateEnabled(bool enabled)
{
    m_terminate->setEnabled(enabled);
}

bool TrayIcon::isTerminateEnabled() const
{
    return m_terminate->isEnabled();
}

} // namespace brivane::platform
