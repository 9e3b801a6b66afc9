#pragma once

#include <QRegion>
#include <QWidget>

#include <cmath>

// A layer of the launcher that reaches beyond the ring (the manage panel) publishes its shape,
// in its own coordinates, under this property. The launcher window then leaves that shape
// uncut when it cuts itself to the ring (no compositor) and leaves presses on it to the layer
// instead of starting to drag the window. The layer asks the window to recut after it shows,
// hides, moves or changes size.
inline constexpr char panelLayerShapeProperty[] = "panelLayerShape";

inline void publishPanelLayerShape(QWidget *layer, const QRegion &shape)
{
    layer->setProperty(panelLayerShapeProperty, QVariant::fromValue(shape));
    QWidget *window = layer->window();
    if (window != layer && window->metaObject()->indexOfMethod("updateRingMask()") >= 0)
        QMetaObject::invokeMethod(window, "updateRingMask", Qt::QueuedConnection);
}

// The ring publishes on its window the radius of the disc it draws at this moment, in window
// coordinates about the window's centre: its size springs to a new item count and scales as the
// launcher appears and hides. The window's cut (no compositor) and its blur region follow it.
inline constexpr char panelRingRadiusProperty[] = "panelRingRadius";

inline void publishPanelRingRadius(QWidget *ring, double radius)
{
    QWidget *window = ring->window();
    if (window == ring)
        return;
    const QVariant before = window->property(panelRingRadiusProperty);
    if (before.isValid() && std::abs(before.toDouble() - radius) < 0.25)
        return;
    window->setProperty(panelRingRadiusProperty, radius);
    if (window->metaObject()->indexOfMethod("updateRingMask()") >= 0)
        QMetaObject::invokeMethod(window, "updateRingMask", Qt::QueuedConnection);
}

// The launcher window sets this property (a bool) on itself while nothing is painted beneath
// its contents: the window is see-through, so each repaint starts from cleared pixels. The
// ring may then copy its resting picture over them instead of blending it, which is the same
// result for half the work.
inline constexpr char panelClearBackdropProperty[] = "panelClearBackdrop";

inline bool panelBackdropIsClear(const QWidget *layer)
{
    return layer->window()->property(panelClearBackdropProperty).toBool();
}
