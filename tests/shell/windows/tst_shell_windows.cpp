#include "support/ScratchHome.h"
#include "l10n/L10n.h"
#include "model/AppState.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/windows/AboutView.h"
#include "shell/windows/AppIcon.h"
#include "shell/AppDelegate.h"
#include "shell/windows/AppWindows.h"
#include "shell/panel/PanelController.h"
#include "shell/windows/AuxiliaryWindow.h"
#include "shell/tray/StatusItem.h"
#include "shell/panel/WrenhollowPanel.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>
#include <QWindow>

namespace {
// A stand-in content whose wanted height can be changed while it is shown.
class SizedContent : public QWidget
{
public:
    explicit SizedContent(int height)
    {
        m_box = new QWidget(this);
        m_box->setFixedHeight(height);
        auto *layout = new QVBoxLayout(this);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_box);
    }
    void setWantedHeight(int height) { m_box->setFixedHeight(height); }

private:
    QWidget *m_box;
};

QAction *menuEntry(StatusItem *item, const QString &text)
{
    for (QAction *action : item->contextMenu()->actions())
        if (action->text() == text)
            return action;
    return nullptr;
}
} // namespace

// The settings and About windows: how they are built, titled, sized and reused, and how the
// settings window opened from the launcher holds the launcher open beneath it.
class TestShellWindows : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;
    AppDelegate *m_delegate = nullptr;

    void setLanguage(AppLanguage language) { AppState::shared()->setLanguage(language); }

