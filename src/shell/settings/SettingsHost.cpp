/*
 * Keeps the registered host as an unowned pointer, which that host's destructor clears again.
 */
#include "shell/settings/SettingsHost.h"

namespace {
SettingsHost *registered = nullptr;
}

SettingsHost::~SettingsHost()
{
    if (registered == this)
        registered = nullptr;
}

SettingsHost *SettingsHost::shared() { return registered; }

void SettingsHost::setShared(SettingsHost *host) { registered = host; }
