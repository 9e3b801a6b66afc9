#pragma once

#include <QColor>

class QWidget;

// The colours of the launcher's small popover cards (the colour choosers of tiles and lists),
// light or dark with the desktop's appearance, as the system's own popovers are.
struct PopoverCard
{
    QColor background;
    QColor ink;      // text, check marks and the swatches' outline
    QColor divider;
    QColor edge;     // the card's 1 px outline

    static PopoverCard forAppearance(bool dark);
    // For the appearance the desktop has now.
    static PopoverCard current();
    // Gives `card` the palette of the current appearance now and whenever the desktop's
    // appearance changes, repainting it.
    static void follow(QWidget *card);
};
