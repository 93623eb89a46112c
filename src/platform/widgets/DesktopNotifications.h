#pragma once

#include <QDBusConnection>
#include <QList>
#include <QObject>
#include <QStringList>
#include <functional>
#include <optional>

namespace brivane::platform {

// What the desktop's notification service is asked to show.
struct DesktopNotice
{
    QString summary;
    QString body;        // plain text; escaped when the service reads markup
    QStringList actions; // key, label, key, label, ...
    bool critical = false;
    int expireMilliseconds = 0; // 0 stays until dismissed
};

// The desktop's notification service (org.freedesktop.Notifications) on the
// session bus: sends notices with actions, withdraws them and reports the
// actions the user invokes. Every call to the service is asynchronous, so a
// slow or hanging service never blocks the window; a failed call is reported
// to the caller, who then shows the program's own popup.
class DesktopNotifications : public QObject
{
    Q_OBJECT

public:
    explicit DesktopNotifications(QObject* parent = nullptr);

    // Whether a notification service holds its name on the session bus now.
    bool isAvailable() const;
    // Sends a notice; `answered` receives the service's id, or nothing when
    // the call failed.
    void send(const DesktopNotice& notice, std::function<void(std::optional<uint>)> answered);
    void close(uint id);

Q_SIGNALS:
    void actionInvoked(uint id, const QString& key);
    void closed(uint id);

private Q_SLOTS:
    void onActionInvoked(uint id, const QString& key);
    void onClosed(uint id, uint reason);

private:
    struct Waiting
    {
        DesktopNotice notice;
        std::function<void(std::optional<uint>)> answered;
    };
    void sendWaiting();

    QDBusConnection m_bus;
    bool m_connected = false;
    bool m_capabilitiesAsked = false;
    bool m_capabilitiesKnown = false;
    bool m_bodyMarkup = false;
    QList<Waiting> m_waiting;
};

} // namespace brivane::platform
