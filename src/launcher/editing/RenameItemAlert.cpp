/*
 * Passes the typed name to a callback when the alert is accepted; rejecting it calls nothing.
 */
#include "launcher/editing/RenameItemAlert.h"

#include "l10n/L10n.h"

#include <QLineEdit>

RenameItemAlert::RenameItemAlert(const QString &name, std::function<void(const QString &)> onRenameItem,
                                 QWidget *parent)
    : NameAlert(L::renameGroup(), name, parent)
{
    setObjectName(QStringLiteral("renameAlert"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The callback is moved into the lambda, which keeps it for the alert's lifetime.
    connect(this, &QDialog::accepted, this, [this, onRenameItem = std::move(onRenameItem)] {
        if (onRenameItem)
            onRenameItem(field()->text());
    });
}
