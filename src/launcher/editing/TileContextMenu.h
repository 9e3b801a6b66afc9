#pragma once

#include "launcher/editing/MoveDestination.h"
#include "model/AppItem.h"

#include <QList>
#include <functional>

class QMenu;
class QWidget;

// What the entries of a tile's menu do. An entry whose callback is empty does nothing.
struct TileMenuCallbacks
{
    std::function<void()> action;            // Open: exactly like a click on the tile
    std::function<void()> showRename;        // Rename… (groups)
    std::function<void()> showColorPopover;  // Group color… / Folder color…
    std::function<void()> onRemove;          // Remove from launcher
    QList<MoveDestination> moveDestinations; // the Move to submenu; none: no submenu
    std::function<void(const MoveDestination &)> onMoveTo;
};

// A ring tile's context menu: Open; for a group Rename… and Group color…; Move to with the
// lists, then a divider and the groups; for a folder a divider and Folder color…; a divider
// and Remove from launcher, disabled for a group that still has members. Entries carry the
// object names "open", "rename", "groupColor", "moveTo", "folderColor" and "remove".
class TileContextMenu
{
public:
    // A new menu (deleted when it closes) for the item; the caller pops it up.
    static QMenu *build(const AppItem &item, const TileMenuCallbacks &callbacks, QWidget *parent);
    // The symbol of the Open entry for the item's kind.
    static QString openSymbol(const AppItem &item);
    // Whether Remove is offered enabled: not for a group that still has members.
    static bool canRemove(const AppItem &item);
};
