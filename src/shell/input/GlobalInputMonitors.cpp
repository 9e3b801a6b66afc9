/*
 * Turns the global shortcut, pointer movements and presses on other windows into signals of one
 * object. The shortcut goes through m_hotkey, and the rest through m_rawInput, which exists only
 * with an X connection that has XInput 2. Preferences and screen changes renew kept values
 * (m_hotCornerOn, m_corner, m_screens), and pointerMoved judges each movement by those alone. The
 * hot corner stays unwatched until startHotCorner is called, and outside presses until
 * setDismissWatched(true).
 */
#include "shell/input/GlobalInputMonitors.h"

#include "model/HotCornerPosition.h"
#include "model/LauncherShortcut.h"
#include "platform/input/GlobalHotkey.h"
#include "platform/input/HotCornerZone.h"
#include "platform/input/LauncherShortcutChord.h"
#include "platform/x11/SessionType.h"
#include "platform/x11/X11RawInput.h"
#include "platform/x11/XcbConnection.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/tray/TrayClickGuard.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

GlobalInputMonitors::GlobalInputMonitors(QObject *parent) : QObject(parent)
{
    m_hotkey = new GlobalHotkey(this);
    // Like any other toggle, the shortcut's runs one event-loop turn later.
    connect(m_hotkey, &GlobalHotkey::activated, this, &GlobalInputMonitors::hotkeyActivated, Qt::QueuedConnection);
    connect(m_hotkey, &GlobalHotkey::statusChanged, this, &GlobalInputMonitors::hotkeyStatusChanged);

    // Without a usable connection m_rawInput stays null for the object's whole life, so code that
    // uses it tests it first.
    XcbConnection *x = isWayland() ? nullptr : XcbConnection::shared();
    if (x && x->hasXInput2()) {
        m_rawInput = new X11RawInput(x, this);
        connect(m_rawInput, &X11RawInput::pointerMoved, this, &GlobalInputMonitors::pointerMoved);
        connect(m_rawInput, &X11RawInput::buttonPressed, this, &GlobalInputMonitors::pointerPressed);
        connect(m_rawInput, &X11RawInput::outsideClick, this, &GlobalInputMonitors::outsideClick);
        connect(m_rawInput, &X11RawInput::outsideEscape, this, &GlobalInputMonitors::outsideEscape);
    }

    // Off only when a Boolean false is stored.
    m_hotCornerOn = Preferences::get(PreferenceKeys::hotCornerEnabled);
    m_corner = HotCornerPosition::current();
    Preferences::observe(PreferenceKeys::hotCornerEnabled, this,
                         [this] { setHotCornerEnabled(Preferences::get(PreferenceKeys::hotCornerEnabled)); });
    Preferences::observe(PreferenceKeys::hotCornerPosition, this, [this] { m_corner = HotCornerPosition::current(); });
    watchScreens();
}

GlobalInputMonitors::~GlobalInputMonitors() = default;

HotkeyStatus GlobalInputMonitors::registerHotkey()
{
    // The chord is read from the current shortcut at each call and nothing here observes that
    // preference, so a changed shortcut needs another call.
    return m_hotkey->install(hotkeyChordFor(LauncherShortcut::current()));
}

HotkeyStatus GlobalInputMonitors::hotkeyStatus() const
{
    return m_hotkey->status();
}

void GlobalInputMonitors::startHotCorner()
{
    m_hotCornerStarted = true;
    // Enabled whatever the preference says: a corner switched off is held back by m_hotCornerOn,
    // which pointerMoved and hotCornerArmed check.
    m_hotCorner.setEnabled(true);
    updatePointerWatch();
}

// Each write arms the corner anew when it is on, so a pointer already resting in it fires on
// its next movement; watching the pointer follows the same value.
void GlobalInputMonitors::setHotCornerEnabled(bool enabled)
{
    m_hotCorner.setEnabled(enabled);
    m_hotCornerOn = enabled;
    updatePointerWatch();
}

bool GlobalInputMonitors::hotCornerArmed() const
{
    return m_hotCornerOn && m_hotCorner.isArmed();
}

bool GlobalInputMonitors::pointerWatched() const
{
    return m_rawInput && m_rawInput->motionWatched();
}

void GlobalInputMonitors::updatePointerWatch()
{
    // Both conditions must hold: switching the corner on before startHotCorner leaves motion
    // unwatched, and so does starting it while switched off.
    if (m_rawInput)
        m_rawInput->setMotionWatched(m_hotCornerStarted && m_hotCornerOn);
}

void GlobalInputMonitors::watchScreens()
{
    auto refresh = [this] { m_screens = hotCornerScreens(); };
    // Captures `refresh` by copy, because the connections outlive this function and its local
    // lambdas.
    auto follow = [this, refresh](QScreen *screen) {
        connect(screen, &QScreen::geometryChanged, this, refresh);
        connect(screen, &QScreen::physicalDotsPerInchChanged, this, refresh);
        connect(screen, &QScreen::logicalDotsPerInchChanged, this, refresh);
    };
    // screenAdded tells only of later screens, so those already present are followed here.
    for (QScreen *screen : QGuiApplication::screens())
        follow(screen);
    connect(qApp, &QGuiApplication::screenAdded, this, [refresh, follow](QScreen *screen) {
        follow(screen);
        refresh();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, refresh);
    connect(qApp, &QGuiApplication::primaryScreenChanged, this, refresh);
    // The first fill: without it m_screens would stay empty until some screen changed.
    refresh();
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

void GlobalInputMonitors::setDismissWatched(bool watched)
{
    if (!m_rawInput)
        return;
    m_rawInput->setPressesWatched(watched);
    if (watched)
        return;
    // The tray guard wants to know of a press that comes soon after a dismissal, also when
    // the hot corner is off and nothing else is watched.
    m_rawInput->setButtonsWatched(true);
    // With m_rawInput as its context, the delayed call is dropped if that object is destroyed
    // first.
    QTimer::singleShot(TrayClickGuard::sameClickWindowMs, m_rawInput, [this] { m_rawInput->setButtonsWatched(false); });
}

void GlobalInputMonitors::pointerMoved(const QPoint &position, bool buttonHeld)
{
    // Switched off, the corner's state is left as it is.
    if (!m_hotCornerOn)
        return;
    // Only a negative result means outside: 0 is a match and must count as in the corner.
    const bool inCorner = hotCornerScreenAt(position, m_screens, m_corner.isRight(), m_corner.isTop()) >= 0;
    // The tracker is also told of movements outside the corner, and its answer, not inCorner
    // alone, decides whether the signal goes out.
    if (m_hotCorner.pointerMoved(inCorner, buttonHeld))
        Q_EMIT hotCornerEntered();
}
