/*
 * Starts a fresh AppDelegate for each test, shows and hides the launcher through it or its
 * PanelController, and checks visibility, suspension count and emitted signals. Escape and pointer
 * input go to real window handles, while clicks outside the application are fed in by calling the
 * controller directly. Hides fade and outside clicks act a turn later, so the tests either poll
 * for a result or wait a fixed time to prove that nothing happened. Showing the launcher clears
 * the suspension count, so a test that needs a suspension sets it after the show.
 */
#include "support/ScratchHome.h"
#include "shell/AppDelegate.h"
#include "shell/panel/PanelController.h"
#include "shell/panel/WrenhollowPanel.h"

#include <QApplication>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// The panel's show and hide, and what dismisses it, driven through the delegate.
class TestLauncherPanel : public QObject
{
    Q_OBJECT
private:
    // Lives as long as the test object, so it outlasts each delegate that uses it as home; the
    // directory is removed with it.
    QTemporaryDir m_home;
    // Owned here: made in init(), deleted in cleanup(), and null in between.
    AppDelegate *m_delegate = nullptr;

    // Asked anew on each call because the panel is built late: the result is null until a first
    // show.
    WrenhollowPanel *panel() const { return m_delegate->panel()->launcherPanel(); }
    // Runs the event loop for up to 2 s while the fade ends. A timeout fails the test but returns
    // only from this helper, so the caller's next lines still run.
    void waitHidden() { QTRY_VERIFY_WITH_TIMEOUT(!m_delegate->panel()->isLauncherVisible(), 2000); }

private Q_SLOTS:
    // Runs once, ahead of the first init(), so each delegate starts with the scratch home already
    // in place.
    void initTestCase()
    {
        useAsHome(m_home);
    }

    // Qt Test calls this before each test function and each data row, so no panel or suspension
    // carries over from one to the next.
    void init()
    {
        m_delegate = new AppDelegate;
        m_delegate->applicationDidFinishLaunching();
    }

    // The pointer may already be null, as after sharedIsSetByStartUp(); deleting null does
    // nothing.
    void cleanup()
    {
        delete m_delegate;
        m_delegate = nullptr;
    }

    void sharedIsSetByStartUp()
    {
        QCOMPARE(AppDelegate::shared(), m_delegate);
        QCOMPARE(LauncherHost::shared(), static_cast<LauncherHost *>(m_delegate));
        delete m_delegate;
        // Cleared at once so that cleanup() does not delete the same delegate again.
        m_delegate = nullptr;
        QVERIFY(!AppDelegate::shared());
        QVERIFY(!LauncherHost::shared());
    }

    void showCentresASquareAndInstallsMonitors()
    {
        QSignalSpy willShow(m_delegate->panel(), &PanelController::launcherWillShow);
        // Set before the show on purpose: the count of 0 checked below proves that showing drops
        // an earlier suspension.
        m_delegate->setSuspendAutoDismiss(true);
        m_delegate->panel()->toggleLauncher();
        QVERIFY(m_delegate->panel()->isLauncherVisible());
        QCOMPARE(willShow.count(), 1);
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        QVERIFY(m_delegate->panel()->dismissMonitorsInstalled());
        QCOMPARE(panel()->size(), QSize(1067, 1067));
        const QRect screen = QGuiApplication::primaryScreen()->geometry();
        // One pixel of slack, since QRect centres are whole numbers and the side is odd. On a
        // 1920-wide screen the exact left edge is 426.5: placed at 426 the panel's centre is 959,
        // at 427 it is 960, and the screen's own is 959.
        QVERIFY(qAbs(panel()->geometry().center().x() - screen.center().x()) <= 1);
        QVERIFY(qAbs(panel()->geometry().center().y() - screen.center().y()) <= 1);
        // The panel is built once and kept.
        WrenhollowPanel *first = panel();
        // Even with a duration of 0 the test waits, rather than counting on the hide being
        // complete when the call returns.
        m_delegate->hideLauncher(0);
        waitHidden();
        m_delegate->panel()->toggleLauncher();
        QCOMPARE(panel(), first);
    }

