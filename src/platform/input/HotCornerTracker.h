#pragma once

// When pushing the pointer into the hot corner fires: once per entry. After firing, the corner
// stays quiet until the pointer has left it. A pointer that reaches the corner with a button
// held (dragging a file, selecting text) does not fire, and that entry is used up as well, so
// letting go of the button in the corner opens nothing.
class HotCornerTracker
{
public:
    // True when this movement should toggle the launcher.
    bool pointerMoved(bool inCorner, bool buttonHeld);
    // Switching the feature on arms the corner at once; switching it off disarms it.
    void setEnabled(bool enabled) { m_armed = enabled; }
    bool isArmed() const { return m_armed; }

private:
    bool m_armed = true;
};
