#pragma once

#include <cstdint>

// A global shortcut as the keyboard sees it: one key (an X keysym) and the modifiers held
// with it. Which X modifier bit stands for Alt is looked up on the keyboard in use.
struct HotkeyChord
{
    uint32_t keysym = 0;
    bool shift = false;
    bool control = false;
    bool alt = false;

    bool isEmpty() const { return keysym == 0; }
    friend bool operator==(const HotkeyChord &, const HotkeyChord &) = default;
};
