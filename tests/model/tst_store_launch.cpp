/*
 * Starts an application state on a temporary home and launches items, with recording services and
 * prompts standing where the desktop and the user would be. A test fills a Fixture, queues the
 * answers the prompts will give, calls start() and then launch(), and reads what was opened,
 * asked, started or stopped. Permissions and bookmarks have to be set before start(), because
 * access to bookmarked files begins while the lists are loaded. When an item cannot be found, the
 * queued answer decides whether it is relocated, removed or left alone, and the lists file is
 * compared with the state in memory.
 */
#include "common/StoreTestKit.h"

#include "model/listsfile/ListsCodec.h"

#include <QDir>
#include <QFile>
#include <QtTest>

#include <sys/stat.h>

// Opening items and the missing-item flow: locate, remove from every list, cancel.
class TestStoreLaunch : public QObject
{
    Q_OBJECT

    static ino_t inodeOf(const QString &path)
    {
        // The word struct is needed because a function of the same name hides the type. A failed
        // call gives 0.
        struct stat st {};
        return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? st.st_ino : 0;
    }

    // A home with a file, a folder and an installed application, and a store whose first
    // list holds whatever the test gives, the second list a group.
    struct Fixture
    {
        StoreTestHome home;
        RecordingStoreServices services;
        RecordingStorePrompts prompts;
        QString file, folder, editor;
        // Declared last so that it is destroyed first: the state is given pointers to the services
        // and prompts above and must not outlive them.
        std::unique_ptr<AppState> state;

        Fixture()
        {
            file = home.writeFile(home.home() + "/docs/report.txt", "text");
            folder = home.home() + "/Projects";
            QDir().mkpath(folder);
            editor = home.writeFile(home.home() + "/applications/org.example.Editor.desktop",
                                    "[Desktop Entry]\n");
            // One application is known to the services, by desktop ID and path. Rows that use
            // another ID, or none, rely on it not being found.
            services.installed = {{"org.example.Editor.desktop", editor}};
        }

        // The file is written before the state is built, so the items a test sees have gone
        // through encoding and loading. The returned reference lasts until start() is called again
        // or the fixture ends.
        AppState &start(const QList<AppList> &lists)
        {
            home.writeFile(home.listsFile(), ListsCodec::encodeLists(lists));
            state = std::make_unique<AppState>(home.supportDir(), &services, &prompts);
            return *state;
        }

        // A file that cannot be decoded gives an empty list, which then differs from the lists the
        // tests compare it with.
        QList<AppList> onDisk() const
        {
            return ListsCodec::decodeLists(readAll(home.listsFile())).value_or(QList<AppList>());
        }
    };

    static AppItem app(const QString &name, const QString &path, const QString &bundle)
    {
        AppItem item = makeItem(name, path);
        item.bundleIdentifier = bundle;
        return item;
    }

private Q_SLOTS:
    // Names such as $FILE stand for paths that exist only once the fixture has made its home;
    // launch() fills them in. The opened column has a prefix telling which service call is
    // expected: url, file or app.
    void launch_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("bundle");
        QTest::addColumn<QString>("opened"); // empty: nothing opened
        QTest::addColumn<bool>("missing");

