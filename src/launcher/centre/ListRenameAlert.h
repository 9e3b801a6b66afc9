#pragma once

#include "launcher/editing/NameAlert.h"

#include <optional>

// The alert that renames a list from the ring's centre: a title, a name field that opens
// holding the current name, "OK" and Cancel. It decides nothing itself; the centre reads the
// field when the alert is accepted.
class ListRenameAlert : public NameAlert
{
    Q_OBJECT
public:
    ListRenameAlert(const QString &currentName, QWidget *parent);

    QString text() const;

    // The name to store for what was typed: trimmed of spaces and tabs at both ends (line
    // breaks stay), none when nothing is left.
    static std::optional<QString> acceptedName(const QString &typed);
};
