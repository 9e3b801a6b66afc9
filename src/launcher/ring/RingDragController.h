#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QUuid>
#include <functional>
#include <limits>
#include <optional>

// One entry of the ring as the drag logic sees it: its id and whether it is a group.
struct RingDragItem
{
    QUuid id;
    bool isGroup = false;
};

// What the ring knows at the moment of a pointer event. `contextID` names the list and the
// open group the items belong to; a drag whose context changes underneath it is cancelled.
struct RingDragContext
{
    QList<RingDragItem> stored; // the store's current items, in order
    double radius = 178;        // ring radius: distance from the centre to every icon centre
    double iconSize = 87;
    bool groupOpen = false;
    QString contextID;
};

// What a release asks the ring to do. At most one store operation; `playSound` tells whether
// the launcher sound belongs to it.
struct RingDragRelease
{
    enum Kind { Nothing, MoveIntoGroup, MergeIntoNewGroup, CommitOrder };
    Kind kind = Nothing;
    QUuid draggedID;
    QUuid targetID;      // the group to move into, or the merge partner
    QList<QUuid> order;  // the new order of the current items (CommitOrder)
    bool playSound = false;
};

// The drag-and-drop logic of the ring, without pixels: the ring feeds it pointer positions
// relative to the ring's centre, it works out what a release would do (move into a group,
// merge with an item, or reorder) and keeps the provisional order the ring shows meanwhile.
// Time comes from an injected clock so the pause, the merge dwell and the reorder hold can be
// driven by tests; the dwell's delayed re-check goes through an injected scheduler.
class RingDragController
{
public:
    using Clock = std::function<double()>; // seconds, monotonic
    using Scheduler = std::function<void(double delaySeconds, std::function<void()>)>;

    static constexpr double mergeDwell = 0.16;
    static constexpr double pauseTol = 12;
    static constexpr double pauseTime = 0.09;
    static constexpr double reorderHold = 0.2;
    static constexpr double groupReachFactor = 0.9;
    static constexpr double ringStartAngle = -3.14159265358979323846;

    RingDragController(Clock clock, Scheduler scheduler);

    // Called whenever a field the ring draws from has changed (also by the dwell re-check).
    std::function<void()> onChanged;

    // A pointer movement of the drag gesture on the tile of `itemID` (at `tileIndex` of the
    // shown order); `p` is relative to the ring's centre. The first one starts the drag.
    void move(const QUuid &itemID, int tileIndex, QPointF p, const RingDragContext &ctx);
    // The gesture ended. Resets the drag state and says which store operation to run.
    RingDragRelease release(const RingDragContext &ctx);
    // Ends the drag without storing anything (context changed, panel hidden, grab lost).
    void cancel();
    // An item was removed from the store; a drag of that item ends.
    void itemRemoved(const QUuid &itemID);

    bool isDragging() const { return !draggingID.isNull(); }
    // The order to show: `liveOrder` when set, else the stored order.
    QList<QUuid> shownOrder(const RingDragContext &ctx) const;

    struct Radii { double capture; double keep; };
    Radii mergeRadii(int shownCount, double radius, double iconSize) const;
    std::optional<QList<QUuid>> candidateOrder(const QUuid &draggedID, double angle,
                                               const QList<RingDragItem> &stored) const;
    static double slotAngle(int index, int count);
    static QPointF slotPosition(int index, int count, double radius);

    // Drag state, as the ring reads it.
    QUuid draggingID;
    int dragStartIndex = 0;
    QPointF dragPoint;
    QSizeF grabOffset;
    std::optional<QList<QUuid>> liveOrder;
    double dragCurrentAngle = 0;
    QUuid dropTargetGroupID;
    QUuid dropTargetItemID;
    QUuid hoverCandidateID;
    std::optional<QList<QUuid>> pendingOrder;
    std::optional<double> pendingSince;
    std::optional<double> candidateSince;
    double lastBestDist = std::numeric_limits<double>::max();
    QPointF pauseAnchor;
    std::optional<double> pauseSince;

private:
    void start(const QUuid &itemID, int tileIndex, QPointF p, const RingDragContext &ctx);
    void reset();
    void changed();
    bool contextStillValid(const RingDragContext &ctx) const;

    Clock m_clock;
    Scheduler m_scheduler;
    QString m_contextID;
    quint64 m_generation = 0; // tells a queued re-check which drag it belongs to
};
