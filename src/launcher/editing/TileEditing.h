#pragma once

#include "launcher/editing/RenameItemAlert.h"
#include "launcher/editing/TileColorPopover.h"
#include "model/AppItem.h"

#include <QMenu>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QTimer>
#include <optional>

class CircularLauncherView;
class RingTiles;

// The editing a ring tile offers beyond clicks and drags: its context menu, the rename alert
// of a group and the colour popover of a folder or group. Every choice goes to the store
// through the tiles' item actions. At most one of each is open; all of them close when the
// ring view is hidden.
class TileEditing : public QObject
{
    Q_OBJECT
public:
    TileEditing(CircularLauncherView *view, RingTiles *tiles);
    ~TileEditing() override;

    // Pops up the menu for the item at a global position.
    void openMenu(const AppItem &item, const QPoint &globalPos);
    // The rename alert, filled with the item's current name.
    void beginRename(const AppItem &item);
    // The colour popover beside the item's tile.
    void openColorPopover(const AppItem &item);

    // A click released on a group's name label waits the double-click interval before it
    // opens the group, so that a double click there can rename it instead. Returns whether
    // the tap was held back (it runs by itself later).
    bool deferTapOnGroupLabel(const AppItem &item, QPointF viewPos);
    // The second press of a double click: on the label of the group whose tap is waiting, the
    // tap is dropped and the rename alert opens. Returns whether it did.
    bool doubleClickOnGroupLabel(QPointF viewPos);

    QMenu *menu() const { return m_menu; }
    RenameItemAlert *renameAlert() const { return m_renameAlert; }
    TileColorPopover *colorPopover() const { return m_popover; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QRect tileFrame(const AppItem &item) const;
    bool onNameLabel(const AppItem &item, QPointF viewPos) const;
    void closeAll();

    CircularLauncherView *m_view;
    RingTiles *m_tiles;
    QPointer<QMenu> m_menu;
    QPointer<RenameItemAlert> m_renameAlert;
    QPointer<TileColorPopover> m_popover;
    QTimer m_pendingTap;
    std::optional<AppItem> m_pendingItem;
};
