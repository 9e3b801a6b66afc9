#pragma once

#include "launcher/LauncherHost.h"
#include "platform/input/HotkeyStatus.h"
#include "shell/StartRequest.h"
#include "shell/tray/TrayClickGuard.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>
#include <QString>

class AuxiliaryWindow;
class FocusLossWatch;
class GlobalInputMonitors;
class LocalEscapeMonitor;
class StatusItem;
class QScreen;
class QWidget;
class WindowsOverLauncher;
class WrenhollowPanel;

// The application's spine: runs the start-up steps, owns the launcher panel and the other
// windows, shows and hides the panel and decides when Escape or a click elsewhere dismisses
// it. One instance lives for the whole run; views reach it through AppDelegate::shared(),
// which is empty until start-up has run.
class AppDelegate : public QObject, public LauncherHost
{
    Q_OBJECT
public:
    // How the panel was last opened: centred on the screen under the pointer (shortcut, tray,
    // a second start) or placed at the hot corner.
    enum class LaunchSource { Centered, HotCorner };

    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    static AppDelegate *shared();

    // Start-up, in order; call once the application object exists. `requests` are what this
    // start and the starts that came while it started asked for, in order. When the first is
    // a toggle, the launcher shows before the tray item, the shortcut, the hot corner and the
    // login item are set up, which its first show does not need; they follow at once. The
    // others are served when the event loop runs, as a later start's would be.
    void applicationDidFinishLaunching(QList<StartRequest> requests = {});

    // Whether the first-start language window is due, from the stored preferences.
    static bool firstStartLanguageDue();
    // Shows the first-start language chooser in a small window of its own; Continue closes
    // and drops it.
    void showFirstLaunchLanguage();
    QWidget *languageWindow() const;

    // --- Settings and About windows ----------------------------------------------------------
    // Opens the settings window (built on first use, kept after closing), titled in the
    // current language, in front with the keyboard.
    void openSettings();
    // Opens the settings window beside a visible launcher: the launcher holds one auto-dismiss
    // suspension and lets the window come above it until the window closes.
    void openSettingsKeepingLauncher();
    void openAbout();
    QWidget *settingsWindow() const override;
    QWidget *aboutWindow() const;
    // Whether the panel is let down under one of our windows right now (an alert, a picker,
    // the settings window opened from it).
    bool isLauncherPanelLowered() const;

    // --- The launcher panel ---------------------------------------------------------------
    void toggleLauncher(LaunchSource source = LaunchSource::Centered);
    void showLauncher(LaunchSource source);
    // Fades the panel out over `duration` seconds, then orders it out and closes any open
    // group. Always resets the suspensions, removes the monitors and announces the hide.
    void hideLauncher(double duration) override;
    // Shown: from the show until the completion of the hide that follows it.
    bool isLauncherVisible() const;
    // After the "launcherScale" preference changed: resizes a visible panel around its centre.
    void launcherScaleChanged();
    // The ring's outer radius right now, from the shared store and the launcher size.
    static double currentRingOuterRadius();

    // The ring's gear: closes a visible settings window (false), else opens it beside the
    // launcher (true).
    bool toggleSettingsFromLauncher() override;
    // Runs the add-items picker of that kind and adds what was chosen.
    void launcherPick(LauncherAddKind kind) override;
    WrenhollowPanel *launcherPanel() const;
    LaunchSource lastLaunchSource() const { return m_lastLaunchSource; }

    // --- Auto-dismiss ------------------------------------------------------------------------
    // true adds one suspension, false removes one (never below zero). While any is held,
    // Escape and clicks outside leave the panel alone.
    void setSuspendAutoDismiss(bool suspend) override;
    bool suspendAutoDismiss() const { return m_autoDismissSuspenders > 0; }
    void resetAutoDismissSuspension();
    int autoDismissSuspensionCount() const { return m_autoDismissSuspenders; }
    // Whether the Escape and outside-click monitors are installed (while the panel is shown).
    bool dismissMonitorsInstalled() const { return m_monitorsInstalled; }

    // --- Tray item, shortcut, hot corner, login --------------------------------------------
    // Shows or removes the tray item ("showInMenuBar"); showing twice keeps one item.
    void setMenuBarVisible(bool visible);
    // The desktop entry's "Show in menu bar" action: flips "showInMenuBar" (never stored
    // counts as shown) and shows or removes the tray item. Where no tray host would show the
    // item, the settings window opens as well, whose note says so.
    void toggleMenuBarFromDock();
    // What a start of the program asked for (see StartRequest).
    void handleStartRequest(StartRequest request);
    // The activation token of a later start, used by the next show of the launcher.
    void setActivationToken(const QByteArray &token);
    StatusItem *statusItem() const { return m_statusItem; }
    // Installs the shortcut chosen in "launcherShortcut" anew and reports whether another
    // program holds it (hotkeyInUse).
    void registerHotkey();
    HotkeyStatus hotkeyStatus() const;
    void setHotCornerEnabled(bool enabled);
    GlobalInputMonitors *globalInput() const { return m_globalInput; }
    void sendFeedback();
    void quitApp();

public Q_SLOTS:
    // Entry points for the global monitors: a left or right press outside our windows, and
    // Escape pressed while another program has the keyboard. Both act one event-loop turn later.
    void outsideClickSeen();
    void globalEscapeSeen();

Q_SIGNALS:
    // The panel is about to appear / start fading out (the fade's length in seconds).
    void launcherWillShow();
    void launcherWillHide(double duration);
    // The global Escape and outside-click monitors should start / stop watching.
    void dismissMonitorsStarted();
    void dismissMonitorsStopped();

private:
    void startServices(bool languageWindowDue, const QList<StartRequest> &requests);
    void buildPanel();
    // Builds the panel unless a show did, and paints it once off screen, so its first show
    // finds every picture made.
    void prepareFirstShow();
    // The program's icon for every window but the panel, set once the panel's window exists.
    void giveWindowsTheAppIcon();
    // Sizes the panel for a screen, with the ring's largest radius that screen allows.
    void fitPanelTo(QScreen *screen);
    static QScreen *pointerScreen();
    AuxiliaryWindow *ensureSettingsWindow();
    QWidget *buildPanelContent();
    void adjustPanelForListChange();
    QScreen *panelScreen() const;
    void installDismissMonitors();
    void removeDismissMonitors();
    void dismissOrBack();
    void handleStatusClick();
    void startHotCorner();
    void syncLoginItem();
    void followPreference(const QString &key);

    QPointer<WrenhollowPanel> m_launcherPanel;
    QPointer<QWidget> m_languageWindow;
    QPointer<AuxiliaryWindow> m_settingsWindow;
    QPointer<AuxiliaryWindow> m_aboutWindow;
    WindowsOverLauncher *m_windowsOverLauncher = nullptr;
    LocalEscapeMonitor *m_escapeLocalMonitor = nullptr;
    FocusLossWatch *m_focusLoss = nullptr;
    bool m_launcherKeptFocus = false;
    QByteArray m_activationToken;
    bool m_monitorsInstalled = false;
    bool m_appIconGiven = false;
    int m_autoDismissSuspenders = 0;
    LaunchSource m_lastLaunchSource = LaunchSource::Centered;
    // Bumped by every show and hide, so a hide's completion can tell that it is out of date.
    quint64 m_showHideGeneration = 0;

    StatusItem *m_statusItem = nullptr;
    GlobalInputMonitors *m_globalInput = nullptr;
    TrayClickGuard m_trayClickGuard;
    QElapsedTimer m_clock;
};
