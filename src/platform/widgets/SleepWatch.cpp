#include "platform/widgets/SleepWatch.h"

namespace brivane::platform {

namespace {

std::optional<QDBusConnection>& busOverride()
{
    static std::optional<QDBusConnection> bus;
    return bus;
}

} // namespace

SleepWatch::SleepWatch(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = busOverride().value_or(QDBusConnection::systemBus());
    if (!bus.isConnected())
        return;
    bus.connect(QStringLiteral("org.freedesktop.login1"), QStringLiteral("/org/freedesktop/login1"),
                QStringLiteral("org.freedesktop.login1.Manager"), QStringLiteral("PrepareForSleep"), this,
                SLOT(onPrepareForSleep(bool)));
}

void SleepWatch::setBusOverride(std::optional<QDBusConnection> bus)
{
    busOverride() = std::move(bus);
}

void SleepWatch::onPrepareForSleep(bool sleeping)
{
    if (!sleeping)
        Q_EMIT woke();
}

} // namespace brivane::platform
