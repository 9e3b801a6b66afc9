#include "support/ScratchHome.h"
#include "model/LauncherShortcut.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/input/GlobalInputMonitors.h"
#include "model/AppState.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Where nothing can install a global shortcut (here: Qt on its offscreen platform, so no X
// display of ours, and no Wayland portal), the shortcut is reported unavailable, never as
// working, and not as held by another program either.
class TestHotkeyUnavailable : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        useAsHome(m_home);
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
    }

    void reportedUnavailable()
    {
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QCOMPARE(delegate.hotkeyStatus(), HotkeyStatus::unavailable);
        QVERIFY(!AppState::shared()->hotkeyInUse());
        QVERIFY(!delegate.globalInput()->hotCornerAvailable());
        QVERIFY(!delegate.globalInput()->outsideClicksAvailable());

        Preferences::set(PreferenceKeys::launcherShortcut, LauncherShortcut(LauncherShortcut::none).rawValue());
        QCOMPARE(delegate.hotkeyStatus(), HotkeyStatus::off);
        Preferences::set(PreferenceKeys::launcherShortcut, LauncherShortcut(LauncherShortcut::shiftOptZ).rawValue());
        QCOMPARE(delegate.hotkeyStatus(), HotkeyStatus::unavailable);
        Preferences::remove(PreferenceKeys::launcherShortcut);
    }
};

QTEST_MAIN(TestHotkeyUnavailable)
#include "tst_hotkey_unavailable.moc"
