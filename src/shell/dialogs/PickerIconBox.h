#pragma once

#include <QIcon>

// One square box for every row of a picker: an icon of any shape is fitted into it, keeping its
// proportions, and centred, so the names beside it line up and no icon reaches another row.
QIcon pickerIconBox(const QIcon &icon, int side, qreal devicePixelRatio);
