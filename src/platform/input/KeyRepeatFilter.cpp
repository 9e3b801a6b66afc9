/*
 * Separates new key presses from auto-repeats by the key's last state and release time.
 */
#include "platform/input/KeyRepeatFilter.h"

bool KeyRepeatFilter::press(uint32_t time)
{
    // After release(500), press(500) is a repeat and press(501) is new.
    const bool repeat = m_down || (m_released && time == m_releaseTime);
    m_down = true;
    m_released = false;
    return !repeat;
}

void KeyRepeatFilter::release(uint32_t time)
{
    m_down = false;
    m_released = true;
    m_releaseTime = time;
}

void KeyRepeatFilter::reset()
{
    *this = KeyRepeatFilter();
}
