/*
 * Builds each timing curve as one cubic segment that starts at (0, 0) and ends at (1, 1), so
 * callers choose only the two control points.
 */
#include "launcher/look/Easing.h"

#include <QPointF>

QEasingCurve Easing::bezier(double x1, double y1, double x2, double y2)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(QPointF(x1, y1), QPointF(x2, y2), QPointF(1, 1));
    return curve;
}

QEasingCurve Easing::easeInOut() { return bezier(0.42, 0, 0.58, 1); }
QEasingCurve Easing::easeOut() { return bezier(0, 0, 0.58, 1); }
QEasingCurve Easing::easeIn() { return bezier(0.42, 0, 1, 1); }
