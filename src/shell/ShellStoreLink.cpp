#include "shell/ShellStoreLink.h"

#include "l10n/ui/LanguageRoot.h"
#include "launcher/LauncherGeometry.h"
#include "model/AppState.h"
#include "model/HotCornerPosition.h"
#include "model/LauncherScale.h"
#include "shell/DialogStorePrompts.h"

#include <QPainter>
#include <QWidget>

namespace {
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

void ShellStoreLink::start()
{
    static DialogStorePrompts prompts;
    AppState::setSharedServices(nullptr, &prompts);
    AppState::shared();
}

void ShellStoreLink::onActiveListChanged(QObject *context, std::function<void()> handler)
{
    QObject::connect(AppState::shared(), &AppState::wrenhollowActiveListChanged, context,
                     [handler = std::move(handler)] { handler(); });
}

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
    const AppState *state = AppState::shared();
    return LauncherGeometry(int(state->currentItems().size()), int(state->lists().size()),
                            state->openSubListID().has_value(), launcherScale(), state->launcherMaxRadius())
        .outerRadius();
}

void ShellStoreLink::setLauncherMaxRadius(double radius)
{
    AppState::shared()->setLauncherMaxRadius(radius);
}

void ShellStoreLink::clearOpenGroup()
{
    AppState::shared()->setOpenSubListID(std::nullopt);
}

bool ShellStoreLink::closeOpenGroup()
{
    AppState *state = AppState::shared();
    if (!state->openSubListID())
        return false;
    state->closeSubList();
    return true;
}

void ShellStoreLink::announceWillShow()
{
    Q_EMIT AppState::shared()->wrenhollowLauncherWillShow();
}

void ShellStoreLink::announceWillHide(double duration)
{
    Q_EMIT AppState::shared()->wrenhollowLauncherWillHide(duration);
}

void ShellStoreLink::setLanguage(AppLanguage language)
{
    AppState::shared()->setLanguage(language);
}

QWidget *ShellStoreLink::makeLauncherContent(std::function<void()>)
{
    return new LanguageRoot([] { return new PanelPlaceholder; });
}
