/*
 * Paints the ring's tiles and turns pointer events on them into hovering, taps, menus and drags. A
 * press is only recorded; movement past a minimum distance hands it to the drag controller,
 * otherwise the release becomes a tap. The controller reports its changes to publishDrag, which
 * updates the view, the fade of the dragged tile, the drop target and the marker. Each tile has a
 * motion record, made on first use, that painting, hit testing and repaint areas share. Springs
 * drive slides, growth and presence; fades and pulses are computed from the clock, with a timer
 * asking for their repaints.
 */
#include "launcher/ring/RingTiles.h"

#include "l10n/L10n.h"
#include "launcher/ring/AppIconView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/look/Easing.h"
#include "launcher/look/LayerPicture.h"
#include "launcher/ring/ItemIconProvider.h"
#include "launcher/look/Spring.h"
#include "launcher/editing/TileEditing.h"
#include "launcher/ring/TilePictureCache.h"
#include "model/AppState.h"
#include "platform/session/SystemAppearance.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QCursor>
#include <QEvent>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <cmath>

namespace {
constexpr Spring kSlide{0.26, 0.72};
constexpr Spring kHover{0.18, 0.65};
constexpr Spring kDrop{0.16, 0.6};
// The same figures as the fade of RingRoundButton, so the marker leaves on the same spring that
// brings the buttons back.
constexpr Spring kRelease{0.22, 0.825}; // the drag's end
// A swing up and the one down after it take 0.9 s together.
constexpr double kPulseHalf = 0.45;  // one swing of the drop-target pulse
constexpr double kPulseStop = 0.15;
} // namespace

RingTiles::RingTiles(CircularLauncherView *view)
    : m_view(view)
    , m_state(view->state())
    , m_drag([this] { return now(); },
             [this](double delay, std::function<void()> run) {
                 // Rounded up, since rounding down would run the check before the delay is over:
                 // 0.0901 s becomes 91 ms. With this object as context, a check still waiting is
                 // dropped when the tiles are destroyed.
                 QTimer::singleShot(int(std::ceil(delay * 1000)), this, std::move(run));
             })
{
    m_clock.start();
    m_markerPresence = new SpringAnimation(this);
    m_markerPresence->setSpring(kRelease);
    connect(m_markerPresence, &SpringAnimation::valueChanged, this, [this] { m_view->update(markerRect()); });
    // Set after m_drag is built, which works because the controller's clock calls now() at each
    // use and so also follows a later setClock.
    m_now = [this] { return m_clock.nsecsElapsed() / 1e9; };
    m_drag.onChanged = [this] { publishDrag(); };
    // The actions know nothing of the controller. They ask through the first function whether a
    // drag runs, and report a removal through the second so that a drag of the removed item ends.
    m_actions = std::make_unique<RingItemActions>(
        m_state, view->hoverModel(), [this] { return m_drag.isDragging(); },
        [this](const QUuid &removed) { m_drag.itemRemoved(removed); });
    m_actions->setAnimatedEdit([view](bool on) { view->setAnimatedEdit(on); });
    m_editing = new TileEditing(view, this);
    m_frameTimer.setInterval(16);
    // Pulses and fades have no animation object to signal their frames, so this timer repaints the
    // tiles concerned and stops itself once none is running.
    connect(&m_frameTimer, &QTimer::timeout, this, [this] {
        bool running = false;
        const double t = now();
        constexpr double lastFrame = 0.05; // one more repaint after an effect ends
        for (auto it = m_motions.cbegin(); it != m_motions.cend(); ++it) {
            const TileMotion &m = *it;
            // A negative pulseStart means no pulse, a negative pulseStop one that has not been
            // told to end. After the stop it still needs kPulseStop seconds to die down.
            const bool pulsing = m.pulseStart >= 0 && (m.pulseStop < 0 || t - m.pulseStop < kPulseStop);
            const bool fading = m.fadeStart >= 0 && t - m.fadeStart < dragFadeSeconds;
            running |= pulsing || fading;
            // The first tick after an effect ends normally falls into the extra 0.05 s, so the end
            // value reaches the screen although the effect no longer counts as running.
            if (pulsing || fading || (m.pulseStop >= 0 && t - m.pulseStop < kPulseStop + lastFrame)
                || (m.fadeStart >= 0 && t - m.fadeStart < dragFadeSeconds + lastFrame))
                updateTile(it.key());
        }
        if (!running)
            m_frameTimer.stop();
    });
    view->installEventFilter(this);
    // Link tiles show their site's icon once the favicon cache delivers it; tiles that leave
    // the ring give their lookups up.
    connect(&m_favicons, &LinkFavicons::tileIconArrived, m_view, [this](const QUuid &id) {
        // The kept picture was painted before the icon came and has to go first, or the repaint
        // would show it again.
        TilePictureCache::shared().invalidate(id);
        m_view->update();
    });
    connect(&m_favicons, &LinkFavicons::dragIconArrived, this, &RingTiles::publishDrag);
    if (m_state) {
        const auto keepShown = [this] {
            QList<QUuid> shown;
            for (const AppItem &item : m_view->shownOrder())
                shown.append(item.id);
            m_favicons.keepOnly(shown);
        };
        connect(m_state, &AppState::listsChanged, this, [this] { noteShownItems(); });
        connect(m_state, &AppState::activeListIndexChanged, this, [this] { noteShownItems(); });
        connect(m_state, &AppState::openSubListIDChanged, this, [this] { noteShownItems(); });
        connect(m_state, &AppState::listsChanged, this, keepShown);
        connect(m_state, &AppState::activeListIndexChanged, this, keepShown);
        connect(m_state, &AppState::openSubListIDChanged, this, keepShown);
    }
    // The tiles present at the start are noted without any motion, so the first change is compared
    // with them and they do not fade in as newcomers.
    m_shownIdentity = m_view->ringIdentity();
    for (const AppItem &item : m_view->shownOrder())
        m_shownItems.insert(item.id, item);
    m_appearanceRaw = Preferences::get(PreferenceKeys::launcherAppearance);
    connect(SystemAppearance::shared(), &SystemAppearance::changed, m_view, qOverload<>(&QWidget::update));
    Preferences::observe(PreferenceKeys::launcherAppearance, m_view, [this] {
        m_appearanceRaw = Preferences::get(PreferenceKeys::launcherAppearance);
        m_view->update();
    });
    if (m_state) {
        // Pictures of items that are gone from every list are of no further use.
        connect(m_state, &AppState::listsChanged, this, [this] {
            QSet<QUuid> ids;
            for (const AppList &list : m_state->lists()) {
                for (const AppItem &item : list.items) {
                    ids.insert(item.id);
                    // Members count too, so the pictures of a closed group's tiles are kept.
                    for (const AppItem &member : item.subItems.value_or(QList<AppItem>()))
                        ids.insert(member.id);
                }
            }
            TilePictureCache::shared().retainOnly(ids);
        });
    }
}

