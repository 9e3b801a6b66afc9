#include "launcher/ring/AppIconView.h"

#include "launcher/look/ElidedName.h"
#include "launcher/look/SoftShadow.h"
#include "launcher/ring/ItemIconProvider.h"
#include "launcher/ring/TilePictureCache.h"
#include "model/ColorFromHex.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPainterPath>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kLabelSpacing = 8;

QFont labelFont()
{
    QFont font;
    font.setPixelSize(12);
    font.setWeight(QFont::DemiBold);
    return font;
}

double labelHeight()
{
    return QFontMetricsF(labelFont()).height() + 6;
}

// Stand-in for the translucent "ultra-thin" material of the panel.
QColor material(double opacity)
{
    return QColor(22, 24, 32, int(255 * 0.42 * opacity));
}

QColor withAlpha(QColor c, double alpha)
{
    c.setAlphaF(std::clamp(alpha, 0.0, 1.0));
    return c;
}

double clamp01(double v)
{
    return std::clamp(v, 0.0, 1.0);
}

QString pictureKey(const AppItem &item)
{
    return QStringLiteral("%1|%2|%3%4%5").arg(item.appPath, item.bundleIdentifier)
        .arg(int(item.isURL)).arg(int(item.isFolder)).arg(int(item.isSubList));
}

// The picture fitted into a side × side square, keeping its aspect ratio.
QImage fitted(const QImage &image, int side, double cornerRadius)
{
    QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    if (image.isNull())
        return out;
    QPainter p(&out);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QSizeF size = QSizeF(image.size()).scaled(side, side, Qt::KeepAspectRatio);
    const QRectF target((side - size.width()) / 2, (side - size.height()) / 2, size.width(), size.height());
    if (cornerRadius > 0) {
        QPainterPath clip;
        clip.addRoundedRect(target, cornerRadius, cornerRadius);
        p.setClipPath(clip);
    }
    p.drawImage(target, image);
    return out;
}
} // namespace

bool AppIconView::showsNameLabel(const AppItem &item)
{
    if (item.isFolder)
        return true;
    if (item.isURL)
        return false;
    if (item.isSubList)
        return true;
    return !item.isApplication();
}

QRectF AppIconView::frameRect(const AppItem &item, double iconSize)
{
    const double w = iconSize + 26;
    const double h = showsNameLabel(item) ? iconSize + 38 : iconSize + 26;
    return QRectF(-w / 2, -h / 2, w, h);
}

QPointF AppIconView::iconCentreOffset(const AppItem &item, double iconSize)
{
    if (!showsNameLabel(item))
        return {0, 0};
    return {0, -(kLabelSpacing + labelHeight()) / 2};
}

bool AppIconView::isIconDark(const QString &appearanceRaw, bool systemDark)
{
    if (appearanceRaw == QLatin1String("dark"))
        return true;
    if (appearanceRaw == QLatin1String("light"))
        return false;
    return systemDark;
}

std::optional<FolderTintPreset> AppIconView::tintPreset(const AppItem &item)
{
    if (!item.folderTint)
        return std::nullopt;
    for (const FolderTintPreset &preset : folderTintPresets())
        if (preset.hex == *item.folderTint)
            return preset;
    return std::nullopt;
}

QColor AppIconView::groupTint(const AppItem &item, const QColor &subListTint)
{
    if (const auto preset = tintPreset(item))
        return colorFromHex(preset->hex);
    return subListTint;
}

QColor AppIconView::dragTint(const AppItem &item, const QColor &primary)
{
    if (item.isFolder || item.isSubList)
        if (const auto preset = tintPreset(item))
            return colorFromHex(preset->hex);
    return primary;
}

double AppIconView::iconScale(const AppIconState &state)
{
    const double hoverScale = 1.0 + 0.18 * state.hover;
    const double dropScale = 1.26 + 0.16 * state.dropPulse;
    return hoverScale + (dropScale - hoverScale) * state.dropTarget;
}

quint64 AppIconView::contentFingerprint(const AppItem &item)
{
    size_t h = qHashMulti(0, item.name, item.appPath, item.bundleIdentifier, item.isURL, item.isFolder,
                          item.isSubList, item.folderTint.has_value(), item.folderTint.value_or(QString()),
                          item.subItems.has_value());
    if (item.subItems) {
        const QList<AppItem> &members = *item.subItems;
        for (qsizetype k = 0; k < std::min<qsizetype>(4, members.size()); ++k)
            h = qHashMulti(h, members[k].appPath, members[k].bundleIdentifier, members[k].isURL,
                           members[k].isFolder, members[k].isSubList);
    }
    return quint64(h);
}

