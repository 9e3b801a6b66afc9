/*
 * Opens a tile's context menu, rename dialog and colour popover, and passes what the user chooses
 * to the ring's item actions. The menu is the way into the other two, through its callbacks. At
 * most one of each kind is kept open: opening another first closes its predecessor, and hiding the
 * view closes them all.
 */
#include "launcher/TileEditing.h"

#include "launcher/AppIconView.h"
#include "launcher/CircularLauncherView.h"
#include "launcher/RenameItemAlert.h"
#include "launcher/RingTiles.h"
#include "launcher/TileColorPopover.h"
#include "launcher/TileContextMenu.h"
#include "model/AppState.h"

#include <QEvent>
#include <QMenu>

TileEditing::TileEditing(CircularLauncherView *view, RingTiles *tiles)
    : QObject(tiles), m_view(view), m_tiles(tiles)
{
    view->installEventFilter(this);
}

TileEditing::~TileEditing()
{
    closeAll();
}

void TileEditing::openMenu(const AppItem &item, const QPoint &globalPos)
{
    if (m_menu)
        m_menu->close();
    RingItemActions &actions = m_tiles->actions();
    TileMenuCallbacks cb;
    // The callbacks run after this method has returned, so each holds its own copy of the item;
    // the actions object is held by reference and must still exist then.
    cb.action = [&actions, item] { actions.tap(item); };
    cb.onRemove = [&actions, item] { actions.remove(item); };
    cb.showRename = [this, item] { beginRename(item); };
    cb.showColorPopover = [this, item] { openColorPopover(item); };
    cb.moveDestinations = actions.moveDestinations(item);
    cb.onMoveTo = [&actions, item](const MoveDestination &d) { actions.moveTo(item, d); };
    m_menu = TileContextMenu::build(item, cb, m_view);
    // popup() returns at once, without waiting for a choice.
    m_menu->popup(globalPos);
}

void TileEditing::beginRename(const AppItem &item)
{
    // Rejecting drops what was typed in the earlier dialog without renaming its item.
    if (m_renameAlert)
        m_renameAlert->reject();
    RingItemActions &actions = m_tiles->actions();
    m_renameAlert = new RenameItemAlert(item.name, [&actions, item](const QString &text) {
        actions.rename(item, text);
    }, m_view);
    m_renameAlert->open();
}

void TileEditing::openColorPopover(const AppItem &item)
{
    if (m_popover)
        m_popover->close();
    RingItemActions &actions = m_tiles->actions();
    // The fixed blue stands in when the view has no state to take a theme from.
    const QColor subListTint = m_view->state() ? m_view->state()->currentTheme().primary() : QColor(0x3B, 0x82, 0xF6);
    m_popover = new TileColorPopover(item, subListTint, [&actions, item](const std::optional<QString> &tint) {
        actions.setTint(item, tint);
    }, m_view);
    m_popover->popUp(tileFrame(item));
}

// The frame is moved to the tile's centre in view coordinates, then only its top-left corner is
// mapped to the screen; the size is carried over, rounded to whole pixels.
QRect TileEditing::tileFrame(const AppItem &item) const
{
    // Where the tile is drawn at rest (the appear scaling is over by the time a menu opens).
    const QRectF frame = AppIconView::frameRect(item, m_view->iconSize()).translated(m_tiles->tileCentre(item.id));
    return QRect(m_view->mapToGlobal(frame.topLeft().toPoint()), frame.size().toSize());
}

void TileEditing::closeAll()
{
    if (m_menu)
        m_menu->close();
    if (m_popover)
        m_popover->close();
    if (m_renameAlert)
        m_renameAlert->reject();
}

bool TileEditing::eventFilter(QObject *watched, QEvent *event)
{
    // Nothing of a tile stays open once the panel is gone.
    if (watched == m_view && event->type() == QEvent::Hide)
        closeAll();
    // The event is passed on, so the view still handles its own hiding.
    return QObject::eventFilter(watched, event);
}
