#pragma once

#include "model/AppItem.h"

#include <QHash>
#include <QImage>
#include <QObject>
#include <QPointer>
#include <QUuid>
#include <optional>

class FaviconCache;
class FaviconLookup;

// The site icons of a ring's link tiles and of a dragged link. Each tile asks the favicon cache
// once for its address and keeps the answer; a new address asks again and a tile that is no
// longer shown gives its lookup up. A drag of a link asks once more for the overlay.
class LinkFavicons : public QObject
{
    Q_OBJECT
public:
    // `cache`: null means the program's shared cache, looked up at each request.
    explicit LinkFavicons(FaviconCache *cache = nullptr, QObject *parent = nullptr);
    ~LinkFavicons() override;

    // The icon to draw for a tile: its site icon once delivered, else null (the tile shows the
    // globe). The first call for a tile, or for a changed address, starts the lookup.
    QImage forTile(const AppItem &item);
    // Drops the tiles whose items are not among `shown`.
    void keepOnly(const QList<QUuid> &shown);

    // The dragged item's icon: a new drag of a link starts its lookup; no drag ends it.
    QImage forDrag(const std::optional<AppItem> &dragged);

Q_SIGNALS:
    // A tile's icon arrived and the tile should be drawn again.
    void tileIconArrived(const QUuid &id);
    void dragIconArrived();

private:
    struct Entry
    {
        QString address;
        QImage image;
        FaviconLookup *lookup = nullptr;
        bool asked = false;
    };

    FaviconCache &cache() const;
    FaviconLookup *startLookup(const QString &address);

    QPointer<FaviconCache> m_cache;
    bool m_useShared;
    QHash<QUuid, Entry> m_tiles;
    QUuid m_dragID;
    Entry m_drag;
};
