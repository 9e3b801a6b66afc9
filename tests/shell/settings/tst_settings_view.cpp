/*
 * Drives a real settings window against one running program and checks, after each click or pick,
 * the stored preference and what the program made of it. One AppDelegate is started once and
 * shared by the tests, as are the preferences and AppState, so init() has to bring all three back
 * to the start-up state before each test and each data row. A test then stores what it needs,
 * opens its own SettingsWindowHarness and works the controls by object name. The order matters:
 * what is stored before the harness is built tests how the window reads a value, what is set
 * afterwards tests how an open window follows a change.
 */
#include "support/ScratchHome.h"
#include "support/SettingsTestKit.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "model/LauncherShortcut.h"
#include "platform/session/AutostartEntry.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/panel/PanelController.h"
#include "shell/settings/LauncherSizeRow.h"
#include "shell/settings/LoginItemSetting.h"
#include "shell/settings/SessionInputNote.h"
#include "shell/windows/TaskbarPolicy.h"
#include "shell/panel/WrenhollowPanel.h"

#include <QFile>
#include <QLabel>
#include <QSlider>
#include <QTemporaryDir>
#include <cmath>
#include <limits>

// The general settings as a user meets them: every control writes its preference at once and
// the running program follows it (tray item, taskbar, login entry, shortcut, launcher size,
// appearance, language).
class TestSettingsView : public QObject
{
    Q_OBJECT
private:
    // A member, because QTemporaryDir deletes its folder when destroyed: the folder has to last as
    // long as the tests that write preferences and login entries into it.
    QTemporaryDir m_home;
    // Owned by the test object as its QObject parent. It lives across the tests, so whatever a
    // test changes in it has to be undone in init() or by the test itself.
    AppDelegate *m_delegate = nullptr;

    // The preferences init() wipes. A test that writes another key must restore it itself:
    // appLanguage and languageStepShown are left out on purpose of the list's use, since
    // initTestCase() sets them once for the whole run.
    static const QStringList &keys()
    {
        static const QStringList all{"showInMenuBar", "hideDockIcon", "openAtLogin", "launcherSoundsEnabled",
                                     "hotCornerEnabled", "launcherScale", "launcherShortcut",
                                     "hotCornerPosition", "launcherAppearance"};
        return all;
    }

    // Stores "key=value" texts. The split is at the first equals sign, so "hideDockIcon=false"
    // gives the key "hideDockIcon" and the value "false", and a value may itself contain further
    // equals signs. Values go in as text, whatever type the preference has.
    static void preset(const QStringList &assignments)
    {
        for (const QString &assignment : assignments) {
            const QString key = assignment.section(QLatin1Char('='), 0, 0);
            const QString value = assignment.section(QLatin1Char('='), 1);
            Preferences::setString(key, value);
        }
    }

private Q_SLOTS:
    // The order counts: the home folder and the environment are redirected before the first
    // preference is written, and the language is stored before the delegate starts, so that
    // start-up already reads the test's own values.
    void initTestCase()
    {
        QCoreApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
        useAsHome(m_home);
        qputenv("LANGUAGE", "en");
        // Without these two variables the program cannot take the desktop the test was started
        // from for its own session. QTEST_MAIN has created the application by now, so this does
        // not change the platform Qt itself runs on.
        qunsetenv("WAYLAND_DISPLAY");
        qunsetenv("XDG_SESSION_TYPE");
        Preferences::set(PreferenceKeys::appLanguage, QStringLiteral("en"));
        Preferences::set(PreferenceKeys::languageStepShown, true);
        m_delegate = new AppDelegate(this);
        m_delegate->applicationDidFinishLaunching();
    }

