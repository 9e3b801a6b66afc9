/*
 * Opens the menu, rename alert and colour popover of a tile and passes what the user picks to the
 * ring's item actions. The menu's callbacks lead back here for renaming and colouring. A click on
 * a group's label is parked in a pending item with a timer: either the timer runs the tap or a
 * double click takes the item and renames it. Guarded pointers track the open windows, so one that
 * has already been deleted reads as null.
 */
#include "launcher/editing/TileEditing.h"

#include "launcher/ring/AppIconView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/editing/RenameItemAlert.h"
#include "launcher/ring/RingTiles.h"
#include "launcher/editing/TileColorPopover.h"
#include "launcher/editing/TileContextMenu.h"
#include "model/AppState.h"

#include <QApplication>
#include <QEvent>
#include <QMenu>

TileEditing::TileEditing(CircularLauncherView *view, RingTiles *tiles)
    : QObject(tiles), m_view(view), m_tiles(tiles)
{
    view->installEventFilter(this);
    m_pendingTap.setSingleShot(true);
    connect(&m_pendingTap, &QTimer::timeout, this, [this] {
        // The pending item is emptied before the tap runs, so whatever the tap sets off finds no
        // tap still waiting.
        if (const std::optional<AppItem> item = std::exchange(m_pendingItem, std::nullopt))
            m_tiles->actions().tap(*item);
    });
}

TileEditing::~TileEditing()
{
    // The windows are parented to the view, not to this object, so they would outlive it along
    // with callbacks that refer to it.
    closeAll();
}

void TileEditing::openMenu(const AppItem &item, const QPoint &globalPos)
{
    if (m_menu)
        m_menu->close();
    RingItemActions &actions = m_tiles->actions();
    TileMenuCallbacks cb;
    // The item is captured by value because popup() returns at once and the caller's reference may
    // be gone when an entry is chosen.
    cb.action = [&actions, item] { actions.tap(item); };
    cb.onRemove = [&actions, item] { actions.remove(item); };
    cb.showRename = [this, item] { beginRename(item); };
    cb.showColorPopover = [this, item] { openColorPopover(item); };
    cb.moveDestinations = actions.moveDestinations(item);
    cb.onMoveTo = [&actions, item](const MoveDestination &d) { actions.moveTo(item, d); };
    m_menu = TileContextMenu::build(item, cb, m_view);
    // The pointer may have moved on while the menu held it.
    connect(m_menu, &QMenu::aboutToHide, m_tiles, &RingTiles::menuClosed);
    m_menu->popup(globalPos);
}

void TileEditing::beginRename(const AppItem &item)
{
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
    // A view without a state has no theme to ask, so a fixed blue stands in.
    const QColor subListTint = m_view->state() ? m_view->state()->currentTheme().primary() : QColor(0x3B, 0x82, 0xF6);
    m_popover = new TileColorPopover(item, subListTint, [&actions, item](const std::optional<QString> &tint) {
        actions.setTint(item, tint);
    }, m_view);
    m_popover->popUp(tileFrame(item));
}

bool TileEditing::onNameLabel(const AppItem &item, QPointF viewPos) const
{
    if (!AppIconView::showsNameLabel(item))
        return false;
    const double iconSize = m_view->iconSize();
    const QPointF centre = m_tiles->tileCentre(item.id);
    const QRectF frame = AppIconView::frameRect(item, iconSize).translated(centre);
    // With the tile centre at y 100, an icon offset of -10 and a size of 64, the icon ends at 100
    // - 10 + 32 = 122; points of the frame from 122 down count as label.
    const double iconBottom = centre.y() + AppIconView::iconCentreOffset(item, iconSize).y() + iconSize / 2;
    return frame.contains(viewPos) && viewPos.y() >= iconBottom;
}

bool TileEditing::deferTapOnGroupLabel(const AppItem &item, QPointF viewPos)
{
    if (!item.isSubList || !onNameLabel(item, viewPos))
        return false;
    m_pendingItem = item;
    // Starting a running timer restarts it, so a newer tap replaces the waiting one and gets the
    // full interval.
    m_pendingTap.start(QApplication::doubleClickInterval());
    return true;
}

bool TileEditing::doubleClickOnGroupLabel(QPointF viewPos)
{
    if (!m_pendingItem || !onNameLabel(*m_pendingItem, viewPos))
        return false;
    m_pendingTap.stop();
    // Taken out as a local copy, since beginRename() needs the item after the pending slot is
    // cleared.
    const AppItem item = *std::exchange(m_pendingItem, std::nullopt);
    beginRename(item);
    return true;
}

QRect TileEditing::tileFrame(const AppItem &item) const
{
    // Where the tile is drawn at rest (the appear scaling is over by the time a menu opens).
    const QRectF frame = AppIconView::frameRect(item, m_view->iconSize()).translated(m_tiles->tileCentre(item.id));
    return QRect(m_view->mapToGlobal(frame.topLeft().toPoint()), frame.size().toSize());
}

void TileEditing::closeAll()
{
    // Dropping the waiting tap keeps a group from opening after the view has been hidden.
    m_pendingTap.stop();
    m_pendingItem.reset();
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
    // The base class returns false, so the view still receives its hide event.
    return QObject::eventFilter(watched, event);
}
