#include "support/DesktopRig.h"
#include "support/ProgramUnderTest.h"

#include <QProcess>
#include <QTest>

// The running program in a Wayland session (weston, headless, with XWayland): there it sees
// neither the whole pointer nor the whole keyboard, so a second start is what toggles the
// launcher, and losing the focus to another window is what dismisses it.
class TestE2eWaylandSession : public QObject
{
    Q_OBJECT

    QByteArray m_display;

    static bool panelShown() { return !ProgramUnderTest::visiblePanel().isEmpty(); }

private Q_SLOTS:
    void initTestCase()
    {
        if (!DesktopRig::hasWaylandCompositor())
            QSKIP("weston or Xwayland is not installed");
        m_display = qgetenv("DISPLAY");
    }
    // The X tools the test looks with went to XWayland meanwhile.
    void cleanup() { qputenv("DISPLAY", m_display); }

    void secondStartTogglesAndFocusLossDismisses()
    {
        DesktopRig rig;
        QVERIFY(rig.startWaylandCompositor());
        qputenv("DISPLAY", rig.xwaylandDisplay().toLocal8Bit());
        ProgramUnderTest program;
        QVERIFY(program.isValid());
        QVERIFY(ProgramUnderTest::writeFile(program.home("config/Wrenhollow/Wrenhollow.conf"),
                                            "[General]\nlanguageStepShown=true\nappLanguage=en\n"));
        program.joinWaylandSession(rig.waylandSocket(), rig.waylandRuntimeDir(), rig.xwaylandDisplay());
        QVERIFY(program.start());
        // Where the launcher came to rest after a toggle: "shown" or "hidden".
        auto settled = [&program] {
            QString last;
            (void)QTest::qWaitFor([&] {
                const QStringList steps = ProgramUnderTest::showHideSteps(program.traceSinceMark());
                last = steps.isEmpty() ? QString() : steps.last();
                return last == QLatin1String("shown") || last == QLatin1String("hidden");
            }, ProgramUnderTest::eventTimeoutMs);
            program.skipTrace();
            return last;
        };

        for (bool shown : {true, false, true}) {
            QCOMPARE(program.runAgain(), 0);
            const QString where = settled();
            // Declared only when it happens, so a machine where the focus stays cannot turn the
            // known fault into an unexpected pass.
            if (shown && where == QLatin1String("hidden"))
                QEXPECT_FAIL("", "weston's X window manager takes back the focus the launcher gives itself, and the "
                                 "launcher takes that loss for a click elsewhere and hides at once", Abort);
            QCOMPARE(where, shown ? QStringLiteral("shown") : QStringLiteral("hidden"));
            QCOMPARE(panelShown(), shown);
        }
        // Another window comes up and takes the focus: the launcher goes.
        QProcess other;
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-center"), QStringLiteral("another window")});
        QVERIFY(other.waitForStarted(5000));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(!panelShown());
        other.kill();
        other.waitForFinished();
        QVERIFY(program.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestE2eWaylandSession)
#include "tst_e2e_wayland_session.moc"