    void hideAnnouncesDurationAndRemovesMonitors()
    {
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        QSignalSpy willHide(m_delegate->panel(), &PanelController::launcherWillHide);
        QSignalSpy stopped(m_delegate->panel(), &PanelController::dismissMonitorsStopped);
        // A suspension holds back Escape and outside clicks, not a direct hide: the hide below
        // goes ahead and resets the count to 0.
        m_delegate->setSuspendAutoDismiss(true);
        m_delegate->hideLauncher(0.14);
        QCOMPARE(willHide.count(), 1);
        // The first argument of the first emission is the duration in seconds, which listeners get
        // when the hide starts.
        QCOMPARE(willHide.at(0).at(0).toDouble(), 0.14);
        QCOMPARE(stopped.count(), 1);
        QVERIFY(!m_delegate->panel()->dismissMonitorsInstalled());
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        // Visible until the fade completes; a toggle meanwhile starts another hide.
        QVERIFY(m_delegate->panel()->isLauncherVisible());
        waitHidden();
    }

    // The announcement does not depend on a panel, and hiding must not build one. Tests that
    // expect no signal while nothing is shown rest on this: had a hide been called, it would have
    // been counted.
    void hideWithoutPanelStillAnnounces()
    {
        QSignalSpy willHide(m_delegate->panel(), &PanelController::launcherWillHide);
        m_delegate->hideLauncher(0.38);
        QCOMPARE(willHide.count(), 1);
        QVERIFY(!panel());
    }

    // The first fade would end at 200 ms; the second show comes at about 50 ms and the check at
    // about 450 ms. If the old completion still acted, it would hide the launcher that was just
    // shown again.
    void showDuringFadeOutWins()
    {
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        m_delegate->hideLauncher(0.2);
        // Part-way through the fade: a time the behaviour is about.
        QTest::qWait(50);
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        // The first hide's completion belongs to that hide only. A fixed time on purpose: past
        // that hide's end, it checks that the launcher is not hidden.
        QTest::qWait(400);
        QVERIFY(m_delegate->panel()->isLauncherVisible());
        QVERIFY(m_delegate->panel()->dismissMonitorsInstalled());
        // The interrupted fade may have left the window partly transparent, so full opacity is
        // polled for.
        QTRY_COMPARE(panel()->windowOpacity(), 1.0);
    }

    // The second show stops the running monitors before it starts new ones: two starts less one
    // stop leave a single set.
    void repeatedShowsKeepOneSetOfMonitors()
    {
        QSignalSpy started(m_delegate->panel(), &PanelController::dismissMonitorsStarted);
        QSignalSpy stopped(m_delegate->panel(), &PanelController::dismissMonitorsStopped);
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        QCOMPARE(started.count(), 2);
        QCOMPARE(stopped.count(), 1);
    }

