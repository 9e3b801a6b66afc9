/*
 * Launches real programs through DesktopLauncher and judges the outcome by its return values and
 * by the lines the started programs leave in a log. initTestCase lays out the fixture folders and
 * then redirects HOME and the XDG variables, which has to come before the first launcher call
 * because GLib keeps the folders it has once read. The log is deleted before each test row, so a
 * test can compare the whole log with one expected line or with none. Started programs run on
 * their own, so an expected line is polled for rather than read at once.
 */
#include "platform/desktop/DesktopLauncher.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include "support/RecordingDesktopFixture.h"

// Opening through GIO against fixture XDG folders: a default handler that records what it was
// asked to open, and installed and stray desktop entries that record being started.
class TestDesktopLauncher : public QObject, private RecordingDesktopFixture
{
    Q_OBJECT
private:
    QString m_log;

private Q_SLOTS:
    void initTestCase()
    {
        m_log = logPath();
        writeRecorder();
        // NoDisplay only keeps the entry out of menus; it can still be the default handler, unlike
        // an entry with Hidden=true, which counts as deleted.
        write(QStringLiteral("data/applications/recorder.desktop"),
              entry("Recorder", "handler %u",
                    "MimeType=x-scheme-handler/https;x-scheme-handler/mailto;text/plain;inode/directory;\nNoDisplay=true\n"));
        write(QStringLiteral("data/applications/org.example.Tool.desktop"), entry("Tool", "tool-started"));
        write(QStringLiteral("data/applications/kde/sub.desktop"), entry("Sub", "sub-started"));
        write(QStringLiteral("sys/applications/org.example.Tool.desktop"), entry("Shadowed", "shadowed-started"));
        write(QStringLiteral("elsewhere/org.example.Tool.desktop"), entry("Stray", "stray-started"));
        write(QStringLiteral("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/https=recorder.desktop\nx-scheme-handler/mailto=recorder.desktop\n"
              "text/plain=recorder.desktop\ninode/directory=recorder.desktop\n");
        write(QStringLiteral("home/notes.txt"), "hello\n");
        QDir().mkpath(path(QStringLiteral("home/My Folder")));

        qputenv("HOME", path(QStringLiteral("home")).toUtf8());
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
        // sys stands before /usr/share, so fixture entries win over the machine's own, while the
        // system's MIME data stays reachable.
        qputenv("XDG_DATA_DIRS", (path(QStringLiteral("sys")) + QStringLiteral(":/usr/share")).toUtf8());
        // GIO prefers a mimeapps.list specific to the current desktop; without this variable the
        // plain one written above decides.
        qunsetenv("XDG_CURRENT_DESKTOP");
    }

    void init() { QFile::remove(m_log); }

    void opensWithTheDefaultHandler_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("expected");
        QTest::newRow("link") << "https://example.org/a?b=c" << "handler https://example.org/a?b=c";
        QTest::newRow("mail") << "mailto:someone@example.org" << "handler mailto:someone@example.org";
        QTest::newRow("file") << "home/notes.txt" << "handler " + path(QStringLiteral("home/notes.txt"));
        QTest::newRow("folder with a space") << "home/My Folder" << "handler " + path(QStringLiteral("home/My Folder"));
    }
    void opensWithTheDefaultHandler()
    {
        QFETCH(QString, target);
        QFETCH(QString, expected);
        const bool ok = target.contains(QLatin1Char(':')) ? DesktopLauncher::openUrl(QUrl(target))
                                                          : DesktopLauncher::openFile(path(target));
        QVERIFY(ok);
        QTRY_COMPARE(logged(), QStringList{expected});
    }

    void missingFileIsNotOpened()
    {
        QVERIFY(!DesktopLauncher::openFile(path(QStringLiteral("home/gone.txt"))));
        QVERIFY(!DesktopLauncher::openUrl(QUrl()));
    }

    void startsInstalledApplications_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("id");
        QTest::addColumn<QString>("expected");
        QTest::newRow("installed") << "data/applications/org.example.Tool.desktop" << "org.example.Tool.desktop" << "tool-started";
        // A sub-folder becomes part of the desktop ID with a dash for the slash: kde/sub.desktop
        // is kde-sub.desktop.
        QTest::newRow("in a sub-folder") << "data/applications/kde/sub.desktop" << "kde-sub.desktop" << "sub-started";
    }
    void startsInstalledApplications()
    {
        QFETCH(QString, file);
        QFETCH(QString, id);
        QFETCH(QString, expected);
        // Checked before the start, so that a wrong ID lookup shows up apart from a failed launch.
        QCOMPARE(DesktopLauncher::installedDesktopId(path(file)), id);
        QVERIFY(DesktopLauncher::openApplication(path(file)));
        QTRY_COMPARE(logged(), QStringList{expected});
    }

    void neverRunsOtherDesktopFiles_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("outside the applications folders") << "elsewhere/org.example.Tool.desktop";
        // Both files have the ID org.example.Tool.desktop, and XDG_DATA_HOME ranks above
        // XDG_DATA_DIRS, so the ID belongs to the copy under data.
        QTest::newRow("shadowed by the user's own entry") << "sys/applications/org.example.Tool.desktop";
        QTest::newRow("not a desktop file") << "record.sh";
        QTest::newRow("missing") << "data/applications/gone.desktop";
    }
    void neverRunsOtherDesktopFiles()
    {
        QFETCH(QString, file);
        QVERIFY(DesktopLauncher::installedDesktopId(path(file)).isEmpty());
        QVERIFY(!DesktopLauncher::openApplication(path(file)));
        // A fixed time on purpose: it checks that nothing is started.
        QTest::qWait(200);
        QCOMPARE(logged(), QStringList{});
    }
};

QTEST_GUILESS_MAIN(TestDesktopLauncher)
#include "tst_desktop_launcher.moc"
