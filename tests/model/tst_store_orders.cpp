/*
 * Saves the order of items in the lists and brings it back after changes, checking the resulting
 * shape, the file and the notice. Saving covers the lists that are not active too, while restoring
 * touches the active one alone. Restoring merges: items of the saved order come first, and those
 * added since follow. Where saved() is called with its result unused, it clears earlier saves
 * before the step under test.
 */
#include "common/ListFixtures.h"
#include "support/StoreOpsHarness.h"

#include <QtTest>

// Saving the order of every list and restoring the active one's, on a real store.
class TestStoreOrders : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void saveCopiesEveryList()
    {
        StoreOpsHarness h(listsNamed("AB"));
        h.store().reorderList(0, 1);
        // setCurrentItems fills the active list, so the switch has to come between the two calls
        // for both lists to get items.
        h.store().setCurrentItems(itemsShaped("P G[Q]"));
        h.store().switchToList(0);
        h.store().setCurrentItems(itemsShaped("R"));
        h.saved();

        h.store().saveSnapshot();
        for (const AppList &list : h.store().lists())
            QCOMPARE(list.snapshot, list.items);
        QCOMPARE(h.activeListChanged->count(), 1);   // the switch only
        QVERIFY(h.saved());
        QCOMPARE(h.onDisk(), h.store().lists());
    }

    void restoreAfterChanges()
    {
        StoreOpsHarness h(listsNamed("AB"), 1);
        h.store().setCurrentItems(itemsShaped("C D E"));
        h.store().saveSnapshot();
        QList<AppItem> now = h.store().currentItems();
        // Reordered, one renamed, one removed, one added since.
        now = {now[2], now[0]};
        // After the reordering, index 1 holds C, so the list becomes E, C2, F while the saved
        // order is still C, D, E.
        now[1].name = QStringLiteral("C2");
        now.append(fixtureItem(QStringLiteral("F")));
        h.store().setCurrentItems(now);
        h.saved();
        const AppList other = h.store().lists()[0];

        // The saved order gives the places: C comes first but keeps its new name, D returns, E
        // follows, and F, unknown to that order, goes last.
        h.store().restoreSnapshot();
        QCOMPARE(h.activeShape(), QStringLiteral("C2 D E F"));
        QCOMPARE(h.store().lists()[0], other);
        QVERIFY(h.saved());
        QCOMPARE(h.onDisk(), h.store().lists());

        // A second restore finds the order already in place and must not add anything twice.
        h.store().restoreSnapshot();
        QCOMPARE(h.activeShape(), QStringLiteral("C2 D E F"));
    }

    void restoreAfterAMerge()
    {
        AppList list = fixtureList(QStringLiteral("one"), itemsShaped("A B"));
        list.snapshot = list.items;
        StoreOpsHarness h({list});
        // The merge moves A and B into a group. Restoring puts both back at the top while the
        // group keeps its own A and B, and stands last because the saved order does not know it.
        h.store().mergeIntoNewGroup(list.items[0].id, list.items[1].id);
        h.store().restoreSnapshot();
        QCOMPARE(h.activeShape(), QStringLiteral("A B Group[A B]"));
        QCOMPARE(h.onDisk(), h.store().lists());
    }

    void restoreClosesAnOpenGroupWithoutANotice()
    {
        AppList list = fixtureList(QStringLiteral("one"), itemsShaped("A G[X]"));
        list.snapshot = list.items;
        StoreOpsHarness h({list});
        h.store().openSubList(list.items[1].id);
        h.activeListChanged->clear();
        h.store().restoreSnapshot();
        QVERIFY(!h.store().openSubListID());
        QCOMPARE(h.activeListChanged->count(), 0);
    }

    void emptySavedOrderChangesNothing()
    {
        StoreOpsHarness h(listsNamed("A"));
        // The new list is active and has no saved order. The group opened in it shows that the
        // restore stops before it would close anything.
        h.store().addList(QStringLiteral("new"), ListTheme::green);
        h.store().addSubList(QStringLiteral("G"), std::nullopt);
        h.store().openSubList(h.store().currentItems()[0].id);
        h.saved();
        const QList<AppList> before = h.store().lists();

        h.store().restoreSnapshot();
        QCOMPARE(h.store().lists(), before);
        QVERIFY(h.store().openSubListID());
        QVERIFY(!h.saved());
    }
};

QTEST_GUILESS_MAIN(TestStoreOrders)
#include "tst_store_orders.moc"
