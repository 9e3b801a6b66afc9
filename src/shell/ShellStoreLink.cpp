#include "shell/ShellStoreLink.h"

#include "model/Preferences.h"

#include <QPainter>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace {
double s_maxRadius = 434.0;

class PanelPlaceholder : public QWidget
{
public:
    PanelPlaceholder() { setFocusPolicy(Qt::StrongFocus); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const double r = ShellStoreLink::ringOuterRadius();
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(0x1f, 0x2a, 0x44));
        p.drawEllipse(QRectF(rect()).center(), r, r);
    }
};
} // namespace

void ShellStoreLink::start() {}

void ShellStoreLink::onActiveListChanged(QObject *, std::function<void()>) {}

double ShellStoreLink::launcherScale()
{
    const double v = Preferences::storedDouble(QStringLiteral("launcherScale")).value_or(0.0);
    if (!std::isfinite(v) || v <= 0)
        return 1.0;
    return std::clamp(v, 0.8, 1.4);
}

ShellStoreLink::Corner ShellStoreLink::hotCorner()
{
    const QString raw = Preferences::stringValue(QStringLiteral("hotCornerPosition"));
    return {raw != QLatin1String("topLeft") && raw != QLatin1String("bottomLeft"),
            raw != QLatin1String("bottomRight") && raw != QLatin1String("bottomLeft")};
}

double ShellStoreLink::ringOuterRadius()
{
    const double s = launcherScale();
    return std::min(std::max(128.0 * s / (2 * M_PI), 178.0 * s), s_maxRadius) + 43.5 * s + 26.0 * s;
}

void ShellStoreLink::setLauncherMaxRadius(double radius) { s_maxRadius = radius; }
void ShellStoreLink::clearOpenGroup() {}
bool ShellStoreLink::closeOpenGroup() { return false; }

QWidget *ShellStoreLink::makeLauncherContent(std::function<void()>)
{
    return new PanelPlaceholder;
}