    // Qt Test calls this before every test function and again before every data row, so rows do
    // not inherit each other's clicks.
    void init()
    {
        for (const QString &key : keys())
            Preferences::remove(key);
        // Back to what start-up does with no preferences stored.
        m_delegate->setMenuBarVisible(true);
        // Comes after the keys are removed, so that a shortcut picked by the previous test is no
        // longer stored when the program registers again. The in-use flag is cleared after that,
        // whatever registering reported.
        m_delegate->registerHotkey();
        AppState::shared()->setHotkeyInUse(false);
        AutostartEntry::remove();
        // Drops the program path loginEntryForAnInstalledProgram() sets; otherwise later tests
        // would find the login checkbox available.
        LoginItemSetting::setProgramForTesting({});
    }

    void defaultsOnFirstStart()
    {
        SettingsWindowHarness settings(AppState::shared());
        auto *tray = settings.find<QCheckBox>("showInMenuBar");
        auto *taskbar = settings.find<QCheckBox>("hideDockIcon");
        auto *login = settings.find<QCheckBox>("openAtLogin");
        QVERIFY(tray->isChecked());
        // A ticked "hideDockIcon" means the taskbar entry is hidden, which is the default. The
        // tray item is then the one way left to reach the program, so its checkbox is locked while
        // the other stays free.
        QVERIFY(!tray->isEnabled());
        QVERIFY(taskbar->isChecked());
        QVERIFY(taskbar->isEnabled());
        // Run from the build folder: not installed, so opening at login cannot be switched on.
        QVERIFY(!login->isChecked());
        QVERIFY(!login->isEnabled());
        QCOMPARE(login->toolTip(), L::moveToApplications());
        QVERIFY(settings.find<QCheckBox>("launcherSoundsEnabled")->isChecked());
        QCOMPARE(settings.find<QComboBox>("shortcutPicker")->currentText(), QStringLiteral("Alt+Z"));
        QCOMPARE(settings.find<QComboBox>("hotCornerPicker")->currentText(), L::cornerTopRight());
        QCOMPARE(settings.find<QComboBox>("appearancePicker")->currentText(), L::appearanceAuto());
        QCOMPARE(settings.find<QLabel>("launcherSizePercent")->text(), QStringLiteral("100%"));
        QCOMPARE(settings.view()->width(), 440);
    }

    // Each row stores a starting state, and one click must flip the box to the expected value. The
    // effect column names the part of the program to look at afterwards; the sounds rows leave it
    // empty and check the preference alone.
    void checkboxWritesItsPreference_data()
    {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QStringList>("stored");
        QTest::addColumn<bool>("expected");
        QTest::addColumn<QString>("effect");   // what else must show the new value
        QTest::newRow("taskbar entry shown") << "hideDockIcon" << QStringList{} << false << "taskbar";
        QTest::newRow("taskbar entry hidden") << "hideDockIcon" << QStringList{"hideDockIcon=false"} << true << "taskbar";
        // The tray rows need the taskbar entry shown first: with nothing stored it is hidden, the
        // tray checkbox is locked, and the click could not do anything.
        QTest::newRow("tray item removed") << "showInMenuBar" << QStringList{"hideDockIcon=false"} << false << "tray";
        QTest::newRow("tray item back")
            << "showInMenuBar" << QStringList{"hideDockIcon=false", "showInMenuBar=false"} << true << "tray";
        QTest::newRow("sounds off") << "launcherSoundsEnabled" << QStringList{} << false << "";
        QTest::newRow("sounds on") << "launcherSoundsEnabled" << QStringList{"launcherSoundsEnabled=false"} << true << "";
        // Switching on has no row here, as it takes an installed program. Switching off works
        // without one, because a stored true keeps the box enabled.
        QTest::newRow("login entry removed") << "openAtLogin" << QStringList{"openAtLogin=true"} << false << "autostart";
    }