        QTest::newRow("group") << "group" << "" << "" << "" << false;
        QTest::newRow("link without scheme") << "link" << "  example.org/a " << ""
                                             << "url:https://example.org/a" << false;
        QTest::newRow("mailto link") << "link" << "MAILTO:me@example.org" << ""
                                     << "url:mailto:me@example.org" << false;
        QTest::newRow("link with a scheme") << "link" << "ftp://files.example.org" << ""
                                            << "url:ftp://files.example.org" << false;
        // A link that gives no usable address opens nothing and raises no question. The
        // missing-item prompt is kept for files, folders and applications.
        QTest::newRow("link that is no URL") << "link" << "exa mple" << "" << "" << false;
        QTest::newRow("empty link") << "link" << "   " << "" << "" << false;
        QTest::newRow("file") << "file" << "$FILE" << "" << "file:$FILE" << false;
        QTest::newRow("folder") << "folder" << "$FOLDER" << "" << "file:$FOLDER" << false;
        QTest::newRow("missing file") << "file" << "$HOME/gone.txt" << "" << "" << true;
        QTest::newRow("missing folder") << "folder" << "$HOME/Gone" << "" << "" << true;
        QTest::newRow("installed application")
            << "app" << "$EDITOR" << "org.example.Editor.desktop" << "app:$EDITOR" << false;
        // The stored path is gone, but the desktop ID is still installed, so the launch uses the
        // path the services give for that ID. The next two rows lack an ID or have one that is not
        // installed, and are reported missing.
        QTest::newRow("deleted application, installed elsewhere")
            << "app" << "$HOME/old/org.example.Editor.desktop" << "org.example.Editor.desktop"
            << "app:$EDITOR" << false;
        QTest::newRow("deleted application without desktop ID")
            << "app" << "$HOME/old/org.example.Editor.desktop" << "" << "" << true;
        QTest::newRow("deleted application, desktop ID not installed")
            << "app" << "$HOME/old/org.example.Gone.desktop" << "org.example.Gone.desktop" << ""
            << true;
        // This file exists on disk, as launch() writes it, and is still treated as missing because
        // it is not an installed application. In the next row the same path has an installed ID,
        // and the installed application is opened in its place.
        QTest::newRow("desktop file outside the applications folders")
            << "app" << "$FILE.desktop" << "" << "" << true;
        QTest::newRow("stray desktop file whose ID is installed")
            << "app" << "$FILE.desktop" << "org.example.Editor.desktop" << "app:$EDITOR" << false;
        QTest::newRow("application bundle from a Mac list")
            << "app" << "/Applications/Notes.app" << "com.apple.Notes" << "" << true;
    }

    void launch()
    {
        QFETCH(QString, kind);
        QFETCH(QString, path);
        QFETCH(QString, bundle);
        QFETCH(QString, opened);
        QFETCH(bool, missing);
        Fixture f;
        f.home.writeFile(f.file + ".desktop", "[Desktop Entry]\nExec=rm -rf ~\n");
        // Takes its text by value because replace() changes the string in place. The item's path
        // and the expected result both go through it, so they agree on the temporary home.
        auto expand = [&](QString text) {
            return text.replace("$FILE", f.file)
                .replace("$FOLDER", f.folder)
                .replace("$EDITOR", f.editor)
                .replace("$HOME", f.home.home());
        };
        // Links keep their path exactly as the row gives it, so that trimming and adding a scheme
        // are left to the launch.
        AppItem item = kind == "group"  ? makeGroup("G", {})
                       : kind == "link" ? makeLink("L", path)
                                        : app("Item", expand(path), bundle);
        item.isFolder = kind == "folder";
        AppState &state = f.start({makeList("A", {item})});
        // Ends the missing rows at the first question, without a search for a new place or a
        // removal.
        f.prompts.missingAnswers = {StorePrompts::MissingItemAnswer::cancel};

        state.launch(item);

        QCOMPARE(f.services.opened, opened.isEmpty() ? QStringList() : QStringList{expand(opened)});
        QCOMPARE(f.prompts.missingAsked, missing ? QStringList{item.name} : QStringList());
        QCOMPARE(state.lists()[0].items[0].appPath, item.appPath); // never rewritten by a launch
    }

    void launchUsesTheFileTheBookmarkFollowed()
    {
        Fixture f;
        f.services.grantAccess = true;
        const QString moved = f.home.writeFile(f.home.home() + "/moved/report.txt", "text");
        // The stored path does not exist and the bookmark leads to the moved file. The launch must
        // prefer the bookmark, and so does not ask about a missing item.
        AppItem item = makeItem("Report", f.home.home() + "/old/report.txt");
        item.bookmarkData = RecordingStoreServices::bookmarkFor(moved);
        AppState &state = f.start({makeList("A", {item})});

        state.launch(item);
        QCOMPARE(f.services.opened, QStringList{"file:" + moved});
        QVERIFY(f.prompts.missingAsked.isEmpty());
    }

    void locateRewritesTheItemWhereverItLies_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("folder in a group of another list") << "folder";
        QTest::newRow("file keeps its desktop ID") << "file";
        QTest::newRow("application takes the chosen ID") << "app";
        QTest::newRow("application chosen without ID") << "appNoId";
    }

    // The item is in a group of the second list while the first is current, so the rewrite has to
    // search beyond what is on screen.
    void locateRewritesTheItemWhereverItLies()
    {
        QFETCH(QString, kind);
        Fixture f;
        f.services.grantAccess = true;
        // A desktop file that is not registered as installed. Choosing it in the last row must
        // leave the item without a desktop ID.
        const QString stray = f.home.writeFile(f.home.home() + "/stray.desktop", "[Desktop Entry]\n");
        AppItem item = kind == "folder" ? makeItem("Projects", f.home.home() + "/Old/Projects", true)
                       : kind == "file" ? app("Report", f.home.home() + "/docs/old.txt", "keep.me")
                                        : app("Editor", f.home.home() + "/gone/x.desktop", "gone.desktop");
        // A field that locating has no reason to touch; the full comparison below would show its
        // loss.
        item.folderTint = QString("#22C55E");
        const QString chosen = kind == "folder" ? f.folder
                               : kind == "file" ? f.file
                               : kind == "app"  ? f.editor
                                                : stray;
        AppItem other = makeLink("Other", "https://other.example");
        AppState &state = f.start({makeList("Current", {other}),
                                   makeList("Elsewhere", {makeGroup("G", {other, item})})});
        f.prompts.missingAnswers = {StorePrompts::MissingItemAnswer::locate};
        // The answer to the first question leads to the chooser, which then returns this path.
        f.prompts.locations = {chosen};

        state.launch(item);

        QCOMPARE(f.prompts.locateRequests.size(), 1);
        const StorePrompts::LocateRequest request = f.prompts.locateRequests[0];
        QCOMPARE(request.foldersOnly, kind == "folder");
        // Matches both application rows, "app" and "appNoId".
        QCOMPARE(request.applicationsOnly, kind.startsWith("app"));
        // The old folder is gone except for the file's: else the home folder.
        QCOMPARE(request.startFolder, kind == "file" ? f.home.home() + "/docs" : f.home.home());

        // Starts from the old item so that the path, the bookmark and the ID are the three fields
        // allowed to differ. A file keeps "keep.me", an installed application takes the ID of the
        // chosen file, and the stray file clears the old one.
        AppItem expected = item;
        expected.appPath = chosen;
        expected.bookmarkData = RecordingStoreServices::bookmarkFor(chosen);
        expected.bundleIdentifier = kind == "file"   ? QString("keep.me")
                                    : kind == "app" ? QString("org.example.Editor.desktop")
                                                    : QString();
        QCOMPARE(state.lists()[1].items[0].subItems.value()[1], expected);
        QCOMPARE(f.onDisk(), state.lists());
        QVERIFY(f.services.opened.isEmpty()); // tapped again by the user, not launched here

        // The new place is what a launch now uses; a desktop file that is no installed
        // application is still never run.
        QCOMPARE(f.services.accessStarted.last(), chosen);
        state.launch(expected);
        if (kind == "appNoId") {
            QCOMPARE(f.prompts.missingAsked.size(), 2);
            QVERIFY(f.services.opened.isEmpty());
        } else {
            QCOMPARE(f.services.opened.size(), 1);
            // The prefix differs between files and applications, so the end of the entry is
            // compared.
            QVERIFY(f.services.opened[0].endsWith(chosen));
        }
    }

    void locatingAgainStopsTheOldAccess()
    {
        Fixture f;
        f.services.grantAccess = true;
        AppItem item = makeItem("Report", f.file);
        item.bookmarkData = RecordingStoreServices::bookmarkFor(f.file);
        AppState &state = f.start({makeList("A", {item})});
        // Loading a bookmarked item already starts access to its file. This is the access that has
        // to be given back once the item points elsewhere.
        QCOMPARE(f.services.accessStarted, QStringList{f.file});
        // Deleted after the start, so that access is running on a file that then goes missing.
        QFile::remove(f.file);
        const QString again = f.home.writeFile(f.home.home() + "/found.txt", "x");
        f.prompts.missingAnswers = {StorePrompts::MissingItemAnswer::locate};
        f.prompts.locations = {again};

        // Its bookmark is looked for elsewhere first, in the background.
        state.launch(state.lists()[0].items[0]);
        // Waits with the event loop running, because the question and the relocation follow after
        // launch() has returned.
        QTRY_COMPARE(f.services.accessStopped, QStringList{f.file});
        QCOMPARE(f.services.accessStarted.last(), again);
    }

    void locateCancelledChangesNothing()
    {
        Fixture f;
        AppItem item = makeItem("Gone", f.home.home() + "/gone.txt");
        AppState &state = f.start({makeList("A", {item})});
        const QList<AppList> before = state.lists();
        // Read after the start, so that a write during loading would not count as a change made by
        // the launch.
        const ino_t file = inodeOf(f.home.listsFile());
        f.prompts.missingAnswers = {StorePrompts::MissingItemAnswer::locate};
        // An empty location stands for a chooser closed without a choice. The user asked to locate
        // the item, but it must stay as it was.
        f.prompts.locations = {std::nullopt};

        state.launch(item);
        QCOMPARE(f.prompts.locateRequests.size(), 1);
        QCOMPARE(state.lists(), before);
        QCOMPARE(inodeOf(f.home.listsFile()), file);
    }

    void cancelChangesNothing()
    {
        Fixture f;
        AppItem item = makeItem("Gone", f.home.home() + "/gone.txt");
        AppState &state = f.start({makeList("A", {item})});
        const QList<AppList> before = state.lists();
        const ino_t file = inodeOf(f.home.listsFile());
        f.prompts.missingAnswers = {StorePrompts::MissingItemAnswer::cancel};

        state.launch(item);
        QCOMPARE(f.prompts.missingAsked, QStringList{"Gone"});
        // Cancelling at the first question must not lead on to the chooser.
        QVERIFY(f.prompts.locateRequests.isEmpty());
        QCOMPARE(state.lists(), before);
        QCOMPARE(inodeOf(f.home.listsFile()), file);
    }

    void removeTakesTheItemFromTheListThatHoldsIt()
    {
        Fixture f;
        f.services.grantAccess = true;
        AppItem gone = makeItem("Gone", f.home.home() + "/gone.txt");
        // The item's own path does not exist, but its bookmark leads to a real file while the
        // lists load, so there is an access to stop later.
        gone.bookmarkData = RecordingStoreServices::bookmarkFor(f.file); // resolves: access kept
        AppItem keep = makeLink("Keep", "https://keep.example");
        AppState &state = f.start({makeList("Current", {keep}),
                                   makeList("Other", {keep, makeGroup("G", {gone})})});
        // Must come after the start and before the launch: earlier, no access would have begun;
        // later, the bookmark would still lead to a file that can be opened.
        QFile::remove(f.file);
        f.prompts.missingAnswers = {StorePrompts::MissingItemAnswer::remove};

        state.launch(gone);
        QTRY_COMPARE(f.prompts.missingAsked, QStringList{"Gone"});

        // The unrelated link is in both lists and has to survive in both.
        QCOMPARE(state.lists()[0].items, QList<AppItem>{keep});
        QCOMPARE(state.lists()[1].items.size(), 2); // the emptied group stays
        QVERIFY(state.lists()[1].items[1].subItems.value().isEmpty());
        QCOMPARE(f.onDisk(), state.lists());
        // Removing the item also ends the access held for it, once and for that file.
        QCOMPARE(f.services.accessStopped, QStringList{f.file});
    }

    // Lists are searched in order and groups are searched along with them. The copy inside the
    // group of list One is therefore taken before the top-level one in list Two, which stays.
    void removeTakesOnlyTheFirstMatch()
    {
        Fixture f;
        AppItem gone = makeItem("Gone", f.home.home() + "/gone.txt");
        // The same id at the top level of a later list and inside an earlier list's group.
        AppState &state = f.start({makeList("One", {makeGroup("G", {gone})}),
                                   makeList("Two", {gone})});
        f.prompts.missingAnswers = {StorePrompts::MissingItemAnswer::remove};

        state.launch(gone);
        QVERIFY(state.lists()[0].items[0].subItems.value().isEmpty());
        QCOMPARE(state.lists()[1].items.size(), 1);
    }
};

// The core application made here also supplies the event loop that the waiting checks above depend
// on.
QTEST_GUILESS_MAIN(TestStoreLaunch)
#include "tst_store_launch.moc"
