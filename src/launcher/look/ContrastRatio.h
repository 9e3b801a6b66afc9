#pragma once

#include <QColor>

// How far apart two colours are for reading, as the accessibility guidelines measure it:
// from 1 (the same) to 21 (black on white); text wants 4.5 or more. Alpha is ignored.
double contrastRatio(const QColor &a, const QColor &b);
