/*
 * Lays out and paints the launcher's ring of tiles, with the round hole in its middle and the
 * buttons, manage panel and drag overlay above it. The store is the source of truth: each change
 * arrives in storeChanged(), which starts a crossfade if another list or group is shown, moves the
 * ring's size and colours to their new target, and lays the children out again. Several progress
 * values run side by side (appearing, look, tile crossfade, manage panel), and painting reads
 * whatever they hold at that moment. When the look and the crossfade have settled and the tiles
 * can supply a key, the background and tiles are drawn from one kept picture, otherwise layer by
 * layer. Pointer events go to the tile delegate first, and a click it leaves over steps back or
 * dismisses the launcher.
 */
#include "launcher/ring/CircularLauncherView.h"

#include "l10n/L10n.h"
#include "launcher/ring/AppIconView.h"
#include "launcher/centre/CenterContentView.h"
#include "launcher/ring/DraggingIconOverlay.h"
#include "launcher/look/EasedValue.h"
#include "launcher/look/Easing.h"
#include "launcher/look/SoftShadow.h"
#include "launcher/ring/EscapeCapture.h"
#include "launcher/ring/HoverLabelView.h"
#include "launcher/ring/HoverModel.h"
#include "launcher/ring/ItemIconProvider.h"
#include "launcher/ring/WorkspaceIconLoader.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/LauncherHost.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/LayerPicture.h"
#include "launcher/look/PanelLayerShape.h"
#include "launcher/editing/NameAlert.h"
#include "launcher/ring/RingRoundButton.h"
#include "launcher/look/RingSymbols.h"
#include "launcher/ring/RingTiles.h"
#include "launcher/look/Spring.h"
#include "model/AppState.h"
#include "model/LauncherScale.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsEffect>
#include <QGraphicsOpacityEffect>
#include <QLineEdit>
#include <QLineF>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <cmath>

// Scales the whole view, children included, about its centre while the panel appears and
// hides. Installed only while the scale differs from 1, so a resting ring pays nothing. Each
// layer is drawn from its own picture under the scale (the ring's still picture, the centre's,
// the buttons'), so a frame of the animation paints nothing afresh.
class CircularLauncherView::AppearScaleEffect : public QGraphicsEffect
{
public:
    // The view owns the effect once setGraphicsEffect() has taken it, so the plain pointer kept
    // here does not outlive the view.
    explicit AppearScaleEffect(CircularLauncherView *view) : QGraphicsEffect(view), m_view(view) {}
    double scale = 1;

protected:
    // Paints the ring and the children itself instead of asking Qt for a picture of the source.
    // Whatever is not drawn here is therefore missing from the screen for as long as the effect is
    // installed.
    void draw(QPainter *painter) override
    {
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setRenderHint(QPainter::SmoothPixmapTransform);
        // Moving the centre to the origin, scaling and moving back keeps the centre fixed: at 0.94
        // a point 100 away from it lands 94 away.
        const QPointF c = m_view->ringCentre();
        painter->translate(c);
        painter->scale(scale, scale);
        painter->translate(-c);
        // A save of its own, so that nothing paintRing() sets on the painter carries over to the
        // children.
        painter->save();
        m_view->paintRing(*painter, m_view->rect());
        painter->restore();
        // The children in their stacking order, back to front. A view drawn off screen before
        // it was ever shown counts those that are not hidden on purpose, as render() does.
        for (QObject *object : m_view->children()) {
            // Children include objects that are not widgets, such as the animations, and dialogs
            // such as the name alert, which have a window of their own and must not be painted
            // into this one.
            auto *child = qobject_cast<QWidget *>(object);
            if (!child || child->isWindow()
                || (child->isHidden() && (m_view->isVisible() || child->testAttribute(Qt::WA_WState_ExplicitShowHide))))
                continue;
            child->render(painter, child->pos(), QRegion(), QWidget::DrawChildren);
        }
        painter->restore();
    }

private:
    CircularLauncherView *m_view;
};

