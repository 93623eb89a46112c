#include "support/NotificationServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

namespace brivane::test {

namespace {
const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kLogind = QStringLiteral("org.freedesktop.login1");
} // namespace

NotificationServer::NotificationServer()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                          QStringLiteral("brivane-test-notification-server")))
{
}

NotificationServer::~NotificationServer()
{
    stop();
    m_bus.unregisterService(kLogind);
    QDBusConnection::disconnectFromBus(m_bus.name());
}

bool NotificationServer::busAvailable()
{
    return QDBusConnection::sessionBus().isConnected();
}

bool NotificationServer::start()
{
    return m_bus.isConnected() &&
           m_bus.registerObject(kPath, this,
                                QDBusConnection::ExportAllSlots | QDBusConnection::ExportAllSignals) &&
           m_bus.registerService(kService);
}

void NotificationServer::stop()
{
    m_bus.unregisterService(kService);
    m_bus.unregisterObject(kPath);
}

uint NotificationServer::Notify(const QString& appName, uint, const QString&, const QString& summary,
                                const QString& body, const QStringList& actions, const QVariantMap& hints,
                                int expireTimeout)
{
    const uint id = m_nextId++;
    m_notices << Notice{id, appName, summary, body, actions, hints, expireTimeout};
    return id;
}

void NotificationServer::CloseNotification(uint id)
{
    m_closed << id;
    Q_EMIT NotificationClosed(id, 3);
}

QStringList NotificationServer::GetCapabilities()
{
    return {QStringLiteral("actions"), QStringLiteral("body")};
}

void NotificationServer::invokeAction(uint id, const QString& key)
{
    Q_EMIT ActionInvoked(id, key);
    Q_EMIT NotificationClosed(id, 2);
}

bool NotificationServer::announceWake()
{
    if (!m_bus.interface()->isServiceRegistered(kLogind).value() && !m_bus.registerService(kLogind))
        return false;
    QDBusMessage wake = QDBusMessage::createSignal(QStringLiteral("/org/freedesktop/login1"),
                                                   QStringLiteral("org.freedesktop.login1.Manager"),
                                                   QStringLiteral("PrepareForSleep"));
    wake << false;
    return m_bus.send(wake);
}

} // namespace brivane::test
