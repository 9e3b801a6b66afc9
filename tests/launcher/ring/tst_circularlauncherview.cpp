/*
 * Drives a real CircularLauncherView, built on the AppState of a RingFixture, with synthetic
 * clicks, key presses and direct calls, then reads the outcome back from the view, its child
 * widgets and the state. Where the shell matters, a RecordingHost is installed through
 * LauncherHost::setShared before the Ring is built, and cleanup() uninstalls it. Preferences
 * outlive a single ring, so init() clears the ones that decide its size and starting list. The
 * rule checked from several sides is the order of backing out: a drag blocks it, then the manage
 * panel closes, then the open group, and after that the launcher is dismissed.
 */
#include <QtTest>

#include <QPainter>

#include "support/RingFixture.h"

#include "launcher/centre/CenterContentView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/DraggingIconOverlay.h"
#include "launcher/ring/EscapeCapture.h"
#include "launcher/ring/HoverLabelView.h"
#include "launcher/ring/HoverModel.h"
#include "launcher/LauncherHost.h"
#include "launcher/look/Spring.h"
#include "launcher/ring/RingRoundButton.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Records what the ring asks of the shell.
class RecordingHost : public LauncherHost
{
public:
    // Balance of suspend and release calls, so 0 at the end of a test means that what the ring
    // suspended it also released.
    int suspensions = 0;
    int settingsToggles = 0;
    bool settingsShown = false;
    void hideLauncher(double) override {}
    bool toggleSettingsFromLauncher() override
    {
        // The new state is returned, so with a fresh host the first click answers true and the
        // second false. The ring takes this answer as its settings mark.
        ++settingsToggles;
        settingsShown = !settingsShown;
        return settingsShown;
    }
    // A release with nothing outstanding stays at max(0, 0 - 1) = 0, so the balance can't go
    // negative and swallow a later suspend.
    void setSuspendAutoDismiss(bool suspend) override { suspensions = std::max(0, suspensions + (suspend ? 1 : -1)); }
    void launcherPick(LauncherAddKind) override {}
    // Null unless a test points window at a widget of its own; the host doesn't own it.
    QWidget *settingsWindow() const override { return window; }
    QWidget *window = nullptr;
};

// QTest::mouseClick takes whole pixels while the centre reports its rects in fractions, hence the
// rounding.
QPoint centreOf(const QRectF &r) { return r.center().toPoint(); }

} // namespace

// The private slots are the tests. Qt Test pairs a slot with the one of the same name ending in
// _data and runs it once for each row, fetching the columns by name with QFETCH, so column names
// and types must match on both sides.
class TestCircularLauncherView : public QObject
{
    Q_OBJECT

    struct Ring
    {
        // The view is built from fixture's state and its callback writes to dismissals, so both
        // must be declared before view. Members are destroyed in reverse order, which also makes
        // the view go before the state it uses.
        explicit Ring(const QList<AppList> &lists)
            : fixture(lists)
            , view(fixture.state(), [this] { ++dismissals; })
        {
            // Nothing lays out a top-level widget for us, so it gets its preferred size here; the
            // geometry checks and click positions depend on it.
            view.resize(view.sizeHint());
            view.show();
        }
        RingFixture fixture;
        int dismissals = 0;
        CircularLauncherView view;
        AppState *state() { return fixture.state(); }
    };

