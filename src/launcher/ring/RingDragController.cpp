/*
 * Turns a stream of pointer positions into one drag decision: move into a group, merge with an
 * item, keep a new order, or nothing. move() starts the drag on its first call, then works out the
 * targets and a proposed order from the dragged icon's place and from how long it has rested.
 * release() turns that state into a result and clears it, leaving the caller to act on it. A merge
 * can also be armed by a scheduled call, which has to match the current drag to count. Positions
 * are relative to the ring's centre.
 */
#include "launcher/ring/RingDragController.h"

#include <QLineF>
#include <QLoggingCategory>
#include <QSet>
#include <cmath>

namespace {
constexpr double kPi = 3.14159265358979323846;

// What the drag decides, one line per change of state, for tests and bug reports; off unless
// QT_LOGGING_RULES asks for "wrenhollow.drag.debug=true".
Q_LOGGING_CATEGORY(lcDrag, "wrenhollow.drag", QtInfoMsg)

QString idText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

double distance(QPointF a, QPointF b)
{
    return QLineF(a, b).length();
}

QList<QUuid> idsOf(const QList<RingDragItem> &items)
{
    QList<QUuid> ids;
    ids.reserve(items.size());
    for (const RingDragItem &item : items)
        ids.append(item.id);
    return ids;
}

// True when `order` holds exactly the ids of `stored`, each once.
bool isPermutationOf(const QList<QUuid> &order, const QList<RingDragItem> &stored)
{
    if (order.size() != stored.size())
        return false;
    QList<QUuid> a = order;
    QList<QUuid> b = idsOf(stored);
    std::sort(a.begin(), a.end());
    std::sort(b.begin(), b.end());
    return a == b;
}
} // namespace

RingDragController::RingDragController(Clock clock, Scheduler scheduler)
    : m_clock(std::move(clock)), m_scheduler(std::move(scheduler))
{
}

double RingDragController::slotAngle(int index, int count)
{
    return ringStartAngle + index * 2 * kPi / std::max(count, 1);
}

QPointF RingDragController::slotPosition(int index, int count, double radius)
{
    const double a = slotAngle(index, count);
    return {radius * std::cos(a), radius * std::sin(a)};
}

RingDragController::Radii RingDragController::mergeRadii(int shownCount, double radius,
                                                         double iconSize) const
{
    // The chord is the distance between neighbouring slots. Both factors stay below 1, so the
    // circles of two neighbours do not overlap; on a sparse ring the icon's size is the limit
    // instead. With 8 icons, radius 200 and icon size 87, half the chord is 76.5 and the results
    // are 55.1 and 71.9.
    const double chord = shownCount >= 2 ? 2 * radius * std::sin(kPi / shownCount) : 2 * radius;
    return {std::min(chord / 2 * 0.72, 0.66 * iconSize), std::min(chord / 2 * 0.94, 1.05 * iconSize)};
}

std::optional<QList<QUuid>> RingDragController::candidateOrder(const QUuid &draggedID, double angle,
                                                               const QList<RingDragItem> &stored) const
{
    // The angle is measured from slot 0 and brought into one turn, since subtracting the start can
    // leave it outside.
    double theta = angle - ringStartAngle;
    if (theta < 0)
        theta += 2 * kPi;
    if (theta >= 2 * kPi)
        theta -= 2 * kPi;
    const int n = int(stored.size());
    if (n == 0)
        return std::nullopt;
    // Adding 0.5 rounds to the nearest slot, and the modulo joins the last half-slot to slot 0:
    // with 8 items, a theta of 3.4 gives slot 4 and 6.1 gives 8, which becomes 0.
    const int target = int(std::floor(n * theta / (2 * kPi) + 0.5)) % n;
    QList<QUuid> order = idsOf(stored);
    const qsizetype at = order.indexOf(draggedID);
    if (at < 0)
        return std::nullopt;
    // Taken out first, so target is the final place: with a, b, c, d, moving a to 2 gives b, c, a,
    // d. Starting from the stored order rather than the shown one keeps earlier previews from
    // adding up.
    order.removeAt(at);
    order.insert(std::min<qsizetype>(target, order.size()), draggedID);
    return order;
}

