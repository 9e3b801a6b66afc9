#include "platform/x11/X11Hotkey.h"
#include "platform/x11/X11RawInput.h"
#include "platform/x11/XcbConnection.h"
#include "platform/x11/XcbRoundTrip.h"

#include <QProcess>
#include <QRasterWindow>
#include <QtTest>

#include <xcb/xcb_keysyms.h>
#include <xcb/xtest.h>

// Global input against a real X server (the private Xvfb of the test run), driven by xdotool,
// whose XTEST input produces the same raw events a real keyboard and mouse do.
class TestX11Input : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase();
    void cleanup();
    void shortcutWorksWithLockKeys();
    void shortcutHeldDownTogglesOnce();
    void shortcutHeldByAnotherClientIsInUse();
    void layoutChangeGrabsAgainAndReports();
    void chordWithOtherModifiersIsNotTaken();
    void motionReportsPositionAndHeldButtons();
    void fastMotionEndsOnTheLastPosition();
    void flushLeavesEventsToTheEventLoop();
    void outsideClicks();
    void escapeOnlyWhenAnotherProgramHasTheKeyboard();

private:
    // xdotool has had all its input handled by the server when it exits, so one round trip
    // on our connection (m_x->sync()) then hands out every event that input caused: that is
    // enough to check that a key or click did nothing.
    static void xdotool(const QStringList &arguments);
    std::unique_ptr<XcbConnection> m_x;
};

void TestX11Input::xdotool(const QStringList &arguments)
{
    QCOMPARE(QProcess::execute(QStringLiteral("xdotool"), arguments), 0);
}

void TestX11Input::initTestCase()
{
    m_x = XcbConnection::open();
    QVERIFY2(m_x, "needs an X display");
    QVERIFY(m_x->hasXInput2());
}

void TestX11Input::cleanup()
{
    // Leave no lock key on and no button held for the next test.
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("keyup"), QStringLiteral("alt"),
                                                  QStringLiteral("z")});
}

void TestX11Input::shortcutWorksWithLockKeys()
{
    X11Hotkey hotkey(m_x.get());
    QSignalSpy activated(&hotkey, &X11Hotkey::activated);
    QCOMPARE(hotkey.grab({0x7a, false, false, true}), HotkeyStatus::active);

    xdotool({"key", "alt+z"});
    QTRY_COMPARE(activated.count(), 1);
    xdotool({"key", "z"}); // without Alt it is an ordinary key
    xdotool({"key", "Caps_Lock"});
    xdotool({"key", "alt+z"});
    QTRY_COMPARE(activated.count(), 2);
    xdotool({"key", "Num_Lock"});
    xdotool({"key", "alt+z"});
    QTRY_COMPARE(activated.count(), 3);
    xdotool({"key", "Caps_Lock"});
    xdotool({"key", "Num_Lock"});
    xdotool({"key", "alt+z"});
    QTRY_COMPARE(activated.count(), 4);

    hotkey.ungrab();
    xdotool({"key", "alt+z"});
    m_x->sync();
    QCOMPARE(activated.count(), 4);
}

void TestX11Input::shortcutHeldDownTogglesOnce()
{
    X11Hotkey hotkey(m_x.get());
    QSignalSpy activated(&hotkey, &X11Hotkey::activated);
    QCOMPARE(hotkey.grab({0x7a, false, true, true}), HotkeyStatus::active);
    // Held well past the server's auto-repeat delay. A fixed wait, as the repeats it lets the
    // server send are meant to change nothing.
    xdotool({"keydown", "ctrl+alt+z"});
    QTest::qWait(1200);
    xdotool({"keyup", "z"});
    xdotool({"keyup", "ctrl+alt"});
    m_x->sync();
    QCOMPARE(activated.count(), 1);
    xdotool({"key", "ctrl+alt+z"});
    QTRY_COMPARE(activated.count(), 2);
}

void TestX11Input::shortcutHeldByAnotherClientIsInUse()
{
    // Another program grabs Alt+Z first, on its own connection.
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(other));
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(other)).data->root;
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(other);
    xcb_keycode_t *z = xcb_key_symbols_get_keycode(symbols, 0x7a);
    QVERIFY(z && *z);
    xcb_generic_error_t *error = xcb_request_check(
        other, xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_1, *z, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
    QVERIFY(!error);
    free(z);
    xcb_key_symbols_free(symbols);

    X11Hotkey hotkey(m_x.get());
    QSignalSpy activated(&hotkey, &X11Hotkey::activated);
    QCOMPARE(hotkey.grab({0x7a, false, false, true}), HotkeyStatus::inUse);
    // Nothing of it is kept, not even the lock-key states the other client left free.
    xdotool({"key", "Caps_Lock"});
    xdotool({"key", "alt+z"});
    xdotool({"key", "Caps_Lock"});
    m_x->sync();
    QCOMPARE(activated.count(), 0);
    // Another choice is free.
    QCOMPARE(hotkey.grab({0x20, false, true, true}), HotkeyStatus::active);

    // The other program lets go; the server has done so once it answers.
    xcb_ungrab_key(other, XCB_GRAB_ANY, root, XCB_MOD_MASK_ANY);
    xcbRoundTrip(other);
    xcb_disconnect(other);
    QCOMPARE(hotkey.grab({0x7a, false, false, true}), HotkeyStatus::active);
    xdotool({"key", "alt+z"});
    QTRY_COMPARE(activated.count(), 1);
}