CircularLauncherView::CircularLauncherView(AppState *state, std::function<void()> onDismiss, QWidget *parent)
    : QWidget(parent)
    , m_state(state)
    , m_onDismiss(std::move(onDismiss))
    , m_hoverModel(new HoverModel(this))
    , m_managePresence(new SpringAnimation(this))
    , m_appear(new EasedValue(1, this))
    , m_lookProgress(new EasedValue(1, this))
    , m_resize(new SpringAnimation(this))
    , m_identityProgress(new SpringAnimation(this))
{
    setObjectName(QStringLiteral("CircularLauncherView"));
    setAttribute(Qt::WA_NoSystemBackground);
    setAttribute(Qt::WA_TranslucentBackground);
    setMouseTracking(true);
    // The paint, drag and mouse code uses m_tiles without a null check, so a delegate has to exist
    // from here on.
    m_tiles = std::make_unique<RingTiles>(this);
    // Tiles show a placeholder until their picture has been read.
    connect(ItemIconProvider::shared().loader(), &WorkspaceIconLoader::loaded, this, qOverload<>(&QWidget::update));

    // Children in z order, back to front.
    m_escapeCapture = new EscapeCapture(this);
    // relayout() stretches this child over the whole view, so without the attribute it would take
    // the mouse events meant for the ring.
    m_escapeCapture->setAttribute(Qt::WA_TransparentForMouseEvents);
    m_escapeCapture->onEscape = [this] { backOrDismiss(); };

    m_center = new CenterContentView(state, m_hoverModel, this);
    m_center->onSwitchList = [this](int index) { switchList(index); };
    m_center->onCloseSubList = [this] { backOrDismiss(); };

    m_manageButton = new RingRoundButton(QStringLiteral("pencil"), this);
    m_manageButton->setObjectName(QStringLiteral("manageButton"));
    connect(m_manageButton, &QAbstractButton::clicked, this, [this] { setManage(!m_showManage); });
    m_settingsButton = new RingRoundButton(QStringLiteral("gearshape"), this);
    m_settingsButton->setObjectName(QStringLiteral("settingsButton"));
    connect(m_settingsButton, &QAbstractButton::clicked, this, [this] { toggleSettings(); });

    m_hoverLabel = new HoverLabelView(m_hoverModel, this);

    m_dragOverlay = new DraggingIconOverlay(this);

    m_managePresence->setSpring({0.28, 0.82});
    connect(m_managePresence, &SpringAnimation::valueChanged, this, [this] { relayout(); });
    // relayout() keeps a closing panel visible while the spring is running. This last layout, made
    // after it has stopped, is the one that hides the panel.
    connect(m_managePresence, &QAbstractAnimation::finished, this, [this] {
        relayout();
        Q_EMIT manageSettled(m_showManage);
    });
    connect(m_appear, &EasedValue::valueChanged, this, [this](double v) { setAppearScale(v); });
    connect(m_lookProgress, &EasedValue::valueChanged, this, [this] {
        update();
        publishRingDisc();
    });
    m_resize->setSpring({0.28, 0.825});
    // Set before valueChanged is connected, so that the starting value does not publish a ring
    // radius while the looks are still unset.
    m_resize->setValue(1);
    connect(m_resize, &SpringAnimation::valueChanged, this, [this] {
        update();
        publishRingDisc();
    });
    m_identityProgress->setValue(1);
    connect(m_identityProgress, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));

    if (m_state) {
        connect(m_state, &AppState::listsChanged, this, [this] {
            // A removed or moved item: the ring shrinks or grows on the edit's spring. Other
            // changes of the items (a drop, a merge, an add) resize it at once.
            if (!checkIdentity() && m_inAnimatedEdit)
                resizeLook();
            // If the resize has just started, m_toLook already equals the target, so updateLook()
            // returns at once and leaves the spring alone. The second identity check also finds
            // nothing new, as the first one stored the identity.
            storeChanged(0);
        });
        connect(m_state, &AppState::launcherMaxRadiusChanged, this, [this] { storeChanged(0); });
        // A switch of list eases size and colours over 0.35 seconds, opening or closing a group
        // over 0.3. The changes that pass 0 apply at once unless the look is already moving.
        connect(m_state, &AppState::activeListIndexChanged, this, [this] { storeChanged(0.35); });
        connect(m_state, &AppState::openSubListIDChanged, this, [this] { storeChanged(0.3); });
        connect(m_state, &AppState::wrenhollowLauncherWillShow, this, &CircularLauncherView::launcherWillShow);
        connect(m_state, &AppState::wrenhollowLauncherWillHide, this, &CircularLauncherView::launcherWillHide);
    }
    Preferences::observe(PreferenceKeys::launcherScale, this, [this] { storeChanged(0); });

    // Stored before the first store change can arrive, or that change would look like a switch of
    // ring and start a crossfade.
    m_identity = ringIdentity();
    // With both ends equal, interpolation gives this look at whatever progress, so the first frame
    // needs no animation.
    m_fromLook = m_toLook = targetLook();
    resize(sizeHint());
    relayout();
}

CircularLauncherView::~CircularLauncherView()
{
    // The alert is a child of this view and its handlers use the view's members. Deleted here, it
    // goes while those still exist; left to the QWidget destructor, it would go after them.
    if (m_namingAlert)
        delete m_namingAlert;
    // A ring rebuilt for a new language while its manage panel is open gives the panel's
    // suspension back, or Escape and outside clicks would stay without effect.
    if (m_showManage)
        if (LauncherHost *host = LauncherHost::shared())
            host->setSuspendAutoDismiss(false);
}

QSize CircularLauncherView::sizeHint() const
{
    const int side = int(std::lround(LauncherGeometry::baseViewSide * scale()));
    return {side, side};
}

// ---- geometry -----------------------------------------------------------------------------

double CircularLauncherView::scale() const { return launcherScale(); }

// Built afresh from the store on each call, so there is no cached geometry to invalidate. Without
// a store it describes a ring with no items and no lists.
LauncherGeometry CircularLauncherView::geometry() const
{
    if (!m_state)
        return LauncherGeometry(0, 0, false, scale(), 434.0 * scale());
    return LauncherGeometry(int(m_state->currentItems().size()), int(m_state->lists().size()),
                            m_state->openSubListID().has_value(), scale(), m_state->launcherMaxRadius());
}

// The result is an offset from the ring's centre, not a point in the view: tileSlots() adds
// ringCentre() to the same value.
QPointF CircularLauncherView::iconPosition(int index) const
{
    return geometry().iconPosition(index, int(shownOrder().size()));
}

