#include "support/ProgramUnderTest.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

// Where the lock and the request socket go when the session gives no usable runtime folder,
// as root and as an ordinary user in the same run: only into a private folder of the user's
// own, never into a shared one that another user could have prepared.
class TestE2eRuntimeFolder : public QObject
{
    Q_OBJECT
private:
    static constexpr uid_t kNobody = 65534;
    static constexpr gid_t kNogroup = 65534;
    QTemporaryDir m_base;

    struct Run
    {
        int exitCode = -1;
        QByteArray err;
    };

    static QString nameOf(uid_t uid) { return uid == 0 ? QStringLiteral("root") : QStringLiteral("nobody"); }
    static uid_t otherThan(uid_t uid) { return uid == 0 ? kNobody : 0; }

    static bool own(const QString &path, uid_t uid)
    {
        return ::lchown(QFile::encodeName(path).constData(), uid, uid == 0 ? 0 : kNogroup) == 0;
    }
    static bool makeFolder(const QString &path, uid_t owner, mode_t mode)
    {
        return QDir().mkpath(path) && own(path, owner) && ::chmod(QFile::encodeName(path).constData(), mode) == 0;
    }
    static QString modeOf(const QString &path)
    {
        struct stat st {};
        if (::lstat(QFile::encodeName(path).constData(), &st) != 0)
            return QStringLiteral("missing");
        return QString::number(st.st_mode & 07777, 8) + QLatin1Char(':') + QString::number(st.st_uid);
    }

