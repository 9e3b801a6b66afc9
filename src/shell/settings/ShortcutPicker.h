#pragma once

#include "model/LauncherShortcut.h"

#include <QComboBox>

// Chooses the global shortcut: Alt+Z, Ctrl+Alt+Z, Shift+Alt+Z, Ctrl+Alt+Space or none. Writes
// "launcherShortcut" when the user picks one; the delegate then installs it anew.
class ShortcutPicker : public QComboBox
{
    Q_OBJECT
public:
    explicit ShortcutPicker(QWidget *parent = nullptr);

    // The shortcut's label, the same in every language except for "None".
    static QString label(LauncherShortcut shortcut);

private:
    void showStored();
};