RingTiles::~RingTiles() = default;

RingTiles *RingTiles::of(CircularLauncherView *view)
{
    // Gives null when the view has another delegate or none.
    return dynamic_cast<RingTiles *>(view->tileDelegate());
}

// Finds the motion record of a tile or makes one at rest, with its springs connected to the right
// kind of repaint. The reference points into m_motions, so don't hold it while records for other
// tiles may be added.
RingTiles::TileMotion &RingTiles::motion(const QUuid &id)
{
    auto it = m_motions.find(id);
    if (it != m_motions.end())
        return *it;
    TileMotion m;
    // A slide moves the tile across the ring; growth and the drop look stay on its spot.
    auto spring = [this, id](Spring s, bool inPlace) {
        auto *a = new SpringAnimation(this);
        a->setSpring(s);
        if (inPlace)
            connect(a, &SpringAnimation::valueChanged, this, [this, id] { updateTile(id); });
        else
            connect(a, &SpringAnimation::valueChanged, this, [this, id] { slideFrame(id); });
        return a;
    };
    m.x = spring(kSlide, false);
    m.y = spring(kSlide, false);
    // A tile that slid away from a resting pointer, or under it, changes what is hovered.
    connect(m.x, &QAbstractAnimation::finished, this, &RingTiles::scheduleHoverCheck);
    m.hover = spring(kHover, true);
    m.drop = spring(kDrop, true);
    m.presence = spring(tileEditSpring, true);
    m.presence->setValue(1);
    // NaN marks a tile that has no place yet. paintTile then puts it straight on its slot instead
    // of letting it slide in, and tileCentre falls back on the view's slots.
    m.x->setValue(qQNaN());
    return *m_motions.insert(id, m);
}

void RingTiles::setClock(Clock clock)
{
    // Start times already stored are not converted, so the clock should be replaced before any
    // fade, pulse or drag begins.
    m_now = std::move(clock);
}

