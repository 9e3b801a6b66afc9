#include "support/ScratchHome.h"
#include "model/HotCornerPosition.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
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
            QSKIP("needs the X display that scripts/test provides");
        useAsHome(m_home);
        Preferences::setBool(QStringLiteral("showInMenuBar"), false);
    }

    void switchedOffAndOn()
    {
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        QVERIFY(xdotool({QStringLiteral("mousemove"), QString::number(screen.center().x()),
                         QString::number(screen.center().y())}));

        QVERIFY(delegate.globalInput()->pointerWatched());

        // Switched off, the program asks the display for no pointer movement at all.
        Preferences::setBool(QStringLiteral("hotCornerEnabled"), false);
        QVERIFY(!delegate.globalInput()->pointerWatched());
        QVERIFY(moveBy(5000, -5000));
        QVERIFY(moveBy(-1, 1));
        QTest::qWait(500);
        QVERIFY(!delegate.isLauncherVisible());

        Preferences::setBool(QStringLiteral("hotCornerEnabled"), true);
        QVERIFY(delegate.globalInput()->pointerWatched());
        QVERIFY(moveBy(1, -1));
        QTRY_VERIFY_WITH_TIMEOUT(delegate.isLauncherVisible(), 3000);
        QCOMPARE(delegate.lastLaunchSource(), AppDelegate::LaunchSource::HotCorner);
        delegate.hideLauncher(0.0);
        QTRY_VERIFY_WITH_TIMEOUT(!delegate.isLauncherVisible(), 3000);

        // Another corner: the top right one no longer fires, the bottom left one does.
        Preferences::setString(HotCornerPosition::key, HotCornerPosition(HotCornerPosition::bottomLeft).rawValue());
        QVERIFY(moveBy(-300, 300));
        QVERIFY(moveBy(300, -300));
        QTest::qWait(500);
        QVERIFY(!delegate.isLauncherVisible());
        QVERIFY(moveBy(-5000, 5000));
        QTRY_VERIFY_WITH_TIMEOUT(delegate.isLauncherVisible(), 3000);
        Preferences::remove(HotCornerPosition::key);
        Preferences::remove(QStringLiteral("hotCornerEnabled"));
    }
};

QTEST_MAIN(TestHotCornerSetting)
#include "tst_e2e_hot_corner_setting.moc"