    // Three lists of five links, with a group appended to the first. The group is therefore
    // lists()[0].items.last(), which is how the tests find its id.
    static QList<AppList> listsWithGroup()
    {
        QList<AppList> lists = RingFixture::linkLists(3, 5);
        lists[0].items << RingFixture::group(QStringLiteral("Tools"), {RingFixture::link(QStringLiteral("Docs"))});
        return lists;
    }

private Q_SLOTS:
    // The round buttons come back as a drag ends inside its reset spring (response 0.22 s,
    // damping 0.825): most of the way in a tenth of a second, not halfway as a 0.2 s ease would.
    void roundButtonsComeBackOnTheReleaseSpring_data()
    {
        QTest::addColumn<int>("ms");
        QTest::newRow("50 ms") << 50;
        QTest::newRow("100 ms") << 100;
        QTest::newRow("200 ms") << 200;
    }
    void roundButtonsComeBackOnTheReleaseSpring()
    {
        QFETCH(int, ms);
        QWidget parent;
        RingRoundButton button(QStringLiteral("pencil"), &parent);
        // With no event loop turn before the check, leaving must bring presence to 0 at once. The
        // return then starts from exactly 0, as the expected curve assumes.
        button.setPresent(false);
        QCOMPARE(button.presence(), 0.0);
        button.setPresent(true);
        // Pausing and setting the time by hand samples the curve at an exact moment, whatever the
        // speed of the machine.
        button.fadeAnimation()->pause();
        button.fadeAnimation()->setCurrentTime(ms);
        // The curve gives the distance from the target: it starts at -1, so presence is 1 - 1 = 0
        // at time 0, and it settles at 0, which is presence 1. A spring damped below 1 can run
        // past its target, so the sum is clamped to the range of presence.
        const double expected = std::clamp(1 + SpringCurve({0.22, 0.825}, -1, 0).displacement(ms / 1000.0), 0.0, 1.0);
        QVERIFY2(std::abs(button.presence() - expected) < 0.01,
                 qPrintable(QStringLiteral("%1, not %2").arg(button.presence()).arg(expected)));
    }

    // Qt Test calls this once before the first test, so it comes ahead of the preference changes
    // in init() and in the tests.
    void initTestCase() { RingFixture::isolateUserFolders(); }
    // Runs before every test function and data row. Without it the launcher scale of 1.4 set by
    // geometryFollowsTheStore would carry over into the rings built later.
    void init()
    {
        // Every ring starts on its first list at size 100 %.
        Preferences::remove(PreferenceKeys::launcherScale);
        Preferences::remove(PreferenceKeys::activeListIndex);
    }
    // Runs after a failed test too. The hosts are locals of the test functions, so the shared
    // pointer must not outlive the function that set it.
    void cleanup() { LauncherHost::setShared(nullptr); }

    void geometryFollowsTheStore()
    {
        Ring ring(RingFixture::linkLists(8, 8));
        QCOMPARE(ring.view.size(), QSize(1067, 1067));
        QCOMPARE(ring.view.radius(), 233.0); // room for eight switcher rows
        QCOMPARE(ring.view.ringIdentity(), QStringLiteral("0-main"));
        // Icon positions are offsets from the ring centre, so slot 0 lies straight to the left at
        // (-233, 0).
        const QPointF first = ring.view.iconPosition(0);
        QVERIFY(std::abs(first.x() + 233.0) < 1e-9 && std::abs(first.y()) < 1e-9);

        // The ring already exists, so this checks that a changed preference reaches it without a
        // rebuild: the icon size goes from 87 to 87 * 1.4 = 121.8.
        Preferences::set(PreferenceKeys::launcherScale, 1.4);
        QCOMPARE(ring.view.scale(), 1.4);
        QVERIFY(std::abs(ring.view.iconSize() - 87 * 1.4) < 1e-9);
    }

    void backOrDismiss_data()
    {
        // The rows go down the order of precedence, and each of the first three has a further
        // thing open behind the one that answers, to show that a single call backs out one step at
        // most. In the drag row the panel stays open and keeps its suspension, hence the 1.
        QTest::addColumn<bool>("dragging");
        QTest::addColumn<bool>("manageOpen");
        QTest::addColumn<bool>("groupOpen");
        QTest::addColumn<int>("dismissals");
        QTest::addColumn<bool>("manageAfter");
        QTest::addColumn<bool>("groupAfter");
        QTest::addColumn<int>("suspensionsAfter");

        QTest::newRow("during a drag: nothing") << true << true << true << 0 << true << true << 1;
        QTest::newRow("manage panel open: closes only it") << false << true << true << 0 << false << true << 0;
        QTest::newRow("group open: closes it") << false << false << true << 0 << false << false << 0;
        QTest::newRow("nothing to back out of: dismisses") << false << false << false << 1 << false << false << 0;
    }

