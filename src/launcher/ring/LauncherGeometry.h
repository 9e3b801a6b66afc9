#pragma once

#include <QPointF>

// Sizes of the launcher panel and its ring, from plain numbers. The ring view lays its icons
// out with it and the shell sizes and places the panel with the same outer radius, so both
// always agree. Every length is in device-independent pixels, measured from the centre of
// the (square) view, x to the right and y downward; angles are in radians, growing clockwise
// on screen.
class LauncherGeometry
{
public:
    // Base sizes at scale 1.
    static constexpr double baseViewSide = 1067.0;   // 1007 + 60 of margin
    static constexpr double baseIconSize = 87.0;
    static constexpr double baseRingMargin = 26.0;   // outside the icons, beyond half an icon
    static constexpr double baseHoleMargin = 20.0;   // inside the icons, beyond half an icon
    static constexpr double baseArcPerIcon = 128.0;  // arc length each icon reserves
    static constexpr double baseMinRadius = 178.0;
    static constexpr double managePanelWidth = 280.0; // not scaled
    static constexpr double ringStartAngle = -3.14159265358979323846; // slot 0: left of the centre

    // scale is the effective scale (effectiveLauncherScale); maxRadius the cap the shell derives from the screen.
    LauncherGeometry(int itemCount, int listCount, bool groupOpen, double scale, double maxRadius);

    double scale() const { return m_scale; }
    double viewSide() const { return baseViewSide * m_scale; }
    double iconSize() const { return baseIconSize * m_scale; }

    // Radius of the circle through the icon centres.
    double radius() const { return m_radius; }
    // Outer radius of the ring background (what the shell places the panel by).
    double outerRadius() const;
    double ringDiameter() const { return 2.0 * outerRadius(); }
    double holeDiameter() const;

    // Centre of slot index when slotCount icons share the circle (0 counts as 1).
    QPointF iconPosition(int index, int slotCount) const;
    double slotAngle(int index, int slotCount) const;

    // Horizontal offset of the manage panel's centre from the view's centre (never positive).
    double manageOffsetX() const;

    // The radius rule on its own, for callers that need no other value.
    static double radiusFor(int itemCount, int listCount, bool groupOpen, double scale, double maxRadius);

private:
    double m_scale;
    double m_radius;
};
