/*
 * Tells an item's kind from its flags and path, and compares items field by field. The flags come
 * first, so a group, link or folder is neither application nor file whatever its path.
 */
#include "model/AppItem.h"

#include "model/ApplicationPath.h"

bool AppItem::isApplication() const
{
    return !isSubList && !isURL && !isFolder && isApplicationPath(appPath);
}

bool AppItem::isFile() const
{
    return !isSubList && !isURL && !isFolder && !isApplicationPath(appPath);
}

bool AppItem::operator==(const AppItem &other) const
{
    // Members are compared by this same operator, and an absent member list differs from an empty
    // one.
    return id == other.id && name == other.name && bundleIdentifier == other.bundleIdentifier
        && appPath == other.appPath && isFolder == other.isFolder && isURL == other.isURL
        && folderTint == other.folderTint && bookmarkData == other.bookmarkData
        && isSubList == other.isSubList && subItems == other.subItems;
}