// Offsets from the ring's centre in the order shown, so during a drag they follow the live order
// rather than the stored one.
QHash<QUuid, QPointF> CircularLauncherView::iconPositionsByID() const
{
    QHash<QUuid, QPointF> positions;
    const QList<AppItem> items = shownOrder();
    const LauncherGeometry g = geometry();
    for (int i = 0; i < items.size(); ++i)
        positions.insert(items[i].id, g.iconPosition(i, int(items.size())));
    return positions;
}

// Names the ring on show by list index and open group: list 2 gives "2-main", or "2-" and the
// group's id in capitals when a group is open. Adding, removing or moving items leaves it
// unchanged, so those edits start no crossfade.
QString CircularLauncherView::ringIdentity() const
{
    if (!m_state)
        return QStringLiteral("0-main");
    const auto group = m_state->openSubListID();
    return QString::number(m_state->activeListIndex()) + QLatin1Char('-')
           + (group ? group->toString(QUuid::WithoutBraces).toUpper() : QStringLiteral("main"));
}

// During a drag with a live order, the items follow that order. An id the store no longer has is
// skipped, and an item the order does not name is left out: order C, A, B over stored A, B, D
// gives A, B. Code that places tiles must therefore count this list, not the store's.
QList<AppItem> CircularLauncherView::shownOrder() const
{
    if (!m_state)
        return {};
    QList<AppItem> current = m_state->currentItems();
    if (!m_drag.liveOrder)
        return current;
    QList<AppItem> ordered;
    for (const QUuid &id : *m_drag.liveOrder) {
        for (const AppItem &item : current) {
            if (item.id == id) {
                ordered << item;
                break;
            }
        }
    }
    return ordered;
}

// Empty when nothing is dragged or when the dragged id is not in the ring on show;
// updateDragLayers() then dismisses the overlay.
std::optional<AppItem> CircularLauncherView::draggedItem() const
{
    if (m_drag.draggingID.isNull() || !m_state)
        return std::nullopt;
    for (const AppItem &item : m_state->currentItems()) {
        if (item.id == m_drag.draggingID)
            return item;
    }
    for (const AppItem &item : shownOrder()) {
        if (item.id == m_drag.draggingID)
            return item;
    }
    return std::nullopt;
}

// Slot i belongs to item i of shownOrder(). paintTiles() pairs the two lists by index alone, so
// both have to be taken from the same state.
QList<RingTileSlot> CircularLauncherView::tileSlots() const
{
    const QList<AppItem> items = shownOrder();
    const LauncherGeometry g = geometry();
    const QPointF c = ringCentre();
    QList<RingTileSlot> slots;
    slots.reserve(items.size());
    for (int i = 0; i < items.size(); ++i) {
        RingTileSlot slot;
        slot.index = i;
        slot.offset = g.iconPosition(i, int(items.size()));
        slot.centre = c + slot.offset;
        slot.iconSize = g.iconSize();
        slot.scale = g.scale();
        slot.dragged = items[i].id == m_drag.draggingID;
        slots << slot;
    }
    return slots;
}

// ---- store changes and layout -------------------------------------------------------------

void CircularLauncherView::storeChanged(double lookSeconds)
{
    // Has to come before relayout(): it hands m_lastItems and m_lastSlots to the leaving tiles,
    // and relayout() overwrites them with the new ring's.
    checkIdentity();
    updateLook(lookSeconds);
    relayout();
    update();
    publishRingDisc();
}

// Publishes the radius as it is on screen, half-way through a resize or the appear animation too:
// a ring of diameter 600 at scale 0.94 gives 282. Whatever changes either factor has to call this
// again.
void CircularLauncherView::publishRingDisc()
{
    publishPanelRingRadius(this, displayedLook().ringDiameter / 2 * appearScale());
}

// The look the store asks for now, without animation. resizeLook() and updateLook() compare it
// with m_toLook to tell whether anything has to move.
RingLook CircularLauncherView::targetLook() const
{
    const LauncherGeometry g = geometry();
    const ListTheme theme = m_state ? m_state->currentTheme() : ListTheme(ListTheme::blue);
    return {g.ringDiameter(), g.holeDiameter(), theme.primary(), theme.deep(), theme.holeInner(), theme.holeOuter()};
}

// Two drivers share one pair of looks, and m_resizing says which of them counts. The spring stays
// in charge after it has come to rest, until updateLook() meets a new target.
double CircularLauncherView::lookProgress() const
{
    return m_resizing ? m_resize->value() : m_lookProgress->value();
}

bool CircularLauncherView::lookAnimating() const
{
    return m_resizing ? m_resize->state() == QAbstractAnimation::Running : m_lookProgress->isRunning();
}

RingLook CircularLauncherView::displayedLook() const
{
    return RingLook::interpolated(m_fromLook, m_toLook, lookProgress());
}

// Moves to the new size on the spring, for animated edits of the items. A call made during a
// running change starts from the look on screen.
void CircularLauncherView::resizeLook()
{
    const RingLook target = targetLook();
    if (target == m_toLook)
        return;
    // Read first: displayedLook() depends on m_fromLook, m_toLook, m_resizing and the progress,
    // which the following lines replace.
    m_fromLook = displayedLook();
    m_toLook = target;
    m_lookProgress->setValue(1);
    m_resizing = true;
    m_resize->setValue(0);
    m_resize->animateTo(1);
}

