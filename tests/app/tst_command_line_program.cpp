/*
 * Runs the built program as a child process without a display and checks its exit code and the
 * exact text it writes. run() does the work for all the tests: it prepares an environment cut off
 * from the desktop, waits for the end and returns a Run with the result. The exit codes checked
 * are 1 for a missing display, 2 for wrong arguments, and 0 for --help and --quit.
 */
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// The program as started from a terminal: its options, and a machine without a display.
class TestCommandLineProgram : public QObject
{
    Q_OBJECT
private:
    // One folder for the whole test object, so the runs share it.
    QTemporaryDir m_home;

    struct Run
    {
        // The starting values are those of a failed run, so a program that had to be killed fails
        // the checks for exit code and normal exit.
        int exitCode = -1;
        QProcess::ExitStatus status = QProcess::CrashExit;
        QByteArray out;
        QByteArray err;
    };

    // Runs the program with no display in a private home, so nothing it starts can show.
    Run run(const QStringList &arguments, const QStringList &setVariables = {})
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_SESSION_TYPE",
                                 "DBUS_SESSION_BUS_ADDRESS"})
            env.remove(QString::fromLatin1(name));
        env.insert(QStringLiteral("HOME"), m_home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), m_home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), m_home.path());
        // Applied after the removals, so a row can put back a variable taken out above. The text
        // is split at the first "=": "DISPLAY=:4999" sets DISPLAY to ":4999".
        for (const QString &assignment : setVariables)
            env.insert(assignment.section(QLatin1Char('='), 0, 0), assignment.section(QLatin1Char('='), 1));
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(WH_BINARY), arguments);
        Run result;
        if (!process.waitForFinished(60000)) {
            process.kill();
            process.waitForFinished();
            return result;
        }
        result.exitCode = process.exitCode();
        result.status = process.exitStatus();
        result.out = process.readAllStandardOutput();
        result.err = process.readAllStandardError();
        return result;
    }

private Q_SLOTS:
    void noDisplayIsOneClearLine_data()
    {
        QTest::addColumn<QStringList>("variables");
        QTest::newRow("nothing set") << QStringList{};
        QTest::newRow("X server that is not there") << QStringList{"DISPLAY=:4999"};
        QTest::newRow("xcb asked for, no DISPLAY") << QStringList{"QT_QPA_PLATFORM=xcb"};
    }
    void noDisplayIsOneClearLine()
    {
        QFETCH(QStringList, variables);
        const Run result = run({}, variables);
        QCOMPARE(result.status, QProcess::NormalExit);
        QCOMPARE(result.exitCode, 1);
        // A single newline means a single line, so extra output from Qt about its platform plugins
        // would fail the test too.
        QCOMPARE(result.err.count('\n'), 1);
        QVERIFY2(result.err.startsWith("[Wrenhollow] ") && result.err.contains("DISPLAY"), result.err.constData());
    }

    void unknownArgumentsGetTheUsage_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("unknown option") << QStringList{"--frobnicate"};
        // Both options are valid on their own; it is the combination that is refused.
        QTest::newRow("two options") << QStringList{"--settings", "--quit"};
        QTest::newRow("a file") << QStringList{"/etc/passwd"};
    }
    void unknownArgumentsGetTheUsage()
    {
        QFETCH(QStringList, arguments);
        const Run result = run(arguments);
        QCOMPARE(result.status, QProcess::NormalExit);
        QCOMPARE(result.exitCode, 2);
        QCOMPARE(result.err, QByteArray("Usage: wrenhollow [--toggle-tray | --settings | --quit]\n"));
        QVERIFY(result.out.isEmpty());
    }

    // Help that was asked for goes to standard output with exit code 0, whereas the same text
    // after a wrong argument goes to standard error with 2.
    void helpGoesToStandardOutput()
    {
        const Run result = run({QStringLiteral("--help")});
        QCOMPARE(result.exitCode, 0);
        QCOMPARE(result.out, QByteArray("Usage: wrenhollow [--toggle-tray | --settings | --quit]\n"));
    }

    void quitWithNothingRunningEndsQuietly()
    {
        const Run result = run({QStringLiteral("--quit")});
        QCOMPARE(result.status, QProcess::NormalExit);
        QCOMPARE(result.exitCode, 0);
        QVERIFY(result.err.isEmpty());
    }
};

// The guiless main creates no GUI application, so the test itself can run without a display as
// well.
QTEST_GUILESS_MAIN(TestCommandLineProgram)
#include "tst_command_line_program.moc"
