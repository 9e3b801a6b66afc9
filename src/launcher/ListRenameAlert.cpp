/*
 * Builds a window-modal dialog with a heading, a prefilled name field and two buttons, whose roles
 * lead to accept() or reject(). The dialog stores nothing: text() returns the field's raw content,
 * and acceptedName() is a separate step that turns such text into a usable name.
 */
#include "launcher/ListRenameAlert.h"

#include "l10n/L10n.h"
#include "model/SpaceTrimming.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

ListRenameAlert::ListRenameAlert(const QString &currentName, QWidget *parent)
    : QDialog(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("renameListAlert"));
    setWindowTitle(L::renameList());
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    auto *title = new QLabel(this);
    title->setTextFormat(Qt::PlainText);
    title->setText(L::renameList());
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    layout->addWidget(title);

    m_field = new QLineEdit(currentName, this);
    m_field->setObjectName(QStringLiteral("nameField"));
    m_field->setPlaceholderText(L::name());
    // With the old name selected, the first key typed replaces it.
    m_field->selectAll();
    layout->addWidget(m_field);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("okButton"));
    // Makes Enter in the name field press OK.
    ok->setDefault(true);
    QPushButton *cancel = buttons->addButton(L::cancel(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("cancelButton"));
    layout->addWidget(buttons);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    m_field->setFocus();
}

QString ListRenameAlert::text() const { return m_field->text(); }

std::optional<QString> ListRenameAlert::acceptedName(const QString &typed)
{
    const QString name = trimmedOfSpaces(typed);
    // Typing only spaces, or clearing the field, gives nullopt, so a returned name is never empty.
    if (name.isEmpty())
        return std::nullopt;
    return name;
}
