#pragma once

#include "model/HotCornerPosition.h"
#include "platform/input/HotCornerTracker.h"
#include "platform/input/HotCornerZone.h"
#include "platform/input/HotkeyStatus.h"

#include <QObject>
#include <QPoint>

class GlobalHotkey;
class X11RawInput;

// The program's view of input meant for other programs: the global shortcut, the hot corner
// and, while the launcher is shown, clicks on other programs' windows and Escape typed into
// them. Each is told by a signal.
class GlobalInputMonitors : public QObject
{
    Q_OBJECT
public:
    explicit GlobalInputMonitors(QObject *parent = nullptr);
    ~GlobalInputMonitors() override;

    // Installs the shortcut chosen in "launcherShortcut", replacing the one before.
    HotkeyStatus registerHotkey();
    HotkeyStatus hotkeyStatus() const;

    // Starts the hot corner (for the whole run). The pointer is watched only while the
    // corner is switched on: switched off, movements elsewhere never wake the program.
    void startHotCorner();
    // Whether the next movement into the corner opens the launcher. The corner follows
    // "hotCornerEnabled" by itself: switched on it is armed at once, switched off disarmed.
    bool hotCornerArmed() const;
    bool pointerWatched() const;

    // What this session can see: without them the hot corner and clicks on other programs
    // go unnoticed (Wayland, no X server, no XInput 2).
    bool hotCornerAvailable() const;
    bool outsideClicksAvailable() const;
    // Hands out the global input that happened before now and was not read yet.
    void catchUp();
    // Clicks and Escape in other programs are looked at while the launcher is shown.
    void setDismissWatched(bool watched);

Q_SIGNALS:
    void hotkeyStatusChanged(HotkeyStatus status);
    // A left or right button was pressed anywhere.
    void pointerPressed();
    // The shortcut was pressed; told one event-loop turn later, as any other toggle.
    void hotkeyActivated();
    // The pointer was pushed into the hot corner.
    void hotCornerEntered();
    // A left or right press on another program's window, and Escape typed into one, while
    // watched.
    void outsideClick();
    void outsideEscape();

private:
    void pointerMoved(const QPoint &position, bool buttonHeld);
    void watchScreens();
    void setHotCornerEnabled(bool enabled);
    void updatePointerWatch();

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