double RingTiles::fadeValue(const TileMotion &m) const
{
    // Without a fade on record the tile simply has its end value.
    if (m.fadeStart < 0)
        return m.fadeTo;
    const double progress = std::clamp((now() - m.fadeStart) / dragFadeSeconds, 0.0, 1.0);
    // Returns the exact end value instead of one that rounding in the curve may leave slightly
    // off.
    if (progress > 1 - 1e-6)
        return m.fadeTo;
    static const QEasingCurve curve = Easing::easeOut();
    return m.fadeFrom + (m.fadeTo - m.fadeFrom) * curve.valueForProgress(progress);
}

void RingTiles::fadeTo(const QUuid &id, double opacity)
{
    TileMotion &m = motion(id);
    m.fadeFrom = fadeValue(m); // a reversed fade starts from where it is
    m.fadeTo = opacity;
    m.fadeStart = now();
    startFrames();
}

double RingTiles::tileOpacity(const QUuid &id) const
{
    // Only looks, unlike motion(): a tile without a record is fully opaque and gets no record by
    // being asked about.
    const auto it = m_motions.constFind(id);
    return it == m_motions.constEnd() ? 1.0 : fadeValue(*it);
}

void RingTiles::startFrames()
{
    if (!m_frameTimer.isActive())
        m_frameTimer.start();
}

void RingTiles::updateTile(const QUuid &id)
{
    // Only the square a tile can cover at its largest (drop-target swing and glow) is
    // repainted, so one growing or pulsing tile does not repaint the whole ring.
    if (std::abs(m_view->appearScale() - 1.0) > 1e-6) {
        // While the ring appears it is drawn scaled about its centre, so the square worked out
        // below would not match where the tile is seen.
        m_view->update();
        return;
    }
    updateTileAt(tileCentre(id));
}

void RingTiles::updateTileAt(QPointF c)
{
    // For an icon of 87 this is (43.5 + 45) × 1.45 + 4, about 132 each way from the centre. A
    // larger effect on the tile needs a larger square here, or its edges would leave traces.
    const double half = (m_view->iconSize() / 2 + 45) * 1.45 + 4;
    m_view->update(QRectF(c.x() - half, c.y() - half, 2 * half, 2 * half).toAlignedRect());
}

void RingTiles::slideFrame(const QUuid &id)
{
    // A sliding tile repaints where it was drawn last and where it is now, not the whole ring.
    if (std::abs(m_view->appearScale() - 1.0) > 1e-6) {
        m_view->update();
        return;
    }
    const auto it = m_motions.find(id);
    if (it == m_motions.end())
        return;
    const QPointF now = tileCentre(id);
    // NaN after restMotion, when there is no earlier place to clear. Between slides slidFrom keeps
    // the last position, so the first frame of the next slide clears that one.
    if (!std::isnan(it->slidFrom.x()))
        updateTileAt(it->slidFrom);
    updateTileAt(now);
    it->slidFrom = now;
}

double RingTiles::pulseValue(const TileMotion &m) const
{
    if (m.pulseStart < 0)
        return 0;
    const double now = this->now();
    static const QEasingCurve curve = Easing::easeInOut();
    // Sinks from the height the pulse had when it was stopped to 0, so leaving a target in
    // mid-swing causes no jump.
    if (m.pulseStop >= 0)
        return m.pulseAtStop * (1 - curve.valueForProgress(std::min(1.0, (now - m.pulseStop) / kPulseStop)));
    const double t = (now - m.pulseStart) / kPulseHalf;
    // Even swings rise and odd ones fall. At 0.6 s after the start t is 1.33, so k is 1 and frac
    // 0.33, and the curve is read at 0.67 on its way down.
    const double k = std::floor(t);
    const double frac = t - k;
    return curve.valueForProgress(int(k) % 2 == 0 ? frac : 1 - frac);
}

// Slides begin here: a new layout is noticed when the slot handed in differs from the place the
// tile is heading for.
void RingTiles::paintTile(QPainter &painter, const AppItem &item, const RingTileSlot &slot)
{
    TileMotion &m = motion(item.id);
    if (std::isnan(m.x->value())) {
        m.x->setValue(slot.offset.x());
        m.y->setValue(slot.offset.y());
    } else if (m.x->target() != slot.offset.x() || m.y->target() != slot.offset.y()) {
        // The targets are compared, not the current values, so painting during a slide does not
        // start it anew. Both axes set off together even if only one has changed.
        m.x->animateTo(slot.offset.x());
        m.y->animateTo(slot.offset.y());
    }
    // The overlay stands in for the dragged tile once it has faded out.
    paintAt(painter, item, m, fadeValue(m));
}

