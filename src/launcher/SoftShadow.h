#pragma once

#include <QColor>
#include <QPointF>
#include <QRectF>

class QPainter;
class QPainterPath;

// Soft drop shadows for the small shapes of the ring (capsules, round buttons): the shape's
// mask blurred once and kept by size, colour and pixel ratio, so repeated frames only blit.
class SoftShadow
{
public:
    // Draws the shadow of a rounded rectangle (a capsule when radius is half its height).
    static void paintRoundedRect(QPainter &painter, const QRectF &rect, double cornerRadius,
                                 const QColor &colour, double blurRadius, QPointF offset);
};
