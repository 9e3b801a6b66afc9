#include "shell/AppDelegate.h"

#include "l10n/AppLanguage.h"
#include "l10n/L10n.h"
#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageRoot.h"
#include "model/AppState.h"
#include "preferences/Preferences.h"
#include "platform/session/AutostartEntry.h"
#include "platform/session/ProcessMemory.h"
#include "platform/x11/SessionType.h"
#include "platform/x11/StartupActivation.h"
#include "platform/session/TrayHostWatch.h"
#include "shell/windows/AboutView.h"
#include "shell/windows/AppIcon.h"
#include "shell/windows/AuxiliaryWindow.h"
#include "shell/tray/FeedbackMail.h"
#include "shell/tray/NoMailProgramAlert.h"
#include "shell/input/GlobalInputMonitors.h"
#include "shell/input/HotkeyInUseLink.h"
#include "shell/tray/StatusItem.h"
#include "shell/input/FocusLossWatch.h"
#include "launcher/look/Easing.h"
#include "launcher/manage/ManagePanelRules.h"
#include "shell/input/LocalEscapeMonitor.h"
#include "shell/dialogs/LauncherPicker.h"
#include "shell/settings/LoginItemSetting.h"
#include "shell/panel/PanelPlacement.h"
#include "shell/panel/PanelWindowKind.h"
#include "shell/settings/SettingsView.h"
#include "shell/dialogs/SettingsFileAlerts.h"
#include "shell/dialogs/ShellStoreLink.h"
#include "shell/windows/TaskbarPolicy.h"
#include "shell/updates/UpdateChecker.h"
#include "shell/windows/WindowsOverLauncher.h"
#include "shell/windows/WindowTrace.h"
#include "shell/panel/WrenhollowPanel.h"

#include <QApplication>
#include <QCoreApplication>
#include <QCursor>
#include <QDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <QWindow>

#include <cstdio>
#include <memory>
#include <utility>

namespace {
QPointer<AppDelegate> s_shared;

// When the program is ready for requests and when the launcher has finished showing or hiding,
// for tests and bug reports; off unless QT_LOGGING_RULES asks for "wrenhollow.panel.debug=true".
Q_LOGGING_CATEGORY(lcPanel, "wrenhollow.panel", QtInfoMsg)

constexpr double kShowFade = 0.5;
constexpr double kDismissFade = 0.38;
constexpr double kListChangeSlide = 0.05;
constexpr int kPrepareDelayMs = 250;
constexpr int kFirstFrameWaitMs = 100;

constexpr int kSettingsWidth = 440;
constexpr int kSettingsMinHeight = 200;
constexpr int kAboutWidth = 320;
constexpr int kAboutMinHeight = 220;
} // namespace

AppDelegate::AppDelegate(QObject *parent) : QObject(parent)
{
    m_clock.start();
    m_escapeLocalMonitor = new LocalEscapeMonitor(this);
    m_windowsOverLauncher = new WindowsOverLauncher([this] { return static_cast<QWidget *>(m_launcherPanel); }, this);
    new WindowTrace([this] { return static_cast<QWidget *>(m_launcherPanel); }, this);
    connect(m_escapeLocalMonitor, &LocalEscapeMonitor::escapePressed, this,
            [this] { QTimer::singleShot(0, this, &AppDelegate::dismissOrBack); });
    m_focusLoss = new FocusLossWatch(this);
    connect(m_focusLoss, &FocusLossWatch::focusMovedAway, this, &AppDelegate::outsideClickSeen);
}

AppDelegate::~AppDelegate()
{
    if (LauncherHost::shared() == this)
        LauncherHost::setShared(nullptr);
    removeDismissMonitors();
    delete m_settingsWindow;
    delete m_aboutWindow;
    delete m_languageWindow;
    delete m_launcherPanel;
}

AppDelegate *AppDelegate::shared()
{
    return s_shared.data();
}

bool AppDelegate::firstStartLanguageDue()
{
    if (!Preferences::storedBool(QStringLiteral("languageStepShown")).value_or(false)
        && !Preferences::storedString(QStringLiteral("appLanguage")).has_value())
        return true;
    return Preferences::storedBool(QStringLiteral("showLanguageStep")).value_or(false);
}


