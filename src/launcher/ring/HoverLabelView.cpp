/*
 * Draws the name of the hovered item in a capsule just above its icon. Changes in the hover model
 * and new layout inputs both end in refresh, which decides whether a label is wanted, where it
 * belongs and what text it shows. Two short animations then drive one fraction for the slide
 * between places and one for the fade, and each step repaints only the area around the capsule.
 */
#include "launcher/ring/HoverLabelView.h"

#include "launcher/look/ElidedName.h"
#include "launcher/look/Easing.h"
#include "launcher/ring/HoverModel.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/look/LauncherMaterial.h"
#include "launcher/look/SoftShadow.h"

#include <QFontMetricsF>
#include <QPainter>

namespace {
QFont labelFont(double scale)
{
    return launcherFont(13 * scale, QFont::DemiBold);
}
constexpr double animationSeconds = 0.12;
constexpr double paddingX = 11;
// The widest a name may run before it is cut; the capsule stays inside the ring as well.
constexpr double maxTextWidth = 420;
} // namespace

HoverLabelView::HoverLabelView(HoverModel *model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(QStringLiteral("HoverLabelView"));

    for (QVariantAnimation *a : {&m_moveAnimation, &m_appearAnimation}) {
        a->setDuration(Easing::msecs(animationSeconds));
        a->setEasingCurve(Easing::easeInOut());
    }
    connect(&m_moveAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_move = v.toDouble();
        repaintAround();
    });
    connect(&m_appearAnimation, &QVariantAnimation::valueChanged, this, [this](const QVariant &v) {
        m_appear = v.toDouble();
        repaintAround();
    });
    connect(m_model, &HoverModel::hoveredIDChanged, this, [this] { refresh(true); });
    connect(m_model, &HoverModel::nameChanged, this, [this] { refresh(false); });
}

// The comparison runs before the fields are overwritten, so repeated calls with equal inputs cost
// no refresh. Positions count from the widget's centre, as capsuleAt adds that centre.
void HoverLabelView::setInputs(const QHash<QUuid, QPointF> &positions, double iconSize, double scale, bool enabled)
{
    const bool same = positions == m_positions && iconSize == m_iconSize && scale == m_scale && enabled == m_enabled;
    if (m_enabled && !enabled) {
        // A drag has begun: the label goes at once instead of fading over the dragged icon.
        m_appearAnimation.stop();
        // With m_appear at 0 and m_wanted false, repaintAround clears the old area, and the
        // refresh below finds no change of m_wanted that would start a fade.
        m_appear = 0;
        m_wanted = false;
        repaintAround();
    }
    m_positions = positions;
    m_iconSize = iconSize;
    m_scale = scale;
    m_enabled = enabled;
    if (!same)
        refresh(false);
}

// A new hovered item makes a visible label slide; any other change of place, such as a new layout,
// makes it jump. When no label is wanted, text and place stay as they were, so the fading capsule
// keeps its name.
void HoverLabelView::refresh(bool hoveredChanged)
{
    const auto id = m_model->hoveredID();
    const auto name = m_model->name();
    const bool wanted = m_enabled && id && name && m_positions.contains(*id);
    if (wanted) {
        const QPointF p = m_positions.value(*id);
        // At scale 1 with an icon of 80, the label's centre lies 15 + 40 = 55 above the icon's
        // centre.
        const QPointF target(p.x(), p.y() - (15 * m_scale + m_iconSize / 2));
        m_name = *name;
        m_text = shownText();
        if (!m_wanted || m_appear <= 0.0) {
            // Coming in: appear where it belongs, scaling up from 0.9 with a fade.
            m_from = m_to = target;
            m_move = 1;
        } else if (target != m_to) {
            // A slide cut short goes on from where the capsule is: halfway from x 0 to 100, the
            // next one starts at 50.
            const QPointF current = m_from + (m_to - m_from) * m_move;
            m_from = current;
            m_to = target;
            if (hoveredChanged) {
                m_move = 0;
                m_moveAnimation.stop();
                m_moveAnimation.setStartValue(0.0);
                m_moveAnimation.setEndValue(1.0);
                m_moveAnimation.start();
            } else {
                // Once both ends are equal, every m_move gives the same point, so a slide still
                // running no longer shifts the label.
                m_from = m_to;
                m_move = 1;
            }
        }
    }
    if (wanted != m_wanted) {
        m_wanted = wanted;
        m_appearAnimation.stop();
        // Starting from the present value lets a half-faded label turn back without a jump in
        // opacity.
        m_appearAnimation.setStartValue(m_appear);
        m_appearAnimation.setEndValue(wanted ? 1.0 : 0.0);
        m_appearAnimation.start();
    }
    repaintAround();
}

QString HoverLabelView::shownText() const
{
    // A widget 400 wide at scale 1 leaves 400 - 22 - 40 = 338 for the text, below the cap of 420.
    const double room = std::min(maxTextWidth * m_scale, width() - 2 * paddingX * m_scale - 40);
    return ElidedName::oneLine(m_name, QFontMetricsF(labelFont(m_scale)), std::max(0.0, room));
}

QRectF HoverLabelView::capsuleAt(QPointF labelCentre) const
{
    const QFontMetricsF fm(labelFont(m_scale));
    const double w = fm.horizontalAdvance(m_text) + 2 * paddingX * m_scale;
    const double h = fm.height() + 2 * 5 * m_scale;
    const QPointF c = QPointF(width() / 2.0, height() / 2.0) + labelCentre;
    return {c.x() - w / 2, c.y() - h / 2, w, h};
}

QRectF HoverLabelView::capsuleRect() const
{
    return capsuleAt(m_from + (m_to - m_from) * m_move);
}

void HoverLabelView::repaintAround()
{
    // The margin covers the shadow, with more room below because it is offset downwards. Uniting
    // with the last area erases the capsule at its old place.
    const QRectF now = (m_appear > 0 || m_wanted) ? capsuleRect().adjusted(-20, -20, 20, 26) : QRectF();
    update(now.united(m_lastDrawn).toAlignedRect());
    m_lastDrawn = now;
}

void HoverLabelView::resizeEvent(QResizeEvent *)
{
    m_text = shownText();
    // The whole widget is repainted here, so the old area needs no separate erasing.
    m_lastDrawn = QRectF();
    update();
}

void HoverLabelView::paintEvent(QPaintEvent *)
{
    if (m_appear <= 0.0 || m_text.isEmpty())
        return;
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const QRectF r = capsuleRect();
    const double k = 0.9 + 0.1 * m_appear;
    p.setOpacity(m_appear);
    p.translate(r.center());
    p.scale(k, k);
    // Moving the origin to the capsule's centre and back makes it scale about its own middle.
    p.translate(-r.center());

    const double radius = r.height() / 2;
    SoftShadow::paintRoundedRect(p, r, radius, QColor::fromRgbF(0, 0, 0, 0.35), 8, QPointF(0, 3));
    p.setPen(Qt::NoPen);
    p.setBrush(ultraThinMaterial());
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(QColor::fromRgbF(0, 0, 0, 0.28));
    p.drawRoundedRect(r, radius, radius);
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor::fromRgbF(1, 1, 1, 0.2), 0.8));
    // Half the 0.8 pen width is taken off each side, which keeps the outline inside the capsule's
    // edge.
    p.drawRoundedRect(r.adjusted(0.4, 0.4, -0.4, -0.4), radius, radius);

    p.setFont(labelFont(m_scale));
    p.setPen(Qt::white);
    p.drawText(r, Qt::AlignCenter | Qt::TextSingleLine, m_text);
}
