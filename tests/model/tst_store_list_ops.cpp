/*
 * Drives a store through adding, removing, renaming, recolouring, switching and reordering lists,
 * and pins down which side effects each one has. Adding, removing and reordering store the active
 * index and save the file, but of these three a removal alone posts the notice. A switch stores
 * the index and posts the notice without a save; a rename or new theme saves without a notice. The
 * checks rely on saved() telling of the time since its last call, so its place between the steps
 * matters.
 */
#include "common/ListFixtures.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "support/StoreOpsHarness.h"

#include <QtTest>

// The list operations on a real store: the active list, the stored index, the notice and
// the lists file after each of them.
class TestStoreListOps : public QObject
{
    Q_OBJECT

    static qint64 storedIndex()
    {
        // The fallback lies outside the indexes these tests expect, so a value that was not stored
        // cannot pass for a real index such as 0.
        return Preferences::stored(PreferenceKeys::activeListIndex).value_or(-100);
    }

private Q_SLOTS:
    void addListUpToEight()
    {
        // Seven lists with index 2 active: the new one lands at index 7 and becomes active, which
        // fills the store to its limit of eight.
        StoreOpsHarness h(listsNamed("ABCDEFG"), 2);
        h.store().addList(QStringLiteral("New"), ListTheme::teal);
        QCOMPARE(h.store().lists().size(), 8);
        const AppList &added = h.store().lists().last();
        QCOMPARE(added.name, QStringLiteral("New"));
        QCOMPARE(added.theme, ListTheme(ListTheme::teal));
        QVERIFY(added.items.isEmpty() && added.snapshot.isEmpty());
        QCOMPARE(h.store().activeListIndex(), 7);
        QCOMPARE(storedIndex(), 7);
        QCOMPARE(h.activeListChanged->count(), 0);
        QVERIFY(h.saved());
        QCOMPARE(h.onDisk(), h.store().lists());

        // At eight lists a further add is refused without a trace: the count, the active index and
        // the file stay as they were.
        h.store().addList(QStringLiteral("Ninth"), ListTheme::red);
        QCOMPARE(h.store().lists().size(), 8);
        QCOMPARE(h.store().activeListIndex(), 7);
        QVERIFY(!h.saved());
    }

    // The group belongs to the list that was active before the add. It stays open although the new
    // list takes over, unlike after a switch, which closes it.
    void addListKeepsAnOpenGroup()
    {
        QList<AppList> lists = listsNamed("A");
        lists[0].items = itemsShaped("G[X]");
        lists[0].snapshot = lists[0].items;
        StoreOpsHarness h(lists);
        h.store().openSubList(lists[0].items[0].id);
        h.store().addList(QString(), ListTheme::blue);
        QCOMPARE(h.store().openSubListID(), std::optional<QUuid>(lists[0].items[0].id));
        QCOMPARE(h.store().lists().last().name, QString());
    }

    // Which list stays active after a removal is the arrangement's rule, tested in its own
    // table; the store keeps the index it gives, stores it, posts the notice and saves.
    void removeListStoresNotifiesAndSaves()
    {
        // The active list itself is removed, and it is the last one, so index 2 has no list any
        // more and the one before it, index 1, takes its place.
        StoreOpsHarness h(listsNamed("ABC"), 2);
        h.store().removeList(2);
        QCOMPARE(namesOf(h.store().lists()).join(QString()), QStringLiteral("AB"));
        QCOMPARE(h.store().activeListIndex(), 1);
        QCOMPARE(storedIndex(), 1);
        QCOMPARE(h.activeListChanged->count(), 1);
        QVERIFY(h.saved());
        QCOMPARE(h.onDisk(), h.store().lists());
    }

