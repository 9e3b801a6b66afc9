/*
 * Builds a small set of XDG folders with desktop entries, points the environment at them and
 * checks what DesktopEntries and FileDisplay report. Lookup runs both ways, from an id to its file
 * and from a file back to its id, and names and icons are read from the file's path. The entries
 * are written once before the first test and not changed afterwards, so the tests can run in any
 * order. Rows hold paths relative to the temporary root, which path() completes.
 */
#include "platform/desktop/DesktopEntries.h"
#include "platform/desktop/FileDisplay.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Finding, naming and picturing installed applications, and naming files, through GIO
// against fixture XDG folders written here.
class TestDesktopEntries : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    void write(const QString &relative, const QByteArray &text)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Supplies the group header and the Type and Exec keys that GIO needs to load an application,
    // so callers pass only the keys that matter to their case. Several keys are joined with line
    // breaks.
    static QByteArray entry(const QByteArray &lines)
    {
        return "[Desktop Entry]\nType=Application\nExec=/bin/true\n" + lines + "\n";
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // This id also exists in the system folder below, under another name. The translated names
        // are UTF-8 bytes, as desktop files require, and names_data() expects the same Chinese
        // text as code points.
        write(QStringLiteral("data/applications/org.example.Editor.desktop"),
              entry("Name=Editor\nName[it]=Editor di testo\nName[zh_CN]=\xe7\xbc\x96\xe8\xbe\x91\xe5\x99\xa8\n"
                    "Icon=accessories-text-editor"));
        write(QStringLiteral("data/applications/org.example.Hidden.desktop"), entry("Name=Hidden\nHidden=true"));
        write(QStringLiteral("data/applications/org.example.NoDisplay.desktop"), entry("Name=Quiet\nNoDisplay=true"));
        // GIO does not load an entry whose TryExec program cannot be found. The next entry names
        // sh, which is looked up in PATH.
        write(QStringLiteral("data/applications/org.example.Missing.desktop"),
              entry("Name=Missing\nTryExec=/nonexistent/wrenhollow-program"));
        write(QStringLiteral("data/applications/org.example.Present.desktop"), entry("Name=Present\nTryExec=sh"));
        // An absolute path as the icon must come back as a file and not as a theme name. No
        // picture is written there, as the test compares only the path.
        write(QStringLiteral("data/applications/org.example.Picture.desktop"),
              entry("Name=Picture\nIcon=" + path(QStringLiteral("icons/picture.png")).toUtf8()));
        // A subfolder becomes part of the id, joined with a dash, so this one is
        // vendor-tool.desktop.
        write(QStringLiteral("data/applications/vendor/tool.desktop"), entry("Name=Vendor Tool"));
        write(QStringLiteral("sys/applications/org.example.Editor.desktop"), entry("Name=System Editor"));
        write(QStringLiteral("sys/applications/org.example.System.desktop"), entry("Name=System Only"));
        write(QStringLiteral("elsewhere/org.example.Stray.desktop"), entry("Name=Stray"));
        write(QStringLiteral("home/notes.txt"), "hello\n");
        // An ordinary file that only has the name of a macOS bundle.
        write(QStringLiteral("home/Safari.app"), "not a bundle\n");
        QDir().mkpath(path(QStringLiteral("home/My Folder")));

        // GLib reads the XDG folders once and keeps them, so these variables must be set before
        // the first GIO call in the process.
        qputenv("HOME", path(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
        // The real /usr/share stays on the search path, so applications installed on the machine
        // are visible too. An id that a row expects to be missing must therefore not exist there
        // either.
        qputenv("XDG_DATA_DIRS", (path(QStringLiteral("sys")) + QStringLiteral(":/usr/share")).toUtf8());
        // Makes Italian the session language, which the row with an empty language in names_data()
        // depends on.
        qputenv("LANGUAGE", "it");
        // GIO compares this variable with an entry's OnlyShowIn and NotShowIn keys. Without it,
        // results do not vary with the desktop the tests are run on.
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void fileForId_data()
    {
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("file"); // empty: not installed
        // Both folders have this id, and the one in XDG_DATA_HOME takes precedence over those in
        // XDG_DATA_DIRS.
        QTest::newRow("user entry") << "org.example.Editor.desktop" << "data/applications/org.example.Editor.desktop";
        QTest::newRow("system entry") << "org.example.System.desktop" << "sys/applications/org.example.System.desktop";
        QTest::newRow("in a vendor folder") << "vendor-tool.desktop" << "data/applications/vendor/tool.desktop";
        // NoDisplay only keeps an entry out of menus, so it still counts as installed.
        // Hidden=true, further down, means the entry is to be treated as deleted.
        QTest::newRow("not shown in menus") << "org.example.NoDisplay.desktop" << "data/applications/org.example.NoDisplay.desktop";
        QTest::newRow("TryExec found") << "org.example.Present.desktop" << "data/applications/org.example.Present.desktop";
        QTest::newRow("hidden") << "org.example.Hidden.desktop" << "";
        QTest::newRow("TryExec missing") << "org.example.Missing.desktop" << "";
        QTest::newRow("unknown") << "org.example.Nothing.desktop" << "";
        QTest::newRow("outside the applications folders") << "org.example.Stray.desktop" << "";
        QTest::newRow("macOS bundle identifier") << "com.apple.Safari" << "";
        QTest::newRow("empty") << "" << "";
        // An id is not a path: a file that exists must not be found by its absolute name.
        QTest::newRow("a path") << "/etc/passwd" << "";
    }
    void fileForId()
    {
        QFETCH(QString, id);
        QFETCH(QString, file);
        const auto found = DesktopEntries::fileForId(id);
        if (file.isEmpty()) {
            QVERIFY(!found);
        } else {
            QVERIFY(found);
            QCOMPARE(*found, path(file));
            // The way back must give the same id, so for the vendor entry the folder has to be
            // turned into the prefix again.
            QCOMPARE(DesktopEntries::idForFile(*found), id);
        }
    }

    void idForFile_data()
    {
        QTest::addColumn<QString>("file");
        // Its id leads to the user's Editor entry and not to this file, so the file has no id of
        // its own.
        QTest::newRow("shadowed by the user's entry") << "sys/applications/org.example.Editor.desktop";
        QTest::newRow("outside the applications folders") << "elsewhere/org.example.Stray.desktop";
        QTest::newRow("hidden") << "data/applications/org.example.Hidden.desktop";
        QTest::newRow("TryExec missing") << "data/applications/org.example.Missing.desktop";
        QTest::newRow("gone") << "data/applications/org.example.Gone.desktop";
        QTest::newRow("macOS bundle") << "home/Safari.app";
    }
    void idForFile()
    {
        QFETCH(QString, file);
        QVERIFY(DesktopEntries::idForFile(path(file)).isEmpty());
        // The name is empty as well, even where the file has a Name key, as the stray and hidden
        // entries do. Only an entry that counts as installed is named.
        QVERIFY(DesktopEntries::name(path(file)).isEmpty());
    }

    void names_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("name");
        const QString editor = QStringLiteral("data/applications/org.example.Editor.desktop");
        QTest::newRow("session language") << editor << "" << "Editor di testo";
        QTest::newRow("chosen language") << editor << "it" << "Editor di testo";
        // There is no Name[it_CH], so the lookup drops the country and uses Name[it].
        QTest::newRow("more specific chosen language") << editor << "it_CH" << "Editor di testo";
        QTest::newRow("Chinese") << editor << "zh_CN" << QStringLiteral("\u7f16\u8f91\u5668");
        // A chosen language without a translation falls back to the plain Name. It does not go on
        // to the session language, which would give "Editor di testo".
        QTest::newRow("no translation: plain Name") << editor << "de" << "Editor";
        QTest::newRow("only a plain Name") << "data/applications/vendor/tool.desktop" << "it" << "Vendor Tool";
    }
    void names()
    {
        QFETCH(QString, file);
        QFETCH(QString, language);
        QFETCH(QString, name);
        QCOMPARE(DesktopEntries::name(path(file), language), name);
    }

    void icons()
    {
        const auto themed = DesktopEntries::icon(path(QStringLiteral("data/applications/org.example.Editor.desktop")));
        // value(0) returns an empty string for an empty list, so a missing icon fails the
        // comparison instead of reading out of range.
        QCOMPARE(themed.themeNames.value(0), QStringLiteral("accessories-text-editor"));
        QVERIFY(themed.file.isEmpty());
        const auto file = DesktopEntries::icon(path(QStringLiteral("data/applications/org.example.Picture.desktop")));
        QCOMPARE(file.file, path(QStringLiteral("icons/picture.png")));
        // This entry has no Icon key, and the result is empty in both fields instead of holding a
        // default icon.
        const auto none = DesktopEntries::icon(path(QStringLiteral("data/applications/vendor/tool.desktop")));
        QVERIFY(none.themeNames.isEmpty() && none.file.isEmpty());
        const auto stray = DesktopEntries::icon(path(QStringLiteral("elsewhere/org.example.Stray.desktop")));
        QVERIFY(stray.themeNames.isEmpty() && stray.file.isEmpty());
    }

    void fileNames_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("name");
        QTest::newRow("file") << "home/notes.txt" << "notes.txt";
        QTest::newRow("folder") << "home/My Folder" << "My Folder";
        QTest::newRow("missing") << "home/gone.txt" << "";
    }
    void fileNames()
    {
        QFETCH(QString, file);
        QFETCH(QString, name);
        QCOMPARE(FileDisplay::displayName(path(file)), name);
        // Name and icons go together: an existing file or folder has both, and a missing one has
        // neither.
        QCOMPARE(FileDisplay::iconNames(path(file)).isEmpty(), name.isEmpty());
    }

    void folderIcon()
    {
        // GIO may offer several icon names for a folder, so the test looks for "folder" anywhere
        // in the list and does not rely on its position.
        QVERIFY(FileDisplay::iconNames(path(QStringLiteral("home/My Folder"))).contains(QStringLiteral("folder")));
    }
};

QTEST_GUILESS_MAIN(TestDesktopEntries)
#include "tst_desktop_entries.moc"
