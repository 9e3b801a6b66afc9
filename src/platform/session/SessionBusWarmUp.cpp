/*
 * Makes one sessionBus() call and drops the handle; Qt keeps the connection.
 */
#include "platform/session/SessionBusWarmUp.h"

#include <QDBusConnection>

std::jthread SessionBusWarmUp::start()
{
    return std::jthread([] { QDBusConnection::sessionBus(); });
}
