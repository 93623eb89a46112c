/*
 * Talks to the desktop notification service on the session bus without ever blocking on it. send()
 * queues each notice with its callback. The first queued notice triggers one asynchronous
 * GetCapabilities call, whose answer decides whether bodies are escaped for markup. sendWaiting()
 * then sends the whole queue as Notify calls, and each call's answer goes to its own callback. The
 * constructor subscribes to the service's ActionInvoked and NotificationClosed signals, which the
 * private slots re-emit as this object's own signals.
 */
#include "platform/widgets/DesktopNotifications.h"

#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusReply>
#include <QGuiApplication>
#include <QVariantMap>

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {

const QString kService = u"org.freedesktop.Notifications"_s;
const QString kPath = u"/org/freedesktop/Notifications"_s;
const QString kInterface = u"org.freedesktop.Notifications"_s;

QDBusMessage call(const QString& method)
{
    return QDBusMessage::createMethodCall(kService, kPath, kInterface, method);
}

} // namespace

DesktopNotifications::DesktopNotifications(QObject* parent)
    : QObject(parent), m_bus(QDBusConnection::sessionBus())
{
    // Without a session bus no signals are subscribed, send() answers every notice at once with
    // nothing, and close() does nothing.
    m_connected = m_bus.isConnected();
    if (!m_connected)
        return;
    m_bus.connect(kService, kPath, kInterface, u"ActionInvoked"_s, this,
                  SLOT(onActionInvoked(uint, QString)));
    m_bus.connect(kService, kPath, kInterface, u"NotificationClosed"_s, this,
                  SLOT(onClosed(uint, uint)));
}

bool DesktopNotifications::isAvailable() const
{
    if (!m_connected || !m_bus.interface())
        return false;
    // The bus daemon is asked whether any connection owns the service name; a failed query counts
    // as unavailable.
    const QDBusReply<bool> owned = m_bus.interface()->isServiceRegistered(kService);
    return owned.isValid() && owned.value();
}

void DesktopNotifications::send(const DesktopNotice& notice,
                                std::function<void(std::optional<uint>)> answered)
{
    if (!m_connected) {
        answered(std::nullopt);
        return;
    }
    m_waiting.append({notice, std::move(answered)});
    // Once the capabilities are known, the queue (just this notice) goes out at once.
    if (m_capabilitiesKnown) {
        sendWaiting();
        return;
    }
    // Whether the body may carry markup decides how it is written: the
    // first notice waits for the service's capabilities.
    if (m_capabilitiesAsked)
        return;
    // Only one capabilities query is outstanding at a time; notices sent meanwhile just join the
    // queue its answer will flush.
    m_capabilitiesAsked = true;
    auto* watcher =
        new QDBusPendingCallWatcher(m_bus.asyncCall(call(u"GetCapabilities"_s)), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher* finished) {
        const QDBusPendingReply<QStringList> reply = *finished;
        finished->deleteLater();
        m_capabilitiesAsked = false;
        // A failed query leaves the capabilities unknown, so the queue is still sent with plain
        // bodies and the next send() asks again.
        m_capabilitiesKnown = reply.isValid();
        m_bodyMarkup = reply.isValid() && reply.value().contains(u"body-markup"_s);
        sendWaiting();
    });
}

void DesktopNotifications::sendWaiting()
{
    // The queue is taken out whole, so each waiting notice is sent once and the member list is
    // left empty.
    const QList<Waiting> waiting = std::exchange(m_waiting, {});
    for (const Waiting& item : waiting) {
        const DesktopNotice& notice = item.notice;
        QVariantMap hints;
        // The notification spec gives urgency as a byte: 1 is normal, 2 is critical.
        hints.insert(u"urgency"_s, QVariant::fromValue(uchar(notice.critical ? 2 : 1)));
        // The menu entry names the program and its icon, which has the same name.
        const QString entry = QGuiApplication::desktopFileName();
        if (!entry.isEmpty())
            hints.insert(u"desktop-entry"_s, entry);
        QDBusMessage message = call(u"Notify"_s);
        // Notify takes, in order, the application name, the id to replace (0 for a new notice),
        // the icon (here the desktop entry name), summary, body, actions, hints and expiry time.
        // With markup support the body is HTML-escaped, so "a < b" shows literally rather than as
        // a tag.
        message << u"Brivane Organizer"_s << uint(0) << entry
                << notice.summary << (m_bodyMarkup ? notice.body.toHtmlEscaped() : notice.body)
                << notice.actions << hints << notice.expireMilliseconds;
        auto* watcher = new QDBusPendingCallWatcher(m_bus.asyncCall(message), this);
        connect(watcher, &QDBusPendingCallWatcher::finished, this,
                [answered = item.answered](QDBusPendingCallWatcher* finished) {
                    const QDBusPendingReply<uint> reply = *finished;
                    finished->deleteLater();
                    answered(reply.isValid() ? std::optional<uint>(reply.value()) : std::nullopt);
                });
    }
}

void DesktopNotifications::close(uint id)
{
    if (!m_connected)
        return;
    QDBusMessage message = call(u"CloseNotification"_s);
    message << id;
    // This call has no watcher, so a failure to close goes unreported.
    m_bus.asyncCall(message);
}

void DesktopNotifications::onActionInvoked(uint id, const QString& key)
{
    Q_EMIT actionInvoked(id, key);
}

void DesktopNotifications::onClosed(uint id, uint)
{
    // The close reason is dropped; listeners learn only which notice went.
    Q_EMIT closed(id);
}

} // namespace brivane::platform
