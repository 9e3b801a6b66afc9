/*
 * Runs the dialog that fits the kind of item to add and returns the choice as local file URLs.
 * choose() sends applications to our own picker and both folders and files to one file dialog set
 * up in two ways. Both hand the finished dialog to beforeRun just before exec(), and an empty list
 * means it was cancelled. addable() is a separate step on the result; choose() does not call it.
 */
#include "shell/dialogs/LauncherPicker.h"

#include "l10n/L10n.h"
#include "shell/dialogs/ApplicationPickerDialog.h"
#include "shell/dialogs/FileDialogColumns.h"

#include <QAbstractItemView>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>

namespace {
QList<QUrl> chooseApplications(const std::function<void(QDialog *)> &beforeRun)
{
    ApplicationPickerDialog dialog(L::add(), true);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (beforeRun)
        beforeRun(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QList<QUrl> urls;
    for (const QString &file : dialog.selectedDesktopFiles())
        urls << QUrl::fromLocalFile(file);
    return urls;
}

QList<QUrl> chooseFromFiles(bool folders, const std::function<void(QDialog *)> &beforeRun)
{
    // Qt's own dialog rather than the desktop's: it takes several folders at once, and it is
    // one of our windows, so the launcher can be stacked under it.
    QFileDialog dialog(nullptr, QStringLiteral("Wrenhollow"), QDir::homePath());
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, L::add());
    if (folders) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly, true);
        // Directory mode selects a single folder, so both views of Qt's own dialog, found by their
        // object names, are switched to extended selection. This has to follow setFileMode(),
        // which sets the selection mode itself.
        for (QAbstractItemView *view : dialog.findChildren<QAbstractItemView *>(QStringLiteral("listView")))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
        for (QAbstractItemView *view : dialog.findChildren<QAbstractItemView *>(QStringLiteral("treeView")))
            view->setSelectionMode(QAbstractItemView::ExtendedSelection);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFiles);
    }
    fitFileDialogColumns(&dialog);
    if (beforeRun)
        beforeRun(&dialog);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    QList<QUrl> urls;
    for (const QString &path : dialog.selectedFiles())
        urls << QUrl::fromLocalFile(path);
    return urls;
}
} // namespace

QList<QUrl> LauncherPicker::choose(LauncherAddKind kind, const std::function<void(QDialog *)> &beforeRun)
{
    switch (kind) {
    case LauncherAddKind::app:
        return chooseApplications(beforeRun);
    case LauncherAddKind::folder:
        return chooseFromFiles(true, beforeRun);
    case LauncherAddKind::file:
        return chooseFromFiles(false, beforeRun);
    }
    return {};
}

QList<QUrl> LauncherPicker::addable(LauncherAddKind kind, const QList<QUrl> &chosen)
{
    if (kind != LauncherAddKind::file)
        return chosen;
    QList<QUrl> kept;
    for (const QUrl &url : chosen) {
        // Only the part after the last dot counts: "Tool.DESKTOP" is left out, while
        // "tool.desktop.txt" is kept.
        const QString suffix = QFileInfo(url.path()).suffix().toLower();
        if (suffix != QLatin1String("desktop") && suffix != QLatin1String("app"))
            kept << url;
    }
    return kept;
}
