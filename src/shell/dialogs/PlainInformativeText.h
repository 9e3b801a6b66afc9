#pragma once

#include <QString>

class QLabel;
class QMessageBox;

// The label that shows a message box's informative text, found by what it shows. Qt offers no
// way to reach it, and its text format follows the box's guess of rich text, not setTextFormat().
QLabel *informativeLabel(const QMessageBox &box);

// Sets the message under an alert's title, shown as it stands, never read as rich text.
// Returns its label, for callers that want more of it (selectable text), or null.
QLabel *setPlainInformativeText(QMessageBox &box, const QString &text);
