/*
 * Runs the export and import of lists as chains of dialogs that do not block: each step opens a
 * dialog and returns, and the dialog's signal starts the next step. Export encodes the lists
 * first, then asks for a path and writes the bytes. Import reads and checks the chosen file, parks
 * its bytes in m_pendingImportData while the user chooses between replacing and adding, and hands
 * them to the store. The parked bytes are cleared once that question is closed, whatever the
 * answer.
 */
#include "shell/settings/ListsBackupActions.h"

#include "shell/dialogs/PlainInformativeText.h"

#include "l10n/L10n.h"
#include "launcher/LauncherHost.h"
#include "model/AppState.h"
#include "model/listsfile/AtomicFileWrite.h"
#include "shell/dialogs/FileDialogColumns.h"

#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>

namespace {
const QString jsonFilter = QStringLiteral("JSON (*.json)");

// The message under an alert's title, never read as rich text.
void setPlainMessage(QMessageBox *box, const QString &message)
{
    setPlainInformativeText(*box, message);
}
} // namespace

ListsBackupActions::ListsBackupActions(AppState *state, QWidget *host)
    : QObject(host), m_state(state), m_host(host)
{
}

// Worked out anew for each dialog, from the name of the top-level window the host sits in at that
// moment.
Qt::WindowModality ListsBackupActions::modality() const
{
    // Over the settings window like a sheet when it is there, else for the whole program.
    const bool inSettingsWindow = m_host->window()->objectName() == LauncherHost::settingsWindowID;
    return inSettingsWindow ? Qt::WindowModal : Qt::ApplicationModal;
}

void ListsBackupActions::writeExport(const QString &path, const QByteArray &data)
{
    // The result is the reason for a failure; an empty optional means the file was written.
    if (const std::optional<QString> failure = writeFileAtomically(path, data))
        showExportFailed(*failure);
}