// After a keyboard layout change the chord is grabbed again and the outcome reported: here the
// program that held it has let go meanwhile, so the report turns from in use to active.
void TestX11Input::layoutChangeGrabsAgainAndReports()
{
    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    QVERIFY(!xcb_connection_has_error(other));
    const xcb_setup_t *setup = xcb_get_setup(other);
    const xcb_window_t root = xcb_setup_roots_iterator(setup).data->root;
    xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(other);
    xcb_keycode_t *z = xcb_key_symbols_get_keycode(symbols, 0x7a);
    QVERIFY(z && *z);
    const xcb_keycode_t keycode = *z;
    free(z);
    xcb_key_symbols_free(symbols);
    QVERIFY(!xcb_request_check(other, xcb_grab_key_checked(other, 1, root, XCB_MOD_MASK_1, keycode,
                                                           XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC)));

    X11Hotkey hotkey(m_x.get());
    QSignalSpy regrabbed(&hotkey, &X11Hotkey::regrabbed);
    QSignalSpy activated(&hotkey, &X11Hotkey::activated);
    QCOMPARE(hotkey.grab({0x7a, false, false, true}), HotkeyStatus::inUse);
    xcb_ungrab_key(other, keycode, root, XCB_MOD_MASK_1);
    xcbRoundTrip(other);

    // The layout changes: the key's symbols are written again as they are.
    xcb_get_keyboard_mapping_reply_t *mapping =
        xcb_get_keyboard_mapping_reply(other, xcb_get_keyboard_mapping(other, keycode, 1), nullptr);
    QVERIFY(mapping);
    QVERIFY(!xcb_request_check(other, xcb_change_keyboard_mapping_checked(
                                          other, 1, keycode, mapping->keysyms_per_keycode,
                                          xcb_get_keyboard_mapping_keysyms(mapping))));
    free(mapping);
    QTRY_VERIFY(!regrabbed.isEmpty());
    QCOMPARE(regrabbed.last().first().value<HotkeyStatus>(), HotkeyStatus::active);
    xdotool({"key", "alt+z"});
    QTRY_COMPARE(activated.count(), 1);
    hotkey.ungrab();
    xcb_disconnect(other);
}

void TestX11Input::chordWithOtherModifiersIsNotTaken()
{
    X11Hotkey hotkey(m_x.get());
    QSignalSpy activated(&hotkey, &X11Hotkey::activated);
    QCOMPARE(hotkey.grab({0x7a, true, false, true}), HotkeyStatus::active);
    xdotool({"key", "alt+z"});
    xdotool({"key", "ctrl+shift+alt+z"});
    m_x->sync();
    QCOMPARE(activated.count(), 0);
    xdotool({"key", "shift+alt+z"});
    QTRY_COMPARE(activated.count(), 1);
}

void TestX11Input::motionReportsPositionAndHeldButtons()
{
    X11RawInput input(m_x.get());
    QSignalSpy moved(&input, &X11RawInput::pointerMoved);
    xdotool({"mousemove", "100", "100"});
    input.setMotionWatched(true);
    xdotool({"mousemove_relative", "--", "10", "5"});
    QTRY_VERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).toPoint(), QPoint(110, 105));
    QCOMPARE(moved.last().at(1).toBool(), false);

    xdotool({"mousedown", "1"});
    moved.clear();
    xdotool({"mousemove_relative", "--", "-10", "-5"});
    QTRY_VERIFY(!moved.isEmpty());
    QCOMPARE(moved.last().at(0).toPoint(), QPoint(100, 100));
    QCOMPARE(moved.last().at(1).toBool(), true);
    xdotool({"mouseup", "1"});

    input.setMotionWatched(false);
    m_x->sync();
    moved.clear();
    xdotool({"mousemove_relative", "--", "10", "5"});
    m_x->sync();
    QCOMPARE(moved.count(), 0);
}

