/*
 * Checks the autostart entry in two ways: by starting it through GIO and seeing which program ran,
 * and by reading its text and the files on disk. Qt Test calls init() before each test function
 * and each data row, which gives XDG_CONFIG_HOME a new temporary folder, so an entry written by
 * one row is not there for the next. The link cases get their files from LinkFixtures and compare
 * descriptions of the link and its target taken before and after the install.
 */
#include "common/LinkFixtures.h"
#include "platform/session/AutostartEntry.h"

#include <QtTest>
#include <QTemporaryDir>

#include <gio/gdesktopappinfo.h>

// The autostart entry is read back and started by GIO, as a desktop's session starter does.
class TestAutostartEntry : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void init();
    void startsTheProgramWhateverItsPath_data();
    void startsTheProgramWhateverItsPath();
    void installReplacesAndRemoveDeletes();
    void linkInPlaceOfTheEntry_data();
    void linkInPlaceOfTheEntry();
    void runsInstalled();

private:
    // Replaced by init(), which deletes the previous folder with everything in it.
    std::unique_ptr<QTemporaryDir> m_home;
};

// Lets a QVariant carry the enum, as the "leads" column and its QFETCH need.
Q_DECLARE_METATYPE(LinkFixtures::Leads)

void TestAutostartEntry::init()
{
    m_home = std::make_unique<QTemporaryDir>();
    // Has to be set before the entry's path is asked for, or the tests would work on the
    // configuration of the user running them.
    qputenv("XDG_CONFIG_HOME", (m_home->path() + QStringLiteral("/config")).toUtf8());
}

void TestAutostartEntry::startsTheProgramWhateverItsPath_data()
{
    QTest::addColumn<QString>("folder");
    QTest::newRow("plain") << "bin";
    QTest::newRow("spaces") << "my programs";
    QTest::newRow("shell characters") << "a\"b $HOME `id` ; c";
    // The name holds a backslash followed by an n, not a line break. Backslashes are special both
    // in a key file's values and inside the quotes of Exec.
    QTest::newRow("backslashes") << "back\\slash \\n";
    QTest::newRow("quote") << "it's";
}

void TestAutostartEntry::startsTheProgramWhateverItsPath()
{
    QFETCH(QString, folder);
    const QString dir = m_home->path() + QLatin1Char('/') + folder;
    QVERIFY(QDir().mkpath(dir));
    const QString program = dir + QStringLiteral("/wrenhollow");
    {
        // The inner scope closes the file before it is started: that flushes the script, and Linux
        // refuses to execute a file still open for writing.
        QFile script(program);
        QVERIFY(script.open(QIODevice::WriteOnly));
        // The script records the path it was started by. It writes to ran.part and renames that to
        // ran, so once ran exists its text is complete.
        script.write("#!/bin/sh\nd=$(dirname \"$0\")\nprintf '%s' \"$0\" > \"$d/ran.part\" && mv \"$d/ran.part\" \"$d/ran\"\n");
    }
    QFile::setPermissions(program, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);

    QVERIFY(AutostartEntry::install(program));
    QVERIFY(AutostartEntry::isInstalled());
    QVERIFY(AutostartEntry::path().startsWith(m_home->path() + QStringLiteral("/config/autostart/")));

    GDesktopAppInfo *info = g_desktop_app_info_new_from_filename(QFile::encodeName(AutostartEntry::path()).constData());
    QVERIFY(info);
    GError *error = nullptr;
    const bool launched = g_app_info_launch(G_APP_INFO(info), nullptr, nullptr, &error);
    // Released before the check below, because a failing QVERIFY2 returns from the function at
    // once.
    g_object_unref(info);
    QVERIFY2(launched, error ? error->message : "");

    QFile ran(dir + QStringLiteral("/ran"));
    // The launch returns once the process is started, not when it has finished, so the result is
    // waited for.
    QTRY_VERIFY(ran.exists());
    QVERIFY(ran.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(ran.readAll()), program);
}

