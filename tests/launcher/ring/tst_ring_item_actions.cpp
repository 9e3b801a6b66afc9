/*
 * Runs the tile callbacks on a store that is rebuilt before each test, then reads the store back
 * to see what changed. The first list starts active with a file, a folder and a group holding one
 * file; the second holds an empty group. Moves, removal, tints and renames are checked by item id
 * in the store, while hover reports go to a separate model and removals also reach a recording
 * callback.
 */
#include <QtTest>

#include "support/RecordingSoundPlayer.h"
#include "common/StoreTestKit.h"
#include "support/RingTestKit.h"

#include "launcher/ring/HoverModel.h"
#include "launcher/ring/RingItemActions.h"
#include "model/AppState.h"

// The tile callbacks against a real store in a private home: moves by context, removal of a
// dragged item, tints, renames and hover reports.
class TestRingItemActions : public QObject
{
    Q_OBJECT

    std::unique_ptr<RingTestHome> home;
    // Declared before the store, which gets pointers to both: members are destroyed in reverse
    // order, so these outlive it.
    RecordingStoreServices desktop;
    RecordingStorePrompts prompts;
    RecordingSoundPlayer quiet;
    std::unique_ptr<AppState> state;
    // Not rebuilt by init(), so a name left here would carry over to the next test.
    HoverModel hover;
    QList<QUuid> removed;
    std::unique_ptr<RingItemActions> actions;
    AppItem plain, folder, groupA, groupB;

    AppItem file(const QString &name)
    {
        AppItem it;
        it.name = name;
        it.appPath = home->touch(name);
        return it;
    }
    // Refers to the store's live list, so call it again after a change rather than keep the
    // reference.
    const AppList &list(int i) const { return state->lists().at(i); }
    static bool holds(const QList<AppItem> &items, const QUuid &id)
    {
        return std::any_of(items.begin(), items.end(), [&](const AppItem &it) { return it.id == id; });
    }
    AppItem topLevel(int listIndex, const QUuid &id) const
    {
        for (const AppItem &it : list(listIndex).items)
            if (it.id == id)
                return it;
        // An id that is not at the top level of that list, such as one inside a group, gives a
        // default item.
        return {};
    }

private Q_SLOTS:
    void init()
    {
        home = std::make_unique<RingTestHome>();
        state = std::make_unique<AppState>(home->supportDir(), &desktop, &prompts);
        // Trims or fills to exactly two lists, whatever number a new store starts with. Removing
        // from the end keeps list 0.
        while (state->lists().size() > 2)
            state->removeList(int(state->lists().size()) - 1);
        while (state->lists().size() < 2)
            state->addList(QStringLiteral("Extra"), ListTheme::green);
        state->switchToList(0);
        plain = file(QStringLiteral("a.txt"));
        folder = file(QStringLiteral("f.txt"));
        folder.isFolder = true;
        groupA.name = QStringLiteral("GA");
        groupA.isSubList = true;
        groupA.subItems = QList<AppItem>{file(QStringLiteral("in.txt"))};
        // Writes to the active list, so each switchToList() has to come before its items are set.
        state->setCurrentItems({plain, folder, groupA});
        state->switchToList(1);
        groupB.name = QStringLiteral("GB");
        groupB.isSubList = true;
        // An empty list rather than no value: moveFromTopLevel() dereferences the group's
        // subItems.
        groupB.subItems = QList<AppItem>{};
        state->setCurrentItems({groupB});
        state->switchToList(0);
        state->save();
        // Ids from an earlier test would break the exact comparison in removeEndsDragOfThatItem().
        removed.clear();
        actions = std::make_unique<RingItemActions>(state.get(), &hover, [] { return false; },
                                                    [this](const QUuid &id) { removed << id; });
    }

    void moveFromTopLevel()
    {
        const auto dests = actions->moveDestinations(plain);
        QCOMPARE(dests.size(), 3); // list 1, GA, GB
        MoveDestination toGroupB;
        // Looked up by id, so the check does not depend on where groups stand among the
        // destinations.
        for (const MoveDestination &d : dests)
            if (d.id == groupB.id)
                toGroupB = d;
        QVERIFY(toGroupB.isGroup);
        actions->moveTo(plain, toGroupB);
        QVERIFY(!holds(list(0).items, plain.id));
        QVERIFY(holds(*topLevel(1, groupB.id).subItems, plain.id));

        // The destinations worked out for the file serve the folder too, as both start at the top
        // level of list 0.
        actions->moveTo(folder, dests.at(0)); // the other list
        QVERIFY(holds(list(1).items, folder.id));
    }

    void moveFromOpenGroup()
    {
        const AppItem inner = groupA.subItems->at(0);
        // Opening the group changes what is offered: list 0 now counts as a destination, because
        // the item sits inside GA and not at the list's top level.
        state->openSubList(groupA.id);
        const auto dests = actions->moveDestinations(inner);
        QCOMPARE(dests.size(), 3); // both lists and GB; GA itself is not offered
        actions->moveTo(inner, dests.at(0)); // the active list's top level
        QVERIFY(holds(list(0).items, inner.id));
    }

    void removeEndsDragOfThatItem()
    {
        actions->remove(plain);
        QVERIFY(!holds(list(0).items, plain.id));
        // Compares the whole list, so a second report of the same removal would fail as well.
        QCOMPARE(removed, QList<QUuid>{plain.id});
    }

    void tintAndRename()
    {
        actions->setTint(folder, QStringLiteral("#EF4444"));
        QCOMPARE(topLevel(0, folder.id).folderTint, std::optional<QString>("#EF4444"));
        // No value clears the tint, and the stored item goes back to having none.
        actions->setTint(folder, std::nullopt);
        QVERIFY(!topLevel(0, folder.id).folderTint);
        actions->rename(groupA, QStringLiteral("  Tools  "));
        QCOMPARE(topLevel(0, groupA.id).name, QStringLiteral("Tools"));
        // Only spaces leave nothing after trimming, so the stored name stays "Tools".
        actions->rename(groupA, QStringLiteral("   "));
        QCOMPARE(topLevel(0, groupA.id).name, QStringLiteral("Tools"));
    }

    // Y's enter arriving before X's leave keeps Y's name.
    void hoverReportsKeepTheLatestTile()
    {
        actions->hoverName(plain, plain.name);
        actions->hoverName(folder, folder.name);
        // A leave counts only from the tile that is hovered now. The folder has taken over, so
        // this late one from the file changes nothing.
        actions->hoverName(plain, std::nullopt);
        QCOMPARE(hover.name(), std::optional<QString>(folder.name));
        QCOMPARE(hover.hoveredID(), std::optional<QUuid>(folder.id));
        actions->hoverName(folder, std::nullopt);
        QVERIFY(!hover.name());
    }
};

QTEST_MAIN(TestRingItemActions)
#include "tst_ring_item_actions.moc"
