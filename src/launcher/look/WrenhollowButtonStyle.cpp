/*
 * Translates a tint and a foreground colour into a RoundedButtonLook and installs it.
 */
#include "launcher/look/WrenhollowButtonStyle.h"

#include "launcher/look/RoundedButtonLook.h"

void WrenhollowButtonStyle::applyTo(QPushButton *button) const
{
    RoundedButtonLook look;
    look.fill = tint;
    look.pressedFill = tint;
    // Scales the tint's own alpha: 0.8 becomes 0.44 while pressed.
    look.pressedFill.setAlphaF(tint.alphaF() * 0.55);
    look.edge = QColor(255, 255, 255);
    look.edge.setAlphaF(0.14);
    look.label = foreground;
    look.horizontalPadding = 7;
    look.verticalPadding = 4;
    look.wraps = false;
    RoundedButtonLook::install(button, look);
}
