#pragma once

#include "model/AppItem.h"
#include "model/FolderTintPreset.h"

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <optional>

// How a tile is to be drawn at one moment. The animated values are progress numbers the
// ring's tile animations drive: 0 … 1 (springs may overshoot a little).
struct AppIconState
{
    double iconSize = 87;
    QColor subListTint;       // group colour without a preset; glow of a drop target
    bool hovered = false;     // the pointer is over the tile (dimming follows it at once)
    double hover = 0;         // hover growth, following `hovered` on its spring
    double dropTarget = 0;    // drop-target look, following isDropTarget on its spring
    double dropPulse = 0;     // phase of the drop-target pulse
    bool iconDark = false;    // icons not under the pointer are drawn darker
    QImage favicon;           // a link's site icon once loaded
};

// Draws one tile of the ring: the item's picture (or a group's preview of its first four
// members), the name capsule of folders, groups and files, hover growth, the drop-target
// glow and the dimming of the dark appearance. A painter class: the ring widget owns the
// tiles' state and calls paint() for each of them.
class AppIconView
{
public:
    // Which items carry a name capsule under the icon: folders, groups and files.
    static bool showsNameLabel(const AppItem &item);
    // The tile's frame (hit area for clicks, hover and the menu), centred on the origin:
    // iconSize + 26 wide, iconSize + 38 high with a name capsule, else iconSize + 26.
    static QRectF frameRect(const AppItem &item, double iconSize);
    // Centre of the icon part relative to the frame's centre (above it when a label shows).
    static QPointF iconCentreOffset(const AppItem &item, double iconSize);
    // "dark" always dims, "light" never, anything else follows the system appearance.
    static bool isIconDark(const QString &appearanceRaw, bool systemDark);
    // The first preset whose hex equals the item's folderTint exactly.
    static std::optional<FolderTintPreset> tintPreset(const AppItem &item);
    // A group's colour: its preset's colour, else the list's tint.
    static QColor groupTint(const AppItem &item, const QColor &subListTint);
    // The glow of a dragged item: a tinted folder's or group's preset colour, else `primary`.
    static QColor dragTint(const AppItem &item, const QColor &primary);
    // What an item shows of itself: its name, its picture's source and kind, its tint and, for
    // a group, its first four members' pictures.
    static quint64 contentFingerprint(const AppItem &item);
    // Scale of the icon part for the state (hover growth or drop-target swing).
    static double iconScale(const AppIconState &state);

    // Paints the tile with its frame centred on `centre`. The finished pictures come from
    // TilePictureCache: a still tile costs two pixmap copies, a growing or pulsing one a
    // scaled copy.
    static void paint(QPainter &painter, QPointF centre, const AppItem &item, const AppIconState &state);

    // The icon part alone (picture with its effects, or the group preview), unscaled and
    // without shadow, `side` pixels square.
    static QImage iconPart(const AppItem &item, const AppIconState &state, int side, bool dimmed);
    static QImage groupGlyph(const AppItem &item, const QColor &tint, int side);
};
