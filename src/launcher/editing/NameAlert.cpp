#include "launcher/editing/NameAlert.h"

#include "l10n/L10n.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {
// Room in a title bar beside the title: the window's icon at the left, its buttons at the right.
constexpr int titleBarRoom = 160;
constexpr int narrowest = 320;
} // namespace

NameAlert::NameAlert(const QString &title, const QString &name, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setWindowTitle(title);
    setWindowModality(Qt::WindowModal);
    auto *layout = new QVBoxLayout(this);
    auto *heading = new QLabel(this);
    heading->setTextFormat(Qt::PlainText);
    heading->setText(title);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    layout->addWidget(heading);

    m_field = new QLineEdit(this);
    // The field holds the whole name, however long: a line edit keeps at most 32767 characters
    // by default, and accepting the alert would store the name cut short.
    m_field->setMaxLength(std::numeric_limits<int>::max());
    m_field->setText(name);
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

    // As wide as its title needs in the title bar, one fixed size: an alert is not resized.
    const QMargins margins = layout->contentsMargins();
    const int width = std::max(narrowest, QFontMetrics(bold).horizontalAdvance(title) + titleBarRoom);
    m_field->setMinimumWidth(width - margins.left() - margins.right());
    layout->setSizeConstraint(QLayout::SetFixedSize);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
}
