#include "platform/input/HotCornerTracker.h"

#include <QLoggingCategory>

namespace {
// The corner's state as it changes, for tests and bug reports; off unless QT_LOGGING_RULES
// asks for "wrenhollow.hotcorner.debug=true".
Q_LOGGING_CATEGORY(lcHotCorner, "wrenhollow.hotcorner", QtInfoMsg)
} // namespace

bool HotCornerTracker::pointerMoved(bool inCorner, bool buttonHeld)
{
    if (!inCorner) {
        if (!m_armed)
            qCDebug(lcHotCorner) << "armed";
        m_armed = true;
        return false;
    }
    const bool fire = m_armed && !buttonHeld;
    if (m_armed)
        qCDebug(lcHotCorner) << (fire ? "entered" : "entered with a button held");
    m_armed = false;
    return fire;
}
