#include "common/StoreTestKit.h"
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"
#include "platform/desktop/BookmarkRecord.h"
#include "platform/desktop/GioStoreServices.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <sys/stat.h>

#include "support/RecordingDesktopFixture.h"

// The store on the real desktop services follows items whose files were renamed or moved:
// launching one opens it from its new place (through GIO, into a default handler that
// records what it was asked to open) and the lists file holds the new path, whether the move
// happened while the program ran or before it started. A file moved to another file system
// or to the trash raises the missing-item question, and records written before the file's
// identity was kept still open their files.
class TestStoreMovedFiles : public QObject, private RecordingDesktopFixture
{
    Q_OBJECT


    GioStoreServices m_services;
    std::unique_ptr<QTemporaryDir> m_support;

    QString home(const QString &relative) const { return path(QStringLiteral("home/") + relative); }
    QString listsFile() const { return m_support->filePath(QStringLiteral("lists.json")); }

    QByteArray listsOnDisk() const
    {
        QFile f(listsFile());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    AppItem itemOnDisk() const { return ListsCodec::decodeLists(listsOnDisk()).value().first().items.first(); }

    void writeLists(const AppItem &item) const
    {
        AppList list;
        list.name = QStringLiteral("Mine");
        list.items = {item};
        QFile f(listsFile());
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ListsCodec::encodeLists({list}));
    }