// Moves to the store's look over the given seconds, or at once for 0 when nothing is moving. If a
// change is under way, 0 becomes 0.3 seconds, so the ring does not jump.
void CircularLauncherView::updateLook(double seconds)
{
    const RingLook target = targetLook();
    if (target == m_toLook)
        return;
    // Hands over from the spring to the eased value. If a resize from 400 to 500 has reached 450,
    // both looks become 450 and the eased change starts there; a finished one simply leaves
    // m_toLook as the start.
    if (m_resizing) {
        if (m_resize->state() == QAbstractAnimation::Running) {
            // An eased change takes over from a running resize where it stands.
            m_fromLook = m_toLook = displayedLook();
            if (seconds <= 0)
                seconds = 0.3;
        }
        m_resizing = false;
        m_resize->setValue(1);
        m_lookProgress->setValue(1);
    }
    if (seconds > 0 || m_lookProgress->isRunning()) {
        // Continue from what is on screen, so a second change mid-way does not jump.
        m_fromLook = displayedLook();
        m_toLook = target;
        // Set to 0 after the two looks are in place: at 0 the displayed look is m_fromLook, which
        // is what was on screen, so the first step shows no jump.
        m_lookProgress->setValue(0);
        m_lookProgress->animateTo(1, seconds > 0 ? seconds : 0.3, Easing::easeInOut());
    } else {
        m_fromLook = m_toLook = target;
        m_lookProgress->setValue(1);
    }
}

// Returns true just once for each switch of list or group, because the new identity is stored
// straight away. Later calls for the same change do not restart the crossfade.
bool CircularLauncherView::checkIdentity()
{
    const QString identity = ringIdentity();
    if (identity == m_identity)
        return false;
    m_identity = identity;
    // The old tiles leave (shrinking to 0.75 and fading) while the new ones come in.
    m_leaving = {m_lastItems, m_lastSlots};
    m_identityProgress->setValue(0);
    m_identityProgress->animateTo(1, {0.32, 0.78});
    // The leaving tiles were copied above, before the reset, so a delegate that responds through
    // setDragState() cannot replace them with the new ring's tiles.
    if (m_tiles)
        m_tiles->resetDrag();
    return true;
}

// Places the children from the current geometry and can be repeated at will; the manage spring
// calls it at each step. It also records the tiles shown, which the next crossfade needs.
void CircularLauncherView::relayout()
{
    const LauncherGeometry g = geometry();
    const double s = g.scale();
    const QPointF c = ringCentre();
    m_escapeCapture->setGeometry(rect());
    m_hoverLabel->setGeometry(rect());

    const double hole = g.holeDiameter();
    // Rounded up so that the square contains the whole hole, and at least 1 so that it is never
    // empty: a hole of 301.2 gives a side of 302.
    const int centreSide = int(std::ceil(std::max(hole, 1.0)));
    m_center->setGeometry(int(std::lround(c.x() - centreSide / 2.0)), int(std::lround(c.y() - centreSide / 2.0)),
                          centreSide, centreSide);
    m_center->setInputs(hole, isDragging(), false);

    const ListTheme theme = m_state ? m_state->currentTheme() : ListTheme(ListTheme::blue);
    // The buttons sit at equal distances either side of the centre: a hole of 300 at scale 1 puts
    // them 113 to the right and left.
    const double buttonX = 0.31 * hole + 20 * s;
    for (RingRoundButton *b : {m_manageButton, m_settingsButton}) {
        b->setScale(s);
        b->setTint(theme.primary());
    }
    m_manageButton->moveCentreTo(c + QPointF(buttonX, 0));
    m_settingsButton->moveCentreTo(c - QPointF(buttonX, 0));
    m_manageButton->setToolTip(L::addAndManage());
    m_settingsButton->setToolTip(L::settings());
    m_manageButton->setActive(m_showManage);
    m_settingsButton->setActive(m_settingsOpen);

    if (m_managePanel) {
        const double p = m_managePresence->value();
        // A panel with a valid size hint gets its own height, limited to the view's; one without
        // gets 60 percent of the view's height.
        const QSize size = m_managePanel->sizeHint().isValid()
                               ? QSize(int(managePanelWidth), std::min(height(), m_managePanel->sizeHint().height()))
                               : QSize(int(managePanelWidth), int(height() * 0.6));
        // Moves in from the leading edge.
        const double x = c.x() + g.manageOffsetX() - size.width() / 2.0 - (1 - p) * (size.width() / 2.0 + 24);
        m_managePanel->setGeometry(int(std::lround(x)), int(std::lround(c.y() - size.height() / 2.0)), size.width(),
                                   size.height());
        // A closing panel has m_showManage false already, so the running spring is what keeps it
        // on screen until it has slid out.
        const bool visible = m_showManage || m_managePresence->state() == QAbstractAnimation::Running;
        if (visible && p > 0.001) {
            auto *fade = qobject_cast<QGraphicsOpacityEffect *>(m_managePanel->graphicsEffect());
            // The opacity effect exists only during the slide. Near 1, or when the spring
            // overshoots it, the effect is removed, which deletes it, and the resting panel is
            // painted directly.
            if (p < 0.999) {
                if (!fade) {
                    fade = new QGraphicsOpacityEffect(m_managePanel);
                    m_managePanel->setGraphicsEffect(fade);
                }
                fade->setOpacity(std::clamp(p, 0.0, 1.0));
            } else if (fade) {
                m_managePanel->setGraphicsEffect(nullptr);
            }
            m_managePanel->show();
        } else {
            m_managePanel->hide();
        }
    }

    updateDragLayers();

    // Remembered for checkIdentity(): by the time a switch is noticed the store holds the new
    // items, and these are the ones that have to fade out.
    m_lastItems = shownOrder();
    m_lastSlots = tileSlots();
}

