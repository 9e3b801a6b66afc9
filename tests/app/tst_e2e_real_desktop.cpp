#include "common/PrivateSessionBus.h"
#include "common/SettledPicture.h"
#include "support/DesktopRig.h"
#include "support/OtherProgramWindow.h"
#include "support/ProgramUnderTest.h"
#include "support/ScreenReadback.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"

#include "platform/x11/XcbRoundTrip.h"

#include <QDir>
#include <QTest>

#include <cmath>
#include <cstdlib>

#include <xcb/xcb.h>

// The running program on a desktop made of real parts: an XEmbed tray host (tint2), a
// compositor (picom) that comes and goes while the program runs, and no tray host at all.
class TestE2eRealDesktop : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopRig> rig;
    std::unique_ptr<ProgramUnderTest> program;

    static QString shotPath(const QString &name) { return QDir::temp().filePath("wrenhollow-e2e-desktop/" + name); }
    static inline const QString settingsTitle = QStringLiteral("Wrenhollow — Settings");

    // Whether the panel is cut to a shape (the ring's disc) rather than a whole square.
    static bool panelCut()
    {
        return !ProgramUnderTest::run("xwininfo", {"-shape", "-id", QString::number(ShownWindows::panel())})
                    .contains("No window shape defined");
    }

    // The panel window's colour depth: 32 with an alpha channel, 24 without.
    static int panelDepth()
    {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        xcb_get_geometry_reply_t *g = xcb_get_geometry_reply(c, xcb_get_geometry(c, ShownWindows::panel()), nullptr);
        const int depth = g ? g->depth : -1;
        std::free(g);
        xcb_disconnect(c);
        return depth;
    }

    void startProgram()
    {
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        QVERIFY(ProgramUnderTest::writeFile(program->home("config/Wrenhollow/Wrenhollow.conf"),
                                            "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\n"));
        QVERIFY(program->start());
    }

    void toggleWithSecondStart(bool shownAfter)
    {
        QCOMPARE(program->runAgain(), 0);
        QVERIFY(program->waitForTrace(shownAfter ? "wrenhollow.panel: shown" : "wrenhollow.panel: hidden"));
        QCOMPARE(panelShown(), shownAfter);
    }

    // A plain red window filling the screen under everything, so what shows through the
    // launcher can be told from the launcher itself.
    struct Backdrop
    {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        Backdrop()
        {
            xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
            const xcb_window_t w = xcb_generate_id(c);
            const uint32_t values[] = {0xff0000, 1};
            xcb_create_window(c, XCB_COPY_FROM_PARENT, w, screen->root, 0, 0, screen->width_in_pixels,
                              screen->height_in_pixels, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual,
                              XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
            xcb_map_window(c, w);
            const uint32_t below[] = {XCB_STACK_MODE_BELOW};
            xcb_configure_window(c, w, XCB_CONFIG_WINDOW_STACK_MODE, below);
            xcbRoundTrip(c);
        }
        ~Backdrop() { xcb_disconnect(c); }
    };

    // How much of the red backdrop shows through the middle of the ring's band.
    static int redThroughRing(const QString &shot)
    {
        const QImage image = ProgramUnderTest::screenshot(shotPath(shot));
        const QRect panel = ProgramUnderTest::visiblePanel();
        // Between the centre's hole and the tiles' ring: the translucent disc itself.
        const QColor c(image.pixel(panel.center() + QPoint(0, 120)));
        return c.red() - std::max(c.green(), c.blue());
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const char *why = DesktopRig::whyNoDesktop())
            QSKIP(why);
        QDir(shotPath(QString())).removeRecursively();
    }

    void init()
    {
        rig = std::make_unique<DesktopRig>();
        QVERIFY(rig->startWindowManager());
    }

    void cleanup()
    {
        program.reset();
        rig.reset();
    }

    // The icon docks in the tray; a click on it right after a click elsewhere dismissed the
    // launcher opens it again.
    void trayClickRightAfterDismissingElsewhere()
    {
        if (!DesktopRig::hasTrayHost())
            QSKIP("tint2 is not installed");
        QVERIFY(rig->startTrayHost());
        startProgram();
        QRect tray;
        QTRY_VERIFY_WITH_TIMEOUT(!(tray = DesktopRig::trayIcon()).isEmpty(), 10000);
        settledPicture([&] { return ScreenReadback::grab(tray); }); // drawn in the tray, for the picture
        const QPoint icon = tray.center();
        ProgramUnderTest::screenshot(shotPath("tray-docked.png"));

        clickAt(icon);
        QVERIFY(program->waitForTrace("wrenhollow.panel: shown"));
        ProgramUnderTest::screenshot(shotPath("tray-opened.png"));
        // A click on the icon while it shows closes it, as any toggle.
        clickAt(icon);
        QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        QVERIFY(!panelShown());

        for (int round = 0; round < 2; ++round) {
            clickAt(icon);
            QVERIFY(program->waitForTrace("wrenhollow.panel: shown"));
            clickAt(QPoint(30, 500));
            QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
            // At once, well within a second of the dismissal.
            clickAt(icon);
            QVERIFY(program->waitForTrace("wrenhollow.panel: shown"));
            ProgramUnderTest::screenshot(shotPath(QStringLiteral("tray-reopened-%1.png").arg(round)));
            clickAt(icon);
            QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        }
        QVERIFY(program->isRunning());
    }

    // Settings chosen from the tray icon's menu comes up with the keyboard, taken from the
    // window of another program that had it; the menu is ours, opened by a right click.
    void traySettingsTakesTheKeyboard()
    {
        if (!DesktopRig::hasTrayHost())
            QSKIP("tint2 is not installed");
        QVERIFY(rig->startTrayHost());
        // A session bus with no tray watcher on it: the icon docks in tint2, and no session bus
        // is started for the display that would outlive the test.
        PrivateSessionBus bus;
        QVERIFY(bus.start());
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(ProgramUnderTest::writeFile(program->home("config/Wrenhollow/Wrenhollow.conf"),
                                            "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\n"));
        program->setEnvironmentVariable(QStringLiteral("DBUS_SESSION_BUS_ADDRESS"), bus.address());
        QVERIFY(program->start());
        QRect tray;
        QTRY_VERIFY_WITH_TIMEOUT(!(tray = DesktopRig::trayIcon()).isEmpty(), ProgramUnderTest::eventTimeoutMs);
        OtherProgramWindow other;
        QVERIFY(other.showWithFocus());

        for (int round = 0; round < 2; ++round) {
            program->skipTrace();
            clickAt(tray.center(), QStringLiteral("3"));
            if (!program->waitForTrace("wrenhollow.windows: shown menu")) {
                ProgramUnderTest::screenshot(shotPath(QStringLiteral("tray-no-menu-%1.png").arg(round)));
                QFAIL(qPrintable(QStringLiteral("no menu in round %1, see ").arg(round) + shotPath(QString())));
            }
            // About, Check for Updates, Send Feedback, then Settings past the line.
            for (int step = 0; step < 4; ++step)
                QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Down")}));
            QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
            ShownWindows::Window settings;
            QTRY_VERIFY_WITH_TIMEOUT((settings = ShownWindows::titled(settingsTitle)).id != 0, ProgramUnderTest::eventTimeoutMs);
            QTRY_VERIFY2_WITH_TIMEOUT(ShownWindows::hasKeyboard(settingsTitle),
                                      qPrintable(QString::number(ShownWindows::focusWindow())), ProgramUnderTest::eventTimeoutMs);
            QVERIFY(ShownWindows::stackingIndex(settings.id) > ShownWindows::stackingIndex(other.id()));
            ProgramUnderTest::screenshot(shotPath(QStringLiteral("tray-settings-%1.png").arg(round)));
            // Once more with the window already open, behind the other program's.
            QVERIFY(other.showWithFocus());
        }
        program.reset();
    }

    // Nothing hosts tray icons: the program runs on, and a second start toggles the launcher.
    void noTrayHost()
    {
        QVERIFY(!DesktopRig::trayHostRunning());
        startProgram();
        toggleWithSecondStart(true);
        toggleWithSecondStart(false);
        QVERIFY(program->isRunning());
    }

    // Started before any compositor, the launcher is a cut disc; the compositor starts, and
    // the next showing is see-through, without a restart.
    void compositorStartedAfterTheProgram()
    {
        if (!DesktopRig::hasCompositor())
            QSKIP("picom is not installed");
        Backdrop backdrop;
        startProgram();
        toggleWithSecondStart(true);
        QVERIFY(panelCut());
        // Nothing would blend an alpha channel: the window has none.
        QCOMPARE(panelDepth(), 24);
        const int before = redThroughRing("no-compositor.png");
        toggleWithSecondStart(false);

        QVERIFY(rig->startCompositor());
        // Already while hidden it follows; shown again it is whole and see-through.
        toggleWithSecondStart(true);
        QTRY_VERIFY_WITH_TIMEOUT(!panelCut(), ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(panelDepth(), 32);
        // The compositor blends it over the backdrop in a frame of its own.
        int after = 0;
        QTRY_VERIFY_WITH_TIMEOUT((after = redThroughRing("compositor-started.png")) > before + 20, ProgramUnderTest::eventTimeoutMs);
        toggleWithSecondStart(false);
    }

    // The compositor stops while the launcher shows: it is cut to its disc at once.
    void compositorStoppedMidRun()
    {
        if (!DesktopRig::hasCompositor())
            QSKIP("picom is not installed");
        Backdrop backdrop;
        QVERIFY(rig->startCompositor());
        startProgram();
        toggleWithSecondStart(true);
        QVERIFY(!panelCut());
        const int composited = redThroughRing("compositor-running.png");
        rig->stopCompositor();
        QTRY_VERIFY_WITH_TIMEOUT(panelCut(), ProgramUnderTest::eventTimeoutMs);
        // The panel paints itself opaque in a frame of its own.
        int opaque = 0;
        QTRY_VERIFY_WITH_TIMEOUT(composited > (opaque = redThroughRing("compositor-stopped.png")) + 20,
                                 ProgramUnderTest::eventTimeoutMs);
        toggleWithSecondStart(false);
        // Shown again, in a window without an alpha channel that looks the same.
        toggleWithSecondStart(true);
        QVERIFY(panelCut());
        QCOMPARE(panelDepth(), 24);
        QTRY_VERIFY_WITH_TIMEOUT(std::abs(redThroughRing("compositor-stopped-shown-again.png") - opaque) <= 2,
                                 ProgramUnderTest::eventTimeoutMs);
        toggleWithSecondStart(false);
    }
};

QTEST_MAIN(TestE2eRealDesktop)
#include "tst_e2e_real_desktop.moc"
