/*
 * Turns the desktop entries GIO knows into plain Qt values, then picks an icon for one entry or
 * ranks it against a typed text. Listing copies every string out of the GIO objects before
 * releasing them, so an Entry stays usable once they are gone. The icon and search functions work
 * from such an Entry and keep no state between calls. Searching folds the typed text and the
 * entry's own texts in the same way, so the two sides can be compared as plain substrings.
 */
#include "platform/desktop/InstalledApplications.h"

#include <QCollator>
#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <algorithm>

namespace {
QString fromUtf8(const char *text)
{
    return text ? QString::fromUtf8(text) : QString();
}

// Folds case and strips accents, so "reseau" finds "Réseau".
QString folded(const QString &text)
{
    QString out;
    // The decomposed form splits "é" into "e" and a combining accent, and the accent is a
    // non-spacing mark that the loop drops.
    const QString decomposed = text.normalized(QString::NormalizationForm_KD);
    out.reserve(decomposed.size());
    for (const QChar c : decomposed)
        if (c.category() != QChar::Mark_NonSpacing)
            out.append(c.toCaseFolded());
    return out;
}
} // namespace

QList<InstalledApplications::Entry> InstalledApplications::all()
{
    QList<Entry> entries;
    // Both the list and the references in it belong to this function, so skipped entries too are
    // released by the one g_list_free_full() below.
    GList *infos = g_app_info_get_all();
    for (GList *l = infos; l; l = l->next) {
        auto *info = G_APP_INFO(l->data);
        if (!G_IS_DESKTOP_APP_INFO(info) || !g_app_info_should_show(info))
            continue;
        auto *desktop = G_DESKTOP_APP_INFO(info);
        Entry e;
        e.id = fromUtf8(g_app_info_get_id(info));
        e.name = fromUtf8(g_app_info_get_name(info));
        e.desktopFilePath = fromUtf8(g_desktop_app_info_get_filename(desktop));
        if (e.desktopFilePath.isEmpty())
            continue;
        // ".desktop" has 8 characters: "org.gnome.Nautilus.desktop" becomes "org.gnome.Nautilus".
        if (e.name.isEmpty())
            e.name = e.id.endsWith(QLatin1String(".desktop")) ? e.id.chopped(8) : e.id;
        if (GIcon *icon = g_app_info_get_icon(info)) {
            if (G_IS_THEMED_ICON(icon)) {
                for (const gchar *const *n = g_themed_icon_get_names(G_THEMED_ICON(icon)); n && *n; ++n)
                    e.iconNames << QString::fromUtf8(*n);
            } else if (G_IS_FILE_ICON(icon)) {
                // The path is null when the icon is not a local file; otherwise the copy is ours
                // to free.
                if (char *path = g_file_get_path(g_file_icon_get_file(G_FILE_ICON(icon)))) {
                    e.iconFile = QString::fromUtf8(path);
                    g_free(path);
                }
            }
        }
        e.keywords << fromUtf8(g_desktop_app_info_get_generic_name(desktop));
        for (const char *const *k = g_desktop_app_info_get_keywords(desktop); k && *k; ++k)
            e.keywords << QString::fromUtf8(*k);
        // A missing generic name was added as a null string. QString treats null and empty as
        // equal, so this removes both.
        e.keywords.removeAll(QString());
        entries << e;
    }
    g_list_free_full(infos, g_object_unref);

    QCollator collator;
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    // Numbers sort by value: "Tool 2" comes before "Tool 10".
    collator.setNumericMode(true);
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry &a, const Entry &b) {
        return collator.compare(a.name, b.name) < 0;
    });
    return entries;
}

QIcon InstalledApplications::icon(const Entry &entry)
{
    if (!entry.iconFile.isEmpty()) {
        QIcon icon(entry.iconFile);
        if (!icon.isNull())
            return icon;
    }
    for (const QString &name : entry.iconNames)
        if (QIcon::hasThemeIcon(name))
            return QIcon::fromTheme(name);
    return QIcon::fromTheme(QStringLiteral("application-x-executable"));
}

bool InstalledApplications::matches(const Entry &entry, const QString &text)
{
    return matchRank(entry, text) >= 0;
}

int InstalledApplications::matchRank(const Entry &entry, const QString &text)
{
    const QString needle = folded(text.trimmed());
    // A blank text matches every entry with the best rank, so an empty search filters nothing out.
    if (needle.isEmpty())
        return 0;
    const QString name = folded(entry.name);
    if (name.startsWith(needle))
        return 0;
    // Position 0 was handled above, so the loop ends only at -1. For "office" in "libreoffice
    // office", the hit at 5 follows the letter "e" and is passed over; the one at 12 follows a
    // space and gives rank 1.
    for (qsizetype at = name.indexOf(needle); at > 0; at = name.indexOf(needle, at + 1))
        if (!name.at(at - 1).isLetterOrNumber())
            return 1;
    if (name.contains(needle))
        return 2;
    if (std::any_of(entry.keywords.begin(), entry.keywords.end(),
                    [&](const QString &k) { return folded(k).contains(needle); }))
        return 3;
    if (folded(entry.id).contains(needle))
        return 4;
    return -1;
}