    void backOrDismiss()
    {
        QFETCH(bool, dragging);
        QFETCH(bool, manageOpen);
        QFETCH(bool, groupOpen);
        QFETCH(int, dismissals);
        QFETCH(bool, manageAfter);
        QFETCH(bool, groupAfter);
        QFETCH(int, suspensionsAfter);

        RecordingHost host;
        LauncherHost::setShared(&host);
        Ring ring(listsWithGroup());
        if (groupOpen)
            ring.state()->openSubList(ring.state()->lists()[0].items.last().id);
        // Opening the panel suspends auto-dismiss once, so the host's count shows whether backing
        // out also released it.
        if (manageOpen)
            ring.view.setManage(true);
        if (dragging) {
            RingDragView drag;
            drag.draggingID = ring.state()->currentItems().first().id;
            ring.view.setDragState(drag);
        }

        ring.view.backOrDismiss();
        QCOMPARE(ring.dismissals, dismissals);
        QCOMPARE(ring.view.showManage(), manageAfter);
        QCOMPARE(ring.state()->openSubListID().has_value(), groupAfter);
        QCOMPARE(host.suspensions, suspensionsAfter);
    }

    // A click on the empty background, Escape and the centre's back capsule all back out.
    void backgroundClickAndEscapeBackOut()
    {
        Ring ring(listsWithGroup());
        ring.state()->openSubList(ring.state()->lists()[0].items.last().id);
        // This point is near the view's top left corner, clear of the icons. The group takes the
        // click, so dismissals stays at 0.
        QTest::mouseClick(&ring.view, Qt::LeftButton, {}, QPoint(30, 30));
        QVERIFY(!ring.state()->openSubListID());
        QCOMPARE(ring.dismissals, 0);

        // The key goes straight to the capture widget, so the test doesn't depend on window focus.
        // The group is already closed, which leaves dismissal as the next step.
        QTest::keyClick(ring.view.escapeCapture(), Qt::Key_Escape);
        QCOMPARE(ring.dismissals, 1);

        // A click on the centre away from its rows goes through to the background.
        CenterContentView *centre = ring.view.centerContent();
        const QRectF switcher = centre->switcherRect();
        // Twenty pixels above the switcher is still inside the centre widget but on none of its
        // rows. The count going from 1 to 2 shows that the click was passed on.
        QTest::mouseClick(centre, Qt::LeftButton, {}, QPoint(int(switcher.center().x()), int(switcher.top()) - 20));
        QCOMPARE(ring.dismissals, 2);
    }

    void backCapsuleClosesTheGroupButNotBeforeTheManagePanel()
    {
        RecordingHost host;
        LauncherHost::setShared(&host);
        Ring ring(listsWithGroup());
        ring.state()->openSubList(ring.state()->lists()[0].items.last().id);
        CenterContentView *centre = ring.view.centerContent();
        QCOMPARE(centre->status(), CenterContentView::Status::GroupHeader);
        QVERIFY(!centre->showsSwitcher());
        // Measured before the panel opens and used for both clicks, so the same spot has to work
        // with the panel open and closed.
        const QRectF back = centre->backButtonRect();
        QVERIFY(!back.isEmpty());

        ring.view.setManage(true);
        // The capsule follows the same precedence as backOrDismiss(): this click is spent on the
        // panel and the group stays open until the next one.
        QTest::mouseClick(centre, Qt::LeftButton, {}, centreOf(back));
        QVERIFY(!ring.view.showManage());
        QVERIFY(ring.state()->openSubListID());

        QTest::mouseClick(centre, Qt::LeftButton, {}, centreOf(back));
        QVERIFY(!ring.state()->openSubListID());
        QVERIFY(centre->showsSwitcher());
        QCOMPARE(host.suspensions, 0);
    }

    void switcherClicks_data()
    {
        QTest::addColumn<int>("lists");
        QTest::addColumn<int>("row");
        QTest::newRow("2 lists, second") << 2 << 1;
        QTest::newRow("8 lists, last") << 8 << 7;
        QTest::newRow("8 lists, fourth") << 8 << 3;
        // Each ring starts on list 0, so this row clicks the list already shown: the handler still
        // runs, but the ring's identity must not change.
        QTest::newRow("the active row again") << 3 << 0;
    }

    void switcherClicks()
    {
        QFETCH(int, lists);
        QFETCH(int, row);
        Ring ring(RingFixture::linkLists(lists, 4));
        CenterContentView *centre = ring.view.centerContent();
        QVERIFY(centre->showsSwitcher());
        // No row has index -1, so a click that fails to reach the handler is caught even when the
        // expected row is 0.
        int switched = -1;
        // The ring's own handler is copied before it is replaced and then called from the new one.
        // Without that call the click would be recorded but the list wouldn't switch.
        auto forward = centre->onSwitchList;
        centre->onSwitchList = [&](int index) {
            switched = index;
            forward(index);
        };
        const QString before = ring.view.ringIdentity();
        QTest::mouseClick(centre, Qt::LeftButton, {}, centreOf(centre->rowRect(row)));
        QCOMPARE(switched, row);
        QCOMPARE(ring.state()->activeListIndex(), row);
        QCOMPARE(ring.view.ringIdentity(), QStringLiteral("%1-main").arg(row));
        QCOMPARE(ring.view.ringIdentity() != before, row != 0);
    }

