/*
 * Exports the lists of one store, imports bytes into another, and compares the lists in memory,
 * the file on disk, the stored active index and the signals. Export writes the home folder as ~
 * and drops bookmarks; import turns ~ into the home of the account at hand and makes bookmarks for
 * files found there. Refused data leaves the store untouched, and a store holds at most eight
 * lists. encoded() supplies import data, StoreOpsHarness the store around it.
 */
#include "common/ListFixtures.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "support/StoreOpsHarness.h"

#include <QtTest>

// Exporting all lists and taking lists back in, on real stores with their own homes.
class TestStoreBackup : public QObject
{
    Q_OBJECT

    static qint64 storedIndex()
    {
        // -100 stands for no stored value. It is no valid index, so a write that never happened
        // cannot pass for 0 or 2.
        return Preferences::stored(PreferenceKeys::activeListIndex).value_or(-100);
    }

    static QByteArray encoded(int count)
    {
        QList<AppList> lists;
        for (int i = 0; i < count; ++i) {
            AppList list = fixtureList(QStringLiteral("file %1").arg(i), itemsShaped("P G[Q]"));
            // The saved order shares its ids with the items, members included;
            // addingTwiceKeepsSavedOrdersWorking() relies on these pairs.
            list.snapshot = list.items;
            lists.append(list);
        }
        return ListsCodec::encodeLists(lists);
    }

    // Works in place and goes down into groups, since members carry bookmarks of their own. An
    // item without a member list ends the descent.
    static void stripBookmarks(QList<AppItem> &items)
    {
        for (AppItem &item : items) {
            item.bookmarkData.reset();
            if (item.subItems)
                stripBookmarks(*item.subItems);
        }
    }

    // Takes the lists by value, so the caller's own keep their bookmarks. A round trip is compared
    // this way because export drops bookmarks and import makes new ones for the new home.
    static QList<AppList> withoutBookmarks(QList<AppList> lists)
    {
        for (AppList &list : lists) {
            stripBookmarks(list.items);
            stripBookmarks(list.snapshot);
        }
        return lists;
    }

private Q_SLOTS:
    void exportIsPortable()
    {
        StoreOpsHarness h(listsNamed("A"));
        const QString home = h.home().home();
        const QString file = h.home().writeFile(home + QStringLiteral("/Documents/plan.txt"), "x");
        const QString member = h.home().writeFile(home + QStringLiteral("/m.txt"), "x");
        QList<AppItem> items{fixtureItem(QStringLiteral("plan"), file),
                             fixtureGroup(QStringLiteral("G"), {fixtureItem(QStringLiteral("m"), member)}),
                             fixtureItem(QStringLiteral("out"), QStringLiteral("/usr/bin/env")),
                             fixtureLink(QStringLiteral("L"), home + QStringLiteral("/x"))};
        items[0].bookmarkData = QByteArray("bookmark");
        (*items[1].subItems)[0].bookmarkData = QByteArray("bookmark");
        h.store().setCurrentItems(items);
        h.store().saveSnapshot();
        // The result is dropped on purpose: this uses up the saves made by the setup, so the check
        // after the export sees only what the export did.
        h.saved();
        const QList<AppList> before = h.store().lists();

        const std::optional<QByteArray> data = h.store().exportListsData();
        QVERIFY(data);
        QVERIFY(!data->contains("bookmarkData"));
        // Only the exported copy is rewritten; the store keeps its full paths and its bookmarks.
        QCOMPARE(h.store().lists(), before);
        QVERIFY(!h.saved());

        const QList<AppList> exported = *ListsCodec::decodeLists(*data);
        // saveSnapshot() ran before the export, so both levels hold the same four items, and the
        // saved order has to be made portable as well.
        for (const QList<AppItem> &level : {exported[0].items, exported[0].snapshot}) {
            QCOMPARE(level[0].appPath, QStringLiteral("~/Documents/plan.txt"));
            QCOMPARE((*level[1].subItems)[0].appPath, QStringLiteral("~/m.txt"));
            QCOMPARE(level[2].appPath, QStringLiteral("/usr/bin/env"));
            QCOMPARE(level[3].appPath, home + QStringLiteral("/x"));   // a link stays
        }
        QCOMPARE(exported[0].id, before[0].id);
        QCOMPARE(exported[0].items[0].id, before[0].items[0].id);
    }

