#pragma once

#include <QList>
#include <QPointF>
#include <QRect>
#include <optional>

class CircularLauncherView;
class QContextMenuEvent;
class QMouseEvent;
class QPainter;
struct AppItem;

// Where one tile sits and how big it is, as the ring lays it out.
struct RingTileSlot
{
    int index = 0;         // in the shown order
    QPointF centre;        // in the ring view's coordinates
    QPointF offset;        // from the ring's centre (what iconPositionsByID gives)
    double iconSize = 87;  // 87 × the launcher scale
    double scale = 1;      // the launcher scale
    bool dragged = false;  // the tile of the item being dragged (drawn beneath everything)
};

// The ring's tiles: painting them, and the pointer input that lands on them. The ring view
// paints its background, then calls paintUnderTiles (the drop-slot marker while it is shown
// or leaving), then paintTile once per tile, the dragged one first; the painter already
// carries the opacity and scale of a ring change. Input handlers get the view's events first
// and return true when a tile took them; anything not taken counts as the ring's empty
// background.
class RingTileDelegate
{
public:
    virtual ~RingTileDelegate() = default;

    virtual void paintTile(QPainter &painter, const AppItem &item, const RingTileSlot &slot) = 0;
    virtual void paintUnderTiles(QPainter &painter) {}
    // What paintUnderTiles covers now, in view coordinates; a drag repaints it where it was
    // and where it is, instead of the whole ring.
    virtual QRect underTilesArea() const { return {}; }
    // A fingerprint of everything paintUnderTiles and paintTile would draw now for these
    // tiles, while nothing of theirs moves or changes with time; none while anything does.
    // Under a fingerprint the ring keeps its background and tiles as one picture.
    virtual std::optional<quint64> stillKey(const QList<AppItem> &items, const QList<RingTileSlot> &slots)
    {
        return std::nullopt;
    }

    virtual bool mousePress(QMouseEvent *event) { return false; }
    virtual bool mouseMove(QMouseEvent *event) { return false; }
    virtual bool mouseRelease(QMouseEvent *event) { return false; }
    virtual bool contextMenu(QContextMenuEvent *event) { return false; }
    // The pointer left the ring view.
    virtual void pointerLeft() {}
    // The list or open group changed, or the lists were switched: a drag in progress ends.
    virtual void resetDrag() {}
};