    void switchingClearsTheDrag()
    {
        Ring ring(RingFixture::linkLists(3, 4));
        RingDragView drag;
        const QList<AppItem> items = ring.state()->currentItems();
        drag.draggingID = items[0].id;
        // The first two icons trade places, as in a drag under way, so shownOrder() must start
        // with items[1] while the stored order is unchanged.
        drag.liveOrder = QList<QUuid>{items[1].id, items[0].id, items[2].id, items[3].id};
        ring.view.setDragState(drag);
        QCOMPARE(ring.view.shownOrder().first().id, items[1].id);
        // The live order holds ids of the list being left. Kept after the switch, it would
        // describe icons that the new list doesn't have.
        ring.view.switchList(2);
        QVERIFY(!ring.view.isDragging());
        QVERIFY(!ring.view.dragState().liveOrder);
        QCOMPARE(ring.state()->activeListIndex(), 2);
    }

    void singleListShowsItsName()
    {
        Ring ring(RingFixture::linkLists(1, 4));
        QCOMPARE(ring.view.centerContent()->status(), CenterContentView::Status::SingleTitle);
        QVERIFY(!ring.view.centerContent()->showsSwitcher());
    }

    void rowPitchFollowsTheMeasuredRows()
    {
        Ring ring(RingFixture::linkLists(4, 2));
        CenterContentView *centre = ring.view.centerContent();
        QVERIFY(centre->rowHeight() > 0);
        QCOMPARE(centre->rowPitch(), centre->rowHeight() + 7);
        // The drawn rows must be as far apart as the reported pitch; half a pixel is left for
        // rounding.
        const double pitch = centre->rowRect(1).center().y() - centre->rowRect(0).center().y();
        QVERIFY(std::abs(pitch - centre->rowPitch()) < 0.5);
    }

    // A ring built ahead of its first show places the switcher's rows when they are first
    // drawn: lists reordered meanwhile stand in their new places at once, as in a ring built
    // with that order, with no row moving in from where it never was.
    void rowsChangedBeforeTheFirstShowStandInPlace()
    {
        // Draws the centre into a transparent image without showing the view. The widget's
        // background is left out, so the comparison covers what the centre and its children paint
        // themselves.
        auto centrePicture = [](CircularLauncherView &view) {
            CenterContentView *centre = view.centerContent();
            QImage picture(centre->size(), QImage::Format_ARGB32_Premultiplied);
            picture.fill(Qt::transparent);
            centre->render(&picture, QPoint(), QRegion(), QWidget::DrawChildren);
            return picture;
        };
        RingFixture early(RingFixture::linkLists(4, 2));
        CircularLauncherView built(early.state(), [] {});
        // Both moves come before anything is drawn, so the rows have no earlier place on screen to
        // travel from.
        early.state()->reorderList(0, 3);
        early.state()->reorderList(3, 1);
        // The second ring is built from the lists as already reordered. The active index is copied
        // too, as the pictures could otherwise differ for a reason other than row placement.
        RingFixture late(early.state()->lists());
        late.state()->switchToList(early.state()->activeListIndex());
        CircularLauncherView fresh(late.state(), [] {});
        QCOMPARE(built.centerContent()->rowRect(1), fresh.centerContent()->rowRect(1));
        QCOMPARE(centrePicture(built), centrePicture(fresh));
    }

