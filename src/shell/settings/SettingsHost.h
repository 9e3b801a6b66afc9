#pragma once

class GlobalInputMonitors;

// What the settings window asks of the running program: its global input (for the note on
// what this session cannot give), the launcher's size and the tray menu's entries (for a
// desktop that shows no tray). The program registers itself here at start-up (setShared);
// until then shared() is empty and the settings window asks nothing.
class SettingsHost
{
public:
    virtual ~SettingsHost();

    static SettingsHost *shared();
    static void setShared(SettingsHost *host);

    // Empty until the global input monitors have started.
    virtual GlobalInputMonitors *globalInput() const = 0;
    // After the "launcherScale" preference changed: a visible launcher takes its new size.
    virtual void launcherScaleChanged() = 0;
    virtual void openAbout() = 0;
    virtual void sendFeedback() = 0;
    virtual void quitApp() = 0;
};
