/*
 * Drives the list switcher in the ring's centre with synthetic mouse, key and context menu events
 * and checks what comes of them. A Ring bundles a counting host, the fixture that owns the app
 * state, and a shown launcher view; its helpers drag a row or open and use a row's menu. An edit
 * travels from the centre view into the app state and on to the lists file, and the tests read
 * both ends straight after the event. Looks that fade or settle later are waited for with
 * QTRY_VERIFY. The host's count shows whether a popover still holds the launcher open.
 */
#include <QtTest>

#include "common/SettledPicture.h"
#include "support/MenuPixels.h"
#include "support/RingFixture.h"

#include "launcher/centre/CenterContentView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/LauncherHost.h"
#include "launcher/centre/ListColorPopover.h"
#include "launcher/centre/ListRenameAlert.h"
#include "launcher/look/ListThemeSwatchRow.h"
#include "launcher/look/SwatchDot.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QContextMenuEvent>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QPushButton>

namespace {

// Counts the auto-dismiss suspensions the views hold, as the shell does.
class SuspensionCounter : public LauncherHost
{
public:
    // The views reach the host through the shared pointer, so a counter has to exist before the
    // view it watches and has to outlive it. The destructor clears the pointer, so only one
    // counter can be in use at a time.
    SuspensionCounter() { LauncherHost::setShared(this); }
    ~SuspensionCounter() override { LauncherHost::setShared(nullptr); }
    void hideLauncher(double) override {}
    bool toggleSettingsFromLauncher() override { return false; }
    // The count stops at 0, so a release without a matching suspension leaves it at 0 and goes
    // unnoticed here. A suspension taken twice does show, as 2.
    void setSuspendAutoDismiss(bool suspend) override { held = std::max(0, held + (suspend ? 1 : -1)); }
    void launcherPick(LauncherAddKind) override {}
    int held = 0;
};

QStringList names(const QList<AppList> &lists)
{
    QStringList out;
    for (const AppList &list : lists)
        out << list.name;
    return out;
}

} // namespace

// Editing the lists from the ring's centre: dragging rows to reorder them, and the row menu's
// rename, colour and delete, each checked in the store and in lists.json.
class TestListSwitcherEditing : public QObject
{
    Q_OBJECT

    struct Ring
    {
        // The view is given its preferred size and shown before a test asks for a row's rectangle,
        // since the mouse positions are all worked out from the laid-out rows.
        explicit Ring(const QList<AppList> &lists)
            : fixture(lists)
            , view(fixture.state(), [] {})
        {
            view.resize(view.sizeHint());
            view.show();
        }
        // The order of these three members matters. They are built from top to bottom and
        // destroyed from bottom to top: the view goes first, while the state it uses and the host
        // it reports to are still there.
        SuspensionCounter host;
        RingFixture fixture;
        CircularLauncherView view;
        AppState *state() { return fixture.state(); }
        CenterContentView *centre() { return view.centerContent(); }

        // Reads the file afresh on each call, so it shows what was really stored and not what the
        // state holds in memory. A file that can't be opened or decoded gives an empty list, which
        // makes a comparison of names or sizes fail; a caller that uses at() needs the entry to be
        // there.
        QList<AppList> savedLists()
        {
            QFile file(state()->listsFilePath());
            if (!file.open(QIODevice::ReadOnly))
                return {};
            return ListsCodec::decodeLists(file.readAll()).value_or(QList<AppList>{});
        }

        // Presses the row, moves the pointer down by `dy` in a few steps and lets go.
        void dragRow(int row, double dy)
        {
            // The press point is taken once, before anything moves, and the steps are measured
            // from it. Each step is a rounded share of the whole distance, so rounding errors
            // don't add up: a dy of 46 gives 12, 23, 35 and 46. The release falls on the same
            // point as the last move.
            CenterContentView *c = centre();
            const QPoint from = c->rowRect(row).center().toPoint();
            QTest::mousePress(c, Qt::LeftButton, {}, from);
            for (int step = 1; step <= 4; ++step)
                QTest::mouseMove(c, from + QPoint(0, int(std::lround(dy * step / 4))));
            QTest::mouseRelease(c, Qt::LeftButton, {}, from + QPoint(0, int(std::lround(dy))));
        }

