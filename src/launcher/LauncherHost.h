#pragma once

#include "launcher/LauncherAddKind.h"

#include <QString>

class QWidget;

// What the launcher's views ask of the application shell. The shell's AppDelegate lives in a
// library above the views, so it registers itself here at start-up (setShared) and clears the
// registration when it goes away. Until then shared() is empty and the views skip what they
// would have asked: no suspension is counted and the settings window counts as closed.
class LauncherHost
{
public:
    virtual ~LauncherHost();

    static LauncherHost *shared();
    static void setShared(LauncherHost *host);

    // Fades the panel out over `duration` seconds.
    virtual void hideLauncher(double duration) = 0;
    // Closes a visible settings window and returns false, else opens it beside the launcher
    // and returns true.
    virtual bool toggleSettingsFromLauncher() = 0;
    // The settings window once it has been made, so the launcher can follow its closing.
    virtual QWidget *settingsWindow() const { return nullptr; }
    // true adds one auto-dismiss suspension, false removes one (never below zero).
    virtual void setSuspendAutoDismiss(bool suspend) = 0;
    // Runs the picker for applications, folders or files and adds what the user chose to the
    // open group, else to the active list.
    virtual void launcherPick(LauncherAddKind kind) = 0;

    // The object name of the settings window, by which the views recognise it.
    static inline const QString settingsWindowID = QStringLiteral("WrenhollowSettings");
};
