/*
 * Keeps a combo box and the stored launcher shortcut in step. A user's choice is written to the
 * preference, and a change of the preference, from here or elsewhere, selects the matching entry
 * again.
 */
#include "shell/settings/ShortcutPicker.h"

#include "l10n/L10n.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QSignalBlocker>

ShortcutPicker::ShortcutPicker(QWidget *parent) : QComboBox(parent)
{
    setObjectName(QStringLiteral("shortcutPicker"));
    for (const LauncherShortcut shortcut : LauncherShortcut::allCases())
        addItem(label(shortcut), shortcut.rawValue());
    showStored();
    // Unlike currentIndexChanged, activated comes only from the user, so showStored() cannot cause
    // a write.
    connect(this, &QComboBox::activated, this, [this](int index) {
        Preferences::set(PreferenceKeys::launcherShortcut, itemData(index).toString());
    });
    Preferences::observe(PreferenceKeys::launcherShortcut, this, [this] { showStored(); });
}

QString ShortcutPicker::label(LauncherShortcut shortcut)
{
    switch (shortcut.value()) {
    case LauncherShortcut::optZ: return QStringLiteral("Alt+Z");
    case LauncherShortcut::ctrlOptZ: return QStringLiteral("Ctrl+Alt+Z");
    case LauncherShortcut::shiftOptZ: return QStringLiteral("Shift+Alt+Z");
    case LauncherShortcut::ctrlOptSpace: return QStringLiteral("Ctrl+Alt+Space");
    case LauncherShortcut::none: return L::shortcutNone();
    }
    return {};
}

void ShortcutPicker::showStored()
{
    // Keeps listeners from taking this selection for a change. An unlisted value gives index -1,
    // which selects nothing.
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(LauncherShortcut::current().rawValue()));
}
