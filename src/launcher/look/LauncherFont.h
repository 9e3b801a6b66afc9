#pragma once

#include <QFont>
#include <QGuiApplication>
#include <QScreen>
#include <cmath>

// The launcher's text at a size in device-independent pixels (the ring's unit), in the
// desktop's interface font. Sizes are given in points converted at the screen's logical dpi,
// since pixel sizes would round to whole pixels and the launcher sizes would not scale evenly.
inline QFont launcherFont(double pixels, QFont::Weight weight = QFont::Normal)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    const double dpi = screen ? screen->logicalDotsPerInchY() : 96.0;
    QFont f;
    f.setPointSizeF(std::max(1.0, pixels * 72.0 / (dpi > 0 ? dpi : 96.0)));
    f.setWeight(weight);
    return f;
}
