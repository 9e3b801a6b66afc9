/*
 * Starts an AppState on a lists file written beforehand and checks what the start does to
 * bookmarks. Items without one get one if their file exists; a stale one is renewed and takes its
 * item along to the file it finds; access to bookmarked files then decides what a launch opens.
 * Recording services and prompts stand in for the desktop, so the cases can read back what was
 * resolved, opened or asked. Changes have to reach the disk as well as the lists in memory.
 */
#include "common/StoreTestKit.h"

#include "model/listsfile/ListsCodec.h"

#include <QDir>
#include <QFile>
#include <QtTest>

// The two passes over all lists at start: bookmarks for items that lack one, then access
// to the bookmarked files.
class TestStoreBookmarks : public QObject
{
    Q_OBJECT

    static QList<AppList> onDisk(const StoreTestHome &home)
    {
        // A file that cannot be decoded reads as no lists, which fails the comparison with a store
        // that has some.
        return ListsCodec::decodeLists(readAll(home.listsFile())).value_or(QList<AppList>());
    }

private Q_SLOTS:
    void missingBookmarksAreAddedForExistingFilesOnly()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        const QString file = home.writeFile(home.home() + "/a.txt", "a");
        const QString folder = home.home() + "/Folder";
        QDir().mkpath(folder);
        const QString member = home.writeFile(home.home() + "/member.txt", "m");

        const AppItem withFile = makeItem("File", file);
        const AppItem withFolder = makeItem("Folder", folder, true);
        const AppItem missing = makeItem("Missing", home.home() + "/missing.txt");
        const AppItem emptyPath = makeItem("Empty", "");
        const AppItem link = makeLink("Link", file); // a link never gets one, whatever it names
        AppItem oldBookmark = makeItem("Old", home.home() + "/gone");
        oldBookmark.bookmarkData = QByteArray("Ym9vawAAAABtYXJr");
        const AppItem groupWithMember = makeGroup("G", {makeItem("Member", member)});
        AppItem untouchedGroup = makeGroup("U", {});
        // An absent member list is not the same as an empty one; neither the passes nor the save
        // may turn one into the other.
        untouchedGroup.subItems.reset();
        AppList list = makeList("A", {withFile, withFolder, missing, emptyPath, link, oldBookmark,
                                      groupWithMember, untouchedGroup});
        // Gives the saved order the same items without bookmarks, so the loop at the end would
        // notice if a pass had filled them in there.
        list.snapshot = list.items;
        home.writeFile(home.listsFile(), ListsCodec::encodeLists({list}));