    void roundTripToAnotherAccount()
    {
        QByteArray data;
        QList<AppList> original;
        {
            // This harness ends with the block, so only the bytes and the copied lists reach the
            // second account.
            StoreOpsHarness first(listsNamed("A"));
            const QString home = first.home().home();
            first.store().add(QUrl::fromLocalFile(first.home().writeFile(home + QStringLiteral("/a.txt"), "x")));
            first.store().addURL(QStringLiteral("example.org"), QString());
            first.store().saveSnapshot();
            original = first.store().lists();
            data = *first.store().exportListsData();
        }
        // Two lists with the second one active: replacing has to leave just the one imported list.
        StoreOpsHarness second(listsNamed("XY"), 1);
        const QString home = second.home().home();
        // The same place under the other home, so that ~/a.txt leads to an existing file here too.
        second.home().writeFile(home + QStringLiteral("/a.txt"), "y");
        QCOMPARE(second.store().importableListCount(data), 1);
        QCOMPARE(second.store().importLists(data, false), AppState::ImportOutcome::imported);

        QList<AppList> expected = withoutBookmarks(original);
        // Item 2 is the added file. Its path is all that may differ between the accounts once
        // bookmarks are stripped; ids, names and the web link have to match.
        for (QList<AppItem> *level : {&expected[0].items, &expected[0].snapshot})
            (*level)[2].appPath = home + QStringLiteral("/a.txt");
        QCOMPARE(withoutBookmarks(second.store().lists()), expected);
        // The file exists here, so it has a bookmark of this machine again.
        QCOMPARE(second.store().lists()[0].items[2].bookmarkData,
                 std::optional<QByteArray>(RecordingStoreServices::bookmarkFor(home + QStringLiteral("/a.txt"))));
        QCOMPARE(second.onDisk(), second.store().lists());
    }

    void count_data()
    {
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("count");
        QTest::newRow("three lists") << encoded(3) << 3;
        QTest::newRow("empty array") << QByteArray("[]") << 0;
        QTest::newRow("not JSON") << QByteArray("lists") << 0;
        QTest::newRow("an object") << QByteArray("{}") << 0;
        // Well-formed JSON is not enough: with a theme name the codec does not know, the count is
        // 0, the same as for text that is no JSON.
        QTest::newRow("a theme that names none") << QByteArray(encoded(2)).replace("\"blue\"", "\"pink\"") << 0;
        QTest::newRow("empty") << QByteArray() << 0;
    }

