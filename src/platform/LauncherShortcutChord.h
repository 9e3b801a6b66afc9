#pragma once

#include "model/LauncherShortcut.h"
#include "platform/HotkeyChord.h"

// The keys of each shortcut choice: Alt+Z, Ctrl+Alt+Z, Shift+Alt+Z, Ctrl+Alt+Space; none
// gives the empty chord.
HotkeyChord hotkeyChordFor(LauncherShortcut shortcut);