QImage AppIconView::groupGlyph(const AppItem &item, const QColor &tint, int side)
{
    QString key = QStringLiteral("group:%1:%2").arg(side).arg(tint.rgba());
    const QList<AppItem> members = item.subItems.value_or(QList<AppItem>()).mid(0, 4);
    for (const AppItem &m : members)
        key += QLatin1Char(';') + pictureKey(m);
    return ItemIconProvider::shared().cached(key, [&] {
        QImage out(side, side, QImage::Format_ARGB32_Premultiplied);
        out.fill(Qt::transparent);
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        const double s = side;
        const double r = 0.26 * s;
        QPainterPath shape;
        shape.addRoundedRect(QRectF(0.6, 0.6, s - 1.2, s - 1.2), r, r);
        p.fillPath(shape, material(1.0));
        QLinearGradient body(0, 0, s, s);
        body.setColorAt(0, withAlpha(tint, 0.92));
        body.setColorAt(1, withAlpha(tint, 0.55));
        p.fillPath(shape, body);
        QLinearGradient sheen(0, 0, 0, s / 2);
        sheen.setColorAt(0, QColor(255, 255, 255, int(255 * 0.28)));
        sheen.setColorAt(1, QColor(255, 255, 255, 0));
        p.fillPath(shape, sheen);

        const double cell = 0.3 * s;
        const double d = cell / 2 + 0.055 * s;
        if (members.isEmpty()) {
            const int glyph = int(0.34 * s);
            const QImage grid = ItemIconProvider::symbol(QStringLiteral("square.grid.2x2.fill"), glyph,
                                                         QColor(255, 255, 255, int(255 * 0.92)));
            const QImage shadow = ItemIconProvider::shared().shadow(grid, SoftShadow::sigmaFor(1), QColor(0, 0, 0, 51));
            p.drawImage(QPointF((s - shadow.width()) / 2, (s - shadow.height()) / 2 + 1), shadow);
            p.drawImage(QPointF((s - glyph) / 2, (s - glyph) / 2), grid);
        } else {
            const QPointF offsets[4] = {{-d, -d}, {d, -d}, {-d, d}, {d, d}};
            const int cellPx = std::max(1, int(std::lround(cell)));
            for (int k = 0; k < members.size(); ++k) {
                const QImage mini = fitted(ItemIconProvider::shared().mini(members[k], cellPx * 2),
                                           cellPx * 2, 0.26 * cellPx * 2);
                const QPointF c = QPointF(s / 2, s / 2) + offsets[k];
                const QRectF target(c.x() - cell / 2, c.y() - cell / 2, cell, cell);
                // The mini is drawn at half its pixels, so its blur is twice the points.
                const QImage shadow = ItemIconProvider::shared().shadow(mini, 2 * SoftShadow::sigmaFor(1.5), QColor(0, 0, 0, 64));
                const double margin = (shadow.width() - mini.width()) / 2.0 / 2;
                p.drawImage(target.adjusted(-margin, -margin + 1, margin, margin + 1), shadow);
                p.drawImage(target, mini);
            }
        }
        p.setPen(QPen(QColor(255, 255, 255, int(255 * 0.4)), 1.2));
        p.setBrush(Qt::NoBrush);
        p.drawPath(shape);
        return out;
    });
}

QImage AppIconView::iconPart(const AppItem &item, const AppIconState &state, int side, bool dimmed)
{
    if (item.isSubList)
        return groupGlyph(item, groupTint(item, state.subListTint), side);
    const bool roundFavicon = item.isURL && !state.favicon.isNull();
    const std::optional<FolderTintPreset> preset = item.isFolder ? tintPreset(item) : std::nullopt;
    const QString key = QStringLiteral("part:%1:%2:%3:%4:%5")
                            .arg(pictureKey(item))
                            .arg(roundFavicon ? state.favicon.cacheKey() : 0)
                            .arg(preset ? preset->hex : QString())
                            .arg(int(dimmed))
                            .arg(side);
    return ItemIconProvider::shared().cached(key, [&] {
        const double pointsToPixels = side / std::max(1.0, state.iconSize - 10);
        const QImage picture = ItemIconProvider::shared().icon(item, state.favicon, side);
        QImage part = fitted(picture, side, roundFavicon ? 18 * pointsToPixels : 0);
        ColorMatrix matrix;
        if (preset)
            matrix = ColorMatrix::hueRotation(preset->hueRotation).then(ColorMatrix::saturation(preset->saturation));
        if (dimmed)
            matrix = matrix.then(ColorMatrix::brightness(-0.2)).then(ColorMatrix::saturation(0.92));
        return matrix.apply(part);
    });
}