// The part of the layout that depends on the drag. setDragState() calls it for each move instead
// of a full relayout(). During a drag both buttons are withdrawn and the hover label is switched
// off.
void CircularLauncherView::updateDragLayers()
{
    const bool dragging = isDragging();
    m_manageButton->setPresent(!dragging);
    m_settingsButton->setPresent(!dragging);
    m_hoverLabel->setInputs(iconPositionsByID(), iconSize(), scale(), !dragging);
    m_center->setInputs(holeDiameter(), dragging, false);

    const auto dragged = draggedItem();
    if (dragged) {
        // Picture and position are set before present(), so the overlay appears in place. Present
        // is called only while it is hidden, or each move would start its appearance again.
        m_dragOverlay->setContent(icon(*dragged), tint(*dragged), iconSize());
        m_dragOverlay->moveCentreTo(ringCentre() + m_drag.dragPoint);
        if (m_dragOverlay->isHidden())
            m_dragOverlay->present();
    } else {
        m_dragOverlay->dismiss();
    }
}

void CircularLauncherView::resizeEvent(QResizeEvent *)
{
    relayout();
    publishRingDisc();
}

// ---- tiles and the drag -------------------------------------------------------------------

void CircularLauncherView::setTileDelegate(std::unique_ptr<RingTileDelegate> delegate)
{
    // A null delegate is refused and the present one kept, since painting and the mouse handlers
    // call m_tiles unchecked.
    if (!delegate)
        return;
    m_tiles = std::move(delegate);
    update();
}

void CircularLauncherView::setDragState(const RingDragView &drag)
{
    // Compares the old drag with the new one, so both flags have to be worked out before m_drag is
    // replaced.
    const bool started = m_drag.draggingID.isNull() && !drag.draggingID.isNull();
    // The marker's rectangle is in unscaled view coordinates. While the appear scale differs from
    // 1 it is drawn elsewhere, so the whole ring is repainted then.
    const bool whole = m_drag.draggingID != drag.draggingID || m_drag.liveOrder != drag.liveOrder
                       || std::abs(appearScale() - 1.0) > 1e-6;
    m_drag = drag;
    if (started)
        m_dragOverlay->hide(); // a new drag starts its overlay afresh
    updateDragLayers();
    m_lastItems = shownOrder();
    m_lastSlots = tileSlots();
    // A drag's start, end or new order repaints the ring; a move only the drop marker where it
    // was and where it is. The dragged icon is a child widget, repainted around as it moves,
    // and tiles that slide or change their drop look repaint their own squares.
    const QRect marker = m_tiles->underTilesArea();
    if (whole)
        update();
    else
        update(QRegion(marker) + m_markerArea);
    // Kept for the next move, which has to repaint this place to remove the marker from it.
    m_markerArea = marker;
}

QImage CircularLauncherView::icon(const AppItem &item) const
{
    const QImage favicon = item.isURL ? m_drag.dragFavicon : QImage();
    return ItemIconProvider::shared().dragIcon(item, favicon, 256);
}

QColor CircularLauncherView::tint(const AppItem &item) const
{
    return AppIconView::dragTint(item, (m_state ? m_state->currentTheme() : ListTheme(ListTheme::blue)).primary());
}

// ---- navigation ---------------------------------------------------------------------------

void CircularLauncherView::backOrDismiss()
{
    // Takes one step per call. With the manage panel open inside a group, the first Escape closes
    // the panel, the second the group, and the third dismisses the launcher. During a drag it does
    // nothing.
    if (isDragging())
        return;
    if (m_showManage) {
        if (LauncherHost *host = LauncherHost::shared())
            host->setSuspendAutoDismiss(false);
        m_showManage = false;
        m_managePresence->animateTo(0, {0.28, 0.82});
        relayout();
        return;
    }
    if (m_state && m_state->openSubListID()) {
        m_state->closeSubList();
        // The name belonged to a tile of the group just closed, so it is cleared rather than left
        // until the pointer moves.
        m_hoverModel->setName(std::nullopt);
        return;
    }
    if (m_onDismiss)
        m_onDismiss();
}

void CircularLauncherView::switchList(int index)
{
    if (m_tiles)
        m_tiles->resetDrag();
    // Cleared before the store switches: a live order left over holds ids of the old list, and
    // shownOrder() would filter the new list's items against it and drop them.
    m_drag = RingDragView{};
    if (m_state)
        m_state->switchToList(index);
    m_hoverModel->setName(std::nullopt);
    updateDragLayers();
    update();
}

