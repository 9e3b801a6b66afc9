#include "shell/dialogs/DialogStorePrompts.h"

#include "shell/dialogs/PlainInformativeText.h"

#include "l10n/L10n.h"
#include "shell/dialogs/ApplicationPickerDialog.h"
#include "shell/dialogs/FileDialogColumns.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QProxyStyle>
#include <QPushButton>
#include <QTimer>

namespace {
// Alerts come to the front even while another program is active.
void bringForward(QWidget *window)
{
    window->show();
    window->raise();
    window->activateWindow();
}

// Pins a message box's buttons to the order accept, destructive, cancel from left to right.
// Qt orders them by the desktop's convention, which on some desktops would put Remove or
// Cancel first; this alert's order is part of its meaning.
class AcceptFirstButtonOrder : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption *option, const QWidget *widget,
                  QStyleHintReturn *data) const override
    {
        if (hint == SH_DialogButtonLayout)
            return QDialogButtonBox::WinLayout;
        return QProxyStyle::styleHint(hint, option, widget, data);
    }
};

void keepAcceptFirstOrder(QMessageBox &box)
{
    if (auto *buttons = box.findChild<QDialogButtonBox *>()) {
        auto *style = new AcceptFirstButtonOrder;
        style->setParent(buttons);
        buttons->setStyle(style); // the buttons themselves keep the application's style
    }
}

QString locateLabel()
{
    return L::locateEllipsis().remove(QChar(0x2026));
}
} // namespace

StorePrompts::MissingItemAnswer DialogStorePrompts::askAboutMissingItem(const QString &itemName)
{
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Wrenhollow"), L::itemNotFound(itemName));
    box.setObjectName(QStringLiteral("MissingItemAlert"));
    box.setTextFormat(Qt::PlainText);
    setPlainInformativeText(box, L::itemNotFoundMessage());
    box.setWindowModality(Qt::ApplicationModal);
    QPushButton *locate = box.addButton(L::locateEllipsis(), QMessageBox::AcceptRole);
    QPushButton *remove = box.addButton(L::remove(), QMessageBox::DestructiveRole);
    QPushButton *cancel = box.addButton(L::cancel(), QMessageBox::RejectRole);
    locate->setObjectName(QStringLiteral("locate"));
    remove->setObjectName(QStringLiteral("remove"));
    cancel->setObjectName(QStringLiteral("cancel"));
    box.setDefaultButton(locate);
    box.setEscapeButton(cancel);
    keepAcceptFirstOrder(box);
    bringForward(&box);
    box.exec();
    if (box.clickedButton() == locate)
        return MissingItemAnswer::locate;
    if (box.clickedButton() == remove)
        return MissingItemAnswer::remove;
    return MissingItemAnswer::cancel;
}

std::optional<QString> DialogStorePrompts::chooseNewLocation(const LocateRequest &request)
{
    // Titled with what is being looked for.
    const QString title = request.itemName.isEmpty() ? QStringLiteral("Wrenhollow") : L::itemNotFound(request.itemName);
    if (request.applicationsOnly) {
        const QStringList chosen = ApplicationPickerDialog::pick(locateLabel(), false, nullptr, title);
        if (chosen.isEmpty())
            return std::nullopt;
        return chosen.first();
    }
    QFileDialog dialog(nullptr, title,
                       request.startFolder.isEmpty() ? QDir::homePath() : request.startFolder);
    dialog.setObjectName(QStringLiteral("LocateDialog"));
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setLabelText(QFileDialog::Accept, locateLabel());
    if (request.foldersOnly) {
        dialog.setFileMode(QFileDialog::Directory);
        dialog.setOption(QFileDialog::ShowDirsOnly);
    } else {
        dialog.setFileMode(QFileDialog::ExistingFile);
    }
    fitFileDialogColumns(&dialog);
    bringForward(&dialog);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().first();
}

// A warning with one OK button, shown after the current work: never in the middle of the
// operation that raised it.
static void showWarningLater(const QString &objectName, const QString &title, const QString &message)
{
    QTimer::singleShot(0, qApp, [=] {
        QMessageBox box(QMessageBox::Warning, QStringLiteral("Wrenhollow"), title, QMessageBox::Ok);
        box.setObjectName(objectName);
        box.setTextFormat(Qt::PlainText);
        setPlainInformativeText(box, message);
        box.setWindowModality(Qt::ApplicationModal);
        bringForward(&box);
        box.exec();
    });
}

void DialogStorePrompts::showSaveFailure(const QString &detail, bool diskFull)
{
    // Free space is worth checking only when it is what ran out; otherwise the cause says it.
    showWarningLater(QStringLiteral("SaveFailedAlert"), L::saveFailed(),
                     diskFull ? L::saveFailedMessage(detail) : L::saveFailedCauseMessage(detail));
}

void DialogStorePrompts::showListsSetAside(const QString &backupPath, ListsInstead shown)
{
    const QString path = QDir::toNativeSeparators(backupPath);
    showWarningLater(QStringLiteral("ListsSetAsideAlert"), L::listsSetAside(),
                     shown == ListsInstead::earlierFormat ? L::listsSetAsideMigratedMessage(path)
                                                          : L::listsSetAsideMessage(path));
}
