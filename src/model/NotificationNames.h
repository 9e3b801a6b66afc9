#pragma once

#include <QLatin1String>

// The program's three notices. Long-lived objects carry them as Qt signals; these names
// stay so that a notice can be named as text (logs, tests, dynamic connections).
inline constexpr QLatin1String wrenhollowActiveListChanged("wrenhollowActiveListChanged");
inline constexpr QLatin1String wrenhollowLauncherWillShow("wrenhollowLauncherWillShow");
inline constexpr QLatin1String wrenhollowLauncherWillHide("wrenhollowLauncherWillHide");