    // A folder for one case that both users can reach, with a home for `uid` and a shared
    // temporary folder (mode 1777, like /tmp), the program's working folder.
    QString caseFolder(uid_t uid)
    {
        const QString dir = m_base.filePath(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-')));
        if (!makeFolder(dir, 0, 0755) || !makeFolder(dir + QStringLiteral("/home"), uid, 0700)
            || !makeFolder(dir + QStringLiteral("/shared"), 0, 01777))
            return {};
        return dir;
    }

    // The program as `uid`, without a display, in `dir`'s home, with the shared folder as its
    // temporary folder and working folder.
    Run run(uid_t uid, const QString &dir, const QString &runtime, const QStringList &arguments)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "DBUS_SESSION_BUS_ADDRESS",
                                 "XDG_RUNTIME_DIR"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), dir + QStringLiteral("/home"));
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), dir + QStringLiteral("/home/config"));
        env.insert(QStringLiteral("TMPDIR"), dir + QStringLiteral("/shared"));
        if (!runtime.isEmpty())
            env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime);
        QProcess process;
        process.setProcessEnvironment(env);
        process.setWorkingDirectory(dir + QStringLiteral("/shared"));
        if (uid == 0) {
            process.start(QStringLiteral(WH_BINARY), arguments);
        } else {
            process.start(QStringLiteral("setpriv"), QStringList{QStringLiteral("--reuid=%1").arg(uid),
                                                                 QStringLiteral("--regid=%1").arg(kNogroup),
                                                                 QStringLiteral("--clear-groups"),
                                                                 QStringLiteral(WH_BINARY)}
                                                         + arguments);
        }
        Run result;
        if (!process.waitForFinished(ProgramUnderTest::eventTimeoutMs)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
        result.err = process.readAllStandardError();
        return result;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (::geteuid() != 0)
            QSKIP("runs the program as root and as nobody: needs root");
        QVERIFY(m_base.isValid());
        QVERIFY(::chmod(QFile::encodeName(m_base.path()).constData(), 0755) == 0);
    }

    // The runtime folder Qt would fall back on is someone else's, prepared in advance, or no
    // private folder: the start refuses in one line, and leaves nothing in the shared folder
    // where it runs (before, the lock and socket went into the working folder, where the other
    // user could take the lock first or listen on the socket).
    void unusableFallbackIsRefused_data()
    {
        QTest::addColumn<uint>("uid");
        QTest::addColumn<QString>("prepared"); // what is in <temp>/runtime-<user> beforehand
        QTest::addColumn<QString>("said");
        for (const uid_t uid : {uid_t(0), kNobody}) {
            const QByteArray user = nameOf(uid).toLatin1();
            QTest::newRow(user + " other user's folder") << uint(uid) << "other" << "belongs to another user";
            QTest::newRow(user + " link to a folder") << uint(uid) << "link" << "is not a folder";
            QTest::newRow(user + " open to others") << uint(uid) << "open" << "is not private";
        }
    }
    void unusableFallbackIsRefused()
    {
        QFETCH(uint, uid);
        QFETCH(QString, prepared);
        QFETCH(QString, said);
        const QString dir = caseFolder(uid);
        QVERIFY(!dir.isEmpty());
        const QString fallback = dir + QStringLiteral("/shared/runtime-") + nameOf(uid);
        if (prepared == QLatin1String("other")) {
            QVERIFY(makeFolder(fallback, otherThan(uid), 0700));
        } else if (prepared == QLatin1String("link")) {
            QVERIFY(makeFolder(dir + QStringLiteral("/shared/elsewhere"), uid, 0700));
            QVERIFY(QFile::link(dir + QStringLiteral("/shared/elsewhere"), fallback));
            QVERIFY(own(fallback, uid));
        } else {
            QVERIFY(makeFolder(fallback, uid, 0755));
        }
        const QStringList before = QDir(dir + QStringLiteral("/shared")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System);
        // The runtime folder the session names is someone else's too: nothing usable at all.
        const QString sessionFolder = dir + QStringLiteral("/session");
        QVERIFY(makeFolder(sessionFolder, otherThan(uid), 0700));

        for (const QStringList &arguments : {QStringList{}, QStringList{QStringLiteral("--quit")}}) {
            const Run result = run(uid, dir, sessionFolder, arguments);
            QCOMPARE(result.exitCode, 1);
            QCOMPARE(result.err.count('\n'), 1);
            QVERIFY2(result.err.startsWith("[Wrenhollow] No private runtime folder") && result.err.contains(said.toUtf8())
                         && result.err.contains(fallback.toUtf8()),
                     result.err.constData());
        }
        QCOMPARE(QDir(dir + QStringLiteral("/shared")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), before);
        QCOMPARE(QDir(sessionFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
        if (prepared != QLatin1String("other"))
            QCOMPARE(QDir(fallback).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    }

    // With no runtime folder from the session (none, or one that is not the user's), the
    // fallback is made private and holds the lock.
    void fallbackIsMadePrivate_data()
    {
        QTest::addColumn<uint>("uid");
        QTest::addColumn<bool>("otherSessionFolder");
        for (const uid_t uid : {uid_t(0), kNobody}) {
            const QByteArray user = nameOf(uid).toLatin1();
            QTest::newRow(user + " no session folder") << uint(uid) << false;
            QTest::newRow(user + " session folder of another user") << uint(uid) << true;
        }
    }
    void fallbackIsMadePrivate()
    {
        QFETCH(uint, uid);
        QFETCH(bool, otherSessionFolder);
        const QString dir = caseFolder(uid);
        QVERIFY(!dir.isEmpty());
        const QString sessionFolder = otherSessionFolder ? dir + QStringLiteral("/session") : QString();
        if (otherSessionFolder)
            QVERIFY(makeFolder(sessionFolder, otherThan(uid), 0700));
        const Run result = run(uid, dir, sessionFolder, {QStringLiteral("--quit")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.err, QByteArray());
        const QString fallback = dir + QStringLiteral("/shared/runtime-") + nameOf(uid);
        QCOMPARE(modeOf(fallback), QStringLiteral("700:%1").arg(uid));
        QCOMPARE(modeOf(fallback + QStringLiteral("/wrenhollow.lock")), QStringLiteral("600:%1").arg(uid));
        QCOMPARE(QDir(dir + QStringLiteral("/shared")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System),
                 QStringList{QStringLiteral("runtime-") + nameOf(uid)});
        if (otherSessionFolder)
            QCOMPARE(QDir(sessionFolder).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::System), QStringList());
    }

    // A link in the lock's place is never followed: the file it points to keeps its bytes.
    void lockIsNeverALink_data()
    {
        QTest::addColumn<uint>("uid");
        for (const uid_t uid : {uid_t(0), kNobody})
            QTest::newRow(nameOf(uid).toLatin1()) << uint(uid);
    }
    void lockIsNeverALink()
    {
        QFETCH(uint, uid);
        const QString dir = caseFolder(uid);
        QVERIFY(!dir.isEmpty());
        const QString runtime = dir + QStringLiteral("/home/runtime");
        QVERIFY(makeFolder(runtime, uid, 0700));
        const QString target = dir + QStringLiteral("/home/notes.txt");
        {
            QFile file(target);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write("keep these words\n");
        }
        QVERIFY(own(target, uid));
        QVERIFY(QFile::link(target, runtime + QStringLiteral("/wrenhollow.lock")));
        QVERIFY(own(runtime + QStringLiteral("/wrenhollow.lock"), uid));
        const Run result = run(uid, dir, runtime, {QStringLiteral("--quit")});
        QCOMPARE(result.exitCode, 1);
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY2(result.err.startsWith("[Wrenhollow] The lock ") && result.err.contains("is a link"), result.err.constData());
        QFile file(target);
        QVERIFY(file.open(QIODevice::ReadOnly));
        QCOMPARE(file.readAll(), QByteArray("keep these words\n"));
    }

    // In use, as the dropped user with no runtime folder from the session: the program starts,
    // a later start finds it through the private fallback and hands it the launcher.
    void droppedUserRunsWithTheFallback()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        ProgramUnderTest program;
        QVERIFY(program.isValid());
        const QString home = program.homePath();
        QVERIFY(::chmod(QFile::encodeName(home).constData(), 0755) == 0);
        QCOMPARE(ProgramUnderTest::run(QStringLiteral("chown"), {QStringLiteral("-R"), QStringLiteral("nobody:nogroup"), home}),
                 QString());
        const QString shared = home + QStringLiteral("/shared");
        QVERIFY(makeFolder(shared, 0, 01777));
        const QString wrapper = home + QStringLiteral("/as-nobody");
        QVERIFY(ProgramUnderTest::writeFile(wrapper, QByteArrayLiteral("#!/bin/sh\nexec setpriv --reuid=65534 --regid=65534 --clear-groups ")
                                                          + QByteArrayLiteral(WH_BINARY) + QByteArrayLiteral(" \"$@\"\n")));
        QVERIFY(QFile::setPermissions(wrapper, QFileDevice::ReadOwner | QFileDevice::ExeOwner | QFileDevice::ReadOther
                                                   | QFileDevice::ExeOther));
        program.setProgram(wrapper);
        program.setEnvironmentVariable(QStringLiteral("XDG_RUNTIME_DIR"), QString());
        program.setEnvironmentVariable(QStringLiteral("TMPDIR"), shared);
        // No session bus: else one would be started for this user on the display, and outlive
        // the test with the services it brings up.
        program.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                       QStringLiteral("unix:path=") + home + QStringLiteral("/no-bus"));
        QVERIFY(program.start());
        QCOMPARE(modeOf(shared + QStringLiteral("/runtime-nobody")), QStringLiteral("700:65534"));
        QCOMPARE(modeOf(shared + QStringLiteral("/runtime-nobody/wrenhollow.socket")).section(QLatin1Char(':'), 1),
                 QStringLiteral("65534"));
        QCOMPARE(program.runAgain(), 0);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
        QCOMPARE(program.runAgainWith({QStringLiteral("--quit")}), 0);
        QVERIFY(program.waitForExit());
        QCOMPARE(program.exitCode(), 0);
    }
};

QTEST_GUILESS_MAIN(TestE2eRuntimeFolder)
#include "tst_e2e_runtime_folder.moc"
