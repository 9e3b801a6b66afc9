#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

// The enlarged copy of the dragged icon that follows the pointer, glowing in its tint and
// pulsing softly. It redraws itself about 30 times a second, only while it is shown, and takes
// no mouse input.
class DraggingIconOverlay : public QWidget
{
    Q_OBJECT
public:
    explicit DraggingIconOverlay(QWidget *parent = nullptr);

    void setContent(const QImage &icon, const QColor &tint, double iconSize);
    // Centres the overlay on a point of its parent.
    void moveCentreTo(QPointF centre);
    // Shows with a fade and a scale up from 0.75; dismiss() runs the reverse, then hides.
    void present();
    void dismiss();
    bool isTicking() const { return m_tick.isActive(); }

    // The pulse at a time in seconds: 0 … 1, one swing every 2π/5 s.
    static double pulseAt(double seconds);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    QImage m_icon;
    QColor m_tint;
    double m_iconSize = 87;
    double m_appear = 0;
    QTimer m_tick;
    QElapsedTimer m_clock;
    QVariantAnimation m_appearAnimation;
};