void RingTiles::paintAt(QPainter &painter, const AppItem &item, TileMotion &m, double opacity)
{
    const double presence = m.presence->value();
    // The presence spring can swing past 1, which is no valid opacity. Presence and drag fade
    // multiply, so either of them alone can hide the tile.
    opacity *= std::clamp(presence, 0.0, 1.0);
    if (opacity <= 0.001)
        return;
    const QPointF centre = m_view->ringCentre() + QPointF(m.x->value(), m.y->value());

    AppIconState state;
    state.iconSize = m_view->iconSize();
    state.subListTint = m_state ? m_state->currentTheme().primary() : QColor(0x3B, 0x82, 0xF6);
    state.hovered = m_hovered == item.id;
    state.hover = m.hover->value();
    state.dropTarget = m.drop->value();
    state.dropPulse = pulseValue(m);
    state.favicon = m_favicons.forTile(item);
    state.iconDark = AppIconView::isIconDark(m_appearanceRaw, SystemAppearance::shared()->isDark());
    if (opacity >= 0.999) {
        AppIconView::paint(painter, centre, item, state);
        return;
    }
    // A tile that comes or goes only fades, at its full size: the scale to 0.75 belongs to the
    // whole ring's change of list or group.
    painter.save();
    painter.setOpacity(painter.opacity() * opacity);
    AppIconView::paint(painter, centre, item, state);
    painter.restore();
}

// Compares the tiles shown now with those noted last time and starts the motions that follow:
// within the same ring newcomers fade in and lost tiles fade out, while a different ring starts
// from rest.
void RingTiles::noteShownItems()
{
    const QList<AppItem> shown = m_view->shownOrder();
    QHash<QUuid, AppItem> now;
    for (const AppItem &item : shown)
        now.insert(item.id, item);
    const QString identity = m_view->ringIdentity();
    const bool sameRing = identity == m_shownIdentity;
    m_shownIdentity = identity;
    // Renewed before either path runs, so a second signal about the same change finds no
    // difference and starts nothing twice.
    const QHash<QUuid, AppItem> before = std::exchange(m_shownItems, now);
    if (!sameRing) {
        // Another list or group: the whole ring is replaced by the view's own transition. An
        // item may come here from a ring it left shrunk and faded out (moved to this list, or
        // merged or dropped into this group): it starts afresh, whole and on its new slot.
        m_leaving.clear();
        for (const AppItem &item : shown)
            restMotion(item.id);
        scheduleHoverCheck();
        return;
    }
    scheduleHoverCheck();
    for (const AppItem &item : shown) {
        if (before.contains(item.id))
            continue;
        m_leaving.remove(item.id); // back before it had quite gone
        TileMotion &m = motion(item.id);
        m.presence->setValue(0);
        m.presence->animateTo(1);
    }
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (now.contains(it.key()))
            continue;
        TileMotion &m = motion(it.key());
        if (std::isnan(m.x->value()) || m.presence->value() <= 0.001)
            continue; // never drawn, or not to be seen
        // The store may no longer have the item, so a copy is kept for paintUnderTiles to draw.
        // The opacity is frozen with it: a tile that had faded out for a drag stays invisible
        // while it leaves.
        m_leaving.insert(it.key(), {it.value(), fadeValue(m)});
        m.presence->animateTo(0);
        const QUuid id = it.key();
        connect(m.presence, &QAbstractAnimation::finished, this, [this, id] {
            // By now the tile may have come back or the ring may have changed. It is dropped only
            // if it is still listed as leaving and its presence was heading for 0.
            if (m_leaving.contains(id) && motion(id).presence->target() <= 0) {
                m_leaving.remove(id);
                updateTile(id);
            }
        }, Qt::SingleShotConnection);
    }
}

// Puts a tile's record back to how a new one starts. A tile without a record needs nothing, since
// motion() will make a fresh one.
void RingTiles::restMotion(const QUuid &id)
{
    const auto it = m_motions.find(id);
    if (it == m_motions.end())
        return;
    TileMotion &m = *it;
    m.presence->setValue(1);
    m.hover->setValue(0);
    m.drop->setValue(0);
    // The old y may stay, because the NaN in x alone marks the tile as unplaced and paintTile then
    // sets both.
    m.y->stop();
    m.x->setValue(qQNaN()); // placed on its slot when first drawn
    m.slidFrom = QPointF(qQNaN(), qQNaN());
    m.pulseStart = m.pulseStop = -1;
    m.fadeFrom = m.fadeTo = 1;
    m.fadeStart = -1;
    // The tile is whole again, so publishDrag must not fade it in later as the one a drag had
    // hidden.
    if (m_fadedOut == id)
        m_fadedOut = QUuid();
}

