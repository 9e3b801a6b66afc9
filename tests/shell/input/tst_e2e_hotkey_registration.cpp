#include "support/ScratchHome.h"
#include "model/LauncherShortcut.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/panel/PanelController.h"
#include "model/AppState.h"

#include <QApplication>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

namespace {
// Another program on the same display that holds Alt+Z (plain, without lock keys).
class KeyHolder
{
public:
    KeyHolder() : m_c(xcb_connect(nullptr, nullptr)) {}
    ~KeyHolder() { xcb_disconnect(m_c); }
    bool grab(uint32_t keysym, uint16_t modifiers)
    {
        xcb_key_symbols_t *symbols = xcb_key_symbols_alloc(m_c);
        xcb_keycode_t *code = xcb_key_symbols_get_keycode(symbols, keysym);
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data->root;
        xcb_generic_error_t *error = xcb_request_check(
            m_c, xcb_grab_key_checked(m_c, 1, root, modifiers, *code, XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC));
        free(code);
        xcb_key_symbols_free(symbols);
        free(error);
        return !error;
    }

private:
    xcb_connection_t *m_c;
};

bool xdotoolKey(const char *keys)
{
    return QProcess::execute(QStringLiteral("xdotool"), {QStringLiteral("key"), QString::fromLatin1(keys)}) == 0;
}
}

// Registering the global shortcut in the running shell, on the real X display: a combination
// another program holds is reported as in use, a change of the choice registers anew, and
// "none" leaves nothing registered.
class TestHotkeyRegistration : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        useAsHome(m_home);
        Preferences::set(PreferenceKeys::showInMenuBar, false);
    }

    void heldByAnotherProgramThenAnotherChoice()
    {
        KeyHolder other;
        QVERIFY(other.grab(0x7a, XCB_MOD_MASK_1));

        Preferences::remove(PreferenceKeys::launcherShortcut);
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QCOMPARE(delegate.hotkeyStatus(), HotkeyStatus::inUse);
        // A start that shows no launcher reads the lists only when the launcher is readied;
        // the store made then still hears that the shortcut is held.
        QVERIFY(!AppState::sharedIfMade());
        QVERIFY(AppState::shared()->hotkeyInUse());

        // The settings pick another shortcut: registered at once, and it works.
        Preferences::set(PreferenceKeys::launcherShortcut, LauncherShortcut(LauncherShortcut::ctrlOptSpace).rawValue());
        QCOMPARE(delegate.hotkeyStatus(), HotkeyStatus::active);
        QVERIFY(!AppState::shared()->hotkeyInUse());
        QVERIFY(xdotoolKey("ctrl+alt+space"));
        QTRY_VERIFY_WITH_TIMEOUT(delegate.panel()->isLauncherVisible(), 3000);
        // The earlier choice is not left behind.
        QVERIFY(xdotoolKey("ctrl+alt+z"));
        // A fixed time on purpose: it checks that the old keys do nothing.
        QTest::qWait(300);
        QVERIFY(delegate.panel()->isLauncherVisible());

        // Back to the held one: in use again, until a choice that works.
        Preferences::set(PreferenceKeys::launcherShortcut, LauncherShortcut(LauncherShortcut::optZ).rawValue());
        QVERIFY(AppState::shared()->hotkeyInUse());
        // No shortcut at all: nothing is in use, and the old keys do nothing.
        Preferences::set(PreferenceKeys::launcherShortcut, LauncherShortcut(LauncherShortcut::none).rawValue());
        QCOMPARE(delegate.hotkeyStatus(), HotkeyStatus::off);
        QVERIFY(!AppState::shared()->hotkeyInUse());
        QVERIFY(xdotoolKey("ctrl+alt+space"));
        // A fixed time on purpose: it checks that the old keys do nothing.
        QTest::qWait(300);
        QVERIFY(delegate.panel()->isLauncherVisible());
        Preferences::remove(PreferenceKeys::launcherShortcut);
    }
};

QTEST_MAIN(TestHotkeyRegistration)
#include "tst_e2e_hotkey_registration.moc"
