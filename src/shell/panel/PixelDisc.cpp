/*
 * Builds a disc row by row from pixel centres, which lie at half coordinates.
 */
#include "shell/panel/PixelDisc.h"

#include <QList>
#include <QRect>

#include <cmath>

QRegion pixelDisc(QPointF centre, double radius)
{
    if (radius <= 0)
        return {};
    // One span a row, top to bottom and never overlapping, as QRegion keeps its rectangles.
    QList<QRect> rows;
    // Centre (10, 10) with radius 2 gives rows 8 to 11; on row 8, dy is −1.5 and half about 1.32,
    // so the span is pixels 9 to 10.
    const int top = int(std::ceil(centre.y() - radius - 0.5));
    const int bottom = int(std::floor(centre.y() + radius - 0.5));
    for (int y = top; y <= bottom; ++y) {
        const double dy = y + 0.5 - centre.y();
        // Rounding can push the difference just below zero, where sqrt would give NaN.
        const double half = std::sqrt(std::max(0.0, radius * radius - dy * dy));
        const int left = int(std::ceil(centre.x() - half - 0.5));
        const int right = int(std::floor(centre.x() + half - 0.5));
        if (left <= right)
            rows.append(QRect(QPoint(left, y), QPoint(right, y)));
    }
    QRegion disc;
    disc.setRects(rows.constData(), int(rows.size()));
    return disc;
}