    void count()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, count);
        StoreOpsHarness h(listsNamed("A"));
        QCOMPARE(h.store().importableListCount(data), count);
    }

    void nothingImported_data()
    {
        QTest::addColumn<int>("present");
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<bool>("append");
        QTest::addColumn<int>("outcome");

        // The outcomes travel as int, so the test column needs no metatype for the enum.
        const int unreadable = int(AppState::ImportOutcome::unreadable);
        const int noRoom = int(AppState::ImportOutcome::noRoom);
        QTest::newRow("not JSON, adding") << 2 << QByteArray("{") << true << unreadable;
        QTest::newRow("not JSON, replacing") << 2 << QByteArray("{") << false << unreadable;
        // An empty array is valid JSON, but taking it would replace the lists with none, so it is
        // reported as unreadable.
        QTest::newRow("empty array, replacing") << 2 << QByteArray("[]") << false << unreadable;
        QTest::newRow("bad theme in one list") << 2 << QByteArray(encoded(3)).replace("\"blue\"", "\"pink\"")
                                               << false << unreadable;
        QTest::newRow("eight lists, adding") << 8 << encoded(1) << true << noRoom;
        // There is no room either, so the expected outcome fixes the order of the checks: the data
        // is judged before the room.
        QTest::newRow("eight lists, unreadable wins") << 8 << QByteArray("x") << true << unreadable;
    }

    void nothingImported()
    {
        QFETCH(int, present);
        QFETCH(QByteArray, data);
        QFETCH(bool, append);
        QFETCH(int, outcome);

        // left(2) gives the lists A and B, left(8) all eight. Index 1 is valid in both and differs
        // from the 0 that a successful replacing import sets.
        StoreOpsHarness h(listsNamed(QStringLiteral("ABCDEFGH").left(present)), 1);
        const QList<AppList> before = h.store().lists();
        const QByteArray bytes = h.fileBytes();
        QCOMPARE(int(h.store().importLists(data, append)), outcome);
        QCOMPARE(h.store().lists(), before);
        QCOMPARE(h.store().activeListIndex(), 1);
        QVERIFY(!h.saved());
        QCOMPARE(h.fileBytes(), bytes);
    }

    // Six lists leave room for two of the five: file 0 and file 1 are added, the other three are
    // dropped, and the outcome is still imported. New lists go after the present ones, so index 2
    // and the open group stay valid.
    void addingTakesTheRoomLeft()
    {
        QList<AppList> lists = listsNamed("ABCDEF");
        lists[2].items.append(fixtureGroup(QStringLiteral("G"), {}));
        lists[2].snapshot = lists[2].items;
        StoreOpsHarness h(lists, 2);
        h.store().openSubList(lists[2].items.last().id);
        // Drops signals from the setup, so the count below covers the import alone.
        h.activeListChanged->clear();

        QCOMPARE(h.store().importLists(encoded(5), true), AppState::ImportOutcome::imported);
        QCOMPARE(namesOf(h.store().lists()).mid(6), (QStringList{"file 0", "file 1"}));
        QCOMPARE(h.store().activeListIndex(), 2);
        QCOMPARE(storedIndex(), 2);
        QCOMPARE(h.store().openSubListID(), std::optional<QUuid>(lists[2].items.last().id));
        QCOMPARE(h.activeListChanged->count(), 0);
        QCOMPARE(h.onDisk(), h.store().lists());
    }

    void replacingKeepsTheFirstEight()
    {
        QList<AppList> lists = listsNamed("AB");
        // A group in the active list gives openSubList() something to open, which the import then
        // has to close, as its list is gone.
        lists[1].items.append(fixtureGroup(QStringLiteral("G"), {}));
        lists[1].snapshot = lists[1].items;
        StoreOpsHarness h(lists, 1);
        h.store().openSubList(lists[1].items.last().id);
        h.activeListChanged->clear();
        const QByteArray data = encoded(10);

        QCOMPARE(h.store().importLists(data, false), AppState::ImportOutcome::imported);
        QCOMPARE(h.store().lists(), ListsCodec::decodeLists(data)->mid(0, 8));   // ids kept
        QCOMPARE(h.store().activeListIndex(), 0);
        QCOMPARE(storedIndex(), 0);
        QVERIFY(!h.store().openSubListID());
        // The active index went from 1 to 0, yet the import does not announce it through
        // activeListChanged.
        QCOMPARE(h.activeListChanged->count(), 0);
        QCOMPARE(h.onDisk(), h.store().lists());
    }

    // Adding gives lists and items new ids, so one file can be added twice without clashes, while
    // replacing keeps the ids of the file. The saved order must receive the same new ids as the
    // items, down to group members, or it would no longer find them.
    void addingTwiceKeepsSavedOrdersWorking()
    {
        StoreOpsHarness h(listsNamed("A"));
        const QByteArray data = encoded(1);
        QCOMPARE(h.store().importLists(data, true), AppState::ImportOutcome::imported);
        QCOMPARE(h.store().importLists(data, true), AppState::ImportOutcome::imported);
        const AppList one = h.store().lists()[1], two = h.store().lists()[2];
        const AppList file = ListsCodec::decodeLists(data)->first();
        QVERIFY(one.id != two.id && one.id != file.id);
        QVERIFY(one.items[0].id != two.items[0].id && one.items[0].id != file.items[0].id);
        QCOMPARE(one.snapshot[0].id, one.items[0].id);
        QCOMPARE((*one.snapshot[1].subItems)[0].id, (*one.items[1].subItems)[0].id);

        h.store().switchToList(2);
        QList<AppItem> items = h.store().currentItems();
        // P G[Q] becomes G[Q] P. Restoring must bring back P G[Q] with nothing doubled, which
        // works only if the ids in both levels still match.
        std::reverse(items.begin(), items.end());
        h.store().setCurrentItems(items);
        h.store().restoreSnapshot();
        QCOMPARE(h.activeShape(), QStringLiteral("P G[Q]"));
        QCOMPARE(h.onDisk(), h.store().lists());
    }

    // A regular file comes back byte for byte; a folder or a missing path gives no value.
    void importFileRules()
    {
        StoreTestHome home;
        const QString good = home.writeFile(home.home() + QStringLiteral("/backup.json"), encoded(2));
        QCOMPARE(AppState::readImportFile(good), std::optional<QByteArray>(readAll(good)));
        QVERIFY(!AppState::readImportFile(home.home()));
        QVERIFY(!AppState::readImportFile(home.home() + QStringLiteral("/missing.json")));
    }
};

QTEST_GUILESS_MAIN(TestStoreBackup)
#include "tst_store_backup.moc"
