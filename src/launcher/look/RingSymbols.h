#pragma once

#include <QColor>
#include <QRectF>
#include <QString>

class QPainter;

// The small line symbols the ring draws itself, each fitted into a square box: "pencil",
// "gearshape", "chevron.left", "plus.circle", "globe", "folder", "app",
// "circle.grid.2x2.fill". Drawn as vector paths, so they stay sharp at every size and pixel
// ratio. `weight` thickens the strokes (1 regular, about 1.3 semibold).
class RingSymbols
{
public:
    static void paint(QPainter &painter, const QString &name, const QRectF &box, const QColor &colour,
                      double weight = 1.0);
    static bool has(const QString &name);
};
