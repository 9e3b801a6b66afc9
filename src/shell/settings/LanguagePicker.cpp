#include "shell/settings/LanguagePicker.h"

#include "l10n/ui/EmojiFont.h"
#include "model/AppState.h"

#include <QSignalBlocker>

LanguagePicker::LanguagePicker(AppState *state, QWidget *parent) : QComboBox(parent), m_state(state)
{
    setObjectName(QStringLiteral("languagePicker"));
    for (const AppLanguage language : AppLanguage::allCases())
        addItem(language.menuTitle(), language.rawValue());
    showCurrent();
    connect(this, &QComboBox::activated, this, [this](int index) {
        if (const auto picked = AppLanguage::fromRawValue(itemData(index).toString()))
            m_state->setLanguage(*picked);
    });
    connect(state, &AppState::languageChanged, this, &LanguagePicker::showCurrent);
}

void LanguagePicker::showCurrent()
{
    const QSignalBlocker quiet(this);
    setCurrentIndex(findData(m_state->language().rawValue()));
}
