#pragma once

#include <QWidget>

class AppState;
class PreferenceCheckBox;
class QLabel;

// The upper part of the settings window: the tray, taskbar and login checkboxes beside the
// shortcut and the launcher sounds, where the tray menu's entries are when no tray shows it,
// the shortcut's warning line, what this session cannot give, then the launcher size, hot
// corner, appearance and language rows.
class SettingsGeneralSection : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsGeneralSection(AppState *state, QWidget *parent = nullptr);

private:
    QWidget *buildTopRow();
    QWidget *buildRightColumn();
    QWidget *buildShortcutWarning();
    // Each checkbox is disabled while switching it would leave the program unreachable (the
    // tray item and the taskbar entry) or while it cannot work (login item, not installed).
    void updateEnabledStates();

    AppState *m_state;
    PreferenceCheckBox *m_showInMenuBar = nullptr;
    PreferenceCheckBox *m_hideDockIcon = nullptr;
    PreferenceCheckBox *m_openAtLogin = nullptr;
    QWidget *m_shortcutWarning = nullptr;
};
