#include "shell/AppDelegate.h"

#include "l10n/AppLanguage.h"
#include "l10n/L10n.h"
#include "launcher/manage/ManagePanelRules.h"
#include "model/AppState.h"
#include "platform/session/AutostartEntry.h"
#include "platform/session/ProcessMemory.h"
#include "platform/session/TrayHostWatch.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/ShellStoreLink.h"
#include "shell/dialogs/LauncherPicker.h"
#include "shell/dialogs/SettingsFileAlerts.h"
#include "shell/input/GlobalInputMonitors.h"
#include "shell/input/HotkeyInUseLink.h"
#include "shell/panel/PanelController.h"
#include "shell/panel/WrenhollowPanel.h"
#include "shell/settings/LoginItemSetting.h"
#include "shell/tray/FeedbackMail.h"
#include "shell/tray/NoMailProgramAlert.h"
#include "shell/tray/StatusItem.h"
#include "shell/updates/UpdateChecker.h"
#include "shell/windows/AppWindows.h"
#include "shell/windows/TaskbarPolicy.h"

#include <QCoreApplication>
#include <QDialog>
#include <QLoggingCategory>
#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <memory>
#include <utility>

namespace {
QPointer<AppDelegate> s_shared;

// When the program is ready for requests, for tests and bug reports; off unless
// QT_LOGGING_RULES asks for "wrenhollow.panel.debug=true".
Q_LOGGING_CATEGORY(lcPanel, "wrenhollow.panel", QtInfoMsg)

constexpr int kPrepareDelayMs = 250;
constexpr int kFirstFrameWaitMs = 100;
} // namespace

AppDelegate::AppDelegate(QObject *parent) : QObject(parent)
{
    m_panel = new PanelController(this);
    m_windows = new AppWindows(m_panel, this);
}

AppDelegate::~AppDelegate()
{
    if (LauncherHost::shared() == this)
        LauncherHost::setShared(nullptr);
    if (SettingsHost::shared() == this)
        SettingsHost::setShared(nullptr);
    // The windows before the panel they may stand above.
    delete m_windows;
    delete m_panel;
}

AppDelegate *AppDelegate::shared()
{
    return s_shared.data();
}

bool AppDelegate::firstStartLanguageDue()
{
    if (!Preferences::get(PreferenceKeys::languageStepShown) && !Preferences::stored(PreferenceKeys::appLanguage))
        return true;
    return Preferences::get(PreferenceKeys::showLanguageStep);
}


void AppDelegate::applicationDidFinishLaunching(QList<StartRequest> requests)
{
    applicationDidFinishLaunching(StartupPlan::make(std::move(requests)));
}

