#include <QtTest>

#include "launcher/ring/RingDragController.h"

#include <cmath>

// Drives the ring's drag logic with a fake clock and a fake main queue.
namespace {
struct FakeTime
{
    double now = 100.0;
    struct Task { double due; std::function<void()> run; };
    QList<Task> queued;

    void advance(double seconds)
    {
        now += seconds;
        for (int i = 0; i < queued.size();) {
            if (queued[i].due <= now + 1e-9) {
                auto task = queued.takeAt(i);
                task.run();
            } else {
                ++i;
            }
        }
    }
};

QList<QUuid> makeIds(int n)
{
    QList<QUuid> ids;
    for (int i = 0; i < n; ++i)
        ids.append(QUuid::createUuid());
    return ids;
}
} // namespace

class TestRingDrag : public QObject
{
    Q_OBJECT

    FakeTime time;
    std::unique_ptr<RingDragController> drag;
    RingDragContext ctx;
    QList<QUuid> ids;

    void setUpRing(int n, QList<int> groups = {}, bool groupOpen = false)
    {
        time = FakeTime();
        drag = std::make_unique<RingDragController>(
            [this] { return time.now; },
            [this](double delay, std::function<void()> fn) {
                time.queued.append({time.now + delay, std::move(fn)});
            });
        ids = makeIds(n);
        ctx = RingDragContext();
        for (int i = 0; i < n; ++i)
            ctx.stored.append({ids[i], groups.contains(i)});
        ctx.radius = 178;
        ctx.iconSize = 87;
        ctx.groupOpen = groupOpen;
        ctx.contextID = QStringLiteral("list-a");
    }

    QPointF slot(int i) const { return RingDragController::slotPosition(i, int(ctx.stored.size()), ctx.radius); }
    // A point on the way from slot a towards slot b, `f` of the way.
    QPointF between(int a, int b, double f) const { return slot(a) + (slot(b) - slot(a)) * f; }

    void moveTo(int dragged, QPointF p, double after = 0.01)
    {
        time.advance(after);
        drag->move(ids[dragged], dragged, p, ctx);
    }

