#include "support/ProgramUnderTest.h"

#include "platform/x11/XcbRoundTrip.h"

#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {
bool key(const QString &keys) { return ProgramUnderTest::xdotool({QStringLiteral("key"), keys}); }
bool panelShown() { return !ProgramUnderTest::visiblePanel().isEmpty(); }

// Another X client of the test's own: a window to click on, and a key grab to get in first.
class OtherClient
{
public:
    OtherClient() : m_c(xcb_connect(nullptr, nullptr))
    {
        m_screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
    }
    ~OtherClient() { xcb_disconnect(m_c); }

    bool grabAltZ()
    {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_c);
        xcb_keycode_t *z = xcb_key_symbols_get_keycode(symbols, 0x7a);
        xcb_generic_error_t *error = xcb_request_check(
            m_c, xcb_grab_key_checked(m_c, 1, m_screen->root, XCB_MOD_MASK_1, *z, XCB_GRAB_MODE_ASYNC,
                                      XCB_GRAB_MODE_ASYNC));
        free(z);
        xcb_key_symbols_free(symbols);
        free(error);
        return !error;
    }

    // A plain window of this client, above everything, that takes the keyboard.
    xcb_window_t window(const QRect &r)
    {
        const xcb_window_t w = xcb_generate_id(m_c);
        const uint32_t values[] = {m_screen->white_pixel, 1};
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, w, m_screen->root, r.x(), r.y(), r.width(), r.height(),
                          0, XCB_WINDOW_CLASS_INPUT_OUTPUT, m_screen->root_visual,
                          XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT, values);
        xcb_map_window(m_c, w);
        xcbRoundTrip(m_c);
        return w;
    }

    void focus(xcb_window_t w)
    {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, w, XCB_CURRENT_TIME);
        xcbRoundTrip(m_c);
    }

private:
    xcb_connection_t *m_c;
    xcb_screen_t *m_screen;
};
}

// The whole program's global input on a real X display: the shortcut, the hot corner and
// clicks or Escape that go to other programs while the launcher is shown.
class TestEndToEndGlobalInput : public QObject
{
    Q_OBJECT
private:
    QRect m_screen;

    void startProgram(ProgramUnderTest &program)
    {
        QVERIFY(program.isValid());
        QVERIFY2(program.start(), qPrintable(program.standardError()));
        QVERIFY(!panelShown());
    }

    // Of some trace lines, the launcher's own: "show", "shown", "hide", "hidden".
    static QStringList panelSteps(const QStringList &trace) { return ProgramUnderTest::showHideSteps(trace); }

