#pragma once

#include <QCache>
#include <QPixmap>
#include <QPointF>
#include <QSet>
#include <QUuid>
#include <functional>

// A finished piece of a tile: the pixmap in device pixels for the screen's pixel ratio `dpr`,
// and the point inside it (in device pixels) that is placed on the tile's anchor (the icon's
// centre, or the top centre of the name capsule).
struct TilePicture
{
    QPixmap pixmap;
    QPointF anchor;
    double dpr = 1;
};

// What one cached picture was made from. `content` fingerprints the item's shown fields (name,
// path, kind, tint, a group's first members); `look` everything else that changes the pixels:
// which piece, sizes, tint colours, dimming, the hover and drop steps, the pixel ratio and the
// site icon.
struct TilePictureKey
{
    QUuid id;
    quint64 content = 0;
    quint64 look = 0;

    bool operator==(const TilePictureKey &) const = default;
};

size_t qHash(const TilePictureKey &key, size_t seed = 0) noexcept;

// The painted pictures of the ring's tiles (icon with its effects and shadow, name capsule,
// group preview), kept so that a frame only copies pixmaps. Pictures of an item are dropped
// as soon as it is drawn with other content, and on request: invalidate() when something
// outside the item changes its picture (a site icon that has just arrived), invalidateAll()
// when every picture is stale. Each drop bumps generation().
class TilePictureCache
{
public:
    static TilePictureCache &shared();

    // The picture under `key`, made by `make` when missing.
    TilePicture picture(const TilePictureKey &key, const std::function<TilePicture()> &make);

    void invalidate(const QUuid &itemID);
    void invalidateAll();
    // Drops the pictures of every item not in `ids` (items no longer shown anywhere).
    void retainOnly(const QSet<QUuid> &ids);

    quint64 generation() const { return m_generation; }
    int count() const { return m_pictures.count(); }
    bool contains(const QUuid &itemID) const { return m_content.contains(itemID); }

private:
    void drop(const QUuid &itemID);

    QCache<TilePictureKey, TilePicture> m_pictures{96 * 1024}; // cost in KiB
    QHash<QUuid, quint64> m_content;                           // content drawn last, per item
    quint64 m_generation = 0;
};
