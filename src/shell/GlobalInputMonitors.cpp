/*
 * Turns the global shortcut and, on X11 with XInput2, raw pointer and key input into calls on the
 * delegate. Construction creates the sources and connects their signals; the shortcut is installed
 * by registerHotkey(), and motion is watched from startHotCorner() on. Without raw input
 * m_rawInput stays null: the hot corner and outside clicks are then reported as unavailable, while
 * the shortcut object still exists.
 */
#include "shell/GlobalInputMonitors.h"

#include "model/HotCornerPosition.h"
#include "model/LauncherShortcut.h"
#include "model/Preferences.h"
#include "platform/GlobalHotkey.h"
#include "platform/HotCornerZone.h"
#include "platform/LauncherShortcutChord.h"
#include "platform/X11RawInput.h"
#include "platform/XcbConnection.h"
#include "shell/AppDelegate.h"

GlobalInputMonitors::GlobalInputMonitors(AppDelegate *delegate)
    : QObject(delegate), m_delegate(delegate)
{
    m_hotkey = new GlobalHotkey(this);
    // Like any other toggle, the shortcut's runs one event-loop turn later.
    connect(m_hotkey, &GlobalHotkey::activated, this, [this] {
        // The call is queued, so the delegate is tested when it runs, not when the shortcut fired.
        if (m_delegate)
            m_delegate->toggleLauncher(AppDelegate::LaunchSource::Centered);
    }, Qt::QueuedConnection);
    connect(m_hotkey, &GlobalHotkey::statusChanged, this, &GlobalInputMonitors::hotkeyStatusChanged);

    // In a Wayland session the shared X connection is not asked for at all.
    XcbConnection *x = GlobalHotkey::isWaylandSession() ? nullptr : XcbConnection::shared();
    if (x && x->hasXInput2()) {
        m_rawInput = new X11RawInput(x, this);
        connect(m_rawInput, &X11RawInput::pointerMoved, this, &GlobalInputMonitors::pointerMoved);
        connect(m_rawInput, &X11RawInput::buttonPressed, this, &GlobalInputMonitors::pointerPressed);
        connect(m_rawInput, &X11RawInput::outsideClick, delegate, &AppDelegate::outsideClickSeen);
        connect(m_rawInput, &X11RawInput::outsideEscape, delegate, &AppDelegate::globalEscapeSeen);
        // Presses are looked at only while the launcher is shown.
        connect(delegate, &AppDelegate::dismissMonitorsStarted, m_rawInput,
                [this] { m_rawInput->setPressesWatched(true); });
        connect(delegate, &AppDelegate::dismissMonitorsStopped, m_rawInput,
                [this] { m_rawInput->setPressesWatched(false); });
        // The launcher may already be up by now, and its started signal would then have been
        // missed.
        if (delegate->dismissMonitorsInstalled())
            m_rawInput->setPressesWatched(true);
    }
}

GlobalInputMonitors::~GlobalInputMonitors() = default;

HotkeyStatus GlobalInputMonitors::registerHotkey()
{
    return m_hotkey->install(hotkeyChordFor(LauncherShortcut::current()));
}

HotkeyStatus GlobalInputMonitors::hotkeyStatus() const
{
    return m_hotkey->status();
}

void GlobalInputMonitors::startHotCorner()
{
    m_hotCorner.setEnabled(true);
    if (m_rawInput)
        m_rawInput->setMotionWatched(true);
}

// Changes only the corner's state; motion watching, once turned on by startHotCorner(), stays on.
void GlobalInputMonitors::setHotCornerEnabled(bool enabled)
{
    m_hotCorner.setEnabled(enabled);
}

bool GlobalInputMonitors::hotCornerAvailable() const
{
    return m_rawInput != nullptr;
}

bool GlobalInputMonitors::outsideClicksAvailable() const
{
    return m_rawInput != nullptr;
}

void GlobalInputMonitors::catchUp()
{
    if (m_rawInput)
        XcbConnection::shared()->sync();
}

void GlobalInputMonitors::pointerMoved(const QPoint &position, bool buttonHeld)
{
    // Off only when a Boolean false is stored; the corner's state is then left as it is.
    if (!Preferences::boolValue(QStringLiteral("hotCornerEnabled"), true) || !m_delegate)
        return;
    const HotCornerPosition corner = HotCornerPosition::current();
    // Zero counts as a hit; only a negative result means the pointer is in no screen's corner.
    const bool inCorner =
        hotCornerScreenAt(position, hotCornerScreens(), corner.isRight(), corner.isTop()) >= 0;
    // Moves outside the corner are passed on too, and m_hotCorner decides from them and the button
    // state whether this one toggles.
    if (m_hotCorner.pointerMoved(inCorner, buttonHeld))
        m_delegate->toggleLauncher(AppDelegate::LaunchSource::HotCorner);
}