    void layerOrder()
    {
        Ring ring(RingFixture::linkLists(2, 4));
        auto *panel = new QWidget;
        // The panel starts without a parent and becomes a child of the view once made. The factory
        // must not run before the panel is first wanted.
        ring.view.setManagePanelFactory([panel] { return panel; });
        QVERIFY(!ring.view.managePanel());
        ring.view.setManage(true); // makes it
        QCOMPARE(ring.view.managePanel(), panel);
        ring.view.setManage(false);
        // Qt keeps sibling widgets in stacking order, the backmost first, so the child list can be
        // compared directly. Windows such as dialogs are children too but have no place in this
        // stack.
        QList<QWidget *> children;
        for (QObject *o : ring.view.children()) {
            if (auto *w = qobject_cast<QWidget *>(o); w && !w->isWindow())
                children << w;
        }
        // Back to front.
        const QList<QWidget *> expected{ring.view.escapeCapture(), ring.view.centerContent(),
                                        ring.view.manageButton(),  ring.view.settingsButton(),
                                        ring.view.hoverLabel(),    panel,
                                        ring.view.dragOverlay()};
        QCOMPARE(children, expected);
        // These layers lie over or under the whole ring or its icons without taking clicks; the
        // mouse must reach what is beneath them.
        for (QWidget *w : {static_cast<QWidget *>(ring.view.escapeCapture()), static_cast<QWidget *>(ring.view.hoverLabel()),
                           static_cast<QWidget *>(ring.view.dragOverlay())})
            QVERIFY(w->testAttribute(Qt::WA_TransparentForMouseEvents));

        // The buttons stand either side of the centre and leave while an icon is dragged.
        const QPointF c = ring.view.ringCentre();
        // The offset grows with the hole: the manage button stands this far to the right of the
        // centre and the settings button as far to the left. One pixel is allowed because widget
        // geometry is whole.
        const double x = 0.31 * ring.view.holeDiameter() + 20;
        QVERIFY(std::abs(QRectF(ring.view.manageButton()->geometry()).center().x() - (c.x() + x)) <= 1);
        QVERIFY(std::abs(QRectF(ring.view.settingsButton()->geometry()).center().x() - (c.x() - x)) <= 1);
        RingDragView drag;
        drag.draggingID = ring.state()->currentItems().first().id;
        ring.view.setDragState(drag);
        // The button fades before it hides, so this waits, while the overlay has to be there at
        // once. The end of the drag is the reverse: the button is visible immediately and the
        // overlay hides later, when its ticking must stop as well.
        QTRY_VERIFY(ring.view.manageButton()->isHidden());
        QVERIFY(ring.view.dragOverlay()->isVisible());
        QVERIFY(ring.view.dragOverlay()->isTicking());
        QCOMPARE(ring.view.centerContent()->status(), CenterContentView::Status::Nothing);
        QVERIFY(!ring.view.centerContent()->showsSwitcher());
        ring.view.setDragState({});
        QVERIFY(ring.view.manageButton()->isVisible());
        QTRY_VERIFY(ring.view.dragOverlay()->isHidden());
        QVERIFY(!ring.view.dragOverlay()->isTicking());
    }

    void roundButtons()
    {
        RecordingHost host;
        LauncherHost::setShared(&host);
        Ring ring(RingFixture::linkLists(2, 4));
        RingRoundButton *pencil = ring.view.manageButton();
        QTest::mouseClick(pencil, Qt::LeftButton, {}, pencil->rect().center());
        QVERIFY(ring.view.showManage());
        QVERIFY(pencil->isActive());
        QCOMPARE(host.suspensions, 1);
        QTest::mouseClick(pencil, Qt::LeftButton, {}, pencil->rect().center());
        QVERIFY(!ring.view.showManage());
        QCOMPARE(host.suspensions, 0);

        RingRoundButton *gear = ring.view.settingsButton();
        // The host is fresh, so this first toggle answers true and the mark is set.
        QTest::mouseClick(gear, Qt::LeftButton, {}, gear->rect().center());
        QVERIFY(ring.view.settingsOpen());
        QVERIFY(gear->isActive());
        ring.view.launcherWillShow(); // showing again forgets the settings mark
        QVERIFY(!ring.view.settingsOpen());

        // The gear's mark goes when the settings window closes by its own means.
        QWidget settings;
        host.window = &settings;
        // Showing the launcher cleared the ring's mark but not the host's flag, which is still
        // true. Left so, the next toggle would answer false and the gear wouldn't be marked.
        host.settingsShown = false;
        settings.show();
        QTest::mouseClick(gear, Qt::LeftButton, {}, gear->rect().center());
        QVERIFY(ring.view.settingsOpen());
        settings.close();
        QVERIFY(!ring.view.settingsOpen());
        QVERIFY(!gear->isActive());
        // Locals are destroyed in reverse order, so settings goes before the ring and the host;
        // the host must not keep pointing at it.
        host.window = nullptr;

        // With no shell there is nothing to open, so the click must leave the gear unmarked.
        LauncherHost::setShared(nullptr);
        QTest::mouseClick(gear, Qt::LeftButton, {}, gear->rect().center());
        QVERIFY(!ring.view.settingsOpen());
        // A click on the button's corner, outside its disc, is a background click.
        QTest::mouseClick(gear, Qt::LeftButton, {}, QPoint(1, 1));
        // Nothing is open, so the background click dismisses. A count of exactly 1 also shows that
        // the button clicks above dismissed nothing.
        QCOMPARE(ring.dismissals, 1);
    }

