/*
 * Subscribes to logind's PrepareForSleep signal on the system bus, or on a bus given earlier
 * through setBusOverride, and emits woke() only when the signal carries false. The constructor
 * reads the override once, so it must be set before construction.
 */
#include "platform/widgets/SleepWatch.h"

using namespace Qt::StringLiterals;

namespace brivane::platform {

namespace {

std::optional<QDBusConnection>& busOverride()
{
    // A function-local static, so one override is shared by every instance and lives until the
    // program ends.
    static std::optional<QDBusConnection> bus;
    return bus;
}

} // namespace

SleepWatch::SleepWatch(QObject* parent) : QObject(parent)
{
    QDBusConnection bus = busOverride().value_or(QDBusConnection::systemBus());
    // Without a connected bus nothing is subscribed, and woke() never fires for this instance.
    if (!bus.isConnected())
        return;
    bus.connect(u"org.freedesktop.login1"_s, u"/org/freedesktop/login1"_s,
                u"org.freedesktop.login1.Manager"_s, u"PrepareForSleep"_s, this,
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