void CircularLauncherView::setManage(bool open)
{
    // Made before the spring starts, so that relayout() below has a panel to place at its starting
    // position.
    if (open)
        makeManagePanel();
    if (LauncherHost *host = LauncherHost::shared())
        host->setSuspendAutoDismiss(open);
    m_showManage = open;
    m_managePresence->animateTo(open ? 1 : 0, {0.28, 0.82});
    relayout();
}

// The closing half of setManage(), for a panel that closes by itself. The suspension has to be
// given back here too.
void CircularLauncherView::managePanelClosed()
{
    if (LauncherHost *host = LauncherHost::shared())
        host->setSuspendAutoDismiss(false);
    m_showManage = false;
    m_managePresence->animateTo(0, {0.28, 0.82});
    relayout();
}

void CircularLauncherView::setManagePanelFactory(std::function<QWidget *()> make)
{
    // makeManagePanel() returns early while a panel exists, so the old one has to go before the
    // new factory can be asked.
    delete m_managePanel;
    m_makeManagePanel = std::move(make);
    if (m_showManage)
        makeManagePanel();
    relayout();
}

// Makes the panel on first use and keeps it after closing, so later openings reuse the same
// widget. A factory that is unset or returns null leaves the ring without a panel, which
// relayout() accepts.
void CircularLauncherView::makeManagePanel()
{
    if (m_managePanel || !m_makeManagePanel)
        return;
    QWidget *panel = m_makeManagePanel();
    if (!panel)
        return;
    m_managePanel = panel;
    panel->setParent(this);
    // A new child starts on top of its siblings. Placed just under the drag overlay, the panel
    // covers the ring and buttons while a dragged icon still passes over it.
    panel->stackUnder(m_dragOverlay);
    // Hidden until the next layout slides it in, as if it had always been there.
    panel->hide();
}

void CircularLauncherView::toggleSettings()
{
    LauncherHost *host = LauncherHost::shared();
    m_settingsOpen = host ? host->toggleSettingsFromLauncher() : false;
    if (m_settingsOpen) {
        // Watch the settings window so the gear's tint goes when it closes by any means.
        QWidget *w = host->settingsWindow();
        // One window is watched at a time: the filter comes off the previous window before it goes
        // on another.
        if (w && w != m_watchedSettingsWindow) {
            if (m_watchedSettingsWindow)
                m_watchedSettingsWindow->removeEventFilter(this);
            m_watchedSettingsWindow = w;
            w->installEventFilter(this);
        }
    }
    relayout();
}

bool CircularLauncherView::eventFilter(QObject *watched, QEvent *event)
{
    // Only the gear's state is updated. The event still goes on to the base class, so the window
    // closes or hides as usual.
    if (watched == m_watchedSettingsWindow && (event->type() == QEvent::Close || event->type() == QEvent::Hide)) {
        m_settingsOpen = false;
        relayout();
    }
    return QWidget::eventFilter(watched, event);
}

// ---- naming a merged group ----------------------------------------------------------------

void CircularLauncherView::beginNamingNewGroup(const QUuid &groupID, const QString &name)
{
    closeNamingAlert();
    // Set after closeNamingAlert(), which resets the id. The name starts as the proposed one, so
    // accepting without typing passes that name on.
    m_newGroupRenameID = groupID;
    m_newGroupName = name;

    auto *alert = new NameAlert(L::nameNewGroup(), name, this);
    alert->setObjectName(QStringLiteral("namingAlert"));
    QLineEdit *field = alert->field();
    connect(field, &QLineEdit::textChanged, this, [this](const QString &text) { m_newGroupName = text; });
    connect(alert, &QDialog::accepted, this, [this] {
        // The store trims the name and ignores a blank one or a group that is gone.
        if (m_newGroupRenameID && m_state)
            m_state->renameItem(*m_newGroupRenameID, m_newGroupName);
        m_newGroupRenameID.reset();
    });
    // Runs however the dialog ends. The alert is still emitting its signal here, so it is deleted
    // later, from the event loop, and not on the spot.
    connect(alert, &QDialog::finished, this, [this, alert] {
        m_newGroupRenameID.reset();
        alert->deleteLater();
    });
    m_namingAlert = alert;
    // open() returns at once instead of waiting for an answer, so the outcome is handled in the
    // connections above and they have to be made first.
    alert->open();
    field->setFocus();
}

void CircularLauncherView::closeNamingAlert()
{
    if (m_namingAlert) {
        // Disconnected before it is discarded, so that the old alert's accepted or finished
        // signals can no longer rename a group or clear the id of a newer one.
        m_namingAlert->disconnect(this);
        m_namingAlert->deleteLater();
        m_namingAlert = nullptr;
    }
    m_newGroupRenameID.reset();
}

// ---- show and hide ------------------------------------------------------------------------

void CircularLauncherView::launcherWillShow()
{
    if (m_showManage) {
        // The shell has already cleared every suspension before announcing the show.
        m_showManage = false;
        // Set without animation: the launcher reappears with the panel already gone rather than
        // sliding out.
        m_managePresence->setValue(0);
    }
    m_settingsOpen = false;
    relayout();
    // The start is set explicitly because the last hide leaves the value at 0.96, or somewhere on
    // the way there.
    m_appear->setValue(0.94);
    m_appear->animateTo(1.0, 0.5, Easing::easeOut());
}

