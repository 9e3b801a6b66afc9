#include "support/ScratchHome.h"
#include "model/HotCornerPosition.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/panel/PanelController.h"
#include "shell/input/GlobalInputMonitors.h"

#include <QApplication>
#include <QProcess>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>

namespace {
bool xdotool(const QStringList &args) { return QProcess::execute(QStringLiteral("xdotool"), args) == 0; }
// Relative moves make raw motion, as a real mouse does.
bool moveBy(int dx, int dy)
{
    return xdotool({QStringLiteral("mousemove_relative"), QStringLiteral("--"), QString::number(dx), QString::number(dy)});
}
bool pointerToCentre()
{
    const QPoint centre = QGuiApplication::primaryScreen()->geometry().center();
    return xdotool({QStringLiteral("mousemove"), QString::number(centre.x()), QString::number(centre.y())});
}
}

// The hot corner in the running shell as the settings change it: switched off it never fires;
// switched on again it is armed at once, so a pointer already resting in the corner fires on
// its next movement; the chosen corner is followed as soon as it is stored; and while it is off
// no pointer movement is watched.
class TestHotCornerSetting : public QObject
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

    void switchedOffAndOn()
    {
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QVERIFY(pointerToCentre());

        QVERIFY(delegate.globalInput()->pointerWatched());

        // Switched off, the program asks the display for no pointer movement at all.
        Preferences::set(PreferenceKeys::hotCornerEnabled, false);
        QVERIFY(!delegate.globalInput()->pointerWatched());
        QVERIFY(moveBy(5000, -5000));
        QVERIFY(moveBy(-1, 1));
        // A fixed time on purpose: it checks that the corner does nothing.
        QTest::qWait(500);
        QVERIFY(!delegate.panel()->isLauncherVisible());

        Preferences::set(PreferenceKeys::hotCornerEnabled, true);
        QVERIFY(delegate.globalInput()->pointerWatched());
        QVERIFY(moveBy(1, -1));
        QTRY_VERIFY_WITH_TIMEOUT(delegate.panel()->isLauncherVisible(), 3000);
        QCOMPARE(delegate.panel()->lastLaunchSource(), PanelController::LaunchSource::HotCorner);
        delegate.hideLauncher(0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!delegate.panel()->isLauncherVisible(), 3000);

        // Another corner: the top right one no longer fires, the bottom left one does.
        Preferences::set(PreferenceKeys::hotCornerPosition, HotCornerPosition(HotCornerPosition::bottomLeft).rawValue());
        QVERIFY(moveBy(-300, 300));
        QVERIFY(moveBy(300, -300));
        // A fixed time on purpose: it checks that the old corner does nothing.
        QTest::qWait(500);
        QVERIFY(!delegate.panel()->isLauncherVisible());
        QVERIFY(moveBy(-5000, 5000));
        QTRY_VERIFY_WITH_TIMEOUT(delegate.panel()->isLauncherVisible(), 3000);
        Preferences::remove(PreferenceKeys::hotCornerPosition);
        Preferences::remove(PreferenceKeys::hotCornerEnabled);
    }

    // The input monitors alone follow the switch: a corner used up by the resting pointer is
    // armed again when switched on, whether or not anything else listens to the preference
    // and in whichever order the listeners run.
    void usedCornerArmedBySwitchingOn_data()
    {
        QTest::addColumn<bool>("delegateListens");
        QTest::newRow("with the delegate's listener") << true;
        QTest::newRow("monitors alone") << false;
    }
    void usedCornerArmedBySwitchingOn()
    {
        QFETCH(bool, delegateListens);
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        if (!delegateListens)
            QObject::disconnect(Preferences::notifier(), nullptr, &delegate, nullptr);
        QVERIFY(pointerToCentre());
        QVERIFY(moveBy(5000, -5000));
        QTRY_VERIFY_WITH_TIMEOUT(delegate.panel()->isLauncherVisible(), 3000);
        delegate.hideLauncher(0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!delegate.panel()->isLauncherVisible(), 3000);
        QVERIFY(!delegate.globalInput()->hotCornerArmed());

        Preferences::set(PreferenceKeys::hotCornerEnabled, false);
        QVERIFY(!delegate.globalInput()->hotCornerArmed());
        // Out of the corner and back, unseen while switched off.
        QVERIFY(moveBy(-1, 1));
        Preferences::set(PreferenceKeys::hotCornerEnabled, true);
        QVERIFY(delegate.globalInput()->hotCornerArmed());
        QVERIFY(moveBy(1, -1));
        QTRY_VERIFY_WITH_TIMEOUT(delegate.panel()->isLauncherVisible(), 3000);
        delegate.hideLauncher(0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!delegate.panel()->isLauncherVisible(), 3000);
        Preferences::remove(PreferenceKeys::hotCornerEnabled);
    }
};

QTEST_MAIN(TestHotCornerSetting)
#include "tst_e2e_hot_corner_setting.moc"