    void moveTo(int x, int y)
    {
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(x), QString::number(y)}));
    }
    // Relative moves make raw motion, as a real mouse does; an absolute move only warps.
    void moveBy(int dx, int dy)
    {
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"),
                                           QString::number(dx), QString::number(dy)}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        m_screen = ProgramUnderTest::screenGeometry();
    }

    void cleanup()
    {
        ProgramUnderTest::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")});
        moveTo(m_screen.center().x(), m_screen.center().y());
    }

    void shortcutTogglesThePanel()
    {
        ProgramUnderTest program;
        startProgram(program);
        moveTo(m_screen.center().x(), m_screen.center().y());
        QVERIFY(key(QStringLiteral("alt+z")));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        QVERIFY(panelShown());
        QVERIFY(key(QStringLiteral("alt+z")));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(!panelShown());

        // Held down past the auto-repeat delay it opens the panel once, and it stays open. The
        // hold is a least time: the server repeats the key for as long as it lasts.
        program.skipTrace();
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("keydown"), QStringLiteral("alt+z")}));
        QTest::qWait(1200);
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("keyup"), QStringLiteral("z")}));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("keyup"), QStringLiteral("alt")}));
        // One more press after the repeats: by the time it has hidden the launcher, every
        // repeat before it has been handled, and none of them may have toggled.
        QVERIFY(key(QStringLiteral("alt+z")));
        QCOMPARE(panelSteps(program.traceUntil(QStringLiteral("wrenhollow.panel: hidden"))),
                 (QStringList{"show", "shown", "hide", "hidden"}));
        QVERIFY(program.isRunning());
    }

    void shortcutHeldByAnotherProgram()
    {
        OtherClient other;
        QVERIFY(other.grabAltZ());
        ProgramUnderTest program;
        startProgram(program);
        QVERIFY(key(QStringLiteral("alt+z")));
        // Nothing to wait for: the key never reaches the program. A while for a wrong show.
        QTest::qWait(800);
        QCOMPARE(panelSteps(program.traceSinceMark()), QStringList());
        QVERIFY(!panelShown());
        QVERIFY(program.isRunning());
    }

    void hotCornerOpensAndClosesOncePerEntry()
    {
        ProgramUnderTest program;
        startProgram(program);
        moveTo(m_screen.center().x(), m_screen.center().y());
        moveBy(1, 1);
        // Into the top right corner: the move is clamped at the screen's edges.
        moveBy(4000, -4000);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.hotcorner: entered")));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        const QRect panel = ProgramUnderTest::visiblePanel();
        QVERIFY2(panel.center().x() > m_screen.center().x() && panel.center().y() < m_screen.center().y(),
                 qPrintable(QStringLiteral("panel at %1,%2").arg(panel.x()).arg(panel.y())));
        // Moving on inside the corner does nothing more: by the time the program has seen the
        // pointer leave, it has seen those moves too.
        moveBy(-2, 2);
        moveBy(2, -2);
        moveBy(-300, 300);
        QCOMPARE(panelSteps(program.traceUntil(QStringLiteral("wrenhollow.hotcorner: armed"))), QStringList());
        QVERIFY(panelShown());
        // In again: it closes.
        moveBy(4000, -4000);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(!panelShown());
    }

    void dragIntoTheCornerDoesNothing()
    {
        ProgramUnderTest program;
        startProgram(program);
        moveTo(200, 800);
        moveBy(1, 1);
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousedown"), QStringLiteral("1")}));
        moveBy(4000, -4000);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.hotcorner: entered with a button held")));
        moveBy(-1, 1);
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mouseup"), QStringLiteral("1")}));
        moveBy(1, -1);
        // Once out and in again without a button, it opens; the moves in the corner after the
        // button came up did nothing.
        moveBy(-300, 300);
        QCOMPARE(panelSteps(program.traceUntil(QStringLiteral("wrenhollow.hotcorner: armed"))), QStringList());
        QVERIFY(!panelShown());
        moveBy(4000, -4000);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
    }

    void clicksAndEscapeInAnotherProgram()
    {
        OtherClient other;
        const xcb_window_t window = other.window(QRect(20, 20, 300, 300));
        ProgramUnderTest program;
        startProgram(program);
        auto show = [&] {
            moveTo(m_screen.center().x(), m_screen.center().y());
            QVERIFY(key(QStringLiteral("alt+z")));
            QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        };
        show();

        // The middle button and the wheel on the other program's window leave it open.
        moveTo(150, 150);
        for (const char *button : {"2", "4", "5"})
            QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("click"), QString::fromLatin1(button)}));
        // Nothing to wait for when nothing happens: a while for a wrong hide to show.
        QTest::qWait(600);
        QCOMPARE(panelSteps(program.traceSinceMark()), QStringList());
        QVERIFY(panelShown());
        // A left click there hides it.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));

        // A right click as well.
        show();
        moveTo(150, 150);
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("click"), QStringLiteral("3")}));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));

        // Escape typed into the other program while the launcher is shown hides it.
        show();
        other.focus(window);
        QVERIFY(key(QStringLiteral("Escape")));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(!panelShown());
        QVERIFY(program.isRunning());
    }
};

QTEST_GUILESS_MAIN(TestEndToEndGlobalInput)
#include "tst_e2e_global_input.moc"
