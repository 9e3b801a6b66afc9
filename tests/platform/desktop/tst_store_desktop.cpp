/*
 * Follows one installation through its life: a first start builds and saves the lists, a second
 * start reads them back, and items from them are then opened by real programs. Unlike a test with
 * a new folder per row, the test functions here share one root, support folder and log, and
 * nothing is cleared in between. Qt Test runs them in the order they are declared, and that order
 * counts: itemsOpenThroughTheDesktop expects an empty log when it begins, while
 * strayDesktopFileIsNeverRun only compares with the number of lines already there.
 */
#include "l10n/L10n.h"
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"
#include "platform/desktop/GioStoreServices.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include "common/StoreTestKit.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

// The store on this desktop's real services: built-in lists from desktop entries that GIO
// finds in fixture XDG folders, bookmark records, and items opened through GIO.
class TestStoreDesktop : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;


    QString path(const QString &relative) const { return m_root.filePath(relative); }
    // Lies under data because that is where XDG_DATA_HOME points; the first test checks that
    // AppState arrives at the same folder by itself.
    QString supportDir() const { return path("data/Wrenhollow"); }

    void write(const QString &relative, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // The caller supplies the Name line and further keys. Each entry runs the same recorder, and
    // %U hands it whatever is to be opened.
    QByteArray entry(const QByteArray &lines) const
    {
        return "[Desktop Entry]\nType=Application\nExec=" + path("recorder.sh").toUtf8() + " %U\n"
               + lines + "\n";
    }

    QStringList recorded() const
    {
        QFile log(path("opened.log"));
        // Before the first launch there is no log file, which counts as nothing recorded.
        if (!log.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(log.readAll()).split('\n', Qt::SkipEmptyParts);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // A program that notes what it was asked to open.
        write("recorder.sh", "#!/bin/sh\necho \"$0 $*\" >> " + path("opened.log").toUtf8() + "\n");
        // A file written through QFile has no execute permission, and the recorder could not be
        // started without it.
        QFile::setPermissions(path("recorder.sh"), QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                                       | QFileDevice::ExeOwner);
        write("data/applications/org.gnome.Console.desktop",
              entry("Name=Console\nName[it]=Terminale di prova"));
        // Hidden=true marks an entry as deleted, so Nautilus is passed over and Dolphin in sys
        // gets its place.
        write("data/applications/org.gnome.Nautilus.desktop", entry("Name=Files\nHidden=true"));
        write("sys/applications/org.kde.dolphin.desktop", entry("Name=Dolphin"));
        write("sys/applications/firefox.desktop", entry("Name=Firefox"));
        // Kept out of menus by NoDisplay, but still able to serve as the default handler for
        // folders set just below.
        write("data/applications/org.example.Recorder.desktop", entry("Name=Recorder\nNoDisplay=true"));
        write("config/mimeapps.list",
              "[Default Applications]\ninode/directory=org.example.Recorder.desktop\n");
        // Music is switched off the way xdg-user-dirs does it: it points at the home folder.
        write("config/user-dirs.dirs", "XDG_DOCUMENTS_DIR=\"$HOME/Documenti\"\n"
                                       "XDG_MUSIC_DIR=\"$HOME/\"\nXDG_VIDEOS_DIR=\"$HOME/Video\"\n");
        QDir().mkpath(path("home/Documenti"));
        QDir().mkpath(path("home/Video"));
        // Same file name as an installed entry, but outside the applications folders, so only its
        // location gives it away.
        write("home/stray/org.gnome.Console.desktop", entry("Name=Stray copy"));

        // Before GIO or the settings are first used.
        qputenv("HOME", path("home").toUtf8());
        qputenv("XDG_DATA_HOME", path("data").toUtf8());
        qputenv("XDG_CONFIG_HOME", path("config").toUtf8());
        // Only the fixture folder is listed, without /usr/share, so the machine's own applications
        // cannot change the counts checked below.
        qputenv("XDG_DATA_DIRS", path("sys").toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        // Set before the first store exists, because the built-in lists take their names in the
        // language valid when they are built.
        Preferences::set(PreferenceKeys::appLanguage, "it");
    }

    void firstStartBuildsTheBuiltInListsFromInstalledEntries()
    {
        GioStoreServices services;
        RecordingStorePrompts prompts;
        // No path is passed here: the default has to follow from XDG_DATA_HOME.
        QCOMPARE(AppState::defaultSupportDir(), supportDir());
        AppState state(supportDir(), &services, &prompts);

        QCOMPARE(state.lists().size(), 3);
        const QList<AppItem> apps = state.lists()[0].items;
        QCOMPARE(apps.size(), 2);
        // The Italian Name[it] wins over the plain "Console".
        QCOMPARE(apps[0].name, "Terminale di prova");
        QCOMPARE(apps[0].bundleIdentifier, "org.gnome.Console.desktop");
        QCOMPARE(apps[0].appPath, path("data/applications/org.gnome.Console.desktop"));
        // The hidden file manager is not installed: the next one in line is.
        QCOMPARE(apps[1].name, "Dolphin");
        QCOMPARE(apps[1].bundleIdentifier, "org.kde.dolphin.desktop");

        const AppList folders = state.lists()[1];
        QCOMPARE(folders.name, L::listFolders());
        QVERIFY(folders.name != "Folders"); // built in Italian, stored as it is
        // Two and not three: Documents and Videos have folders of their own, while Music points at
        // the home folder and is left out.
        QCOMPARE(folders.items.size(), 2);
        QCOMPARE(folders.items[0].name, L::folderDocuments());
        QCOMPARE(folders.items[0].appPath, path("home/Documenti"));
        QCOMPARE(folders.items[1].name, L::folderMovies());
        QCOMPARE(folders.items[1].appPath, path("home/Video"));

        const QList<AppItem> web = state.lists()[2].items;
        QCOMPARE(web.size(), 1);
        QCOMPARE(web[0].name, "Firefox");
        QCOMPARE(web[0].bundleIdentifier, "firefox.desktop");

        // Every existing item got a bookmark record, which wrote the file.
        QVERIFY(apps[0].bookmarkData.value().startsWith("WHBM2\n"));
        QVERIFY(folders.items[0].bookmarkData.value().startsWith("WHBM2\n"));
        QFile file(state.listsFilePath());
        QVERIFY(file.open(QIODevice::ReadOnly));
        // The saved file must decode to exactly what the store holds in memory, bookmark records
        // included.
        QCOMPARE(ListsCodec::decodeLists(file.readAll()).value(), state.lists());

        // A later start reads them back, only giving each list its first saved order.
        AppState again(supportDir(), &services, &prompts);
        QCOMPARE(again.lists().size(), 3);
        // Compared field by field because the snapshot is filled in by this second start, so whole
        // lists need not be equal.
        for (int i = 0; i < 3; ++i) {
            QCOMPARE(again.lists()[i].id, state.lists()[i].id);
            QCOMPARE(again.lists()[i].items, state.lists()[i].items);
            QCOMPARE(again.lists()[i].snapshot, state.lists()[i].items);
        }
    }

    void itemsOpenThroughTheDesktop()
    {
        GioStoreServices services;
        RecordingStorePrompts prompts;
        AppState state(supportDir(), &services, &prompts);
        const AppItem console = state.lists()[0].items[0];
        const AppItem documents = state.lists()[1].items[0];

        state.launch(console);
        // Waiting for the first line before the next launch fixes the order in the log. Two
        // programs started together could write in either order, and log[1] would not surely be
        // the folder.
        QTRY_COMPARE(recorded().size(), 1);
        state.launch(documents);
        QTRY_COMPARE(recorded().size(), 2);
        const QStringList log = recorded();
        // The handler may be given a file URL or a plain path; either is accepted as long as it
        // names home/Documenti.
        QVERIFY2(log[1].contains(QUrl::fromLocalFile(path("home/Documenti")).toString())
                     || log[1].contains(path("home/Documenti")),
                 qPrintable(log[1]));
        QVERIFY(prompts.missingAsked.isEmpty());
    }

    void strayDesktopFileIsNeverRun()
    {
        GioStoreServices services;
        RecordingStorePrompts prompts;
        AppState state(supportDir(), &services, &prompts);
        AppItem stray;
        stray.name = "Stray";
        stray.appPath = path("home/stray/org.gnome.Console.desktop");
        // The log still holds the lines of the previous test, so only the change from this count
        // means anything.
        const int before = recorded().size();

        state.launch(stray);
        QCOMPARE(prompts.missingAsked, QStringList{"Stray"});
        // A fixed time on purpose: it checks that nothing is started.
        QTest::qWait(200);
        QCOMPARE(recorded().size(), before);

        // With the desktop ID of an installed entry, the installed one runs instead.
        stray.bundleIdentifier = "org.gnome.Console.desktop";
        state.launch(stray);
        QTRY_COMPARE(recorded().size(), before + 1);
        // Still the one question from the first launch: falling back on the installed entry asks
        // nothing.
        QCOMPARE(prompts.missingAsked.size(), 1);
    }
};

// Runs on QCoreApplication, so no display is needed. The .moc file has to be included below
// because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestStoreDesktop)
#include "tst_store_desktop.moc"