// Puts the check off until control is back in the event loop, when the change that caused it has
// been worked through. Requests made until then are merged, for example when several tiles end
// their slides together.
void RingTiles::scheduleHoverCheck()
{
    if (m_hoverCheckDue)
        return;
    m_hoverCheckDue = true;
    QTimer::singleShot(0, this, [this] {
        m_hoverCheckDue = false;
        // Tiles moved or were renamed under a pointer at rest: what lies under it now.
        if (m_pointer && !m_press && !m_drag.isDragging())
            setHovered(itemAt(unscaled(*m_pointer)));
    });
}

// Finds the hovered tile again after a menu, also from the event loop. A press or drag that has
// begun by then takes precedence.
void RingTiles::menuClosed()
{
    QTimer::singleShot(0, this, [this] {
        if (m_press || m_drag.isDragging())
            return;
        // The menu held the pointer, so the ring saw none of its moves: ask where it is.
        m_pointer.reset();
        if (m_view->isVisible() && !QApplication::activePopupWidget()) {
            const QPoint global = QCursor::pos();
            const QWidget *under = QApplication::widgetAt(global);
            // The pointer counts as on the ring over the view or one of its child widgets, but not
            // where another window covers it.
            if (under && (under == m_view || m_view->isAncestorOf(under)))
                m_pointer = m_view->mapFromGlobal(QPointF(global));
        }
        setHovered(m_pointer ? itemAt(unscaled(*m_pointer)) : std::nullopt);
    });
}

double RingTiles::tilePresence(const QUuid &id) const
{
    const auto it = m_motions.constFind(id);
    return it == m_motions.constEnd() ? 1.0 : it->presence->value();
}

void RingTiles::paintUnderTiles(QPainter &painter)
{
    // The drop-slot marker: on the ring at the dragged icon's angle, wherever the icon is.
    const QPointF p = markerCentre();
    const QColor primary = m_state ? m_state->currentTheme().primary() : QColor(0x3B, 0x82, 0xF6);
    m_marker.paint(painter, p, m_view->iconSize(), primary, m_markerPresence->value());
    // Tiles whose items have just gone, beneath the ones that stay.
    for (auto it = m_leaving.cbegin(); it != m_leaving.cend(); ++it)
        paintAt(painter, it->item, motion(it.key()), it->opacity);
}

QRect RingTiles::markerRect() const
{
    // During the scaled appearance the marker is not drawn at its plain place, so the whole view
    // is given.
    if (std::abs(m_view->appearScale() - 1.0) > 1e-6)
        return m_view->rect();
    const QPointF p = markerCentre();
    const double reach = DropSlotMarker::reach(m_view->iconSize()) + 2;
    return QRectF(p.x() - reach, p.y() - reach, 2 * reach, 2 * reach).toAlignedRect();
}

void RingTiles::updateMarker()
{
    // Three cases follow: a drag without a target shows the marker, a target hides it at once, and
    // the end of the drag lets it fade away.
    const bool targeted = !m_drag.dropTargetGroupID.isNull() || !m_drag.dropTargetItemID.isNull();
    if (m_drag.isDragging() && !targeted) {
        // markerRect() follows m_markerAngle, so the old place must be repainted before the angle
        // changes, or the marker would leave a trace there.
        if (m_markerPresence->value() > 0)
            m_view->update(markerRect());
        m_markerAngle = m_drag.dragCurrentAngle;
        m_markerPresence->setValue(1);
        m_view->update(markerRect());
    } else if (m_drag.isDragging()) {
        // A target takes over from the marker at once.
        m_markerPresence->setValue(0);
        m_view->update(markerRect());
    } else if (m_markerPresence->target() > 0) {
        // Guarded by the target rather than the value, so further calls during the fade do not
        // start it again.
        m_markerPresence->animateTo(0); // the release spring
    }
}

QPointF RingTiles::markerCentre() const
{
    // On the ring at the dragged icon's angle, or where it was last shown while it leaves.
    const double r = m_view->radius();
    // Angle 0 is to the right of the centre, and since y grows downwards, positive angles lie
    // below it. With a radius of 178, an angle of -π gives the point 178 to the left.
    return m_view->ringCentre() + QPointF(r * std::cos(m_markerAngle), r * std::sin(m_markerAngle));
}

QRect RingTiles::underTilesArea() const
{
    // Covers the marker alone. Leaving tiles, painted in the same pass, get their repaints from
    // their presence springs.
    if (!m_drag.isDragging() && m_markerPresence->value() <= 0.001)
        return {};
    return markerRect();
}