void AppDelegate::applicationDidFinishLaunching(QList<StartRequest> requests)
{
    s_shared = this;
    LauncherHost::setShared(this);
    const bool languageWindowDue = firstStartLanguageDue();
    AppLanguage::applyToFrameworks(L::language());
    ShellStoreLink::start();
    SettingsFileAlerts::follow(this);

    // Someone is waiting for the launcher: it comes first. Not before a first-start language
    // window, which would come up over it and take the keyboard. The tray, the global input
    // and the rest wait for its first frame: made before it, they would only delay it.
    if (!languageWindowDue && !requests.isEmpty() && requests.first() == StartRequest::toggle) {
        requests.removeFirst();
        showLauncher(LaunchSource::Centered);
        auto started = std::make_shared<bool>(false);
        auto startOnce = [this, started, requests] {
            if (!std::exchange(*started, true))
                startServices(false, requests);
        };
        if (m_launcherPanel)
            connect(m_launcherPanel, &WrenhollowPanel::framePainted, this, startOnce, Qt::SingleShotConnection);
        // A frame that never comes (the panel hidden again at once) does not keep them away.
        QTimer::singleShot(kFirstFrameWaitMs, this, startOnce);
    } else {
        startServices(languageWindowDue, requests);
    }

    ShellStoreLink::onActiveListChanged(this, [this] {
        // One more turn, so the ring has laid out the new list before the panel moves.
        QTimer::singleShot(0, this, &AppDelegate::adjustPanelForListChange);
    });
    // A little later, when a start that asks for the launcher at once has been served, the
    // panel is built and its pictures are painted, so that the first toggle only has to show
    // it; only then starts what a start does not need at all.
    QTimer::singleShot(kPrepareDelayMs, this, [this] {
        prepareFirstShow();
        QTimer::singleShot(0, this, [] {
            UpdateChecker::shared()->start();
            ProcessMemory::returnFreedPages();
        });
    });
}

// The global input monitors, the login item, the tray item, then what this start was asked
// beyond the launcher.
void AppDelegate::startServices(bool languageWindowDue, const QList<StartRequest> &requests)
{
    m_globalInput = new GlobalInputMonitors(this);
    connect(m_globalInput, &GlobalInputMonitors::pointerPressed, this, [this] { m_trayClickGuard.pressSeen(); });
    // The shortcut is grabbed again by itself when the keyboard layout changes.
    connect(m_globalInput, &GlobalInputMonitors::hotkeyStatusChanged, this,
            [](HotkeyStatus status) { HotkeyInUseLink::publish(status == HotkeyStatus::inUse); });
    registerHotkey();
    startHotCorner();
    syncLoginItem();
    // Last: the tray item's first questions go to the session bus, still being connected to
    // on another thread when start-up gets here.
    setMenuBarVisible(Preferences::boolValue(QStringLiteral("showInMenuBar"), true));
    connect(Preferences::notifier(), &PreferencesNotifier::changed, this, &AppDelegate::followPreference);

    if (languageWindowDue)
        showFirstLaunchLanguage();
    if (!requests.isEmpty()) {
        QTimer::singleShot(0, this, [this, requests] {
            for (const StartRequest request : requests)
                handleStartRequest(request);
        });
    }
    QTimer::singleShot(0, this, [] { qCDebug(lcPanel) << "ready"; });
}

// --- The first-start language window ---------------------------------------------------------

void AppDelegate::showFirstLaunchLanguage()
{
    // Shown once: quitting without confirming does not bring it back.
    Preferences::setBool(QStringLiteral("languageStepShown"), true);
    Preferences::remove(QStringLiteral("showLanguageStep"));

    delete m_languageWindow;
    auto *window = new QWidget(nullptr, Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint);
    window->setObjectName(QStringLiteral("LanguageWindow"));
    window->setWindowTitle(QStringLiteral("Wrenhollow"));
    auto *layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    QPointer<AppDelegate> self(this);
    layout->addWidget(new LanguageRoot([self] {
        return new FirstLaunchLanguageView(&ShellStoreLink::chooseFirstStartLanguage, [self] {
            if (!self || !self->m_languageWindow)
                return;
            self->m_languageWindow->close();
            self->m_languageWindow->deleteLater();
            self->m_languageWindow = nullptr;
        });
    }));
    window->resize(460, 260);
    window->adjustSize();
    if (QScreen *screen = pointerScreen()) {
        QRect frame = window->frameGeometry();
        frame.moveCenter(screen->availableGeometry().center());
        window->move(frame.topLeft());
    }
    TaskbarPolicy::apply(window);
    m_languageWindow = window;
    window->show();
    window->raise();
    window->activateWindow();
}

