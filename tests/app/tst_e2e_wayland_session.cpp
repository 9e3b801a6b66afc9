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
        QTest::qWait(1000);

        for (bool shown : {true, false, true}) {
            QCOMPARE(program.runAgain(), 0);
            QTRY_COMPARE_WITH_TIMEOUT(panelShown(), shown, 5000);
            QTest::qWait(700); // the fade
        }
        // Another window comes up and takes the focus: the launcher goes.
        QProcess other;
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-center"), QStringLiteral("another window")});
        QVERIFY(other.waitForStarted(5000));
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), 5000);
        other.kill();
        other.waitForFinished();
        QVERIFY(program.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestE2eWaylandSession)
#include "tst_e2e_wayland_session.moc"
