/*
 * Reads the environment at each call; an empty WAYLAND_DISPLAY counts as unset.
 */
#include "platform/x11/SessionType.h"

#include <QString>

bool isWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}
