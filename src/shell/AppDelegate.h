#pragma once

#include "launcher/LauncherHost.h"
#include "platform/input/HotkeyStatus.h"
#include "shell/StartRequest.h"
#include "shell/StartupPlan.h"
#include "shell/settings/SettingsHost.h"

#include <QObject>
#include <QString>

class AppWindows;
class GlobalInputMonitors;
class PanelController;
class StatusItem;
class QWidget;

// The application's spine: runs the start-up steps and wires the parts together: the panel
// controller (showing, hiding and dismissing the launcher), the settings, About and language
// windows, the tray item, the global input and the login item. One instance lives for the
// whole run; it is the launcher's and the settings window's host from start-up on.
class AppDelegate : public QObject, public LauncherHost, public SettingsHost
{
    Q_OBJECT
public:
    explicit AppDelegate(QObject *parent = nullptr);
    ~AppDelegate() override;

    // Empty until start-up has run.
    static AppDelegate *shared();

    // Start-up, in order; call once the application object exists, with the plan main() made.
    // When it shows the launcher at once, the launcher shows before the tray item, the
    // shortcut, the hot corner and the login item are set up, which its first show does not
    // need; they follow at once. The other requests are served when the event loop runs, as
    // a later start's would be.
    void applicationDidFinishLaunching(const StartupPlan &plan);
    // The same with the plan made here, for starts that are not the program's own.
    void applicationDidFinishLaunching(QList<StartRequest> requests = {});

    // Whether the first-start language window is due, from the stored preferences.
    static bool firstStartLanguageDue();

    PanelController *panel() const { return m_panel; }
    AppWindows *windows() const { return m_windows; }

    // --- For the launcher's views -----------------------------------------------------------
    void hideLauncher(double duration) override;
    bool toggleSettingsFromLauncher() override;
    QWidget *settingsWindow() const override;
    void setSuspendAutoDismiss(bool suspend) override;
    // Runs the add-items picker of that kind and adds what was chosen.
    void launcherPick(LauncherAddKind kind) override;

    // --- For the settings window ------------------------------------------------------------
    GlobalInputMonitors *globalInput() const override { return m_globalInput; }
    void launcherScaleChanged() override;
    void openAbout() override;
    void sendFeedback() override;
    void quitApp() override;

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

private:
    void startServices(bool languageWindowDue, const QList<StartRequest> &requests);
    void startGlobalInput();
    void syncLoginItem();
    void followPreference(const QString &key);

    PanelController *m_panel = nullptr;
    AppWindows *m_windows = nullptr;
    StatusItem *m_statusItem = nullptr;
    GlobalInputMonitors *m_globalInput = nullptr;
};
