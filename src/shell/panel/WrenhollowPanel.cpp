#include "shell/panel/WrenhollowPanel.h"

#include "launcher/look/PanelLayerShape.h"
#include "platform/x11/BlurBehind.h"
#include "platform/x11/CompositorWatch.h"
#include "platform/x11/X11Windows.h"
#include "platform/session/ProcessMemory.h"
#include "shell/panel/PanelPlacement.h"
#include "shell/panel/PanelWindowKind.h"
#include "shell/panel/PixelDisc.h"

#include <QBackingStore>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QRegion>
#include <QTimer>
#include <QVBoxLayout>
#include <QVariantAnimation>
#include <QWindow>

#include <cmath>

namespace {
// An event filter on the contents reports painted frames without the contents knowing.
class PaintWatcher : public QObject
{
public:
    explicit PaintWatcher(WrenhollowPanel *panel) : QObject(panel), m_panel(panel) {}
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            QTimer::singleShot(0, m_panel, [p = m_panel] { Q_EMIT p->framePainted(); });
        return false;
    }

private:
    WrenhollowPanel *m_panel;
};

// How far the window's cut (no compositor) reaches beyond the ring's edge, in pixels.
constexpr double cutBeyondRing = 1.0;
} // namespace

WrenhollowPanel::WrenhollowPanel(OuterRadius outerRadius, QWidget *content)
    : QWidget(nullptr, PanelWindowKind::windowFlags())
    , m_outerRadius(std::move(outerRadius))
{
    setObjectName(QStringLiteral("WrenhollowPanel"));
    setWindowTitle(QStringLiteral("Wrenhollow"));
    // The alpha channel is chosen when the window is made.
    CompositorWatch *compositor = CompositorWatch::shared();
    m_translucent = compositor->isRunning();
    setAttribute(Qt::WA_TranslucentBackground, m_translucent);
    setAttribute(Qt::WA_NoSystemBackground);
    setProperty(panelClearBackdropProperty, m_translucent);
    connect(compositor, &CompositorWatch::runningChanged, this, &WrenhollowPanel::followCompositor);
    setFocusPolicy(Qt::StrongFocus);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        setContent(content);
}

WrenhollowPanel::~WrenhollowPanel() = default;

void WrenhollowPanel::setContent(QWidget *content)
{
    if (m_content == content)
        return;
    if (m_content)
        m_content->deleteLater();
    m_content = content;
    if (!content)
        return;
    layout()->addWidget(content);
    content->installEventFilter(new PaintWatcher(this));
    setFocusProxy(content);
}

void WrenhollowPanel::stopAnimations()
{
    if (m_fade) {
        m_fade->disconnect(this);
        m_fade->stop();
        m_fade->deleteLater();
    }
    if (m_slide) {
        m_slide->stop();
        m_slide->deleteLater();
    }
}

double WrenhollowPanel::targetOpacity() const
{
    return m_fade ? m_fadeTarget : windowOpacity();
}

void WrenhollowPanel::fadeTo(double target, double seconds, const QEasingCurve &curve,
                             std::function<void()> done)
{
    if (m_fade) {
        m_fade->disconnect(this);
        m_fade->stop();
        m_fade->deleteLater();
    }
    m_fadeTarget = target;
    if (seconds <= 0) {
        setWindowOpacity(target);
        if (done)
            QTimer::singleShot(0, this, std::move(done));
        return;
    }
    auto *fade = new QVariantAnimation(this);
    fade->setStartValue(windowOpacity());
    fade->setEndValue(target);
    fade->setDuration(int(std::lround(seconds * 1000)));
    fade->setEasingCurve(curve);
    connect(fade, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &v) { setWindowOpacity(v.toDouble()); });
    connect(fade, &QVariantAnimation::finished, this, [this, fade, done = std::move(done)] {
        fade->deleteLater();
        if (done)
            done();
    });
    m_fade = fade;
    fade->start();
}

void WrenhollowPanel::slideTo(const QPoint &origin, double seconds, const QEasingCurve &curve)
{
    if (m_slide) {
        m_slide->stop();
        m_slide->deleteLater();
    }
    auto *slide = new QVariantAnimation(this);
    slide->setStartValue(pos());
    slide->setEndValue(origin);
    slide->setDuration(int(std::lround(seconds * 1000)));
    slide->setEasingCurve(curve);
    connect(slide, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) { move(v.toPoint()); });
    connect(slide, &QVariantAnimation::finished, slide, &QObject::deleteLater);
    m_slide = slide;
    slide->start();
}

void WrenhollowPanel::setTranslucent(bool translucent)
{
    if (translucent == m_translucent)
        return;
    m_translucent = translucent;
    setProperty(panelClearBackdropProperty, translucent);
    updateRingMask();
    update();
}

void WrenhollowPanel::followCompositor()
{
    matchWindowToCompositor();
    setTranslucent(CompositorWatch::shared()->isRunning() && testAttribute(Qt::WA_TranslucentBackground));
}

void WrenhollowPanel::matchWindowToCompositor()
{
    const bool alpha = CompositorWatch::shared()->isRunning();
    if (isVisible() || testAttribute(Qt::WA_TranslucentBackground) == alpha)
        return;
    setAttribute(Qt::WA_TranslucentBackground, alpha);
    if (!testAttribute(Qt::WA_WState_Created))
        return;
    // The visual is fixed when the window is made: make it again, ready for the next show.
    destroy();
    m_blurBehind = false;
    winId();
    attachWindowFilter();
}

