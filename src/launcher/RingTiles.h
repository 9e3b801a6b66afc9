#pragma once

#include "launcher/LinkFavicons.h"
#include "launcher/RingDragController.h"
#include "launcher/RingItemActions.h"
#include "launcher/RingTileDelegate.h"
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
class SpringAnimation;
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
    };

    TileMotion &motion(const QUuid &id);
    double pulseValue(const TileMotion &m) const;
    double fadeValue(const TileMotion &m) const;
    void fadeTo(const QUuid &id, double opacity);
    void startFrames();
    void updateTile(const QUuid &id);
    void updateTileAt(QPointF centre);
    void slideFrame(const QUuid &id);
    QPointF markerCentre() const;
    void setHovered(const std::optional<AppItem> &item);
    void updateDropTargets();
    void publishDrag();
    RingDragContext dragContext() const;
    QPointF unscaled(QPointF viewPos) const;
    void finishDrag();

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
    QUuid m_dropTarget;

    struct Press
    {
        QUuid id;
        int index = 0;
        QPointF globalPos;
        bool dragging = false;
    };
    std::optional<Press> m_press;
};
