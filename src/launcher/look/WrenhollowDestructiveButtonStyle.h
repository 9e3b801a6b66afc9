#pragma once

class QPushButton;

// The look of buttons that remove or overwrite something (restore a saved order, delete the
// list): 12 px medium red text that wraps onto more lines when the button is too narrow,
// 10 px inner space left and right and 4 px above and below, on a rounded rectangle
// (radius 7) filled with red at 10 % (20 % while pressed) and edged in red.
// `isDisabled` only changes the look (paler label and edge): pass the same condition under
// which you disable the button, and disable it yourself.
//
//     WrenhollowDestructiveButtonStyle{!listIsEmpty}.applyTo(deleteButton);
//     deleteButton->setEnabled(listIsEmpty);
//
// Like WrenhollowButtonStyle it stretches to the width offered and may be applied again
// whenever `isDisabled` changes.
struct WrenhollowDestructiveButtonStyle
{
    bool isDisabled = false;

    void applyTo(QPushButton *button) const;
};
