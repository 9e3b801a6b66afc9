#pragma once

#include <QColor>

class QPushButton;

// The flat, rounded, tinted look of ordinary action buttons (save an order, export, import,
// the manage panel's Add): a label of 12 px medium text on one line (cut with "…" when too
// long), 7 px inner space left and right and 4 px above and below, on a rounded rectangle
// (radius 7) filled with `tint` (at 55 % while pressed) and edged with a thin white line.
// The button stretches to the full width its layout offers; give it a fixed or maximum width
// to keep it narrower. There is no disabled look: callers that disable the button show it.
//
//     WrenhollowButtonStyle{tint, Qt::white}.applyTo(button);
//
// Applying again (for example with another tint) replaces the earlier look. The look is
// installed as the button's own QStyle (owned by the button); do not give the button a style
// sheet, which would draw over it.
struct WrenhollowButtonStyle
{
    QColor tint;
    QColor foreground;

    void applyTo(QPushButton *button) const;
};
