/*
 * Starts a store on prepared files and preferences and checks which lists it holds, what it leaves
 * on disk and what the user is told. A start reads the lists file, else takes over an earlier
 * format, else builds three lists of its own; an unusable file is first put aside under a dated
 * name. Log lines are announced before the step that writes them, while notices arrive later
 * through the event loop, so the tests wait for those. Stores made in one test share its home and
 * its recording helpers.
 */
#include "support/FileSizeLimit.h"
#include "common/LinkFixtures.h"
#include "common/StoreTestKit.h"
#include "support/UnprivilegedRun.h"

#include "l10n/L10n.h"
#include "model/listsfile/ListsCodec.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLocale>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <memory>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

// Loading, saving, backups of unusable files and migration of lists.json, with real files in
// a private home.
Q_DECLARE_METATYPE(LinkFixtures::Leads)

class TestStorePersistence : public QObject
{
    Q_OBJECT

    static QString stampAt(const QDateTime &time)
    {
        // The C locale keeps the digits and the pattern the same whatever the system language. The
        // stamp counts in whole seconds, so two backups can want the same name.
        return QLocale::c().toString(time, QStringLiteral("yyyyMMdd-HHmmss"));
    }

    // Content that does not decode gives no lists at all, so a comparison with the lists of a
    // store fails as a normal check instead of stopping on a missing value.
    static QList<AppList> decodeFile(const QString &path)
    {
        return ListsCodec::decodeLists(readAll(path)).value_or(QList<AppList>());
    }

    // Gives 0 when stat fails. A file that is written anew and put in place of the old one gets
    // another inode, which shows a rewrite even if the bytes are equal.
    static ino_t inodeOf(const QString &path)
    {
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }

    // Why a file could not be made immutable: only root may (CAP_LINUX_IMMUTABLE, which no
    // user namespace gives), and not every file system has the attribute.
    static QString immutableUnavailable()
    {
        return ::geteuid() != 0 ? QStringLiteral("making a file immutable needs root (CAP_LINUX_IMMUTABLE)")
                                : QStringLiteral("the file system of %1 has no immutable attribute").arg(QDir::tempPath());
    }

    // Must be called before the store is made, since Qt Test matches messages that arrive
    // afterwards. It also works as a check: an announced line that does not come fails the test.
    // The optional number at the end allows for a name that was already taken.
    static void expectBackupLine()
    {
        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression(QStringLiteral(
                                 "^\\[Wrenhollow\\] lists\\.json (corrupt|unreadable.*) — backed up "
                                 "to lists-corrupt-\\d{8}-\\d{6}(-\\d+)?\\.json$")));
    }