QList<QUuid> RingDragController::shownOrder(const RingDragContext &ctx) const
{
    return liveOrder ? *liveOrder : idsOf(ctx.stored);
}

bool RingDragController::contextStillValid(const RingDragContext &ctx) const
{
    return ctx.contextID == m_contextID;
}

void RingDragController::start(const QUuid &itemID, int tileIndex, QPointF p,
                               const RingDragContext &ctx)
{
    reset();
    ++m_generation;
    m_contextID = ctx.contextID;
    draggingID = itemID;
    dragStartIndex = tileIndex;
    // The place in the stored list wins; tileIndex is the fallback for an id that is not found
    // there.
    for (int i = 0; i < ctx.stored.size(); ++i) {
        if (ctx.stored[i].id == itemID) {
            dragStartIndex = i;
            break;
        }
    }
    const int n = int(ctx.stored.size());
    const double a0 = slotAngle(dragStartIndex, n);
    const QPointF p0(ctx.radius * std::cos(a0), ctx.radius * std::sin(a0));
    // Remembers where the icon was grabbed, so it does not jump to the pointer: grabbed 10 to the
    // right of its slot's centre, its centre stays 10 to the left of the pointer.
    grabOffset = QSizeF(p.x() - p0.x(), p.y() - p0.y());
    dragPoint = p0;
    dragCurrentAngle = a0;
    candidateSince.reset();
    lastBestDist = std::numeric_limits<double>::max();
    pauseAnchor = p0;
    pauseSince = m_clock();
    qCDebug(lcDrag).noquote() << "started" << idText(itemID);
}

