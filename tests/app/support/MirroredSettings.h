#pragma once

#include <QPoint>
#include <QRect>

// The settings window built again here, off screen, in English and with the program's dark
// look: where a part of it is in this copy is where it is in the program's window, shown at
// `shown`. Gives the middle of the part named `name` on the screen, or a null point.
QPoint settingsPartOnScreen(const QRect &shown, const char *name);
