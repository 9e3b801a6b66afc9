#pragma once

#include "model/StorePrompts.h"

#include <QStringList>

// Answers the store's missing-item question with Cancel and notes whose item was asked about;
// never chooses a new location.
class CancellingStorePrompts : public StorePrompts
{
public:
    QStringList asked;
    MissingItemAnswer askAboutMissingItem(const QString &itemName) override
    {
        asked << itemName;
        return MissingItemAnswer::cancel;
    }
    std::optional<QString> chooseNewLocation(const LocateRequest &) override { return std::nullopt; }
    void showSaveFailure(const QString &, bool) override {}
};
