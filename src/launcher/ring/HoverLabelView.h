#pragma once

#include <QHash>
#include <QPointF>
#include <QUuid>
#include <QVariantAnimation>
#include <QWidget>

class HoverModel;

// The name capsule that floats above the hovered icon. It covers the whole ring but takes no
// mouse input; it draws only while enabled and the hovered item has a slot.
class HoverLabelView : public QWidget
{
    Q_OBJECT
public:
    HoverLabelView(HoverModel *model, QWidget *parent = nullptr);

    // positions: each shown icon's centre relative to the ring's centre.
    void setInputs(const QHash<QUuid, QPointF> &positions, double iconSize, double scale, bool enabled);

    // What the label shows now (for tests and for the ring's screenshots).
    bool isShowing() const { return m_wanted; }
    // The hovered name as shown: cut with "…" to the room the label has.
    QString text() const { return m_text; }
    QRectF capsuleRect() const; // in this widget's coordinates

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void refresh(bool hoveredChanged);
    QString shownText() const;
    QRectF capsuleAt(QPointF labelCentre) const;
    void repaintAround();

    HoverModel *m_model;
    QHash<QUuid, QPointF> m_positions;
    double m_iconSize = 87;
    double m_scale = 1;
    bool m_enabled = true;

    bool m_wanted = false;
    QString m_name;
    QString m_text;
    QPointF m_from, m_to; // label centres relative to the ring's centre
    double m_move = 1;    // 0 … 1 from m_from to m_to
    double m_appear = 0;  // 0 hidden … 1 shown
    QVariantAnimation m_moveAnimation;
    QVariantAnimation m_appearAnimation;
    QRectF m_lastDrawn;
};
