#include "support/ScratchHome.h"
#include "platform/session/AutostartEntry.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/settings/LoginItemSetting.h"

#include <QApplication>
#include <QTemporaryDir>
#include <QTest>

// Opening at login is registered at start-up only for an installed program: a program run
// from a build folder (as this test is) never writes an autostart entry that would point there.
class TestLoginItem : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_home;

private Q_SLOTS:
    void initTestCase()
    {
        useAsHome(m_home);
        Preferences::set(PreferenceKeys::showInMenuBar, false);
    }

    void notRegisteredFromABuildFolder_data()
    {
        QTest::addColumn<QString>("openAtLogin");
        QTest::newRow("on") << "true";
        QTest::newRow("off") << "false";
        QTest::newRow("never stored") << "";
    }

    void notRegisteredFromABuildFolder()
    {
        QFETCH(QString, openAtLogin);
        if (openAtLogin.isEmpty())
            Preferences::remove(PreferenceKeys::openAtLogin);
        else
            Preferences::set(PreferenceKeys::openAtLogin, openAtLogin == QLatin1String("true"));
        QVERIFY(!LoginItemSetting::available());
        AppDelegate delegate;
        delegate.applicationDidFinishLaunching();
        QVERIFY(!AutostartEntry::isInstalled());
    }
};

QTEST_MAIN(TestLoginItem)
#include "tst_login_item.moc"
