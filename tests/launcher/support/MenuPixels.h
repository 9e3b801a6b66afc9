#pragma once

class QAction;
class QMenu;

// Pixels of a menu entry's row that are plainly the destructive red (its text and symbol);
// -1 when there is no such entry.
int destructiveRedPixels(QMenu *menu, QAction *action);
