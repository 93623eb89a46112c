#pragma once

#include <QDBusConnection>
#include <QObject>
#include <optional>

namespace brivane::platform {

// Tells when the machine wakes from sleep: logind's PrepareForSleep(false)
// on the system bus. Where there is no system bus or no logind nothing is
// heard, and the alarm clock notices the leap of its clock by itself.
class SleepWatch : public QObject
{
    Q_OBJECT

public:
    explicit SleepWatch(QObject* parent = nullptr);

    // Testing: listen on another bus than the system bus.
    static void setBusOverride(std::optional<QDBusConnection> bus);

Q_SIGNALS:
    void woke();

private Q_SLOTS:
    void onPrepareForSleep(bool sleeping);
};

} // namespace brivane::platform
