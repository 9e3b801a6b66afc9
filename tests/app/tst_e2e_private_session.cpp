#include "support/ProgramUnderTest.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include <pwd.h>
#include <unistd.h>

// ./scripts/run on a machine without a display, its private session, while the same user's
// program already runs on another display and neither session names a runtime folder: the
// private session shows a launcher of its own and asks the other program for nothing.
class TestE2ePrivateSession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void privateSessionKeepsToItself()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        QTemporaryDir shared; // the temporary folder both sessions share, as /tmp
        QVERIFY(shared.isValid());

        // The other instance, on the test run's display, with the fallback runtime folder.
        ProgramUnderTest other;
        QVERIFY(other.isValid());
        other.setEnvironmentVariable(QStringLiteral("XDG_RUNTIME_DIR"), QString());
        other.setEnvironmentVariable(QStringLiteral("TMPDIR"), shared.path());
        other.setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"),
                                     QStringLiteral("unix:path=") + shared.filePath(QStringLiteral("no-bus")));
        QVERIFY(other.start());
        const QString user = QString::fromLocal8Bit(::getpwuid(::geteuid())->pw_name);
        QVERIFY(QFileInfo::exists(shared.filePath(QStringLiteral("runtime-%1/wrenhollow.socket").arg(user))));
        other.skipTrace();

        // The private session, as the script starts it, for a user of the same name.
        QTemporaryDir home;
        QVERIFY(ProgramUnderTest::writeFile(home.filePath(QStringLiteral("config/Wrenhollow/Wrenhollow.conf")),
                                            "[General]\nlanguageStepShown=true\nappLanguage=en\n"));
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR", "DBUS_SESSION_BUS_ADDRESS", "QT_QPA_PLATFORM"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("TMPDIR"), shared.path());
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
        env.insert(QStringLiteral("XDG_CACHE_HOME"), home.filePath(QStringLiteral("cache")));
        env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("wrenhollow.panel.debug=true"));
        env.insert(QStringLiteral("QT_FORCE_STDERR_LOGGING"), QStringLiteral("1"));
        const QString picture = home.filePath(QStringLiteral("launcher.png"));
        QProcess session;
        session.setProcessEnvironment(env);
        session.start(QStringLiteral("bash"),
                      {QStringLiteral("-c"), QStringLiteral("set -euo pipefail; source \"$1\"; run_private_session \"$2\" \"$3\""),
                       QStringLiteral("bash"), QDir::cleanPath(QStringLiteral(WH_FIXTURES "/../../../scripts/lib.sh")),
                       QStringLiteral(WH_BINARY), picture});
        QVERIFY(session.waitForStarted());
        // However the test ends, the session is ended as Ctrl+C ends it, with all it started.
        const auto stop = qScopeGuard([&session] {
            session.terminate();
            if (!session.waitForFinished(ProgramUnderTest::eventTimeoutMs))
                session.kill();
        });
        QByteArray said;
        QByteArray trace;
        const QDeadlineTimer deadline(ProgramUnderTest::eventTimeoutMs);
        while (!said.contains("a picture of it is in") && session.state() == QProcess::Running && !deadline.hasExpired()) {
            session.waitForReadyRead(100);
            said += session.readAllStandardOutput();
            trace += session.readAllStandardError();
        }
        trace += session.readAllStandardError();
        QVERIFY2(said.contains("a picture of it is in"), (said + trace).constData());

        // Its own launcher showed; the other program was asked for nothing.
        QVERIFY2(trace.contains("wrenhollow.panel: shown"), trace.constData());
        QCOMPARE(ProgramUnderTest::showHideSteps(other.traceSinceMark()), QStringList());
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());
        QVERIFY(!QImage(picture).isNull());

        QVERIFY(other.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestE2ePrivateSession)
#include "tst_e2e_private_session.moc"