    void showClosesTheManagePanelAtOnce()
    {
        RecordingHost host;
        LauncherHost::setShared(&host);
        Ring ring(RingFixture::linkLists(2, 4));
        // Raises the count to 1, which the reset below wipes. Closing the panel may then release
        // once more, and the host's floor keeps the count at 0.
        ring.view.setManage(true);
        host.suspensions = 0; // the shell clears every suspension before it announces the show
        Q_EMIT ring.state()->wrenhollowLauncherWillShow();
        QVERIFY(!ring.view.showManage());
        QCOMPARE(host.suspensions, 0);
    }

    void appearAndHideScaling_data()
    {
        QTest::addColumn<double>("duration");
        QTest::newRow("given duration") << 0.14;
        // NaN compares false with everything, so a plain range check can let it through. The hide
        // must still run to its final scale.
        QTest::newRow("no usable duration") << std::nan("");
    }

    void appearAndHideScaling()
    {
        QFETCH(double, duration);
        Ring ring(RingFixture::linkLists(2, 4));
        Q_EMIT ring.state()->wrenhollowLauncherWillShow();
        // The starting scale must be in place as soon as the signal returns; the growth to 1 then
        // takes time, so it is polled.
        QCOMPARE(ring.view.appearScale(), 0.94);
        QTRY_COMPARE(ring.view.appearScale(), 1.0);
        QVERIFY(!ring.view.graphicsEffect()); // a resting ring carries no effect
        Q_EMIT ring.state()->wrenhollowLauncherWillHide(duration);
        QTRY_COMPARE(ring.view.appearScale(), 0.96);
    }

    void hoverLabelSitsAboveTheHoveredIcon()
    {
        Ring ring(RingFixture::linkLists(1, 4));
        const AppItem item = ring.state()->currentItems()[1]; // slot 1 is above the centre
        // Reporting to the model directly stands in for a tile's enter event, so no mouse has to
        // move.
        ring.view.hoverModel()->report(item.id, item.name);
        HoverLabelView *label = ring.view.hoverLabel();
        QVERIFY(label->isShowing());
        const QPointF centre = label->capsuleRect().center() - ring.view.ringCentre();
        QVERIFY(std::abs(centre.x()) < 0.01);
        // Y grows downwards, so the label's middle is 236.5 above the ring centre. The 43.5 is
        // half of the 87 icon size.
        QVERIFY(std::abs(centre.y() - (-178 - 15 - 43.5)) < 0.01);

        RingDragView drag;
        drag.draggingID = item.id;
        ring.view.setDragState(drag);
        QVERIFY(!label->isShowing()); // no label while an icon is dragged
    }

    void dragOverlayPicture()
    {
        Ring ring(listsWithGroup());
        // The pulse must read 0 and 1 at these two times, just as (1 + sin 5t) / 2 does, where 5t
        // is then -π/2 and π/2.
        QCOMPARE(DraggingIconOverlay::pulseAt(-3.14159265358979 / 10), 0.0);
        QCOMPARE(DraggingIconOverlay::pulseAt(3.14159265358979 / 10), 1.0);
        const AppItem group = ring.state()->currentItems().last();
        QCOMPARE(ring.view.tint(group), ring.state()->currentTheme().primary());
        AppItem tinted = group;
        // A tint that names no preset must fall back to the theme's primary colour, the same as a
        // group without a tint. Only this local copy is changed.
        tinted.folderTint = QStringLiteral("#not-a-preset");
        QCOMPARE(ring.view.tint(tinted), ring.state()->currentTheme().primary());
        QVERIFY(!ring.view.icon(group).isNull());
        QVERIFY(!ring.view.icon(ring.state()->currentItems().first()).isNull());
    }

