/*
 * Judges from environment variables which display the program will use and whether it can start
 * there. preferXcbOnWayland() may set QT_QPA_PLATFORM, which the other two functions read, so it
 * belongs before them and before the application object, when Qt picks its platform.
 */
#include "shell/input/DisplaySession.h"

#include "platform/x11/SessionType.h"

namespace {
QString chosenPlatform()
{
    return qEnvironmentVariable("QT_QPA_PLATFORM");
}
} // namespace

void DisplaySession::preferXcbOnWayland()
{
    // A platform the user chose is kept, and without DISPLAY there is no X server to prefer.
    if (isWayland() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}

bool DisplaySession::needsXServer()
{
    const QString platform = chosenPlatform();
    return platform.startsWith(QLatin1String("xcb"))
        || (platform.isEmpty() && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"));
}

QString DisplaySession::displayProblem(bool xServerAnswers)
{
    const QString platform = chosenPlatform();
    // Other platforms, such as "offscreen", need neither display.
    if (!platform.isEmpty() && !platform.startsWith(QLatin1String("xcb")) && !platform.startsWith(QLatin1String("wayland")))
        return {};
    const bool hasX = !qEnvironmentVariableIsEmpty("DISPLAY");
    if (!hasX && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        return QStringLiteral("needs a graphical session: neither DISPLAY nor WAYLAND_DISPLAY is set.");
    // Qt would try X here, and end the program if the server does not answer.
    if (needsXServer()) {
        // Reached when xcb is chosen but only WAYLAND_DISPLAY is set.
        if (!hasX)
            return QStringLiteral("needs an X display for the xcb platform, but DISPLAY is not set.");
        if (!xServerAnswers)
            return QStringLiteral("cannot open the X display that DISPLAY names (\"%1\").").arg(qEnvironmentVariable("DISPLAY"));
    }
    return {};
}
