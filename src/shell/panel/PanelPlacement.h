#pragma once

#include <QPointF>
#include <QRectF>
#include <QSizeF>

// Where the launcher panel goes on a screen, as plain arithmetic over rectangles in Qt's
// global coordinates (logical pixels, y downward). `frame` is a screen's full geometry,
// `visible` its available geometry (without panels and docks). Every function keeps the
// ring itself, not the transparent square around it, in view.
class PanelPlacement
{
public:
    // The panel is a square of 1007·s + 60·s.
    static double panelSide(double scale);

    // The cap of the ring radius for a screen whose visible height is visibleHeight:
    // min(max(H/2 − (26·s + 87·s/2) − 8, 178·s), 434·s).
    static double launcherMaxRadius(double visibleHeight, double scale);

    // Centred on the screen's full frame.
    static QPointF centredOrigin(const QRectF &frame, const QSizeF &panel);

    // The ring's outer edge touches the corner's two sides: the screen edge horizontally and
    // the visible area's edge vertically. Not clamped.
    static QPointF hotCornerOrigin(const QRectF &frame, const QRectF &visible, bool isRight,
                                   bool isTop, double outerRadius, const QSizeF &panel);

    // Moves the ring centre into [visible edge + outerRadius, opposite edge − outerRadius] on
    // each axis; an axis too short for the ring centres it on the visible area instead.
    static QPointF clampedOrigin(const QPointF &origin, const QRectF &visible, double outerRadius,
                                 const QSizeF &panel);

    // A press this far outside the ring (beyond outerRadius + 16) grabs the panel for moving.
    static bool startsPanelDrag(const QPointF &posInPanel, const QSizeF &panel, double outerRadius);
};
