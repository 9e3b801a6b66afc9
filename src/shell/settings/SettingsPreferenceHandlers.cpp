#include "shell/settings/SettingsPreferenceHandlers.h"

#include "model/LauncherScale.h"
#include "preferences/Preferences.h"
#include "shell/AppDelegate.h"
#include "shell/settings/LoginItemSetting.h"

namespace {
const QString showInMenuBarKey = QStringLiteral("showInMenuBar");
const QString hideDockIconKey = QStringLiteral("hideDockIcon");
const QString openAtLoginKey = QStringLiteral("openAtLogin");
} // namespace

SettingsPreferenceHandlers::SettingsPreferenceHandlers(QObject *parent) : QObject(parent)
{
    connect(Preferences::notifier(), &PreferencesNotifier::changed, this,
            &SettingsPreferenceHandlers::preferenceChanged);
}

void SettingsPreferenceHandlers::preferenceChanged(const QString &key)
{
    if (key == showInMenuBarKey)
        showInMenuBarChanged(Preferences::boolValue(key, true));
    else if (key == hideDockIconKey)
        hideDockIconChanged(Preferences::boolValue(key, true));
    else if (key == launcherScaleKey)
        launcherScaleChanged();
    else if (key == openAtLoginKey)
        openAtLoginChanged(Preferences::boolValue(key, false));
}

void SettingsPreferenceHandlers::showInMenuBarChanged(bool visible)
{
    // Without the tray item the taskbar entry is the only way back to the program.
    if (!visible && Preferences::boolValue(hideDockIconKey, true))
        Preferences::setBool(hideDockIconKey, false);
    // The delegate shows or removes the tray item itself when the preference changes.
}

void SettingsPreferenceHandlers::hideDockIconChanged(bool hide)
{
    // Without the taskbar entry the tray item is the only way back to the program.
    if (hide && !Preferences::boolValue(showInMenuBarKey, true))
        Preferences::setBool(showInMenuBarKey, true);
    // The delegate takes its windows out of the taskbar or puts them back itself.
}

void SettingsPreferenceHandlers::launcherScaleChanged()
{
    if (AppDelegate *delegate = AppDelegate::shared())
        delegate->launcherScaleChanged();
}

void SettingsPreferenceHandlers::openAtLoginChanged(bool on)
{
    LoginItemSetting::apply(on);
}