void AppDelegate::applicationDidFinishLaunching(const StartupPlan &plan)
{
    s_shared = this;
    LauncherHost::setShared(this);
    SettingsHost::setShared(this);
    const bool languageWindowDue = plan.languageWindowDue;
    QList<StartRequest> requests = plan.requests;
    AppLanguage::applyToFrameworks(L::language());
    ShellStoreLink::start();
    SettingsFileAlerts::follow(this);
    // The update window comes up in front of the launcher, which steps aside for it.
    connect(UpdateChecker::shared(), &UpdateChecker::windowWillShow, m_panel, [this] {
        if (m_panel->isLauncherVisible())
            m_panel->dismissLauncher();
    });

    // Someone is waiting for the launcher: it comes first. Not before a first-start language
    // window, which would come up over it and take the keyboard. The tray, the global input
    // and the rest wait for its first frame: made before it, they would only delay it.
    if (plan.launcherAtOnce) {
        requests.removeFirst();
        m_panel->showLauncher(PanelController::LaunchSource::Centered);
        auto started = std::make_shared<bool>(false);
        auto startOnce = [this, started, requests] {
            if (!std::exchange(*started, true))
                startServices(false, requests);
        };
        if (WrenhollowPanel *panel = m_panel->launcherPanel())
            connect(panel, &WrenhollowPanel::framePainted, this, startOnce, Qt::SingleShotConnection);
        // A frame that never comes (the panel hidden again at once) does not keep them away.
        QTimer::singleShot(kFirstFrameWaitMs, this, startOnce);
    } else {
        startServices(languageWindowDue, requests);
    }

    ShellStoreLink::onActiveListChanged(this, [this] {
        // One more turn, so the ring has laid out the new list before the panel moves.
        QTimer::singleShot(0, m_panel, &PanelController::adjustPanelForListChange);
    });
    // A little later, when a start that asks for the launcher at once has been served, the
    // panel is built and its pictures are painted, so that the first toggle only has to show
    // it; only then starts what a start does not need at all.
    QTimer::singleShot(kPrepareDelayMs, this, [this] {
        m_panel->prepareFirstShow();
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
    startGlobalInput();
    registerHotkey();
    m_globalInput->startHotCorner();
    syncLoginItem();
    // Last: the tray item's first questions go to the session bus, still being connected to
    // on another thread when start-up gets here.
    setMenuBarVisible(Preferences::get(PreferenceKeys::showInMenuBar));
    connect(Preferences::notifier(), &PreferencesNotifier::changed, this, &AppDelegate::followPreference);

    if (languageWindowDue)
        m_windows->showFirstLaunchLanguage();
    if (!requests.isEmpty()) {
        QTimer::singleShot(0, this, [this, requests] {
            for (const StartRequest request : requests)
                handleStartRequest(request);
        });
    }
    QTimer::singleShot(0, this, [] { qCDebug(lcPanel) << "ready"; });
}

void AppDelegate::startGlobalInput()
{
    auto *input = new GlobalInputMonitors(this);
    m_globalInput = input;
    PanelController *panel = m_panel;
    panel->setGlobalInput(input);
    connect(input, &GlobalInputMonitors::pointerPressed, panel, &PanelController::pointerPressSeen);
    connect(input, &GlobalInputMonitors::hotkeyActivated, panel,
            [panel] { panel->toggleLauncher(PanelController::LaunchSource::Centered); });
    connect(input, &GlobalInputMonitors::hotCornerEntered, panel,
            [panel] { panel->toggleLauncher(PanelController::LaunchSource::HotCorner); });
    connect(input, &GlobalInputMonitors::outsideClick, panel, &PanelController::outsideClickSeen);
    connect(input, &GlobalInputMonitors::outsideEscape, panel, &PanelController::globalEscapeSeen);
    // Presses are looked at only while the launcher is shown.
    connect(panel, &PanelController::dismissMonitorsStarted, input, [input] { input->setDismissWatched(true); });
    connect(panel, &PanelController::dismissMonitorsStopped, input, [input] { input->setDismissWatched(false); });
    if (panel->dismissMonitorsInstalled())
        input->setDismissWatched(true);
    // The shortcut is grabbed again by itself when the keyboard layout changes.
    connect(input, &GlobalInputMonitors::hotkeyStatusChanged, this,
            [](HotkeyStatus status) { HotkeyInUseLink::publish(status == HotkeyStatus::inUse); });
}

// --- For the launcher's views -----------------------------------------------------------------

void AppDelegate::hideLauncher(double duration)
{
    m_panel->hideLauncher(duration);
}

bool AppDelegate::toggleSettingsFromLauncher()
{
    return m_windows->toggleSettingsFromLauncher();
}

QWidget *AppDelegate::settingsWindow() const
{
    return m_windows->settingsWindow();
}

void AppDelegate::setSuspendAutoDismiss(bool suspend)
{
    m_panel->setSuspendAutoDismiss(suspend);
}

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

// --- For the settings window ------------------------------------------------------------------

void AppDelegate::launcherScaleChanged()
{
    m_panel->launcherScaleChanged();
}

void AppDelegate::openAbout()
{
    m_windows->openAbout();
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
    connect(m_statusItem, &StatusItem::toggleRequested, m_panel, &PanelController::toggleFromTray);
    connect(m_statusItem, &StatusItem::feedbackRequested, this, &AppDelegate::sendFeedback);
    connect(m_statusItem, &StatusItem::aboutRequested, m_windows, &AppWindows::openAbout);
    connect(m_statusItem, &StatusItem::settingsRequested, m_windows, &AppWindows::openSettings);
    connect(m_statusItem, &StatusItem::checkForUpdatesRequested, this, [] { UpdateChecker::shared()->checkNow(); });
    connect(m_statusItem, &StatusItem::quitRequested, this, &AppDelegate::quitApp);
}

void AppDelegate::toggleMenuBarFromDock()
{
    const std::optional<bool> stored = Preferences::stored(PreferenceKeys::showInMenuBar);
    const bool show = stored ? !*stored : false;
    Preferences::set(PreferenceKeys::showInMenuBar, show);
    setMenuBarVisible(show);
    if (!TrayHostWatch::shared()->available())
        m_windows->openSettings();
}

void AppDelegate::setActivationToken(const QByteArray &token)
{
    m_panel->setActivationToken(token);
}

void AppDelegate::handleStartRequest(StartRequest request)
{
    switch (request) {
    case StartRequest::toggle:
        m_panel->toggleLauncher(PanelController::LaunchSource::Centered);
        break;
    case StartRequest::toggleTray:
        toggleMenuBarFromDock();
        break;
    case StartRequest::settings:
        m_windows->openSettings();
        break;
    case StartRequest::quit:
        quitApp();
        break;
    }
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

void AppDelegate::syncLoginItem()
{
    // Only an installed program is started at login; a failure is not worth a word.
    if (!Preferences::get(PreferenceKeys::openAtLogin))
        return;
    if (LoginItemSetting::available())
        AutostartEntry::install(LoginItemSetting::program());
}

void AppDelegate::followPreference(const QString &key)
{
    // The hot corner follows its own preferences (GlobalInputMonitors).
    if (PreferenceKeys::showInMenuBar.is(key))
        setMenuBarVisible(Preferences::get(PreferenceKeys::showInMenuBar));
    else if (PreferenceKeys::launcherShortcut.is(key))
        registerHotkey();
    else if (PreferenceKeys::hideDockIcon.is(key))
        TaskbarPolicy::applyToAll();
}
