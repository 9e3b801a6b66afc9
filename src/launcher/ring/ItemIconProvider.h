#pragma once

#include "launcher/look/ColorMatrix.h"
#include "model/AppItem.h"

#include <QCache>
#include <QColor>
#include <QImage>
#include <QPointer>
#include <QString>
#include <functional>

class WorkspaceIconLoader;

// The pictures of ring items, rendered once per size and kept: an application's icon from
// its desktop entry, a file's or folder's from the icon theme, a link's site icon or the
// globe, and the drawn symbols that stand in where nothing else is known. Colour effects
// (folder tints, dimming) are applied once per (picture, effect) and kept as well.
// The desktop's pictures are read on worker threads (WorkspaceIconLoader): until one is
// there, the same picture at another size stands in, or a placeholder when none has been read
// yet, and views redraw on the loader's loaded().
class ItemIconProvider
{
public:
    static ItemIconProvider &shared();

    // The tile's picture of an item: a link's favicon when one is given, else the globe;
    // otherwise the desktop's icon for appPath; otherwise the folder or application symbol.
    QImage icon(const AppItem &item, const QImage &favicon, int pixels);
    // A group member's thumbnail: like icon(), but a link always shows the globe.
    QImage mini(const AppItem &item, int pixels);
    // The picture of a dragged item: a group shows the round grid symbol.
    QImage dragIcon(const AppItem &item, const QImage &favicon, int pixels);

    // `image` with `matrix` applied, cached under `key` (which names the picture and the
    // effect; the caller builds it from the item and the tint/dimming state).
    QImage withEffect(const QString &key, const QImage &image, const ColorMatrix &matrix);

    // A blurred silhouette of `image` in `color`: a Gaussian of `sigma` pixels
    // (SoftShadow::sigmaFor gives it from a radius), with a margin of 2 × sigma, rounded up,
    // around it.
    QImage shadow(const QImage &image, double sigma, const QColor &color);

    // Symbols drawn here, white on transparent: "globe", "square.grid.2x2.fill",
    // "circle.grid.2x2.fill", and "placeholder" for a picture still being read.
    static QImage symbol(const QString &name, int pixels, QColor color = Qt::white);

    // A picture made by `make`, kept under `key` until the cache needs the room.
    QImage cached(const QString &key, const std::function<QImage()> &make);

    void clear();

    // Where the desktop's pictures arrive from (made with the first one asked for); views
    // connect to its loaded() to draw again.
    WorkspaceIconLoader *loader();
    // Some picture asked for is still being read (tests wait for it).
    bool isLoading() const;

private:
    QImage loadedOrStandIn(const QString &source, const QString &path, const QString &desktopID,
                           const QString &themedName, bool folder, int pixels);
    void arrived(const QString &key, const QImage &image);

    QImage themed(const QString &name, int pixels);
    QImage workspace(const AppItem &item, int pixels);

    // Costs in KiB: a few hundred icons at the largest launcher size on a 2× screen.
    QCache<QString, QImage> m_images{48 * 1024};
    QCache<QString, QImage> m_anySize{24 * 1024}; // the last picture read of each source
    QCache<QString, QImage> m_effects{48 * 1024};
    QCache<QString, QImage> m_shadows{24 * 1024};
    QPointer<WorkspaceIconLoader> m_loader;
};