void CircularLauncherView::readyFirstFrame()
{
    // With no still picture yet and the look at rest, m_toLook is exactly what the first frame
    // will show, so its background can be prepared before the frame is due.
    if (m_stillRing.isEmpty() && !lookAnimating())
        m_backgroundCache.prepareAhead(m_toLook, SoftShadow::pictureRatio(devicePixelRatioF()));
    m_center->placeRows();
}

void CircularLauncherView::launcherWillHide(double duration)
{
    // A negative, infinite or NaN duration is replaced by 0.38 seconds; 0 is accepted as given.
    if (!std::isfinite(duration) || duration < 0)
        duration = 0.38;
    m_appear->animateTo(0.96, duration, Easing::easeIn());
}

double CircularLauncherView::appearScale() const { return m_appear->value(); }

void CircularLauncherView::setAppearScale(double scale)
{
    // Comes before the early return below, so that the final step to scale 1 is published as well.
    publishRingDisc();
    if (std::abs(scale - 1.0) < 1e-6) {
        if (m_appearEffect) {
            setGraphicsEffect(nullptr); // deletes it
            // Shown: the background picture that moving tiles are drawn over is made now, while
            // nothing moves, rather than when the first tile does. The ring at rest has its own.
            QTimer::singleShot(0, this, [this] {
                // Checked again because the timer fires later, when the view may have been hidden
                // or another look change begun.
                if (isVisible() && !lookAnimating())
                    m_backgroundCache.prepare(m_toLook, SoftShadow::pictureRatio(devicePixelRatioF()));
            });
        }
        return;
    }
    // One effect serves the whole animation, and later steps only change its scale.
    // setGraphicsEffect() passes its ownership to the view.
    if (!m_appearEffect) {
        m_appearEffect = new AppearScaleEffect(this);
        setGraphicsEffect(m_appearEffect);
    }
    m_appearEffect->scale = scale;
    m_appearEffect->update();
}

// ---- painting -----------------------------------------------------------------------------

void CircularLauncherView::paintTiles(QPainter &p, const QList<AppItem> &items, const QList<RingTileSlot> &slots,
                                      double progress, bool entering)
{
    // Opacity uses the clamped value, while the entering scale uses the raw one so that overshoot
    // shows. Progress 0.5 gives opacity 0.5 and scale 0.875 in both directions; 1.04 gives an
    // entering ring opacity 1 and scale 1.01.
    const double t = std::clamp(progress, 0.0, 1.0);
    const double opacity = entering ? t : 1 - t;
    if (opacity <= 0.001)
        return;
    // Entering grows from 0.75 to 1 (the spring may overshoot a little); leaving shrinks to 0.75.
    const double k = entering ? 0.75 + 0.25 * progress : 1 - 0.25 * t;
    p.save();
    p.setOpacity(opacity);
    const QPointF c = ringCentre();
    p.translate(c);
    p.scale(k, k);
    p.translate(-c);
    // The dragged tile lies beneath the others.
    for (int pass = 0; pass < 2; ++pass) {
        // Pass 0 paints the tile whose dragged flag is set and pass 1 the others, so the others
        // cover it. The loop stops at the shorter list, so lists of different length are not read
        // past their end.
        for (int i = 0; i < items.size() && i < slots.size(); ++i) {
            if (slots[i].dragged == (pass == 0))
                m_tiles->paintTile(p, items[i], slots[i]);
        }
    }
    p.restore();
}

void CircularLauncherView::paintEvent(QPaintEvent *event)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    paintRing(p, event->region());
}

void CircularLauncherView::paintRing(QPainter &p, const QRegion &region)
{
    const QList<AppItem> items = shownOrder();
    const QList<RingTileSlot> slots = tileSlots();
    const double progress = m_identityProgress->value();
    // The spring may pass 1 and swing back, so progress alone does not show that it has come to
    // rest.
    const bool changing = progress < 1 || m_identityProgress->state() == QAbstractAnimation::Running;
    if (const std::optional<quint64> key = stillRingKey(items, slots)) {
        // At rest the background and the tiles are one picture. A small repaint (a tile that
        // starts to grow) paints its corner directly rather than the whole picture again.
        const QRect area = stillRingArea();
        p.save();
        p.translate(area.topLeft());
        const QRect dirty = region.boundingRect() & area;
        // The picture is used if it is already valid or if at least half of the area is to be
        // repainted. In an area of 800 by 800, a tile of 100 by 100 is painted directly, while a
        // strip of 800 by 400 goes through the picture. The 64-bit products keep large sizes from
        // overflowing.
        if (m_stillRing.holds(p, area.size(), *key)
            || qint64(dirty.width()) * dirty.height() * 2 >= qint64(area.width()) * area.height()) {
            // The ring is the bottom layer: over cleared pixels a copy equals a blend.
            if (panelBackdropIsClear(this) && p.deviceTransform().type() <= QTransform::TxScale)
                p.setCompositionMode(QPainter::CompositionMode_Source);
            m_stillRing.draw(p, area.size(), *key, [&](QPainter &q) {
                // The picture's origin is the area's corner, while the layers paint in view
                // coordinates, so the offset is taken off again here.
                q.translate(-area.topLeft());
                paintRingLayers(q, items, slots, progress, false, BackgroundFrom::layers);
            });
            p.restore();
            return;
        }
        p.restore();
    }
    // Reached while something moves, or for a small repaint with no matching still picture. The
    // background then comes from its own cache unless the look is animating.
    paintRingLayers(p, items, slots, progress, changing, BackgroundFrom::picture);
}

