#include "support/NotificationServer.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>

using namespace Qt::StringLiterals;

namespace brivane::test {

namespace {
const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kLogind = u"org.freedesktop.login1"_s;
} // namespace

// A named private connection, so the name registrations belong to this object and the destructor
// can close it by name.
NotificationServer::NotificationServer()
    : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus,
                                          u"brivane-test-notification-server"_s))
{
}

NotificationServer::~NotificationServer()
{
    stop();
    // The logind name is given up here and not in stop, because announceWake claims it apart from
    // start.
    m_bus.unregisterService(kLogind);
    QDBusConnection::disconnectFromBus(m_bus.name());
}

bool NotificationServer::busAvailable()
{
    return QDBusConnection::sessionBus().isConnected();
}

bool NotificationServer::start()
{
    // The object is registered before the name, so a client that sees the name finds the object at
    // the path.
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
    // Ids start at 1 and grow with each call. replacesId is not used, so a replacement still gets
    // a new id and a new Notice.
    const uint id = m_nextId++;
    m_notices << Notice{id, appName, summary, body, actions, hints, expireTimeout};
    return id;
}

void NotificationServer::CloseNotification(uint id)
{
    m_closed << id;
    // Reason 3 is the notification spec's code for a close requested through CloseNotification.
    Q_EMIT NotificationClosed(id, 3);
}

QStringList NotificationServer::GetCapabilities()
{
    return {u"actions"_s, u"body"_s};
}

void NotificationServer::invokeAction(uint id, const QString& key)
{
    Q_EMIT ActionInvoked(id, key);
    Q_EMIT NotificationClosed(id, 2);
}

bool NotificationServer::announceWake()
{
    // The name is claimed only when nobody holds it yet. If it is held already, the signal is
    // still sent from this connection.
    if (!m_bus.interface()->isServiceRegistered(kLogind).value() && !m_bus.registerService(kLogind))
        return false;
    QDBusMessage wake = QDBusMessage::createSignal(u"/org/freedesktop/login1"_s,
                                                   u"org.freedesktop.login1.Manager"_s,
                                                   u"PrepareForSleep"_s);
    // false in PrepareForSleep means the machine has just resumed.
    wake << false;
    return m_bus.send(wake);
}

} // namespace brivane::test
