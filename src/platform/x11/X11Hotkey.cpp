/*
 * Turns a chord into passive key grabs and the key events they bring back into activated(). grab()
 * looks up keycodes and modifier bits on the present keyboard, sends one grab per keycode and lock
 * combination, and keeps them only if all succeed. handleEvent() matches key events against that
 * stored state; on a mapping notice it refreshes the symbol table first, then compares a new
 * lookup with the stored one to decide whether to grab again.
 */
#include "platform/x11/X11Hotkey.h"

#include "platform/input/LockModifiers.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbReply.h"

#include <xcb/xcb_keysyms.h>

namespace {
constexpr uint32_t keysymNumLock = 0xff7f;
constexpr uint32_t keysymScrollLock = 0xff14;
constexpr uint32_t keysymAltL = 0xffe9;
constexpr uint32_t keysymAltR = 0xffea;
constexpr uint32_t keysymMetaL = 0xffe7;
}

X11Hotkey::X11Hotkey(XcbConnection *connection, QObject *parent)
    : QObject(parent), m_connection(connection)
{
    m_keySymbols = xcb_key_symbols_alloc(connection->connection());
    connect(connection, &XcbConnection::eventReceived, this, &X11Hotkey::handleEvent);
}

X11Hotkey::~X11Hotkey()
{
    ungrab();
    if (m_keySymbols)
        xcb_key_symbols_free(m_keySymbols);
}

// Searches the server's modifier table for the keys themselves, because the bit that Num Lock,
// Scroll Lock or Alt sits on depends on the keyboard setup.
X11Hotkey::KeyboardModifiers X11Hotkey::readModifierMapping()
{
    KeyboardModifiers result;
    uint16_t numLock = 0;
    uint16_t scrollLock = 0;
    xcb_connection_t *c = m_connection->connection();
    const XcbReply<xcb_get_modifier_mapping_reply_t> reply(
        xcb_get_modifier_mapping_reply(c, xcb_get_modifier_mapping(c), nullptr));
    if (reply) {
        const xcb_keycode_t *keycodes = xcb_get_modifier_mapping_keycodes(reply.get());
        const int perModifier = reply->keycodes_per_modifier;
        for (int modifier = 0; modifier < 8; ++modifier) {
            // Rows run in bit order from Shift, Lock and Control on, so row 3 is Mod1 with mask 1
            // << 3 = 8.
            const uint16_t mask = uint16_t(1u << modifier);
            for (int k = 0; k < perModifier; ++k) {
                // The table is flat: with 4 keycodes per modifier, entry 1 of row 3 is at 3 * 4 +
                // 1 = 13. Zero fills unused places.
                const xcb_keycode_t keycode = keycodes[modifier * perModifier + k];
                if (!keycode)
                    continue;
                for (int column = 0; column < 4; ++column) {
                    const xcb_keysym_t sym = xcb_key_symbols_get_keysym(m_keySymbols, keycode, column);
                    if (sym == keysymNumLock)
                        numLock = mask;
                    else if (sym == keysymScrollLock)
                        scrollLock = mask;
                    else if (!result.alt && (sym == keysymAltL || sym == keysymAltR || sym == keysymMetaL))
                        result.alt = mask;
                }
            }
        }
    }
    // Also reached when the reply failed. Without a bit for Alt, a chord with Alt would be grabbed
    // as if Alt were not part of it.
    if (!result.alt)
        result.alt = XCB_MOD_MASK_1;
    result.locks = {uint16_t(XCB_MOD_MASK_LOCK), numLock, scrollLock};
    return result;
}

QList<xcb_keycode_t> X11Hotkey::keycodesFor(uint32_t keysym)
{
    QList<xcb_keycode_t> result;
    // One keysym can sit on several keys, and on several columns of one key; the list ends with a
    // zero keycode, and each keycode is kept once.
    const XcbReply<xcb_keycode_t> keycodes(xcb_key_symbols_get_keycode(m_keySymbols, keysym));
    if (!keycodes)
        return result;
    for (const xcb_keycode_t *k = keycodes.get(); *k != XCB_NO_SYMBOL; ++k) {
        if (!result.contains(*k))
            result.append(*k);
    }
    return result;
}

