/*
 * Judges the session from environment variables alone, so it can answer before the application
 * object exists; an empty variable counts as unset.
 */
#include "shell/DisplaySession.h"

#include <QByteArray>
#include <QString>

bool DisplaySession::isWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

void DisplaySession::preferXcbOnWayland()
{
    if (isWayland() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
