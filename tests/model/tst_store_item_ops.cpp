/*
 * Drives a store through its add, rename, tint, remove, merge and move calls and compares the
 * outcome with short shape strings, where "A G[X]" means item A followed by group G holding X. A
 * test builds its lists with the fixture helpers, hands them to a StoreOpsHarness, calls the store
 * and reads back the shape, the notices and the file. Several calls act on the members of the open
 * group, so tests open it first. The harness's saved() answers for the time since it was last
 * asked, so one step must be checked before the next can be judged.
 */
#include "common/ListFixtures.h"
#include "support/StoreOpsHarness.h"

#include <QtTest>

// The item and group operations on a real store: where items land, what is refused, the
// notice from pruning, and the lists file after each change.
class TestStoreItemOps : public QObject
{
    Q_OBJECT

    // One list holding the shape, saved order equal to it.
    static QList<AppList> oneList(const QString &shape)
    {
        AppList list = fixtureList(QStringLiteral("one"), itemsShaped(shape));
        // Tests that edit the items afterwards copy them into the snapshot again, because this
        // assignment does not follow later changes.
        list.snapshot = list.items;
        return {list};
    }

    // A negative list number stands for the active list, taken from safeIndex(). The name search
    // reaches into groups as well: for "A G[X]" it finds X, which the rename test relies on.
    static QUuid id(StoreOpsHarness &h, const QString &name, int list = -1)
    {
        const int at = list < 0 ? h.store().safeIndex() : list;
        return idNamed(h.store().lists()[at].items, name);
    }

    // Asking saved() here also uses up its answer, so a later !h.saved() in the same test speaks
    // of the steps after this call. A failing check leaves this helper but not the calling test,
    // which runs on with the failure recorded.
    static void verifyOnDisk(StoreOpsHarness &h)
    {
        QVERIFY(h.saved());
        QCOMPARE(h.onDisk(), h.store().lists());
    }

private Q_SLOTS:
    // Directories keep their whole name, even one ending in .app, while files lose the last
    // extension: "backup.tar.gz" becomes "backup.tar". A leading dot does not count as the start
    // of an extension, so ".profile" stays whole. A desktop file gets an identifier and its entry
    // name when it is installed.
    void addKinds_data()
    {
        QTest::addColumn<QString>("relativePath");
        QTest::addColumn<bool>("directory");
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<QString>("bundleIdentifier");

        QTest::newRow("folder") << "Projects" << true << "Projects" << true << "";
        QTest::newRow("folder named like a bundle") << "Tools.app" << true << "Tools.app" << true << "";
        QTest::newRow("plain file") << "Notes.txt" << false << "Notes" << false << "";
        QTest::newRow("last extension only") << "backup.tar.gz" << false << "backup.tar" << false << "";
        QTest::newRow("dot file") << ".profile" << false << ".profile" << false << "";
        QTest::newRow("installed application") << "apps/org.example.Editor.desktop" << false
                                                << "Example Editor" << false << "org.example.Editor.desktop";
        QTest::newRow("desktop file not installed") << "Downloads/tool.desktop" << false
                                                     << "tool" << false << "";
    }

    void addKinds()
    {
        QFETCH(QString, relativePath);
        QFETCH(bool, directory);
        QFETCH(QString, name);
        QFETCH(bool, isFolder);
        QFETCH(QString, bundleIdentifier);

        StoreOpsHarness h(oneList("A"));
        const QString path = h.home().home() + QLatin1Char('/') + relativePath;
        if (directory)
            QVERIFY(QDir().mkpath(path));
        else
            h.home().writeFile(path, "x");
        // The same application is registered for each row. "Downloads/tool.desktop" therefore
        // shows that the file ending alone is not enough: its path is not the installed one, so it
        // is stored as a plain file named "tool" without an identifier.
        h.services().installed.insert(QStringLiteral("org.example.Editor.desktop"),
                                      h.home().home() + QStringLiteral("/apps/org.example.Editor.desktop"));
        h.services().entryNames.insert(h.home().home() + QStringLiteral("/apps/org.example.Editor.desktop"),
                                       QStringLiteral("Example Editor"));
        // Set before the add, because the checks below expect a bookmark made for the path and an
        // access started on it.
        h.services().grantAccess = true;

        h.store().add(QUrl::fromLocalFile(path));
        const AppItem &added = h.store().lists()[0].items.last();
        QCOMPARE(added.name, name);
        QCOMPARE(added.appPath, path);
        QCOMPARE(added.isFolder, isFolder);
        QCOMPARE(added.bundleIdentifier, bundleIdentifier);
        // The optional fields must be absent, not merely empty: an item with an empty member list
        // would fail here.
        QVERIFY(!added.isURL && !added.isSubList && !added.subItems && !added.folderTint);
        QCOMPARE(added.bookmarkData, std::optional<QByteArray>(RecordingStoreServices::bookmarkFor(path)));
        QVERIFY(h.services().accessStarted.contains(path));
        verifyOnDisk(h);
    }

