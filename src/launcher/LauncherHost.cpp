/*
 * Keeps one unowned pointer to the registered host; destroying a replaced host leaves its
 * successor registered.
 */
#include "launcher/LauncherHost.h"

namespace {
LauncherHost *registered = nullptr;
}

LauncherHost::~LauncherHost()
{
    if (registered == this)
        registered = nullptr;
}

LauncherHost *LauncherHost::shared() { return registered; }

void LauncherHost::setShared(LauncherHost *host) { registered = host; }