void RingDragController::move(const QUuid &itemID, int tileIndex, QPointF p,
                              const RingDragContext &ctx)
{
    // After start() the same call goes on, so the first position is judged as well.
    if (draggingID.isNull())
        start(itemID, tileIndex, p, ctx);
    else if (!contextStillValid(ctx)) {
        // The list or the open group changed under the drag: give it up, store nothing.
        cancel();
        return;
    }
    if (itemID != draggingID)
        return;

    const double now = m_clock();

    // 1. Position.
    const QPointF q(p.x() - grabOffset.width(), p.y() - grabOffset.height());
    dragPoint = q;
    dragCurrentAngle = std::atan2(q.y(), q.x());

    // 2. Pause.
    if (distance(pauseAnchor, q) > pauseTol) {
        pauseAnchor = q;
        pauseSince = now;
    }
    const bool paused = now - pauseSince.value_or(now) >= pauseTime;

    const QList<QUuid> shown = shownOrder(ctx);
    const int nShown = int(shown.size());
    auto isGroup = [&ctx](const QUuid &id) {
        for (const RingDragItem &item : ctx.stored)
            if (item.id == id)
                return item.isGroup;
        return false;
    };

    // 3. Distances.
    const Radii radii = mergeRadii(nShown, ctx.radius, ctx.iconSize);

    // 4. Targets.
    QUuid groupTarget;
    QUuid mergeCandidate;
    bool reorderAllowed = true;
    // A dragged group can only be reordered; it gets no group target and no merge candidate.
    if (!isGroup(draggingID)) {
        int indexA = -1, indexB = -1;
        double bestDelta = std::numeric_limits<double>::max();
        double bestDist = std::numeric_limits<double>::max();
        for (int i = 0; i < nShown; ++i) {
            if (shown[i] == draggingID)
                continue;
            const double ai = slotAngle(i, nShown);
            // The shorter way round: 3.0 and -3.0 are 6.0 apart by subtraction, but 0.28 across
            // the seam.
            const double x = std::fmod(std::abs(ai - dragCurrentAngle), 2 * kPi);
            const double delta = std::min(x, 2 * kPi - x);
            const double d = distance(q, slotPosition(i, nShown, ctx.radius));
            if (delta < bestDelta) {
                bestDelta = delta;
                indexA = i;
            }
            if (d < bestDist) {
                bestDist = d;
                indexB = i;
            }
        }
        lastBestDist = bestDist;

        // Half a slot is pi / nShown. Inside it but beyond the group's reach, there is neither a
        // target nor a reorder.
        if (indexA >= 0 && isGroup(shown[indexA]) && bestDelta < kPi / std::max(nShown, 1)) {
            // Group rule: pointing into a group's half-slot never reorders.
            reorderAllowed = false;
            if (distance(q, slotPosition(indexA, nShown, ctx.radius)) < groupReachFactor * ctx.iconSize)
                groupTarget = shown[indexA];
        } else if (indexB >= 0 && !isGroup(shown[indexB]) && !ctx.groupOpen) {
            const QUuid c = shown[indexB];
            // While it is the nearest, the current candidate stays up to the wider keep radius and
            // needs no pause, so it does not flicker at the edge. A new one needs a pause within
            // capture; between the two radii a pause merely holds the order still, so the
            // neighbour does not slide away.
            if (hoverCandidateID == c) {
                if (bestDist < radii.keep) {
                    mergeCandidate = c;
                    reorderAllowed = false;
                }
            } else if (paused && bestDist < radii.keep) {
                reorderAllowed = false;
                if (bestDist < radii.capture)
                    mergeCandidate = c;
            }
        }
    }

    // 5. Publish the targets.
    if (dropTargetGroupID != groupTarget) {
        if (groupTarget.isNull())
            qCDebug(lcDrag).noquote() << "group target left";
        else
            qCDebug(lcDrag).noquote() << "group target" << idText(groupTarget);
    }
    dropTargetGroupID = groupTarget;
    if (mergeCandidate.isNull()) {
        if (!hoverCandidateID.isNull())
            qCDebug(lcDrag).noquote() << "merge candidate dropped";
        hoverCandidateID = QUuid();
        candidateSince.reset();
        dropTargetItemID = QUuid();
    } else {
        if (hoverCandidateID != mergeCandidate) {
            hoverCandidateID = mergeCandidate;
            candidateSince = now;
            // A new partner: the earlier one must not stay the drop target during the dwell.
            dropTargetItemID = QUuid();
            qCDebug(lcDrag).noquote() << "merge candidate" << idText(mergeCandidate);
        }
        if (now - *candidateSince >= mergeDwell) {
            if (dropTargetItemID != mergeCandidate)
                qCDebug(lcDrag).noquote() << "merge target armed" << idText(mergeCandidate);
            dropTargetItemID = mergeCandidate;
        } else if (m_scheduler) {
            const QUuid c = mergeCandidate;
            const double since = *candidateSince;
            const QUuid dragged = draggingID;
            const quint64 generation = m_generation;
            // Arms the target even when the pointer rests and no further move() comes. By then the
            // drag may have ended, or the candidate been left and found again; the generation and
            // the start time tell such outdated calls apart, and they do nothing. Several calls
            // may be waiting for one dwell; they repeat the same assignment.
            m_scheduler(mergeDwell, [this, c, since, dragged, generation] {
                if (generation == m_generation && hoverCandidateID == c && candidateSince
                    && *candidateSince == since && draggingID == dragged) {
                    if (dropTargetItemID != c)
                        qCDebug(lcDrag).noquote() << "merge target armed" << idText(c);
                    dropTargetItemID = c;
                    changed();
                }
            });
        }
    }

    // 6. Reorder.
    if (groupTarget.isNull() && reorderAllowed) {
        const std::optional<QList<QUuid>> proposal = candidateOrder(draggingID, dragCurrentAngle, ctx.stored);
        if (proposal) {
            // A proposal has to stay the same for reorderHold before it is shown, and a different
            // one starts the wait again. No call is scheduled for it, so it takes another move()
            // to show the order.
            if (*proposal == shown) {
                pendingOrder.reset();
                pendingSince.reset();
            } else if (!pendingOrder || *pendingOrder != *proposal) {
                pendingOrder = proposal;
                pendingSince = now;
                qCDebug(lcDrag).noquote() << "order proposed";
            } else if (now - *pendingSince >= reorderHold) {
                qCDebug(lcDrag).noquote() << "order shown";
                liveOrder = proposal;
                pendingOrder.reset();
                pendingSince.reset();
            }
        }
    } else {
        // Time spent over a target does not count towards the hold.
        pendingOrder.reset();
        pendingSince.reset();
    }
    changed();
}