    void checkboxWritesItsPreference()
    {
        QFETCH(QString, box);
        QFETCH(QStringList, stored);
        QFETCH(bool, expected);
        QFETCH(QString, effect);
        preset(stored);
        // Brings the tray item in line with the row before the window opens. For "tray item back"
        // it is gone at this point, so finding it later proves that the click created it.
        m_delegate->setMenuBarVisible(Preferences::get(PreferenceKeys::showInMenuBar));
        // Puts a login entry in place first; without one, the final check that none is installed
        // would pass even if the click removed nothing.
        if (effect == QLatin1String("autostart"))
            QVERIFY(AutostartEntry::install(QStringLiteral("/usr/bin/wrenhollow")));

        SettingsWindowHarness settings(AppState::shared());
        auto *checkBox = settings.find<QCheckBox>(box);
        QVERIFY(checkBox->isEnabled());
        clickCheckBox(checkBox);
        QCOMPARE(checkBox->isChecked(), expected);
        // The checkbox's object name is also its preference key, so one column serves both to find
        // the control and to read the stored value.
        QCOMPARE(Preferences::storedBool(box), std::optional<bool>(expected));
        if (effect == QLatin1String("tray"))
            QCOMPARE(m_delegate->statusItem() != nullptr, expected);
        else if (effect == QLatin1String("taskbar"))
            QCOMPARE(TaskbarPolicy::hidesWindows(), expected);
        else if (effect == QLatin1String("autostart"))
            QCOMPARE(AutostartEntry::isInstalled(), expected);
    }

    // The tray item and the taskbar entry are never both gone.
    void trayAndTaskbarKeepEachOther()
    {
        SettingsWindowHarness settings(AppState::shared());
        auto *tray = settings.find<QCheckBox>("showInMenuBar");
        auto *taskbar = settings.find<QCheckBox>("hideDockIcon");

        // From the defaults (entry hidden, tray locked) the first click shows the taskbar entry
        // and thereby frees the tray checkbox. The second removes the tray item and locks the
        // taskbar checkbox in turn.
        clickCheckBox(taskbar);
        QVERIFY(!TaskbarPolicy::hidesWindows());
        QVERIFY(tray->isEnabled());
        clickCheckBox(tray);
        QVERIFY(!m_delegate->statusItem());
        QVERIFY(!taskbar->isEnabled());
        QVERIFY(!tray->isChecked());

        // Hiding the taskbar entry from elsewhere brings the tray item back.
        Preferences::set(PreferenceKeys::hideDockIcon, true);
        // Setting one preference must correct the other in the store as well as in the program,
        // and the open window has to show both without being reopened.
        QCOMPARE(Preferences::stored(PreferenceKeys::showInMenuBar), std::optional<bool>(true));
        QVERIFY(m_delegate->statusItem());
        QVERIFY(tray->isChecked());
        QVERIFY(taskbar->isChecked());
        QVERIFY(!tray->isEnabled());

        // Removing the tray item from elsewhere shows the taskbar entry.
        Preferences::set(PreferenceKeys::showInMenuBar, false);
        QCOMPARE(Preferences::stored(PreferenceKeys::hideDockIcon), std::optional<bool>(false));
        QVERIFY(!m_delegate->statusItem());
    }

    void loginEntryForAnInstalledProgram()
    {
        // Any existing program outside the build folder will do as the installed one; its path
        // must then turn up in the entry that is written.
        LoginItemSetting::setProgramForTesting(QStringLiteral("/usr/bin/env"));
        SettingsWindowHarness settings(AppState::shared());
        auto *login = settings.find<QCheckBox>("openAtLogin");
        QVERIFY(login->isEnabled());
        QVERIFY(login->toolTip().isEmpty());

        clickCheckBox(login);
        QVERIFY(AutostartEntry::isInstalled());
        QFile entry(AutostartEntry::path());
        QVERIFY(entry.open(QIODevice::ReadOnly));
        // Compares the whole file byte for byte with the generated text, so anything extra or
        // missing in the written entry fails too.
        QCOMPARE(entry.readAll(), AutostartEntry::entryText(QStringLiteral("/usr/bin/env")).toUtf8());

        clickCheckBox(login);
        QCOMPARE(Preferences::stored(PreferenceKeys::openAtLogin), std::optional<bool>(false));
        QVERIFY(!AutostartEntry::isInstalled());
    }

