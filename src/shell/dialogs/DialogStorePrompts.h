#pragma once

#include "model/StorePrompts.h"

// The store's questions as real dialogs: the missing-item alert, the locate dialog (the
// application picker for an application, else a file or folder dialog) and the save-failure
// alert, and the alert that the lists file was set aside. Names from the lists are shown as plain text, never as markup.
class DialogStorePrompts : public StorePrompts
{
public:
    MissingItemAnswer askAboutMissingItem(const QString &itemName) override;
    std::optional<QString> chooseNewLocation(const LocateRequest &request) override;
    void showSaveFailure(const QString &detail, bool diskFull) override;
    void showListsSetAside(const QString &backupPath, ListsInstead shown) override;
};
