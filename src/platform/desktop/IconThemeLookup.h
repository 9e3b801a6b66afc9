#pragma once

#include <QHash>
#include <QList>
#include <QMutex>
#include <QSet>
#include <QString>
#include <QStringList>

// Finds the file of a themed icon the way the freedesktop icon theme rules do: the desktop's
// theme, the themes it inherits, then hicolor, then the plain pixmap folders; in each theme
// the folder made for the size asked, else the closest one. Only names the file: what is in it
// is read by whoever draws it. Safe on any thread; theme descriptions and folder listings are
// read once and kept.
class IconThemeLookup
{
public:
    // `themeNames`: the desktop's icon theme, then the theme that stands in for it (each with
    // what it inherits). `baseDirs`: where themes are looked for, in order (by default
    // ~/.icons, then each XDG data folder's "icons").
    explicit IconThemeLookup(QStringList themeNames, QStringList baseDirs = defaultBaseDirs());

    static QStringList defaultBaseDirs();

    // The file (.png, .svg or .xpm) for `name` at about `pixels` pixels; empty when no theme has it.
    QString file(const QString &name, int pixels);

private:
    struct Directory
    {
        QString name;
        int size = 0;
        int minSize = 0;
        int maxSize = 0;
        int threshold = 2;
        enum class Type { fixed, scalable, threshold } type = Type::threshold;

        bool matches(int pixels) const;
        int distance(int pixels) const;
    };
    struct Theme
    {
        QStringList roots; // each base folder's copy of the theme
        QStringList inherits;
        QList<Directory> directories;
    };

    const Theme *theme(const QString &name);
    QStringList chain();
    QString inTheme(const Theme &theme, const QString &name, int pixels);
    bool hasFile(const QString &dir, const QString &fileName);

    QStringList m_themeNames;
    QStringList m_baseDirs;
    QStringList m_plainDirs; // icons outside any theme
    QMutex m_mutex;
    QHash<QString, Theme> m_themes;         // by name; a theme no base folder has is kept empty
    QHash<QString, QSet<QString>> m_listings; // folder → its file names
    QStringList m_chain;
};
