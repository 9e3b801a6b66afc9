/*
 * Makes push buttons with a drawn symbol and restyles them later. The symbol's name and its colour
 * are kept as dynamic properties on the button, so these static functions hold no state: whichever
 * of the two changes, the icon is painted again from both. Call one of the style functions after
 * make(), since until then the symbol is white.
 */
#include "shell/settings/SettingsButtons.h"

#include "launcher/look/SystemRed.h"
#include "launcher/look/WrenhollowButtonStyle.h"
#include "launcher/look/WrenhollowDestructiveButtonStyle.h"
#include "shell/settings/SettingsSymbols.h"

#include <QIcon>
#include <QPushButton>

namespace {
const char *symbolProperty = "settingsSymbol";
const char *foregroundProperty = "settingsForeground";
constexpr int symbolSide = 14;

// The symbol in the label's colour, the same for the enabled and the disabled button (the
// look itself shows a disabled button).
void paintSymbol(QPushButton *button)
{
    const QString symbol = button->property(symbolProperty).toString();
    // An empty name removes the icon, so setLabel() can also turn a button into a text-only one.
    if (symbol.isEmpty()) {
        button->setIcon({});
        return;
    }
    const QColor stored = button->property(foregroundProperty).value<QColor>();
    const QPixmap pixmap = SettingsSymbols::pixmap(symbol, symbolSide, stored.isValid() ? stored : Qt::white,
                                                   button->devicePixelRatioF());
    QIcon icon;
    // Without a pixmap of its own for Disabled, QIcon would let the style derive a greyed one.
    icon.addPixmap(pixmap, QIcon::Normal);
    icon.addPixmap(pixmap, QIcon::Disabled);
    button->setIcon(icon);
    button->setIconSize(QSize(symbolSide, symbolSide));
}

void setForeground(QPushButton *button, const QColor &foreground)
{
    button->setProperty(foregroundProperty, foreground);
    paintSymbol(button);
}
} // namespace

QPushButton *SettingsButtons::make(const QString &text, const QString &symbol)
{
    auto *button = new QPushButton(text);
    // Inside a QDialog push buttons are auto-default, so Enter could press one.
    button->setAutoDefault(false);
    button->setProperty(symbolProperty, symbol);
    paintSymbol(button);
    return button;
}

void SettingsButtons::styleOrdinary(QPushButton *button, const QColor &tint, const QColor &foreground)
{
    WrenhollowButtonStyle{tint, foreground}.applyTo(button);
    setForeground(button, foreground);
}

void SettingsButtons::styleDestructive(QPushButton *button, bool isDisabled)
{
    WrenhollowDestructiveButtonStyle{isDisabled}.applyTo(button);
    // The flag picks the look and the symbol's red together, so call this again whenever the
    // condition changes.
    setForeground(button, systemRed(isDisabled ? 0.35 : 0.85));
}

void SettingsButtons::setLabel(QPushButton *button, const QString &text, const QString &symbol)
{
    button->setText(text);
    button->setProperty(symbolProperty, symbol);
    paintSymbol(button);
}
