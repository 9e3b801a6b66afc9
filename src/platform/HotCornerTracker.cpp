/*
 * Fires at most once per corner visit, and entering with a button held spends it.
 */
#include "platform/HotCornerTracker.h"

bool HotCornerTracker::pointerMoved(bool inCorner, bool buttonHeld)
{
    if (!inCorner) {
        m_armed = true;
        return false;
    }
    const bool fire = m_armed && !buttonHeld;
    m_armed = false;
    return fire;
}
