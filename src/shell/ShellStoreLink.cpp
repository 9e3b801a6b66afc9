#include "shell/ShellStoreLink.h"

#include "launcher/LauncherGeometry.h"
#include "model/HotCornerPosition.h"
#include "model/LauncherScale.h"

#include <QPainter>
#include <QWidget>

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
    return ::launcherScale();
}

ShellStoreLink::Corner ShellStoreLink::hotCorner()
{
    const HotCornerPosition corner = HotCornerPosition::current();
    return {corner.isRight(), corner.isTop()};
}

double ShellStoreLink::ringOuterRadius()
{
    return LauncherGeometry(0, 1, false, launcherScale(), s_maxRadius).outerRadius();
}

void ShellStoreLink::setLauncherMaxRadius(double radius) { s_maxRadius = radius; }
void ShellStoreLink::clearOpenGroup() {}
bool ShellStoreLink::closeOpenGroup() { return false; }

QWidget *ShellStoreLink::makeLauncherContent(std::function<void()>)
{
    return new PanelPlaceholder;
}
