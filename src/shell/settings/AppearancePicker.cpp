/*
 * Offers three appearances, each entry carrying its raw value as item data. A pick travels from
 * the activated signal to the state, and the state's appearanceChanged signal brings the selection
 * back in line, whoever made the change.
 */
#include "shell/settings/AppearancePicker.h"

#include "l10n/L10n.h"
#include "model/AppState.h"

#include <QSignalBlocker>

AppearancePicker::AppearancePicker(AppState *state, QWidget *parent) : QComboBox(parent), m_state(state)
{
    setObjectName(QStringLiteral("appearancePicker"));
    addItem(L::appearanceAuto(), LauncherAppearance(LauncherAppearance::auto_).rawValue());
    addItem(L::appearanceLight(), LauncherAppearance(LauncherAppearance::light).rawValue());
    addItem(L::appearanceDark(), LauncherAppearance(LauncherAppearance::dark).rawValue());
    showCurrent();
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (const auto picked = LauncherAppearance::fromRawValue(itemData(index).toString()))
            m_state->setAppearance(*picked);
    });
    connect(state, &AppState::appearanceChanged, this, &AppearancePicker::showCurrent);
}

void AppearancePicker::showCurrent()
{
    // Showing the state's value is not a pick, so no index change is announced to listeners.
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(m_state->appearance().rawValue()));
}