    // Suspensions nest, so two holders need two releases. The count stops at zero: after two
    // suspensions and three releases it is 0, not -1, otherwise the next suspension would only
    // bring it back to 0 and hold nothing.
    void suspensionCounter()
    {
        m_delegate->setSuspendAutoDismiss(false);
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        m_delegate->setSuspendAutoDismiss(true);
        m_delegate->setSuspendAutoDismiss(true);
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 2);
        m_delegate->setSuspendAutoDismiss(false);
        m_delegate->setSuspendAutoDismiss(false);
        m_delegate->setSuspendAutoDismiss(false);
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        m_delegate->setSuspendAutoDismiss(true);
        m_delegate->panel()->resetAutoDismissSuspension();
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
    }

    void escape_data()
    {
        QTest::addColumn<int>("suspensions");
        QTest::addColumn<bool>("hides");
        QTest::newRow("free") << 0 << true;
        QTest::newRow("suspended") << 1 << false;
    }
    void escape()
    {
        QFETCH(int, suspensions);
        QFETCH(bool, hides);
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        // Must follow the show, which would reset the count and turn the suspended row into the
        // free one.
        for (int i = 0; i < suspensions; ++i)
            m_delegate->setSuspendAutoDismiss(true);
        QSignalSpy willHide(m_delegate->panel(), &PanelController::launcherWillHide);
        QTest::keyClick(panel()->windowHandle(), Qt::Key_Escape);
        // A fixed time on purpose: long enough for a hide to start, or to check that none does.
        QTest::qWait(20);
        QCOMPARE(willHide.count(), hides ? 1 : 0);
        if (hides) {
            // Dismissal by Escape uses its own, longer duration than the 0.14 passed by hand
            // above.
            QCOMPARE(willHide.at(0).at(0).toDouble(), 0.38);
            waitHidden();
        } else {
            QVERIFY(m_delegate->panel()->isLauncherVisible());
        }
    }

    // No suspension is set, so the open dialog alone must keep Escape from the launcher: the key
    // closes the box and the launcher stays.
    void escapeReachesOurModalDialog()
    {
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        QMessageBox box(QMessageBox::Question, QStringLiteral("Rename"), QStringLiteral("Name?"),
                        QMessageBox::Ok | QMessageBox::Cancel);
        box.setWindowModality(Qt::ApplicationModal);
        // Returns at once, unlike exec(), so the test can go on to send the key itself.
        box.open();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        QSignalSpy willHide(m_delegate->panel(), &PanelController::launcherWillHide);
        QTest::keyClick(box.windowHandle(), Qt::Key_Escape);
        QTRY_VERIFY(!box.isVisible());
        // A fixed time on purpose: it checks that no hide starts.
        QTest::qWait(20);
        QCOMPARE(willHide.count(), 0);
        QVERIFY(m_delegate->panel()->isLauncherVisible());
    }

    // The key goes to another window of the same application while no launcher is up. A hide would
    // be announced even without a panel, so a count of 0 shows that none was requested.
    void escapeIsLeftAloneWhileHidden()
    {
        QWidget other;
        other.show();
        QVERIFY(QTest::qWaitForWindowExposed(&other));
        QSignalSpy willHide(m_delegate->panel(), &PanelController::launcherWillHide);
        QTest::keyClick(other.windowHandle(), Qt::Key_Escape);
        // A fixed time on purpose: it checks that no hide starts.
        QTest::qWait(20);
        QCOMPARE(willHide.count(), 0);
    }

    void outsideClick_data()
    {
        QTest::addColumn<int>("suspensions");
        QTest::addColumn<bool>("hides");
        QTest::newRow("free") << 0 << true;
        QTest::newRow("suspended") << 1 << false;
    }
    void outsideClick()
    {
        QFETCH(int, suspensions);
        QFETCH(bool, hides);
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        for (int i = 0; i < suspensions; ++i)
            m_delegate->setSuspendAutoDismiss(true);
        QSignalSpy willHide(m_delegate->panel(), &PanelController::launcherWillHide);
        m_delegate->panel()->outsideClickSeen();
        QCOMPARE(willHide.count(), 0);   // acts one event-loop turn later
        // A fixed time on purpose: long enough for a hide to start, or to check that none does.
        QTest::qWait(20);
        QCOMPARE(willHide.count(), hides ? 1 : 0);
        // Once the holder lets go, the next click dismisses.
        m_delegate->setSuspendAutoDismiss(false);
        m_delegate->panel()->outsideClickSeen();
        QTRY_VERIFY(willHide.count() == 1);
    }

    // Covers both ways in from the global monitors, the click and the Escape key; neither may
    // announce a hide when nothing is shown.
    void outsideClickWhileHiddenDoesNothing()
    {
        QSignalSpy willHide(m_delegate->panel(), &PanelController::launcherWillHide);
        m_delegate->panel()->outsideClickSeen();
        m_delegate->panel()->globalEscapeSeen();
        // A fixed time on purpose: it checks that no hide starts.
        QTest::qWait(20);
        QCOMPARE(willHide.count(), 0);
    }

    // The two rows lie on either side of the 16-pixel margin around the ring within which a press
    // does not drag.
    void dragByTheEdge_data()
    {
        QTest::addColumn<int>("outside");
        QTest::addColumn<bool>("moves");
        QTest::newRow("17 outside the ring") << 17 << true;
        QTest::newRow("15 outside the ring") << 15 << false;
    }
    void dragByTheEdge()
    {
        QFETCH(int, outside);
        QFETCH(bool, moves);
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        QWindow *w = panel()->windowHandle();
        const QPoint before = panel()->pos();
        const double r = PanelController::currentRingOuterRadius();
        // Straight below the centre at 533.5; adding 0.5 before the cut to int rounds to the
        // nearest pixel. With a radius of 247.5 and 17 outside, 798.5 becomes 798, which is 264.5
        // from the centre and so still 17 beyond the ring.
        const QPoint press(533, int(533.5 + r + outside + 0.5));
        QTest::mousePress(w, Qt::LeftButton, {}, press);
        QTest::mouseMove(w, press + QPoint(40, 30));
        // The window has followed the pointer, so the same screen point is `press` inside it now.
        const QPoint releaseAt = moves ? press : press + QPoint(40, 30);
        QTest::mouseRelease(w, Qt::LeftButton, {}, releaseAt);
        QCOMPARE(panel()->pos() != before, moves);
        if (moves)
            QCOMPARE(panel()->pos(), before + QPoint(40, 30));
        // Holds in both rows: the release ends a drag, and a press too near the ring never began
        // one.
        QVERIFY(!panel()->isDraggingPanel());
    }
};

QTEST_MAIN(TestLauncherPanel)
#include "tst_launcher_panel.moc"
