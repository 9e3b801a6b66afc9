/*
 * Finds the file for an icon name at a pixel size by walking the desktop's icon themes. file()
 * takes the lock, asks chain() for the themes in order, has inTheme() pick the best file in each,
 * and finally tries the folders outside any theme. Theme descriptions, the chain and folder
 * listings are read on first use and kept, so later lookups mostly work from memory. The helpers
 * that fill these caches do not lock, so they rely on file() holding the mutex.
 */
#include "platform/desktop/IconThemeLookup.h"

#include "platform/desktop/RegularFileRead.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <glib.h>

#include <climits>
#include <cstdlib>

namespace {
// A theme's description is a few kilobytes; far larger is not one.
constexpr qint64 maxIndexBytes = 1024 * 1024;
// Folders and inherited themes taken from one description, and themes in a chain.
constexpr int maxDirectories = 512;
constexpr int maxThemes = 16;
constexpr int maxListedFiles = 100000;

// Where the first hit wins, in an exactly matching directory or a plain folder, this order puts
// .png before .svg and .xpm.
const char *const extensions[] = {".png", ".svg", ".xpm"};

int keyInt(GKeyFile *file, const char *group, const char *key, int fallback)
{
    GError *error = nullptr;
    // GLib returns 0 on failure, which could also be a real value, so the error decides whether
    // the fallback applies.
    const int value = g_key_file_get_integer(file, group, key, &error);
    if (error) {
        g_error_free(error);
        return fallback;
    }
    return value;
}

QString keyString(GKeyFile *file, const char *group, const char *key)
{
    QString value;
    if (char *text = g_key_file_get_string(file, group, key, nullptr)) {
        value = QString::fromUtf8(text);
        g_free(text);
    }
    return value;
}

// Names are pasted into paths, so one with a slash, "." or ".." could lead outside the theme
// folders.
bool isPlainName(const QString &name)
{
    return !name.isEmpty() && !name.contains(QLatin1Char('/')) && name != QLatin1String(".")
           && name != QLatin1String("..");
}
} // namespace

bool IconThemeLookup::Directory::matches(int pixels) const
{
    switch (type) {
    case Type::fixed: return size == pixels;
    case Type::scalable: return minSize <= pixels && pixels <= maxSize;
    // With size 48 and threshold 2, requests from 46 to 50 pixels match.
    case Type::threshold: return size - threshold <= pixels && pixels <= size + threshold;
    }
    return false;
}

// Tells how many pixels the request lies outside the range the directory serves. For threshold
// type with size 48 and threshold 2, a request for 40 gives 6 and one for 60 gives 10.
int IconThemeLookup::Directory::distance(int pixels) const
{
    switch (type) {
    case Type::fixed: return std::abs(size - pixels);
    case Type::scalable:
        if (pixels < minSize)
            return minSize - pixels;
        return pixels > maxSize ? pixels - maxSize : 0;
    case Type::threshold:
        if (pixels < size - threshold)
            return size - threshold - pixels;
        return pixels > size + threshold ? pixels - size - threshold : 0;
    }
    return INT_MAX;
}

// m_plainDirs copies the member, as the parameter has been moved from by then; m_baseDirs
// therefore has to be declared before it in the class.
IconThemeLookup::IconThemeLookup(QStringList themeNames, QStringList baseDirs)
    : m_themeNames(std::move(themeNames))
    , m_baseDirs(std::move(baseDirs))
    , m_plainDirs(m_baseDirs)
{
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        m_plainDirs << data + QLatin1String("/pixmaps");
}

QStringList IconThemeLookup::defaultBaseDirs()
{
    // Order is priority: the user's own folder comes first, and removeDuplicates() keeps the first
    // of equal entries.
    QStringList dirs{QDir::homePath() + QLatin1String("/.icons")};
    for (const QString &data : QStandardPaths::standardLocations(QStandardPaths::GenericDataLocation))
        dirs << data + QLatin1String("/icons");
    dirs.removeDuplicates();
    return dirs;
}

