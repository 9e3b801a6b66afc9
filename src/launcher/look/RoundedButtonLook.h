#pragma once

#include <QColor>
#include <QProxyStyle>
#include <QPushButton>

class QPushButton;

// What the two shared button looks have in common: a label, optionally with an icon, centred
// on a filled and edged rounded rectangle that spans the whole button.
struct RoundedButtonLook
{
    QColor fill;
    QColor pressedFill;
    QColor edge;
    QColor label;
    double horizontalPadding = 7;
    double verticalPadding = 4;
    bool wraps = false;   // else one line, cut with "…"

    static constexpr double cornerRadius = 7;
    static constexpr double edgeWidth = 0.8;
    static constexpr double labelPixels = 12;
    static constexpr double iconGap = 5;

    // Installs the look on the button, or updates the one installed before.
    static void install(QPushButton *button, const RoundedButtonLook &look);
};

// Draws one button in a RoundedButtonLook and sizes it; every other widget it is asked
// about goes to the application style. Owned by its button.
class RoundedButtonProxyStyle : public QProxyStyle
{
    Q_OBJECT
public:
    explicit RoundedButtonProxyStyle(QPushButton *button);

    RoundedButtonLook look;

    void drawControl(ControlElement element, const QStyleOption *option, QPainter *painter,
                     const QWidget *widget) const override;
    QSize sizeFromContents(ContentsType type, const QStyleOption *option, const QSize &size,
                           const QWidget *widget) const override;
    QRect subElementRect(SubElement element, const QStyleOption *option, const QWidget *widget) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override;

    // The height the label needs when the button is `width` wide.
    int heightForWidth(int width) const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isOurs(const QWidget *widget) const { return widget == m_button; }
    void fitHeight();

    QPushButton *m_button;
};
