#include "shell/settings/SettingsPreferenceHandlers.h"

#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"
#include "shell/settings/LoginItemSetting.h"
#include "shell/settings/SettingsHost.h"

SettingsPreferenceHandlers::SettingsPreferenceHandlers(QObject *parent) : QObject(parent)
{
    using namespace PreferenceKeys;
    Preferences::observe(showInMenuBar, this, [] { showInMenuBarChanged(Preferences::get(showInMenuBar)); });
    Preferences::observe(hideDockIcon, this, [] { hideDockIconChanged(Preferences::get(hideDockIcon)); });
    Preferences::observe(launcherScale, this, &launcherScaleChanged);
    Preferences::observe(openAtLogin, this, [] { openAtLoginChanged(Preferences::get(openAtLogin)); });
}

void SettingsPreferenceHandlers::showInMenuBarChanged(bool visible)
{
    // Without the tray item the taskbar entry is the only way back to the program.
    if (!visible && Preferences::get(PreferenceKeys::hideDockIcon))
        Preferences::set(PreferenceKeys::hideDockIcon, false);
    // The delegate shows or removes the tray item itself when the preference changes.
}

void SettingsPreferenceHandlers::hideDockIconChanged(bool hide)
{
    // Without the taskbar entry the tray item is the only way back to the program.
    if (hide && !Preferences::get(PreferenceKeys::showInMenuBar))
        Preferences::set(PreferenceKeys::showInMenuBar, true);
    // The delegate takes its windows out of the taskbar or puts them back itself.
}

void SettingsPreferenceHandlers::launcherScaleChanged()
{
    if (SettingsHost *host = SettingsHost::shared())
        host->launcherScaleChanged();
}

void SettingsPreferenceHandlers::openAtLoginChanged(bool on)
{
    LoginItemSetting::apply(on);
}
