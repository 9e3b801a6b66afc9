#pragma once

#include "launcher/LauncherAddKind.h"

#include <QList>
#include <QUrl>
#include <functional>

class QDialog;

// The picker behind the manage panel's add buttons: installed applications (our own list of
// desktop entries), folders or files (the file dialog, starting in the home folder); several
// may be taken at once.
class LauncherPicker
{
public:
    // Runs the picker of that kind modally; what was chosen in the dialog's order, or nothing
    // when it was cancelled. `beforeRun` gets the dialog once it exists, before it is shown.
    static QList<QUrl> choose(LauncherAddKind kind, const std::function<void(QDialog *)> &beforeRun = {});
    // What of the chosen gets added: everything, except that the file picker leaves out
    // applications (desktop entries and ".app" bundles, the suffix in any letter case).
    static QList<QUrl> addable(LauncherAddKind kind, const QList<QUrl> &chosen);
};
