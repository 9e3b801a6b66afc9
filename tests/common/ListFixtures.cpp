/*
 * Builds small item trees and lists for tests and reads them back as names, shapes or ids. Groups
 * and links start as items or lists of items made here, each with a fresh random id, so two
 * fixtures of the same name still differ by id. Shape text goes both ways: itemsShaped parses it
 * through a recursive helper and shapeOf writes it out again.
 */
#include "ListFixtures.h"

#include <QUuid>

AppItem fixtureItem(const QString &name, const QString &path)
{
    AppItem item;
    item.id = QUuid::createUuid();
    item.name = name;
    item.appPath = path.isEmpty() ? QStringLiteral("/opt/fixture/") + name : path;
    return item;
}

AppItem fixtureGroup(const QString &name, const QList<AppItem> &members)
{
    AppItem group;
    group.id = QUuid::createUuid();
    group.name = name;
    group.isSubList = true;
    group.subItems = members;
    return group;
}

AppItem fixtureLink(const QString &name, const QString &address)
{
    AppItem link = fixtureItem(name, address);
    link.isURL = true;
    return link;
}

AppList fixtureList(const QString &name, const QList<AppItem> &items)
{
    AppList list;
    list.id = QUuid::createUuid();
    list.name = name;
    list.items = items;
    return list;
}

QList<AppItem> fixtureItems(const QString &names)
{
    QList<AppItem> items;
    for (QChar c : names)
        items.append(fixtureItem(QString(c)));
    return items;
}

QStringList namesOf(const QList<AppItem> &items)
{
    QStringList names;
    for (const AppItem &item : items)
        names.append(item.name);
    return names;
}

QStringList namesOf(const QList<AppList> &lists)
{
    QStringList names;
    for (const AppList &list : lists)
        names.append(list.name);
    return names;
}

QString shapeOf(const QList<AppItem> &items)
{
    QStringList parts;
    for (const AppItem &item : items) {
        if (item.subItems)
            parts.append(item.name + QLatin1Char('[') + shapeOf(*item.subItems) + QLatin1Char(']'));
        else
            parts.append(item.name);
    }
    return parts.join(QLatin1Char(' '));
}

// Looks at the top level alone, unlike idNamed. The pointer leads into the caller's list, so it
// holds just as long as that list lives unchanged.
const AppItem *itemNamed(const QList<AppItem> &items, const QString &name)
{
    for (const AppItem &item : items)
        if (item.name == name)
            return &item;
    return nullptr;
}

// Reads one level of the shape and leaves `pos` after its closing bracket, which is how the caller
// resumes. For "A G[X Y] C" the space adds A, "[" makes a nested call that returns X and Y with
// `pos` on the space before C, and the end of the text adds C.
static QList<AppItem> parseShape(const QString &shape, qsizetype &pos)
{
    QList<AppItem> items;
    QString name;
    auto flush = [&] {
        // An empty name is skipped, so repeated spaces, or the space after "]", add no item.
        if (!name.isEmpty())
            items.append(fixtureItem(name));
        name.clear();
    };
    while (pos < shape.size()) {
        const QChar c = shape[pos++];
        if (c == QLatin1Char('[')) {
            items.append(fixtureGroup(name, parseShape(shape, pos)));
            name.clear();
        } else if (c == QLatin1Char(']')) {
            break;
        } else if (c.isSpace()) {
            flush();
        } else {
            name.append(c);
        }
    }
    flush();
    return items;
}

QList<AppItem> itemsShaped(const QString &shape)
{
    qsizetype pos = 0;
    return parseShape(shape, pos);
}

// Checks this whole level before going into any group, so in "G[A] A" the outer A wins. A null id
// means not found.
QUuid idNamed(const QList<AppItem> &items, const QString &name)
{
    for (const AppItem &item : items)
        if (item.name == name)
            return item.id;
    for (const AppItem &item : items)
        if (item.subItems) {
            const QUuid inside = idNamed(*item.subItems, name);
            if (!inside.isNull())
                return inside;
        }
    return {};
}
