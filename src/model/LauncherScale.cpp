/*
 * Reads the stored scale and limits it: 0.5 becomes 0.8, 2 becomes 1.4.
 */
#include "model/LauncherScale.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <algorithm>
#include <cmath>

double effectiveLauncherScale(double stored)
{
    // Without the first test NaN would fail both comparisons and come out of std::min unchanged.
    if (!std::isfinite(stored) || stored <= 0)
        return 1.0;
    if (stored < 0.8)
        return 0.8;
    return std::min(stored, 1.4);
}

double launcherScale()
{
    return effectiveLauncherScale(Preferences::get(PreferenceKeys::launcherScale));
}
