#include "support/ProgramUnderTest.h"
#include "support/ShownWindows.h"

#include <QTest>

// The whole program on a real X display: start-up, one instance per user, showing the panel
// by starting the program again, and dismissing it.
class TestEndToEndStartup : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs the X display that scripts/test provides");
    }

    void startAgainTogglesThePanel()
    {
        ProgramUnderTest program;
        QVERIFY(program.isValid());
        QVERIFY2(program.start(), qPrintable(program.standardError()));
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());

        // Pointer in the middle of the (only) screen, then a second start shows the panel.
        const QRect screen = ProgramUnderTest::screenGeometry();
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()),
                                           QString::number(screen.center().y())}));
        QVERIFY(program.showLauncher());
        const QRect panel = ProgramUnderTest::visiblePanel();
        QCOMPARE(panel.size(), QSize(1067, 1067));
        QVERIFY2(qAbs(panel.center().x() - screen.center().x()) <= 1 && qAbs(panel.center().y() - screen.center().y()) <= 1,
                 qPrintable(QStringLiteral("panel at %1,%2").arg(panel.x()).arg(panel.y())));
        QVERIFY(program.isRunning());

        // Drawn, and cut to the ring: the centre shows the panel, its corners what lies below.
        const QImage shot = ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/panel-shown.png"));
        QVERIFY(!shot.isNull());
        const QColor below = shot.pixelColor(panel.left() + 3, panel.top() + 3);
        QVERIFY2(shot.pixelColor(panel.center()) != below, "nothing drawn at the panel's centre");

        // Escape hides it.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visiblePanel().isEmpty(), ProgramUnderTest::eventTimeoutMs);

        // A third start shows it again, a fourth hides it.
        QCOMPARE(program.runAgain(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ProgramUnderTest::visiblePanel().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(program.runAgain(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visiblePanel().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(program.isRunning());
    }

    void firstStartAsksForTheLanguageOnce()
    {
        ProgramUnderTest program(true);
        QVERIFY(program.start());
        QRect window;
        QTRY_VERIFY_WITH_TIMEOUT(!(window = ProgramUnderTest::visibleOrdinaryWindow()).isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(QStringLiteral("Wrenhollow")), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/language-window.png"));
        // Continue is the default button.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visibleOrdinaryWindow().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(program.isRunning());

        // The next start of the same home does not ask again.
        program.stop();
        QVERIFY(program.start());
        QVERIFY(ProgramUnderTest::visibleOrdinaryWindow().isEmpty());
    }
};

QTEST_MAIN(TestEndToEndStartup)
#include "tst_e2e_startup.moc"