    // With G open, both kinds of add append to its members and leave the top level alone. The file
    // f.txt shows up as f because its extension is dropped.
    void addGoesIntoTheOpenGroup()
    {
        StoreOpsHarness h(oneList("A G[X]"));
        const QString path = h.home().writeFile(h.home().home() + QStringLiteral("/f.txt"), "x");
        h.store().openSubList(id(h, "G"));
        h.store().add(QUrl::fromLocalFile(path));
        h.store().addURL(QStringLiteral("example.org"), QStringLiteral("Example"));
        QCOMPARE(h.activeShape(), QStringLiteral("A G[X f Example]"));
        verifyOnDisk(h);
    }

    void addURLNames_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("storedName");
        QTest::addColumn<QString>("storedAddress");

        QTest::newRow("named") << "example.org" << "Example" << "Example" << "https://example.org";
        QTest::newRow("spaces around the name kept") << "example.org" << "  Ex  " << "  Ex  "
                                                     << "https://example.org";
        QTest::newRow("blank name: the typed address")
            << "  example.org/a \n" << "   " << "example.org/a" << "https://example.org/a";
        QTest::newRow("a line break is a name") << "example.org" << "\n" << "\n" << "https://example.org";
        QTest::newRow("mail address") << "mailto:ann@example.org" << "" << "mailto:ann@example.org"
                                      << "mailto:ann@example.org";
    }

    void addURLNames()
    {
        QFETCH(QString, address);
        QFETCH(QString, name);
        QFETCH(QString, storedName);
        QFETCH(QString, storedAddress);

        StoreOpsHarness h(oneList("A"));
        h.store().addURL(address, name);
        const AppItem &link = h.store().lists()[0].items.last();
        QVERIFY(link.isURL);
        QCOMPARE(link.name, storedName);
        QCOMPARE(link.appPath, storedAddress);
        QVERIFY(!link.bookmarkData);
        verifyOnDisk(h);
    }

    // Spaces and tabs count as blank, a line break does not, so " \t " is refused and "\n" makes a
    // group. The last row has a good name but an open group, and is refused because a new group
    // would otherwise land inside another.
    void addSubList_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("groupOpen");
        QTest::addColumn<bool>("made");
        QTest::newRow("named") << "Work" << false << true;
        QTest::newRow("name kept untrimmed") << " Work " << false << true;
        QTest::newRow("blank") << " \t " << false << false;
        QTest::newRow("empty") << "" << false << false;
        QTest::newRow("line break only") << "\n" << false << true;
        QTest::newRow("while a group is open") << "Work" << true << false;
    }

    void addSubList()
    {
        QFETCH(QString, name);
        QFETCH(bool, groupOpen);
        QFETCH(bool, made);

        StoreOpsHarness h(oneList("A G[X]"));
        if (groupOpen)
            h.store().openSubList(id(h, "G"));
        // A copy taken after the group is opened, so the comparison below measures the addSubList
        // call alone.
        const QList<AppList> before = h.store().lists();
        const std::optional<QUuid> group = h.store().addSubList(name, QStringLiteral("#22C55E"));
        QCOMPARE(bool(group), made);
        if (!made) {
            // A refusal has to leave both the lists and the file alone. The early return also
            // keeps the code below from reading an id that was not handed out.
            QCOMPARE(h.store().lists(), before);
            QVERIFY(!h.saved());
            return;
        }
        const AppItem &added = h.store().lists()[0].items.last();
        QCOMPARE(added.id, *group);
        QCOMPARE(added.name, name);
        QVERIFY(added.isSubList);
        // The new group has a member list that is present and empty. That differs from a missing
        // list, which is what plain items have.
        QCOMPARE(added.subItems, std::optional<QList<AppItem>>(QList<AppItem>()));
        QCOMPARE(added.folderTint, std::optional<QString>(QStringLiteral("#22C55E")));
        QCOMPARE(added.appPath, QString());
        verifyOnDisk(h);
        // Looks at the raw bytes, since the spelling of an empty array is lost once the file is
        // decoded: the key is written although there are no members, with a line break right after
        // the bracket.
        QVERIFY(h.fileBytes().contains("\"subItems\": [\n"));
    }

    // The open id matches no group in the list, yet it still blocks the new one. Having an id set
    // is enough for the refusal; it need not lead to a group.
    void addSubListRefusedWithAStaleOpenGroup()
    {
        StoreOpsHarness h(oneList("A"));
        h.store().setOpenSubListID(QUuid::createUuid());
        QVERIFY(!h.store().addSubList(QStringLiteral("Work"), std::nullopt));
    }

    // Spaces and tabs are cut from both ends, but a line break stops the trimming and stays: "
    // \nB2 " is stored as "\nB2". A name with nothing left after that is refused.
    void renameItem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("stored");   // empty: refused
        QTest::newRow("plain") << "B2" << "B2";
        QTest::newRow("trimmed of spaces") << "  B2\t" << "B2";
        QTest::newRow("line breaks kept") << " \nB2 " << "\nB2";
        QTest::newRow("spaces only") << "   " << "";
    }

    void renameItem()
    {
        QFETCH(QString, name);
        QFETCH(QString, stored);
        StoreOpsHarness h(oneList("A B"));
        h.store().renameItem(id(h, "B"), name);
        // A refused name writes nothing. This differs from a valid name for an id that is not
        // found, which the next test expects to be saved.
        if (stored.isEmpty()) {
            QCOMPARE(h.activeShape(), QStringLiteral("A B"));
            QVERIFY(!h.saved());
            return;
        }
        QCOMPARE(h.store().lists()[0].items[1].name, stored);
        verifyOnDisk(h);
    }

    void renameAndTintSearchOnlyTheCurrentTopLevel()
    {
        StoreOpsHarness h(oneList("A G[X]"));
        const QList<AppList> before = h.store().lists();
        // X is inside G, which is closed, so the search among the top-level items does not find it
        // and the lists stay equal.
        h.store().renameItem(id(h, "X"), QStringLiteral("Y"));
        QCOMPARE(h.store().lists(), before);
        QVERIFY(h.saved());   // saved also when nothing matched
        h.store().setFolderTint(id(h, "X"), QStringLiteral("#EF4444"));
        QCOMPARE(h.store().lists(), before);
        QVERIFY(h.saved());

        // The same calls now work on X, because the current items are the members of G. The tint
        // call looks up "Y", as the rename before it has already taken effect.
        h.store().openSubList(id(h, "G"));
        h.store().renameItem(id(h, "X"), QStringLiteral("Y"));
        h.store().setFolderTint(id(h, "Y"), QStringLiteral("#EF4444"));
        const AppItem member = (*h.store().lists()[0].items[1].subItems)[0];
        QCOMPARE(member.name, QStringLiteral("Y"));
        QCOMPARE(member.folderTint, std::optional<QString>(QStringLiteral("#EF4444")));
        verifyOnDisk(h);

        // Passing no tint clears the field, so the item ends up without a tint and not with an
        // empty one.
        h.store().setFolderTint(id(h, "Y"), std::nullopt);
        QVERIFY(!(*h.store().lists()[0].items[1].subItems)[0].folderTint);
        verifyOnDisk(h);
    }

    void removeEveryCopyAtTheTopLevel()
    {
        QList<AppList> lists = oneList("A B C");
        // C takes over the id of A, so two top-level items share one id. Removal goes by id and
        // drops both, which turns "A B C" into "B".
        lists[0].items[2].id = lists[0].items[0].id;
        lists[0].snapshot = lists[0].items;
        StoreOpsHarness h(lists);
        h.store().remove(h.store().lists()[0].items[0]);   // an item of the store itself
        QCOMPARE(h.activeShape(), QStringLiteral("B"));
        QCOMPARE(h.activeListChanged->count(), 0);
        verifyOnDisk(h);
    }

    void removingTheLastMemberDeletesTheOpenGroup()
    {
        StoreOpsHarness h(oneList("A G[X Y]"));
        h.store().openSubList(id(h, "G"));
        // Forgets notices recorded while the group was being opened, so the counts below start
        // from zero.
        h.activeListChanged->clear();

        // The first removal takes X and leaves G open with Y, without a notice. The second empties
        // G, which is then deleted from the list and closed, and that gives exactly one notice.
        h.store().remove(h.store().currentItems()[0]);
        QCOMPARE(h.activeShape(), QStringLiteral("A G[Y]"));
        QCOMPARE(h.activeListChanged->count(), 0);
        verifyOnDisk(h);

        h.store().remove(h.store().currentItems()[0]);
        QCOMPARE(h.activeShape(), QStringLiteral("A"));
        QVERIFY(!h.store().openSubListID());
        QCOMPARE(h.activeListChanged->count(), 1);
        verifyOnDisk(h);
    }

    void setCurrentItemsLeavesSavingToTheCaller()
    {
        StoreOpsHarness h(oneList("A B G[X Y]"));
        QList<AppItem> reversed = h.store().currentItems();
        std::reverse(reversed.begin(), reversed.end());
        // Without an open group this replaces the top level. G moves as a whole, so the order of X
        // and Y inside it stays as it was.
        h.store().setCurrentItems(reversed);
        QCOMPARE(h.activeShape(), QStringLiteral("G[X Y] B A"));
        QVERIFY(!h.saved());

        h.store().openSubList(id(h, "G"));
        // With G open the same call replaces its members. Dropping the first one leaves Y, and the
        // top level keeps its reversed order.
        h.store().setCurrentItems(h.store().currentItems().mid(1));
        QCOMPARE(h.activeShape(), QStringLiteral("G[Y] B A"));
        QVERIFY(!h.saved());
        // The caller's own save brings the file up to date with both changes, which until now
        // existed in memory alone.
        QVERIFY(h.store().save());
        QCOMPARE(h.onDisk(), h.store().lists());
    }

    void mergeInTheStore()
    {
        StoreOpsHarness h(oneList("A B C"));
        // The first argument becomes the first member: merging C with A gives "Group[C A]". Both
        // leave the top level, so B is the one item left before the new group.
        const std::optional<QUuid> group = h.store().mergeIntoNewGroup(id(h, "C"), id(h, "A"));
        QVERIFY(group);
        QCOMPARE(h.activeShape(), QStringLiteral("B Group[C A]"));
        verifyOnDisk(h);

        h.store().openSubList(*group);
        // Merging is refused while a group is open, even though both ids exist at the top level.
        // The single saved() check at the end covers this refusal and the next.
        QVERIFY(!h.store().mergeIntoNewGroup(id(h, "B"), id(h, "Group")));
        h.store().setOpenSubListID(QUuid::createUuid());   // a stale id refuses as well
        QVERIFY(!h.store().mergeIntoNewGroup(id(h, "B"), idNamed(h.store().lists()[0].items, "C")));
        QVERIFY(!h.saved());
    }

    void moveIntoAGroupOfTheActiveList()
    {
        StoreOpsHarness h(oneList("A G[X] H[]"));
        // A is appended after the members already there, giving "G[X A]". The second move is
        // refused because H is itself a group, even an empty one, and groups do not nest.
        h.store().moveItemToSubList(id(h, "A"), id(h, "G"));
        QCOMPARE(h.activeShape(), QStringLiteral("G[X A] H[]"));
        verifyOnDisk(h);
        h.store().moveItemToSubList(id(h, "H"), id(h, "G"));
        QVERIFY(!h.saved());
    }

    // A plain item that carries members (an import or a hand-edited file may hold one) never
    // becomes a group's member by any move: the next start would refuse the whole file.
    void anItemHoldingMembersStaysOutOfGroups()
    {
        AppList other = fixtureList(QStringLiteral("two"), itemsShaped("H[Y]"));
        other.snapshot = other.items;
        QList<AppList> lists = oneList("P[X] G[Z] B");
        // Clearing the flag while keeping the members makes P the odd item: it holds X but is not
        // marked as a group.
        lists[0].items[0].isSubList = false;
        lists[0].snapshot = lists[0].items;
        lists.append(other);
        StoreOpsHarness h(lists);
        const QUuid p = id(h, "P");
        // Four ways into a group are tried: a move within the list, a merge from either side, and
        // a move into a group of another list. The shape and the saved() check after them hold for
        // the four together.
        h.store().moveItemToSubList(p, id(h, "G"));
        QVERIFY(!h.store().mergeIntoNewGroup(id(h, "B"), p));
        QVERIFY(!h.store().mergeIntoNewGroup(p, id(h, "B")));
        h.store().moveTopLevelItem(p, id(h, "H", 1), h.store().lists()[1].id);
        QCOMPARE(h.activeShape(), QStringLiteral("P[X] G[Z] B"));
        QVERIFY(!h.saved());

        // Nor through the open group's ring.
        h.store().openSubList(id(h, "G"));
        // Replacing the members of G with Z plus P drops P without refusing the call, so G still
        // holds Z.
        h.store().setCurrentItems(h.store().currentItems() + QList<AppItem>{h.store().lists()[0].items[0]});
        QCOMPARE(h.activeShape(), QStringLiteral("P[X] G[Z] B"));

        // Whatever is saved reads back.
        h.store().closeSubList();
        QVERIFY(h.store().save());
        QCOMPARE(h.onDisk(), h.store().lists());
    }

    void moveTopLevelItemToAnotherList()
    {
        QList<AppList> lists = oneList("A B");
        AppList other = fixtureList(QStringLiteral("two"), itemsShaped("K[Z]"));
        other.snapshot = other.items;
        lists.append(other);
        StoreOpsHarness h(lists);
        // The group and the list that holds it are passed separately and must agree. K is in the
        // second list, so A arrives there as "K[Z A]", while naming the first list for K below
        // changes nothing.
        h.store().moveTopLevelItem(id(h, "A"), id(h, "K", 1), lists[1].id);
        QCOMPARE(h.shapeOfList(0), QStringLiteral("B"));
        QCOMPARE(h.shapeOfList(1), QStringLiteral("K[Z A]"));
        verifyOnDisk(h);
        h.store().moveTopLevelItem(id(h, "B"), id(h, "K", 1), lists[0].id);   // wrong list
        QVERIFY(!h.saved());
    }

    void moveFromTheOpenGroupToAList()
    {
        QList<AppList> lists = oneList("A G[X Y]");
        AppList other = fixtureList(QStringLiteral("two"), itemsShaped("C"));
        other.snapshot = other.items;
        lists.append(other);
        StoreOpsHarness h(lists);
        h.store().openSubList(id(h, "G"));
        h.activeListChanged->clear();

        // X goes to the end of the other list's top level. G still holds Y, so it stays open and
        // no notice is sent.
        h.store().moveItemFromOpenSubList(idNamed(h.store().currentItems(), "X"), lists[1].id);
        QCOMPARE(h.shapeOfList(0), QStringLiteral("A G[Y]"));
        QCOMPARE(h.shapeOfList(1), QStringLiteral("C X"));
        QCOMPARE(h.activeListChanged->count(), 0);
        verifyOnDisk(h);

        // Y goes to the top level of the list that holds G. That empties the group, so it
        // disappears, is closed and one notice follows, leaving "A Y".
        h.store().moveItemFromOpenSubList(idNamed(h.store().currentItems(), "Y"), lists[0].id);
        QCOMPARE(h.shapeOfList(0), QStringLiteral("A Y"));
        QVERIFY(!h.store().openSubListID());
        QCOMPARE(h.activeListChanged->count(), 1);
        verifyOnDisk(h);

        h.store().moveItemFromOpenSubList(id(h, "A"), lists[1].id);   // no group open
        QVERIFY(!h.saved());
    }

    // G has X as its single member, so G is emptied and closed in each row. When the target is not
    // a group, X goes to the end of the active list and not to the list that was named: "A H[] X",
    // with C and K unchanged.
    void moveFromTheOpenGroupIntoAGroup_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<int>("targetList");
        QTest::addColumn<QString>("first");
        QTest::addColumn<QString>("second");
        QTest::addColumn<bool>("closed");

        QTest::newRow("a group of another list, the emptied group goes first")
            << "K" << 1 << "A H[]" << "C K[Z X]" << true;
        QTest::newRow("a target that is not a group: end of the active list")
            << "C" << 1 << "A H[] X" << "C K[Z]" << true;
        QTest::newRow("a group of the active list") << "H" << 0 << "A H[X]" << "C K[Z]" << true;
    }

    void moveFromTheOpenGroupIntoAGroup()
    {
        QFETCH(QString, target);
        QFETCH(int, targetList);
        QFETCH(QString, first);
        QFETCH(QString, second);
        QFETCH(bool, closed);

        QList<AppList> lists = oneList("A G[X] H[]");
        AppList other = fixtureList(QStringLiteral("two"), itemsShaped("C K[Z]"));
        other.snapshot = other.items;
        lists.append(other);
        StoreOpsHarness h(lists);
        h.store().openSubList(id(h, "G"));
        h.activeListChanged->clear();

        // The target list number is used twice, to find the target's id and to name the list
        // passed with it, so the two agree in each row.
        h.store().moveItemFromOpenSubList(idNamed(h.store().currentItems(), "X"),
                                          id(h, target, targetList), lists[targetList].id);
        QCOMPARE(h.shapeOfList(0), first);
        QCOMPARE(h.shapeOfList(1), second);
        QCOMPARE(!h.store().openSubListID(), closed);
        QCOMPARE(h.activeListChanged->count(), closed ? 1 : 0);
        verifyOnDisk(h);
    }

    // Dropping X on the group it is already in must do nothing. Taking it out first would empty G,
    // and an emptied open group is deleted.
    void moveFromTheOpenGroupIntoItself()
    {
        StoreOpsHarness h(oneList("A G[X]"));
        h.store().openSubList(id(h, "G"));
        h.store().moveItemFromOpenSubList(idNamed(h.store().currentItems(), "X"), id(h, "G"),
                                          h.store().lists()[0].id);
        QCOMPARE(h.activeShape(), QStringLiteral("A G[X]"));
        QVERIFY(!h.saved());
    }

    void moveBetweenLists()
    {
        QList<AppList> lists = oneList("A G[X]");
        AppList other = fixtureList(QStringLiteral("two"), itemsShaped("C"));
        other.snapshot = other.items;
        lists.append(other);
        StoreOpsHarness h(lists);
        // Source and target are the same list, so nothing moves and nothing is written. The second
        // call takes G across with its members and appends it after C.
        h.store().moveItem(id(h, "G"), lists[0].id, lists[0].id);
        QVERIFY(!h.saved());
        h.store().moveItem(id(h, "G"), lists[0].id, lists[1].id);
        QCOMPARE(h.shapeOfList(0), QStringLiteral("A"));
        QCOMPARE(h.shapeOfList(1), QStringLiteral("C G[X]"));
        verifyOnDisk(h);
    }
};

// Runs the slots with a core application and no GUI. The class is declared in a source file, so
// its generated moc code has to be included below.
QTEST_GUILESS_MAIN(TestStoreItemOps)
#include "tst_store_item_ops.moc"
