#pragma once

#include "launcher/look/LayerPicture.h"
#include "launcher/look/Spring.h"

#include <QAbstractButton>
#include <QColor>
#include <QVariantAnimation>

// One of the ring's two small round buttons (pencil, gear): a translucent disc in the list's
// colour with a white symbol, tinted while its function is active, growing a little under the
// pointer. Only the disc takes clicks; the rest of the widget (room for the growth and the
// shadow) lets them through to the ring.
class RingRoundButton : public QAbstractButton
{
    Q_OBJECT
public:
    RingRoundButton(const QString &symbol, QWidget *parent = nullptr);

    void setScale(double scale);
    void setTint(const QColor &primary);
    void setActive(bool active);
    bool isActive() const { return m_active; }
    bool isHovered() const { return m_hovered; }
    double diameter() const { return 26 * m_scale; }
    // Centres the button on a point of its parent.
    void moveCentreTo(QPointF centre);
    // Fades in when it comes back, with the spring that ends a drag; leaves at once, hidden.
    void setPresent(bool present);
    double presence() const { return m_opacity; }
    // The fade in, for tests that step it.
    QAbstractAnimation *fadeAnimation() { return &m_fadeAnimation; }

    // The background disc, shared with the ring's other round controls.
    static void paintBackground(QPainter &painter, const QRectF &circle, const QColor &primary);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    void setHovered(bool hovered);
    void paintButton(QPainter &painter) const;

    QString m_symbol;
    double m_scale = 1;
    QColor m_tint = QColor(97, 158, 255);
    bool m_active = false;
    bool m_hovered = false;
    bool m_present = true;
    double m_grow = 1;
    double m_opacity = 1;
    QVariantAnimation m_growAnimation;
    SpringAnimation m_fadeAnimation;
    LayerPicture m_picture;
};