// Empty while the look or the crossfade moves, or when the delegate gives no key for its tiles.
// Otherwise the key combines the tiles' key with the ring's sizes and colours. Anything new that
// alters the resting ring has to enter it, or the old picture stays on screen.
std::optional<quint64> CircularLauncherView::stillRingKey(const QList<AppItem> &items, const QList<RingTileSlot> &slots)
{
    if (m_identityProgress->value() < 1 || m_identityProgress->state() == QAbstractAnimation::Running
        || lookAnimating())
        return std::nullopt;
    const std::optional<quint64> tiles = m_tiles->stillKey(items, slots);
    if (!tiles)
        return std::nullopt;
    LayerKey key;
    key << qint64(*tiles) << m_toLook.ringDiameter << m_toLook.holeDiameter << qint64(m_toLook.primary.rgba())
        << qint64(m_toLook.deep.rgba()) << qint64(m_toLook.holeInner.rgba()) << qint64(m_toLook.holeOuter.rgba());
    return key.value();
}

bool CircularLauncherView::isRingStill()
{
    return stillRingKey(shownOrder(), tileSlots()).has_value();
}

QRect CircularLauncherView::stillRingArea() const
{
    // The square the background reaches, corners on multiples of 4 points so that they are
    // whole device pixels at every usual pixel ratio (1.25, 1.5, 2 …): the picture then lands
    // exactly where its layers would have been painted.
    const double half = m_toLook.ringDiameter / 2 + ringShadowReach() + 2;
    const QPointF c = ringCentre();
    // Floor and ceil move the edges outwards, also for negative values: 10.3 becomes 8 or 12, and
    // -1 becomes -4 or 0. At a ratio of 1.25, 4 points are exactly 5 pixels.
    auto down = [](double v) { return int(std::floor(v / 4)) * 4; };
    auto up = [](double v) { return int(std::ceil(v / 4)) * 4; };
    // A QRect made from two points includes the second one, hence the -1: edges at 8 and 12 give a
    // width of 4. The result is cut to the view.
    return QRect(QPoint(down(c.x() - half), down(c.y() - half)), QPoint(up(c.x() + half) - 1, up(c.y() + half) - 1))
           & rect();
}

// Paints from back to front: background, drop marker, leaving tiles, then the ring's own. At rest
// the progress is 1, which gives the last call full opacity and scale 1.
void CircularLauncherView::paintRingLayers(QPainter &p, const QList<AppItem> &items, const QList<RingTileSlot> &slots,
                                           double progress, bool changing, BackgroundFrom background)
{
    const QPointF c = ringCentre();
    // A moving look differs from frame to frame, so caching it would not pay. When the still
    // picture is being made and the cache lacks this background, it is painted straight in,
    // without filling the cache for a single use.
    if (lookAnimating())
        paintRingBackground(p, c, displayedLook());
    else if (background == BackgroundFrom::layers && !m_backgroundCache.holds(m_toLook, SoftShadow::pixelRatio(p)))
        RingBackgroundCache::paintDirect(p, c, m_toLook);
    else
        m_backgroundCache.draw(p, c, m_toLook);

    m_tiles->paintUnderTiles(p); // the drop-slot marker, when a drag shows one

    if (changing)
        paintTiles(p, m_leaving.items, m_leaving.slots, progress, false);
    paintTiles(p, items, slots, progress, true);
}

// ---- pointer ------------------------------------------------------------------------------

void CircularLauncherView::mousePressEvent(QMouseEvent *event)
{
    // Cleared first, so that a press the tiles take cannot leave an earlier background press
    // standing for the next release.
    m_backgroundPressed = false;
    if (m_tiles->mousePress(event))
        return;
    // Whatever no layer above took is a click on the empty background.
    m_backgroundPressed = event->button() == Qt::LeftButton;
    m_backgroundPressAt = event->globalPosition();
}

void CircularLauncherView::mouseMoveEvent(QMouseEvent *event)
{
    m_tiles->mouseMove(event);
}

void CircularLauncherView::mouseReleaseEvent(QMouseEvent *event)
{
    // Read and cleared in one step before the tiles are asked, so the flag is reset even when they
    // take the release and the method returns early.
    const bool background = std::exchange(m_backgroundPressed, false);
    if (m_tiles->mouseRelease(event))
        return;
    // Measured on the screen: the panel moves along with a press that drags it, so in the
    // view's own coordinates its release lands where it was pressed.
    const bool moved = QLineF(event->globalPosition(), m_backgroundPressAt).length() >= QApplication::startDragDistance();
    if (background && !moved && event->button() == Qt::LeftButton)
        backOrDismiss();
}

void CircularLauncherView::contextMenuEvent(QContextMenuEvent *event)
{
    // An ignored event is passed on by Qt to the parent widget, which can then offer a menu of its
    // own.
    if (!m_tiles->contextMenu(event))
        event->ignore();
}

void CircularLauncherView::leaveEvent(QEvent *)
{
    m_tiles->pointerLeft();
}