QWidget *AppDelegate::languageWindow() const
{
    return m_languageWindow;
}

// --- The launcher panel ---------------------------------------------------------------------

double AppDelegate::currentRingOuterRadius()
{
    return ShellStoreLink::ringOuterRadius();
}

// --- Settings and About windows -----------------------------------------------------------

AuxiliaryWindow *AppDelegate::ensureSettingsWindow()
{
    if (!m_settingsWindow) {
        auto *window = new AuxiliaryWindow([] { return new SettingsView(AppState::shared()); },
                                           Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint);
        window->setObjectName(LauncherHost::settingsWindowID);
        window->useDarkLook();
        window->fitToContent(kSettingsWidth, kSettingsMinHeight);
        window->centreOnScreen();
        m_settingsWindow = window;
    }
    return m_settingsWindow;
}

void AppDelegate::openSettings()
{
    AuxiliaryWindow *window = ensureSettingsWindow();
    window->setWindowTitle(QStringLiteral("Wrenhollow — ") + L::settings());
    window->present();
}

void AppDelegate::openSettingsKeepingLauncher()
{
    if (!isLauncherVisible()) {
        openSettings();
        return;
    }
    ++m_autoDismissSuspenders;
    openSettings();

    // Once, when this window closes: the suspension ends.
    QPointer<AppDelegate> self(this);
    auto once = std::make_shared<QMetaObject::Connection>();
    *once = connect(m_settingsWindow, &AuxiliaryWindow::willClose, this, [self, once] {
        QObject::disconnect(*once);
        if (self)
            self->m_autoDismissSuspenders = std::max(0, self->m_autoDismissSuspenders - 1);
    });
}

bool AppDelegate::toggleSettingsFromLauncher()
{
    if (m_settingsWindow && m_settingsWindow->isVisible()) {
        m_settingsWindow->close();
        return false;
    }
    openSettingsKeepingLauncher();
    return true;
}

void AppDelegate::openAbout()
{
    if (!m_aboutWindow) {
        auto *window = new AuxiliaryWindow([] { return new AboutView; }, Qt::WindowCloseButtonHint);
        window->setObjectName(QStringLiteral("AboutWindow"));
        window->useDarkLook();
        window->fitToContent(kAboutWidth, kAboutMinHeight);
        window->centreOnScreen();
        m_aboutWindow = window;
    }
    m_aboutWindow->setWindowTitle(L::aboutWrenhollow());
    m_aboutWindow->present();
}

QWidget *AppDelegate::settingsWindow() const
{
    return m_settingsWindow;
}

QWidget *AppDelegate::aboutWindow() const
{
    return m_aboutWindow;
}

bool AppDelegate::isLauncherPanelLowered() const
{
    return m_windowsOverLauncher->panelLowered();
}

// --- The add-items picker -------------------------------------------------------------------

void AppDelegate::launcherPick(LauncherAddKind kind)
{
    QPointer<AppDelegate> self(this);
    // Titled with where the chosen items go, as the manage panel's heading says it.
    const QString title = ManagePanelRules::contextLabel(*AppState::shared());
    const QList<QUrl> chosen = LauncherPicker::choose(kind, [title](QDialog *dialog) {
        dialog->setWindowTitle(title);
        TaskbarPolicy::apply(dialog);
    });
    if (!self)
        return;
    for (const QUrl &url : LauncherPicker::addable(kind, chosen))
        AppState::shared()->add(url);
}

QWidget *AppDelegate::buildPanelContent()
{
    return ShellStoreLink::makeLauncherContent([] {
        if (AppDelegate *d = AppDelegate::shared())
            d->hideLauncher(kDismissFade);
    });
}

