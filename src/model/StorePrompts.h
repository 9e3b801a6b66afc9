#pragma once

#include <QString>
#include <optional>

// The questions and warnings the store puts to the user. The shell answers them with real
// modal dialogs (activating the program first); the store decides what follows.
class StorePrompts
{
public:
    virtual ~StorePrompts() = default;

    enum class MissingItemAnswer { locate, remove, cancel };

    // "<name>" can't be found: Locate… (default) / Remove / Cancel. Escape is cancel.
    virtual MissingItemAnswer askAboutMissingItem(const QString &itemName) = 0;

    // What the locate dialog may offer.
    struct LocateRequest
    {
        bool foldersOnly = false;      // a folder item: only folders
        bool applicationsOnly = false; // an application item: only installed applications
        QString startFolder;           // the folder that held the item, else the home folder
        QString itemName;              // the missing item's name, for the dialog's title
    };
    // The chosen path, or none when the user cancelled.
    virtual std::optional<QString> chooseNewLocation(const LocateRequest &request) = 0;

    // The lists could not be saved; shown at most once per run (the store sees to that).
    // detail is the error's description; diskFull: the disk had no room for them.
    virtual void showSaveFailure(const QString &detail, bool diskFull) = 0;

    // What a start shows in place of a lists file it could not use.
    enum class ListsInstead { builtIn, earlierFormat };
    // The lists file could not be used and was moved aside unchanged to backupPath; the
    // start goes on with other lists: those of the earlier format's inputs when they gave
    // some, else the built-in ones. Shown once, on the start that moved it.
    virtual void showListsSetAside(const QString &backupPath, ListsInstead shown)
    {
        Q_UNUSED(backupPath)
        Q_UNUSED(shown)
    }
};
