/*
 * Finds the screen whose chosen corner holds the pointer, working in device pixels.
 * hotCornerScreens() builds the areas from Qt's screens, and hotCornerScreenAt() tests a point
 * against such a list.
 */
#include "platform/input/HotCornerZone.h"

#include <QGuiApplication>
#include <QScreen>
#include <cmath>

namespace {
constexpr double tolerancePoints = 4.0;
}

int hotCornerScreenAt(const QPoint &pointer, const QList<HotCornerScreen> &screens, bool right,
                      bool top)
{
    for (int i = 0; i < screens.size(); ++i) {
        const QRect &area = screens[i].pixels;
        if (!area.contains(pointer))
            continue;
        // At scale 1.5 this is 6 pixels, and the inclusive comparison below accepts distances 0 to
        // 6.
        const int tolerance = int(std::lround(tolerancePoints * screens[i].scale));
        // QRect's right() and bottom() are the last pixels inside the rectangle, so the outermost
        // pixel has distance 0 on either side.
        const int fromSide = right ? area.right() - pointer.x() : pointer.x() - area.left();
        const int fromEnd = top ? pointer.y() - area.top() : area.bottom() - pointer.y();
        return fromSide <= tolerance && fromEnd <= tolerance ? i : -1;
    }
    return -1;
}

QList<HotCornerScreen> hotCornerScreens()
{
    QList<HotCornerScreen> result;
    const QList<QScreen *> screens = QGuiApplication::screens();
    for (QScreen *screen : screens) {
        // Qt keeps a screen's origin in device pixels and scales only its size.
        const QRect logical = screen->geometry();
        const double scale = screen->devicePixelRatio();
        result.append({QRect(logical.topLeft(), QSize(int(std::lround(logical.width() * scale)),
                                                      int(std::lround(logical.height() * scale)))),
                       scale});
    }
    return result;
}