void AppDelegate::buildPanel()
{
    const double side = PanelPlacement::panelSide(ShellStoreLink::launcherScale());
    auto *panel = new WrenhollowPanel(&AppDelegate::currentRingOuterRadius, buildPanelContent());
    // The panel passes by the window manager and no taskbar lists it.
    panel->setWindowIcon(AppIcon::blank());
    panel->resize(int(std::lround(side)), int(std::lround(side)));
    panel->setWindowOpacity(0.0);
    m_launcherPanel = panel;
}

void AppDelegate::giveWindowsTheAppIcon()
{
    // Set once the panel's window exists: a window made without an icon of its own takes the
    // application's at once and draws it at several sizes, and the panel needs none. Windows
    // made before (a first-start language window) take it now.
    if (m_appIconGiven)
        return;
    m_appIconGiven = true;
    QApplication::setWindowIcon(AppIcon::icon());
}

void AppDelegate::prepareFirstShow()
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

QScreen *AppDelegate::pointerScreen()
{
    // Where the pointer is is a question to the display, which a start that shows the launcher
    // would wait for: with a single screen the answer is known.
    if (const QList<QScreen *> screens = QGuiApplication::screens(); screens.size() == 1)
        return screens.first();
    QScreen *screen = QGuiApplication::screenAt(QCursor::pos());
    return screen ? screen : QGuiApplication::primaryScreen();
}

void AppDelegate::fitPanelTo(QScreen *screen)
{
    const double s = ShellStoreLink::launcherScale();
    ShellStoreLink::setLauncherMaxRadius(PanelPlacement::launcherMaxRadius(screen->availableGeometry().height(), s));
    const int side = int(std::lround(PanelPlacement::panelSide(s)));
    m_launcherPanel->resize(side, side);
}

bool AppDelegate::isLauncherVisible() const
{
    return m_launcherPanel && m_launcherPanel->isVisible();
}

void AppDelegate::toggleLauncher(LaunchSource source)
{
    if (isLauncherVisible())
        hideLauncher(kDismissFade);
    else
        showLauncher(source);
}

void AppDelegate::showLauncher(LaunchSource source)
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

void AppDelegate::hideLauncher(double duration)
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

QScreen *AppDelegate::panelScreen() const
{
    if (m_launcherPanel) {
        if (QScreen *s = QGuiApplication::screenAt(m_launcherPanel->geometry().center()))
            return s;
        if (QScreen *s = m_launcherPanel->screen())
            return s;
    }
    return QGuiApplication::primaryScreen();
}

void AppDelegate::launcherScaleChanged()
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

void AppDelegate::adjustPanelForListChange()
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

void AppDelegate::setSuspendAutoDismiss(bool suspend)
{
    m_autoDismissSuspenders = suspend ? m_autoDismissSuspenders + 1 : std::max(0, m_autoDismissSuspenders - 1);
}

void AppDelegate::resetAutoDismissSuspension()
{
    m_autoDismissSuspenders = 0;
}

void AppDelegate::installDismissMonitors()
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

void AppDelegate::removeDismissMonitors()
{
    m_escapeLocalMonitor->remove();
    m_focusLoss->stop();
    if (!m_monitorsInstalled)
        return;
    m_monitorsInstalled = false;
    Q_EMIT dismissMonitorsStopped();
}

void AppDelegate::outsideClickSeen()
{
    if (!m_monitorsInstalled)
        return;
    if (m_autoDismissSuspenders > 0) {
        qCDebug(lcPanel) << "kept open (outside click)";
        return;
    }
    m_trayClickGuard.dismissedFromOutside(m_clock.elapsed());
    QTimer::singleShot(0, this, [this] { hideLauncher(kDismissFade); });
}

void AppDelegate::globalEscapeSeen()
{
    if (!m_monitorsInstalled)
        return;
    QTimer::singleShot(0, this, &AppDelegate::dismissOrBack);
}

void AppDelegate::dismissOrBack()
{
    if (m_autoDismissSuspenders > 0) {
        qCDebug(lcPanel) << "kept open (escape)";
        return;
    }
    if (ShellStoreLink::closeOpenGroup())
        return;
    hideLauncher(kDismissFade);
}