HotkeyStatus X11Hotkey::grab(const HotkeyChord &wanted)
{
    const HotkeyChord chord = wanted; // may be our own m_chord, which ungrab() clears
    ungrab();
    // Stored before the checks below, so that a chord that fails them is still there to be tried
    // again at the next mapping notice.
    m_chord = chord;
    if (chord.isEmpty())
        return HotkeyStatus::off;
    if (!m_connection || xcb_connection_has_error(m_connection->connection()))
        return HotkeyStatus::unavailable;

    xcb_connection_t *c = m_connection->connection();
    const KeyboardModifiers keyboard = readModifierMapping();
    m_keyboard = keyboard;
    m_modifiers = uint16_t((chord.shift ? XCB_MOD_MASK_SHIFT : 0)
                           | (chord.control ? XCB_MOD_MASK_CONTROL : 0)
                           | (chord.alt ? keyboard.alt : 0));
    m_ignoredModifiers = lockModifierMask(keyboard.locks);
    m_keycodes = keycodesFor(chord.keysym);
    if (m_keycodes.isEmpty())
        return HotkeyStatus::unavailable; // the key is not on this keyboard

    // All grabs are sent first and their answers collected afterwards, which saves waiting for the
    // server once per grab.
    struct Pending
    {
        Grab grab;
        xcb_void_cookie_t cookie;
    };
    QList<Pending> pending;
    for (xcb_keycode_t keycode : std::as_const(m_keycodes)) {
        for (uint16_t modifiers : lockModifierCombinations(m_modifiers, keyboard.locks)) {
            pending.append({{keycode, modifiers},
                            xcb_grab_key_checked(c, 1, m_connection->root(), modifiers, keycode,
                                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)});
        }
    }

    HotkeyStatus status = HotkeyStatus::active;
    for (const Pending &p : std::as_const(pending)) {
        const XcbReply<xcb_generic_error_t> error(xcb_request_check(c, p.cookie));
        if (!error) {
            m_grabs.append(p.grab);
            continue;
        }
        // A grab held by another client outranks other errors, whatever order they come in.
        if (error->error_code == XCB_ACCESS)
            status = HotkeyStatus::inUse;
        else if (status == HotkeyStatus::active)
            status = HotkeyStatus::unavailable;
    }
    if (status != HotkeyStatus::active) {
        // Half a shortcut would work with Caps Lock on and not without it: keep none of it.
        const HotkeyChord wanted = m_chord;
        ungrab();
        // ungrab() cleared the chord; it is put back so that handleEvent() can retry it.
        m_chord = wanted;
    }
    m_connection->flush();
    return status;
}

// Forgets the chord as well, which ends the retries on mapping notices. When the connection is
// already gone, only the local state is cleared.
void X11Hotkey::ungrab()
{
    if (m_connection && !m_grabs.isEmpty()) {
        xcb_connection_t *c = m_connection->connection();
        for (const Grab &g : std::as_const(m_grabs))
            xcb_ungrab_key(c, g.keycode, m_connection->root(), g.modifiers);
        xcb_flush(c);
    }
    m_grabs.clear();
    m_keycodes.clear();
    m_chord = {};
    m_repeat.reset();
}

void X11Hotkey::handleEvent(const xcb_generic_event_t *event)
{
    // The top bit only marks events sent by another client, so it is masked off.
    const uint8_t type = event->response_type & 0x7f;
    if (type == XCB_MAPPING_NOTIFY) {
        auto *mapping = reinterpret_cast<xcb_mapping_notify_event_t *>(const_cast<xcb_generic_event_t *>(event));
        xcb_refresh_keyboard_mapping(m_keySymbols, mapping);
        // The keyboard layout may have changed: when the key or the modifiers sit elsewhere
        // now, grab again. Most notices change nothing for us (another input device took
        // over with the same layout), and then the grab stays as it is: dropping it even for
        // a moment could let a press of the shortcut through. A chord we could not grab
        // (held by another program, or not on the keyboard) is tried again each time.
        if (!m_chord.isEmpty() && mapping->request != XCB_MAPPING_POINTER
            && (m_grabs.isEmpty() || keycodesFor(m_chord.keysym) != m_keycodes
                || readModifierMapping() != m_keyboard)) {
            const HotkeyChord chord = m_chord;
            Q_EMIT regrabbed(grab(chord));
        }
        return;
    }
    if (m_grabs.isEmpty() || (type != XCB_KEY_PRESS && type != XCB_KEY_RELEASE))
        return;
    auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
    if (!m_keycodes.contains(key->detail))
        return;
    // Handled before the modifier check: the user may let go of Control before the key, and the
    // release must still reach the repeat filter.
    if (type == XCB_KEY_RELEASE) {
        m_repeat.release(key->time);
        return;
    }
    // 0xff keeps the eight modifier bits and drops the pointer buttons above them. The rest must
    // match exactly: with 0x12 ignored, state 0x14 leaves 0x04, which fits a chord of Control
    // alone, while an added Shift does not.
    if ((key->state & 0xff & ~m_ignoredModifiers) != m_modifiers)
        return;
    if (m_repeat.press(key->time))
        Q_EMIT activated();
}
