#include "shell/panel/PanelController.h"

#include "launcher/look/Easing.h"
#include "platform/session/ProcessMemory.h"
#include "platform/x11/StartupActivation.h"
#include "shell/ShellStoreLink.h"
#include "platform/x11/SessionType.h"
#include "shell/input/FocusLossWatch.h"
#include "shell/input/GlobalInputMonitors.h"
#include "shell/input/LocalEscapeMonitor.h"
#include "shell/panel/PanelPlacement.h"
#include "shell/panel/PanelWindowKind.h"
#include "shell/panel/WrenhollowPanel.h"
#include "shell/windows/AppIcon.h"
#include "shell/windows/WindowTrace.h"
#include "shell/windows/WindowsOverLauncher.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cmath>
#include <utility>

namespace {
// When the launcher has finished showing or hiding and why it stayed, for tests and bug
// reports; off unless QT_LOGGING_RULES asks for "wrenhollow.panel.debug=true".
Q_LOGGING_CATEGORY(lcPanel, "wrenhollow.panel", QtInfoMsg)

constexpr double kShowFade = 0.5;
constexpr double kDismissFade = 0.38;
constexpr double kListChangeSlide = 0.05;
} // namespace

PanelController::PanelController(QObject *parent) : QObject(parent)
{
    m_clock.start();
    m_escapeLocalMonitor = new LocalEscapeMonitor(this);
    m_windowsOverLauncher = new WindowsOverLauncher([this] { return static_cast<QWidget *>(m_launcherPanel); }, this);
    new WindowTrace([this] { return static_cast<QWidget *>(m_launcherPanel); }, this);
    connect(m_escapeLocalMonitor, &LocalEscapeMonitor::escapePressed, this,
            [this] { QTimer::singleShot(0, this, &PanelController::dismissOrBack); });
    m_focusLoss = new FocusLossWatch(this);
    connect(m_focusLoss, &FocusLossWatch::focusMovedAway, this, [this] {
        qCDebug(lcPanel) << "the focus moved to another program";
        outsideClickSeen();
    });
}

PanelController::~PanelController()
{
    removeDismissMonitors();
    delete m_launcherPanel;
}

double PanelController::currentRingOuterRadius()
{
    return ShellStoreLink::ringOuterRadius();
}

void PanelController::buildPanel()
{
    const double side = PanelPlacement::panelSide(ShellStoreLink::launcherScale());
    QPointer<PanelController> self(this);
    QWidget *content = ShellStoreLink::makeLauncherContent([self] {
        if (self)
            self->dismissLauncher();
    });
    auto *panel = new WrenhollowPanel(&PanelController::currentRingOuterRadius, content);
    // The panel passes by the window manager and no taskbar lists it.
    panel->setWindowIcon(AppIcon::blank());
    panel->resize(int(std::lround(side)), int(std::lround(side)));
    panel->setWindowOpacity(0.0);
    m_launcherPanel = panel;
}

void PanelController::giveWindowsTheAppIcon()
{
    // Set once the panel's window exists: a window made without an icon of its own takes the
    // application's at once and draws it at several sizes, and the panel needs none. Windows
    // made before (a first-start language window) take it now.
    if (m_appIconGiven)
        return;
    m_appIconGiven = true;
    QApplication::setWindowIcon(AppIcon::icon());
}

void PanelController::prepareFirstShow()
{
    // A panel shown already has made its pictures on screen.
    if (m_showHideGeneration > 0)
        return;
    if (!m_launcherPanel) {
        buildPanel();
        m_launcherPanel->winId();
    }
    giveWindowsTheAppIcon();
    QScreen *screen = pointerScreen();
    if (!screen)
        return;
    fitPanelTo(screen);
    // For the screen it will most likely show on, at that screen's pixel ratio; a show
    // elsewhere only paints again what differs there.
    if (QWindow *window = m_launcherPanel->windowHandle(); window && window->screen() != screen)
        window->setScreen(screen);
    m_launcherPanel->prepareNativeWindow();
}

