#pragma once

#include "model/HotCornerPosition.h"
#include "platform/input/HotCornerTracker.h"
#include "platform/input/HotCornerZone.h"
#include "platform/input/HotkeyStatus.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class AppDelegate;
class GlobalHotkey;
class X11RawInput;

// The program's view of input meant for other programs: the global shortcut, the hot corner
// and, while the launcher is shown, clicks on other programs' windows and Escape typed into
// them. Each reaches the launcher through the delegate.
class GlobalInputMonitors : public QObject
{
    Q_OBJECT
public:
    explicit GlobalInputMonitors(AppDelegate *delegate);
    ~GlobalInputMonitors() override;

    // Installs the shortcut chosen in "launcherShortcut", replacing the one before.
    HotkeyStatus registerHotkey();
    HotkeyStatus hotkeyStatus() const;

    // Starts the hot corner (for the whole run). The pointer is watched only while the
    // corner is switched on: switched off, movements elsewhere never wake the program.
    void startHotCorner();
    // Arms the corner when switched on, disarms it when switched off.
    void setHotCornerEnabled(bool enabled);
    bool pointerWatched() const;

    // What this session can see: without them the hot corner and clicks on other programs
    // go unnoticed (Wayland, no X server, no XInput 2).
    bool hotCornerAvailable() const;
    bool outsideClicksAvailable() const;
    // Hands out the global input that happened before now and was not read yet.
    void catchUp();

Q_SIGNALS:
    void hotkeyStatusChanged(HotkeyStatus status);
    // A left or right button was pressed anywhere.
    void pointerPressed();

private:
    void pointerMoved(const QPoint &position, bool buttonHeld);
    void preferenceChanged(const QString &key);
    void watchScreens();
    void updatePointerWatch();

    QPointer<AppDelegate> m_delegate;
    GlobalHotkey *m_hotkey = nullptr;
    X11RawInput *m_rawInput = nullptr;
    HotCornerTracker m_hotCorner;
    // What each movement needs, kept here and renewed when it changes, so a movement reads
    // no settings file and asks nothing of the screens.
    bool m_hotCornerStarted = false;
    bool m_hotCornerOn = true;
    HotCornerPosition m_corner = HotCornerPosition::topRight;
    QList<HotCornerScreen> m_screens;
};