    // Not installed but switched on earlier: it can still be switched off, then no more on.
    void loginEntryOffWhenNotInstalled()
    {
        // Has to be stored before the window opens: the stored true is what makes the checkbox
        // available although the program is not installed.
        Preferences::set(PreferenceKeys::openAtLogin, true);
        SettingsWindowHarness settings(AppState::shared());
        auto *login = settings.find<QCheckBox>("openAtLogin");
        QVERIFY(login->isEnabled());
        QCOMPARE(login->toolTip(), L::moveToApplications());
        clickCheckBox(login);
        QVERIFY(!login->isEnabled());
        // This click lands on a disabled box. The preference staying false and the entry staying
        // absent show that it had no effect.
        clickCheckBox(login);
        QCOMPARE(Preferences::stored(PreferenceKeys::openAtLogin), std::optional<bool>(false));
        QVERIFY(!AutostartEntry::isInstalled());
    }

    // Shortcut and status travel through the table as int and are turned back into their types, or
    // compared as int, in the test. "None" expects off instead of unavailable: choosing no
    // shortcut is not a failure to get one.
    void shortcutPicker_data()
    {
        QTest::addColumn<int>("shortcut");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("status");
        // Nothing can take a global shortcut here, which is what the program must report.
        QTest::newRow("Ctrl+Alt+Z") << int(LauncherShortcut::ctrlOptZ) << "Ctrl+Alt+Z" << int(HotkeyStatus::unavailable);
        QTest::newRow("Shift+Alt+Z") << int(LauncherShortcut::shiftOptZ) << "Shift+Alt+Z" << int(HotkeyStatus::unavailable);
        QTest::newRow("Ctrl+Alt+Space")
            << int(LauncherShortcut::ctrlOptSpace) << "Ctrl+Alt+Space" << int(HotkeyStatus::unavailable);
        QTest::newRow("None") << int(LauncherShortcut::none) << "None" << int(HotkeyStatus::off);
    }

    void shortcutPicker()
    {
        QFETCH(int, shortcut);
        QFETCH(QString, label);
        QFETCH(int, status);
        SettingsWindowHarness settings(AppState::shared());
        auto *picker = settings.find<QComboBox>("shortcutPicker");
        // Entries are picked by raw value, not by the visible label. The same raw value is what
        // must end up in the preference.
        QVERIFY(pickFromPopup(picker, LauncherShortcut(LauncherShortcut::Value(shortcut)).rawValue()));
        QCOMPARE(picker->currentText(), label);
        QCOMPARE(Preferences::stored(PreferenceKeys::launcherShortcut),
                 std::optional<QString>(LauncherShortcut(LauncherShortcut::Value(shortcut)).rawValue()));
        QCOMPARE(int(m_delegate->hotkeyStatus()), status);
    }

    void shortcutInUseWarning()
    {
        SettingsWindowHarness settings(AppState::shared());
        QWidget *warning = settings.find<QWidget>("shortcutInUseWarning");
        QVERIFY(!warning->isVisible());
        // Set by hand, since no shortcut can be taken in this session and the clash would not
        // arise by itself. The window is already open, so the warning has to appear through the
        // state's change.
        AppState::shared()->setHotkeyInUse(true);
        QVERIFY(warning->isVisible());
        QStringList texts;
        for (const QLabel *label : warning->findChildren<QLabel *>())
            texts << label->text();
        QVERIFY(texts.contains(L::shortcutInUse()));
        // No shortcut at all: nothing can be in use.
        QVERIFY(pickFromPopup(settings.find<QComboBox>("shortcutPicker"), QStringLiteral("none")));
        QVERIFY(!AppState::shared()->hotkeyInUse());
        QVERIFY(!warning->isVisible());
    }

