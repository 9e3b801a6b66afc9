/*
 * Computes sizes and top-left points for a square panel whose ring sits at its middle. The placing
 * functions turn a wanted ring centre into an origin by subtracting half the panel's size, so the
 * panel's transparent corners may lie off screen while the ring does not. Nothing is stored
 * between calls, and hotCornerOrigin leaves clamping to its caller.
 */
#include "shell/panel/PanelPlacement.h"

#include <QtMath>
#include <algorithm>

namespace {
constexpr double kIconSize = 87.0;
constexpr double kRingMargin = 26.0;
constexpr double kMinRadius = 178.0;
constexpr double kMaxRadius = 434.0;
constexpr double kScreenGap = 8.0;
constexpr double kDragSlack = 16.0;

// The centre coordinate clamped into [lo, hi]; an empty range gives its fallback.
double clampCentre(double centre, double lo, double hi, double fallback)
{
    // std::clamp is undefined when hi is below lo, so a range too short for the ring is caught
    // first.
    if (hi < lo)
        return fallback;
    return std::clamp(centre, lo, hi);
}
} // namespace

double PanelPlacement::panelSide(double scale)
{
    return 1007.0 * scale + 60.0 * scale;
}

double PanelPlacement::launcherMaxRadius(double visibleHeight, double scale)
{
    // With scale 1, a height of 800 gives 400 − 69.5 − 8 = 322.5; 1040 gives 442.5, cut to 434;
    // 400 gives 122.5, raised to 178, which no longer fits that height. The gap of 8 does not grow
    // with the scale.
    const double fit = visibleHeight / 2.0 - (kRingMargin * scale + kIconSize * scale / 2.0) - kScreenGap;
    return std::min(std::max(fit, kMinRadius * scale), kMaxRadius * scale);
}

QPointF PanelPlacement::centredOrigin(const QRectF &frame, const QSizeF &panel)
{
    return {frame.left() + (frame.width() - panel.width()) / 2.0,
            frame.top() + (frame.height() - panel.height()) / 2.0};
}

QPointF PanelPlacement::hotCornerOrigin(const QRectF &frame, const QRectF &visible, bool isRight,
                                        bool isTop, double outerRadius, const QSizeF &panel)
{
    const double cx = isRight ? frame.right() - outerRadius : frame.left() + outerRadius;
    const double cy = isTop ? visible.top() + outerRadius : visible.bottom() - outerRadius;
    return {cx - panel.width() / 2.0, cy - panel.height() / 2.0};
}

QPointF PanelPlacement::clampedOrigin(const QPointF &origin, const QRectF &visible,
                                      double outerRadius, const QSizeF &panel)
{
    const double cx = clampCentre(origin.x() + panel.width() / 2.0, visible.left() + outerRadius,
                                  visible.right() - outerRadius, visible.center().x());
    const double cy = clampCentre(origin.y() + panel.height() / 2.0, visible.top() + outerRadius,
                                  visible.bottom() - outerRadius, visible.center().y());
    return {cx - panel.width() / 2.0, cy - panel.height() / 2.0};
}

bool PanelPlacement::startsPanelDrag(const QPointF &posInPanel, const QSizeF &panel,
                                     double outerRadius)
{
    const double dx = posInPanel.x() - panel.width() / 2.0;
    const double dy = posInPanel.y() - panel.height() / 2.0;
    // The comparison is strict: with a radius of 300, a press exactly 316 from the centre does not
    // drag.
    return std::hypot(dx, dy) > outerRadius + kDragSlack;
}
