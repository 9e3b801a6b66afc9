#pragma once

#include <QIcon>
#include <QList>
#include <QString>
#include <QStringList>

// The applications installed for this user, as the desktop's menus list them: every desktop
// entry GIO knows that should be shown (not hidden, not NoDisplay, shown in this desktop,
// TryExec found).
class InstalledApplications
{
public:
    struct Entry
    {
        QString id;              // desktop file ID, e.g. "org.gnome.Nautilus.desktop"
        QString name;            // Name in the interface language, else the plain Name
        QString desktopFilePath; // where the entry lies
        QStringList iconNames;   // theme icon names, best first
        QString iconFile;        // or an icon file the entry names
        QStringList keywords;    // generic name and keywords, for searching
    };

    // Sorted by name, in the interface language's order.
    static QList<Entry> all();

    // The entry's icon from the icon theme or its file; a generic program icon otherwise.
    static QIcon icon(const Entry &entry);

    // Whether the entry's name, ID or keywords contain the text (ignoring case and accents).
    static bool matches(const Entry &entry, const QString &text);
    // How well the entry matches the text, lower first; -1 when it does not. What the user
    // sees counts most: the name starting with it, then a word of the name starting with it,
    // then the name holding it anywhere, then the keywords, last the desktop file ID.
    static int matchRank(const Entry &entry, const QString &text);
};
