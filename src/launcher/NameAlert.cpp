/*
 * Builds a window-modal dialog that asks for a name under a title given by the caller, with the
 * field prefilled and its text selected. OK and Cancel only set the dialog's result; nothing here
 * trims or checks what was typed.
 */
#include "launcher/NameAlert.h"

#include "l10n/L10n.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

NameAlert::NameAlert(const QString &title, const QString &name, QWidget *parent)
    : QDialog(parent, Qt::Dialog)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(this);
    // The title comes from the caller; as plain text, any markup characters in it are shown
    // literally instead of being rendered.
    heading->setTextFormat(Qt::PlainText);
    heading->setText(title);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    m_field = new QLineEdit(name, this);
    m_field->setObjectName(QStringLiteral("nameField"));
    m_field->setPlaceholderText(L::name());
    m_field->selectAll();
    layout->addWidget(m_field);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    // Makes Enter in the field press OK.
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(L::cancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
