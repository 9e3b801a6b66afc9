#pragma once

#include <QString>

// A typed web address in the form the program stores and opens: trimmed; given "https://"
// in front unless it is empty, already holds "://" anywhere, or starts with "mailto:"
// (any letter case).
QString webURLNormalized(const QString &text);
