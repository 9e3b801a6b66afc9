/*
 * Runs AppState on a shared GioStoreServices and checks three things: the lists it builds at first
 * start, the bookmark records it saves, and what launching an item really does. The environment is
 * redirected once in initTestCase, while each test row that needs a store gives it a new, empty
 * support folder, so the built-in lists are made afresh every time. Launches are seen from both
 * ends: programs write to the log, which is removed before each row, and questions to the user are
 * collected by RecordingStorePrompts. The interface language is global, so the test that changes
 * it also sets it back.
 */
#include "l10n/L10n.h"
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"
#include "platform/desktop/GioStoreServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "common/StoreTestKit.h"
#include "support/RecordingDesktopFixture.h"

// The store on the real desktop services, against fixture XDG folders: built-in lists from
// the installed entries, bookmark records, and launching through GIO into programs that
// record what they were asked to do.
class TestGioStoreServices : public QObject, private RecordingDesktopFixture
{
    Q_OBJECT


    QString m_log;
    // Constructed with the test object, before initTestCase sets the XDG variables, so its
    // constructor must not already read and keep the desktop's folders.
    GioStoreServices m_services;

private Q_SLOTS:
    void initTestCase()
    {
        // Everything below is written under this folder. A failure here makes Qt Test skip the
        // test functions altogether.
        QVERIFY(root.isValid());
        m_log = logPath();
        writeRecorder();
        const QString apps = QStringLiteral("data/applications/");
        // Started without a file, %u expands to nothing, so the log line is just "mail-started".
        write(apps + "thunderbird.desktop", entry("Thunderbird Mail", "mail-started %u", "Name[it]=Posta Thunderbird\n"));
        write(apps + "org.gnome.Calendar.desktop", entry("Calendar", "calendar-started", "Hidden=true\n"));
        // TryExec names a program that does not exist, which makes the entry count as not
        // installed although its file is there.
        write(apps + "org.gnome.Console.desktop", entry("Console", "console-started", "TryExec=/nonexistent/kgx\n"));
        write(apps + "org.kde.konsole.desktop", entry("Konsole", "konsole-started"));
        write(apps + "recorder.desktop",
              entry("Recorder", "handler %u",
                    "NoDisplay=true\nMimeType=x-scheme-handler/https;text/plain;inode/directory;\n"));
        // sys precedes /usr/share, so this hidden entry also masks a firefox-esr.desktop that the
        // machine itself may have.
        write(QStringLiteral("sys/applications/firefox-esr.desktop"), entry("Firefox ESR", "firefox-started", "Hidden=true\n"));
        write(QStringLiteral("sys/applications/chromium.desktop"), entry("Chromium", "chromium-started"));
        write(QStringLiteral("elsewhere/evil.desktop"), entry("Evil", "evil-started"));
        write(QStringLiteral("elsewhere/thunderbird.desktop"), entry("Stray Mail", "stray-started"));
        write(QStringLiteral("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/https=recorder.desktop\ntext/plain=recorder.desktop\n"
              "inode/directory=recorder.desktop\n");
        write(QStringLiteral("home/notes.txt"), "hello\n");
        // No user-dirs.dirs is written in this fixture, so the folders are expected under their
        // plain names in the home.
        QDir().mkpath(path(QStringLiteral("home/Documents")));
        QDir().mkpath(path(QStringLiteral("home/Music")));

        qputenv("HOME", path(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_DIRS", (path(QStringLiteral("sys")) + QStringLiteral(":/usr/share")).toUtf8());
        // GLib picks translated entry names by this variable first, so the machine's own language
        // cannot decide which name is read.
        qputenv("LANGUAGE", "en");
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("FLATPAK_ID");
    }

    void init() { QFile::remove(m_log); }

    void builtInListsFromInstalledEntries_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("mailName");
        QTest::newRow("English") << int(AppLanguage::en) << "Thunderbird Mail";
        QTest::newRow("Italian") << int(AppLanguage::it) << "Posta Thunderbird";
    }
    void builtInListsFromInstalledEntries()
    {
        QFETCH(int, language);
        QFETCH(QString, mailName);
        // Has to come before the store is constructed: the constructor builds the lists, and item
        // names are taken from the entries in the language set at that time.
        L::setLanguage(static_cast<AppLanguage::Value>(language));
        QTemporaryDir support;
        RecordingStorePrompts prompts;
        AppState store(support.path(), &m_services, &prompts);

        const QList<AppList> &lists = store.lists();
        // The order is fixed and the checks below rely on it: 0 holds applications, 1 folders, 2
        // web items.
        QCOMPARE(lists.size(), 3);
        // Calendar is hidden, Console's TryExec fails: the next installed alternative wins.
        QCOMPARE(lists[0].items.size(), 2);
        const AppItem &mail = lists[0].items[0];
        QCOMPARE(mail.name, mailName);
        QCOMPARE(mail.bundleIdentifier, QStringLiteral("thunderbird.desktop"));
        QCOMPARE(mail.appPath, path(QStringLiteral("data/applications/thunderbird.desktop")));
        QVERIFY(mail.isApplication());
        QCOMPARE(lists[0].items[1].bundleIdentifier, QStringLiteral("org.kde.konsole.desktop"));
        QCOMPARE(lists[1].items.size(), 2); // Documents and Music; no Videos folder
        QCOMPARE(lists[1].items[0].appPath, path(QStringLiteral("home/Documents")));
        QCOMPARE(lists[2].items.size(), 1); // firefox-esr is hidden
        QCOMPARE(lists[2].items[0].name, QStringLiteral("Chromium"));

        // Every item whose file exists got a bookmark record, and the lists were saved.
        QFile file(support.filePath(QStringLiteral("lists.json")));
        QVERIFY(file.open(QIODevice::ReadOnly));
        const auto saved = ListsCodec::decodeLists(file.readAll());
        QVERIFY(saved);
        for (const AppList &list : *saved) {
            for (const AppItem &item : list.items) {
                // A record opens with a format line followed by the item's file URL. The test for
                // a value comes first because reading through an empty optional is undefined.
                QVERIFY2(item.bookmarkData && item.bookmarkData->startsWith("WHBM2\nfile:///"), qPrintable(item.name));
                // Round trip: the file has not moved, so resolving must give back exactly the path
                // the item was saved with.
                QCOMPARE(m_services.resolveBookmark(*item.bookmarkData, false)->path, item.appPath);
            }
        }
        L::setLanguage(AppLanguage::en);
    }

    void launching_data()
    {
        QTest::addColumn<QString>("appPath");
        QTest::addColumn<QString>("bundleIdentifier");
        QTest::addColumn<bool>("isURL");
        QTest::addColumn<QString>("expected"); // empty: nothing runs, the user is asked
        const QString konsole = path(QStringLiteral("data/applications/org.kde.konsole.desktop"));
        QTest::newRow("application") << konsole << "org.kde.konsole.desktop" << false << "konsole-started";
        QTest::newRow("file") << path(QStringLiteral("home/notes.txt")) << "" << false
                              << "handler " + path(QStringLiteral("home/notes.txt"));
        QTest::newRow("folder") << path(QStringLiteral("home/Music")) << "" << false
                                << "handler " + path(QStringLiteral("home/Music"));
        QTest::newRow("link without a scheme") << " example.org/a?b=c " << "" << true << "handler https://example.org/a?b=c";
        // The path leads nowhere, so the launch falls back on the bundle identifier and starts the
        // installed Konsole entry.
        QTest::newRow("desktop file gone, ID installed") << path(QStringLiteral("data/applications/gone.desktop"))
                                                         << "org.kde.konsole.desktop" << false << "konsole-started";
        // Here the file exists but is not an installed entry. The identifier decides, so the log
        // must say "mail-started" and not "stray-started".
        QTest::newRow("stray desktop file, ID installed") << path(QStringLiteral("elsewhere/thunderbird.desktop"))
                                                          << "thunderbird.desktop" << false << "mail-started";
        QTest::newRow("stray desktop file, no ID") << path(QStringLiteral("elsewhere/evil.desktop")) << "" << false << "";
        // An entry with Hidden=true counts as not installed, so its ID offers no fallback and the
        // user is asked.
        QTest::newRow("stray desktop file, hidden ID") << path(QStringLiteral("elsewhere/evil.desktop"))
                                                       << "org.gnome.Calendar.desktop" << false << "";
        QTest::newRow("macOS application") << "/Applications/Safari.app" << "com.apple.Safari" << false << "";
        QTest::newRow("file gone") << path(QStringLiteral("home/gone.txt")) << "" << false << "";
    }
    void launching()
    {
        QFETCH(QString, appPath);
        QFETCH(QString, bundleIdentifier);
        QFETCH(bool, isURL);
        QFETCH(QString, expected);
        QTemporaryDir support;
        RecordingStorePrompts prompts;
        // The item built below never joins this store's lists, so launch has to work from the
        // item's own fields.
        AppState store(support.path(), &m_services, &prompts);
        AppItem item;
        item.name = QStringLiteral("Target");
        item.appPath = appPath;
        item.bundleIdentifier = bundleIdentifier;
        item.isURL = isURL;
        store.launch(item);
        if (expected.isEmpty()) {
            // The question is expected by the time launch returns, which is why it is compared
            // directly, unlike the log of a started program.
            QCOMPARE(prompts.missingAsked, QStringList{QStringLiteral("Target")});
            // A fixed time on purpose: it checks that nothing is started.
            QTest::qWait(300);
            QCOMPARE(logged(), QStringList{});
        } else {
            // A successful launch must not also ask the user, even if the right program starts.
            QVERIFY(prompts.missingAsked.isEmpty());
            QTRY_COMPARE(logged(), QStringList{expected});
        }
    }

    void bookmarksOfOtherSystemsAreKeptButDoNotResolve()
    {
        // The length is given because the data contains zero bytes: 4 + 4 + 4 = 12. Without it the
        // array would end at the first zero and hold only "book".
        const QByteArray macBookmark("book\0\0\0\0mark", 12);
        QVERIFY(!m_services.resolveBookmark(macBookmark, true));
        // notes.txt exists, so the false result does not come from a missing file.
        QVERIFY(!m_services.startAccess(path(QStringLiteral("home/notes.txt"))));
    }

    void entryLocales()
    {
        QCOMPARE(GioStoreServices::entryLocale(AppLanguage::system), QString());
        // Desktop entries key Chinese names by region, as in Name[zh_CN], so a bare zh would not
        // match them; Japanese names use plain ja.
        QCOMPARE(GioStoreServices::entryLocale(AppLanguage::zh), QStringLiteral("zh_CN"));
        QCOMPARE(GioStoreServices::entryLocale(AppLanguage::ja), QStringLiteral("ja"));
    }
};

QTEST_GUILESS_MAIN(TestGioStoreServices)
#include "tst_gio_store_services.moc"
