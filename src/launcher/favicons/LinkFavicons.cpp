/*
 * Keeps one entry per link tile and one for the current drag, each holding an address, its image
 * and the lookup still pending. A request is answered from the entry, then from the cache's
 * memory, and only then by a new lookup whose finished() signal fills the entry and announces a
 * non-null image. A lookup pointer is non-null only while its answer is awaited, so whoever drops
 * or replaces an entry must delete the lookup first.
 */
#include "launcher/favicons/LinkFavicons.h"

#include "launcher/favicons/FaviconCache.h"
#include "launcher/favicons/FaviconLookup.h"

#include <QSet>

LinkFavicons::LinkFavicons(FaviconCache *cache, QObject *parent)
    : QObject(parent), m_cache(cache), m_useShared(cache == nullptr)
{
}

LinkFavicons::~LinkFavicons()
{
    for (const Entry &entry : std::as_const(m_tiles))
        delete entry.lookup;
    delete m_drag.lookup;
}

FaviconCache &LinkFavicons::cache() const
{
    return m_useShared || !m_cache ? FaviconCache::shared() : *m_cache;
}

FaviconLookup *LinkFavicons::startLookup(const QString &address)
{
    return cache().image(address, this);
}

QImage LinkFavicons::forTile(const AppItem &item)
{
    if (!item.isURL)
        return {};
    Entry &entry = m_tiles[item.id];
    // An asked entry with a null image is either waiting or found nothing; both return null
    // without asking again.
    if (entry.asked) {
        if (entry.address == item.appPath)
            return entry.image;
        delete entry.lookup; // the address changed: its old answer no longer applies
    }
    entry = Entry();
    entry.asked = true;
    entry.address = item.appPath;
    // An icon already in memory is drawn at once rather than after a round trip.
    entry.image = cache().memoryImage(item.appPath);
    if (!entry.image.isNull())
        return entry.image;
    FaviconLookup *lookup = startLookup(item.appPath);
    entry.lookup = lookup;
    const QUuid id = item.id;
    // The id is captured rather than the entry, because adding tiles can rehash the table and move
    // its entries. Comparing the lookup rejects an answer for an entry that has since been
    // replaced.
    connect(lookup, &FaviconLookup::finished, this, [this, id, lookup](const QImage &image) {
        const auto it = m_tiles.find(id);
        if (it == m_tiles.end() || it->lookup != lookup)
            return;
        it->lookup = nullptr;
        it->image = image;
        // The lookup is still emitting finished() here, so it must outlive this handler.
        lookup->deleteLater();
        if (!image.isNull())
            Q_EMIT tileIconArrived(id);
    });
    return {};
}

void LinkFavicons::keepOnly(const QList<QUuid> &shown)
{
    const QSet<QUuid> keep(shown.cbegin(), shown.cend());
    for (auto it = m_tiles.begin(); it != m_tiles.end();) {
        if (keep.contains(it.key())) {
            ++it;
            continue;
        }
        // Deleting the lookup also removes its connection, so no answer can arrive for the erased
        // tile.
        delete it->lookup;
        it = m_tiles.erase(it);
    }
}

QImage LinkFavicons::forDrag(const std::optional<AppItem> &dragged)
{
    // No drag and a dragged item that is not a link both give the null id, which is also the
    // initial m_dragID. Repeated calls during one drag therefore return the stored image without a
    // new lookup.
    const QUuid id = dragged && dragged->isURL ? dragged->id : QUuid();
    if (id == m_dragID)
        return m_drag.image;
    delete m_drag.lookup;
    m_drag = Entry();
    m_dragID = id;
    if (id.isNull())
        return {};
    m_drag.address = dragged->appPath;
    m_drag.image = cache().memoryImage(dragged->appPath);
    if (!m_drag.image.isNull())
        return m_drag.image;
    FaviconLookup *lookup = startLookup(dragged->appPath);
    m_drag.lookup = lookup;
    connect(lookup, &FaviconLookup::finished, this, [this, lookup](const QImage &image) {
        if (m_drag.lookup != lookup)
            return;
        m_drag.lookup = nullptr;
        m_drag.image = image;
        lookup->deleteLater();
        if (!image.isNull())
            Q_EMIT dragIconArrived();
    });
    return {};
}
