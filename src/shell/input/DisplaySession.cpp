#include "shell/input/DisplaySession.h"

#include "platform/x11/XcbConnection.h"

#include <QByteArray>

#include <xcb/xcb.h>

bool DisplaySession::isWayland()
{
    return !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariable("XDG_SESSION_TYPE").compare(QLatin1String("wayland"), Qt::CaseInsensitive) == 0;
}

void DisplaySession::preferXcbOnWayland()
{
    if (isWayland() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

QString DisplaySession::displayProblem()
{
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const bool x11 = platform.startsWith(QLatin1String("xcb"));
    if (!platform.isEmpty() && !x11 && !platform.startsWith(QLatin1String("wayland")))
        return {};
    const bool hasX = !qEnvironmentVariableIsEmpty("DISPLAY");
    const bool hasWayland = !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    if (!hasX && !hasWayland)
        return QStringLiteral("needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.");
    // Qt would try X here, and end the program if the server does not answer.
    if (x11 || (platform.isEmpty() && !hasWayland)) {
        if (!hasX)
            return QStringLiteral("needs an X display for the xcb platform, but DISPLAY is not set.");
        int screenNumber = 0;
        xcb_connection_t *connection = xcb_connect(nullptr, &screenNumber);
        if (xcb_connection_has_error(connection)) {
            xcb_disconnect(connection);
            return QStringLiteral("cannot open the X display that DISPLAY names (\"%1\").").arg(qEnvironmentVariable("DISPLAY"));
        }
        // The program's own connection, next to Qt's, for its global input and the compositor.
        XcbConnection::keepForShared(connection, screenNumber);
    }
    return {};
}
