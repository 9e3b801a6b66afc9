#pragma once

#include "model/AppItem.h"
#include "model/StoreServices.h"

#include <QHash>
#include <QUuid>

// An item follows its file: a stale bookmark is made anew of the path it resolved to, and
// when that path is another one (the file was renamed or moved) the item takes it. True when
// the item changed.
bool followResolvedBookmark(AppItem &item, const StoreServices::ResolvedBookmark &resolved,
                            StoreServices &services, bool securityScoped);

// The access kept for an item moves to its file's new path: access to the old one is stopped,
// and the new one is recorded when the platform grants it.
void moveItemAccess(QHash<QUuid, QString> &accessed, const QUuid &itemID, const QString &path,
                    StoreServices &services);
