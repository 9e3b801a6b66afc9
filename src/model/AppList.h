#pragma once

#include "model/AppItem.h"
#include "model/ListTheme.h"

#include <QList>
#include <QString>
#include <QUuid>

// One named list of the launcher with its colour theme and its saved item order.
struct AppList
{
    QUuid id = QUuid::createUuid();
    QString name;
    QList<AppItem> items;
    ListTheme theme = ListTheme::blue;
    // Whole copies of the items as they were when the order was saved.
    QList<AppItem> snapshot;

    bool operator==(const AppList &other) const
    {
        return id == other.id && name == other.name && items == other.items
            && theme == other.theme && snapshot == other.snapshot;
    }
    bool operator!=(const AppList &other) const { return !(*this == other); }
};