    // The overlay must be big enough for the icon at every launcher size, the first time too
    // (a fresh child widget is 100×30, which used to survive when the size matched the default).
    void dragOverlayFitsTheIcon_data()
    {
        QTest::addColumn<double>("iconSize");
        QTest::newRow("100 %") << 87.0;
        QTest::newRow("140 %") << 87.0 * 1.4;
    }

    void dragOverlayFitsTheIcon()
    {
        QFETCH(double, iconSize);
        QWidget parent;
        DraggingIconOverlay overlay(&parent);
        QImage icon(64, 64, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::red);
        overlay.setContent(icon, Qt::blue, iconSize);
        // Both sides are checked because a width of 100 would already hold an 87 icon while a
        // height of 30 would not.
        QVERIFY(overlay.width() >= iconSize && overlay.height() >= iconSize);
        QCOMPARE(overlay.width(), overlay.height());
    }

    // The dragged icon's shadow is cast by the icon's own shape: an icon whose right half is
    // clear throws no shadow beside that half, while a rounded box would darken both sides.
    void dragOverlayShadowFollowsTheIconShape()
    {
        QWidget parent;
        DraggingIconOverlay overlay(&parent);
        QImage icon(256, 256, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        {
            // The block ends the painter before the image is handed on, as an image should not be
            // used elsewhere while it is being painted.
            QPainter p(&icon);
            p.fillRect(QRect(0, 0, 128, 256), Qt::red);
        }
        overlay.setContent(icon, Qt::white, 87);
        overlay.present();
        QImage image(overlay.size(), QImage::Format_ARGB32_Premultiplied);
        // On white, any shadow shows as a drop in lightness from 255.
        image.fill(Qt::white);
        overlay.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        const QPointF c(overlay.width() / 2.0, overlay.height() / 2.0);
        // (87 + 8) / 2 * 1.05 = 49.875, so the samples 3 pixels further out lie just outside the
        // box at whatever point the pulse has reached.
        const double half = (87 + 8) / 2.0 * 1.05; // the icon box at the pulse's largest
        const int y = int(c.y() + 12);
        const QColor left = image.pixelColor(int(c.x() - half - 3), y);
        const QColor right = image.pixelColor(int(c.x() + half + 3), y);
        // The first check alone would pass with a weaker shadow on the right, so the second
        // requires that side to stay nearly white.
        QVERIFY2(left.lightness() < right.lightness() - 12, qPrintable(left.name() + " " + right.name()));
        QVERIFY2(right.lightness() > 245, qPrintable(right.name()));
    }

    void namingAlert_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        // Only OK with a name that isn't blank changes the group; the other two rows type
        // something that must be dropped.
        QTest::newRow("OK renames") << true << QStringLiteral("Work") << QStringLiteral("Work");
        QTest::newRow("OK with a blank name keeps it") << true << QStringLiteral("   ") << QStringLiteral("New Group");
        QTest::newRow("Cancel keeps the pre-filled name") << false << QStringLiteral("Work") << QStringLiteral("New Group");
    }

    void namingAlert()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        QList<AppList> lists = RingFixture::linkLists(1, 2);
        lists[0].items << RingFixture::group(QStringLiteral("New Group"), {RingFixture::link(QStringLiteral("A"))});
        Ring ring(lists);
        const QUuid id = lists[0].items.last().id;
        // The group is already in the list under its default name, so the alert merely renames it.
        // The call returns with the alert open, which lets the test fill it in.
        ring.view.beginNamingNewGroup(id, QStringLiteral("New Group"));
        QDialog *alert = ring.view.namingAlert();
        QVERIFY(alert);
        // The field and buttons are found by object name, so renaming them in the dialog breaks
        // this test.
        auto *field = alert->findChild<QLineEdit *>(QStringLiteral("nameField"));
        QCOMPARE(field->text(), QStringLiteral("New Group"));
        field->setText(typed);
        alert->findChild<QPushButton *>(confirm ? QStringLiteral("okButton") : QStringLiteral("cancelButton"))->click();
        // The pending id must be cleared after OK and Cancel alike.
        QCOMPARE(ring.view.newGroupRenameID(), std::nullopt);
        QCOMPARE(ring.state()->currentItems().last().name, expected);
    }
};

// Widgets need a full QApplication, which this macro creates. The moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestCircularLauncherView)
#include "tst_circularlauncherview.moc"