    // A removal the arrangement refuses leaves the active list, posts nothing and writes nothing.
    void refusedRemovalChangesNothing_data()
    {
        QTest::addColumn<QString>("lists");
        QTest::addColumn<int>("at");
        QTest::newRow("only one list") << "A" << 0;
        QTest::newRow("index past the end") << "ABC" << 3;
        QTest::newRow("negative index") << "ABC" << -1;
    }
    void refusedRemovalChangesNothing()
    {
        QFETCH(QString, lists);
        QFETCH(int, at);
        // The last list is active: "ABC" gives 2 and "A" gives 0. A refused call that moved the
        // index anyway would show in the three-list rows.
        const int active = int(lists.size()) - 1;
        StoreOpsHarness h(listsNamed(lists), active);
        h.store().removeList(at);
        QCOMPARE(namesOf(h.store().lists()).join(QString()), lists);
        QCOMPARE(h.store().activeListIndex(), active);
        QCOMPARE(h.activeListChanged->count(), 0);
        QVERIFY(!h.saved());
    }

    void renameAndRecolour()
    {
        StoreOpsHarness h(listsNamed("AB"));
        h.store().renameList(1, QString());
        QCOMPARE(h.store().lists()[1].name, QString());
        QVERIFY(h.saved());
        QCOMPARE(h.onDisk(), h.store().lists());

        h.store().setTheme(ListTheme::silver, 0);
        QCOMPARE(h.store().lists()[0].theme, ListTheme(ListTheme::silver));
        QVERIFY(h.saved());
        QCOMPARE(h.onDisk(), h.store().lists());

        // With two lists, 2 is the first index past the end and -1 the one before the start. Both
        // calls must ignore them without a save.
        const QList<AppList> before = h.store().lists();
        h.store().renameList(2, QStringLiteral("x"));
        h.store().renameList(-1, QStringLiteral("x"));
        h.store().setTheme(ListTheme::red, 2);
        h.store().setTheme(ListTheme::red, -1);
        QCOMPARE(h.store().lists(), before);
        QVERIFY(!h.saved());
        QCOMPARE(h.activeListChanged->count(), 0);
    }

    void switchClosesTheGroupAndWritesNoFile()
    {
        QList<AppList> lists = listsNamed("AB");
        lists[1].items = itemsShaped("G[X]");
        lists[1].snapshot = lists[1].items;
        StoreOpsHarness h(lists, 1);
        h.store().openSubList(lists[1].items[0].id);
        // Drops what was counted during the setup, so that the counts below come from the switches
        // alone.
        h.activeListChanged->clear();

        h.store().switchToList(1);   // the active one: still closes and posts
        QVERIFY(!h.store().openSubListID());
        QCOMPARE(h.activeListChanged->count(), 1);
        QCOMPARE(storedIndex(), 1);

        h.store().switchToList(0);
        QCOMPARE(h.store().activeListIndex(), 0);
        QCOMPARE(storedIndex(), 0);
        QCOMPARE(h.activeListChanged->count(), 2);

        h.store().switchToList(2);
        h.store().switchToList(-1);
        QCOMPARE(h.store().activeListIndex(), 0);
        QCOMPARE(h.activeListChanged->count(), 2);
        // Covers all the switches above: the active index is kept in the preferences, so changing
        // it gives no reason to write the lists file.
        QVERIFY(!h.saved());
    }

    void reorderFollowsTheActiveList()
    {
        StoreOpsHarness h(listsNamed("ABCD"), 1);
        // A moves from 0 to 3 and the others shift left by one. B was active at 1 and is now at 0,
        // so the index follows the list, not the position.
        h.store().reorderList(0, 3);
        QCOMPARE(namesOf(h.store().lists()).join(QString()), QStringLiteral("BCDA"));
        QCOMPARE(h.store().activeListIndex(), 0);
        QCOMPARE(storedIndex(), 0);
        QCOMPARE(h.activeListChanged->count(), 0);
        QVERIFY(h.saved());
        QCOMPARE(h.onDisk(), h.store().lists());

        // Moving a list onto itself and moving it to index 4, past the last of four, are both left
        // without effect and without a save.
        h.store().reorderList(2, 2);
        h.store().reorderList(0, 4);
        QVERIFY(!h.saved());
        QCOMPARE(namesOf(h.store().lists()).join(QString()), QStringLiteral("BCDA"));
    }
};

QTEST_GUILESS_MAIN(TestStoreListOps)
#include "tst_store_list_ops.moc"
