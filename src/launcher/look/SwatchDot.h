#pragma once

#include <QAbstractButton>
#include <QColor>
#include <functional>

// A small round colour swatch to click: the disc in `color`, a faint outline, a white ring
// inside the edge when `selected` (max(0.115 × diameter, 2.5) px wide) and, when both
// `selected` and `showCheck`, a bold white check mark (0.42 × diameter high). No bezel or
// highlight of its own. A click calls `action` (and emits clicked() as any button does).
//
//     auto *dot = new SwatchDot(QColor("#F59E0B"), isCurrent, 24, true, [=] { choose(hex); });
//
// The widget is diameter × diameter px (rounded up). Swatches report no state of their own:
// the caller decides what is selected and calls setSelected when that changes.
class SwatchDot : public QAbstractButton
{
    Q_OBJECT
public:
    SwatchDot(const QColor &color, bool selected, double diameter, bool showCheck, std::function<void()> action,
              QWidget *parent = nullptr);

    QColor color() const { return m_color; }
    bool selected() const { return m_selected; }
    double diameter() const { return m_diameter; }
    bool showCheck() const { return m_showCheck; }

    void setSelected(bool selected);
    void setDiameter(double diameter);
    void setShowCheck(bool showCheck);

    // Width of the white ring of a selected swatch (0 when not selected).
    static double ringWidth(double diameter, bool selected);
    // Height of the check mark of a selected swatch that shows it (0 when none shows).
    static double checkSize(double diameter, bool selected, bool showCheck);

    // Draws a swatch into `box` (a square), for views that paint one without a widget.
    static void paint(QPainter &painter, const QRectF &box, const QColor &color, bool selected, bool showCheck,
                      const QColor &outline);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override;

private:
    QColor m_color;
    bool m_selected;
    double m_diameter;
    bool m_showCheck;
    std::function<void()> m_action;
};
