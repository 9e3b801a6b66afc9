#pragma once

#include <QEasingCurve>

// The cubic Bézier timing curves the panel's fades and slides use.
class FadeCurves
{
public:
    static QEasingCurve easeIn();    // (0.42, 0, 1, 1)
    static QEasingCurve easeOut();   // (0, 0, 0.58, 1)
    static QEasingCurve easeInOut(); // (0.42, 0, 0.58, 1)
};
