#include <QtTest>

#include "common/SettledPicture.h"
#include "common/StoreTestKit.h"
#include "support/RingTestKit.h"
#include "support/RecordingSoundPlayer.h"

#include "l10n/L10n.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/centre/CenterContentView.h"
#include "launcher/ring/DraggingIconOverlay.h"
#include "launcher/ring/HoverLabelView.h"
#include "launcher/ring/HoverModel.h"
#include "launcher/ring/RingRoundButton.h"
#include "launcher/look/Easing.h"
#include "launcher/look/Spring.h"
#include "launcher/ring/RingTiles.h"
#include "model/AppState.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QLineEdit>
#include <QPainter>
#include <climits>
#include <QMouseEvent>

namespace {
// Collects the regions a widget paints.
class PaintRecorder : public QObject
{
public:
    PaintRecorder(QWidget *widget, QRegion *into) : QObject(widget), m_into(into) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            *m_into += static_cast<QPaintEvent *>(event)->region();
        return false;
    }

private:
    QRegion *m_into;
};
} // namespace

// The ring's tiles under real pointer events: clicks launch or open, drags reorder, merge and
// drop into groups, and the store and the lists file follow.
class TestRingTiles : public QObject
{
    Q_OBJECT

    std::unique_ptr<RingTestHome> home;
    RecordingStoreServices desktop;
    RecordingSoundPlayer quiet; // no sound card here: every test records instead
    RecordingStorePrompts prompts;
    std::unique_ptr<AppState> state;
    std::unique_ptr<CircularLauncherView> view;
    RingTiles *tiles = nullptr;
    QList<AppItem> items;

    AppItem file(const QString &name)
    {
        AppItem it;
        it.name = name;
        it.appPath = home->touch(name);
        return it;
    }

    QPointF slot(int i) const { return view->tileSlots().at(i).centre; }
    QPointF centre() const { return view->ringCentre(); }
    // A point beyond the ring at slot i's angle, clear of every icon.
    QPointF outside(int i) const { return centre() + (slot(i) - centre()) * 1.6; }

    void send(QEvent::Type type, QPointF pos, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, pos, view->mapToGlobal(pos), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(view.get(), &event);
    }
    void press(QPointF p) { send(QEvent::MouseButtonPress, p, Qt::LeftButton, Qt::LeftButton); }
    void moveHeld(QPointF p) { send(QEvent::MouseMove, p, Qt::NoButton, Qt::LeftButton); }
    void release(QPointF p) { send(QEvent::MouseButtonRelease, p, Qt::LeftButton, Qt::NoButton); }
    void click(QPointF p)
    {
        press(p);
        release(p);
    }
    // Presses on slot `from` and moves to `to` in steps, past the drag threshold.
    void dragTo(int from, QPointF to)
    {
        const QPointF start = slot(from);
        press(start);
        // The drag starts at the first movement past its threshold, as a real pointer does.
        const QPointF way = to - start;
        moveHeld(start + way / std::max(1.0, std::hypot(way.x(), way.y())) * 6);
        for (int k = 1; k <= 6; ++k)
            moveHeld(start + (to - start) * (k / 6.0));
    }
    // Rests at p long enough for a pause, then jiggles so the pause counts. Fixed times on
    // purpose: the drag measures its pause and dwell in time.
    void holdAt(QPointF p, int ms)
    {
        QTest::qWait(120);
        moveHeld(p + QPointF(1, 0));
        QTest::qWait(ms);
        moveHeld(p + QPointF(1, 1));
    }

