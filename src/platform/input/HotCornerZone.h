#pragma once

#include <QList>
#include <QPoint>
#include <QRect>

// One screen as the hot corner sees it: its area in root-window pixels and its scale, so the
// tolerance of 4 points becomes the right number of pixels on every screen.
struct HotCornerScreen
{
    QRect pixels;
    double scale = 1.0;
};

// The index of the screen whose chosen corner holds the pointer, or -1. Only the screen the
// pointer is on counts (the first in the list that contains it): with several screens the
// strip along a shared edge of the desktop is not a corner of its neighbour.
int hotCornerScreenAt(const QPoint &pointer, const QList<HotCornerScreen> &screens, bool right,
                      bool top);

// The screens Qt knows, in its order, as root-window pixel areas.
QList<HotCornerScreen> hotCornerScreens();