// Events that came in with a reply are handed out by the event loop, never from inside flush():
// a pointer entering the hot corner must not open the launcher in the middle of building it.
void TestX11Input::flushLeavesEventsToTheEventLoop()
{
    X11RawInput input(m_x.get());
    input.setMotionWatched(true);
    m_x->sync();
    int received = 0;
    QEventLoop loop;
    connect(m_x.get(), &XcbConnection::eventReceived, &loop, [&] {
        ++received;
        loop.quit();
    });
    xdotool({"mousemove_relative", "--", "7", "3"});
    // A round trip reads the motion that came before its reply into the connection's queue.
    xcb_connection_t *c = m_x->connection();
    xcbRoundTrip(c);
    m_x->flush();
    QCOMPARE(received, 0);
    // The loop hands them out before it goes to sleep.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    loop.exec();
    QVERIFY(received > 0);
}

// Movement is looked at once a display frame; a burst still ends with its last position.
void TestX11Input::fastMotionEndsOnTheLastPosition()
{
    X11RawInput input(m_x.get());
    QSignalSpy moved(&input, &X11RawInput::pointerMoved);
    xdotool({"mousemove", "300", "300"});
    input.setMotionWatched(true);
    xcb_connection_t *c = m_x->connection();
    for (int i = 1; i <= 200; ++i)
        xcb_test_fake_input(c, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, 1, 1, 0);
    xcb_flush(c);
    QTRY_VERIFY(!moved.isEmpty() && moved.last().at(0).toPoint() == QPoint(500, 500));
    input.setMotionWatched(false);
}

void TestX11Input::outsideClicks()
{
    // One of our own windows, and a window of another client.
    QRasterWindow own;
    own.setFlag(Qt::X11BypassWindowManagerHint);
    own.setGeometry(400, 400, 200, 200);
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));

    xcb_connection_t *other = xcb_connect(nullptr, nullptr);
    xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(other)).data;
    const xcb_window_t foreign = xcb_generate_id(other);
    const uint32_t values[] = {1};
    xcb_create_window(other, XCB_COPY_FROM_PARENT, foreign, screen->root, 800, 400, 200, 200, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_OVERRIDE_REDIRECT, values);
    xcb_map_window(other, foreign);
    xcb_flush(other);

    X11RawInput input(m_x.get());
    QSignalSpy outside(&input, &X11RawInput::outsideClick);
    xdotool({"mousemove", "900", "500"});
    xdotool({"click", "1"});
    m_x->sync();
    QCOMPARE(outside.count(), 0); // not watched while the launcher is hidden

    input.setPressesWatched(true);
    xdotool({"click", "1"});
    QTRY_COMPARE(outside.count(), 1);
    xdotool({"click", "3"});
    QTRY_COMPARE(outside.count(), 2);
    xdotool({"click", "2"});
    xdotool({"click", "4"});
    xdotool({"click", "5"});
    m_x->sync();
    QCOMPARE(outside.count(), 2);

    xdotool({"mousemove", "500", "500"});
    xdotool({"click", "1"});
    xdotool({"click", "3"});
    m_x->sync();
    QCOMPARE(outside.count(), 2);

    xdotool({"mousemove", "1500", "900"}); // the bare desktop
    xdotool({"click", "1"});
    QTRY_COMPARE(outside.count(), 3);
    xcb_disconnect(other);
}

void TestX11Input::escapeOnlyWhenAnotherProgramHasTheKeyboard()
{
    X11RawInput input(m_x.get());
    QSignalSpy escape(&input, &X11RawInput::outsideEscape);
    input.setPressesWatched(true);
    xdotool({"key", "Escape"});
    QTRY_COMPARE(escape.count(), 1);
    xdotool({"key", "a"});
    xdotool({"key", "Return"});
    m_x->sync();
    QCOMPARE(escape.count(), 1);

    QRasterWindow own;
    own.setFlag(Qt::X11BypassWindowManagerHint);
    own.setGeometry(400, 400, 200, 200);
    own.show();
    QVERIFY(QTest::qWaitForWindowExposed(&own));
    own.requestActivate();
    QVERIFY(QTest::qWaitForWindowActive(&own));
    xdotool({"key", "Escape"});
    m_x->sync();
    QCOMPARE(escape.count(), 1);

    // With the keyboard following the pointer, the window under the pointer has it.
    xcb_set_input_focus(m_x->connection(), XCB_INPUT_FOCUS_POINTER_ROOT, XCB_INPUT_FOCUS_POINTER_ROOT,
                        XCB_CURRENT_TIME);
    m_x->flush();
    xdotool({"mousemove", "500", "500"});
    xdotool({"key", "Escape"});
    m_x->sync();
    QCOMPARE(escape.count(), 1);
    xdotool({"mousemove", "1500", "900"});
    xdotool({"key", "Escape"});
    QTRY_COMPARE(escape.count(), 2);
    own.hide();

    input.setPressesWatched(false);
    xdotool({"key", "Escape"});
    m_x->sync();
    QCOMPARE(escape.count(), 2);
}

QTEST_MAIN(TestX11Input)
#include "tst_e2e_x11input.moc"