        QMenu *openMenu(int row)
        {
            // The event is sent straight to the centre view, with the position in both local and
            // screen coordinates. The result is whatever menu the view holds afterwards: null when
            // the point hits no row, but also an earlier menu if that one has not gone yet.
            CenterContentView *c = centre();
            const QPoint at = c->rowRect(row).center().toPoint();
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, c->mapToGlobal(at));
            QApplication::sendEvent(c, &event);
            return c->rowMenu();
        }

        void trigger(int row, const char *action)
        {
            // A failed QVERIFY leaves only this helper, not the test that called it. The failure
            // is recorded, but the caller runs on, so callers check for the alert or popover they
            // expect before using it.
            QMenu *menu = openMenu(row);
            QVERIFY(menu);
            // Actions are found by object name, so a changed or translated menu text does not
            // break the lookup.
            auto *a = menu->findChild<QAction *>(QString::fromLatin1(action));
            QVERIFY2(a, action);
            QVERIFY(a->isEnabled());
            a->trigger();
            menu->close();
        }
    };

    static QList<AppList> fourLists() { return RingFixture::linkLists(4, 2); }

private Q_SLOTS:
    void initTestCase() { RingFixture::isolateUserFolders(); }
    void init()
    {
        // A scale or an active list kept from an earlier case would change the row positions or
        // the starting list. Several cases count on list 0 being active until they switch.
        Preferences::remove(PreferenceKeys::launcherScale);
        Preferences::remove(PreferenceKeys::activeListIndex);
    }

    // ---- dragging rows ----

    void dragReorders_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<double>("pitches");
        QTest::addColumn<QStringList>("order");
        // Builds the expected order from list numbers: l({2, 3, 1, 4}) gives "List 2", "List 3",
        // "List 1", "List 4".
        const auto l = [](std::initializer_list<int> n) {
            QStringList out;
            for (int i : n)
                out << QStringLiteral("List %1").arg(i);
            return out;
        };
        QTest::newRow("first to third") << 0 << 2.0 << l({2, 3, 1, 4});
        // Row 1 plus 1.53 is 2.53, which rounds to row 3. The little extra over 1.5 is needed
        // because dragRow() moves by whole points, and rounding could otherwise leave the row just
        // short of the halfway mark.
        QTest::newRow("just over 1.5 rows down moves two") << 1 << 1.53 << l({1, 3, 4, 2});
        QTest::newRow("under half a row springs back") << 1 << 0.4 << l({1, 2, 3, 4});
        QTest::newRow("up one") << 3 << -1.0 << l({1, 2, 4, 3});
        // 0 + 6 is beyond the last row and is held at row 3; in the next case 2 - 5 is held at row
        // 0.
        QTest::newRow("far past the last row") << 0 << 6.0 << l({2, 3, 4, 1});
        QTest::newRow("far past the first row") << 2 << -5.0 << l({3, 1, 2, 4});
    }

    void dragReorders()
    {
        QFETCH(int, row);
        QFETCH(double, pitches);
        QFETCH(QStringList, order);
        Ring ring(fourLists());
        // The second list is made active so that the active index has something to follow. For
        // "first to third", List 2 moves from row 1 to row 0, and the index must then be 0. The
        // comparison goes by id because positions change.
        ring.state()->switchToList(1);
        const QUuid active = ring.state()->lists().at(1).id;
        int switches = 0;
        // The original handler is kept and called on, so a switch would still take effect; the
        // wrapper only counts it.
        auto forward = ring.centre()->onSwitchList;
        ring.centre()->onSwitchList = [&](int index) {
            ++switches;
            forward(index);
        };
        // Taken before the drag: afterwards `row` may hold a different list.
        const QUuid dragged = ring.state()->lists().at(row).id;

        ring.dragRow(row, pitches * ring.centre()->rowPitch());

        QCOMPARE(names(ring.state()->lists()), order);
        QCOMPARE(names(ring.savedLists()), order);
        QCOMPARE(switches, 0); // a drag is never a click
        QCOMPARE(ring.state()->lists().at(ring.state()->activeListIndex()).id, active);
        // The row settles where it was let go, enlarged for a moment.
        QCOMPARE(ring.centre()->draggingListID(), std::optional<QUuid>(dragged));
        // The id stays set after the release until the row has settled, also for a row that
        // springs back. Only then is the offset back at 0.
        QTRY_VERIFY(!ring.centre()->draggingListID());
        QCOMPARE(ring.centre()->dotDragOffset(), 0.0);
    }

    void smallMoveIsAClick_data()
    {
        QTest::addColumn<QPoint>("move");
        QTest::addColumn<bool>("switches");
        // The limit is 6 points in any direction. Moves below it still switch to the pressed row;
        // from 6 on the press is a drag and switches nothing.
        QTest::newRow("still") << QPoint(0, 0) << true;
        QTest::newRow("5 points down") << QPoint(0, 5) << true;
        QTest::newRow("6 points down") << QPoint(0, 6) << false;
        QTest::newRow("7 points sideways") << QPoint(7, 0) << false;
    }

    void smallMoveIsAClick()
    {
        QFETCH(QPoint, move);
        QFETCH(bool, switches);
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        const QPoint at = c->rowRect(2).center().toPoint();
        QTest::mousePress(c, Qt::LeftButton, {}, at);
        QTest::mouseMove(c, at + move);
        // The decision falls during the move, before the release: a drag already has its dragged
        // list here, a click has none.
        QCOMPARE(c->draggingListID().has_value(), !switches);
        QTest::mouseRelease(c, Qt::LeftButton, {}, at + move);
        QCOMPARE(ring.state()->activeListIndex(), switches ? 2 : 0);
        // The drags in the table are too short to reach the next row, so the order stays as it was
        // in these cases too.
        QCOMPARE(names(ring.state()->lists()), names(fourLists()));
    }

    void draggedRowFollowsThePointer()
    {
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        const QPoint at = c->rowRect(0).center().toPoint();
        QTest::mousePress(c, Qt::LeftButton, {}, at);
        // The first move passes the 6 point limit and starts the drag. The offset is then measured
        // from the press point, not from where the drag began: after (3, 40) it is 40, with
        // neither the first 6 points nor the sideways part taken into account.
        QTest::mouseMove(c, at + QPoint(0, 10));
        QTest::mouseMove(c, at + QPoint(3, 40));
        QCOMPARE(c->draggingListID(), std::optional<QUuid>(ring.state()->lists().at(0).id));
        QCOMPARE(c->dragStartListIndex(), 0);
        QCOMPARE(c->dotDragOffset(), 40.0);
        // The other rows stay where they are while the drag lasts; nothing is stored yet.
        QCOMPARE(names(ring.savedLists()), names(fourLists()));
        QTest::mouseRelease(c, Qt::LeftButton, {}, at + QPoint(3, 40));
    }

    void noHoverWhileARowSettles()
    {
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        ring.dragRow(0, c->rowPitch());
        // dragRow() returns while the row is still settling, which is the state this case needs.
        // If the id were already cleared, the hover check below would prove nothing.
        QVERIFY(c->draggingListID());
        QTest::mouseMove(c, c->rowRect(3).center().toPoint()); // no button: hover only
        QVERIFY(!c->hoveredListID());
        QTRY_VERIFY(!c->draggingListID());
        // One point beside the earlier position, so that the pointer really moves again and the
        // view gets a fresh hover event.
        QTest::mouseMove(c, c->rowRect(3).center().toPoint() + QPoint(1, 0));
        QCOMPARE(c->hoveredListID(), std::optional<QUuid>(ring.state()->lists().at(3).id));
    }

    void rowGrabbedAgainLandsWhereLetGo()
    {
        // The second drag starts while the first still settles: it counts from the row's new
        // place, not from where the first drag began.
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        const double pitch = c->rowPitch();
        // List 1 goes from row 0 to row 2. The next drag, one row up, must bring it to row 1;
        // counted from the old row 0 it would be held at the top instead.
        ring.dragRow(0, 2 * pitch);
        QCOMPARE(names(ring.state()->lists()), (QStringList{"List 2", "List 3", "List 1", "List 4"}));
        QVERIFY(c->draggingListID());
        ring.dragRow(2, -pitch);
        QCOMPARE(names(ring.state()->lists()), (QStringList{"List 2", "List 1", "List 3", "List 4"}));
        // And a drag of another row at once does not undo the first.
        ring.dragRow(3, -pitch);
        QCOMPARE(names(ring.state()->lists()), (QStringList{"List 2", "List 1", "List 4", "List 3"}));
        QCOMPARE(names(ring.savedLists()), names(ring.state()->lists()));
    }

    void hidingThePanelCancelsARowDrag()
    {
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        const QPoint at = c->rowRect(0).center().toPoint();
        // This press never gets its release. Without the cancel on hiding, the view would still
        // think a row is being dragged when the panel is shown again, and the next click would not
        // switch lists.
        QTest::mousePress(c, Qt::LeftButton, {}, at);
        QTest::mouseMove(c, at + QPoint(0, int(2 * c->rowPitch())));
        QVERIFY(c->draggingListID());
        Q_EMIT ring.state()->wrenhollowLauncherWillHide(0.14); // the release never comes
        QVERIFY(!c->draggingListID());
        QCOMPARE(names(ring.state()->lists()), names(fourLists()));
        // The next press is an ordinary click again.
        QTest::mouseClick(c, Qt::LeftButton, {}, c->rowRect(2).center().toPoint());
        QCOMPARE(ring.state()->activeListIndex(), 2);
        QCOMPARE(names(ring.savedLists()), names(fourLists()));
    }

    // ---- the row menu ----

    void deleteEntryFollowsTheItems_data()
    {
        QTest::addColumn<int>("items");
        QTest::addColumn<bool>("emptyGroup");
        QTest::addColumn<bool>("enabled");
        QTest::newRow("empty list") << 0 << false << true;
        QTest::newRow("list with items") << 3 << false << false;
        // A group counts as an item even when there is nothing in it, so such a list can't be
        // deleted either.
        QTest::newRow("only an empty group") << 0 << true << false;
    }

    void deleteEntryFollowsTheItems()
    {
        QFETCH(int, items);
        QFETCH(bool, emptyGroup);
        QFETCH(bool, enabled);
        QList<AppList> lists = RingFixture::linkLists(3, 2);
        // The items are borrowed from a separately made list, which lets the table choose their
        // number; 0 leaves the second list empty.
        lists[1].items = RingFixture::linkLists(1, items).first().items;
        if (emptyGroup)
            lists[1].items << RingFixture::group(QStringLiteral("Empty"), {});
        Ring ring(lists);
        QMenu *menu = ring.openMenu(1);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        auto *remove = menu->findChild<QAction *>(QStringLiteral("deleteListAction"));
        QVERIFY(remove);
        QCOMPARE(remove->isEnabled(), enabled);
        QCOMPARE(remove->text(), enabled ? QStringLiteral("Delete list") : QStringLiteral("Delete list (empty it first)"));
        const QList<QAction *> actions = menu->actions();
        QCOMPARE(actions.size(), 4);
        QCOMPARE(actions[0]->text(), QStringLiteral("Rename…"));
        QCOMPARE(actions[1]->text(), QStringLiteral("Color…"));
        QVERIFY(actions[2]->isSeparator());
        remove->trigger(); // a disabled entry's action still refuses a list with items
        // Both the state and the file are checked: 3 lists become 2 when the entry is enabled, and
        // stay 3 otherwise.
        QCOMPARE(ring.state()->lists().size(), enabled ? 2 : 3);
        QCOMPARE(ring.savedLists().size(), enabled ? 2 : 3);
        menu->close();
    }

    // Pixels of a menu entry's row that are plainly the destructive red.
    static int redPixels(QMenu *menu, const char *name)
    {
        return destructiveRedPixels(menu, menu->findChild<QAction *>(QString::fromLatin1(name)));
    }

    // "Delete list" is the destructive entry, drawn in red like the tile menu's "Remove from
    // launcher"; while the list still has items it is disabled and greyed instead.
    void deleteListIsDrawnInRed()
    {
        QList<AppList> lists = RingFixture::linkLists(3, 2);
        // Only the second list is emptied. Its delete entry is therefore enabled, while the first
        // list, opened further down, still has items and shows the greyed one.
        lists[1].items.clear();
        Ring ring(lists);
        QMenu *menu = ring.openMenu(1);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        // A lower limit and not an exact number, since the count of red pixels depends on the font
        // and its smoothing. The zero for the rename entry shows that the red belongs to the
        // delete entry alone.
        QVERIFY2(redPixels(menu, "deleteListAction") > 20, qPrintable(QString::number(redPixels(menu, "deleteListAction"))));
        QCOMPARE(redPixels(menu, "renameListAction"), 0);
        menu->close();
        menu = ring.openMenu(0);
        QVERIFY(menu);
        QTRY_VERIFY(menu->isVisible());
        QCOMPARE(redPixels(menu, "deleteListAction"), 0);
        menu->close();
    }

    void deletingDownToOneListShowsItsName()
    {
        QList<AppList> lists = RingFixture::linkLists(2, 2);
        lists[1].items.clear();
        Ring ring(lists);
        // The list about to be deleted is the active one, so the active index has to fall back
        // from 1 to 0; left at 1 it would point past the only list.
        ring.state()->switchToList(1);
        ring.trigger(1, "deleteListAction");
        QCOMPARE(names(ring.state()->lists()), QStringList{"List 1"});
        QCOMPARE(ring.state()->activeListIndex(), 0);
        QVERIFY(!ring.centre()->showsSwitcher());
        QCOMPARE(ring.centre()->status(), CenterContentView::Status::SingleTitle);
        // The old menu may outlive its closing for a moment. openMenu() returns the menu the view
        // holds, so without this wait the old one could pass for a new one.
        QTRY_VERIFY(!ring.centre()->rowMenu());
        QVERIFY(!ring.openMenu(0)); // no switcher, no menu
    }

    void noMenuOutsideTheRows()
    {
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        // Four points up and to the left of the switcher's corner, which lies outside the rows.
        const QPoint at = c->switcherRect().topLeft().toPoint() - QPoint(4, 4);
        QContextMenuEvent event(QContextMenuEvent::Mouse, at, c->mapToGlobal(at));
        QApplication::sendEvent(c, &event);
        QVERIFY(!c->rowMenu());
    }

    void rename_data()
    {
        QTest::addColumn<bool>("confirm");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("OK renames") << true << QStringLiteral("Work") << QStringLiteral("Work");
        // Only white space at the two ends is dropped. If nothing is left, the old name stays; a
        // line break between two words is kept.
        QTest::newRow("spaces around are dropped") << true << QStringLiteral("  \tWork  ") << QStringLiteral("Work");
        QTest::newRow("spaces only keep the name") << true << QStringLiteral("   ") << QStringLiteral("List 2");
        QTest::newRow("empty keeps the name") << true << QString() << QStringLiteral("List 2");
        QTest::newRow("a line break stays") << true << QStringLiteral("Home\nWork") << QStringLiteral("Home\nWork");
        // Names need not be unique, as lists are told apart by their id.
        QTest::newRow("another list's name is fine") << true << QStringLiteral("List 1") << QStringLiteral("List 1");
        QTest::newRow("Cancel keeps the name") << false << QStringLiteral("Work") << QStringLiteral("List 2");
    }

    void rename()
    {
        QFETCH(bool, confirm);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        Ring ring(fourLists());
        ring.trigger(1, "renameListAction");
        CenterContentView *c = ring.centre();
        QCOMPARE(c->renamingListIndex(), std::optional<int>(1));
        ListRenameAlert *alert = c->renameAlert();
        QVERIFY(alert);
        QTRY_VERIFY(alert->isVisible());
        QCOMPARE(alert->windowTitle(), QStringLiteral("Rename list"));
        QCOMPARE(alert->field()->text(), QStringLiteral("List 2"));
        QCOMPARE(alert->field()->placeholderText(), QStringLiteral("Name"));
        alert->field()->setText(typed);
        // The view follows the text field at once, before any button is pressed.
        QCOMPARE(c->renameListText(), typed);
        alert->findChild<QPushButton *>(confirm ? QStringLiteral("okButton") : QStringLiteral("cancelButton"))->click();
        // Both buttons end the renaming. Only OK may change the name, and the file has to agree
        // with the state in either case.
        QVERIFY(!c->renamingListIndex());
        QCOMPARE(ring.state()->lists().at(1).name, expected);
        QCOMPARE(ring.savedLists().at(1).name, expected);
    }

    void renameAlertClosedByEscape()
    {
        Ring ring(fourLists());
        ring.trigger(2, "renameListAction");
        ListRenameAlert *alert = ring.centre()->renameAlert();
        QVERIFY(alert);
        alert->field()->setText(QStringLiteral("Other"));
        // Escape works like Cancel: the typed "Other" is thrown away and the third list keeps its
        // name.
        QTest::keyClick(alert, Qt::Key_Escape);
        QVERIFY(!ring.centre()->renamingListIndex());
        QCOMPARE(ring.state()->lists().at(2).name, QStringLiteral("List 3"));
        QCOMPARE(ring.host.held, 0); // alerts hold no suspension
    }

    // ---- the colour popover ----

    void colourPopover_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<int>("theme");
        // The theme's number is used in two ways below, as the position of the swatch to click and
        // as the value expected in the store. The swatches therefore have to stand in the order of
        // the theme values.
        QTest::newRow("teal for the second list") << 1 << int(ListTheme::teal);
        QTest::newRow("the colour it already has") << 2 << int(ListTheme::green);
        QTest::newRow("silver for the last list") << 3 << int(ListTheme::silver);
    }

    void colourPopover()
    {
        QFETCH(int, row);
        QFETCH(int, theme);
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        const QUuid id = ring.state()->lists().at(row).id;
        ring.trigger(row, "colorListAction");
        QCOMPARE(c->colorListID(), std::optional<QUuid>(id));
        // The popover is a window of its own, so the launcher must be kept from dismissing itself
        // while it is open; one suspension is held for that.
        QCOMPARE(ring.host.held, 1);
        ListColorPopover *popover = c->colorPopover();
        QVERIFY(popover);
        QTRY_VERIFY(popover->isVisible());
        // Beside the row's trailing edge (the leading one where the screen ends), its arrow
        // at the row's middle.
        const QRect onScreen(c->mapToGlobal(c->rowRect(row).topLeft().toPoint()), c->rowRect(row).size().toSize());
        // The side depends on the room left on the screen, so the popover itself is asked which
        // one it took. The 2 points of slack cover rounding, and also QRect::right(), which is one
        // less than left plus width.
        if (popover->arrowOnLeft())
            QVERIFY(std::abs(popover->geometry().left() - onScreen.right()) <= 2);
        else
            QVERIFY(std::abs(popover->geometry().right() - onScreen.left()) <= 2);
        QVERIFY(std::abs(popover->geometry().center().y() - onScreen.center().y()) <= 2);

        // One swatch per theme at 22 points, 10 apart; the list's own colour is the current one.
        auto *swatches = popover->findChild<ListThemeSwatchRow *>();
        QVERIFY(swatches);
        QCOMPARE(swatches->current(), ring.state()->lists().at(row).theme);
        QCOMPARE(swatches->diameter(), 22.0);
        QCOMPARE(swatches->spacing(), 10.0);
        QCOMPARE(swatches->swatches().size(), 7);
        // Created after the popover has opened, so the one signal counted below comes from the
        // click on the swatch.
        QSignalSpy changed(ring.state(), &AppState::listsChanged);
        QTest::mouseClick(swatches->swatches().at(theme), Qt::LeftButton);
        QCOMPARE(changed.size(), 1); // also for the colour the list already has
        QCOMPARE(ring.state()->lists().at(row).theme, ListTheme(ListTheme::Value(theme)));
        QCOMPARE(ring.savedLists().at(row).theme, ListTheme(ListTheme::Value(theme)));
        // The id and the suspension are given up at once, while the popover itself may take a
        // moment longer to go, hence the wait on the last line.
        QVERIFY(!c->colorListID());
        QCOMPARE(ring.host.held, 0);
        QTRY_VERIFY(!c->colorPopover());
    }

    void colourPopoverClosedElsewhere_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("closed by the platform") << QStringLiteral("close");
        QTest::newRow("Escape") << QStringLiteral("escape");
        QTest::newRow("the panel hides") << QStringLiteral("hide");
    }

    void colourPopoverClosedElsewhere()
    {
        QFETCH(QString, how);
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        ring.trigger(1, "colorListAction");
        ListColorPopover *popover = c->colorPopover();
        QVERIFY(popover);
        QCOMPARE(ring.host.held, 1);
        // Each of the three ways must clear the id and release the suspension right away, with no
        // swatch clicked. The list keeps the purple it started with.
        if (how == QLatin1String("close"))
            popover->close();
        else if (how == QLatin1String("escape"))
            QTest::keyClick(popover, Qt::Key_Escape);
        else
            Q_EMIT ring.state()->wrenhollowLauncherWillHide(0.14);
        QVERIFY(!c->colorListID());
        QCOMPARE(ring.host.held, 0);
        QCOMPARE(ring.state()->lists().at(1).theme, ListTheme(ListTheme::purple));
    }

    void colourPopoverMovesToAnotherRowHoldingOne()
    {
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        c->setColorListID(ring.state()->lists().at(0).id);
        // Moves the popover straight to another list without closing it in between. The count must
        // stay at 1: a second suspension would make it 2, and the single release below would leave
        // the launcher held at 1.
        c->setColorListID(ring.state()->lists().at(2).id);
        QCOMPARE(ring.host.held, 1);
        c->setColorListID(std::nullopt);
        QCOMPARE(ring.host.held, 0);
    }

    void pickForAListThatWentClosesOnly()
    {
        Ring ring(fourLists());
        CenterContentView *c = ring.centre();
        c->setColorListID(ring.state()->lists().at(3).id);
        const QList<AppList> before = ring.state()->lists();
        // A fresh id matches no list, as if the list had been removed while its popover was open.
        // The pick must still close the popover and release the suspension, but must not colour
        // any other list.
        c->pickListTheme(QUuid::createUuid(), ListTheme::red);
        QVERIFY(!c->colorListID());
        QCOMPARE(ring.host.held, 0);
        QCOMPARE(names(ring.state()->lists()), names(before));
        for (int i = 0; i < before.size(); ++i)
            QCOMPARE(ring.state()->lists().at(i).theme, before.at(i).theme);
    }

    void closingTheRingReleasesThePopoversSuspension()
    {
        // Built by hand instead of with Ring, because the view has to be destroyed while the
        // counter is still there to be read.
        SuspensionCounter host;
        RingFixture fixture(fourLists());
        auto view = std::make_unique<CircularLauncherView>(fixture.state(), [] {});
        view->resize(view->sizeHint());
        view->show();
        CenterContentView *c = view->centerContent();
        c->setColorListID(fixture.state()->lists().at(0).id);
        QVERIFY(c->colorPopover());
        QCOMPARE(host.held, 1);
        // The popover is still open here, so the release has to come from the view's own
        // destruction.
        view.reset();
        QCOMPARE(host.held, 0);
    }

    // Pictures to look at: a row in the middle of its drag, and the colour popover beside its
    // row. Saved in $WH_RING_PICTURES, else "ring-pictures" in the temporary folder.
    void pictures()
    {
        QString dir = qEnvironmentVariable("WH_RING_PICTURES");
        if (dir.isEmpty())
            dir = QDir::temp().filePath(QStringLiteral("ring-pictures"));
        QVERIFY(QDir().mkpath(dir));
        auto render = [](QWidget &view, qreal dpr) {
            // The image has size times dpr pixels, and with the ratio set, painting goes on in the
            // view's own points.
            QImage image(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
            image.setDevicePixelRatio(dpr);
            QPainter p(&image);
            p.fillRect(QRect(QPoint(), view.size()), QColor(40, 46, 60));
            // The first painter must be finished before render() opens another on the same image.
            // DrawChildren without the window background flag keeps the dark fill visible behind
            // the view.
            p.end();
            view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
            return image;
        };

        Ring ring(RingFixture::linkLists(5, 6));
        ring.state()->switchToList(2);
        CenterContentView *c = ring.centre();
        const QPoint at = c->rowRect(1).center().toPoint();
        QTest::mousePress(c, Qt::LeftButton, {}, at);
        // 8 points are enough to pass the 6 point limit and start the drag; the next move then
        // carries the row 1.4 rows down from the press point.
        QTest::mouseMove(c, at + QPoint(0, 8));
        QTest::mouseMove(c, at + QPoint(0, int(1.4 * c->rowPitch())));
        // Once the enlarged look has grown in.
        QVERIFY(settledPicture([&] { return render(ring.view, 2); }).save(dir + QStringLiteral("/switcher-row-drag@2x.png")));
        QTest::mouseRelease(c, Qt::LeftButton, {}, at + QPoint(0, int(1.4 * c->rowPitch())));
        QTRY_VERIFY(!c->draggingListID());
        // The picture is not used; the call only waits until the view has stopped changing, so
        // that the next scene starts from a row at rest.
        settledPicture([&] { return render(ring.view, 2); }); // the row has shrunk back to its size

        ring.trigger(3, "colorListAction");
        ListColorPopover *popover = c->colorPopover();
        QVERIFY(popover);
        QTRY_VERIFY(popover->isVisible());
        QImage scene = render(ring.view, 2);
        {
            // The popover is a separate window and is missing from the rendered view, so it is
            // painted in at its place on the screen, converted to the view's coordinates. The
            // block ends the painter before the image is saved.
            QPainter p(&scene);
            p.drawPixmap(ring.view.mapFromGlobal(popover->pos()), popover->grab());
        }
        QVERIFY(scene.save(dir + QStringLiteral("/switcher-colour-popover@2x.png")));
        popover->close();
    }
};

// Widgets, menus and popovers need a QApplication and its event loop, which this macro sets up.
QTEST_MAIN(TestListSwitcherEditing)
#include "tst_list_switcher_editing.moc"