    static dev_t device(const QString &file)
    {
        struct stat st = {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_dev : 0;
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(root.isValid());
        writeRecorder();
        write(QStringLiteral("data/applications/recorder.desktop"),
              entry("Recorder", "handler %u", "NoDisplay=true\nMimeType=text/plain;inode/directory;\n"));
        write(QStringLiteral("config/mimeapps.list"),
              "[Default Applications]\ntext/plain=recorder.desktop\ninode/directory=recorder.desktop\n");
        qputenv("HOME", path(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_DIRS", path(QStringLiteral("sys")).toUtf8());
        qunsetenv("XDG_CURRENT_DESKTOP");
        qunsetenv("FLATPAK_ID");
    }

    void init()
    {
        QFile::remove(logPath());
        QDir(path(QStringLiteral("home"))).removeRecursively();
        for (const char *folder : {"Projects", "Downloads", "Documents"})
            QVERIFY(QDir().mkpath(home(QString::fromLatin1(folder))));
        m_support = std::make_unique<QTemporaryDir>();
    }

    void movedItemsOpenFromTheirNewPlace_data()
    {
        QTest::addColumn<QString>("item");
        QTest::addColumn<bool>("isFolder");
        QTest::addColumn<QString>("movedTo");
        QTest::addColumn<bool>("restart"); // moved while the program was not running
        for (const bool restart : {false, true}) {
            const char *when = restart ? ", before a start" : ", while running";
            QTest::addRow("renamed file%s", when) << "Projects/plan.txt" << false << "Projects/plan final.txt" << restart;
            QTest::addRow("renamed folder%s", when) << "Projects/Alpha" << true << "Projects/Beta" << restart;
            QTest::addRow("file moved into Documents%s", when)
                << "Downloads/notes.txt" << false << "Documents/notes.txt" << restart;
        }
    }
    void movedItemsOpenFromTheirNewPlace()
    {
        QFETCH(QString, item);
        QFETCH(bool, isFolder);
        QFETCH(QString, movedTo);
        QFETCH(bool, restart);
        if (isFolder)
            QVERIFY(QDir().mkpath(home(item)));
        else
            write(QStringLiteral("home/") + item, "text\n");
        writeLists(makeItem(QStringLiteral("Mine"), home(item), isFolder));

        RecordingStorePrompts prompts;
        auto store = std::make_unique<AppState>(m_support->path(), &m_services, &prompts);
        // The first start recorded the item's file.
        QVERIFY(itemOnDisk().bookmarkData.value().startsWith("WHBM2\n"));

        QVERIFY(QFile::rename(home(item), home(movedTo)));
        if (restart) {
            // A start only notes the gone path; the search waits until the launcher is up.
            store = std::make_unique<AppState>(m_support->path(), &m_services, &prompts);
            QCOMPARE(itemOnDisk().appPath, home(item));
            store->followMovedItems();
            QTRY_COMPARE(itemOnDisk().appPath, home(movedTo));
        }
        store->launch(store->lists()[0].items[0]);

        QTRY_COMPARE(logged(), QStringList{QStringLiteral("handler ") + home(movedTo)});
        QVERIFY(prompts.missingAsked.isEmpty());
        const AppItem saved = itemOnDisk();
        QCOMPARE(saved.appPath, home(movedTo));
        QCOMPARE(saved.name, QStringLiteral("Mine"));
        QCOMPARE(store->lists()[0].items[0], saved);
        // The record was made anew of the new path.
        const auto resolved = BookmarkRecord::resolve(saved.bookmarkData.value());
        QVERIFY(resolved);
        QCOMPARE(resolved->path, home(movedTo));
        QVERIFY(!resolved->isStale);
    }

    void goneItemsAsk_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("moved to the trash") << "trash";
        QTest::newRow("moved to another file system") << "other file system";
    }
    void goneItemsAsk()
    {
        QFETCH(QString, how);
        const QString file = home(QStringLiteral("Downloads/report.txt"));
        write(QStringLiteral("home/Downloads/report.txt"), "text\n");
        writeLists(makeItem(QStringLiteral("Report"), file, false));
        RecordingStorePrompts prompts;
        AppState store(m_support->path(), &m_services, &prompts);
        const QByteArray before = listsOnDisk();
        QVERIFY(itemOnDisk().bookmarkData.value().startsWith("WHBM2\n"));

        QTemporaryDir elsewhere(QStringLiteral("/dev/shm/wh-store-XXXXXX"));
        if (how == QLatin1String("trash")) {
            QVERIFY(QFile::moveToTrash(file));
            QVERIFY(QFile::exists(path(QStringLiteral("data/Trash/files/report.txt"))));
        } else {
            if (!elsewhere.isValid() || device(elsewhere.path()) == device(file))
                QSKIP("needs /dev/shm on another file system than the temporary folder");
            // The Documents folder is on that file system too, as a second disk would be.
            write(QStringLiteral("config/user-dirs.dirs"), "XDG_DOCUMENTS_DIR=\"" + elsewhere.path().toUtf8() + "\"\n");
            QVERIFY(QFile::rename(file, elsewhere.filePath(QStringLiteral("report.txt"))));
            QVERIFY(!QFile::exists(file));
        }

        store.launch(store.lists()[0].items[0]);
        QTRY_COMPARE(prompts.missingAsked, QStringList{QStringLiteral("Report")});
        // The search found nothing: for the rest of the run the item asks at once.
        store.launch(store.lists()[0].items[0]);
        QCOMPARE(prompts.missingAsked, (QStringList{QStringLiteral("Report"), QStringLiteral("Report")}));
        // A fixed time on purpose: it checks that nothing is started or written.
        QTest::qWait(300);
        QCOMPARE(logged(), QStringList());
        QCOMPARE(listsOnDisk(), before);
        QFile::remove(path(QStringLiteral("config/user-dirs.dirs")));
    }

    // A record of the first version (the URI alone) opens its file, and the next start
    // writes it anew with the file's identity, so the item follows later moves too.
    void recordsWrittenBeforeStillOpen()
    {
        const QString file = home(QStringLiteral("Projects/old.txt"));
        write(QStringLiteral("home/Projects/old.txt"), "text\n");
        AppItem item = makeItem(QStringLiteral("Old"), file, false);
        item.bookmarkData = "WHBM1\n" + QUrl::fromLocalFile(file).toEncoded();
        writeLists(item);

        RecordingStorePrompts prompts;
        AppState store(m_support->path(), &m_services, &prompts);
        store.launch(store.lists()[0].items[0]);
        QTRY_COMPARE(logged(), QStringList{QStringLiteral("handler ") + file});
        QVERIFY(prompts.missingAsked.isEmpty());
        QCOMPARE(itemOnDisk().appPath, file);
        QVERIFY(itemOnDisk().bookmarkData.value().startsWith("WHBM2\n"));

        QFile::remove(logPath());
        QVERIFY(QFile::rename(file, home(QStringLiteral("Projects/renamed.txt"))));
        store.launch(store.lists()[0].items[0]);
        QTRY_COMPARE(logged(), QStringList{QStringLiteral("handler ") + home(QStringLiteral("Projects/renamed.txt"))});
        QVERIFY(prompts.missingAsked.isEmpty());
    }
};

QTEST_GUILESS_MAIN(TestStoreMovedFiles)
#include "tst_store_moved_files.moc"
