#pragma once

#include <QColor>
#include <QIcon>
#include <QString>

// Menu icons for the symbol names the launcher's menus use ("globe", "folder", "pencil",
// "circle", "circle.grid.2x2", "arrow.up.forward.app", "doc", "paintpalette", "trash"): the
// ring's own drawn symbols where it has one, else the icon theme's symbolic icon, else a
// small drawn stand-in. `colour` is the menu's text colour.
QIcon menuSymbolIcon(const QString &symbol, const QColor &colour);
