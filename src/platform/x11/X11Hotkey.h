#pragma once

#include "platform/input/HotkeyChord.h"
#include "platform/input/HotkeyStatus.h"
#include "platform/input/KeyRepeatFilter.h"

#include <QList>
#include <QObject>
#include <QPointer>

#include <xcb/xcb.h>

class XcbConnection;
typedef struct _XCBKeySymbols xcb_key_symbols_t;

// The global shortcut on X11: a passive key grab on the root window, taken on our own X
// connection for every lock-key state, so Caps Lock or Num Lock never hide the shortcut.
// The server refuses a grab another client holds (BadAccess): that is "in use".
class X11Hotkey : public QObject
{
    Q_OBJECT
public:
    explicit X11Hotkey(XcbConnection *connection, QObject *parent = nullptr);
    ~X11Hotkey() override;

    // Drops any earlier grab, then grabs the chord. An empty chord only drops (off).
    HotkeyStatus grab(const HotkeyChord &chord);
    void ungrab();

Q_SIGNALS:
    // Once per keystroke of the shortcut; holding it down does not repeat.
    void activated();
    // The chord was grabbed again by itself, after the keyboard layout changed.
    void regrabbed(HotkeyStatus status);

private:
    struct Grab
    {
        xcb_keycode_t keycode;
        uint16_t modifiers;
    };
    struct KeyboardModifiers
    {
        uint16_t alt = 0;
        QList<uint16_t> locks;
        friend bool operator==(const KeyboardModifiers &, const KeyboardModifiers &) = default;
    };

    KeyboardModifiers readModifierMapping();
    QList<xcb_keycode_t> keycodesFor(uint32_t keysym);
    void handleEvent(const xcb_generic_event_t *event);

    QPointer<XcbConnection> m_connection;
    xcb_key_symbols_t *m_keySymbols = nullptr;
    HotkeyChord m_chord;
    uint16_t m_modifiers = 0;
    uint16_t m_ignoredModifiers = 0;
    QList<xcb_keycode_t> m_keycodes;
    KeyboardModifiers m_keyboard;
    QList<Grab> m_grabs;
    KeyRepeatFilter m_repeat;
};