namespace {

// Hover growth and the drop-target swing are drawn from pictures made at these steps, scaled
// to the exact size; the rest states (0 and 1) are steps of their own, so a still tile is
// drawn from exactly its picture.
constexpr int kHoverSteps = 20;
constexpr int kDropSteps = 16;
constexpr int kPulseSteps = 16;

double stepped(double value, int steps)
{
    return std::round(clamp01(value) * steps) / steps;
}

int hundredths(double v)
{
    return int(std::lround(v * 100));
}

// The icon part with its shadow and glow, `px` device pixels square (the grown size of the
// stepped state: a hovered or pulsing icon is drawn afresh from its source at that size, so it
// stays sharp), for a state whose animated values are already stepped. The anchor is the
// icon's centre; the icon itself sits on whole pixels so it is copied, not resampled.
TilePicture makeIconPicture(const AppItem &item, const AppIconState &state, int px, double dpr)
{
    const double hover = state.hover, drop = state.dropTarget, pulse = state.dropPulse;
    // Dimming is only for pictures (not group previews); it fades with the hover growth.
    const double undimmed = state.iconDark && !item.isSubList ? hover : 1.0;
    const QImage plain = AppIconView::iconPart(item, state, px, false);
    const QImage dim = undimmed < 1.0 ? AppIconView::iconPart(item, state, px, true) : QImage();

    struct Layer
    {
        QImage image;
        QRectF rect; // device pixels around the icon's centre
        double opacity;
    };
    QList<Layer> shadows;
    auto addShadow = [&](const QColor &color, double blurPoints, double offsetY, double opacity) {
        if (opacity <= 0.001)
            return;
        const QImage shadow = ItemIconProvider::shared().shadow(plain, SoftShadow::sigmaFor(blurPoints) * dpr, color);
        const double w = shadow.width(), h = shadow.height();
        shadows.append({shadow, QRectF(-w / 2, -h / 2 + offsetY * dpr, w, h), opacity});
    };
    // The resting/hover shadow and the drop-target glow, blended by the drop progress.
    addShadow(Qt::black, 8 + 10 * hover, 3 + 3 * hover, (0.2 + 0.25 * hover) * (1 - drop));
    addShadow(state.subListTint, 20 + 12 * pulse, 6, (0.6 + 0.3 * pulse) * drop);

    const double half = px / 2.0;
    QRectF bounds(-half, -half, px, px);
    for (const Layer &l : std::as_const(shadows))
        bounds |= l.rect;
    const int left = int(std::ceil(-bounds.left() - half));
    const int top = int(std::ceil(-bounds.top() - half));
    const int width = left + px + int(std::ceil(bounds.right() - half));
    const int height = top + px + int(std::ceil(bounds.bottom() - half));
    const QPointF anchor(left + half, top + half);

    QImage out(width, height, QImage::Format_ARGB32_Premultiplied);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        for (const Layer &l : std::as_const(shadows)) {
            p.setOpacity(l.opacity);
            p.drawImage(l.rect.translated(anchor), l.image);
        }
        p.setOpacity(1.0);
        const QRect icon(left, top, px, px);
        if (dim.isNull()) {
            p.drawImage(icon, plain);
        } else {
            p.drawImage(icon, dim);
            if (undimmed > 0.001) {
                p.setOpacity(undimmed);
                p.drawImage(icon, plain);
            }
        }
    }
    return {QPixmap::fromImage(std::move(out)), anchor, dpr};
}

// The name capsule; its anchor is the top centre of the capsule.
TilePicture makeLabelPicture(const QString &text, const QColor &colour, double alpha, double dpr)
{
    const QFont font = labelFont();
    const QFontMetricsF fm(font);
    const double w = fm.horizontalAdvance(text) + 18;
    const double h = fm.height() + 6;
    constexpr double margin = 1; // room for the outline
    QImage out(int(std::ceil((w + 2 * margin) * dpr)), int(std::ceil((h + 2 * margin) * dpr)),
               QImage::Format_ARGB32_Premultiplied);
    out.setDevicePixelRatio(dpr);
    out.fill(Qt::transparent);
    {
        QPainter p(&out);
        p.setRenderHint(QPainter::Antialiasing);
        const QRectF capsule(margin, margin, w, h);
        QPainterPath path;
        path.addRoundedRect(capsule, h / 2, h / 2);
        p.fillPath(path, withAlpha(colour, alpha));
        p.fillPath(path, material(0.5));
        p.setPen(QPen(QColor(255, 255, 255, int(255 * 0.2)), 0.8));
        p.drawPath(path);
        p.setFont(font);
        p.setPen(Qt::white);
        p.drawText(capsule, Qt::AlignCenter, text);
    }
    out.setDevicePixelRatio(1); // kept in device pixels, like the icon pictures
    return {QPixmap::fromImage(std::move(out)), QPointF((margin + w / 2) * dpr, margin * dpr), dpr};
}