std::optional<quint64> RingTiles::stillKey(const QList<AppItem> &items, const QList<RingTileSlot> &slots)
{
    // A drag, a leaving tile or a visible marker changes from frame to frame, so there is no key
    // while one of them exists.
    if (m_drag.isDragging() || !m_leaving.isEmpty() || m_markerPresence->value() > 0.001
        || m_markerPresence->state() == QAbstractAnimation::Running)
        return std::nullopt;
    const double t = now();
    const QColor tint = m_state ? m_state->currentTheme().primary() : QColor(0x3B, 0x82, 0xF6);
    const bool dark = AppIconView::isIconDark(m_appearanceRaw, SystemAppearance::shared()->isDark());
    // What paintAt reads, tile by tile, once every motion has come to rest.
    LayerKey key;
    // These affect the tiles as a whole; a new generation of the picture cache also makes the key
    // differ.
    key << qint64(TilePictureCache::shared().generation()) << m_view->iconSize() << qint64(tint.rgba()) << dark;
    for (qsizetype i = 0; i < items.size() && i < slots.size(); ++i) {
        const AppItem &item = items[i];
        // The values of a tile at rest, used for one that has no motion record yet.
        double hover = 0, drop = 0, pulse = 0, opacity = 1;
        if (const auto it = m_motions.constFind(item.id); it != m_motions.constEnd()) {
            const TileMotion &m = *it;
            for (const SpringAnimation *a : {m.x, m.y, m.hover, m.drop, m.presence})
                if (a->state() == QAbstractAnimation::Running)
                    return std::nullopt;
            // A tile not yet drawn is put on its slot; one elsewhere is about to slide there.
            if (!std::isnan(m.x->value()) && (m.x->value() != slots[i].offset.x() || m.y->value() != slots[i].offset.y()))
                return std::nullopt;
            if (m.presence->value() != 1)
                return std::nullopt;
            if ((m.pulseStart >= 0 && (m.pulseStop < 0 || t - m.pulseStop < kPulseStop))
                || (m.fadeStart >= 0 && t - m.fadeStart < dragFadeSeconds))
                return std::nullopt;
            // Values at rest need not be 0: under a still pointer the hover growth stays at 1, and
            // the picture has to differ from the one without it.
            hover = m.hover->value();
            drop = m.drop->value();
            pulse = pulseValue(m);
            opacity = fadeValue(m);
        }
        // Has to cover what paintAt puts into AppIconState. An input left out would keep an
        // outdated picture on screen. The id's bytes are read in place, without a copy.
        key << QByteArray::fromRawData(reinterpret_cast<const char *>(&item.id), sizeof item.id)
            << qint64(AppIconView::contentFingerprint(item)) << slots[i].centre.x() << slots[i].centre.y() << hover
            << drop << pulse << opacity << (m_hovered == item.id) << qint64(m_favicons.forTile(item).cacheKey());
    }
    return key.value();
}

QPointF RingTiles::unscaled(QPointF viewPos) const
{
    // The appear animation scales the drawing about the centre; pointer positions are mapped
    // back so they meet the slots where the tiles really are drawn.
    const QPointF c = m_view->ringCentre();
    const double s = m_view->appearScale();
    // At a scale of 0.75, a point 75 to the right of the centre is mapped to 100. A scale of 0
    // cannot be divided by, so the position is then returned unchanged.
    return s > 0 ? c + (viewPos - c) / s : viewPos;
}

QPointF RingTiles::tileCentre(const QUuid &id) const
{
    const auto it = m_motions.constFind(id);
    // During a slide the spring's present position counts, not the slot, so hit tests and repaints
    // follow the tile where it is drawn.
    if (it != m_motions.constEnd() && !std::isnan(it->x->value()))
        return m_view->ringCentre() + QPointF(it->x->value(), it->y->value());
    const QList<AppItem> items = m_view->shownOrder();
    const QList<RingTileSlot> slots = m_view->tileSlots();
    for (int i = 0; i < items.size() && i < slots.size(); ++i)
        if (items[i].id == id)
            return slots[i].centre;
    return m_view->ringCentre();
}

std::optional<AppItem> RingTiles::itemAt(QPointF viewPos) const
{
    // Later tiles are drawn over earlier ones, so where two tiles overlap on a crowded ring the
    // one on top is asked first: it takes the click, the hover and the drag.
    const QList<AppItem> items = m_view->shownOrder();
    const double iconSize = m_view->iconSize();
    for (auto it = items.crbegin(); it != items.crend(); ++it) {
        // Skipping the dragged tile lets a drag find the tile beneath the pointer.
        if (it->id == m_drag.draggingID)
            continue;
        if (AppIconView::frameRect(*it, iconSize).translated(tileCentre(it->id)).contains(viewPos))
            return *it;
    }
    return std::nullopt;
}

