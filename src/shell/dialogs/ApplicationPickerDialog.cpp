#include "shell/dialogs/ApplicationPickerDialog.h"

#include "shell/dialogs/PickerIconBox.h"

#include <QAction>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kEntryIndexRole = Qt::UserRole + 1;
constexpr int kIconSide = 32;

// Up and Down in the search field move through the list, so typing and choosing go together.
class SearchKeys : public QObject
{
public:
    SearchKeys(QListWidget *list, QObject *parent) : QObject(parent), m_list(list) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() != QEvent::KeyPress)
            return false;
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key != Qt::Key_Up && key != Qt::Key_Down)
            return false;
        QCoreApplication::sendEvent(m_list, event);
        return true;
    }

private:
    QListWidget *m_list;
};
} // namespace

ApplicationPickerDialog::ApplicationPickerDialog(const QString &acceptText, bool multipleSelection,
                                                 QWidget *parent,
                                                 const QList<InstalledApplications::Entry> &entries)
    : QDialog(parent)
    , m_entries(entries)
{
    setWindowTitle(QStringLiteral("Wrenhollow"));
    setObjectName(QStringLiteral("ApplicationPicker"));
    resize(420, 520);

    m_search = new QLineEdit(this);
    m_search->setObjectName(QStringLiteral("search"));
    m_search->setClearButtonEnabled(true);
    m_search->addAction(QIcon::fromTheme(QStringLiteral("edit-find")), QLineEdit::LeadingPosition);

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("applications"));
    m_list->setIconSize(QSize(kIconSide, kIconSide));
    m_list->setUniformItemSizes(true);
    m_list->setSelectionMode(multipleSelection ? QAbstractItemView::ExtendedSelection
                                               : QAbstractItemView::SingleSelection);
    for (int i = 0; i < m_entries.size(); ++i) {
        const auto &entry = m_entries.at(i);
        auto *item = new QListWidgetItem(pickerIconBox(InstalledApplications::icon(entry), kIconSide,
                                                       devicePixelRatioF()),
                                         entry.name, m_list);
        item->setData(kEntryIndexRole, i);
        item->setToolTip(entry.id);
    }
    m_search->installEventFilter(new SearchKeys(m_list, this));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(acceptText);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_buttons);

    connect(m_search, &QLineEdit::textChanged, this, &ApplicationPickerDialog::applyFilter);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ApplicationPickerDialog::updateAcceptButton);
    connect(m_list, &QListWidget::itemActivated, this, [this] {
        if (!selectedDesktopFiles().isEmpty())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    updateAcceptButton();
    m_search->setFocus();
}

void ApplicationPickerDialog::applyFilter(const QString &text)
{
    QListWidgetItem *firstShown = nullptr;
    for (int row = 0; row < m_list->count(); ++row) {
        QListWidgetItem *item = m_list->item(row);
        const bool shown = InstalledApplications::matches(m_entries.at(item->data(kEntryIndexRole).toInt()), text);
        item->setHidden(!shown);
        if (!shown)
            item->setSelected(false);
        else if (!firstShown)
            firstShown = item;
    }
    // Typing narrows the list; the best match is ready for Return.
    if (m_list->selectedItems().isEmpty() && firstShown && !text.trimmed().isEmpty())
        m_list->setCurrentItem(firstShown);
    updateAcceptButton();
}

void ApplicationPickerDialog::updateAcceptButton()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_list->selectedItems().isEmpty());
}

QStringList ApplicationPickerDialog::selectedDesktopFiles() const
{
    QStringList files;
    for (int row = 0; row < m_list->count(); ++row) {
        const QListWidgetItem *item = m_list->item(row);
        if (item->isSelected() && !item->isHidden())
            files << m_entries.at(item->data(kEntryIndexRole).toInt()).desktopFilePath;
    }
    return files;
}

QStringList ApplicationPickerDialog::pick(const QString &acceptText, bool multipleSelection, QWidget *parent,
                                          const QString &title)
{
    ApplicationPickerDialog dialog(acceptText, multipleSelection, parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    return dialog.selectedDesktopFiles();
}