    // Here (no X server of our own, no portal) neither the shortcut nor the hot corner nor
    // clicks elsewhere reach the program; the window says so and names the way around it.
    void sessionNoteSaysWhatIsMissing()
    {
        SettingsWindowHarness settings(AppState::shared());
        auto *note = settings.find<SessionInputNote>("sessionInputNote");
        QVERIFY(note->isVisible());
        // One line for each missing input, compared in order, with the way around it last. Picking
        // "none" below must drop the shortcut's line from the open window and keep the hot
        // corner's.
        QCOMPARE(note->text().split(QLatin1Char('\n')),
                 (QStringList{L::shortcutUnavailable(), L::hotCornerUnavailable(), L::outsideClicksUnavailable(),
                              L::startAgainToggles()}));
        QVERIFY(pickFromPopup(settings.find<QComboBox>("shortcutPicker"), QStringLiteral("none")));
        QVERIFY(!note->text().contains(L::shortcutUnavailable()));
        QVERIFY(note->text().contains(L::hotCornerUnavailable()));
    }

    // One picker stands for two preferences. "off" writes hotCornerEnabled alone and leaves the
    // position at bottomLeft; picking a corner writes the position and switches the corner back
    // on.
    void hotCornerPicker()
    {
        Preferences::set(PreferenceKeys::hotCornerPosition, QStringLiteral("bottomLeft"));
        SettingsWindowHarness settings(AppState::shared());
        auto *picker = settings.find<QComboBox>("hotCornerPicker");
        QCOMPARE(picker->currentText(), L::cornerBottomLeft());

        QVERIFY(pickFromPopup(picker, QStringLiteral("off")));
        QCOMPARE(Preferences::stored(PreferenceKeys::hotCornerEnabled), std::optional<bool>(false));
        QCOMPARE(Preferences::stored(PreferenceKeys::hotCornerPosition), std::optional<QString>("bottomLeft"));
        QCOMPARE(picker->currentText(), L::cornerOff());

        QVERIFY(pickFromPopup(picker, QStringLiteral("topLeft")));
        QCOMPARE(Preferences::stored(PreferenceKeys::hotCornerPosition), std::optional<QString>("topLeft"));
        QCOMPARE(Preferences::stored(PreferenceKeys::hotCornerEnabled), std::optional<bool>(true));
        QCOMPARE(picker->currentText(), L::cornerTopLeft());
    }

    void appearancePicker()
    {
        SettingsWindowHarness settings(AppState::shared());
        QVERIFY(pickFromPopup(settings.find<QComboBox>("appearancePicker"), QStringLiteral("dark")));
        QCOMPARE(AppState::shared()->appearance(), LauncherAppearance(LauncherAppearance::dark));
        QCOMPARE(Preferences::stored(PreferenceKeys::launcherAppearance), std::optional<QString>("dark"));
        QVERIFY(pickFromPopup(settings.find<QComboBox>("appearancePicker"), QStringLiteral("auto")));
        QCOMPARE(AppState::shared()->appearance(), LauncherAppearance(LauncherAppearance::auto_));
    }

    // The slider stores the size in steps of 5 % and a visible launcher takes it at once.
    void sizeSliderResizesTheLauncher()
    {
        // The launcher has to be on screen before the slider moves, as the test is about resizing
        // a visible one. 1067 is its width at 100 %, the base for the widths below.
        m_delegate->panel()->showLauncher(PanelController::LaunchSource::Centered);
        QVERIFY(m_delegate->panel()->launcherPanel());
        QCOMPARE(m_delegate->panel()->launcherPanel()->width(), 1067);
        SettingsWindowHarness settings(AppState::shared());
        auto *slider = settings.find<QSlider>("launcherSizeSlider");
        auto *percent = settings.find<QLabel>("launcherSizePercent");

        slider->setFocus();
        QTest::keyClick(slider, Qt::Key_End);
        // End goes to the top of the range. Comparing optionals is exact, without the tolerance
        // QCOMPARE gives plain doubles, so the stored number must equal 1.4 itself. The width
        // becomes 1067 * 1.4 = 1493.8, rounded to 1494.
        QCOMPARE(Preferences::stored(PreferenceKeys::launcherScale), std::optional<double>(1.4));
        QCOMPARE(percent->text(), QStringLiteral("140%"));
        QCOMPARE(m_delegate->panel()->launcherPanel()->width(), int(std::lround(1067 * 1.4)));

        QTest::keyClick(slider, Qt::Key_Home);
        QCOMPARE(percent->text(), QStringLiteral("80%"));
        // 1067 * 0.8 = 853.6, rounded to 854. One press of Right then adds a single step, from 80
        // % to 85 %.
        QCOMPARE(m_delegate->panel()->launcherPanel()->width(), int(std::lround(1067 * 0.8)));
        QTest::keyClick(slider, Qt::Key_Right);
        QCOMPARE(percent->text(), QStringLiteral("85%"));
        QCOMPARE(AppState::launcherScale(), 0.85);

        // Closes the launcher again, because the delegate and its panel outlive this test. The
        // check is repeated for a while, so hiding may finish after the call has returned.
        m_delegate->hideLauncher(0);
        QTRY_VERIFY(!m_delegate->panel()->launcherPanel()->isVisible());
    }

