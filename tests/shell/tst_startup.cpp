/*
 * Checks what the program shows first when it starts, given what is stored in the preferences.
 * Before each row the four keys involved are removed, the test writes the ones it needs, and only
 * then does it ask for a decision or launch a delegate. The first two pairs treat the decision as
 * plain data, through firstStartLanguageDue() and StartupPlan. The remaining tests run a whole
 * AppDelegate and follow its windows, tray item and launcher, partly at the moment start-up
 * returns and partly on the event loop.
 */
#include "support/ScratchHome.h"
#include "l10n/ui/FirstLaunchLanguageView.h"
#include "l10n/ui/LanguageTile.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/StartupPlan.h"
#include "shell/windows/AppWindows.h"
#include "shell/panel/PanelController.h"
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
    // Deleted together with the test object, so the directory outlives the last test.
    QTemporaryDir m_home;

    // Removes the keys rather than writing defaults, because the decision differs between an
    // absent key and a stored false or true.
    void clearPreferences()
    {
        for (const char *key : {PreferenceKeys::languageStepShown.name, PreferenceKeys::appLanguage.name,
                                 PreferenceKeys::showLanguageStep.name, PreferenceKeys::showInMenuBar.name})
            Preferences::remove(QString::fromLatin1(key));
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Comes before the first init(), so even the first clearing of preferences happens in the
        // scratch home.
        useAsHome(m_home);
        // The chooser test waits for its title to change when German is picked, so the start
        // language must be another one.
        qputenv("LANGUAGE", "en");
    }

    // Qt Test calls this before every data row, not just once per function, so rows cannot inherit
    // each other's values.
    void init() { clearPreferences(); }

    // The three inputs are text instead of Booleans so that a row can also express an absent key
    // and a value that is no Boolean.
    void languageWindowDue_data()
    {
        QTest::addColumn<QString>("stepShown");   // empty: absent
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("showStep");
        QTest::addColumn<bool>("due");
        QTest::newRow("first start") << "" << "" << "" << true;
        QTest::newRow("language stored, step never shown") << "" << "it" << "" << false;
        // A request to show the step wins over the stored language that suppresses it in the row
        // above.
        QTest::newRow("language stored, asked again") << "" << "it" << "true" << true;
        QTest::newRow("step shown") << "true" << "" << "" << false;
        QTest::newRow("step shown, asked again") << "true" << "" << "true" << true;
        QTest::newRow("step shown false, no language") << "false" << "" << "" << true;
        // A value that cannot be read as a Boolean counts like an absent one, so with no language
        // stored the window is due.
        QTest::newRow("not a Boolean") << "yes" << "" << "" << true;
    }
    void languageWindowDue()
    {
        QFETCH(QString, stepShown);
        QFETCH(QString, language);
        QFETCH(QString, showStep);
        QFETCH(bool, due);
        // Empty cells are not written at all. The raw string setter is what lets "yes" reach a key
        // that otherwise holds a Boolean.
        if (!stepShown.isEmpty())
            Preferences::setString(QStringLiteral("languageStepShown"), stepShown);
        if (!language.isEmpty())
            Preferences::set(PreferenceKeys::appLanguage, language);
        if (!showStep.isEmpty())
            Preferences::setString(QStringLiteral("showLanguageStep"), showStep);
        QCOMPARE(AppDelegate::firstStartLanguageDue(), due);
    }

    // What main() readies early and what the delegate shows first come from one plan: the
    // launcher shows at once only when it is asked for first and no language window is due.
    void startupPlan_data()
    {
        QTest::addColumn<QList<StartRequest>>("requests");
        QTest::addColumn<bool>("languageDue");
        QTest::addColumn<bool>("launcherAtOnce");
        // Both lists hold the same two requests, so the rows that use them show that the position
        // of the toggle decides, not its presence.
        const QList<StartRequest> toggleFirst{StartRequest::toggle, StartRequest::settings};
        const QList<StartRequest> settingsFirst{StartRequest::settings, StartRequest::toggle};
        QTest::newRow("launcher asked for") << toggleFirst << false << true;
        QTest::newRow("launcher asked for, language window due") << toggleFirst << true << false;
        QTest::newRow("settings first") << settingsFirst << false << false;
        QTest::newRow("nothing asked") << QList<StartRequest>{} << false << false;
        QTest::newRow("nothing asked, language window due") << QList<StartRequest>{} << true << false;
    }
    void startupPlan()
    {
        QFETCH(QList<StartRequest>, requests);
        QFETCH(bool, languageDue);
        QFETCH(bool, launcherAtOnce);
        // The other keys are cleared, so this one settles the matter: false makes the window due,
        // true does not.
        Preferences::set(PreferenceKeys::languageStepShown, !languageDue);
        const StartupPlan plan = StartupPlan::make(requests);
        // The requests must come through the plan unchanged and in their order, even when the
        // language window goes first.
        QCOMPARE(plan.requests, requests);
        QCOMPARE(plan.languageWindowDue, languageDue);
        QCOMPARE(plan.launcherAtOnce, launcherAtOnce);
    }

    void firstStartShowsTheChooserOnce()
    {
        Preferences::set(PreferenceKeys::showInMenuBar, false);
        // Also makes the key exist, so that its disappearance can be checked further down.
        Preferences::set(PreferenceKeys::showLanguageStep, true);
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QWidget *window = delegate.windows()->languageWindow();
        QVERIFY(window);
        QVERIFY(QTest::qWaitForWindowExposed(window));
        QCOMPARE(window->windowTitle(), QStringLiteral("Wrenhollow"));
        // Marked as shown from the moment it appears; the request to show it again is used up.
        QCOMPARE(Preferences::stored(PreferenceKeys::languageStepShown), std::optional<bool>(true));
        QVERIFY(!Preferences::contains(PreferenceKeys::showLanguageStep));
        QVERIFY(!AppDelegate::firstStartLanguageDue());

        // Picking German stores it and rebuilds the chooser in German.
        auto *view = window->findChild<FirstLaunchLanguageView *>();
        QVERIFY(view);
        // Copied now, because picking a language replaces the view this label belongs to.
        const QString englishTitle = view->title()->text();
        LanguageTile *german = nullptr;
        for (LanguageTile *tile : view->tiles())
            if (tile->language() == AppLanguage(AppLanguage::de))
                german = tile;
        QVERIFY(german);
        QTest::mouseClick(german, Qt::LeftButton, {}, german->rect().center());
        QCOMPARE(Preferences::stored(PreferenceKeys::appLanguage), std::optional<QString>(QStringLiteral("de")));
        // Looked up anew on every poll: the old view is being replaced, and for a moment there may
        // be none.
        QTRY_VERIFY(window->findChild<FirstLaunchLanguageView *>()
                    && window->findChild<FirstLaunchLanguageView *>()->title()->text() != englishTitle);
        view = window->findChild<FirstLaunchLanguageView *>();

        // Continue closes the window and lets it go.
        QTest::mouseClick(view->continueButton(), Qt::LeftButton);
        // Polled, since the window need not be gone by the time the click returns.
        QTRY_VERIFY(!delegate.windows()->languageWindow());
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
        Preferences::set(PreferenceKeys::languageStepShown, !languageDue);
        AppDelegate delegate;
        // Has three states: empty while the launcher has not shown, false if it showed before the
        // tray item existed, true if after.
        std::optional<bool> trayMadeAtShow;
        // Connected before start-up, because on a later start the launcher shows within that call.
        connect(delegate.panel(), &PanelController::launcherWillShow, this,
                [&] { trayMadeAtShow = delegate.statusItem() != nullptr; });
        delegate.applicationDidFinishLaunching({StartRequest::toggle, StartRequest::settings});
        // No event loop turn lies between the call and these three lines. A later start has only
        // the launcher by now; a first start has the tray item and input but no launcher.
        QCOMPARE(bool(delegate.statusItem()), languageDue);
        QCOMPARE(bool(delegate.globalInput()), languageDue);
        QCOMPARE(delegate.panel()->isLauncherVisible(), !languageDue);
        QTRY_VERIFY(delegate.statusItem() && delegate.globalInput());
        // On a first start the wait above is met at once, so the launcher has not had its turn and
        // the value is still empty.
        QCOMPARE(trayMadeAtShow, languageDue ? std::nullopt : std::optional<bool>(false));
        QCOMPARE(bool(delegate.windows()->languageWindow()), languageDue);
        // The rest of what was asked follows on the event loop, in order.
        QTRY_VERIFY(delegate.settingsWindow() && delegate.settingsWindow()->isVisible());
        QVERIFY(delegate.panel()->isLauncherVisible());
        // By now the launcher has shown in both cases: before the tray item on a later start,
        // after it on a first start.
        QCOMPARE(trayMadeAtShow, std::optional<bool>(languageDue));
    }

    // No language is stored here, so the step having been shown is enough on its own to keep the
    // chooser away.
    void laterStartsShowNoChooser()
    {
        Preferences::set(PreferenceKeys::showInMenuBar, false);
        Preferences::set(PreferenceKeys::languageStepShown, true);
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QVERIFY(!delegate.windows()->languageWindow());
    }
};

// The moc output has to be included below because the Q_OBJECT class is defined in a source file
// and not in a header.
QTEST_MAIN(TestStartup)
#include "tst_startup.moc"