private Q_SLOTS:
    // The store gets pointers to the services and prompts and is declared after them. Locals are
    // destroyed in reverse order, so both outlive it, and the home goes last.
    void firstStartBuildsBuiltInListsAndWritesThem()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        const QString terminal =
            home.writeFile(home.home() + "/apps/org.gnome.Console.desktop", "[Desktop Entry]\n");
        const QString browser =
            home.writeFile(home.home() + "/apps/firefox-esr.desktop", "[Desktop Entry]\n");
        services.installed = {{"org.gnome.Console.desktop", terminal},
                              {"firefox-esr.desktop", browser}};
        services.entryNames = {{terminal, "Console"}};
        QDir(home.home()).mkpath("Documents");
        QDir(home.home()).mkpath("Videos");

        AppState state(home.supportDir(), &services, &prompts);

        QCOMPARE(state.lists().size(), 3);
        const AppList &apps = state.lists()[0];
        QCOMPARE(apps.name, "Apps");
        QCOMPARE(apps.theme, ListTheme::purple);
        QCOMPARE(apps.items.size(), 1);
        QCOMPARE(apps.items[0].name, "Console");
        // The identifier is the file name of the desktop entry, while appPath holds the full path
        // to that entry.
        QCOMPARE(apps.items[0].bundleIdentifier, "org.gnome.Console.desktop");
        QCOMPARE(apps.items[0].appPath, terminal);

        const AppList &folders = state.lists()[1];
        QCOMPARE(folders.name, L::listFolders());
        QCOMPARE(folders.theme, ListTheme::green);
        QCOMPARE(folders.items.size(), 2); // no Music folder
        QCOMPARE(folders.items[0].name, L::folderDocuments());
        QCOMPARE(folders.items[0].appPath, home.home() + "/Documents");
        QCOMPARE(folders.items[0].folderTint, QString("#3B82F6"));
        QVERIFY(folders.items[0].isFolder);
        QCOMPARE(folders.items[1].name, L::folderMovies());
        QCOMPARE(folders.items[1].folderTint, QString("#F97316"));

        const AppList &web = state.lists()[2];
        QCOMPARE(web.name, "Web");
        QCOMPARE(web.theme, ListTheme::blue);
        QCOMPARE(web.items.size(), 1);
        QCOMPARE(web.items[0].name, "Safari"); // the entry has no Name: the fallback
        QCOMPARE(web.items[0].bundleIdentifier, "firefox-esr.desktop");

        // Bookmarks were added, so the first start already wrote the file.
        QVERIFY(state.lists()[1].items[0].bookmarkData.has_value());
        QCOMPARE(decodeFile(home.listsFile()), state.lists());
    }

    // The first-start language window renames the built-in lists made at this start into the
    // language chosen there; names the user gave, and lists read from the file, stay.
    void builtInListsTakeTheFirstStartLanguage_data()
    {
        QTest::addColumn<QString>("before"); // what happens before the choice
        QTest::addColumn<QString>("listName");
        QTest::addColumn<QStringList>("folderNames");
        // Names are judged one by one: in the rename row "Papers" stays, yet its neighbour still
        // turns from "Movies" into "Filme" and the list itself into "Ordner".
        QTest::newRow("made at this start") << "" << "Ordner" << QStringList{"Dokumente", "Filme"};
        QTest::newRow("the user renamed a folder") << "rename" << "Ordner" << QStringList{"Papers", "Filme"};
        QTest::newRow("read from the file") << "restart" << "Folders" << QStringList{"Documents", "Movies"};
    }
    void builtInListsTakeTheFirstStartLanguage()
    {
        QFETCH(QString, before);
        QFETCH(QString, listName);
        QFETCH(QStringList, folderNames);
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        QDir(home.home()).mkpath("Documents");
        QDir(home.home()).mkpath("Videos");
        // Fixes the language before the lists are built, so that the English names do not depend
        // on the system running the test.
        L::applyChoice(AppLanguage::en);
        auto state = std::make_unique<AppState>(home.supportDir(), &services, &prompts);
        QCOMPARE(state->lists()[1].name, "Folders");
        if (before == "rename") {
            // List 1 is made active first because the item to rename lies in it.
            state->switchToList(1);
            state->renameItem(state->lists()[1].items[0].id, "Papers");
        } else if (before == "restart") {
            // The file has to exist before the second store starts, or that one would build its
            // lists again and they would count as made at this start. The new store is built
            // before the old one is released, so for a moment both work on the same home.
            QVERIFY(state->save());
            state = std::make_unique<AppState>(home.supportDir(), &services, &prompts);
        }

        state->setLanguage(AppLanguage::de);
        state->renameBuiltInLists();
        // Goes back to English before the checks, because a failed check leaves the function at
        // once and later tests would then run in German. The names in the lists are stored text
        // and are not changed by this.
        L::applyChoice(AppLanguage::en);
        QCOMPARE(state->lists()[1].name, listName);
        QStringList names;
        for (const AppItem &item : state->lists()[1].items)
            names.append(item.name);
        QCOMPARE(names, folderNames);
        // The new names must be in the file too, without a save asked for here.
        QCOMPARE(decodeFile(home.listsFile()), state->lists());
        QCOMPARE(state->lists()[0].name, "Apps");
        QCOMPARE(state->lists()[2].name, "Web");
    }

    // With no programs and no folders there is nothing to bookmark, so the three lists stay empty
    // and in memory. Leaving the file out means that a later start can build them again.
    void builtInListsWithNothingInstalledAreNotWritten()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        AppState state(home.supportDir(), &services, &prompts);

        QCOMPARE(state.lists().size(), 3);
        for (const AppList &list : state.lists())
            QVERIFY(list.items.isEmpty());
        QVERIFY(!QFile::exists(home.listsFile()));
        QCOMPARE(state.activeListIndex(), 0);
    }

    void keepsEveryFieldOfAFileFromTheMacProgram()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // WH_FIXTURES has to be a string literal set by the build, since it is joined to the file
        // name at compile time.
        const QByteArray original = readAll(QStringLiteral(WH_FIXTURES "/store_macos_lists.json"));
        home.writeFile(home.listsFile(), original);
        const QList<AppList> expected = ListsCodec::decodeLists(original).value();

        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.lists(), expected);
        // Every saved order names current items and nothing could be bookmarked here.
        QCOMPARE(readAll(home.listsFile()), original);

        // After a save the decoded lists are compared, not the bytes: the content must survive,
        // while its layout in the file may change.
        QVERIFY(state.save());
        QCOMPARE(decodeFile(home.listsFile()), expected);
        QVERIFY(home.backups().isEmpty());
    }

    // The second column says whether the start itself must write the file. A matching saved order
    // must leave it alone, and a repaired one must reach the disk.
    void savedOrderRepair_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("rewritten");
        QTest::newRow("saved order matches") << "valid" << false;
        QTest::newRow("saved order names a removed item") << "stale" << true;
        QTest::newRow("saved order empty") << "empty" << true;
        QTest::newRow("empty list, empty saved order") << "emptyList" << true;
    }

    void savedOrderRepair()
    {
        QFETCH(QString, kind);
        QFETCH(bool, rewritten);
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;

        AppList first = makeList("One", {makeLink("A", "https://a.example"),
                                         makeLink("B", "https://b.example")});
        AppList second = makeList("Two", {makeLink("C", "https://c.example")});
        // The second list alone is changed, so the first shows that a good saved order passes
        // through the repair untouched. In the last row both items and saved order are empty:
        // nothing can be filled in, but an empty saved order still causes a write.
        if (kind == "stale")
            second.snapshot.append(makeLink("Gone", "https://gone.example"));
        else if (kind == "empty")
            second.snapshot.clear();
        else if (kind == "emptyList")
            second = makeList("Two", {});
        home.writeFile(home.listsFile(), ListsCodec::encodeLists({first, second}));
        const ino_t before = inodeOf(home.listsFile());

        AppState state(home.supportDir(), &services, &prompts);

        QCOMPARE(state.lists()[0].snapshot, first.items);
        QCOMPARE(state.lists()[1].snapshot, state.lists()[1].items);
        // A save replaces the file with a new one, even when the bytes come out the same.
        QCOMPARE(inodeOf(home.listsFile()) != before, rewritten);
        QCOMPARE(decodeFile(home.listsFile()), state.lists());
    }

    void unusableFileIsMovedAsideWithItsBytes_data()
    {
        QTest::addColumn<QByteArray>("contents");
        // This one is valid JSON, yet a file without a single list counts as unusable, just like
        // one that does not parse.
        QTest::newRow("empty array") << QByteArray("[]");
        QTest::newRow("not JSON") << QByteArray("{{ this is not json");
        QTest::newRow("empty file") << QByteArray();
        // The first 40 bytes of a proper file, as if a write had stopped early. What is left
        // begins like real lists but never closes its array.
        QTest::newRow("truncated") << ListsCodec::encodeLists({makeList("A", {makeLink("x", "https://x")})}).left(40);
        QTest::newRow("unknown theme")
            << QByteArray(R"([{"id":"0f6c1f4e-2a6b-4d5e-9c1a-3b2d4e5f6a70","items":[],"name":"A","theme":"pink"}])");
        QTest::newRow("an object, not an array") << QByteArray(R"({"lists":[]})");
        QTest::newRow("invalid UTF-8") << QByteArray("[\"\xff\xfe\"]");
        // 200000 brackets opened and closed again. The decoder must refuse this depth with an
        // ordinary failure; going down one call per level could use up the stack.
        QTest::newRow("absurdly nested") << QByteArray(200000, '[') + QByteArray(200000, ']');
        AppItem nested = makeGroup("Inner", {makeLink("x", "https://x")});
        // Outer holds Inner, which holds a link. Groups go one level deep, and the whole file is
        // refused rather than the inner items being dropped unnoticed.
        QTest::newRow("a group inside a group holding items")
            << ListsCodec::encodeLists({makeList("A", {makeGroup("Outer", {nested})})});
    }

    void unusableFileIsMovedAsideWithItsBytes()
    {
        QFETCH(QByteArray, contents);
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        home.writeFile(home.listsFile(), contents);
        // The clock is read before and after the start because the second may change in between.
        // If it reads 12:00:59 here and 12:01:00 afterwards, the backup may carry either stamp.
        const QDateTime before = QDateTime::currentDateTime();

        // Announced before the store is made, since the backup happens inside its constructor.
        expectBackupLine();
        AppState state(home.supportDir(), &services, &prompts);

        const QStringList backups = home.backups();
        QCOMPARE(backups.size(), 1);
        QCOMPARE(readAll(home.supportDir() + "/" + backups[0]), contents);
        const QDateTime after = QDateTime::currentDateTime();
        QVERIFY2(backups[0] == "lists-corrupt-" + stampAt(before) + ".json"
                     || backups[0] == "lists-corrupt-" + stampAt(after) + ".json",
                 qPrintable(backups[0]));
        QCOMPARE(state.lists().size(), 3); // the built-in lists
        QVERIFY(!QFile::exists(home.listsFile())); // nothing bookmarkable: not written yet
        QVERIFY(prompts.saveFailures.isEmpty());
        // The user is told once, after the start, where their file was kept.
        QVERIFY(prompts.setAside.isEmpty());
        // The notice is queued during the start, so it arrives when this wait runs the event loop.
        // It carries the full path of the backup, not just the name.
        QTRY_COMPARE(prompts.setAside, QStringList{home.supportDir() + "/" + backups[0]});
        QCOMPARE(prompts.setAsideShown, QList<StorePrompts::ListsInstead>{StorePrompts::ListsInstead::builtIn});
        // A fixed time on purpose: it checks that the user is not told twice.
        QTest::qWait(20);
        QCOMPARE(prompts.setAside.size(), 1);
    }

    // A file moved aside while the earlier format's file is still there: its lists are taken,
    // and the notice says those are shown, not the built-in ones.
    void movedAsideNoticeSaysWhenTheEarlierFormatGaveTheLists()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // Both files are there: the current one is broken and the earlier one is good. The backup
        // must not end the search, or the user would get the built-in lists although their items
        // are still on disk.
        home.writeFile(home.listsFile(), "{ not json");
        const QList<AppItem> items = {makeLink("One", "https://one.example")};
        // The earlier format is a bare array of items without lists around it, so the store has to
        // make one list to hold them.
        home.writeFile(home.supportDir() + "/apps.json", ListsCodec::encodeItems(items));
        expectBackupLine();
        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.lists().size(), 1);
        QCOMPARE(state.lists()[0].items, items);
        QTRY_COMPARE(prompts.setAside.size(), 1);
        QCOMPARE(prompts.setAsideShown,
                 QList<StorePrompts::ListsInstead>{StorePrompts::ListsInstead::earlierFormat});
    }

    void folderInPlaceOfTheFileIsMovedAside()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // Writing a file below the lists path turns that path into a folder.
        home.writeFile(home.listsFile() + "/inside.txt", "keep me");

        expectBackupLine();
        AppState state(home.supportDir(), &services, &prompts);

        const QStringList backups = home.backups();
        QCOMPARE(backups.size(), 1);
        // The folder is moved as a whole, so what lies inside goes with it. That also frees the
        // path for the save that follows.
        QCOMPARE(readAll(home.supportDir() + "/" + backups[0] + "/inside.txt"), "keep me");
        QVERIFY(state.save());
        QCOMPARE(decodeFile(home.listsFile()), state.lists());
    }

    void pipeInPlaceOfTheFileDoesNotBlockTheStart()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // Opening a pipe for reading waits until someone opens it for writing, and here nobody
        // does. A start that opened the path without looking at its type would hang, so reaching
        // the checks is already part of the result.
        QVERIFY(::mkfifo(QFile::encodeName(home.listsFile()).constData(), 0600) == 0);

        expectBackupLine();
        AppState state(home.supportDir(), &services, &prompts);
        // The pipe is treated like any other unusable entry: it is moved to a backup name and the
        // start goes on with three lists.
        QCOMPARE(home.backups().size(), 1);
        QVERIFY(!QFileInfo::exists(home.listsFile()));
        QCOMPARE(state.lists().size(), 3);
    }

    // A link that leads to a regular file is read and saved to; any other link is never read,
    // written through nor moved: the lists live in memory and the user is told once.
    void linkInPlaceOfTheFile_data()
    {
        QTest::addColumn<LinkFixtures::Leads>("leads");
        QTest::newRow("link to a regular file") << LinkFixtures::Leads::toRegularFile;
        QTest::newRow("link to a device node") << LinkFixtures::Leads::toDevice;
        QTest::newRow("link to a pipe") << LinkFixtures::Leads::toPipe;
        QTest::newRow("dangling link") << LinkFixtures::Leads::nowhere;
        QTest::newRow("link loop") << LinkFixtures::Leads::roundInALoop;
    }
    void linkInPlaceOfTheFile()
    {
        QFETCH(LinkFixtures::Leads, leads);
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        const QList<AppList> mine = {makeList("Mine", {makeLink("Kept", "https://kept.example")})};
        // The same lists are handed over for each kind of link. Some kinds cannot be set up
        // everywhere, and the reason is then shown as a skip.
        const LinkFixtures::Made made = LinkFixtures::make(leads, home.listsFile(), home.home() + "/elsewhere",
                                                           ListsCodec::encodeLists(mine));
        if (!made.skipReason.isEmpty())
            QSKIP(qPrintable(made.skipReason));
        // Link and target are described separately before the start, so the checks can tell a
        // replaced link from a changed target.
        const QString targetBefore = LinkFixtures::describe(made.target);
        const QString linkBefore = LinkFixtures::describe(home.listsFile());
        const bool regular = leads == LinkFixtures::Leads::toRegularFile;

        if (!regular)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] save failed: .*lists\\.json"));
        AppState state(home.supportDir(), &services, &prompts);
        if (!regular) {
            // Each call swallows one message. The one announced above is for the start, and these
            // two are for the save that addURL makes and for the explicit save below.
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] save failed: .*lists\\.json"));
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] save failed: .*lists\\.json"));
        }
        state.addURL("https://new.example", "New");
        QCOMPARE(state.save(), regular);

        // Holds for the regular case too: a save must go through the link to its target and not
        // put a plain file in the link's place.
        QCOMPARE(LinkFixtures::describe(home.listsFile()), linkBefore);
        QVERIFY(home.backups().isEmpty());
        if (regular) {
            QCOMPARE(state.lists()[0].name, "Mine");
            QCOMPARE(decodeFile(made.target), state.lists());
            // "Kept" was read through the link and "New" added to it, which shows that both
            // directions work.
            QCOMPARE(state.lists()[0].items.size(), 2);
            // A fixed time on purpose: it checks that no save failure is queued.
            QTest::qWait(20);
            QVERIFY(prompts.saveFailures.isEmpty());
        } else {
            QCOMPARE(state.lists().size(), 3); // the built-in lists, in memory
            QCOMPARE(LinkFixtures::describe(made.target), targetBefore);
            // Three saves failed by now, one at the start and two after it, but the user gets a
            // single notice, which names the path.
            QTRY_COMPARE(prompts.saveFailures.size(), 1);
            QCOMPARE(prompts.saveFailures[0], L::notARegularFile(home.listsFile()));
        }
        QVERIFY(prompts.setAside.isEmpty());
    }

    void fileTooLargeToReadIsMovedAside()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        {
            // The inner block closes the file before the store looks at it. Resizing sets the
            // length without writing data, so the file takes up hardly any room.
            QFile big(home.listsFile());
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.resize(65 * 1024 * 1024)); // sparse: cheap to make
        }
        expectBackupLine();
        AppState state(home.supportDir(), &services, &prompts);

        const QStringList backups = home.backups();
        QCOMPARE(backups.size(), 1);
        // The backup keeps its full length: the file is moved aside as it is, neither cut down nor
        // read in first.
        QCOMPARE(QFileInfo(home.supportDir() + "/" + backups[0]).size(), 65 * 1024 * 1024);
        QCOMPARE(state.lists().size(), 3);
    }

    void unreadableFileIsNeverTreatedAsMissing()
    {
        if (::geteuid() == 0) {
            // Permissions do not stop root from reading: the case runs again without its powers.
            const UnprivilegedRun run = runTestFunctionUnprivileged(QTest::currentTestFunction());
            QVERIFY2(run.passed, qPrintable(run.output));
            return;
        }
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        home.writeFile(home.listsFile(), ListsCodec::encodeLists({makeList("Mine", {})}));
        // Takes away every permission on the file. Moving it still works, because a rename needs
        // rights on the folder and not on the file.
        QFile::setPermissions(home.listsFile(), QFileDevice::Permissions());

        expectBackupLine();
        AppState state(home.supportDir(), &services, &prompts);
        const QStringList backups = home.backups();
        QCOMPARE(backups.size(), 1);
        // The backup kept the empty permissions, so reading is allowed again before its content
        // can be compared.
        QFile::setPermissions(home.supportDir() + "/" + backups[0], QFileDevice::ReadOwner);
        QCOMPARE(decodeFile(home.supportDir() + "/" + backups[0])[0].name, "Mine");
    }

    void secondBackupInTheSameSecondKeepsTheFirst()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // Earlier backups under every name this second (and the next) could take.
        const QDateTime now = QDateTime::currentDateTime();
        QStringList earlier;
        // Takes the plain names of three seconds in a row, for example those ending in 120000,
        // 120001 and 120002. Whichever of these seconds the backup falls into, its first choice of
        // name is gone.
        for (int s = 0; s < 3; ++s) {
            const QString name = "lists-corrupt-" + stampAt(now.addSecs(s)) + ".json";
            home.writeFile(home.supportDir() + "/" + name, "earlier " + name.toUtf8());
            earlier.append(name);
        }
        home.writeFile(home.listsFile(), "[]");

        expectBackupLine();
        AppState state(home.supportDir(), &services, &prompts);

        for (const QString &name : earlier)
            QCOMPARE(readAll(home.supportDir() + "/" + name), "earlier " + name.toUtf8());
        QStringList added = home.backups();
        // What remains after taking out the prepared names is the new backup. Its number starts at
        // 2, as the file without a number counts as the first.
        for (const QString &name : earlier)
            added.removeOne(name);
        QCOMPARE(added.size(), 1);
        QVERIFY2(added[0].endsWith("-2.json"), qPrintable(added[0]));
        QCOMPARE(readAll(home.supportDir() + "/" + added[0]), "[]");
    }

    void fileThatCannotBeMovedIsCopiedAside()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        home.writeFile(home.listsFile(), "not json");
        // An immutable file can be read but not renamed, removed or written, not even by root.
        // That leaves copying as the way to keep its bytes.
        if (!setImmutable(home.listsFile(), true))
            QSKIP(qPrintable(immutableUnavailable()));

        expectBackupLine();
        AppState state(home.supportDir(), &services, &prompts);
        // Cleared before the checks, since a failed check returns at once and the file could then
        // not be removed with the home. The save below also has to replace it.
        setImmutable(home.listsFile(), false);

        const QStringList backups = home.backups();
        QCOMPARE(backups.size(), 1);
        QCOMPARE(readAll(home.supportDir() + "/" + backups[0]), "not json");
        // The original stays at its path with the same bytes, because the start could do no more
        // than copy it.
        QCOMPARE(readAll(home.listsFile()), "not json");
        // Its bytes are safe now, so the next save may replace it.
        QVERIFY(state.save());
        QCOMPARE(decodeFile(home.listsFile()), state.lists());
    }

    void fileWithoutAnyPossibleBackupIsNeverOverwritten()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        home.writeFile(home.listsFile(), "precious but broken");
        // In an immutable folder no entry can be added, renamed or removed, so neither a move nor
        // a copy of the file can succeed.
        if (!setImmutable(home.supportDir(), true))
            QSKIP(qPrintable(immutableUnavailable()));

        QTest::ignoreMessage(QtWarningMsg,
                             QRegularExpression("^\\[Wrenhollow\\] lists\\.json corrupt — could not "
                                                "back it up; it will not be overwritten$"));
        // The start also tries to save once and must fail. That line comes in addition to the one
        // about the backup.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] save failed: "));
        AppState state(home.supportDir(), &services, &prompts);
        setImmutable(home.supportDir(), false);

        QCOMPARE(state.lists().size(), 3);
        // The folder is writable again, yet the store keeps its hands off the file.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] save failed: "));
        // The refusal lasts as long as this store does: it remembers that the bytes exist nowhere
        // else, and does not try again when the folder allows it.
        QVERIFY(!state.save());
        QCOMPARE(readAll(home.listsFile()), "precious but broken");
        QVERIFY(home.backups().isEmpty());
        // Two saves failed, one during the start and one here, and they give one notice between
        // them.
        QTRY_COMPARE(prompts.saveFailures.size(), 1);
    }

    void migratesTheLegacyFile()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        const QList<AppItem> items = {makeLink("One", "https://one.example"),
                                      makeLink("Two", "https://two.example")};
        home.writeFile(home.supportDir() + "/apps.json", ListsCodec::encodeItems(items));
        // Both earlier sources are filled, with different items, so the result shows which one
        // wins. The file comes first, and the preference is then left as it is.
        Preferences::set(PreferenceKeys::legacyLauncherApps, ListsCodec::encodeItems({makeLink("P", "https://p")}));

        {
            AppState state(home.supportDir(), &services, &prompts);
            QCOMPARE(state.lists().size(), 1);
            QCOMPARE(state.lists()[0].name, "Apps");
            QCOMPARE(state.lists()[0].theme, ListTheme::blue);
            QCOMPARE(state.lists()[0].items, items);
            QVERIFY(state.lists()[0].snapshot.isEmpty());
            QCOMPARE(decodeFile(home.listsFile()), state.lists());
            // The earlier file goes away once its items are in the new one, so the next start does
            // not take them over a second time.
            QVERIFY(!QFile::exists(home.supportDir() + "/apps.json"));
            QVERIFY(Preferences::contains(PreferenceKeys::legacyLauncherApps)); // not consulted
        }
        // The next start repairs the empty saved order and rewrites the file.
        AppState again(home.supportDir(), &services, &prompts);
        // The migration left the saved order empty. The second start fills it from the items and
        // writes it, which is the repair tested above with a prepared file.
        QCOMPARE(again.lists()[0].snapshot, items);
        QCOMPARE(decodeFile(home.listsFile())[0].snapshot, items);
    }

    void migratesTheLegacyPreferenceWhenTheFileDoesNotDecode()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // A file in the earlier format that does not decode is passed over, and the stored
        // preference is tried next.
        home.writeFile(home.supportDir() + "/apps.json", "{ broken");
        const QList<AppItem> items = {makeLink("Stored", "https://stored.example")};
        Preferences::set(PreferenceKeys::legacyLauncherApps, ListsCodec::encodeItems(items));

        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.lists().size(), 1);
        QCOMPARE(state.lists()[0].items, items);
        // The source that was used is cleared, while the broken file keeps its bytes, since
        // nothing was taken from it.
        QVERIFY(!Preferences::contains(PreferenceKeys::legacyLauncherApps));
        QCOMPARE(readAll(home.supportDir() + "/apps.json"), "{ broken");
    }

    void failingSavesAlertOncePerRun()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // A support folder that can never exist: its parent is a plain file.
        const QString blocker = home.writeFile(home.home() + "/blocker", "x");
        // No folder can be made below a plain file. Unlike missing permissions, this also holds
        // for root, so the test needs no special rights.
        const QString supportDir = blocker + "/Wrenhollow";

        // The second round makes a new store in the same process, to show that the limit of one
        // notice belongs to a store and not to the process.
        for (int run = 0; run < 2; ++run) {
            AppState state(supportDir, &services, &prompts);
            for (int change = 0; change < 2; ++change) {
                QTest::ignoreMessage(QtWarningMsg,
                                     QRegularExpression("^\\[Wrenhollow\\] save failed: .+"));
                QVERIFY(!state.save());
            }
            QCOMPARE(state.lists().size(), 3); // still in memory
            // The recorder lives through both rounds, so the count goes from 0 to 1 in the first
            // and from 1 to 2 in the second, although each round fails twice.
            QCOMPARE(prompts.saveFailures.size(), run); // queued, not shown inside save()
            QTRY_COMPARE(prompts.saveFailures.size(), run + 1);
            // A fixed time on purpose: it checks that the failure is not told twice.
            QTest::qWait(20);
            QCOMPARE(prompts.saveFailures.size(), run + 1);
        }
    }

    // A save that the system stops part of the way through names the cause, and the lists
    // file keeps its old content whole (it was once replaced by the cut-off part).
    void saveFailureNamesTheCause_data()
    {
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("cause");
        QTest::addColumn<bool>("diskFull");
        // The expected text comes from the system's own message for the error code, so it fits the
        // language the test runs in.
        QTest::newRow("file size limit") << "size" << QString::fromLocal8Bit(std::strerror(EFBIG)) << false;
        QTest::newRow("full disk") << "disk" << QString::fromLocal8Bit(std::strerror(ENOSPC)) << true;
    }

    void saveFailureNamesTheCause()
    {
        QFETCH(QString, limit);
        QFETCH(QString, cause);
        QFETCH(bool, diskFull);
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        // The folder must exist before the start, because in the disk case it is the place the
        // small file system is mounted on.
        QVERIFY(QDir().mkpath(home.supportDir()));
        // unshare gives this process its own table of mounts. Marking every mount from the root
        // down as private has to come before the new one, or it could spread back to the rest of
        // the system. Each step needs rights that an ordinary user lacks, and if one fails the row
        // is skipped.
        if (limit == "disk") {
            // A small file system of our own, seen by this process only.
            if (::unshare(CLONE_NEWNS) != 0
                || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0
                || ::mount("tmpfs", QFile::encodeName(home.supportDir()).constData(), "tmpfs", 0,
                           "size=64k,mode=0700") != 0)
                QSKIP("no private mounts here (needs root)");
        }
        // Made after the mount, so that in the disk case its files land on the small file system.
        AppState state(home.supportDir(), &services, &prompts);
        // Some 10 KB of lists, so that a write stops part of the way through.
        for (int i = 0; i < 40; ++i)
            state.addURL(QStringLiteral("https://site-%1.example").arg(i), QStringLiteral("Site %1").arg(i));
        QVERIFY(state.save());
        // The lists must need more than two pages of 4096 bytes. With a single page left free
        // below, a save can then start but not finish.
        QVERIFY(QFileInfo(home.listsFile()).size() > 8192);
        // The content of the last good save, against which the file is compared after the failed
        // one.
        const QByteArray onDisk = readAll(home.listsFile());

        std::unique_ptr<FileSizeLimit> sizeLimit;
        // The pointer lets the limit be set in this row alone and lifted at a chosen moment. It is
        // put in place after the good save, which it would otherwise stop.
        if (limit == "size") {
            sizeLimit = std::make_unique<FileSizeLimit>(64);
            QVERIFY(sizeLimit->isSet());
        } else {
            // Fill it up to one page: the write then takes a part and fails on the rest, as
            // when a disk fills up during a save.
            QFile filler(home.supportDir() + "/filler");
            // Without a buffer each write goes straight to the file system, so its return value
            // shows when the space runs out.
            QVERIFY(filler.open(QIODevice::WriteOnly | QIODevice::Unbuffered));
            const QByteArray block(4096, 'f');
            // Ends at the first write that takes less than a whole block or fails.
            while (filler.write(block) == block.size()) {}
            // Rounds the size down to whole pages and gives one back. A filler of 41060 bytes
            // holds 10 full pages, 40960 bytes, and is cut to 36864.
            QVERIFY(filler.resize(filler.size() / 4096 * 4096 - 4096));
        }
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] save failed: .+"));
        // The store saves by itself after an added link, and this is the save that must fail.
        state.addURL("https://second.example", "Second");
        // Lifts the limit right after the failed save, so that nothing the test writes later runs
        // into it. In the disk case the pointer is empty and this does nothing.
        sizeLimit.reset();
        if (limit == "disk") {
            QFile::remove(home.supportDir() + "/filler");
            // Read before the unmount, because the file lies on the small file system and is gone
            // with it. The detaching unmount works even if something there is still open.
            QCOMPARE(readAll(home.listsFile()), onDisk);
            ::umount2(QFile::encodeName(home.supportDir()).constData(), MNT_DETACH);
        } else {
            QCOMPARE(readAll(home.listsFile()), onDisk);
        }
        QTRY_COMPARE(prompts.saveFailures.size(), 1);
        // The notice carries the system's message and nothing around it, so the whole text is
        // compared.
        QVERIFY2(prompts.saveFailures[0] == cause, qPrintable(prompts.saveFailures[0]));
        // Only a full disk is reported as one.
        QCOMPARE(prompts.saveFailuresDiskFull[0], diskFull);
    }

    void legacyInputStaysWhenTheMigrationCannotBeSaved()
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        const QList<AppItem> items = {makeLink("Kept", "https://kept.example")};
        // This preference is the one place that holds the items. If it were cleared before the new
        // file was written, a failed save would lose them at exit.
        Preferences::set(PreferenceKeys::legacyLauncherApps, ListsCodec::encodeItems(items));
        const QString blocker = home.writeFile(home.home() + "/blocker", "x");

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] save failed: .+"));
        AppState state(blocker + "/Wrenhollow", &services, &prompts);
        // The items are usable in this run all the same, and the next start can try the migration
        // again.
        QCOMPARE(state.lists()[0].items, items);
        QVERIFY(Preferences::contains(PreferenceKeys::legacyLauncherApps));
    }

    // The lists below give valid indexes from 0 to 2. The last one is kept, while a missing, too
    // large, negative or non-numeric value falls back to 0.
    void storedActiveListIndex_data()
    {
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<int>("expected");
        QTest::newRow("missing") << QVariant() << 0;
        QTest::newRow("past the end") << QVariant(5) << 0;
        QTest::newRow("negative") << QVariant(-1) << 0;
        QTest::newRow("last") << QVariant(2) << 2;
        QTest::newRow("not a number") << QVariant("two") << 0;
    }

    void storedActiveListIndex()
    {
        QFETCH(QVariant, stored);
        QFETCH(int, expected);
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        home.writeFile(home.listsFile(), ListsCodec::encodeLists({makeList("A", {}), makeList("B", {}),
                                                                  makeList("C", {})}));
        // Stored as a plain variant under the key's text, so that a row can also put a word where
        // a number belongs. The missing row stores nothing at all.
        if (stored.isValid())
            Preferences::setValue("activeListIndex", stored);

        AppState state(home.supportDir(), &services, &prompts);
        QCOMPARE(state.activeListIndex(), expected);
        // The stored index is already put right when it is read, so both ways of asking give the
        // same answer from the start.
        QCOMPARE(state.safeIndex(), expected);
    }

    void supportFolderIsPrivateDataFolder()
    {
        StoreTestHome home;
        // Takes the folder away first, so that asking for the default path has to create it, with
        // the permissions checked below.
        QDir(home.supportDir()).removeRecursively();
        const QString dir = AppState::defaultSupportDir();
        QCOMPARE(dir, home.supportDir());
        QVERIFY(QFileInfo(dir).isDir());
        // In Qt's permission flags the last two hex digits stand for the group and for others.
        // Mode 0700 leaves nothing under the mask, while 0750 would leave 0x0050.
        QCOMPARE(QFileInfo(dir).permissions() & 0x0077, QFileDevice::Permissions());
    }
};

// Runs with a core application and no display. Its event loop is what delivers the queued notices
// during the waits.
QTEST_GUILESS_MAIN(TestStorePersistence)
#include "tst_store_persistence.moc"
