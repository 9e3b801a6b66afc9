/*
 * Builds the settings window's push buttons and keeps their icons in step with their colours. A
 * button carries its symbol name and foreground colour as dynamic properties, and paintSymbol()
 * redraws the icon from those two alone. So a style call can change the colour, and setLabel() the
 * symbol, in either order without losing the other.
 */
#include "shell/SettingsButtons.h"

#include "shell/SettingsLook.h"
#include "shell/SettingsSymbols.h"

#include <QIcon>
#include <QPushButton>

namespace {
const char *symbolProperty = "settingsSymbol";
const char *foregroundProperty = "settingsForeground";

QColor systemRed(double opacity)
{
    return QColor::fromRgbF(1.0f, 0.27f, 0.23f, float(opacity));
}

// An empty symbol clears the icon; before any style call the colour property is invalid and white
// stands in.
void paintSymbol(QPushButton *button)
{
    const QString symbol = button->property(symbolProperty).toString();
    if (symbol.isEmpty()) {
        button->setIcon({});
        return;
    }
    const QColor colour = button->property(foregroundProperty).value<QColor>();
    const int side = 14;
    button->setIcon(QIcon(SettingsSymbols::pixmap(symbol, side, colour.isValid() ? colour : Qt::white,
                                                  button->devicePixelRatioF())));
    button->setIconSize(QSize(side, side));
}

// Plain buttons in the window's palette until the shared styles are in place: the label takes
// the foreground colour, the button face the tint.
void applyColours(QPushButton *button, const QColor &fill, const QColor &foreground)
{
    QPalette pal = button->palette();
    // The Disabled group keeps its own label colour, while the face colour below goes to all
    // groups.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::ButtonText, foreground);
    pal.setColor(QPalette::Button, fill);
    button->setPalette(pal);
    // Stored before the repaint, which reads it back.
    button->setProperty(foregroundProperty, foreground);
    paintSymbol(button);
}
} // namespace

QPushButton *SettingsButtons::make(const QString &text, const QString &symbol)
{
    // Created without a parent, so the caller must place or delete it.
    auto *button = new QPushButton(text);
    button->setFont(SettingsLook::font(12, QFont::Medium));
    button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    button->setAutoDefault(false);
    button->setProperty(symbolProperty, symbol);
    paintSymbol(button);
    return button;
}

void SettingsButtons::styleOrdinary(QPushButton *button, const QColor &tint, const QColor &foreground)
{
    QColor fill = SettingsLook::gradientTop();
    // The tint laid over the window's blue, as the button shows it.
    const double a = tint.alphaF();
    // Alpha decides the mix and the result is opaque: at alpha 0.25, a channel of 0.2 under a tint
    // of 0.6 becomes 0.15 + 0.15 = 0.3.
    fill.setRgbF(float(fill.redF() * (1 - a) + tint.redF() * a), float(fill.greenF() * (1 - a) + tint.greenF() * a),
                 float(fill.blueF() * (1 - a) + tint.blueF() * a));
    applyColours(button, fill, foreground);
}

// The face is the same in both states; isDisabled only fades label and symbol, and does not
// disable the button.
void SettingsButtons::styleDestructive(QPushButton *button, bool isDisabled)
{
    QColor fill = SettingsLook::gradientTop();
    const QColor red = systemRed(1);
    fill.setRgbF(float(fill.redF() * 0.9 + red.redF() * 0.1), float(fill.greenF() * 0.9 + red.greenF() * 0.1),
                 float(fill.blueF() * 0.9 + red.blueF() * 0.1));
    applyColours(button, fill, systemRed(isDisabled ? 0.35 : 0.85));
}

void SettingsButtons::setLabel(QPushButton *button, const QString &text, const QString &symbol)
{
    button->setText(text);
    button->setProperty(symbolProperty, symbol);
    paintSymbol(button);
}