    QList<QUuid> currentIds() const
    {
        QList<QUuid> ids;
        for (const AppItem &it : state->currentItems())
            ids << it.id;
        return ids;
    }
    // The active list's ids as the lists file has them.
    QList<QUuid> storedIds() const
    {
        AppState reloaded(home->supportDir(), const_cast<RecordingStoreServices *>(&desktop),
                          const_cast<RecordingStorePrompts *>(&prompts));
        QList<QUuid> ids;
        for (const AppItem &it : reloaded.currentItems())
            ids << it.id;
        return ids;
    }
    QList<QUuid> ids(QList<int> order) const
    {
        QList<QUuid> out;
        for (int i : order)
            out << items[i].id;
        return out;
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<RingTestHome>();
        desktop.opened.clear();
        state = std::make_unique<AppState>(home->supportDir(), &desktop, &prompts);
        items.clear();
        for (const char *name : {"a.txt", "b.txt", "c.txt", "d.txt"})
            items << file(QString::fromLatin1(name));
        AppItem group;
        group.name = QStringLiteral("G");
        group.isSubList = true;
        group.subItems = QList<AppItem>{file(QStringLiteral("inner.txt"))};
        items << group << file(QStringLiteral("e.txt"));
        state->setCurrentItems(items);
        state->save();
        view = std::make_unique<CircularLauncherView>(state.get(), [] {});
        view->resize(view->sizeHint());
        tiles = RingTiles::of(view.get());
        QVERIFY(tiles);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view.get()));
    }
    void cleanup()
    {
        view.reset();
        state.reset();
        home.reset();
    }

    void tapLaunchesAfterTheHide_data()
    {
        QTest::addColumn<bool>("sounds");
        QTest::newRow("sounds on") << true;
        QTest::newRow("sounds off") << false;
    }
    void tapLaunchesAfterTheHide()
    {
        QFETCH(bool, sounds);
        Preferences::set(PreferenceKeys::launcherSoundsEnabled, sounds);
        RecordingSoundPlayer player;
        RecordingHost host;
        QElapsedTimer clock;
        clock.start();
        click(slot(2));
        QCOMPARE(host.hides, QList<double>{0.14});
        QCOMPARE(player.tinks, sounds ? 1 : 0);
        QVERIFY(desktop.opened.isEmpty());
        QTRY_COMPARE(desktop.opened, QStringList{"file:" + items[2].appPath});
        QVERIFY(clock.elapsed() >= 150);
    }

    void tapOpensGroup()
    {
        RecordingSoundPlayer player;
        RecordingHost host;
        click(slot(4));
        QCOMPARE(state->openSubListID(), std::optional<QUuid>(items[4].id));
        QVERIFY(host.hides.isEmpty());
        QCOMPARE(player.tinks, 1);
        // A fixed time on purpose: it checks that nothing is launched later either.
        QTest::qWait(250);
        QVERIFY(desktop.opened.isEmpty());
    }

    // Without a shell the item is still launched.
    void tapWithoutShellStillLaunches()
    {
        click(slot(0));
        QTRY_COMPARE(desktop.opened, QStringList{"file:" + items[0].appPath});
    }

    void dragReordersAndSaves()
    {
        RecordingSoundPlayer player;
        dragTo(0, outside(2));
        QVERIFY(tiles->drag().isDragging());
        QTest::qWait(250); // held there: the reorder waits on a dwell in time
        moveHeld(outside(2) + QPointF(0, 2));
        QVERIFY(view->dragState().liveOrder);
        // A click during the drag does nothing and plays nothing.
        RecordingHost host;
        tiles->actions().tap(items[3]);
        QVERIFY(host.hides.isEmpty());
        QCOMPARE(player.tinks, 0);
        release(outside(2));
        QCOMPARE(currentIds(), ids({1, 2, 0, 3, 4, 5}));
        QCOMPARE(storedIds(), ids({1, 2, 0, 3, 4, 5}));
        QCOMPARE(player.tinks, 1);
        QVERIFY(!tiles->drag().isDragging());
    }

    void holdingMergesIntoNamedGroup()
    {
        RecordingSoundPlayer player;
        const QPointF onB = slot(1) + QPointF(4, 0);
        dragTo(0, onB);
        holdAt(onB, 220);
        QCOMPARE(view->dragState().dropTargetItemID, items[1].id);
        release(onB);
        QCOMPARE(player.tinks, 1);
        const QList<AppItem> now = state->currentItems();
        QCOMPARE(now.size(), 5);
        const AppItem group = now.at(0);
        QVERIFY(group.isSubList);
        QCOMPARE(group.subItems->size(), 2);
        QVERIFY(view->newGroupRenameID());
        QCOMPARE(*view->newGroupRenameID(), group.id);
        QTRY_VERIFY(view->namingAlert() && view->namingAlert()->isVisible());
        QLineEdit *field = view->namingAlert()->findChild<QLineEdit *>();
        QVERIFY(field);
        QCOMPARE(field->text(), L::defaultGroupName());
        view->namingAlert()->reject();
    }

    void droppingOntoGroupMovesIntoIt()
    {
        const QPointF onGroup = slot(4) + QPointF(0, 3);
        dragTo(0, onGroup);
        holdAt(onGroup, 50);
        QCOMPARE(view->dragState().dropTargetGroupID, items[4].id);
        release(onGroup);
        const QList<AppItem> now = state->currentItems();
        QCOMPARE(now.size(), 5);
        const AppItem group = now.at(3);
        QCOMPARE(group.id, items[4].id);
        QCOMPARE(group.subItems->size(), 2);
        QVERIFY(group.subItems->at(0).id == items[0].id || group.subItems->at(1).id == items[0].id);
    }

    // A drag that outlives its panel stores nothing.
    void hidingThePanelCancelsTheDrag()
    {
        RecordingSoundPlayer player;
        dragTo(0, outside(2));
        QTest::qWait(250); // held there: the reorder waits on a dwell in time
        moveHeld(outside(2) + QPointF(0, 2));
        QVERIFY(view->dragState().liveOrder);
        view->hide();
        QVERIFY(!tiles->drag().isDragging());
        release(outside(2));
        QCOMPARE(currentIds(), ids({0, 1, 2, 3, 4, 5}));
        QCOMPARE(player.tinks, 0);
    }

    // Pictures of the ring at rest and during a drag, when WH_SHOTS names a folder.
    void screenshots()
    {
        const QString dir = qEnvironmentVariable("WH_SHOTS");
        if (dir.isEmpty())
            QSKIP("set WH_SHOTS to a folder to get the pictures");
        const auto grab = [this] { return view->grab().toImage(); };
        QVERIFY(settledPicture(grab).save(dir + "/ring.png"));
        const QPointF onB = slot(1) + QPointF(4, 0);
        dragTo(0, onB);
        holdAt(onB, 220);
        QVERIFY(settledPicture(grab).save(dir + "/ring-merge.png"));
        moveHeld(outside(3));
        QTest::qWait(250); // held there: the reorder waits on a dwell in time
        moveHeld(outside(3) + QPointF(0, 2));
        QVERIFY(settledPicture(grab).save(dir + "/ring-reorder.png"));
        view->hide();
    }

    // The dragged tile fades out over 0.08 s as its drag begins and back in when it ends; the
    // floating copy is there at once and leaves on the release spring. The test drives the
    // tiles' clock and steps the overlay's spring.
    void dragFadesTileAndReleaseSpringsOverlayAway()
    {
        double t = 100;
        tiles->setClock([&t] { return t; });
        const double fade = RingTiles::dragFadeSeconds;
        const double eased = Easing::easeOut().valueForProgress(0.5);
        dragTo(0, outside(2));
        QVERIFY(tiles->drag().isDragging());
        QCOMPARE(tiles->tileOpacity(items[0].id), 1.0);
        t += fade / 2;
        QVERIFY(qFuzzyCompare(tiles->tileOpacity(items[0].id), 1 - eased));
        QCOMPARE(tiles->tileOpacity(items[1].id), 1.0);
        t += fade / 2;
        QCOMPARE(tiles->tileOpacity(items[0].id), 0.0);
        DraggingIconOverlay *overlay = view->dragOverlay();
        QVERIFY(overlay->isVisible());
        QCOMPARE(overlay->presence(), 1.0);

        release(outside(2));
        QVERIFY(!tiles->drag().isDragging());
        QCOMPARE(tiles->tileOpacity(items[0].id), 0.0);
        t += fade / 2;
        QVERIFY(qFuzzyCompare(tiles->tileOpacity(items[0].id), eased));
        t += fade;
        QCOMPARE(tiles->tileOpacity(items[0].id), 1.0);

        SpringAnimation *spring = overlay->presenceAnimation();
        QCOMPARE(spring->state(), QAbstractAnimation::Running);
        QCOMPARE(spring->spring().response, 0.22);
        QCOMPARE(spring->spring().damping, 0.825);
        spring->setCurrentTime(60);
        const double expected = SpringCurve({0.22, 0.825}, 1, 0).displacement(0.06);
        QVERIFY(expected > 0.1 && expected < 0.9);
        QVERIFY(qFuzzyCompare(overlay->presence(), expected));
        QVERIFY(overlay->isVisible());
        spring->setCurrentTime(2000);
        QCOMPARE(overlay->presence(), 0.0);
        QVERIFY(overlay->isHidden());
    }

    // A drag's step along the ring repaints the drop marker where it was and where it is and
    // the dragged icon's square, not the whole ring.
    void dragStepRepaintsOnlyWhatMoved()
    {
        dragTo(0, outside(2));
        QVERIFY(tiles->drag().isDragging());
        // The fades and slides the drag set off have come to rest: a few frames without a large
        // repaint (the dragged icon itself never rests).
        QRegion recent;
        auto *settling = new PaintRecorder(view.get(), &recent);
        QVERIFY(QTest::qWaitFor([&] {
            recent = QRegion();
            QTest::qWait(50);
            const QRect area = recent.boundingRect();
            return area.width() < view->width() / 2 && area.height() < view->height() / 2;
        }, 5000));
        delete settling;

        // One step of the dragged icon with the order and drop targets unchanged.
        RingDragView step = view->dragState();
        step.dragPoint += QPointF(6, 4);
        QRegion painted;
        PaintRecorder recorder(view.get(), &painted);
        view->setDragState(step);
        QTRY_VERIFY(!painted.isEmpty());
        // A fixed time on purpose: whatever else the step would repaint comes within it.
        QTest::qWait(50);
        const QRect area = painted.boundingRect();
        QVERIFY2(area.width() < view->width() / 2 && area.height() < view->height() / 2,
                 qPrintable(QStringLiteral("%1x%2").arg(area.width()).arg(area.height())));

        // A new order repaints the ring.
        painted = QRegion();
        step.liveOrder = QList<QUuid>{items[1].id, items[0].id, items[2].id, items[3].id, items[4].id, items[5].id};
        view->setDragState(step);
        QTRY_VERIFY(painted.boundingRect() == view->rect());
        release(outside(2));
    }

    // A drag given up (the list changed under it) brings the tile back the same way.
    void cancelledDragFadesTileBackIn()
    {
        double t = 50;
        tiles->setClock([&t] { return t; });
        dragTo(1, outside(3));
        t += 1;
        QCOMPARE(tiles->tileOpacity(items[1].id), 0.0);
        tiles->resetDrag();
        QCOMPARE(tiles->tileOpacity(items[1].id), 0.0);
        t += RingTiles::dragFadeSeconds;
        QCOMPARE(tiles->tileOpacity(items[1].id), 1.0);
    }

    // Pictures of a drag in progress and of a release half-way through its spring, when
    // WH_SHOTS names a folder.
    void dragPictures()
    {
        const QString dir = qEnvironmentVariable("WH_SHOTS");
        if (dir.isEmpty())
            QSKIP("set WH_SHOTS to a folder to get the pictures");
        double t = 10;
        tiles->setClock([&t] { return t; });
        settledPicture([this] { return view->grab().toImage(); });
        const QPointF between = centre() + (slot(2) - centre()) * 1.25 + QPointF(0, 30);
        dragTo(0, between);
        t += RingTiles::dragFadeSeconds / 3;
        QVERIFY(view->grab().save(dir + "/drag-fading.png"));
        t += 1;
        QVERIFY(view->grab().save(dir + "/drag.png"));
        release(between);
        t += RingTiles::dragFadeSeconds / 3;
        view->dragOverlay()->presenceAnimation()->setCurrentTime(70);
        QVERIFY(view->grab().save(dir + "/release-mid-spring.png"));
    }

    // How far a pixel moved from `before` toward `colour` (0 unchanged, 1 all the way), on the
    // channel where the two differ most.
    static double toward(const QImage &before, const QImage &after, QPointF at, const QColor &colour)
    {
        const QColor b = before.pixelColor(at.toPoint()), a = after.pixelColor(at.toPoint());
        const double from[] = {b.redF(), b.greenF(), b.blueF()};
        const double to[] = {colour.redF(), colour.greenF(), colour.blueF()};
        const double seen[] = {a.redF(), a.greenF(), a.blueF()};
        int k = 0;
        for (int c = 1; c < 3; ++c)
            if (std::abs(to[c] - from[c]) > std::abs(to[k] - from[k]))
                k = c;
        return (seen[k] - from[k]) / (to[k] - from[k]);
    }

    // The drop-slot marker is a thin disc of the list's colour (0.16) with a dashed white
    // border and a glow around the shape, not a solid tinted disc; when the drag ends it
    // leaves on the release spring.
    void dropSlotMarker()
    {
        double t = 100;
        tiles->setClock([&t] { return t; });
        state->setCurrentItems(items.mid(0, 3));
        // The tiles have slid to their slots.
        const QImage before = settledPicture([this] { return view->grab().toImage(); });
        // Half-way between slots 1 and 2, beyond the ring: the marker sits on the ring, clear
        // of every tile.
        QPointF dir = (slot(1) - centre()) + (slot(2) - centre());
        dir /= std::hypot(dir.x(), dir.y());
        const QPointF p = centre() + dir * view->radius();
        dragTo(0, centre() + dir * view->radius() * 1.9);
        QVERIFY(tiles->drag().isDragging());
        QVERIFY(view->dragState().dropTargetGroupID.isNull() && view->dragState().dropTargetItemID.isNull());
        QCOMPARE(tiles->markerPresence()->value(), 1.0);
        const QImage during = view->grab().toImage();
        const QColor primary = state->currentTheme().primary();
        const double side = view->iconSize() + 16;

        if (const QString shots = qEnvironmentVariable("WH_SHOTS"); !shots.isEmpty())
            QVERIFY(during.save(shots + "/drag-marker.png"));
        const double fill = toward(before, during, p, primary);
        QVERIFY2(fill > 0.12 && fill < 0.35, qPrintable(QString::number(fill)));
        int lit = 0, unlit = 0;
        for (int k = 0; k < 180; ++k) {
            const double a = 2 * M_PI * k / 180;
            const QPointF at = p + (side / 2 - 1.4) * QPointF(std::cos(a), std::sin(a));
            const int gain = during.pixelColor(at.toPoint()).lightness() - before.pixelColor(at.toPoint()).lightness();
            (gain > 60 ? lit : unlit) += 1;
        }
        QVERIFY2(lit > 40 && unlit > 40, qPrintable(QStringLiteral("%1 lit, %2 not").arg(lit).arg(unlit)));
        // The inner ring, 7 points in, in the list's colour over the fill.
        const QPointF inner = p + dir * (side / 2 - 7.7);
        QVERIFY(toward(before, during, inner, primary) > fill + 0.2);
        // The glow just beyond the border, toward and away from the ring's centre.
        for (double sign : {-1.0, 1.0}) {
            double glow = 0;
            for (double degrees = -12; degrees <= 12; degrees += 3) {
                const double a = std::atan2(sign * dir.y(), sign * dir.x()) + degrees * M_PI / 180;
                glow = std::max(glow, toward(before, during, p + (side / 2 + 3) * QPointF(std::cos(a), std::sin(a)), primary));
            }
            QVERIFY2(glow > 0.05, qPrintable(QString::number(glow)));
        }

        release(centre() + dir * view->radius() * 1.9);
        SpringAnimation *presence = tiles->markerPresence();
        QCOMPARE(presence->state(), QAbstractAnimation::Running);
        QCOMPARE(presence->spring().response, 0.22);
        QCOMPARE(presence->spring().damping, 0.825);
        QVERIFY(toward(before, view->grab().toImage(), p, primary) > 0.12);
        presence->setCurrentTime(60);
        const double expected = SpringCurve({0.22, 0.825}, 1, 0).displacement(0.06);
        QVERIFY(qFuzzyCompare(presence->value(), expected));
        presence->setCurrentTime(2000);
        QCOMPARE(presence->value(), 0.0);
        QVERIFY(std::abs(toward(before, view->grab().toImage(), p, primary)) < 0.02);
    }

    // The width of what is drawn (alpha above a tenth) in a square around a point of the view.
    static int inkWidth(const QImage &image, QPointF centre, int half)
    {
        int left = INT_MAX, right = INT_MIN;
        for (int y = int(centre.y()) - half; y <= int(centre.y()) + half; ++y)
            for (int x = int(centre.x()) - half; x <= int(centre.x()) + half; ++x)
                if (image.rect().contains(x, y) && qAlpha(image.pixel(x, y)) > 25) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                }
        return right >= left ? right - left + 1 : 0;
    }

    // Items added, dropped or merged: the ring takes its new size at once. Only a tile menu's
    // remove and move resize it on their spring (response 0.28 s, damping 0.825).
    void ringSizeSpringsOnlyForRemoveAndMove()
    {
        const double before = view->displayedLook().ringDiameter;
        QList<AppItem> more = items;
        for (int i = 0; i < 14; ++i)
            more << file(QStringLiteral("more-%1.txt").arg(i));
        state->setCurrentItems(more);
        const double target = view->ringDiameter();
        QVERIFY(target > before + 20);
        QCOMPARE(view->displayedLook().ringDiameter, target);
        SpringAnimation *resize = view->resizeAnimation();
        QVERIFY(resize->state() != QAbstractAnimation::Running);

        // Removed from the tile's menu: the ring shrinks on the edit's spring.
        const AppItem gone = more.takeLast();
        tiles->actions().remove(gone);
        const double smaller = view->ringDiameter();
        QVERIFY(smaller < target);
        QCOMPARE(view->displayedLook().ringDiameter, target);
        QCOMPARE(resize->state(), QAbstractAnimation::Running);
        QCOMPARE(resize->spring().response, 0.28);
        QCOMPARE(resize->spring().damping, 0.825);
        resize->setCurrentTime(60);
        const double left = SpringCurve({0.28, 0.825}, 1, 0).displacement(0.06);
        QVERIFY(left > 0.1 && left < 0.9);
        QVERIFY(qFuzzyCompare(view->displayedLook().ringDiameter, smaller + (target - smaller) * left));
        QTRY_VERIFY(qFuzzyCompare(view->displayedLook().ringDiameter, smaller));

        // Moved to another list from the menu: on the spring as well.
        const QList<MoveDestination> destinations = tiles->actions().moveDestinations(more.last());
        if (!destinations.isEmpty()) {
            tiles->actions().moveTo(more.last(), destinations.first());
            QCOMPARE(resize->state(), QAbstractAnimation::Running);
            QTRY_VERIFY(resize->state() != QAbstractAnimation::Running);
        }

        // Back to the first items, as a drop's or a merge's commit: at once again.
        state->setCurrentItems(items);
        QCOMPARE(view->displayedLook().ringDiameter, view->ringDiameter());
        QVERIFY(resize->state() != QAbstractAnimation::Running);
    }

    // A tile that comes or goes fades at its full size: the scale to 0.75 is the whole ring's,
    // when the list or group changes.
    void addedAndRemovedTilesOnlyFade()
    {
        QList<AppItem> more = items;
        more << file(QStringLiteral("new.txt"));
        state->setCurrentItems(more);
        const QUuid added = more.last().id;
        QCOMPARE(tiles->tilePresence(added), 0.0);
        QCOMPARE(tiles->tilePresence(items[0].id), 1.0);
        SpringAnimation *presence = tiles->tilePresenceAnimation(added);
        presence->pause();
        presence->setCurrentTime(60);
        QVERIFY(tiles->tilePresence(added) > 0.2 && tiles->tilePresence(added) < 0.95);
        const int index = int(more.size()) - 1;
        const int half = int(view->iconSize());
        // The tile alone, as the ring paints it now.
        auto tileAlone = [&] {
            QImage image(view->size(), QImage::Format_ARGB32_Premultiplied);
            image.fill(Qt::transparent);
            QPainter p(&image);
            p.setRenderHint(QPainter::Antialiasing);
            tiles->paintTile(p, more.last(), view->tileSlots().at(index));
            return image;
        };
        const int fading = inkWidth(tileAlone(), slot(index), half);
        presence->setCurrentTime(2000);
        QTRY_COMPARE(tiles->tilePresence(added), 1.0);
        const int whole = inkWidth(tileAlone(), slot(index), half);
        QVERIFY2(whole > 40 && std::abs(fading - whole) <= whole / 20,
                 qPrintable(QStringLiteral("%1 wide while fading in, %2 when in").arg(fading).arg(whole)));

        state->setCurrentItems(items);
        QVERIFY(tiles->isLeaving(added));
        QVERIFY(tiles->tilePresence(added) > 0.9);
        QTRY_VERIFY(!tiles->isLeaving(added));
        QCOMPARE(tiles->tilePresence(added), 0.0);
    }

    // What a layer of the ring draws, on a transparent picture.
    static bool drawsAnything(QWidget *layer)
    {
        QImage image(layer->size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        layer->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (qAlpha(image.pixel(x, y)) > 0)
                    return true;
        return false;
    }

    // When a drag begins, the centre's content, the hover label and the two round buttons are
    // gone in the same moment, not faded out under the dragged icon; they come back after it.
    void dragHidesCentreLabelAndButtonsAtOnce()
    {
        send(QEvent::MouseMove, slot(0), Qt::NoButton, Qt::NoButton);
        QTRY_VERIFY(view->hoverLabel()->isShowing());
        settledPicture([this] { return view->grab().toImage(); }); // every fade has ended
        QVERIFY(drawsAnything(view->hoverLabel()));
        QVERIFY(drawsAnything(view->centerContent()));
        QVERIFY(view->manageButton()->isVisible() && view->settingsButton()->isVisible());

        dragTo(0, outside(2));
        QVERIFY(tiles->drag().isDragging());
        // No event loop has run: nothing may be left on its way out.
        QVERIFY(!drawsAnything(view->hoverLabel()));
        QVERIFY(!drawsAnything(view->centerContent()));
        QVERIFY(view->manageButton()->isHidden() && view->settingsButton()->isHidden());

        release(outside(2));
        QTRY_VERIFY(view->manageButton()->isVisible());
        QTRY_VERIFY(drawsAnything(view->centerContent()));
    }

    // On a crowded ring whose radius is capped (a 768 px high screen), neighbouring tiles
    // overlap; the later one is drawn on top, and it takes the click, the hover and the drag.
    void overlapGoesToTheTileOnTop()
    {
        QList<AppItem> crowded;
        for (int i = 0; i < 20; ++i)
            crowded << file(QStringLiteral("crowd-%1.txt").arg(i));
        state->setLauncherMaxRadius(230);
        state->setCurrentItems(crowded);
        const double halfWidth = (view->iconSize() + 26) / 2;
        const QPointF a = slot(4), b = slot(5);
        QVERIFY2(QLineF(a, b).length() < 2 * halfWidth, "the tiles must overlap");
        // In the overlap, a little nearer the tile beneath.
        const QPointF p = a + (b - a) * 0.45;
        QCOMPARE(tiles->itemAt(p)->id, crowded[5].id);

        send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
        QCOMPARE(view->hoverModel()->hoveredID(), std::optional<QUuid>(crowded[5].id));

        click(p);
        QTRY_COMPARE(desktop.opened, QStringList{"file:" + crowded[5].appPath});

        press(p);
        moveHeld(p + QPointF(0, 8));
        moveHeld(p + QPointF(0, 16));
        QCOMPARE(tiles->drag().draggingID, crowded[5].id);
        release(p + QPointF(0, 16));

        if (const QString dir = qEnvironmentVariable("WH_SHOTS"); !dir.isEmpty()) {
            send(QEvent::MouseMove, p, Qt::NoButton, Qt::NoButton);
            QImage shot = settledPicture([this] { return view->grab().toImage(); });
            QPainter pen(&shot);
            pen.setPen(QPen(Qt::red, 2));
            pen.drawLine(p - QPointF(8, 0), p + QPointF(8, 0));
            pen.drawLine(p - QPointF(0, 8), p + QPointF(0, 8));
            pen.end();
            QVERIFY(shot.save(dir + "/crowded-overlap.png"));
        }
    }

    // While the panel scales in, a click lands on the tile drawn under the pointer.
    void appearScalingKeepsPointerOnTiles()
    {
        view->launcherWillShow();
        const double s = view->appearScale();
        QVERIFY(s < 0.99);
        const QPointF offset = slot(0) - centre();
        const double halfWidth = (view->iconSize() + 26) / 2;
        // Inside the drawn (scaled) tile, outside where it would be without the scaling.
        const QPointF p = centre() + QPointF((offset.x() + halfWidth) * s - 2, offset.y() * s);
        QVERIFY(p.x() > centre().x() + offset.x() + halfWidth);
        click(p);
        QTRY_COMPARE(desktop.opened, QStringList{"file:" + items[0].appPath});
    }
};

QTEST_MAIN(TestRingTiles)
#include "tst_ring_tiles.moc"
