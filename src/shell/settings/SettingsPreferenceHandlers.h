#pragma once

#include <QObject>
#include <QString>

// What the settings window does after one of its preferences was written, beyond what the
// application delegate already follows by itself (the tray item, the taskbar entries, the
// shortcut, the hot corner):
// - the tray item and the taskbar entry keep each other: the taskbar entry can only be hidden
//   while the tray item is shown, and the tray item only removed while the entry is shown;
// - "launcherScale" resizes a visible launcher panel;
// - "openAtLogin" registers or removes the autostart entry.
// Lives as long as the settings content it belongs to.
class SettingsPreferenceHandlers : public QObject
{
    Q_OBJECT
public:
    explicit SettingsPreferenceHandlers(QObject *parent = nullptr);

    static void showInMenuBarChanged(bool visible);
    static void hideDockIconChanged(bool hide);
    static void launcherScaleChanged();
    static void openAtLoginChanged(bool on);
};
