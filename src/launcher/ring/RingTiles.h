#pragma once

#include "launcher/ring/DropSlotMarker.h"
#include "launcher/favicons/LinkFavicons.h"
#include "launcher/ring/RingDragController.h"
#include "launcher/ring/RingItemActions.h"
#include "launcher/ring/RingTileDelegate.h"
#include "launcher/look/Spring.h"
#include "model/AppItem.h"

#include <QElapsedTimer>
#include <QHash>
#include <QObject>
#include <QPointF>
#include <QTimer>
#include <QUuid>
#include <functional>
#include <memory>
#include <optional>

class AppState;
class CircularLauncherView;
class TileEditing;

// The ring's tiles: draws every item with AppIconView at its slot (sliding on a spring when
// the order changes), tracks hover, turns a click into a launch or an opened group, and feeds
// a drag's pointer positions to the drag logic, showing its provisional order and running
// the store operation on release.
class RingTiles : public QObject, public RingTileDelegate
{
    Q_OBJECT
public:
    explicit RingTiles(CircularLauncherView *view);
    ~RingTiles() override;

    // The tiles a ring view draws with, when they are these.
    static RingTiles *of(CircularLauncherView *view);

    void paintTile(QPainter &painter, const AppItem &item, const RingTileSlot &slot) override;
    void paintUnderTiles(QPainter &painter) override;
    QRect underTilesArea() const override;
    std::optional<quint64> stillKey(const QList<AppItem> &items, const QList<RingTileSlot> &slots) override;
    bool mousePress(QMouseEvent *event) override;
    bool mouseMove(QMouseEvent *event) override;
    bool mouseRelease(QMouseEvent *event) override;
    bool contextMenu(QContextMenuEvent *event) override;
    void pointerLeft() override;
    void resetDrag() override;

    RingDragController &drag() { return m_drag; }
    RingItemActions &actions() { return *m_actions; }
    // The tiles' menu, rename alert and colour popover.
    TileEditing &editing() { return *m_editing; }
    LinkFavicons &favicons() { return m_favicons; }
    // The item whose tile lies under a point of the view, if any.
    std::optional<AppItem> itemAt(QPointF viewPos) const;
    // Hovers whatever tile lies under the pointer after a menu that held the pointer closed,
    // once the present event is done.
    void menuClosed();
    // Where a tile is drawn now (its slot, or on the way there), in view coordinates.
    QPointF tileCentre(const QUuid &id) const;

    static constexpr double dragMinimumDistance = 5;
    // The dragged tile fades out when its drag begins and back in when it ends.
    static constexpr double dragFadeSeconds = 0.08;

    // Seconds on the clock the tiles' timed effects follow (the drag fade, the drop-target
    // pulse and the drag's timers); a monotonic clock unless a test drives its own.
    using Clock = std::function<double()>;
    void setClock(Clock clock);
    double now() const { return m_now(); }
    // How opaque a tile is drawn at this moment: 0 while its item is being dragged.
    double tileOpacity(const QUuid &id) const;
    // How far a tile has come into the ring (0 … 1); 1 at rest. Added items grow in from 0.75
    // with a fade, removed ones shrink and fade where they were, on the spring of the edits.
    double tilePresence(const QUuid &id) const;
    // The spring a tile comes and goes on, for tests that step it.
    SpringAnimation *tilePresenceAnimation(const QUuid &id) { return motion(id).presence; }
    bool isLeaving(const QUuid &id) const { return m_leaving.contains(id); }
    static constexpr Spring tileEditSpring{0.28, 0.825};

    // The drop-slot marker's presence: 1 while a drag shows it; it leaves on the release
    // spring when the drag ends, and at once when the drag finds a target.
    SpringAnimation *markerPresence() const { return m_markerPresence; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct TileMotion
    {
        SpringAnimation *x = nullptr;
        SpringAnimation *y = nullptr;
        SpringAnimation *hover = nullptr;
        SpringAnimation *drop = nullptr;
        double pulseStart = -1;   // seconds on m_clock when the pulse began; -1: none
        double pulseStop = -1;    // when it was asked to stop (fades back over 0.15 s)
        double pulseAtStop = 0;
        double fadeFrom = 1;      // the drag fade: opacity going from fadeFrom to fadeTo
        double fadeTo = 1;
        double fadeStart = -1;    // seconds on the clock; -1: at rest on fadeTo
        QPointF slidFrom{qQNaN(), qQNaN()}; // where a slide last repainted the tile
        SpringAnimation *presence = nullptr; // 0 … 1 as the tile comes into the ring or leaves it
    };
    // A tile whose item has just gone from the ring, shrinking and fading where it was.
    struct LeavingTile
    {
        AppItem item;
        double opacity = 1; // what it was drawn with when it went (0 for a dragged-away item)
    };

    TileMotion &motion(const QUuid &id);
    double pulseValue(const TileMotion &m) const;
    double fadeValue(const TileMotion &m) const;
    void fadeTo(const QUuid &id, double opacity);
    // Puts an item's tile at rest, whole and unmoved, as if it had never been drawn.
    void restMotion(const QUuid &id);
    void startFrames();
    void updateTile(const QUuid &id);
    void updateTileAt(QPointF centre);
    void slideFrame(const QUuid &id);
    QPointF markerCentre() const;
    void setHovered(const std::optional<AppItem> &item);
    // Hovers whatever tile lies under a pointer at rest once the present event is done: the
    // tiles moved, or an item was renamed.
    void scheduleHoverCheck();
    void updateDropTargets();
    void publishDrag();
    RingDragContext dragContext() const;
    QPointF unscaled(QPointF viewPos) const;
    void finishDrag();
    void noteShownItems();
    void paintAt(QPainter &painter, const AppItem &item, TileMotion &m, double opacity);
    void updateMarker();
    QRect markerRect() const;

    CircularLauncherView *m_view;
    AppState *m_state;
    RingDragController m_drag;
    std::unique_ptr<RingItemActions> m_actions;
    TileEditing *m_editing;
    LinkFavicons m_favicons;
    QHash<QUuid, TileMotion> m_motions;
    QElapsedTimer m_clock;
    Clock m_now;
    QTimer m_frameTimer;       // repaints while a pulse or a fade runs
    QString m_appearanceRaw;   // the stored "launcherAppearance", read when it changes
    QUuid m_fadedOut;          // the item whose tile was last faded out for a drag
    std::optional<QUuid> m_hovered;
    QString m_hoveredName;     // the name the hover label was given for it
    std::optional<QPointF> m_pointer; // where the pointer was last seen over the view
    bool m_hoverCheckDue = false;
    QUuid m_dropTarget;
    DropSlotMarker m_marker;
    QString m_shownIdentity;              // the ring (list or group) the shown items belong to
    QHash<QUuid, AppItem> m_shownItems;   // what the ring showed after the last store change
    QHash<QUuid, LeavingTile> m_leaving;
    SpringAnimation *m_markerPresence;
    double m_markerAngle = 0;  // where the marker was last shown

    struct Press
    {
        QUuid id;
        int index = 0;
        QPointF globalPos;
        bool dragging = false;
    };
    std::optional<Press> m_press;
};
