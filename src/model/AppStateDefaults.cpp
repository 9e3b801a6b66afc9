// The built-in lists of a first start, and the names shown for applications.
#include "model/AppState.h"

#include "model/StoreLanguage.h"
#include "model/StoreServices.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

// Builds the three lists a start uses when it has no stored or earlier ones, and keeps their
// translated names current. appItems turns each entry into an item for the first alternative that
// is installed, naming it through appDisplayName, where the name reported by m_services comes
// before the fallback. loadLists puts the result of defaultLists in m_lists and only then calls
// builtInNames, which reads m_lists and notes id, given name and text function. renameBuiltInLists
// later uses those notes to replace names that are still as given.
QString AppState::appDisplayName(const QString &path, const std::optional<QString> &fallback) const
{
    QString name;
    if (path.endsWith(QLatin1String(".desktop"))) {
        name = m_services->applicationName(path);
    } else {
        name = m_services->displayName(path);
        // Lists made on macOS name application bundles; their extension is never shown.
        if (name.endsWith(QLatin1String(".app"), Qt::CaseInsensitive))
            name.chop(4);
    }
    if (!name.isEmpty())
        return name;
    if (fallback)
        return *fallback;
    // Only the last extension is dropped, so a path ending in org.gnome.Calendar.desktop gives
    // "org.gnome.Calendar".
    return QFileInfo(path).completeBaseName();
}

// One application item for each entry whose application is installed, in order. Each entry
// names alternatives by desktop ID; the first installed one wins.
QList<AppItem> AppState::appItems(const QList<std::pair<QString, QStringList>> &pairs) const
{
    QList<AppItem> items;
    for (const auto &[fallback, desktopIds] : pairs) {
        for (const QString &desktopId : desktopIds) {
            const std::optional<QString> path = m_services->applicationPath(desktopId);
            // A missing alternative only moves on to the next one. When none is installed the
            // entry adds no item, so the result can be shorter than the input, or empty.
            if (!path)
                continue;
            AppItem item;
            // The entry's label is just the fallback: "Terminal" is shown only when no name is
            // reported for the path found.
            item.name = appDisplayName(*path, fallback);
            item.bundleIdentifier = desktopId;
            item.appPath = *path;
            items.append(item);
            break;
        }
    }
    return items;
}

static QStringList desktopIds(std::initializer_list<const char *> names)
{
    QStringList ids;
    for (const char *name : names)
        ids.append(QLatin1String(name) + QLatin1String(".desktop"));
    return ids;
}

// All three lists are returned even when nothing in them was found, so the result has a fixed size
// and order.
QList<AppList> AppState::defaultLists() const
{
    AppList apps;
    apps.name = QStringLiteral("Apps");
    apps.theme = ListTheme::purple;
    apps.items = appItems({
        {QStringLiteral("Mail"), desktopIds({"thunderbird", "org.gnome.Evolution", "org.kde.kmail2"})},
        {QStringLiteral("Calendar"), desktopIds({"org.gnome.Calendar", "org.kde.korganizer"})},
        {QStringLiteral("Notes"), desktopIds({"org.gnome.TextEditor", "org.gnome.gedit", "org.kde.kwrite"})},
        {QStringLiteral("Terminal"), desktopIds({"org.gnome.Terminal", "org.gnome.Console", "org.kde.konsole",
                                                 "xfce4-terminal", "debian-xterm"})},
        {QStringLiteral("Finder"), desktopIds({"org.gnome.Nautilus", "org.kde.dolphin", "thunar", "nemo",
                                               "pcmanfm"})},
        {QStringLiteral("Messages"), desktopIds({"org.gnome.Polari", "org.kde.konversation"})},
        {QStringLiteral("Music"), desktopIds({"org.gnome.Rhythmbox3", "org.gnome.Music", "org.kde.elisa"})},
    });

    AppList folders;
    // builtInNames finds this list again by comparing with the same text function, so both places
    // must keep using it.
    folders.name = StoreTexts::listFolders();
    folders.theme = ListTheme::green;
    const struct
    {
        QStandardPaths::StandardLocation location;
        QString name;
        const char *tint;
    } standardFolders[] = {
        {QStandardPaths::DocumentsLocation, StoreTexts::folderDocuments(), "#3B82F6"},
        {QStandardPaths::MusicLocation, StoreTexts::folderMusic(), "#EC4899"},
        {QStandardPaths::MoviesLocation, StoreTexts::folderMovies(), "#F97316"},
    };
    // Both sides of the comparison below are cleaned, so "/home/u/" and "/home/u" count as the
    // same folder.
    const QString home = QDir::cleanPath(QDir::homePath());
    for (const auto &folder : standardFolders) {
        const QString path = QStandardPaths::writableLocation(folder.location);
        // A folder the user disabled points at the home folder itself; skip it like a missing one.
        if (path.isEmpty() || !QFileInfo::exists(path) || QDir::cleanPath(path) == home)
            continue;
        AppItem item;
        item.name = folder.name;
        item.appPath = path;
        item.isFolder = true;
        item.folderTint = QString::fromLatin1(folder.tint);
        folders.items.append(item);
    }

    AppList web;
    web.name = QStringLiteral("Web");
    web.theme = ListTheme::blue;
    web.items = appItems({{QStringLiteral("Safari"),
                           desktopIds({"firefox-esr", "firefox", "org.mozilla.firefox",
                                       "org.gnome.Epiphany", "chromium"})}});

    return {apps, folders, web};
}

