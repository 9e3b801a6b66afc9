#include "common/LinkFixtures.h"
#include "support/UnprivilegedRun.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using LinkFixtures::Leads;

Q_DECLARE_METATYPE(Leads)

// The settings file as a start finds it: links to elsewhere, pipes and huge files in its
// place. The config folder is the test's own; each case starts as a new start would.
class TestSettingsFile : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;

    QString configDir() const { return m_root.path() + QStringLiteral("/config/Wrenhollow"); }
    QString settingsFile() const { return configDir() + QStringLiteral("/Wrenhollow.conf"); }
    QString scratch() const { return m_root.path() + QStringLiteral("/elsewhere"); }

    QStringList setAsideFiles() const
    {
        return QDir(configDir()).entryList({QStringLiteral("Wrenhollow-corrupt-*.conf")},
                                           QDir::AllEntries | QDir::System | QDir::Hidden);
    }

    static QByteArray readAll(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        qputenv("XDG_CONFIG_HOME", QFile::encodeName(m_root.path() + QStringLiteral("/config")));
    }

    void init()
    {
        QDir(configDir()).removeRecursively();
        QDir(scratch()).removeRecursively();
        QVERIFY(QDir().mkpath(configDir()));
    }

    void cleanup()
    {
        // Settings in memory from the case before do not reach the next one.
        QDir(configDir()).removeRecursively();
        Preferences::reopen();
        Preferences::takeNotice();
    }

    // A link that leads to a regular file is followed, read and written; any other link is
    // never read nor written through, the preferences live on in memory, and the user is told
    // once.
    void linkInPlaceOfTheFile_data()
    {
        QTest::addColumn<Leads>("leads");
        QTest::newRow("link to a regular file") << Leads::toRegularFile;
        QTest::newRow("link to a device node") << Leads::toDevice;
        QTest::newRow("link to a pipe") << Leads::toPipe;
        QTest::newRow("dangling link") << Leads::nowhere;
        QTest::newRow("link loop") << Leads::roundInALoop;
    }
    void linkInPlaceOfTheFile()
    {
        QFETCH(Leads, leads);
        const LinkFixtures::Made made = LinkFixtures::make(leads, settingsFile(), scratch(),
                                                           "[General]\nlauncherAppearance=dark\n");
        if (!made.skipReason.isEmpty())
            QSKIP(qPrintable(made.skipReason));
        const QString targetBefore = LinkFixtures::describe(made.target);
        const QString linkBefore = LinkFixtures::describe(settingsFile());
        QSignalSpy noticed(Preferences::notifier(), &PreferencesNotifier::noticeRaised);

        if (leads != Leads::toRegularFile)
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] .*Wrenhollow\\.conf does not lead to a regular file"));
        Preferences::reopen();
        const std::optional<QString> appearance = Preferences::stored(PreferenceKeys::launcherAppearance);
        Preferences::set(PreferenceKeys::launcherShortcut, "none");
        Preferences::set(PreferenceKeys::launcherSoundsEnabled, false);

        // Read and written, or kept for this run: the program works on either way.
        QCOMPARE(Preferences::get(PreferenceKeys::launcherShortcut), "none");
        QCOMPARE(Preferences::stored(PreferenceKeys::launcherSoundsEnabled), false);
        QCOMPARE(LinkFixtures::describe(settingsFile()), linkBefore);
        if (leads == Leads::toRegularFile) {
            QCOMPARE(appearance.value_or("(none)"), "dark");
            QVERIFY(QFileInfo(made.target).isFile());
            const QByteArray written = readAll(made.target);
            QVERIFY2(written.contains("launcherAppearance=dark") && written.contains("launcherShortcut=none"),
                     written.constData());
            QVERIFY(!Preferences::takeNotice());
        } else {
            QVERIFY(!appearance);
            QCOMPARE(LinkFixtures::describe(made.target), targetBefore);
            QCOMPARE(Preferences::takeNotice(),
                     SettingsNotice({SettingsNotice::Kind::notARegularFile, settingsFile()}));
            QVERIFY(!Preferences::takeNotice()); // once
        }
        QVERIFY(noticed.isEmpty()); // a start's notice waits to be taken
        QVERIFY(setAsideFiles().isEmpty());
    }

    // A start does not wait on a pipe nor read a huge file: it is moved aside whole, the user
    // is told where, and the settings start afresh in a new file.
    void unreadableFileIsMovedAside_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<qint64>("size");
        QTest::newRow("pipe") << "pipe" << qint64(0);
        QTest::newRow("just over the limit") << "file" << qint64(4 * 1024 * 1024 + 1);
        QTest::newRow("2 GB sparse file") << "file" << qint64(2) * 1024 * 1024 * 1024;
    }
    void unreadableFileIsMovedAside()
    {
        QFETCH(QString, kind);
        QFETCH(qint64, size);
        if (kind == "pipe") {
            QVERIFY(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600) == 0);
        } else {
            QFile big(settingsFile());
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.write("[General]\nlauncherAppearance=dark\n") > 0);
            QVERIFY(big.resize(size)); // sparse: cheap to make
        }
        const QString before = LinkFixtures::describe(settingsFile());

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^\\[Wrenhollow\\] .*Wrenhollow\\.conf unreadable .* moved aside to .*Wrenhollow-corrupt-\\d{8}-\\d{6}\\.conf$"));
        Preferences::reopen();
        QVERIFY(!Preferences::stored(PreferenceKeys::launcherAppearance));

        const QStringList kept = setAsideFiles();
        QCOMPARE(kept.size(), 1);
        const QString keptPath = configDir() + "/" + kept[0];
        QCOMPARE(LinkFixtures::describe(keptPath), before);
        QCOMPARE(Preferences::takeNotice(), SettingsNotice({SettingsNotice::Kind::setAside, keptPath}));

        Preferences::set(PreferenceKeys::launcherShortcut, "none");
        QVERIFY(readAll(settingsFile()).contains("launcherShortcut=none"));
        QCOMPARE(LinkFixtures::describe(keptPath), before);
        QVERIFY(!Preferences::takeNotice());
    }

    // Where the unusable file cannot be moved, it is never read nor written; the settings
    // live in memory.
    void unreadableFileThatCannotBeMovedIsLeftAsItIs()
    {
        if (::geteuid() == 0) {
            // Permissions do not stop root from moving it: the case runs again without its powers.
            const UnprivilegedRun run = runTestFunctionUnprivileged(QTest::currentTestFunction());
            QVERIFY2(run.passed, qPrintable(run.output));
            return;
        }
        QVERIFY(::mkfifo(QFile::encodeName(settingsFile()).constData(), 0600) == 0);
        QVERIFY(QFile::setPermissions(configDir(), QFileDevice::ReadOwner | QFileDevice::ExeOwner));

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("unreadable \\(not a regular file\\) and could not be moved aside"));
        Preferences::reopen();
        Preferences::set(PreferenceKeys::launcherShortcut, "none");
        QFile::setPermissions(configDir(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);

        QCOMPARE(Preferences::get(PreferenceKeys::launcherShortcut), "none");
        QCOMPARE(LinkFixtures::describe(settingsFile()), "pipe");
        QCOMPARE(Preferences::takeNotice(), SettingsNotice({SettingsNotice::Kind::leftAsItIs, settingsFile()}));
    }

    // A file that turns into a link to elsewhere while the program runs is not written
    // through either: what was read stays, and the user is told then.
    void fileTurnedIntoALinkElsewhereKeepsWhatWasRead()
    {
        QFile file(settingsFile());
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("[General]\nlauncherAppearance=dark\n");
        file.close();
        Preferences::reopen();
        QCOMPARE(Preferences::get(PreferenceKeys::launcherAppearance), "dark");

        QVERIFY(QFile::remove(settingsFile()));
        const LinkFixtures::Made made = LinkFixtures::make(Leads::toPipe, settingsFile(), scratch());
        QVERIFY2(made.skipReason.isEmpty(), qPrintable(made.skipReason));
        QSignalSpy noticed(Preferences::notifier(), &PreferencesNotifier::noticeRaised);

        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("does not lead to a regular file"));
        Preferences::set(PreferenceKeys::launcherShortcut, "none");
        QCOMPARE(noticed.size(), 1);
        QCOMPARE(Preferences::get(PreferenceKeys::launcherAppearance), "dark");
        QCOMPARE(Preferences::get(PreferenceKeys::launcherShortcut), "none");
        QCOMPARE(LinkFixtures::describe(made.target), "pipe");
        QCOMPARE(Preferences::takeNotice(),
                 SettingsNotice({SettingsNotice::Kind::notARegularFile, settingsFile()}));
        Preferences::set(PreferenceKeys::launcherShortcut, "optZ");
        QCOMPARE(noticed.size(), 1);
    }
};

QTEST_GUILESS_MAIN(TestSettingsFile)
#include "tst_settings_file.moc"