    QList<QUuid> reordered(QList<int> order) const
    {
        QList<QUuid> out;
        for (int i : order)
            out.append(ids[i]);
        return out;
    }

private Q_SLOTS:
    void mergeRadii_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<double>("capture");
        QTest::addColumn<double>("keep");
        QTest::newRow("eight items") << 8 << 49.04 << 64.03;
        QTest::newRow("two items: icon-size caps") << 2 << 57.42 << 91.35;
        QTest::newRow("one item: chord is the diameter") << 1 << 57.42 << 91.35;
    }
    void mergeRadii()
    {
        QFETCH(int, count);
        QFETCH(double, capture);
        QFETCH(double, keep);
        RingDragController c([] { return 0.0; }, {});
        const auto radii = c.mergeRadii(count, 178, 87);
        QCOMPARE(std::round(radii.capture * 100) / 100, capture);
        QCOMPARE(std::round(radii.keep * 100) / 100, keep);
    }

    void candidateOrder_data()
    {
        QTest::addColumn<int>("dragged");
        QTest::addColumn<double>("angle");
        QTest::addColumn<QList<int>>("expected");
        const double pi = M_PI;
        QTest::newRow("to the top slot") << 0 << -pi / 2 << QList<int>{1, 0, 2, 3};
        QTest::newRow("stays at its own slot") << 1 << -pi / 2 << QList<int>{0, 1, 2, 3};
        QTest::newRow("to the last slot") << 0 << pi / 2 << QList<int>{1, 2, 3, 0};
        QTest::newRow("just short of a full turn wraps to slot 0") << 2 << pi - 0.01 << QList<int>{2, 0, 1, 3};
        QTest::newRow("a little past slot 0") << 3 << -pi + 0.2 << QList<int>{3, 0, 1, 2};
    }
    void candidateOrder()
    {
        QFETCH(int, dragged);
        QFETCH(double, angle);
        QFETCH(QList<int>, expected);
        setUpRing(4);
        QCOMPARE(drag->candidateOrder(ids[dragged], angle, ctx.stored), reordered(expected));
        QVERIFY(!drag->candidateOrder(QUuid::createUuid(), angle, ctx.stored));
        QVERIFY(!drag->candidateOrder(ids[0], angle, {}));
    }

    void startKeepsGrabOffset()
    {
        setUpRing(8);
        const QPointF grab = slot(2) + QPointF(10, -5);
        drag->move(ids[2], 2, grab, ctx);
        QCOMPARE(drag->draggingID, ids[2]);
        QCOMPARE(drag->dragStartIndex, 2);
        QCOMPARE(drag->grabOffset, QSizeF(10, -5));
        QVERIFY(QLineF(drag->dragPoint, slot(2)).length() < 1e-9);
        // Moves of another tile are ignored while this drag lasts.
        drag->move(ids[3], 3, slot(5), ctx);
        QVERIFY(QLineF(drag->dragPoint, slot(2)).length() < 1e-9);
    }

    // The icon stops dead on a plain item right after moving: no partner until a movement
    // arrives after the pause; then the dwell makes it the drop target without more movement.
    void mergeNeedsPauseThenDwell()
    {
        setUpRing(8);
        moveTo(0, slot(0));
        moveTo(0, between(0, 1, 0.5));
        moveTo(0, slot(1) + QPointF(2, 0));   // arrives at item 1: a move of more than 12 points
        QVERIFY(drag->hoverCandidateID.isNull());
        QVERIFY(!drag->liveOrder);
        moveTo(0, slot(1) + QPointF(3, 0), 0.05); // 0.06 s since the last big move: not paused
        QVERIFY(drag->hoverCandidateID.isNull());
        moveTo(0, slot(1) + QPointF(4, 0), 0.05); // 0.10 s: paused
        QCOMPARE(drag->hoverCandidateID, ids[1]);
        QVERIFY(drag->dropTargetItemID.isNull());
        int changes = 0;
        drag->onChanged = [&changes] { ++changes; };
        time.advance(0.16);
        QCOMPARE(drag->dropTargetItemID, ids[1]);
        QCOMPARE(changes, 1);

        const RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, RingDragRelease::MergeIntoNewGroup);
        QCOMPARE(r.targetID, ids[1]);
        QCOMPARE(r.draggedID, ids[0]);
        QVERIFY(r.playSound);
        QVERIFY(!drag->isDragging());
    }

    // Once armed, the merge lasts however long the icon is held, still or with a tremor.
    void longHoldKeepsTheMerge_data()
    {
        QTest::addColumn<bool>("trembling");
        QTest::newRow("still") << false;
        QTest::newRow("trembling") << true;
    }
    void longHoldKeepsTheMerge()
    {
        QFETCH(bool, trembling);
        setUpRing(4);
        moveTo(0, slot(0));
        moveTo(0, slot(1) + QPointF(2, 0));
        moveTo(0, slot(1) + QPointF(3, 0), 0.1);
        QCOMPARE(drag->hoverCandidateID, ids[1]);
        for (int k = 0; k < 24; ++k) {
            if (trembling)
                moveTo(0, slot(1) + QPointF(2 + k % 2, 0), 0.05);
            else
                time.advance(0.05);
        }
        QCOMPARE(drag->dropTargetItemID, ids[1]);
        QVERIFY(!drag->liveOrder);
        const RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, RingDragRelease::MergeIntoNewGroup);
        QCOMPARE(r.targetID, ids[1]);
    }

    // Crossing the second half of the way to an item slowly (its new order proposed unchanged
    // for the reorder hold) shows that order first: the item makes room, so resting on its
    // old place merges with nothing.
    void slowApproachReordersInsteadOfMerging()
    {
        setUpRing(4);
        moveTo(0, slot(0));
        for (double f = 0.55; f <= 1.0001; f += 0.15)
            moveTo(0, between(0, 1, f), 0.08);
        QCOMPARE(drag->liveOrder, std::optional<QList<QUuid>>(reordered({1, 0, 2, 3})));
        moveTo(0, slot(1) + QPointF(1, 0), 0.1);
        time.advance(0.3);
        QVERIFY(drag->hoverCandidateID.isNull());
        const RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, RingDragRelease::CommitOrder);
    }

    void releaseDuringDwellMergesInsideCapture_data()
    {
        QTest::addColumn<double>("offset");
        QTest::addColumn<bool>("merges");
        QTest::newRow("inside capture") << 20.0 << true;
        QTest::newRow("between capture and keep") << 55.0 << false;
    }
    void releaseDuringDwellMergesInsideCapture()
    {
        QFETCH(double, offset);
        QFETCH(bool, merges);
        setUpRing(8);
        moveTo(0, slot(0));
        moveTo(0, slot(4) + QPointF(0, 50)); // far away
        // Rest near item 4, then accept it as partner with a jiggle after the pause.
        moveTo(0, slot(4) + QPointF(offset, 0), 0.02);
        moveTo(0, slot(4) + QPointF(offset + 1, 0), 0.1);
        if (merges) {
            QCOMPARE(drag->hoverCandidateID, ids[4]);
            // A second jiggle within the hold keeps the same partner.
            moveTo(0, slot(4) + QPointF(offset, 1), 0.05);
        } else {
            QVERIFY(drag->hoverCandidateID.isNull());
        }
        QVERIFY(drag->dropTargetItemID.isNull());
        const RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, merges ? RingDragRelease::MergeIntoNewGroup : RingDragRelease::Nothing);
        QCOMPARE(r.playSound, merges);
        // The queued re-check of the ended drag does nothing.
        time.advance(0.2);
        QVERIFY(drag->dropTargetItemID.isNull());
    }

    // Moving from X to Y while not paused clears both candidate and drop target.
    void candidateChangeWithoutPauseClears()
    {
        setUpRing(8);
        moveTo(0, slot(0));
        moveTo(0, slot(3) + QPointF(0, 20), 0.02);
        moveTo(0, slot(3) + QPointF(1, 20), 0.1);
        time.advance(0.2);
        QCOMPARE(drag->dropTargetItemID, ids[3]);
        moveTo(0, slot(4) + QPointF(0, 5), 0.02);
        QVERIFY(drag->hoverCandidateID.isNull());
        QVERIFY(drag->dropTargetItemID.isNull());
    }

    // A paused icon that slides from X into Y's capture distance: Y becomes the candidate and
    // X stops being the drop target at once, so a release merges with Y, never with X.
    void candidateChangeWithinPauseClearsEarlierTarget()
    {
        setUpRing(3);
        ctx.radius = 6; // slots about 10 points apart: moving between them stays within a pause
        moveTo(0, slot(0));
        moveTo(0, QPointF(0, 80), 0.02);
        moveTo(0, QPointF(3, -4), 0.02);  // next to item 1
        moveTo(0, QPointF(3, -3.5), 0.1);
        QCOMPARE(drag->hoverCandidateID, ids[1]);
        time.advance(0.2);
        QCOMPARE(drag->dropTargetItemID, ids[1]);
        moveTo(0, QPointF(3, 4), 0.01);   // next to item 2, 8 points from where the pause began
        QCOMPARE(drag->hoverCandidateID, ids[2]);
        QVERIFY(drag->dropTargetItemID.isNull());
        const RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, RingDragRelease::MergeIntoNewGroup);
        QCOMPARE(r.targetID, ids[2]);
    }

    void groupTargetAndHalfSlot_data()
    {
        QTest::addColumn<double>("distanceFromGroup");
        QTest::addColumn<bool>("isTarget");
        QTest::newRow("within reach") << 60.0 << true;
        QTest::newRow("in the half-slot but too far") << 85.0 << false;
    }
    void groupTargetAndHalfSlot()
    {
        QFETCH(double, distanceFromGroup);
        QFETCH(bool, isTarget);
        setUpRing(8, {4});
        moveTo(0, slot(0));
        // Straight out from the group's slot: same angle, farther from the centre.
        const QPointF p = slot(4) * ((178 + distanceFromGroup) / 178);
        moveTo(0, p, 0.3);
        moveTo(0, p + QPointF(0, 1), 0.3);
        QCOMPARE(drag->dropTargetGroupID, isTarget ? ids[4] : QUuid());
        QVERIFY(drag->dropTargetItemID.isNull());
        QVERIFY(!drag->pendingOrder);
        QVERIFY(!drag->liveOrder);
        const RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, isTarget ? RingDragRelease::MoveIntoGroup : RingDragRelease::Nothing);
        if (isTarget)
            QCOMPARE(r.targetID, ids[4]);
    }

    void draggedGroupOnlyReorders()
    {
        setUpRing(4, {0, 2});
        moveTo(0, slot(0));
        for (int k = 0; k < 5; ++k)
            moveTo(0, slot(2) + QPointF(0, k % 2), 0.1);
        QVERIFY(drag->dropTargetGroupID.isNull());
        QVERIFY(drag->hoverCandidateID.isNull());
        QCOMPARE(drag->liveOrder, reordered({1, 2, 0, 3}));
        const RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, RingDragRelease::CommitOrder);
        QCOMPARE(r.order, reordered({1, 2, 0, 3}));
    }

    void openGroupNeverMerges()
    {
        setUpRing(4, {}, true);
        moveTo(0, slot(0));
        for (int k = 0; k < 5; ++k)
            moveTo(0, slot(1) + QPointF(0, k % 2), 0.1);
        QVERIFY(drag->hoverCandidateID.isNull());
        QCOMPARE(drag->liveOrder, reordered({1, 0, 2, 3}));
        QCOMPARE(drag->release(ctx).kind, RingDragRelease::CommitOrder);
    }

    void proposalMustHoldStill()
    {
        setUpRing(8);
        moveTo(0, slot(0));
        // Alternating between two proposals never shows either (1.5 × r keeps clear of merging).
        for (int k = 0; k < 6; ++k)
            moveTo(0, slot(k % 2 ? 2 : 5) * 1.5, 0.15);
        QVERIFY(!drag->liveOrder);
        // The same proposal is shown at the first movement 0.2 s after it was made.
        moveTo(0, slot(5) * 1.5, 0.05);
        moveTo(0, slot(5) * 1.51, 0.1);
        QVERIFY(!drag->liveOrder);
        QVERIFY(drag->pendingOrder);
        moveTo(0, slot(5) * 1.52, 0.15);
        QCOMPARE(drag->liveOrder, reordered({1, 2, 3, 4, 5, 0, 6, 7}));
        QVERIFY(!drag->pendingOrder);
    }

    void releaseOutcomes()
    {
        // Nothing shown: nothing stored, no sound.
        setUpRing(8);
        moveTo(0, slot(0));
        moveTo(0, slot(0) * 1.5, 0.3);
        RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, RingDragRelease::Nothing);
        QVERIFY(!r.playSound);

        // Away and back to the stored order: still a commit with the sound.
        setUpRing(8);
        moveTo(0, slot(0));
        moveTo(0, slot(2) * 1.5, 0.05);
        moveTo(0, slot(2) * 1.51, 0.25);
        QVERIFY(drag->liveOrder);
        moveTo(0, slot(0) * 1.5, 0.05);
        moveTo(0, slot(0) * 1.51, 0.25);
        QCOMPARE(drag->liveOrder, reordered({0, 1, 2, 3, 4, 5, 6, 7}));
        r = drag->release(ctx);
        QCOMPARE(r.kind, RingDragRelease::CommitOrder);
        QVERIFY(r.playSound);
        QCOMPARE(r.order, reordered({0, 1, 2, 3, 4, 5, 6, 7}));
    }

    // A drag that outlives its context stores nothing.
    void contextChangeCancels_data()
    {
        QTest::addColumn<int>("change");
        QTest::newRow("list switched before the release") << 0;
        QTest::newRow("list switched before a movement") << 1;
        QTest::newRow("item removed from the current items") << 2;
        QTest::newRow("item added to the current items") << 3;
        QTest::newRow("explicit cancel") << 4;
    }
    void contextChangeCancels()
    {
        QFETCH(int, change);
        setUpRing(8);
        moveTo(0, slot(0));
        moveTo(0, slot(3) * 1.5, 0.05);
        moveTo(0, slot(3) * 1.51, 0.25);
        QVERIFY(drag->liveOrder);
        switch (change) {
        case 0: ctx.contextID = "list-b"; break;
        case 1:
            ctx.contextID = "list-b";
            moveTo(0, slot(3) * 1.52);
            QVERIFY(!drag->isDragging());
            break;
        case 2: ctx.stored.removeLast(); break;
        case 3: ctx.stored.append({QUuid::createUuid(), false}); break;
        case 4: drag->cancel(); QVERIFY(!drag->liveOrder); break;
        }
        const RingDragRelease r = drag->release(ctx);
        QCOMPARE(r.kind, RingDragRelease::Nothing);
        QVERIFY(!r.playSound);
        QVERIFY(!drag->isDragging());
    }

    void removingDraggedItemEndsDrag()
    {
        setUpRing(8);
        moveTo(0, slot(0));
        drag->itemRemoved(ids[3]);
        QVERIFY(drag->isDragging());
        drag->itemRemoved(ids[0]);
        QVERIFY(!drag->isDragging());
        QCOMPARE(drag->dragPoint, QPointF());
        QCOMPARE(drag->dragCurrentAngle, 0.0);
    }
};

QTEST_GUILESS_MAIN(TestRingDrag)
#include "tst_ring_drag.moc"
