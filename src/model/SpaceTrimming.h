#pragma once

#include <QString>

// The text without spaces and tabs at either end; line breaks are kept. Names of groups
// and items are tested for blankness this way, so a name made of a line break alone still
// counts as a name.
QString trimmedOfSpaces(const QString &text);