// Device pixels per point of what the painter draws on, whatever the painter's own transform
// (a ring that scales in or out): a 2× screen, or a widget rendered into a 2× image, whose
// painter reports the widget as its device.
double devicePixelRatio(const QPainter &painter)
{
    const QTransform device = painter.worldTransform().inverted() * painter.deviceTransform();
    if (device.type() <= QTransform::TxScale && device.m11() > 0 && std::abs(device.m11() - device.m22()) < 1e-6)
        return std::round(device.m11() * 100) / 100;
    return painter.device() ? painter.device()->devicePixelRatioF() : 1.0;
}

// Puts a picture's anchor on `at`, scaled about it. Unscaled pictures land on whole device
// pixels with a transform that is a plain shift, so drawing them is a straight blend of the
// pixels (no resampling, no rasterised edges).
void drawPicture(QPainter &painter, QPointF at, const TilePicture &picture, double scale)
{
    const double dpr = picture.dpr;
    const QTransform t = painter.deviceTransform();
    if (std::abs(scale - 1.0) < 1e-9 && t.type() <= QTransform::TxScale && std::abs(t.m11() - dpr) < 1e-9
        && std::abs(t.m22() - dpr) < 1e-9) {
        const QPointF device = t.map(at) - picture.anchor;
        const QTransform toDevice = painter.worldTransform().inverted() * t; // the device's own part
        painter.save();
        // Without smoothing the raster engine takes its straight blending path.
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setWorldTransform(QTransform::fromTranslate(std::round(device.x()), std::round(device.y()))
                                  * toDevice.inverted());
        painter.drawPixmap(QPointF(0, 0), picture.pixmap);
        painter.restore();
        return;
    }
    painter.save();
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.translate(at);
    painter.scale(scale / dpr, scale / dpr);
    painter.drawPixmap(-picture.anchor, picture.pixmap);
    painter.restore();
}

} // namespace

void AppIconView::paint(QPainter &painter, QPointF centre, const AppItem &item, const AppIconState &state)
{
    const double side = state.iconSize - 10;
    const double dpr = devicePixelRatio(painter);
    const QPointF iconCentre = centre + iconCentreOffset(item, state.iconSize);
    const quint64 content = contentFingerprint(item);

    AppIconState stepState = state;
    stepState.hover = stepped(state.hover, kHoverSteps);
    stepState.dropTarget = stepped(state.dropTarget, kDropSteps);
    stepState.dropPulse = stepped(state.dropPulse, kPulseSteps);
    // The picture is made at the step's grown size; only the way between steps is scaled.
    const double stepScale = iconScale(stepState);
    const int grownPx = std::max(1, int(std::lround(side * dpr * stepScale)));
    const TilePictureKey iconKey{
        item.id, content,
        quint64(qHashMulti(0, 1, grownPx, hundredths(dpr), hundredths(state.iconSize), stepState.iconDark,
                           int(stepState.hover * kHoverSteps), int(stepState.dropTarget * kDropSteps),
                           int(stepState.dropPulse * kPulseSteps), stepState.subListTint.rgba(),
                           item.isURL ? state.favicon.cacheKey() : 0))};
    const TilePicture icon = TilePictureCache::shared().picture(iconKey, [&] {
        return makeIconPicture(item, stepState, grownPx, dpr);
    });
    // Drawn at the exact scale of the moment; at rest (plain, fully grown, either end of the
    // pulse) that is the picture's own size, copied pixel for pixel.
    const double exact = iconScale(state) == stepScale ? 1.0 : iconScale(state) * side * dpr / grownPx;
    drawPicture(painter, iconCentre, icon, exact);

    if (!showsNameLabel(item))
        return;
    QColor colour;
    double alpha = 0.45;
    if (item.isFolder) {
        const auto preset = tintPreset(item);
        colour = preset ? colorFromHex(preset->hex) : QColor::fromRgbF(0.38f, 0.62f, 1.0f);
    } else if (item.isSubList) {
        colour = groupTint(item, state.subListTint);
    } else {
        colour = Qt::white;
        alpha = 0.18;
    }
    const TilePictureKey labelKey{
        item.id, content,
        quint64(qHashMulti(0, 2, hundredths(dpr), hundredths(state.iconSize), colour.rgba(), hundredths(alpha)))};
    const TilePicture label = TilePictureCache::shared().picture(labelKey, [&] {
        const QFontMetricsF fm(labelFont());
        const QString text = ElidedName::oneLine(item.name, fm, state.iconSize + 26 - 18);
        return makeLabelPicture(text, colour, alpha, dpr);
    });
    drawPicture(painter, iconCentre + QPointF(0, side / 2 + kLabelSpacing), label, 1.0);
}
