#pragma once

#include "preferences/PreferenceKey.h"

// Every preference the program stores, each with its name in the settings file and what it
// reads as when it is missing or not of its type. The names are those of the settings files
// already written: never rename one.
namespace PreferenceKeys {
// The tray item ("menu bar") and the taskbar entries ("Dock").
inline constexpr PreferenceKey<bool> showInMenuBar{"showInMenuBar", true};
inline constexpr PreferenceKey<bool> hideDockIcon{"hideDockIcon", true};
inline constexpr PreferenceKey<bool> openAtLogin{"openAtLogin", false};

// How the launcher opens and looks. The choices are stored as the raw values of
// LauncherShortcut, HotCornerPosition and LauncherAppearance.
inline constexpr PreferenceKey<QString> launcherShortcut{"launcherShortcut", "optZ"};
inline constexpr PreferenceKey<bool> hotCornerEnabled{"hotCornerEnabled", true};
inline constexpr PreferenceKey<QString> hotCornerPosition{"hotCornerPosition", "topRight"};
inline constexpr PreferenceKey<QString> launcherAppearance{"launcherAppearance", "auto"};
// Missing, 0 or less reads as 1 (launcherScale()).
inline constexpr PreferenceKey<double> launcherScale{"launcherScale", 1.0};
inline constexpr PreferenceKey<bool> launcherSoundsEnabled{"launcherSoundsEnabled", true};
inline constexpr PreferenceKey<qint64> activeListIndex{"activeListIndex", 0};

// The interface language: the user's choice (a raw AppLanguage; missing means the system's),
// and the override that the platform's own texts follow, a list with one language code.
inline constexpr PreferenceKey<QString> appLanguage{"appLanguage", ""};
inline constexpr PreferenceKey<QStringList> appleLanguages{"AppleLanguages"};
// The first-start language window: shown once, or again when asked for.
inline constexpr PreferenceKey<bool> languageStepShown{"languageStepShown", false};
inline constexpr PreferenceKey<bool> showLanguageStep{"showLanguageStep", false};

// Update checks: the first three are written anew at every start.
inline constexpr PreferenceKey<bool> updateAutomaticChecks{"updateAutomaticChecks", true};
inline constexpr PreferenceKey<bool> updateAutomaticInstall{"updateAutomaticInstall", false};
// Seconds between scheduled checks.
inline constexpr PreferenceKey<qint64> updateCheckInterval{"updateCheckInterval", 86400};
// Seconds since the epoch; missing until the first start.
inline constexpr PreferenceKey<qint64> updateLastCheck{"updateLastCheck", 0};

// Set by hand only. Missing, the address is the one built in.
inline constexpr PreferenceKey<QString> feedbackAddress{"feedbackAddress", ""};
inline constexpr PreferenceKey<QString> faviconServiceHost{"faviconServiceHost", "www.google.com"};

// The lists of the earliest versions, a JSON array; moved into the lists file once.
inline constexpr PreferenceKey<QByteArray> legacyLauncherApps{"launcherApps"};
} // namespace PreferenceKeys