void WrenhollowPanel::paintEvent(QPaintEvent *)
{
    // Not see-through (no compositor, or a window still without its alpha channel): what
    // would be see-through shows the window's own background, as in any opaque window.
    if (!m_translucent)
        QPainter(this).fillRect(rect(), palette().window());
}

void WrenhollowPanel::updateRingMask()
{
    // Its layers count only once they show, and every show recuts it anyway.
    if (!isVisible())
        return;
    // The disc the ring draws now (it springs to a new size after an edit and scales as the
    // panel appears), else the one the store's items give. The blur stays a pixel inside its
    // edge, under the ring.
    const QVariant drawn = property(panelRingRadiusProperty);
    const double outer = drawn.isValid() ? drawn.toDouble() : m_outerRadius ? m_outerRadius() : width() / 2.0;
    const int r = int(std::floor(outer)) - 1;
    const QPoint c(width() / 2, height() / 2);
    const QRegion disc(QRect(c.x() - r, c.y() - r, 2 * r, 2 * r), QRegion::Ellipse);
    if (m_translucent) {
        clearMask();
        // Where the window manager blurs behind windows, the ring's material is frosted glass.
        if (QWindow *w = windowHandle())
            m_blurBehind = BlurBehind::apply(w, disc);
        return;
    }
    if (m_blurBehind) {
        if (QWindow *w = windowHandle())
            BlurBehind::apply(w, QRegion());
        m_blurBehind = false;
    }
    // A one-bit cut cannot blend the ring's edge into the desktop. Cut a pixel beyond the disc
    // instead: the ring's edge, antialiased, then lies whole inside the cut over the window's own
    // backdrop, and the cut's steps fall on that backdrop rather than on the ring.
    const QPointF centre(width() / 2.0, height() / 2.0);
    setMask(pixelDisc(centre, outer + cutBeyondRing) + outerLayers());
}

void WrenhollowPanel::prepareNativeWindow()
{
    QWindow *window = windowHandle();
    if (!window)
        return;
    // What a show would do first, with the same shape, so the show finds nothing to change.
    window->setCursor(cursor());
    QBackingStore *store = backingStore();
    if (!store)
        return;
    store->resize(size());
    const QRegion all(rect());
    store->beginPaint(all);
    {
        QPainter painter(store->paintDevice());
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.fillRect(rect(), Qt::transparent);
    }
    // Drawn into the window's own buffer rather than a picture thrown away after: the views
    // make the pictures the first frame copies, and the buffer's memory is written only once.
    render(store->paintDevice(), QPoint(), QRegion(), QWidget::DrawChildren);
    store->endPaint();
}

void WrenhollowPanel::readyWindowBuffer()
{
    QBackingStore *store = backingStore();
    if (!store || !windowHandle() || store->size() == size())
        return;
    store->resize(size());
    const QPaintDevice *device = store->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return;
    const auto *buffer = static_cast<const QImage *>(device);
    m_bufferMapping = ProcessMemory::mapInAhead(buffer->constBits(), std::size_t(buffer->sizeInBytes()));
}

void WrenhollowPanel::sendToDisplay()
{
    X11Windows::flush();
}

void WrenhollowPanel::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    updateRingMask();
}

void WrenhollowPanel::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Once the hide is done: the window cannot be made again while it is being hidden.
    QTimer::singleShot(0, this, &WrenhollowPanel::followCompositor);
}

QRegion WrenhollowPanel::outerLayers() const
{
    QRegion region;
    for (const QWidget *w : findChildren<QWidget *>()) {
        const QVariant shape = w->property(panelLayerShapeProperty);
        if (shape.isValid() && w->isVisible())
            region += shape.value<QRegion>().translated(w->mapTo(this, QPoint()));
    }
    return region;
}

void WrenhollowPanel::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateRingMask();
    attachWindowFilter();
}

void WrenhollowPanel::attachWindowFilter()
{
    // Every press reaches the top-level QWindow before any child widget, so watching it there
    // sees presses on the ring's contents too, without taking them away.
    if (QWindow *w = windowHandle(); w && !w->property("whPanelFilter").toBool()) {
        w->installEventFilter(this);
        w->setProperty("whPanelFilter", true);
    }
}

bool WrenhollowPanel::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != windowHandle())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress: {
        auto *e = static_cast<QMouseEvent *>(event);
        // The window manager gives no focus to this window on a click: it takes the keyboard
        // itself, should it have lost it to another window meanwhile.
        if (!isActiveWindow())
            activateWindow();
        if (e->button() == Qt::LeftButton) {
            const double r = m_outerRadius ? m_outerRadius() : width() / 2.0;
            if (PanelPlacement::startsPanelDrag(e->position(), size(), r)
                && !outerLayers().contains(e->position().toPoint())) {
                m_dragStart = e->globalPosition();
                m_dragWindowOrigin = pos();
            }
        }
        break;
    }
    case QEvent::MouseMove: {
        auto *e = static_cast<QMouseEvent *>(event);
        if (m_dragStart && (e->buttons() & Qt::LeftButton))
            move(m_dragWindowOrigin + (e->globalPosition() - *m_dragStart).toPoint());
        break;
    }
    case QEvent::MouseButtonRelease:
        if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
            m_dragStart.reset();
        break;
    default:
        break;
    }
    return false;
}
