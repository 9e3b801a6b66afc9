/*
 * Sets up the settings widget with the AppState it is given.
 */
#include "shell/SettingsView.h"

SettingsView::SettingsView(AppState *state, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
{
}
