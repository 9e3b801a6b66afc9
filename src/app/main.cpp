#include "platform/desktop/ApplicationIndexWarmUp.h"
#include "platform/session/FontWarmUp.h"
#include "platform/session/SessionBusWarmUp.h"
#include "platform/x11/XcbConnection.h"
#include "shell/AppDelegate.h"
#include "shell/windows/AppIcon.h"
#include "shell/input/DisplaySession.h"
#include "shell/settings/LoginItemSetting.h"
#include "shell/SingleInstance.h"
#include "shell/StartRequest.h"
#include "shell/StartupPlan.h"

#include <QApplication>
#include <QTimer>
#include <csignal>
#include <cstdio>

namespace {
void printLine(std::FILE *stream, const QString &line)
{
    std::fputs(qPrintable(line + QLatin1Char('\n')), stream);
}
} // namespace

int main(int argc, char *argv[])
{
    // Started from a desktop entry or a terminal that has since closed, the program may outlive
    // the pipe its output went to; a warning written there must not end it.
    std::signal(SIGPIPE, SIG_IGN);
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const CommandLine command = CommandLine::parse(arguments);
    if (command.outcome == CommandLine::Outcome::help) {
        printLine(stdout, CommandLine::usage());
        return 0;
    }
    if (command.outcome == CommandLine::Outcome::invalid) {
        printLine(stderr, CommandLine::usage());
        return 2;
    }

    DisplaySession::preferXcbOnWayland();

    // A later start only hands its request to the running program.
    SingleInstance instance;
    if (!instance.becomePrimary()) {
        // Nothing shared is used in place of a private folder: anyone could take it first.
        if (!instance.problem().isEmpty()) {
            printLine(stderr, QStringLiteral("[Wrenhollow] ") + instance.problem());
            return 1;
        }
        if (instance.sendToPrimary(command.request, 3000, activationTokenFromEnvironment()))
            return 0;
        std::fputs("[Wrenhollow] Another instance holds the lock but does not answer.\n", stderr);
        return 1;
    }
    // Nothing runs that could be ended.
    if (command.request == StartRequest::quit)
        return 0;
    // From here on the system holds what later starts send, until start-up takes it up below.
    instance.bindSocket();
    // The program's own X connection, next to Qt's, for its global input and the compositor:
    // made now, it tells whether the X server answers, and its set-up is on hand later.
    XcbEarlyConnection x11 = DisplaySession::needsXServer() ? XcbEarlyConnection::open() : XcbEarlyConnection{};
    // Without a display Qt would abort; say what is missing instead.
    if (const QString problem = DisplaySession::displayProblem(x11.isOpen()); !problem.isEmpty()) {
        printLine(stderr, QStringLiteral("[Wrenhollow] ") + problem);
        return 1;
    }
    XcbConnection::keepForShared(std::move(x11));

    // The applications and the fonts are readied on threads of their own for the launcher's
    // first frame. A later start already waiting most likely asks for the launcher: they start
    // now, alongside the application object's making. Else they wait until the launcher is
    // asked for, or start-up is done: alongside it, they slowed it more than they saved.
    std::jthread applications;
    FontWarmUp fonts;
    if (instance.callerWaiting()) {
        applications = ApplicationIndexWarmUp::start();
        fonts.readConfiguration();
    }
    QApplication app(argc, argv);
    const std::jthread sessionBus = SessionBusWarmUp::start();
    QApplication::setApplicationName(QStringLiteral("Wrenhollow"));
    QApplication::setOrganizationName(QStringLiteral("Wrenhollow"));
    QApplication::setDesktopFileName(AppIcon::id());
    LoginItemSetting::setInstallPrefix(QStringLiteral(WRENHOLLOW_INSTALL_PREFIX));
    // Closing a window never ends the program; it lives on in the tray.
    QApplication::setQuitOnLastWindowClosed(false);

    AppDelegate delegate;
    if (!instance.listen())
        std::fputs("[Wrenhollow] Could not listen for requests from later starts.\n", stderr);
    QObject::connect(&instance, &SingleInstance::activationTokenHeard, &delegate, &AppDelegate::setActivationToken);
    QObject::connect(&instance, &SingleInstance::requested, &delegate, &AppDelegate::handleStartRequest);
    // This start's own request, then those of later starts that came while it started: a
    // launcher asked for then shows before the event loop first turns, unless the first-start
    // language window comes first. A first start with no option only starts.
    QList<StartRequest> requests;
    if (command.request != StartRequest::toggle)
        requests << command.request;
    requests << instance.takeWaitingRequests();
    const StartupPlan plan = StartupPlan::make(std::move(requests));
    // What of the warm-ups has not started yet, and Qt's fonts.
    const auto warmUp = [&applications, &fonts] {
        if (!applications.joinable())
            applications = ApplicationIndexWarmUp::start();
        fonts.readFontList();
    };
    if (plan.launcherAtOnce)
        warmUp();
    delegate.applicationDidFinishLaunching(plan);
    if (!plan.launcherAtOnce)
        QTimer::singleShot(0, &app, warmUp);
    return app.exec();
}