        // The passes run while the state is constructed, so the lists file must be complete by
        // now. The state is declared after the services and prompts it points to, and so is
        // destroyed before them.
        AppState state(home.supportDir(), &services, &prompts);
        const QList<AppItem> &items = state.lists()[0].items;
        QCOMPARE(items[0].bookmarkData, RecordingStoreServices::bookmarkFor(file));
        QCOMPARE(items[1].bookmarkData, RecordingStoreServices::bookmarkFor(folder));
        QVERIFY(!items[2].bookmarkData);
        QVERIFY(!items[3].bookmarkData);
        QVERIFY(!items[4].bookmarkData);
        QCOMPARE(items[5], oldBookmark); // no longer resolves: kept as it is
        // The group itself names no file and gets no bookmark, but its member does.
        QVERIFY(!items[6].bookmarkData);
        QCOMPARE(items[6].subItems.value()[0].bookmarkData, RecordingStoreServices::bookmarkFor(member));
        QCOMPARE(items[7], untouchedGroup); // member list still absent
        // The saved order is never bookmarked by these passes.
        for (const AppItem &saved : state.lists()[0].snapshot)
            QVERIFY(!saved.bookmarkData || saved.id == oldBookmark.id);
        QCOMPARE(onDisk(home), state.lists());
    }

    // One stale bookmark sits at the top level of the first list, the other inside a group of the
    // second, so a pass that stopped at the first list or skipped members would fail.
    void staleBookmarksAreRenewedAndSaved()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        const QString a = home.writeFile(home.home() + "/a.txt", "a");
        const QString b = home.writeFile(home.home() + "/b.txt", "b");
        AppItem first = makeItem("A", a);
        // The recording services resolve such a bookmark to the path after the prefix and report
        // it as stale; a renewed one equals bookmarkFor() of that path.
        first.bookmarkData = QByteArray("STALE:") + a.toUtf8();
        AppItem second = makeItem("B", b);
        second.bookmarkData = QByteArray("STALE:") + b.toUtf8();
        home.writeFile(home.listsFile(),
                       ListsCodec::encodeLists({makeList("One", {first}),
                                                makeList("Two", {makeGroup("G", {second})})}));

        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.lists()[0].items[0].bookmarkData, RecordingStoreServices::bookmarkFor(a));
        QCOMPARE(state.lists()[1].items[0].subItems.value()[0].bookmarkData,
                 RecordingStoreServices::bookmarkFor(b));
        QCOMPARE(onDisk(home), state.lists());
    }

    // A bookmark that finds its file elsewhere moves the item there: at start, and when the
    // item is launched after its file moved during the run.
    void itemsFollowFilesFoundElsewhere()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        const QString renamed = home.writeFile(home.home() + "/renamed.txt", "r");
        // Only a path so far: the file is created after the start, so the second item cannot be
        // found until it is launched.
        const QString later = home.home() + "/later.txt";
        AppItem atStart = makeItem("Start", home.home() + "/original.txt");
        atStart.bookmarkData = QByteArray("STALE:") + renamed.toUtf8();
        AppItem atLaunch = makeItem("Launch", home.home() + "/before.txt");
        atLaunch.bookmarkData = QByteArray("STALE:") + later.toUtf8();
        home.writeFile(home.listsFile(), ListsCodec::encodeLists({makeList("A", {atStart, atLaunch})}));

        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.lists()[0].items[0].appPath, renamed);
        QCOMPARE(state.lists()[0].items[0].bookmarkData, RecordingStoreServices::bookmarkFor(renamed));
        QCOMPARE(state.lists()[0].items[1], atLaunch); // not found yet
        QCOMPARE(onDisk(home), state.lists());

        home.writeFile(later, "l");
        state.launch(state.lists()[0].items[1]);
        // Waits for the opening, which need not have happened when launch() returns. The file
        // opened is the one the bookmark found, not before.txt.
        QTRY_COMPARE(services.opened, QStringList{"file:" + later});
        QVERIFY(prompts.missingAsked.isEmpty());
        QCOMPARE(state.lists()[0].items[1].appPath, later);
        QCOMPARE(state.lists()[0].items[1].bookmarkData, RecordingStoreServices::bookmarkFor(later));
        QCOMPARE(onDisk(home), state.lists());
    }

    void accessIsRecordedOnlyWhenGranted_data()
    {
        QTest::addColumn<bool>("granted");
        QTest::newRow("granted") << true;
        QTest::newRow("refused") << false;
    }

    void accessIsRecordedOnlyWhenGranted()
    {
        QFETCH(bool, granted);
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // Has to be set before the state is constructed, because access is asked for during the
        // start.
        services.grantAccess = granted;
        const QString moved = home.writeFile(home.home() + "/moved.txt", "m");
        // original.txt is never created, so a launch can succeed only through the bookmark. That
        // bookmark is not stale, which is why the item keeps its path here, unlike in
        // itemsFollowFilesFoundElsewhere().
        AppItem item = makeItem("Doc", home.home() + "/original.txt");
        item.bookmarkData = RecordingStoreServices::bookmarkFor(moved);
        home.writeFile(home.listsFile(), ListsCodec::encodeLists({makeList("A", {item})}));

        AppState state(home.supportDir(), &services, &prompts);
        // The bookmark is resolved exactly once at start, whether or not access is then granted.
        QCOMPARE(services.resolvedBookmarks, QStringList{moved});
        QCOMPARE(services.accessStarted, granted ? QStringList{moved} : QStringList());
        // The path stays; a granted access is what a launch then uses.
        QCOMPARE(state.lists()[0].items[0].appPath, item.appPath);
        // With access, moved.txt is opened and nobody is asked. Without it, the item counts as
        // missing: one prompt and nothing opened, although moved.txt exists.
        state.launch(item);
        QTRY_COMPARE(prompts.missingAsked.size(), granted ? 0 : 1);
        QCOMPARE(services.opened, granted ? QStringList{"file:" + moved} : QStringList());
    }
};

QTEST_GUILESS_MAIN(TestStoreBookmarks)
#include "tst_store_bookmarks.moc"
