#pragma once

#include "model/LauncherShortcut.h"
#include "platform/input/HotkeyChord.h"

// The keys of each shortcut choice: Alt+Z, Ctrl+Alt+Z, Shift+Alt+Z, Ctrl+Alt+Space; none
// gives the empty chord.
HotkeyChord hotkeyChordFor(LauncherShortcut shortcut);
