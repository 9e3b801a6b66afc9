#include "launcher/ring/DraggingIconOverlay.h"

#include "launcher/ring/ItemIconProvider.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/SoftShadow.h"
#include "launcher/look/Spring.h"

#include <QDateTime>
#include <QPainter>
#include <QRadialGradient>
#include <algorithm>
#include <cmath>

namespace {
constexpr Spring kRelease{0.22, 0.825};
}

DraggingIconOverlay::DraggingIconOverlay(QWidget *parent)
    : QWidget(parent)
    , m_presence(new SpringAnimation(this))
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(QStringLiteral("DraggingIconOverlay"));
    m_tick.setInterval(33); // about 30 redraws a second is plenty for a slow pulse
    m_tick.setTimerType(Qt::PreciseTimer);
    connect(&m_tick, &QTimer::timeout, this, qOverload<>(&QWidget::update));
    m_presence->setSpring(kRelease);
    connect(m_presence, &SpringAnimation::valueChanged, this, qOverload<>(&QWidget::update));
    connect(m_presence, &QAbstractAnimation::stateChanged, this, [this](QAbstractAnimation::State state) {
        if (state == QAbstractAnimation::Stopped && m_presence->value() <= 1e-6 && !isHidden())
            hide();
    });
    hide();
}

double DraggingIconOverlay::pulseAt(double seconds)
{
    return (std::sin(5 * seconds) + 1) / 2;
}

void DraggingIconOverlay::setContent(const QImage &icon, const QColor &tint, double iconSize)
{
    m_icon = icon;
    m_tint = tint;
    m_iconSize = iconSize;
    // A child widget starts at Qt's default 100×30, so the side is checked, not the icon size.
    const int side = int(std::ceil(iconSize + 60 + 40)); // room for the icon's shadow too
    if (size() != QSize(side, side))
        resize(side, side);
    update();
}

void DraggingIconOverlay::moveCentreTo(QPointF centre)
{
    move((centre - QPointF(width() / 2.0, height() / 2.0)).toPoint());
}

void DraggingIconOverlay::present()
{
    m_presence->setValue(1);
    show();
    raise();
}

void DraggingIconOverlay::dismiss()
{
    if (isHidden() || m_presence->target() <= 0)
        return;
    m_presence->animateTo(0);
}

double DraggingIconOverlay::presence() const
{
    return std::clamp(m_presence->value(), 0.0, 1.0);
}

void DraggingIconOverlay::showEvent(QShowEvent *)
{
    m_clock.start();
    m_tick.start();
}

void DraggingIconOverlay::hideEvent(QHideEvent *)
{
    m_tick.stop();
    m_presence->setValue(0);
}

void DraggingIconOverlay::paintEvent(QPaintEvent *)
{
    // The pulse follows wall time, so a late frame does not slow the swing down.
    const double t = QDateTime::currentMSecsSinceEpoch() / 1000.0;
    const double pulse = pulseAt(t);
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPointF c(width() / 2.0, height() / 2.0);
    // The spring may swing a little past gone; the scale follows it, the opacity cannot.
    const double appearScale = 0.75 + 0.25 * m_presence->value();
    p.setOpacity(presence());
    p.translate(c);
    p.scale(appearScale, appearScale);

    // The glow: a disc blurred by 12, drawn as a radial gradient with a soft edge.
    const double r = (m_iconSize + 46) / 2;
    const double sigma = SoftShadow::sigmaFor(12);
    QRadialGradient glow(QPointF(0, 0), r + 3 * sigma);
    const double a = 0.32 + 0.16 * pulse;
    for (int i = 0; i <= 12; ++i) {
        const double d = (r - 3 * sigma) + (6 * sigma) * i / 12.0;
        const double coverage = 0.5 * std::erfc((d - r) / (sigma * std::sqrt(2.0)));
        glow.setColorAt(std::clamp(d / (r + 3 * sigma), 0.0, 1.0), withAlpha(m_tint, a * coverage));
    }
    glow.setColorAt(0, withAlpha(m_tint, a));
    p.setPen(Qt::NoPen);
    p.setBrush(glow);
    p.drawEllipse(QPointF(0, 0), r + 3 * sigma, r + 3 * sigma);

    if (!m_icon.isNull()) {
        const double box = m_iconSize + 8;
        const double k = 1 + 0.05 * pulse;
        const double dpr = SoftShadow::pixelRatio(p);
        prepareIcon(box, dpr);
        p.scale(k, k); // the pulse scales a fixed picture, so its shadow is blurred only once
        const QSizeF fitted(m_fitted.width() / dpr, m_fitted.height() / dpr);
        const QRectF target(-fitted.width() / 2, -fitted.height() / 2, fitted.width(), fitted.height());
        // The shadow has the icon's own shape: a round icon casts a round shadow.
        const double margin = (m_iconShadow.width() - m_fitted.width()) / 2.0 / dpr;
        p.drawImage(target.adjusted(-margin, -margin, margin, margin).translated(0, 12), m_iconShadow);
        p.drawImage(target, m_fitted);
    }
}

void DraggingIconOverlay::prepareIcon(double box, double dpr)
{
    if (m_fittedFrom == m_icon.cacheKey() && m_fittedBox == box && m_fittedDpr == dpr)
        return;
    const QSize size = QSizeF(m_icon.size()).scaled(QSizeF(box, box) * dpr, Qt::KeepAspectRatio).toSize();
    m_fitted = m_icon.scaled(size.expandedTo(QSize(1, 1)), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                   .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    m_iconShadow = ItemIconProvider::shared().shadow(m_fitted, SoftShadow::sigmaFor(22) * dpr, QColor::fromRgbF(0, 0, 0, 0.55));
    m_fittedFrom = m_icon.cacheKey();
    m_fittedBox = box;
    m_fittedDpr = dpr;
}
