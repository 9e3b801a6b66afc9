/*
 * Passes the shell's reads, writes and notices on to the shared AppState, and builds the
 * launcher's widget tree around that same store. It keeps no state of its own beyond the two
 * service objects in start(), which belongs ahead of the calls that use the store.
 */
#include "shell/ShellStoreLink.h"

#include "l10n/ui/LanguageRoot.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/LauncherGeometry.h"
#include "launcher/manage/ManagePanelView.h"
#include "model/AppState.h"
#include "model/HotCornerPosition.h"
#include "model/LauncherScale.h"
#include "platform/desktop/GioStoreServices.h"
#include "shell/dialogs/DialogStorePrompts.h"

#include <QPointer>
#include <QWidget>


void ShellStoreLink::start()
{
    // Function statics, so the pointers handed over stay valid after this returns.
    static GioStoreServices services;
    static DialogStorePrompts prompts;
    AppState::setSharedServices(&services, &prompts);
}

// Waits for the store rather than making it: a start that shows no launcher reads the lists
// only when the launcher is first readied or shown.
void ShellStoreLink::onActiveListChanged(QObject *context, std::function<void()> handler)
{
    // The context may be destroyed before the store is made; the QPointer then reads null and
    // nothing is connected. Afterwards the connection ends with the context.
    AppState::whenSharedMade([context = QPointer<QObject>(context), handler = std::move(handler)](AppState *state) {
        if (context)
            QObject::connect(state, &AppState::wrenhollowActiveListChanged, context, handler);
    });
}

double ShellStoreLink::launcherScale()
{
    // The leading :: picks the free function; without it this method would call itself without
    // end.
    return ::launcherScale();
}

ShellStoreLink::Corner ShellStoreLink::hotCorner()
{
    const HotCornerPosition corner = HotCornerPosition::current();
    return {corner.isRight(), corner.isTop()};
}

double ShellStoreLink::ringOuterRadius()
{
    // Worked out afresh on each call, since items, lists, the open group, scale and maximum radius
    // all feed into it.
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

void ShellStoreLink::launcherShowing(QWidget *content)
{
    // findChild() searches all descendants, which matters because the ring view is built inside a
    // LanguageRoot. Null content, or content without a ring, does nothing.
    if (auto *ring = content ? content->findChild<CircularLauncherView *>() : nullptr)
        ring->readyFirstFrame();
}

void ShellStoreLink::launcherShown()
{
    AppState::shared()->followMovedItems();
}

void ShellStoreLink::setLanguage(AppLanguage language)
{
    AppState::shared()->setLanguage(language);
}

void ShellStoreLink::chooseFirstStartLanguage(AppLanguage language)
{
    AppState *state = AppState::shared();
    state->setLanguage(language);
    // Comes after setLanguage(), so the new names can follow the language just chosen.
    state->renameBuiltInLists();
}

QWidget *ShellStoreLink::makeLauncherContent(std::function<void()> onDismiss)
{
    // LanguageRoot receives a function that builds the view, not a finished view. onDismiss is
    // captured by copy so it outlives this call, and each run creates a fresh ring with its manage
    // panel installed.
    return new LanguageRoot([onDismiss] {
        auto *view = new CircularLauncherView(AppState::shared(), onDismiss);
        ManagePanelView::install(view, AppState::shared());
        return view;
    });
}
