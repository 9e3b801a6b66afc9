#pragma once

#include "shell/tray/TrayClickGuard.h"

#include <QElapsedTimer>
#include <QObject>
#include <QPointer>

class FocusLossWatch;
class GlobalInputMonitors;
class LocalEscapeMonitor;
class QScreen;
class QWidget;
class WindowsOverLauncher;
class WrenhollowPanel;

// The launcher panel's life: builds it, shows it where it was asked for, fits it to its screen
// and fades it out again; while it is shown, decides when Escape or a click elsewhere
// dismisses it, unless something holds a suspension.
class PanelController : public QObject
{
    Q_OBJECT
public:
    // How the panel was last opened: centred on the screen under the pointer (shortcut, tray,
    // a second start) or placed at the hot corner.
    enum class LaunchSource { Centered, HotCorner };

    explicit PanelController(QObject *parent = nullptr);
    ~PanelController() override;

    void toggleLauncher(LaunchSource source = LaunchSource::Centered);
    void showLauncher(LaunchSource source);
    // Fades the panel out over `duration` seconds, then orders it out and closes any open
    // group. Always resets the suspensions, removes the monitors and announces the hide.
    void hideLauncher(double duration);
    // The usual fade of a dismissal.
    void dismissLauncher();
    // Shown: from the show until the completion of the hide that follows it.
    bool isLauncherVisible() const;
    // Builds the panel unless a show did, and paints it once off screen, so its first show
    // finds every picture made.
    void prepareFirstShow();
    // After the "launcherScale" preference changed: resizes a visible panel around its centre.
    void launcherScaleChanged();
    // After the active list changed and the ring laid it out: a panel at the hot corner
    // moves back onto the screen.
    void adjustPanelForListChange();
    // The activation token of a later start, used by the next show of the launcher.
    void setActivationToken(const QByteArray &token);
    WrenhollowPanel *launcherPanel() const;
    LaunchSource lastLaunchSource() const { return m_lastLaunchSource; }
    // Whether the panel is let down under one of our windows right now (an alert, a picker,
    // the settings window opened from it).
    bool isLauncherPanelLowered() const;

    // The ring's outer radius right now, from the shared store and the launcher size.
    static double currentRingOuterRadius();
    // The screen under the pointer, where a centred show and our windows go.
    static QScreen *pointerScreen();

    // --- Auto-dismiss ------------------------------------------------------------------------
    // true adds one suspension, false removes one (never below zero). While any is held,
    // Escape and clicks outside leave the panel alone.
    void setSuspendAutoDismiss(bool suspend);
    bool suspendAutoDismiss() const { return m_autoDismissSuspenders > 0; }
    void resetAutoDismissSuspension();
    int autoDismissSuspensionCount() const { return m_autoDismissSuspenders; }
    // Whether the Escape and outside-click monitors are installed (while the panel is shown).
    bool dismissMonitorsInstalled() const { return m_monitorsInstalled; }
    // The global view of input, whose unread presses are read before a suspension ends.
    void setGlobalInput(GlobalInputMonitors *input);

    // --- The tray ----------------------------------------------------------------------------
    // A press anywhere, for telling the tray's click from the press that dismissed the panel.
    void pointerPressSeen();
    // A click on the tray item: toggles the launcher, unless its press just dismissed it.
    void toggleFromTray();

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
    void buildPanel();
    // The program's icon for every window but the panel, set once the panel's window exists.
    void giveWindowsTheAppIcon();
    // Sizes the panel for a screen, with the ring's largest radius that screen allows.
    void fitPanelTo(QScreen *screen);
    QScreen *panelScreen() const;
    void installDismissMonitors();
    void removeDismissMonitors();
    void dismissOrBack();
    // Removes one suspension, never below zero.
    void releaseSuspension();

    QPointer<WrenhollowPanel> m_launcherPanel;
    WindowsOverLauncher *m_windowsOverLauncher = nullptr;
    LocalEscapeMonitor *m_escapeLocalMonitor = nullptr;
    FocusLossWatch *m_focusLoss = nullptr;
    QPointer<GlobalInputMonitors> m_globalInput;
    bool m_launcherKeptFocus = false;
    QByteArray m_activationToken;
    bool m_monitorsInstalled = false;
    bool m_appIconGiven = false;
    int m_autoDismissSuspenders = 0;
    LaunchSource m_lastLaunchSource = LaunchSource::Centered;
    // Bumped by every show and hide, so a hide's completion can tell that it is out of date.
    quint64 m_showHideGeneration = 0;
    TrayClickGuard m_trayClickGuard;
    QElapsedTimer m_clock;
};
