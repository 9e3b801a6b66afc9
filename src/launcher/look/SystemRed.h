#pragma once

#include <QColor>

// The red of destructive actions, the same in light and dark surroundings.
inline QColor systemRed(double alpha = 1.0)
{
    QColor c(255, 59, 48);
    c.setAlphaF(alpha);
    return c;
}
