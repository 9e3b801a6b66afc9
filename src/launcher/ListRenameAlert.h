#pragma once

#include <QDialog>
#include <optional>

class QLineEdit;

// The alert that renames a list from the ring's centre: a title, a name field that opens
// holding the current name, "OK" and Cancel. It decides nothing itself; the centre reads the
// field when the alert is accepted.
class ListRenameAlert : public QDialog
{
    Q_OBJECT
public:
    ListRenameAlert(const QString &currentName, QWidget *parent);

    QLineEdit *field() const { return m_field; }
    QString text() const;

    // The name to store for what was typed: trimmed of spaces and tabs at both ends (line
    // breaks stay), none when nothing is left.
    static std::optional<QString> acceptedName(const QString &typed);

private:
    QLineEdit *m_field;
};
