#pragma once

#include <QFont>

// `base` with the colour emoji family put first, so flags and the globe are drawn from it
// while ordinary letters still come from the base family (the emoji font has no letters).
QFont emojiFont(const QFont &base);
