#pragma once

#include <QString>

// The effective launcher scale, the one multiplier of every launcher size. Readable before
// the store exists; AppState::launcherScale() gives the same value.
//
// From the stored "launcherScale" (missing reads as 0): 1 when 0 or less, else clamped to
// 0.8 ... 1.4. A value that is not a finite number (a hand-edited "nan" or "inf") also reads
// as 1, so no size ever becomes NaN.
double launcherScale();
double effectiveLauncherScale(double stored);