RingDragRelease RingDragController::release(const RingDragContext &ctx)
{
    RingDragRelease result;
    if (draggingID.isNull())
        return result;
    if (!contextStillValid(ctx)) {
        cancel();
        return result;
    }
    result.draggedID = draggingID;
    const int nShown = int(shownOrder(ctx).size());
    // A group target goes before a merge, and a merge before a new order.
    if (!dropTargetGroupID.isNull()) {
        result.kind = RingDragRelease::MoveIntoGroup;
        result.targetID = dropTargetGroupID;
        result.playSound = true;
    } else {
        // A quick drop counts too: a candidate not armed yet is taken when the last measured
        // distance is within capture. With a capture of 55.1, 40 merges and 60 does not.
        QUuid partner = dropTargetItemID;
        if (partner.isNull() && !hoverCandidateID.isNull()
            && mergeRadii(nShown, ctx.radius, ctx.iconSize).capture > lastBestDist)
            partner = hoverCandidateID;
        if (!partner.isNull()) {
            result.kind = RingDragRelease::MergeIntoNewGroup;
            result.targetID = partner;
            result.playSound = true;
        } else if (liveOrder && isPermutationOf(*liveOrder, ctx.stored)) {
            // Only an order of exactly the items that are current now may be stored.
            result.kind = RingDragRelease::CommitOrder;
            result.order = *liveOrder;
            result.playSound = true;
        }
    }
    switch (result.kind) {
    case RingDragRelease::MoveIntoGroup:
        qCDebug(lcDrag).noquote() << "released into group" << idText(result.targetID);
        break;
    case RingDragRelease::MergeIntoNewGroup:
        qCDebug(lcDrag).noquote() << "released to merge with" << idText(result.targetID);
        break;
    case RingDragRelease::CommitOrder:
        qCDebug(lcDrag).noquote() << "released to keep the order";
        break;
    case RingDragRelease::Nothing:
        qCDebug(lcDrag).noquote() << "released with nothing to do";
        break;
    }
    // The result was filled in beforehand, so the state can be cleared first and a listener called
    // by changed() already sees the idle controller.
    reset();
    changed();
    return result;
}

void RingDragController::cancel()
{
    const bool wasDragging = isDragging();
    if (wasDragging)
        qCDebug(lcDrag).noquote() << "cancelled";
    // Runs even when idle, but listeners are told only if a drag ended.
    reset();
    if (wasDragging)
        changed();
}

void RingDragController::itemRemoved(const QUuid &itemID)
{
    if (!draggingID.isNull() && draggingID == itemID)
        cancel();
}

void RingDragController::reset()
{
    // A new generation makes the calls still waiting in the scheduler outdated. dragStartIndex,
    // pauseAnchor and the context id keep their values, since start() sets them again.
    ++m_generation;
    draggingID = QUuid();
    dragPoint = QPointF();
    grabOffset = QSizeF(0, 0);
    liveOrder.reset();
    dragCurrentAngle = 0;
    dropTargetGroupID = QUuid();
    dropTargetItemID = QUuid();
    hoverCandidateID = QUuid();
    candidateSince.reset();
    lastBestDist = std::numeric_limits<double>::max();
    pauseSince.reset();
    pendingOrder.reset();
    pendingSince.reset();
}

void RingDragController::changed()
{
    if (onChanged)
        onChanged();
}
