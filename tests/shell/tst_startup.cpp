#include "support/ScratchHome.h"
#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageTile.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/tray/StatusItem.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Start-up decisions that follow the stored preferences, and the first-start language window.
class TestStartup : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

    void clearPreferences()
    {
        for (const char *key : {"languageStepShown", "appLanguage", "showLanguageStep", "showInMenuBar"})
            Preferences::remove(QString::fromLatin1(key));
    }

private Q_SLOTS:
    void initTestCase()
    {
        useAsHome(m_home);
        qputenv("LANGUAGE", "en");
    }

    void init() { clearPreferences(); }

    void languageWindowDue_data()
    {
        QTest::addColumn<QString>("stepShown");   // empty: absent
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("showStep");
        QTest::addColumn<bool>("due");
        QTest::newRow("first start") << "" << "" << "" << true;
        QTest::newRow("language stored, step never shown") << "" << "it" << "" << false;
        QTest::newRow("language stored, asked again") << "" << "it" << "true" << true;
        QTest::newRow("step shown") << "true" << "" << "" << false;
        QTest::newRow("step shown, asked again") << "true" << "" << "true" << true;
        QTest::newRow("step shown false, no language") << "false" << "" << "" << true;
        QTest::newRow("not a Boolean") << "yes" << "" << "" << true;
    }
    void languageWindowDue()
    {
        QFETCH(QString, stepShown);
        QFETCH(QString, language);
        QFETCH(QString, showStep);
        QFETCH(bool, due);
        if (!stepShown.isEmpty())
            Preferences::setString(QStringLiteral("languageStepShown"), stepShown);
        if (!language.isEmpty())
            Preferences::setString(QStringLiteral("appLanguage"), language);
        if (!showStep.isEmpty())
            Preferences::setString(QStringLiteral("showLanguageStep"), showStep);
        QCOMPARE(AppDelegate::firstStartLanguageDue(), due);
    }

    void firstStartShowsTheChooserOnce()
    {
        Preferences::setBool(QStringLiteral("showInMenuBar"), false);
        Preferences::setBool(QStringLiteral("showLanguageStep"), true);
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QWidget *window = delegate.languageWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Wrenhollow"));
        // Marked as shown from the moment it appears; the request to show it again is used up.
        QCOMPARE(Preferences::storedBool(QStringLiteral("languageStepShown")), std::optional<bool>(true));
        QVERIFY(!Preferences::contains(QStringLiteral("showLanguageStep")));
        QVERIFY(!AppDelegate::firstStartLanguageDue());

        // Picking German stores it and rebuilds the chooser in German.
        auto *view = window->findChild<FirstLaunchLanguageView *>();
        QVERIFY(view);
        const QString englishTitle = view->title()->text();
        LanguageTile *german = nullptr;
        for (LanguageTile *tile : view->tiles())
            if (tile->language() == AppLanguage(AppLanguage::de))
                german = tile;
        QVERIFY(german);
        QTest::mouseClick(german, Qt::LeftButton, {}, german->rect().center());
        QCOMPARE(Preferences::storedString(QStringLiteral("appLanguage")), std::optional<QString>(QStringLiteral("de")));
        QTRY_VERIFY(window->findChild<FirstLaunchLanguageView *>()
                    && window->findChild<FirstLaunchLanguageView *>()->title()->text() != englishTitle);
        view = window->findChild<FirstLaunchLanguageView *>();

        // Continue closes the window and lets it go.
        QTest::mouseClick(view->continueButton(), Qt::LeftButton);
        QTRY_VERIFY(!delegate.languageWindow());
    }

    // A launcher asked for while the program started shows before the tray item and the
    // shortcut are made, and both follow its first frame. Over a first-start language window
    // it comes after start-up instead, and they are in place once start-up returns.
    void launcherAskedForAtStartComesFirst_data()
    {
        QTest::addColumn<bool>("languageDue");
        QTest::newRow("later start") << false;
        QTest::newRow("first start") << true;
    }
    void launcherAskedForAtStartComesFirst()
    {
        QFETCH(bool, languageDue);
        Preferences::setBool(QStringLiteral("languageStepShown"), !languageDue);
        AppDelegate delegate;
        std::optional<bool> trayMadeAtShow;
        connect(&delegate, &AppDelegate::launcherWillShow, this,
                [&] { trayMadeAtShow = delegate.statusItem() != nullptr; });
        delegate.applicationDidFinishLaunching({StartRequest::toggle, StartRequest::settings});
        QCOMPARE(bool(delegate.statusItem()), languageDue);
        QCOMPARE(bool(delegate.globalInput()), languageDue);
        QCOMPARE(delegate.isLauncherVisible(), !languageDue);
        QTRY_VERIFY(delegate.statusItem() && delegate.globalInput());
        QCOMPARE(trayMadeAtShow, languageDue ? std::nullopt : std::optional<bool>(false));
        QCOMPARE(bool(delegate.languageWindow()), languageDue);
        // The rest of what was asked follows on the event loop, in order.
        QTRY_VERIFY(delegate.settingsWindow() && delegate.settingsWindow()->isVisible());
        QVERIFY(delegate.isLauncherVisible());
        QCOMPARE(trayMadeAtShow, std::optional<bool>(languageDue));
    }

    void laterStartsShowNoChooser()
    {
        Preferences::setBool(QStringLiteral("showInMenuBar"), false);
        Preferences::setBool(QStringLiteral("languageStepShown"), true);
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QVERIFY(!delegate.languageWindow());
    }
};

QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