    void sizePercent_data()
    {
        QTest::addColumn<QString>("stored");   // empty: nothing stored
        QTest::addColumn<QString>("shown");
        QTest::newRow("never moved") << "" << "100%";
        QTest::newRow("smallest") << "0.8" << "80%";
        QTest::newRow("largest") << "1.4" << "140%";
        // 1.125 is 112.5 %, exactly halfway, and must show as 113. It also shows that a stored
        // value off the slider's 5 % steps is displayed as it is, not moved to a step.
        QTest::newRow("between steps rounds up") << "1.125" << "113%";
        QTest::newRow("not a number") << "nan" << "100%";
        // Infinity counts as no usable value and falls back to 100 %, whereas the finite 1e300
        // below is limited to the largest size, 140 %.
        QTest::newRow("infinite") << "inf" << "100%";
        QTest::newRow("far too large") << "1e300" << "140%";
    }

    void sizePercent()
    {
        QFETCH(QString, stored);
        QFETCH(QString, shown);
        // The "never moved" row leaves the key absent instead of storing an empty text. The last
        // check reads absent as empty, so it would also notice a value written merely by opening
        // the window.
        if (!stored.isEmpty())
            Preferences::setString(QStringLiteral("launcherScale"), stored);
        SettingsWindowHarness settings(AppState::shared());
        QCOMPARE(settings.find<QLabel>("launcherSizePercent")->text(), shown);
        // Showing the value never writes it back.
        QCOMPARE(Preferences::storedString(QStringLiteral("launcherScale")).value_or(QString()), stored);
    }

    void languagePickerRebuildsInTheNewLanguage()
    {
        SettingsWindowHarness settings(AppState::shared());
        // Kept for its address alone. Changing the language replaces the view, so controls found
        // earlier belong to the old one and have to be looked up again through the harness.
        SettingsView *before = settings.view();
        QVERIFY(pickFromPopup(settings.find<QComboBox>("languagePicker"), QStringLiteral("de")));
        QCOMPARE(L::language(), AppLanguage(AppLanguage::de));
        QCOMPARE(Preferences::stored(PreferenceKeys::appLanguage), std::optional<QString>("de"));
        QVERIFY(settings.view() != before);
        QCOMPARE(settings.find<QCheckBox>("showInMenuBar")->accessibleName(), QStringLiteral("In der Menüleiste anzeigen"));
        QCOMPARE(settings.find<QComboBox>("languagePicker")->currentData().toString(), QStringLiteral("de"));

        // The window that holds the view keeps its title in the language (AppWindows).
        QVERIFY(pickFromPopup(settings.find<QComboBox>("languagePicker"), QStringLiteral("en")));
        // init() does not reset the language, so the test returns to English itself; the labels
        // other tests compare, such as "None", depend on it.
        QCOMPARE(L::language(), AppLanguage(AppLanguage::en));
    }
};

// Creates the QApplication the widgets need before running the tests. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsView)
#include "tst_settings_view.moc"
