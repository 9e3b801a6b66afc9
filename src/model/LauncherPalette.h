#pragma once

#include "model/ListTheme.h"

#include <QColor>

// Picks a list's accent colour: the theme's bright primary colour, or its deep one.
struct LauncherPalette
{
    bool bright = true;

    QColor accent(ListTheme theme) const { return bright ? theme.primary() : theme.deep(); }
};
