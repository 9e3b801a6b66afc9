#pragma once

#include "model/AppList.h"

#include <QStringList>

// Small lists and items for the store tests, told apart by name.
AppItem fixtureItem(const QString &name, const QString &path = {});
AppItem fixtureGroup(const QString &name, const QList<AppItem> &members);
AppItem fixtureLink(const QString &name, const QString &address);
AppList fixtureList(const QString &name, const QList<AppItem> &items = {});
// Items named by the letters of `names`, for example "ABC".
QList<AppItem> fixtureItems(const QString &names);

QStringList namesOf(const QList<AppItem> &items);
QStringList namesOf(const QList<AppList> &lists);
// "A B G[C D]" style: a group's members in brackets.
QString shapeOf(const QList<AppItem> &items);
const AppItem *itemNamed(const QList<AppItem> &items, const QString &name);
// Builds items from a shape such as "A B G[X Y] C": every name a new item, a name followed
// by brackets a group with those members ("G[]" a group with an empty member list).
QList<AppItem> itemsShaped(const QString &shape);
// The id of the first item with the name, at the top level or among group members.
QUuid idNamed(const QList<AppItem> &items, const QString &name);
