#pragma once

#include <QProxyStyle>

// The desktop's style with the settings window's checkbox: a rounded box filled with the
// accent colour and a white check when on, a faint outlined box when off.
class SettingsControlStyle : public QProxyStyle
{
    Q_OBJECT
public:
    // One instance for the whole program, over the application's style.
    static SettingsControlStyle *shared();

    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override;
    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override;

private:
    SettingsControlStyle();
};
