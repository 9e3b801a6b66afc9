#pragma once

#include "launcher/editing/NameAlert.h"

#include <functional>

// The "Rename group" alert: a name field filled with the current name, "OK" and "Cancel".
// OK reports the text exactly as typed (the store trims it and refuses a blank name); either
// button closes the alert, which then deletes itself. Window-modal over its parent; opened
// with open(), so the event loop keeps running.
class RenameItemAlert : public NameAlert
{
    Q_OBJECT
public:
    RenameItemAlert(const QString &name, std::function<void(const QString &)> onRenameItem, QWidget *parent);
};
