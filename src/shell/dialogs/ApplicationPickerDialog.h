#pragma once

#include "platform/desktop/InstalledApplications.h"

#include <QDialog>

class QDialogButtonBox;
class QLineEdit;
class QListWidget;

// Chooses installed applications: a searchable list of every application the desktop shows,
// with icons. Adding items lets the user take several at once; locating a missing one, one.
// The result is the chosen entries' desktop files, in the list's order.
class ApplicationPickerDialog : public QDialog
{
    Q_OBJECT
public:
    ApplicationPickerDialog(const QString &acceptText, bool multipleSelection, QWidget *parent = nullptr,
                            const QList<InstalledApplications::Entry> &entries = InstalledApplications::all());

    QStringList selectedDesktopFiles() const;
    // Runs the dialog modally; the chosen desktop files, or none when cancelled.
    static QStringList pick(const QString &acceptText, bool multipleSelection, QWidget *parent = nullptr,
                            const QString &title = {});

private:
    void applyFilter(const QString &text);
    void updateAcceptButton();

    QList<InstalledApplications::Entry> m_entries;
    QLineEdit *m_search = nullptr;
    QListWidget *m_list = nullptr;
    QDialogButtonBox *m_buttons = nullptr;
};