void RingTiles::setHovered(const std::optional<AppItem> &item)
{
    const std::optional<QUuid> id = item ? std::optional<QUuid>(item->id) : std::nullopt;
    if (id == m_hovered) {
        // The same tile, renamed meanwhile: the label says its new name.
        if (item && item->name != m_hoveredName) {
            m_hoveredName = item->name;
            m_actions->hoverName(*item, item->name);
        }
        return;
    }
    // The old tile is dealt with first, so its name is withdrawn before the new one is reported.
    if (m_hovered) {
        const QUuid old = *m_hovered;
        motion(old).hover->animateTo(0);
        updateTile(old);
        // hoverName passes on nothing but the id and the name, so an otherwise empty item will do.
        // It also works when the tile's item has already been removed.
        AppItem leaving;
        leaving.id = old;
        m_actions->hoverName(leaving, std::nullopt);
    }
    m_hovered = id;
    m_hoveredName = item ? item->name : QString();
    if (item) {
        motion(item->id).hover->animateTo(1);
        m_actions->hoverName(*item, item->name);
        updateTile(item->id);
    }
}

// Built anew for each move and for the release, so the controller sees items or a ring that
// changed during the drag. Without a state the list of items is empty.
RingDragContext RingTiles::dragContext() const
{
    RingDragContext ctx;
    if (m_state) {
        for (const AppItem &item : m_state->currentItems())
            ctx.stored.append({item.id, item.isSubList});
        ctx.groupOpen = m_state->openSubListID().has_value();
    }
    ctx.radius = m_view->radius();
    ctx.iconSize = m_view->iconSize();
    ctx.contextID = m_view->ringIdentity();
    return ctx;
}

// Runs when the controller changes something and when an icon for the drag arrives. It copies the
// drag state to the view and then brings the tiles and the marker into line with it.
void RingTiles::publishDrag()
{
    RingDragView view;
    view.draggingID = m_drag.draggingID;
    view.dragPoint = m_drag.dragPoint;
    view.liveOrder = m_drag.liveOrder;
    view.dropTargetGroupID = m_drag.dropTargetGroupID;
    view.dropTargetItemID = m_drag.dropTargetItemID;
    std::optional<AppItem> dragged;
    if (m_state && !m_drag.draggingID.isNull())
        for (const AppItem &item : m_state->currentItems())
            if (item.id == m_drag.draggingID)
                dragged = item;
    view.dragFavicon = m_favicons.forDrag(dragged);
    // m_fadedOut remembers which tile the drag has hidden. When a drag of A starts, A fades to 0;
    // when it ends draggingID is null, so A fades back to 1 and nothing new is hidden.
    if (m_drag.draggingID != m_fadedOut) {
        // Whenever the dragged item changes, the old one fades back in and the new one out.
        if (!m_fadedOut.isNull())
            fadeTo(m_fadedOut, 1);
        m_fadedOut = m_drag.draggingID;
        if (!m_fadedOut.isNull())
            fadeTo(m_fadedOut, 0);
    }
    m_view->setDragState(view);
    updateDropTargets();
    updateMarker();
}

void RingTiles::updateDropTargets()
{
    // A group takes precedence over an item; with neither, the id is null and the old target is
    // just released.
    const QUuid target = !m_drag.dropTargetGroupID.isNull() ? m_drag.dropTargetGroupID : m_drag.dropTargetItemID;
    if (target == m_dropTarget)
        return;
    const double now = this->now();
    if (!m_dropTarget.isNull()) {
        TileMotion &old = motion(m_dropTarget);
        old.drop->animateTo(0);
        // Read before pulseStop is set, because pulseValue switches to the dying swing as soon as
        // there is a stop time.
        old.pulseAtStop = pulseValue(old);
        old.pulseStop = now;
    }
    m_dropTarget = target;
    if (!target.isNull()) {
        TileMotion &m = motion(target);
        m.drop->animateTo(1);
        m.pulseStart = now;
        // Clears the stop of an earlier pulse, or a tile targeted a second time would not pulse.
        m.pulseStop = -1;
    }
    startFrames();
}

bool RingTiles::mousePress(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    // A double click that the editing does not take goes on below as an ordinary press, so the
    // second of two quick clicks still counts.
    if (event->type() == QEvent::MouseButtonDblClick && m_editing->doubleClickOnGroupLabel(unscaled(event->position())))
        return true;
    const std::optional<AppItem> item = itemAt(unscaled(event->position()));
    if (!item)
        return false;
    Press press;
    press.id = item->id;
    press.index = int(m_view->shownOrder().indexOf(*item));
    // Kept in global coordinates, so the distance measured in mouseMove does not depend on the
    // view's place or scale.
    press.globalPos = event->globalPosition();
    m_press = press;
    return true;
}

