#pragma once

#include <QString>
#include <QWidget>

class QComboBox;

// One row of the lower general settings: a symbol, a text, free space and a pop-up picker at
// its natural size on the right.
class SettingsPickerRow : public QWidget
{
    Q_OBJECT
public:
    SettingsPickerRow(const QString &symbol, const QString &text, QComboBox *picker, QWidget *parent = nullptr);

    QComboBox *picker() const { return m_picker; }

    // The look every picker of the window shares.
    static void stylePicker(QComboBox *picker);

private:
    QComboBox *m_picker;
};