private Q_SLOTS:
    void initTestCase()
    {
        useAsHome(m_home);
        qputenv("LANGUAGE", "en");
        Preferences::set(PreferenceKeys::languageStepShown, true);
    }

    void init()
    {
        m_delegate = new AppDelegate;
        m_delegate->applicationDidFinishLaunching();
        setLanguage(AppLanguage::en);
    }

    void cleanup()
    {
        delete m_delegate;
        m_delegate = nullptr;
    }

    void settingsWindowFromTheTrayMenu()
    {
        QVERIFY(!m_delegate->settingsWindow());
        QAction *settings = menuEntry(m_delegate->statusItem(), QStringLiteral("Settings"));
        QVERIFY(settings);
        settings->trigger();
        QWidget *window = m_delegate->settingsWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->objectName(), QStringLiteral("WrenhollowSettings"));
        QCOMPARE(window->windowTitle(), QStringLiteral("Wrenhollow — Settings"));
        QCOMPARE(window->width(), 440);
        QVERIFY(window->height() >= 200);
        QCOMPARE(window->palette().color(QPalette::Window), QColor::fromRgbF(0.13f, 0.22f, 0.48f));
        QVERIFY(window->isWindow() && (window->windowFlags() & Qt::WindowMinimizeButtonHint));

        // Kept after closing, re-titled in the current language at the next opening.
        window->close();
        QVERIFY(!window->isVisible());
        setLanguage(AppLanguage::de);
        m_delegate->windows()->openSettings();
        QCOMPARE(m_delegate->settingsWindow(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Wrenhollow — Einstellungen"));
        QVERIFY(window->isVisible());
        // While it is open, its title follows a change of language.
        setLanguage(AppLanguage::en);
        QCOMPARE(window->windowTitle(), QStringLiteral("Wrenhollow — Settings"));
        // Opened while the launcher is hidden: nothing is suspended, closing changes nothing.
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        window->close();
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
    }

    void heightFollowsTheContentWithAFloor_data()
    {
        QTest::addColumn<int>("contentHeight");
        QTest::addColumn<int>("windowHeight");
        QTest::newRow("small content") << 50 << 200;
        QTest::newRow("exactly the floor") << 200 << 200;
        QTest::newRow("tall content") << 520 << 520;
    }
    void heightFollowsTheContentWithAFloor()
    {
        QFETCH(int, contentHeight);
        QFETCH(int, windowHeight);
        SizedContent *content = nullptr;
        AuxiliaryWindow window([&] { return content = new SizedContent(contentHeight); }, Qt::WindowCloseButtonHint);
        window.fitToContent(440, 200);
        window.show();
        QCOMPARE(window.size(), QSize(440, windowHeight));
        // A row that appears later makes the window taller; it never shrinks below the floor.
        content->setWantedHeight(contentHeight + 100);
        QTRY_COMPARE(window.height(), std::max(contentHeight + 100, 200));
        content->setWantedHeight(10);
        QTRY_COMPARE(window.height(), 200);
    }

    void gearOpensAndClosesBesideTheLauncher()
    {
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        QVERIFY(!m_delegate->panel()->isLauncherPanelLowered());
        LauncherHost *host = LauncherHost::shared();
        QVERIFY(host->toggleSettingsFromLauncher());
        QWidget *window = m_delegate->settingsWindow();
        QVERIFY(window->isVisible());
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 1);
        QVERIFY(m_delegate->panel()->isLauncherPanelLowered());
        QVERIFY(m_delegate->panel()->isLauncherVisible());
        // Escape and clicks outside leave the launcher alone meanwhile.
        m_delegate->panel()->outsideClickSeen();
        // A fixed time on purpose: it checks that the click does nothing.
        QTest::qWait(50);
        QVERIFY(m_delegate->panel()->isLauncherVisible());

        // The second press closes the window and tells the ring it is closed.
        QVERIFY(!host->toggleSettingsFromLauncher());
        QVERIFY(!window->isVisible());
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        QVERIFY(!m_delegate->panel()->isLauncherPanelLowered());

        // Again, closed by its own close button this time.
        QVERIFY(host->toggleSettingsFromLauncher());
        QCOMPARE(m_delegate->settingsWindow(), window);
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 1);
        window->close();
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        QVERIFY(!m_delegate->panel()->isLauncherPanelLowered());
        // The release happened once: a later close takes nothing from another holder.
        m_delegate->windows()->openSettings();
        m_delegate->setSuspendAutoDismiss(true);
        window->close();
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 1);
    }

    void hidingTheLauncherEndsTheSuspension()
    {
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        QVERIFY(m_delegate->toggleSettingsFromLauncher());
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 1);
        m_delegate->hideLauncher(0);
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        QTRY_VERIFY(!m_delegate->panel()->isLauncherVisible());
        // The settings window stays; closing it later leaves the count at zero.
        QVERIFY(m_delegate->settingsWindow()->isVisible());
        m_delegate->settingsWindow()->close();
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        // With the launcher hidden the gear's call only opens the window.
        QVERIFY(m_delegate->toggleSettingsFromLauncher());
        QCOMPARE(m_delegate->panel()->autoDismissSuspensionCount(), 0);
        QVERIFY(!m_delegate->toggleSettingsFromLauncher());
    }

    // Every window but the panel shows the program's icon; the panel's window, which no
    // taskbar lists, is made without drawing it.
    void programIconOnEveryWindowButThePanel()
    {
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        QVERIFY(m_delegate->panel()->launcherPanel()->windowHandle());
        QVERIFY(m_delegate->panel()->launcherPanel()->windowIcon().pixmap(32).isNull());
        QVERIFY(m_delegate->panel()->launcherPanel()->windowHandle()->icon().pixmap(32).isNull());
        QVERIFY(!QApplication::windowIcon().pixmap(32).isNull());
        m_delegate->windows()->openSettings();
        const QImage settingsIcon = m_delegate->settingsWindow()->windowIcon().pixmap(32).toImage();
        QVERIFY(!settingsIcon.isNull());
        QCOMPARE(settingsIcon, QIcon::fromTheme(AppIcon::id(), AppIcon::bundled()).pixmap(32).toImage());
    }

    void aboutWindowFromTheTrayMenu()
    {
        QAction *about = menuEntry(m_delegate->statusItem(), QStringLiteral("About Wrenhollow"));
        QVERIFY(about);
        about->trigger();
        QWidget *window = m_delegate->windows()->aboutWindow();
        QVERIFY(window && window->isVisible());
        QCOMPARE(window->windowTitle(), QStringLiteral("About Wrenhollow"));
        QCOMPARE(window->width(), 320);
        QVERIFY(window->height() >= 220);
        QVERIFY(!(window->windowFlags() & Qt::WindowMinimizeButtonHint));
        auto *view = window->findChild<AboutView *>();
        QVERIFY(view);
        QCOMPARE(view->makerLabel()->text(), QStringLiteral("by Tessaron Labs"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("productName"))->text(), QStringLiteral("Wrenhollow"));

        // A language change rebuilds the open view; reopening re-titles the window.
        setLanguage(AppLanguage::de);
        QTRY_COMPARE(window->findChild<AboutView *>()->makerLabel()->text(), QStringLiteral("von Tessaron Labs"));
        QCOMPARE(window->findChild<QLabel *>(QStringLiteral("productName"))->text(), QStringLiteral("Wrenhollow"));
        window->close();
        m_delegate->windows()->openAbout();
        QCOMPARE(m_delegate->windows()->aboutWindow(), window);
        QCOMPARE(window->windowTitle(), QStringLiteral("Über Wrenhollow"));
    }

    void aboutVersionLine_data()
    {
        QTest::addColumn<QString>("shortVersion");   // empty: missing
        QTest::addColumn<QString>("build");
        QTest::addColumn<QString>("line");
        QTest::newRow("both") << "2.3" << "41" << "Version 2.3 (41)";
        QTest::newRow("none") << "" << "" << "Version 1.0 (1)";
        QTest::newRow("no build") << "2.3" << "" << "Version 2.3 (1)";
    }
    void aboutVersionLine()
    {
        QFETCH(QString, shortVersion);
        QFETCH(QString, build);
        QFETCH(QString, line);
        AppVersion version;
        if (!shortVersion.isEmpty())
            version.shortVersion = shortVersion;
        if (!build.isEmpty())
            version.build = build;
        AboutView view(version);
        QCOMPARE(view.versionLabel()->text(), line);
    }
};

QTEST_MAIN(TestShellWindows)
#include "tst_shell_windows.moc"
