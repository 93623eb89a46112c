#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <QVariantMap>

namespace brivane::test {

// A desktop notification service for tests, on the session bus of the test
// run (a private one): it records the Notify and CloseNotification calls
// and plays the user by invoking actions. It uses a bus connection of its
// own, as another process would. It can also speak for logind and announce
// a wake from sleep.
class NotificationServer : public QObject
{
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.Notifications")

public:
    struct Notice
    {
        uint id = 0;
        QString appName;
        QString summary;
        QString body;
        QStringList actions;
        QVariantMap hints;
        int expireTimeout = 0;
    };

    NotificationServer();
    ~NotificationServer() override;
    Q_DISABLE_COPY_MOVE(NotificationServer)

    // Whether the test run has a session bus at all.
    static bool busAvailable();
    // Takes (or gives up) the service's name on the bus.
    bool start();
    void stop();

    const QList<Notice>& notices() const { return m_notices; }
    const QList<uint>& closedByClient() const { return m_closed; }
    // The user clicks an action: ActionInvoked, then the notification closes
    // as a real server closes it (reason 2, dismissed).
    void invokeAction(uint id, const QString& key);
    // logind's PrepareForSleep(false) on this bus.
    bool announceWake();

public Q_SLOTS:
    uint Notify(const QString& appName, uint replacesId, const QString& appIcon, const QString& summary,
                const QString& body, const QStringList& actions, const QVariantMap& hints, int expireTimeout);
    void CloseNotification(uint id);
    QStringList GetCapabilities();

Q_SIGNALS:
    void ActionInvoked(uint id, const QString& actionKey);
    void NotificationClosed(uint id, uint reason);

private:
    QDBusConnection m_bus;
    QList<Notice> m_notices;
    QList<uint> m_closed;
    uint m_nextId = 1;
};

} // namespace brivane::test
