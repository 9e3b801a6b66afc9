#pragma once

#include <QByteArray>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <optional>

class AppState;

class QWidget;

// Export and import of all lists from the settings window. Export writes the store's export
// data to a JSON file the user names. Import reads a JSON file, checks that it holds lists,
// asks whether to replace the present lists or add to them, and lets the store take them in;
// a file that cannot be used shows an alert and changes nothing. The dialogs run over the
// settings window without blocking it, and go away with the window's content.
class ListsBackupActions : public QObject
{
    Q_OBJECT
public:
    // The store has at most this many lists.
    static constexpr int maxLists = 8;
    static inline const QString exportFileName = QStringLiteral("wrenhollow-lists.json");

    ListsBackupActions(AppState *state, QWidget *host);

    void exportLists();
    void importLists();

    // The confirmation's text for the bytes of an import file.
    QString importChoiceMessage(const QByteArray &data) const;

    // The bytes waiting for the user's choice, while the confirmation is open.
    const std::optional<QByteArray> &pendingImportData() const { return m_pendingImportData; }
    bool importError() const { return m_importFailedAlert != nullptr; }
    // The file named for an export is written whole or not at all; a failure is shown with
    // its reason, so nobody believes in a backup that does not exist.
    void writeExport(const QString &path, const QByteArray &data);

private:
    void importFileChosen(const QString &path);
    void askImportChoice();
    void applyImport(bool append);
    void showImportFailed();
    void showExportFailed(const QString &reason);
    Qt::WindowModality modality() const;

    AppState *m_state;
    QWidget *m_host;
    std::optional<QByteArray> m_pendingImportData;
    QPointer<QMessageBox> m_importFailedAlert;
};