QScreen *PanelController::pointerScreen()
{
    // Where the pointer is is a question to the display, which a start that shows the launcher
    // would wait for: with a single screen the answer is known.
    if (const QList<QScreen *> screens = QGuiApplication::screens(); screens.size() == 1)
        return screens.first();
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

void PanelController::fitPanelTo(QScreen *screen)
{
    const double s = ShellStoreLink::launcherScale();
    ShellStoreLink::setLauncherMaxRadius(PanelPlacement::launcherMaxRadius(screen->availableGeometry().height(), s));
    const int side = int(std::lround(PanelPlacement::panelSide(s)));
    m_launcherPanel->resize(side, side);
}

bool PanelController::isLauncherVisible() const
{
    return m_launcherPanel && m_launcherPanel->isVisible();
}

WrenhollowPanel *PanelController::launcherPanel() const
{
    return m_launcherPanel;
}

bool PanelController::isLauncherPanelLowered() const
{
    return m_windowsOverLauncher->panelLowered();
}

void PanelController::setActivationToken(const QByteArray &token)
{
    m_activationToken = token;
}

void PanelController::toggleLauncher(LaunchSource source)
{
    if (isLauncherVisible())
        dismissLauncher();
    else
        showLauncher(source);
}

void PanelController::showLauncher(LaunchSource source)
{
    if (!m_launcherPanel)
        buildPanel();
    qCDebug(lcPanel) << "show";
    ++m_showHideGeneration;
    WrenhollowPanel *panel = m_launcherPanel;
    // Shown again during its fade-out: it may still have the focus, and no new one comes.
    m_launcherKeptFocus = panel->isVisible() && panel->windowHandle() && qGuiApp->focusWindow() == panel->windowHandle();
    m_lastLaunchSource = source;
    ShellStoreLink::clearOpenGroup();
    resetAutoDismissSuspension();
    Q_EMIT launcherWillShow();
    ShellStoreLink::announceWillShow();

    if (QScreen *screen = pointerScreen()) {
        const QRectF frame = screen->geometry();
        const QRectF visible = screen->availableGeometry();
        fitPanelTo(screen);
        const QSizeF size = panel->size();
        QPointF origin;
        if (source == LaunchSource::HotCorner) {
            const ShellStoreLink::Corner corner = ShellStoreLink::hotCorner();
            origin = PanelPlacement::hotCornerOrigin(frame, visible, corner.isRight, corner.isTop,
                                                     currentRingOuterRadius(), size);
        } else {
            origin = PanelPlacement::centredOrigin(frame, size);
        }
        panel->move(origin.toPoint());
    }
    panel->stopAnimations();
    panel->setWindowOpacity(0.0);
    PanelWindowKind::keepOutOfWindowLists(panel);
    // What the desktop gave the start that asked for this show, for the window manager.
    const QByteArray activationToken = std::exchange(m_activationToken, QByteArray());
    const bool managed = PanelWindowKind::managedByWindowManager();
    if (managed && !panel->isVisible())
        StartupActivation::setStartupId(quint32(panel->winId()), activationToken);
    panel->show();
    // Mapped now. The rest of a start and the window's new buffer come before its first
    // frame: the buffer's memory is mapped in and the launcher readies that frame's pictures
    // meanwhile.
    panel->readyWindowBuffer();
    ShellStoreLink::launcherShowing(panel->content());
    giveWindowsTheAppIcon();
    panel->raise();
    panel->activateWindow();
    if (managed)
        StartupActivation::requestFocus(quint32(panel->winId()), activationToken);
    if (QWidget *content = panel->content())
        content->setFocus(Qt::ActiveWindowFocusReason);
    panel->fadeTo(1.0, kShowFade, Easing::easeOut(), [] {
        qCDebug(lcPanel) << "shown";
        ShellStoreLink::launcherShown();
    });
    installDismissMonitors();
    m_windowsOverLauncher->launcherShown();
    panel->sendToDisplay();
}

void PanelController::dismissLauncher()
{
    hideLauncher(kDismissFade);
}

void PanelController::hideLauncher(double duration)
{
    qCDebug(lcPanel) << "hide";
    resetAutoDismissSuspension();
    removeDismissMonitors();
    m_windowsOverLauncher->launcherHiding();
    Q_EMIT launcherWillHide(duration);
    ShellStoreLink::announceWillHide(duration);
    const quint64 generation = ++m_showHideGeneration;
    auto complete = [this, generation] {
        // A show that came during the fade owns the panel now: leave it and its group alone.
        if (generation != m_showHideGeneration)
            return;
        if (m_launcherPanel)
            m_launcherPanel->hide();
        ShellStoreLink::clearOpenGroup();
        qCDebug(lcPanel) << "hidden";
        // The show and hide animations work on large temporary pictures.
        QTimer::singleShot(0, this, [] { ProcessMemory::returnFreedPages(); });
    };
    if (m_launcherPanel)
        m_launcherPanel->fadeTo(0.0, duration, Easing::easeIn(), complete);
    else
        QTimer::singleShot(0, this, complete);
}

QScreen *PanelController::panelScreen() const
{
    if (m_launcherPanel) {
        if (QScreen *s = QGuiApplication::screenAt(m_launcherPanel->geometry().center()))
            return s;
        if (QScreen *s = m_launcherPanel->screen())
            return s;
    }
    return QGuiApplication::primaryScreen();
}

void PanelController::launcherScaleChanged()
{
    if (!isLauncherVisible())
        return;
    QScreen *screen = panelScreen();
    if (!screen)
        return;
    WrenhollowPanel *panel = m_launcherPanel;
    const double s = ShellStoreLink::launcherScale();
    ShellStoreLink::setLauncherMaxRadius(
        PanelPlacement::launcherMaxRadius(screen->availableGeometry().height(), s));
    const int side = int(std::lround(PanelPlacement::panelSide(s)));
    const QPointF centre = QRectF(panel->geometry()).center();
    const QPointF proposed(centre.x() - side / 2.0, centre.y() - side / 2.0);
    const QPointF origin = PanelPlacement::clampedOrigin(proposed, screen->availableGeometry(),
                                                         currentRingOuterRadius(), QSizeF(side, side));
    panel->setGeometry(QRect(origin.toPoint(), QSize(side, side)));
    panel->updateRingMask();
}

void PanelController::adjustPanelForListChange()
{
    if (!isLauncherVisible())
        return;
    m_launcherPanel->updateRingMask();
    if (m_lastLaunchSource != LaunchSource::HotCorner)
        return;
    QScreen *screen = panelScreen();
    if (!screen)
        return;
    WrenhollowPanel *panel = m_launcherPanel;
    const QPoint origin = PanelPlacement::clampedOrigin(panel->pos(), screen->availableGeometry(),
                                                       currentRingOuterRadius(), panel->size())
                              .toPoint();
    if (origin == panel->pos())
        return;
    panel->slideTo(origin, kListChangeSlide, Easing::easeInOut());
}

// --- Auto-dismiss ---------------------------------------------------------------------------

void PanelController::setGlobalInput(GlobalInputMonitors *input)
{
    m_globalInput = input;
}

void PanelController::setSuspendAutoDismiss(bool suspend)
{
    if (suspend)
        ++m_autoDismissSuspenders;
    else
        releaseSuspension();
}

void PanelController::releaseSuspension()
{
    // A click is judged by the suspensions held when it happened. The click outside that
    // closes a popover reaches the popover and the outside-click monitor on two connections
    // in either order: the monitor reads it before the popover's hold ends.
    if (m_autoDismissSuspenders == 1 && m_monitorsInstalled && m_globalInput)
        m_globalInput->catchUp();
    m_autoDismissSuspenders = std::max(0, m_autoDismissSuspenders - 1);
}

void PanelController::resetAutoDismissSuspension()
{
    m_autoDismissSuspenders = 0;
}

void PanelController::installDismissMonitors()
{
    // Never two sets at once: a show during a fade-out finds the earlier ones gone already,
    // but a second show in a row must not stack them either.
    removeDismissMonitors();
    m_escapeLocalMonitor->install();
    // Without a global view of the pointer, the focus leaving us is the outside click.
    if (isWayland())
        m_focusLoss->start(m_launcherKeptFocus);
    m_monitorsInstalled = true;
    Q_EMIT dismissMonitorsStarted();
}

void PanelController::removeDismissMonitors()
{
    m_escapeLocalMonitor->remove();
    m_focusLoss->stop();
    if (!m_monitorsInstalled)
        return;
    m_monitorsInstalled = false;
    Q_EMIT dismissMonitorsStopped();
}

void PanelController::outsideClickSeen()
{
    if (!m_monitorsInstalled)
        return;
    if (m_autoDismissSuspenders > 0) {
        qCDebug(lcPanel) << "kept open (outside click)";
        return;
    }
    m_trayClickGuard.dismissedFromOutside(m_clock.elapsed());
    QTimer::singleShot(0, this, &PanelController::dismissLauncher);
}

void PanelController::globalEscapeSeen()
{
    if (!m_monitorsInstalled)
        return;
    QTimer::singleShot(0, this, &PanelController::dismissOrBack);
}

void PanelController::dismissOrBack()
{
    if (m_autoDismissSuspenders > 0) {
        qCDebug(lcPanel) << "kept open (escape)";
        return;
    }
    if (ShellStoreLink::closeOpenGroup())
        return;
    dismissLauncher();
}

// --- The tray -------------------------------------------------------------------------------

void PanelController::pointerPressSeen()
{
    m_trayClickGuard.pressSeen();
}

void PanelController::toggleFromTray()
{
    // The press on the tray may just have dismissed the launcher as a click outside it. The
    // presses the tray saw before telling us are known first.
    if (m_globalInput)
        m_globalInput->catchUp();
    if (m_trayClickGuard.shouldToggle(isLauncherVisible(), m_clock.elapsed()))
        toggleLauncher(LaunchSource::Centered);
    else
        qCDebug(lcPanel) << "tray click ignored (its press closed the launcher)";
}