WrenhollowPanel *AppDelegate::launcherPanel() const
{
    return m_launcherPanel;
}

// --- Tray item, shortcut, hot corner, login ----------------------------------------------------

void AppDelegate::setMenuBarVisible(bool visible)
{
    if (visible == (m_statusItem != nullptr))
        return;
    if (!visible) {
        delete m_statusItem;
        m_statusItem = nullptr;
        return;
    }
    m_statusItem = new StatusItem(this);
    connect(m_statusItem, &StatusItem::toggleRequested, this, &AppDelegate::handleStatusClick);
    connect(m_statusItem, &StatusItem::feedbackRequested, this, &AppDelegate::sendFeedback);
    connect(m_statusItem, &StatusItem::aboutRequested, this, &AppDelegate::openAbout);
    connect(m_statusItem, &StatusItem::settingsRequested, this, &AppDelegate::openSettings);
    connect(m_statusItem, &StatusItem::checkForUpdatesRequested, this, [] { UpdateChecker::shared()->checkNow(); });
    connect(m_statusItem, &StatusItem::quitRequested, this, &AppDelegate::quitApp);
}

void AppDelegate::toggleMenuBarFromDock()
{
    const std::optional<bool> stored = Preferences::storedBool(QStringLiteral("showInMenuBar"));
    const bool show = stored ? !*stored : false;
    Preferences::setBool(QStringLiteral("showInMenuBar"), show);
    setMenuBarVisible(show);
    if (!TrayHostWatch::shared()->available())
        openSettings();
}

void AppDelegate::setActivationToken(const QByteArray &token)
{
    m_activationToken = token;
}

void AppDelegate::handleStartRequest(StartRequest request)
{
    switch (request) {
    case StartRequest::toggle:
        toggleLauncher(LaunchSource::Centered);
        break;
    case StartRequest::toggleTray:
        toggleMenuBarFromDock();
        break;
    case StartRequest::settings:
        openSettings();
        break;
    case StartRequest::quit:
        quitApp();
        break;
    }
}

void AppDelegate::handleStatusClick()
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

void AppDelegate::registerHotkey()
{
    const HotkeyStatus status = m_globalInput ? m_globalInput->registerHotkey() : HotkeyStatus::unavailable;
    HotkeyInUseLink::publish(status == HotkeyStatus::inUse);
}

HotkeyStatus AppDelegate::hotkeyStatus() const
{
    return m_globalInput ? m_globalInput->hotkeyStatus() : HotkeyStatus::unavailable;
}

void AppDelegate::startHotCorner()
{
    if (m_globalInput)
        m_globalInput->startHotCorner();
}

void AppDelegate::setHotCornerEnabled(bool enabled)
{
    if (m_globalInput)
        m_globalInput->setHotCornerEnabled(enabled);
}

void AppDelegate::syncLoginItem()
{
    // Only an installed program is started at login; a failure is not worth a word.
    if (!Preferences::storedBool(QStringLiteral("openAtLogin")).value_or(false))
        return;
    if (LoginItemSetting::available())
        AutostartEntry::install(LoginItemSetting::program());
}

void AppDelegate::followPreference(const QString &key)
{
    if (key == QLatin1String("showInMenuBar"))
        setMenuBarVisible(Preferences::boolValue(key, true));
    else if (key == QLatin1String("launcherShortcut"))
        registerHotkey();
    else if (key == QLatin1String("hotCornerEnabled"))
        setHotCornerEnabled(Preferences::boolValue(key, true));
    else if (key == QLatin1String("hideDockIcon"))
        TaskbarPolicy::applyToAll();
}

void AppDelegate::sendFeedback()
{
    switch (FeedbackMail::send()) {
    case FeedbackMail::Outcome::opened:
        break;
    case FeedbackMail::Outcome::noMailProgram:
        NoMailProgramAlert::show(FeedbackMail::address());
        break;
    case FeedbackMail::Outcome::unusableAddress:
        std::fputs("[Wrenhollow] The feedback address in the preferences is not a plain e-mail address.\n", stderr);
        break;
    }
}

void AppDelegate::quitApp()
{
    QCoreApplication::quit();
}
