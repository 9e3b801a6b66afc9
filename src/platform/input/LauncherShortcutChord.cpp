/*
 * Maps each launcher shortcut choice to a keysym and its modifiers.
 */
#include "platform/input/LauncherShortcutChord.h"

namespace {
constexpr uint32_t keysymZ = 0x7a; // lower-case z: the key, whatever Shift makes of it
constexpr uint32_t keysymSpace = 0x20;
}

HotkeyChord hotkeyChordFor(LauncherShortcut shortcut)
{
    switch (shortcut.value()) {
    case LauncherShortcut::optZ:
        // The initialiser order is keysym, shift, control, alt, so this is Z with Alt alone.
        return {keysymZ, false, false, true};
    case LauncherShortcut::ctrlOptZ:
        return {keysymZ, false, true, true};
    case LauncherShortcut::shiftOptZ:
        return {keysymZ, true, false, true};
    case LauncherShortcut::ctrlOptSpace:
        return {keysymSpace, false, true, true};
    case LauncherShortcut::none:
        break;
    }
    // Keysym 0 is what makes this chord count as empty.
    return {};
}
