#pragma once

#include <QColor>
#include <QStringView>

// The colour of a hex text such as "#3B82F6": everything that is not a letter or a digit is
// cut from both ends, an optional "0x" is accepted, hex digits are read up to the first
// other character, and the low 24 bits give red, green and blue. No short "#FFF" form and
// no alpha pair; a text without hex digits gives black. Always opaque.
QColor colorFromHex(QStringView text);
