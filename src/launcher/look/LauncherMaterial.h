#pragma once

#include <QColor>

// Stand-in for a blurred "ultra-thin" material: a cool, dark, mostly see-through fill, so
// what lies behind the panel still shows through without a blur of the desktop.
inline QColor ultraThinMaterial(double extraOpacity = 1.0)
{
    QColor c(22, 24, 32);
    c.setAlphaF(0.42 * extraOpacity);
    return c;
}

inline QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(alpha);
    return c;
}
