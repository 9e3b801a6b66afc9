/*
 * Keeps drawn tile pictures in a cost-limited cache, beside a map of the content each item was
 * last drawn for. A request with new content discards that item's old pictures first, while
 * different looks of the same content can coexist. Invalidating also raises the generation; a
 * request does not.
 */
#include "launcher/ring/TilePictureCache.h"

#include <QHashFunctions>

size_t qHash(const TilePictureKey &key, size_t seed) noexcept
{
    return qHashMulti(seed, key.id, key.content, key.look);
}

TilePictureCache &TilePictureCache::shared()
{
    static TilePictureCache cache;
    return cache;
}

TilePicture TilePictureCache::picture(const TilePictureKey &key, const std::function<TilePicture()> &make)
{
    const auto known = m_content.constFind(key.id);
    if (known != m_content.constEnd() && *known != key.content)
        drop(key.id); // the item changed: its old pictures will never be asked for again
    if (const TilePicture *hit = m_pictures.object(key))
        return *hit;
    m_content.insert(key.id, key.content);
    auto *made = new TilePicture(make());
    const qsizetype bytes = qsizetype(made->pixmap.width()) * made->pixmap.height() * 4;
    // Copied before the insert, which takes ownership and deletes the picture at once if its cost
    // exceeds the cache's limit.
    const TilePicture result = *made;
    // Cost in KiB: 100 x 100 pixels give 40000 / 1024 = 39; an empty pixmap still costs 1.
    m_pictures.insert(key, made, std::max<qsizetype>(1, bytes / 1024));
    return result;
}

void TilePictureCache::drop(const QUuid &itemID)
{
    const QList<TilePictureKey> keys = m_pictures.keys();
    for (const TilePictureKey &k : keys)
        if (k.id == itemID)
            m_pictures.remove(k);
    m_content.remove(itemID);
}

void TilePictureCache::invalidate(const QUuid &itemID)
{
    drop(itemID);
    ++m_generation;
}

void TilePictureCache::invalidateAll()
{
    m_pictures.clear();
    m_content.clear();
    ++m_generation;
}

void TilePictureCache::retainOnly(const QSet<QUuid> &ids)
{
    // A copy of the keys, since drop() removes entries from m_content during the loop.
    const QList<QUuid> known = m_content.keys();
    bool dropped = false;
    for (const QUuid &id : known) {
        if (!ids.contains(id)) {
            drop(id);
            dropped = true;
        }
    }
    // One step however many items went, none if all stayed.
    if (dropped)
        ++m_generation;
}
