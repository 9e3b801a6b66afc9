#pragma once

#include <QComboBox>

class AppState;

// Chooses how item icons are drawn (automatic, light, dark); bound to the store's appearance,
// which stores it.
class AppearancePicker : public QComboBox
{
    Q_OBJECT
public:
    explicit AppearancePicker(AppState *state, QWidget *parent = nullptr);

private:
    void showCurrent();

    AppState *m_state;
};
