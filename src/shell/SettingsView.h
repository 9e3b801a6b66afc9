#pragma once

#include <QWidget>

class AppState;

// The settings window's content: every preference, the shortcut and hot-corner status, and the
// saved-order and backup rows.
class SettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsView(AppState *state, QWidget *parent = nullptr);

private:
    AppState *m_state;
};
