#pragma once

#include <QString>

// Whether a stored path names an application: a desktop entry (".desktop") or, in lists
// made on macOS, an application bundle (".app"). Letter case counts. Callers that know
// the item is a folder never ask: a folder is never an application.
bool isApplicationPath(const QString &path);
