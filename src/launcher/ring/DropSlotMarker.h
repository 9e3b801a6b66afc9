#pragma once

#include <QColor>
#include <QImage>
#include <QPointF>

class QPainter;

// The drop-slot marker of a drag: on the ring at the dragged icon's angle, a disc of the list's
// colour at 0.16 with a dashed white border, a thin inner ring and a soft glow of the whole
// shape around it. The finished picture is made once per size, colour and pixel ratio.
class DropSlotMarker
{
public:
    // The disc's side for an icon size; the glow reaches beyond it.
    static double side(double iconSize) { return iconSize + 16; }
    static constexpr double glowRadius = 18;

    // Paints the marker centred on `centre` at `opacity` (1 while shown, less as it leaves).
    void paint(QPainter &painter, QPointF centre, double iconSize, const QColor &primary, double opacity);
    // The picture as paint() draws it, `dpr` device pixels per point, centred in the image.
    QImage picture(double iconSize, const QColor &primary, double dpr);
    // How far from the marker's centre anything is drawn, in points.
    static double reach(double iconSize) { return side(iconSize) / 2 + glowRadius + 1; }

private:
    QImage m_picture;
    double m_iconSize = -1;
    QRgb m_primary = 0;
    double m_dpr = 0;
};
