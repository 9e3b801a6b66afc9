#pragma once

#include <QComboBox>

class AppState;

// Chooses the interface language, the automatic choice first; bound to the store's language,
// which stores and applies it (the windows then rebuild in the new language).
class LanguagePicker : public QComboBox
{
    Q_OBJECT
public:
    explicit LanguagePicker(AppState *state, QWidget *parent = nullptr);

private:
    void showCurrent();

    AppState *m_state;
};