void TestAutostartEntry::installReplacesAndRemoveDeletes()
{
    QVERIFY(!AutostartEntry::isInstalled());
    QVERIFY(AutostartEntry::remove()); // nothing there is not a failure
    QVERIFY(AutostartEntry::install(QStringLiteral("/usr/bin/old")));
    QVERIFY(AutostartEntry::install(QStringLiteral("/usr/bin/new")));
    QFile file(AutostartEntry::path());
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString text = QString::fromUtf8(file.readAll());
    // The path is quoted even though nothing in it needs quoting.
    QVERIFY(text.contains(QStringLiteral("Exec=\"/usr/bin/new\"\n")));
    QVERIFY(!text.contains(QStringLiteral("old")));
    // "%" starts a field code and is doubled (GIO itself refuses such a path, so this is
    // checked on the text).
    QCOMPARE(AutostartEntry::execLine(QStringLiteral("/opt/100%/wrenhollow")),
             QStringLiteral("\"/opt/100%%/wrenhollow\""));
    QVERIFY(AutostartEntry::remove());
    QVERIFY(!AutostartEntry::isInstalled());
}

// An entry kept as a link to a regular file is written there; a link to anything else is
// never written through, and the install fails.
void TestAutostartEntry::linkInPlaceOfTheEntry_data()
{
    QTest::addColumn<LinkFixtures::Leads>("leads");
    QTest::newRow("link to a regular file") << LinkFixtures::Leads::toRegularFile;
    QTest::newRow("link to a device node") << LinkFixtures::Leads::toDevice;
    QTest::newRow("link to a pipe") << LinkFixtures::Leads::toPipe;
    QTest::newRow("dangling link") << LinkFixtures::Leads::nowhere;
    QTest::newRow("link loop") << LinkFixtures::Leads::roundInALoop;
}

void TestAutostartEntry::linkInPlaceOfTheEntry()
{
    QFETCH(LinkFixtures::Leads, leads);
    const LinkFixtures::Made made =
        LinkFixtures::make(leads, AutostartEntry::path(), m_home->path() + QStringLiteral("/elsewhere"), "old");
    if (!made.skipReason.isEmpty())
        QSKIP(qPrintable(made.skipReason));
    // Both descriptions are taken after the fixture is made and before the install, so a later
    // difference comes from the install.
    const QString linkBefore = LinkFixtures::describe(AutostartEntry::path());
    const QString targetBefore = LinkFixtures::describe(made.target);
    const bool regular = leads == LinkFixtures::Leads::toRegularFile;

    QCOMPARE(AutostartEntry::install(QStringLiteral("/usr/bin/wrenhollow")), regular);
    // Holds for every kind of link, the successful one included: renaming a new file over the path
    // would leave a regular file where the link was.
    QCOMPARE(LinkFixtures::describe(AutostartEntry::path()), linkBefore);
    if (regular) {
        QFile target(made.target);
        QVERIFY(target.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(target.readAll()), AutostartEntry::entryText(QStringLiteral("/usr/bin/wrenhollow")));
    } else {
        QCOMPARE(LinkFixtures::describe(made.target), targetBefore);
    }
}

void TestAutostartEntry::runsInstalled()
{
    const QString prefix = m_home->path() + QStringLiteral("/prefix");
    QVERIFY(QDir().mkpath(prefix + QStringLiteral("/bin")));
    // "prefix-other" starts with the same letters as "prefix", so a plain string comparison
    // without the separator would wrongly count it as inside.
    QVERIFY(QDir().mkpath(m_home->path() + QStringLiteral("/prefix-other/bin")));
    // Opening for writing creates an empty file; the temporary QFile closes it at the end of the
    // statement.
    QFile(prefix + QStringLiteral("/bin/wrenhollow")).open(QIODevice::WriteOnly);
    QFile(m_home->path() + QStringLiteral("/prefix-other/bin/wrenhollow")).open(QIODevice::WriteOnly);

    QVERIFY(AutostartEntry::runsInstalled(prefix + QStringLiteral("/bin/wrenhollow"), prefix));
    QVERIFY(!AutostartEntry::runsInstalled(m_home->path() + QStringLiteral("/prefix-other/bin/wrenhollow"), prefix));
    // This program lies outside the prefix and still counts, so being under the prefix is not the
    // only ground for a yes.
    QVERIFY(AutostartEntry::runsInstalled(QStringLiteral("/usr/bin/env"), prefix));
    QVERIFY(!AutostartEntry::runsInstalled(m_home->path() + QStringLiteral("/missing"), prefix));
}

QTEST_GUILESS_MAIN(TestAutostartEntry)
#include "tst_autostartentry.moc"
