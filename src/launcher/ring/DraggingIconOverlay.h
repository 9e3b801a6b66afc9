#pragma once

#include <QColor>
#include <QElapsedTimer>
#include <QImage>
#include <QTimer>
#include <QWidget>

class SpringAnimation;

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
    // Shows at once, as a drag begins. dismiss() lets it go with a fade and a scale down to
    // 0.75 on the spring of the drag's release (response 0.22 s, damping 0.825), then hides.
    void present();
    void dismiss();
    // How far in it is: 1 shown, 0 gone; it scales by 0.75 + 0.25 × this and fades with it.
    double presence() const;
    // The spring behind presence(), so tests can step it.
    SpringAnimation *presenceAnimation() const { return m_presence; }
    bool isTicking() const { return m_tick.isActive(); }

    // The pulse at a time in seconds: 0 … 1, one swing every 2π/5 s.
    static double pulseAt(double seconds);

protected:
    void paintEvent(QPaintEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    // The icon fitted to `box` points at `dpr`, and its blurred silhouette for the shadow.
    void prepareIcon(double box, double dpr);

    QImage m_icon;
    QImage m_fitted;       // m_icon at the size it is drawn, in device pixels
    QImage m_iconShadow;   // the fitted icon's own shape, blurred
    qint64 m_fittedFrom = 0;
    double m_fittedBox = 0;
    double m_fittedDpr = 0;
    QColor m_tint;
    double m_iconSize = 87;
    SpringAnimation *m_presence;
    QTimer m_tick;
    QElapsedTimer m_clock;
};