// Matches by the current texts, so it must run before those texts change: a list still named in
// the earlier language would not be found.
QList<AppState::BuiltInName> AppState::builtInNames() const
{
    QList<BuiltInName> names;
    // Functions are kept rather than strings, so that renameBuiltInLists can ask for the same text
    // again later.
    QString (*const folderTexts[])() = {&StoreTexts::folderDocuments, &StoreTexts::folderMusic,
                                        &StoreTexts::folderMovies};
    for (const AppList &list : m_lists) {
        if (list.name != StoreTexts::listFolders())
            continue;
        names.append({list.id, list.name, &StoreTexts::listFolders});
        for (const AppItem &item : list.items) {
            for (QString (*text)() : folderTexts) {
                if (item.isFolder && item.name == text())
                    names.append({item.id, item.name, text});
            }
        }
    }
    return names;
}

// Every item with the id that still has the given name takes the new one, members included.
static bool renameItems(QList<AppItem> &items, const QUuid &id, const QString &given, const QString &name)
{
    bool renamed = false;
    for (AppItem &item : items) {
        if (item.id == id && item.name == given) {
            item.name = name;
            renamed = true;
        }
        // The recursive call stands left of the "or" so that it runs even when renamed is already
        // true; the other way round, members would be skipped after the first hit.
        if (item.subItems)
            renamed = renameItems(*item.subItems, id, given, name) || renamed;
    }
    return renamed;
}

// For example, with "Music" as given and "Musik" as the new text, an item with the noted id still
// called "Music" becomes "Musik".
void AppState::renameBuiltInLists()
{
    bool changed = false;
    for (BuiltInName &builtIn : m_builtInNames) {
        const QString name = builtIn.text();
        bool renamed = false;
        for (AppList &list : m_lists) {
            if (list.id == builtIn.id && list.name == builtIn.given) {
                list.name = name;
                renamed = true;
            }
            renamed = renameItems(list.items, builtIn.id, builtIn.given, name) || renamed;
            // The snapshot holds its own copies of the items, so they need the new name as well.
            renamed = renameItems(list.snapshot, builtIn.id, builtIn.given, name) || renamed;
        }
        // A name the user gave in the meantime no longer matches, and stays.
        if (renamed && name != builtIn.given) {
            // The new name becomes the one to look for next time; with the old one kept, a second
            // change of texts would match nothing.
            builtIn.given = name;
            changed = true;
        }
    }
    // Without a real change there is neither a signal nor a write.
    if (!changed)
        return;
    Q_EMIT listsChanged();
    save();
}