bool RingTiles::mouseMove(QMouseEvent *event)
{
    // Stored as the view reports it and mapped through unscaled() at each use, because the scale
    // can change while the pointer rests.
    m_pointer = event->position();
    const QPointF pos = unscaled(event->position());
    if (m_press && (event->buttons() & Qt::LeftButton)) {
        // Once set, the flag stays: a pointer brought back to its starting point still ends a drag
        // and does not tap.
        if (!m_press->dragging
            && QLineF(event->globalPosition(), m_press->globalPos).length() >= dragMinimumDistance)
            m_press->dragging = true;
        if (m_press->dragging) {
            m_drag.move(m_press->id, m_press->index, pos - m_view->ringCentre(), dragContext());
            if (!m_drag.isDragging())
                m_press.reset(); // the drag was given up (its list or group changed)
        }
        setHovered(itemAt(pos));
        return true;
    }
    setHovered(itemAt(pos));
    return false;
}

bool RingTiles::mouseRelease(QMouseEvent *event)
{
    if (!m_press || event->button() != Qt::LeftButton)
        return false;
    // Cleared before acting, since the hover check and the context menu hold back for as long as a
    // press is on record.
    const Press press = *std::exchange(m_press, std::nullopt);
    if (press.dragging) {
        finishDrag();
        return true;
    }
    const std::optional<AppItem> item = itemAt(unscaled(event->position()));
    // Taps only if the pointer is still on the tile that was pressed. When the editing answers
    // true, the tap is not run here.
    if (item && item->id == press.id && !m_editing->deferTapOnGroupLabel(*item, unscaled(event->position())))
        m_actions->tap(*item);
    return true;
}

void RingTiles::finishDrag()
{
    // The drag may have ended before the button came up, for instance because its item was
    // removed.
    if (!m_drag.isDragging())
        return;
    // Releasing resets the drag before the store is touched, so signals sent by the changes below
    // meet no drag in progress.
    const RingDragRelease r = m_drag.release(dragContext());
    if (!m_state || r.kind == RingDragRelease::Nothing)
        return;
    if (r.playSound)
        RingItemActions::playSound();
    switch (r.kind) {
    case RingDragRelease::MoveIntoGroup:
        m_state->moveItemToSubList(r.draggedID, r.targetID);
        break;
    case RingDragRelease::MergeIntoNewGroup:
        if (const std::optional<QUuid> group = m_state->mergeIntoNewGroup(r.targetID, r.draggedID))
            m_view->beginNamingNewGroup(*group, L::defaultGroupName());
        break;
    case RingDragRelease::CommitOrder: {
        // Turns the ids into the store's items, in the new order. Ids without a current item are
        // dropped, and r.order has to name each current item, because the list set below holds
        // just the ones found.
        const QList<AppItem> current = m_state->currentItems();
        QList<AppItem> ordered;
        for (const QUuid &id : r.order)
            for (const AppItem &item : current)
                if (item.id == id)
                    ordered.append(item);
        m_state->setCurrentItems(ordered);
        m_state->save();
        break;
    }
    case RingDragRelease::Nothing:
        break;
    }
}

bool RingTiles::contextMenu(QContextMenuEvent *event)
{
    // Answering true swallows the request, so no menu opens in the middle of a press or drag.
    if (m_press || m_drag.isDragging())
        return true;
    const std::optional<AppItem> item = itemAt(unscaled(event->pos()));
    if (!item)
        return false;
    m_editing->openMenu(*item, event->globalPos());
    return true;
}

void RingTiles::pointerLeft()
{
    // Without this, a later hover check would light up a tile under a pointer that has left.
    m_pointer.reset();
    setHovered(std::nullopt);
}

void RingTiles::resetDrag()
{
    // Dropping the press too keeps a button that is still held from starting the drag again on the
    // next movement.
    m_press.reset();
    m_drag.cancel();
}

bool RingTiles::eventFilter(QObject *watched, QEvent *event)
{
    // A drag never outlives the panel or the pointer grab: it ends without storing anything.
    switch (event->type()) {
    case QEvent::Hide:
    case QEvent::WindowDeactivate:
    case QEvent::UngrabMouse:
        if (m_press || m_drag.isDragging())
            resetDrag();
        break;
    default:
        break;
    }
    // The filter only watches: the events still reach the view.
    return QObject::eventFilter(watched, event);
}
