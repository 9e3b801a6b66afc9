/*
 * Builds a wrapping button look from one red at several strengths and installs it.
 */
#include "launcher/look/WrenhollowDestructiveButtonStyle.h"

#include "launcher/look/RoundedButtonLook.h"
#include "launcher/look/SystemRed.h"

void WrenhollowDestructiveButtonStyle::applyTo(QPushButton *button) const
{
    RoundedButtonLook look;
    look.fill = systemRed(0.1);
    look.pressedFill = systemRed(0.2);
    // isDisabled weakens only the edge and the label; both fills stay the same.
    look.edge = systemRed(isDisabled ? 0.15 : 0.3);
    look.label = systemRed(isDisabled ? 0.35 : 0.85);
    look.horizontalPadding = 10;
    look.verticalPadding = 4;
    look.wraps = true;
    RoundedButtonLook::install(button, look);
}
