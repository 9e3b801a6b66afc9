#pragma once

#include <QColor>
#include <QString>

class QPushButton;

// The settings window's buttons: a label with a symbol, in the shared ordinary (tinted) or
// destructive look. The look is applied here only, so every button follows it the same way.
class SettingsButtons
{
public:
    static QPushButton *make(const QString &text, const QString &symbol);
    // The ordinary look: `tint` fills the button, `foreground` draws the label and symbol.
    static void styleOrdinary(QPushButton *button, const QColor &tint, const QColor &foreground);
    // The destructive look; the caller disables the button under the same condition.
    static void styleDestructive(QPushButton *button, bool isDisabled);
    // Changes label and symbol in the colour the button's look gave it.
    static void setLabel(QPushButton *button, const QString &text, const QString &symbol);
};
