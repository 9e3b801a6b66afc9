#pragma once

class QFileDialog;

// The detail view of our file dialogs sizes its size, kind and date columns to what they show
// once a folder is listed, the name taking the rest: the defaults cut dates and kinds short.
// Nothing happens for a dialog the desktop draws itself.
void fitFileDialogColumns(QFileDialog *dialog);
