/*
 * Lets the user search a list of applications and take one or several. Each row carries the index
 * of its entry in m_entries, and that index, not the row number, ties the two together, because
 * every change of the search text makes applyFilter() take all rows out and put them back by rank.
 * The selection drives the accept button through updateAcceptButton(), and selectedDesktopFiles()
 * turns the selected rows back into paths. pick() builds, runs and reads the dialog in one call.
 */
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

#include <algorithm>
#include <climits>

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
        // The list handles the key at once, modifiers included, while the focus stays in the
        // search field.
        QCoreApplication::sendEvent(m_list, event);
        // Swallowed here, so the field does not act on the key as well.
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
        // The place in m_entries, which stays right when applyFilter() moves the row.
        item->setData(kEntryIndexRole, i);
        item->setToolTip(entry.id);
    }
    // Installing a filter does not pass ownership; the dialog is its parent and deletes it.
    m_search->installEventFilter(new SearchKeys(m_list, this));

    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_buttons->button(QDialogButtonBox::Ok)->setText(acceptText);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_search);
    layout->addWidget(m_list, 1);
    layout->addWidget(m_buttons);

    connect(m_search, &QLineEdit::textChanged, this, &ApplicationPickerDialog::applyFilter);
    connect(m_list, &QListWidget::itemSelectionChanged, this, &ApplicationPickerDialog::updateAcceptButton);
    // Activating a row accepts the dialog directly, without the button, so the selection is
    // checked here too.
    connect(m_list, &QListWidget::itemActivated, this, [this] {
        if (!selectedDesktopFiles().isEmpty())
            accept();
    });
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    // Nothing is selected yet, so the accept button starts disabled.
    updateAcceptButton();
    m_search->setFocus();
}

// Rebuilds the row order for the new text. The items themselves are reused, so their icons are not
// drawn again.
void ApplicationPickerDialog::applyFilter(const QString &text)
{
    const bool searching = !text.trimmed().isEmpty();
    // The rows in entry order, with what the user chose, for an emptied search to give back.
    QList<QListWidgetItem *> rows(m_entries.size(), nullptr);
    QList<int> chosen;
    // Taking rows out and selecting them again would report a selection change at each step; the
    // button is brought up to date once at the end instead.
    m_list->blockSignals(true);
    // Taken from the end, so the remaining rows keep their numbers. A taken item belongs to nobody
    // until addItem() below hands it back, and it loses its selection, which is why that is noted
    // first.
    while (m_list->count() > 0) {
        const int row = m_list->count() - 1;
        QListWidgetItem *item = m_list->item(row);
        const int entry = item->data(kEntryIndexRole).toInt();
        if (item->isSelected() && !item->isHidden())
            chosen << entry;
        rows[entry] = m_list->takeItem(row);
    }
    // Best matches first, each rank in name order; the rest hidden at the end.
    QList<std::pair<int, int>> order; // (rank, entry)
    // A negative rank means no match and becomes INT_MAX, so it sorts last. Ranks 2, -1, 0 for
    // entries 0, 1, 2 give the order 2, 0, 1, with entry 1 hidden.
    for (int entry = 0; entry < m_entries.size(); ++entry) {
        const int rank = InstalledApplications::matchRank(m_entries.at(entry), text);
        order.append({rank < 0 ? INT_MAX : rank, entry});
    }
    // Compares ranks only; being stable, the sort leaves equal ranks in entry order.
    std::stable_sort(order.begin(), order.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    for (const auto &[rank, entry] : order) {
        m_list->addItem(rows.at(entry));
        rows.at(entry)->setHidden(rank == INT_MAX);
    }
    QListWidgetItem *best = searching && order.first().first != INT_MAX ? rows.at(order.first().second) : nullptr;
    if (best) {
        // The best match is the one highlighted, and the one Return takes.
        m_list->setCurrentItem(best, QItemSelectionModel::ClearAndSelect);
        m_list->scrollToItem(best);
    } else {
        for (const int entry : std::as_const(chosen))
            if (!rows.at(entry)->isHidden())
                rows.at(entry)->setSelected(true);
    }
    m_list->blockSignals(false);
    updateAcceptButton();
}

void ApplicationPickerDialog::updateAcceptButton()
{
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(!m_list->selectedItems().isEmpty());
}

// Goes by rows, so the files come in the order now on screen, not the order of clicking.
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
    // No entries are passed, so the list is the default one, InstalledApplications::all().
    ApplicationPickerDialog dialog(acceptText, multipleSelection, parent);
    if (!title.isEmpty())
        dialog.setWindowTitle(title);
    dialog.setWindowModality(Qt::ApplicationModal);
    if (dialog.exec() != QDialog::Accepted)
        return {};
    // Accepting only hides the dialog, so its selection can still be read here.
    return dialog.selectedDesktopFiles();
}
