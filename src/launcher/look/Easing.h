#pragma once

#include <QEasingCurve>

// The eased curves the launcher's animations use: cubic Bézier timing curves through
// (0, 0) and (1, 1) with the usual control points.
class Easing
{
public:
    static QEasingCurve easeInOut(); // (0.42, 0, 0.58, 1)
    static QEasingCurve easeOut();   // (0, 0, 0.58, 1)
    static QEasingCurve easeIn();    // (0.42, 0, 1, 1)
    static QEasingCurve bezier(double x1, double y1, double x2, double y2);

    // Durations are given in seconds; animations take milliseconds.
    static int msecs(double seconds) { return seconds <= 0 ? 0 : int(seconds * 1000.0 + 0.5); }
};
