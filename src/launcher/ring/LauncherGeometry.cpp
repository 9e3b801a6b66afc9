/*
 * Derives the ring's measures from the radius that the constructor computes once through
 * radiusFor(); the other methods add margins to it or place icons on its circle, without changing
 * any state.
 */
#include "launcher/ring/LauncherGeometry.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double twoPi = 2.0 * 3.14159265358979323846;
}

double LauncherGeometry::radiusFor(int itemCount, int listCount, bool groupOpen, double s, double maxRadius)
{
    const int n = std::max(itemCount, 1);
    // The cap comes after the minimum, so a small screen wins over the smallest radius.
    const double base = std::min(std::max(n * baseArcPerIcon * s / twoPi, baseMinRadius * s), maxRadius);
    if (groupOpen || listCount < 2)
        return base;
    // The list switcher in the centre needs room for one row per list.
    const double need = std::min(baseHoleMargin * s + baseIconSize * s / 2.0
                                     + (14.0 * s + 1.3 * s * (29.0 * listCount + 18.0)) / 2.0,
                                 maxRadius);
    // At scale 1 with few icons, the smallest radius of 178 is enough for five lists (176.45); six
    // need 195.3.
    return std::max(base, need);
}

LauncherGeometry::LauncherGeometry(int itemCount, int listCount, bool groupOpen, double scale, double maxRadius)
    : m_scale(scale)
    , m_radius(radiusFor(itemCount, listCount, groupOpen, scale, maxRadius))
{
}

double LauncherGeometry::outerRadius() const
{
    return m_radius + iconSize() / 2.0 + baseRingMargin * m_scale;
}

double LauncherGeometry::holeDiameter() const
{
    // Clamped, because a small maxRadius can leave less than half an icon and the margin.
    return std::max(0.0, 2.0 * (m_radius - iconSize() / 2.0 - baseHoleMargin * m_scale));
}

double LauncherGeometry::slotAngle(int index, int slotCount) const
{
    return ringStartAngle + index * (twoPi / std::max(slotCount, 1));
}

QPointF LauncherGeometry::iconPosition(int index, int slotCount) const
{
    const double a = slotAngle(index, slotCount);
    return {m_radius * std::cos(a), m_radius * std::sin(a)};
}

double LauncherGeometry::manageOffsetX() const
{
    // The panel goes beside the ring but is held inside the view: at scale 1 and radius 178 the
    // ring asks for 403.5 and the view allows 387.5, so the result is -387.5.
    const double viewBound = viewSide() / 2.0 - managePanelWidth / 2.0 - 6.0;
    const double ringBound = outerRadius() + 16.0 + managePanelWidth / 2.0;
    return -std::min(viewBound, ringBound);
}
