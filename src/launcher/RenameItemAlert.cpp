/*
 * Builds a window-modal rename dialog that reports through a callback instead of a result the
 * caller must read. Accepting passes the field's text to the callback; rejecting closes without
 * calling it.
 */
#include "launcher/RenameItemAlert.h"

#include "l10n/L10n.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

RenameItemAlert::RenameItemAlert(const QString &name, std::function<void(const QString &)> onRenameItem,
                                 QWidget *parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("renameAlert"));
    // The dialog deletes itself once it is accepted or rejected, so it must be created on the
    // heap, and a pointer kept to it must not be used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(L::renameGroup());
    setWindowModality(Qt::WindowModal);

    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(this);
    title->setTextFormat(Qt::PlainText);
    title->setText(L::renameGroup());
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    m_field = new QLineEdit(name, this);
    m_field->setObjectName(QStringLiteral("nameField"));
    m_field->setPlaceholderText(L::name());
    m_field->selectAll();
    layout->addWidget(m_field);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(L::cancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);

    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // The deletion on close is deferred, so the field still exists when this runs. The text is
    // passed on as typed, untrimmed and possibly empty.
    connect(this, &QDialog::accepted, this, [this, onRenameItem = std::move(onRenameItem)] {
        // Calling an empty std::function would throw, so a missing callback is simply skipped.
        if (onRenameItem)
            onRenameItem(m_field->text());
    });
}
