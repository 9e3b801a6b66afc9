/*
 * Checks the merge, group, cross-list and removal operations of ItemMoves on items built from
 * short shape strings, and compares the results as shape strings again. The operations take ids,
 * so the tests first look items up by name, which means names within a shape should be unique. In
 * the table tests an empty expected shape stands for a refusal, and a refused operation must also
 * leave the shape as it was.
 */
#include "model/ItemMoves.h"
#include "common/ListFixtures.h"

#include <QtTest>

// Merging, moving into and out of groups and between lists, on plain arrays.
class TestItemMoves : public QObject
{
    Q_OBJECT

    // As itemsShaped, but an item named P… is a plain item, not a group, even with members
    // in brackets: what an import or a hand-edited file may hold.
    static QList<AppItem> shaped(const QString &shape)
    {
        QList<AppItem> items = itemsShaped(shape);
        // Only the top level is visited. P[X] becomes a plain item that still carries X, while a P
        // inside another item's brackets stays as itemsShaped made it.
        for (AppItem &item : items)
            if (item.name.startsWith(QLatin1Char('P')))
                item.isSubList = false;
        return items;
    }

private Q_SLOTS:
    void mergeIntoNewGroup_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("dragged");
        QTest::addColumn<QString>("after");   // empty: refused

        // Taking A out shifts C from index 2 to 1, so the group lands between B and D. The target
        // comes first inside the group and the dragged item second.
        QTest::newRow("dragged before target: group one earlier")
            << "A B C D" << "C" << "A" << "B Group[C A] D";
        // C lies behind the target, so taking it out leaves index 0 valid for the group.
        QTest::newRow("dragged after target: group in target's place")
            << "A B C D" << "A" << "C" << "Group[A C] B D";
        QTest::newRow("neighbours") << "A B" << "B" << "A" << "Group[B A]";
        QTest::newRow("target is a group") << "A G[X] B" << "G" << "A" << "";
        QTest::newRow("dragged is a group") << "A G[X] B" << "A" << "G" << "";
        QTest::newRow("same item") << "A B" << "A" << "A" << "";
        QTest::newRow("unknown target") << "A B" << "Z" << "A" << "";
        QTest::newRow("unknown dragged") << "A B" << "A" << "Z" << "";
        // idNamed does find X inside G, as extractAndPrune relies on, so the refusal has to come
        // from the merge looking at the top level only.
        QTest::newRow("member of a closed group is not found") << "A G[X]" << "A" << "X" << "";
        // P is not flagged as a group, yet merging it would put X two levels down. The check must
        // therefore look at the member list and not just at isSubList.
        QTest::newRow("target holds members") << "A P[X] B" << "P" << "A" << "";
        QTest::newRow("dragged holds members") << "A P[X] B" << "A" << "P" << "";
        // The brackets in the expected shape show that P keeps its empty member list inside the
        // new group.
        QTest::newRow("an empty member list is harmless") << "A P[] B" << "A" << "P" << "Group[A P[]] B";
    }

    void mergeIntoNewGroup()
    {
        QFETCH(QString, before);
        QFETCH(QString, target);
        QFETCH(QString, dragged);
        QFETCH(QString, after);

        QList<AppItem> top = shaped(before);
        const QString original = shapeOf(top);
        // Looked up before the merge changes the array.
        const QUuid draggedID = idNamed(top, dragged);
        const auto group = ItemMoves::mergeIntoNewGroup(top, idNamed(top, target), draggedID,
                                                        QStringLiteral("Group"));
        if (after.isEmpty()) {
            // A refusal yields no group id, and the second check catches an operation that removed
            // the dragged item before it noticed the problem.
            QVERIFY(!group);
            QCOMPARE(shapeOf(top), original);
            return;
        }
        QVERIFY(group);
        QCOMPARE(shapeOf(top), after);
        // The merge returns the new group's id, not its position, so the position has to be looked
        // up.
        const AppItem &made = top[ItemMoves::indexOf(top, *group)];
        QVERIFY(made.isSubList);
        QCOMPARE(made.appPath, QString());
        QVERIFY(!made.folderTint);
        // The target now sits inside the group, where idNamed still finds it. The group needs an
        // id of its own, or a lookup by id could hit either of the two.
        QVERIFY(*group != idNamed(top, target));
    }

    // Compares whole items, because a shape string shows neither the tint nor the bookmark and
    // would hide their loss.
    void mergeKeepsTheItemsWhole()
    {
        QList<AppItem> top = itemsShaped("A B");
        top[0].folderTint = QStringLiteral("#EF4444");
        top[1].bookmarkData = QByteArray("bookmark");
        const AppItem a = top[0], b = top[1];
        ItemMoves::mergeIntoNewGroup(top, a.id, b.id, QStringLiteral("Group"));
        // A was the target at index 0, so the group takes that place and holds A before B.
        QCOMPARE(*top[0].subItems, (QList<AppItem>{a, b}));
    }

    void moveIntoGroup_data()
    {
        QTest::addColumn<QString>("before");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("group");
        QTest::addColumn<QString>("after");   // empty: refused

        // The moved item goes to the end of the member list, whichever side of the group it came
        // from.
        QTest::newRow("from before the group") << "A G[X] B" << "A" << "G" << "G[X A] B";
        QTest::newRow("from after the group") << "A G[X] B" << "B" << "G" << "A G[X B]";
        QTest::newRow("into an empty group") << "A G[]" << "A" << "G" << "G[A]";
        // Groups do not nest: H stays at the top level even though G accepts plain items.
        QTest::newRow("a group into a group") << "G[X] H[Y]" << "H" << "G" << "";
        QTest::newRow("into an item that is not a group") << "A B" << "A" << "B" << "";
        QTest::newRow("into itself") << "G[X]" << "G" << "G" << "";
        QTest::newRow("unknown item") << "A G[X]" << "Z" << "G" << "";
        QTest::newRow("unknown group") << "A G[X]" << "A" << "Z" << "";
        // Refused for the same reason as a group, since X would end up two levels down.
        QTest::newRow("an item holding members") << "P[X] G[Y]" << "P" << "G" << "";
        QTest::newRow("an item with an empty member list") << "P[] G[Y]" << "P" << "G" << "G[Y P[]]";
    }

    void moveIntoGroup()
    {
        QFETCH(QString, before);
        QFETCH(QString, item);
        QFETCH(QString, group);
        QFETCH(QString, after);

        QList<AppItem> top = shaped(before);
        const QString original = shapeOf(top);
        const bool moved = ItemMoves::moveIntoGroup(top, idNamed(top, item), idNamed(top, group));
        QCOMPARE(moved, !after.isEmpty());
        // One comparison serves both outcomes: the expected shape after a move, the starting shape
        // after a refusal.
        QCOMPARE(shapeOf(top), moved ? after : original);
    }

    // A group may be flagged as one and yet have no member list, which is not the same as an empty
    // one. The move has to create the list before appending to it.
    void moveIntoGroupWithoutMemberList()
    {
        QList<AppItem> top = itemsShaped("A G[]");
        top[1].subItems.reset();
        QVERIFY(ItemMoves::moveIntoGroup(top, top[0].id, top[1].id));
        QCOMPARE(shapeOf(top), QStringLiteral("G[A]"));
    }

    void moveTopLevelItem_data()
    {
        QTest::addColumn<QString>("active");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QString>("item");
        QTest::addColumn<QString>("group");
        QTest::addColumn<bool>("groupInOther");
        QTest::addColumn<QString>("activeAfter");   // empty: refused
        QTest::addColumn<QString>("otherAfter");

        QTest::newRow("into a group of another list")
            << "A B" << "H[Y]" << "A" << "H" << true << "B" << "H[Y A]";
        QTest::newRow("into a group of the active list")
            << "A G[X]" << "C" << "A" << "G" << false << "G[X A]" << "C";
        // In the refused rows both result columns are empty, and the test compares with the
        // starting shapes instead.
        QTest::newRow("a group is not moved")
            << "G[X] B" << "H[Y]" << "G" << "H" << true << "" << "";
        // G exists in the active list, but the call names the other list. The lookup must stay in
        // the named list and not fall back to the active one.
        QTest::newRow("the group is not in the named list")
            << "A G[X]" << "H[Y]" << "A" << "G" << true << "" << "";
        QTest::newRow("the target is not a group")
            << "A" << "C" << "A" << "C" << true << "" << "";
        QTest::newRow("the item is not in the active list")
            << "A" << "C H[Y]" << "C" << "H" << true << "" << "";
        QTest::newRow("an item holding members is not moved")
            << "P[X] B" << "H[Y]" << "P" << "H" << true << "" << "";
    }

    void moveTopLevelItem()
    {
        QFETCH(QString, active);
        QFETCH(QString, other);
        QFETCH(QString, item);
        QFETCH(QString, group);
        QFETCH(bool, groupInOther);
        QFETCH(QString, activeAfter);
        QFETCH(QString, otherAfter);

        // The active list is at index 1, so code that assumed the first list to be active would
        // fail these rows.
        QList<AppList> lists{fixtureList("one", shaped(other)),
                             fixtureList("two", shaped(active))};
        const QUuid itemID = idNamed(lists[1].items, item);
        // Searching both arrays joined together finds the group's id wherever it lives; listID
        // below says separately which list the call names.
        const QUuid groupID = idNamed(lists[0].items + lists[1].items, group);
        const QUuid listID = groupInOther ? lists[0].id : lists[1].id;
        const bool moved = ItemMoves::moveTopLevelItem(lists, 1, itemID, groupID, listID);
        QCOMPARE(moved, !activeAfter.isEmpty());
        QCOMPARE(shapeOf(lists[1].items), moved ? activeAfter : shapeOf(shaped(active)));
        QCOMPARE(shapeOf(lists[0].items), moved ? otherAfter : shapeOf(shaped(other)));
    }

    // Extraction and pruning are separate steps: taking out the last member leaves an empty group
    // in place, and it goes only when the caller prunes it.
    void extractAndPrune()
    {
        QList<AppItem> top = itemsShaped("A G[X Y] B");
        const QUuid g = idNamed(top, "G");
        QVERIFY(!ItemMoves::extractFromGroup(top, g, idNamed(top, "A")));   // not a member
        QVERIFY(!ItemMoves::extractFromGroup(top, idNamed(top, "A"), idNamed(top, "X")));

        QCOMPARE(ItemMoves::extractFromGroup(top, g, idNamed(top, "X"))->name, QStringLiteral("X"));
        // G still holds Y, so pruning refuses and the group stays.
        QVERIFY(!ItemMoves::pruneGroupIfEmpty(top, g));
        QCOMPARE(shapeOf(top), QStringLiteral("A G[Y] B"));

        QVERIFY(ItemMoves::extractFromGroup(top, g, idNamed(top, "Y")));
        QCOMPARE(shapeOf(top), QStringLiteral("A G[] B"));
        QVERIFY(ItemMoves::pruneGroupIfEmpty(top, g));
        QCOMPARE(shapeOf(top), QStringLiteral("A B"));
        // The group is gone by now, so its id matches nothing and a repeated prune is harmless.
        QVERIFY(!ItemMoves::pruneGroupIfEmpty(top, g));
    }

    void pruneTakesAGroupWithoutMemberList()
    {
        QList<AppItem> top = itemsShaped("A G[]");
        top[1].subItems.reset();
        // With no member list there is nothing to extract, yet pruning below treats the group just
        // like an empty one.
        QVERIFY(!ItemMoves::extractFromGroup(top, top[1].id, top[0].id));
        QVERIFY(!ItemMoves::pruneGroupIfEmpty(top, top[0].id));   // not a group
        QVERIFY(ItemMoves::pruneGroupIfEmpty(top, top[1].id));
        QCOMPARE(shapeOf(top), QStringLiteral("A"));
    }

    void moveItemBetweenLists()
    {
        QList<AppList> lists{fixtureList("one", itemsShaped("A G[X] B")),
                             fixtureList("two", itemsShaped("C"))};
        const QUuid one = lists[0].id, two = lists[1].id;

        // Three refusals in a row: the same list as source and destination, a destination that
        // does not exist, and an item that sits inside a group. The shape check after them shows
        // that none took anything out of the source.
        QVERIFY(!ItemMoves::moveItem(lists, idNamed(lists[0].items, "A"), one, one));
        QVERIFY(!ItemMoves::moveItem(lists, idNamed(lists[0].items, "A"), one, QUuid::createUuid()));
        QVERIFY(!ItemMoves::moveItem(lists, idNamed(lists[0].items, "X"), one, two));
        QCOMPARE(shapeOf(lists[0].items), QStringLiteral("A G[X] B"));

        // Unlike moveTopLevelItem, this takes a group as well; it travels with its members and
        // lands at the end of the destination.
        QVERIFY(ItemMoves::moveItem(lists, idNamed(lists[0].items, "G"), one, two));
        QCOMPARE(shapeOf(lists[0].items), QStringLiteral("A B"));
        QCOMPARE(shapeOf(lists[1].items), QStringLiteral("C G[X]"));
    }

    void removeAllTakesEveryCopy()
    {
        QList<AppItem> top = itemsShaped("A B C");
        // Gives A and C the same id, so removal has to go on after the first match. It returns how
        // many items went, here 2, leaving only B.
        top[2].id = top[0].id;
        QCOMPARE(ItemMoves::removeAll(top, top[0].id), 2);
        QCOMPARE(shapeOf(top), QStringLiteral("B"));
    }
};

QTEST_GUILESS_MAIN(TestItemMoves)
#include "tst_item_moves.moc"
