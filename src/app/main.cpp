#include "shell/AppDelegate.h"
#include "shell/DisplaySession.h"
#include "shell/SingleInstance.h"

#include <QApplication>
#include <QNetworkProxyFactory>
#include <QTimer>
#include <cstdio>

int main(int argc, char *argv[])
{
    DisplaySession::preferXcbOnWayland();

    // A second start only asks the running program to show or hide the launcher.
    SingleInstance instance;
    if (!instance.becomePrimary()) {
        if (instance.sendToPrimary(QStringLiteral("toggle")))
            return 0;
        std::fputs("[Wrenhollow] Another instance holds the lock but does not answer.\n", stderr);
        return 1;
    }

    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Wrenhollow"));
    QApplication::setOrganizationName(QStringLiteral("Wrenhollow"));
    QApplication::setDesktopFileName(QStringLiteral("org.wrenhollow.Wrenhollow"));
    // Closing a window never ends the program; it lives on in the tray.
    QApplication::setQuitOnLastWindowClosed(false);
    // Update checks and site icons go through the desktop's proxy settings, like other programs.
    QNetworkProxyFactory::setUseSystemConfiguration(true);

    AppDelegate delegate;
    if (!instance.listen())
        std::fputs("[Wrenhollow] Could not listen for requests from later starts.\n", stderr);
    QObject::connect(&instance, &SingleInstance::toggleRequested, &delegate,
                     [&delegate] { delegate.toggleLauncher(); });
    QTimer::singleShot(0, &delegate, &AppDelegate::applicationDidFinishLaunching);
    return app.exec();
}