void ListsBackupActions::exportLists()
{
    // Encoding comes before the dialog, so a failure is reported without asking for a file name
    // first. It also means the file holds the lists as they were when the export began, not as
    // they are when the dialog closes.
    const std::optional<QByteArray> data = m_state->exportListsData();
    if (!data) {
        showExportFailed(QStringLiteral("the lists could not be encoded"));
        return;
    }
    auto *dialog = new QFileDialog(m_host, L::exportPanelTitle(), QDir::homePath(), jsonFilter);
    dialog->setObjectName(QStringLiteral("exportDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    // A name typed without an extension gets ".json".
    dialog->setDefaultSuffix(QStringLiteral("json"));
    dialog->selectFile(exportFileName);
    dialog->setWindowModality(modality());
    fitFileDialogColumns(dialog);
    // The bytes are copied into the lambda because open() returns at once, and the local data is
    // gone long before the user has picked a file.
    connect(dialog, &QFileDialog::fileSelected, this, [this, bytes = *data](const QString &path) {
        if (!path.isEmpty())
            writeExport(path, bytes);
    });
    dialog->open();
}

void ListsBackupActions::importLists()
{
    auto *dialog = new QFileDialog(m_host, L::importPanelTitle(), QDir::homePath(), jsonFilter);
    dialog->setObjectName(QStringLiteral("importDialog"));
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAcceptMode(QFileDialog::AcceptOpen);
    dialog->setFileMode(QFileDialog::ExistingFile);
    dialog->setLabelText(QFileDialog::Accept, L::importPrompt());
    dialog->setWindowModality(modality());
    fitFileDialogColumns(dialog);
    connect(dialog, &QDialog::accepted, this, [this, dialog] {
        // value(0) gives an empty string when nothing is selected, which importFileChosen() treats
        // like an unreadable file. The dialog can still be read here, since Qt deletes a widget
        // closed with WA_DeleteOnClose later, from the event loop.
        importFileChosen(dialog->selectedFiles().value(0));
    });
    dialog->open();
}

void ListsBackupActions::importFileChosen(const QString &path)
{
    // Only a regular file of a sensible size is read at all; its lists must decode.
    const std::optional<QByteArray> bytes = path.isEmpty() ? std::nullopt : AppState::readImportFile(path);
    // An unread file and one with no importable list end the same way. The order of the tests
    // matters, as the bytes may be dereferenced only when they are there.
    if (!bytes || m_state->importableListCount(*bytes) == 0) {
        showImportFailed();
        return;
    }
    // Must be set before askImportChoice(), which dereferences it to build the message.
    m_pendingImportData = *bytes;
    askImportChoice();
}

QString ListsBackupActions::importChoiceMessage(const QByteArray &data) const
{
    // The text gets the incoming count, the present count, the limit and the free places: with 5
    // lists present, the last two are 8 and 3.
    const int incoming = m_state->importableListCount(data);
    const int have = int(m_state->lists().size());
    return L::importChoice(incoming, have, maxLists, maxLists - have);
}

void ListsBackupActions::askImportChoice()
{
    auto *box = new QMessageBox(m_host);
    box->setObjectName(QStringLiteral("importChoice"));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(L::importLists());
    box->setText(L::importLists());
    setPlainMessage(box, importChoiceMessage(*m_pendingImportData));
    QPushButton *replace = box->addButton(L::replaceAllLists(), QMessageBox::DestructiveRole);
    QPushButton *add = box->addButton(L::addToMyLists(), QMessageBox::AcceptRole);
    QPushButton *cancel = box->addButton(L::cancel(), QMessageBox::RejectRole);
    replace->setObjectName(QStringLiteral("replaceAllLists"));
    add->setObjectName(QStringLiteral("addToMyLists"));
    cancel->setObjectName(QStringLiteral("cancel"));
    box->setEscapeButton(cancel);
    // Cancel is both the default and the escape button, so neither Enter nor Escape on the freshly
    // opened box can replace the lists.
    box->setDefaultButton(cancel);
    box->setWindowModality(modality());
    // The box answers through finished, after this method has returned. Comparing the clicked
    // button with the two captured ones leaves Cancel and Escape to fall through to the reset,
    // which drops the bytes. After an import the reset finds them already cleared by
    // applyImport().
    connect(box, &QMessageBox::finished, this, [this, box, replace, add] {
        QAbstractButton *clicked = box->clickedButton();
        if (clicked == replace)
            applyImport(false);
        else if (clicked == add)
            applyImport(true);
        // Closed in any other way: nothing is imported.
        m_pendingImportData.reset();
    });
    box->open();
}

void ListsBackupActions::applyImport(bool append)
{
    if (!m_pendingImportData)
        return;
    // The bytes are copied out and cleared before the store is called, so whatever runs during
    // importLists() already sees pendingImportData() empty, and a second call finds nothing to
    // import.
    const QByteArray data = *m_pendingImportData;
    m_pendingImportData.reset();
    if (m_state->importLists(data, append) != AppState::ImportOutcome::imported)
        showImportFailed();
}

// A warning over the settings window with one OK button.
static QMessageBox *warning(QWidget *host, const QString &objectName, const QString &title,
                            const QString &message, Qt::WindowModality modality)
{
    auto *box = new QMessageBox(host);
    box->setObjectName(objectName);
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setIcon(QMessageBox::Warning);
    box->setTextFormat(Qt::PlainText);
    box->setWindowTitle(title);
    box->setText(title);
    setPlainMessage(box, message);
    QPushButton *ok = box->addButton(QStringLiteral("OK"), QMessageBox::RejectRole);
    box->setEscapeButton(ok);
    box->setDefaultButton(ok);
    box->setWindowModality(modality);
    // Returns without waiting for the user. The box deletes itself when closed, so a caller that
    // keeps the pointer has to hold it in a QPointer, as showImportFailed() does.
    box->open();
    return box;
}

void ListsBackupActions::showImportFailed()
{
    // The QPointer turns null when the alert is deleted. Until then further failures add no second
    // alert; afterwards a new one can show.
    if (m_importFailedAlert)
        return;
    m_importFailedAlert = warning(m_host, QStringLiteral("importFailed"), L::importFailed(),
                                  L::importFailedMessage(), modality());
}

void ListsBackupActions::showExportFailed(const QString &reason)
{
    // Alerts are not merged here as they are for imports, because each one carries its own reason.
    warning(m_host, QStringLiteral("exportFailed"), L::exportFailed(), L::exportFailedMessage(reason),
            modality());
}