const IconThemeLookup::Theme *IconThemeLookup::theme(const QString &name)
{
    if (!isPlainName(name))
        return nullptr;
    // A theme without any folder is cached too, so a missing one is not looked for on disk again.
    const auto found = m_themes.constFind(name);
    if (found != m_themes.cend())
        return &*found;
    Theme theme;
    for (const QString &base : std::as_const(m_baseDirs)) {
        const QString root = base + QLatin1Char('/') + name;
        if (QFileInfo(root).isDir())
            theme.roots << root;
    }
    // The first description found is the theme's; the other roots only add files.
    for (const QString &root : std::as_const(theme.roots)) {
        const std::optional<QByteArray> index = RegularFileRead::bytes(root + QLatin1String("/index.theme"), maxIndexBytes);
        if (!index)
            continue;
        GKeyFile *file = g_key_file_new();
        if (g_key_file_load_from_data(file, index->constData(), gsize(index->size()), G_KEY_FILE_NONE, nullptr)) {
            const char *group = "Icon Theme";
            theme.inherits = keyString(file, group, "Inherits").split(QLatin1Char(','), Qt::SkipEmptyParts);
            QStringList names = keyString(file, group, "Directories").split(QLatin1Char(','), Qt::SkipEmptyParts);
            names += keyString(file, group, "ScaledDirectories").split(QLatin1Char(','), Qt::SkipEmptyParts);
            // The cap applies to Directories and ScaledDirectories together, in that order.
            for (const QString &dirName : std::as_const(names).mid(0, maxDirectories)) {
                const QByteArray g = dirName.trimmed().toUtf8();
                // A directory that is listed but has no group of its own has no known size and
                // cannot be ranked.
                if (g.isEmpty() || !g_key_file_has_group(file, g.constData()))
                    continue;
                Directory d;
                d.name = dirName.trimmed();
                // Size 24 at Scale 2 holds images of 48 real pixels, so the product is what
                // requests are compared with. A Scale below 1 counts as 1, and a missing Size
                // gives 0 and drops the directory below.
                d.size = keyInt(file, g.constData(), "Size", 0) * std::max(1, keyInt(file, g.constData(), "Scale", 1));
                if (d.size <= 0)
                    continue;
                d.minSize = keyInt(file, g.constData(), "MinSize", d.size);
                d.maxSize = keyInt(file, g.constData(), "MaxSize", d.size);
                d.threshold = keyInt(file, g.constData(), "Threshold", 2);
                const QString type = keyString(file, g.constData(), "Type");
                // A missing or unknown Type falls to threshold, the default of the icon theme
                // format.
                d.type = type == QLatin1String("Fixed")      ? Directory::Type::fixed
                         : type == QLatin1String("Scalable") ? Directory::Type::scalable
                                                             : Directory::Type::threshold;
                theme.directories << d;
            }
        }
        g_key_file_free(file);
        // Also reached when the text did not parse; the theme then has roots but no directories,
        // so inTheme() finds nothing in it.
        break;
    }
    // The pointer leads into the cache; chain() and file() are both done with it before they ask
    // for another theme.
    return &*m_themes.insert(name, theme);
}

QStringList IconThemeLookup::chain()
{
    // A finished chain holds at least hicolor, so an empty one means it has not been built yet.
    if (!m_chain.isEmpty())
        return m_chain;
    // The desktop's themes and what they inherit, breadth first, then hicolor last of all.
    QStringList queue = m_themeNames;
    while (!queue.isEmpty() && m_chain.size() < maxThemes) {
        const QString name = queue.takeFirst().trimmed();
        // The contains() test ends inheritance loops, such as two themes naming each other.
        // hicolor is held back here because inheriting it early would put it ahead of more
        // specific themes.
        if (name.isEmpty() || m_chain.contains(name) || name == QLatin1String("hicolor"))
            continue;
        const Theme *t = theme(name);
        if (!t || t->roots.isEmpty())
            continue;
        m_chain << name;
        // Parents go to the back of the queue: with A and B configured and A inheriting C, the
        // order is A, B, C, hicolor.
        queue << t->inherits;
    }
    m_chain << QStringLiteral("hicolor");
    return m_chain;
}

// Lists a folder once and answers later questions from the set, since one lookup asks for many
// names in the same folders. A folder that does not exist leaves an empty set, which is kept as
// well.
bool IconThemeLookup::hasFile(const QString &dir, const QString &fileName)
{
    auto found = m_listings.find(dir);
    if (found == m_listings.end()) {
        QSet<QString> names;
        const QStringList entries = QDir(dir).entryList(QDir::Files | QDir::NoDotAndDotDot | QDir::System);
        for (const QString &entry : entries.mid(0, maxListedFiles))
            names.insert(entry);
        found = m_listings.insert(dir, names);
    }
    return found->contains(fileName);
}

QString IconThemeLookup::inTheme(const Theme &theme, const QString &name, int pixels)
{
    QString closest;
    int closestDistance = INT_MAX;
    for (const Directory &d : theme.directories) {
        const bool exact = d.matches(pixels);
        const int distance = d.distance(pixels);
        // A directory that cannot beat the closest hit is skipped before its folders are listed.
        // At 32 pixels, a hit in Fixed 24 (distance 8) rules out Fixed 48 (distance 16), and at
        // equal distance the earlier directory stays.
        if (!exact && distance >= closestDistance)
            continue;
        for (const QString &root : theme.roots) {
            const QString dir = root + QLatin1Char('/') + d.name;
            for (const char *extension : extensions) {
                const QString fileName = name + QLatin1String(extension);
                if (!hasFile(dir, fileName))
                    continue;
                // Nothing can be better than an exact match, while a near one is only remembered
                // until all directories have been tried.
                if (exact)
                    return dir + QLatin1Char('/') + fileName;
                closest = dir + QLatin1Char('/') + fileName;
                closestDistance = distance;
            }
        }
    }
    return closest;
}

QString IconThemeLookup::file(const QString &name, int pixels)
{
    if (!isPlainName(name))
        return {};
    // Held for the whole lookup, disk reads included, because chain(), theme() and hasFile() all
    // change the shared caches.
    QMutexLocker lock(&m_mutex);
    for (const QString &themeName : chain()) {
        if (const Theme *t = theme(themeName)) {
            // The first theme with any size of the icon wins, even when a later theme has an exact
            // match, so icons keep to the look of the preferred theme.
            const QString found = inTheme(*t, name, pixels);
            if (!found.isEmpty())
                return found;
        }
    }
    // Icons outside any theme.
    for (const QString &dir : std::as_const(m_plainDirs))
        for (const char *extension : extensions)
            if (hasFile(dir, name + QLatin1String(extension)))
                return dir + QLatin1Char('/') + name + QLatin1String(extension);
    return {};
}
