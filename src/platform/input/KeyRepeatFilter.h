#pragma once

#include <cstdint>

// Tells a fresh key press from the auto-repeat of a held key, so that holding the shortcut
// toggles the launcher once. X reports auto-repeat either as further presses without a
// release (detectable auto-repeat) or as release/press pairs that carry the same server time.
class KeyRepeatFilter
{
public:
    // True when the press starts a new keystroke; false for a repeat.
    bool press(uint32_t time);
    void release(uint32_t time);
    // Forget the key's state (the grab was dropped or replaced).
    void reset();

private:
    bool m_down = false;
    bool m_released = false;
    uint32_t m_releaseTime = 0;
};
