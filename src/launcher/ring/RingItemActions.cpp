/*
 * Passes what a click or a menu entry on a ring tile asks for on to the AppState. Removing and
 * moving run inside a scope object that reports the start and the end of the edit, so whatever the
 * state changes during that call falls between the two reports. A tap takes one of two paths: a
 * group opens at once, anything else launches from a timer after the hide request.
 */
#include "launcher/ring/RingItemActions.h"

#include "launcher/ring/HoverModel.h"
#include "launcher/LauncherHost.h"
#include "model/AppState.h"
#include "platform/session/SoundPlayer.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QTimer>

namespace {
// Tells the ring for the length of one edit that it runs on the edit's spring.
class AnimatedEdit
{
public:
    // Keeps a reference, not a copy, so the function must outlive this object. An unset function
    // is allowed and means that nobody is told.
    explicit AnimatedEdit(const std::function<void(bool)> &tell) : m_tell(tell)
    {
        if (m_tell)
            m_tell(true);
    }
    ~AnimatedEdit()
    {
        if (m_tell)
            m_tell(false);
    }
    AnimatedEdit(const AnimatedEdit &) = delete;
    AnimatedEdit &operator=(const AnimatedEdit &) = delete;

private:
    const std::function<void(bool)> &m_tell;
};
} // namespace

RingItemActions::RingItemActions(AppState *state, HoverModel *hover, std::function<bool()> isDragging,
                                 std::function<void(const QUuid &)> itemRemoved)
    : m_state(state), m_hover(hover), m_isDragging(std::move(isDragging)), m_itemRemoved(std::move(itemRemoved))
{
}

bool RingItemActions::soundsEnabled()
{
    return Preferences::get(PreferenceKeys::launcherSoundsEnabled);
}

void RingItemActions::playSound()
{
    if (soundsEnabled())
        SoundPlayer::shared()->playTink();
}

void RingItemActions::tap(const AppItem &item)
{
    if (m_isDragging && m_isDragging())
        return;
    playSound();
    if (item.isSubList) {
        m_state->openSubList(item.id);
        // The hovered tile belongs to the ring being left, so its name is cleared here without
        // waiting for the pointer to move.
        if (m_hover)
            m_hover->setName(std::nullopt);
        return;
    }
    if (LauncherHost *host = LauncherHost::shared())
        host->hideLauncher(hideDuration);
    // The copy taken now is launched, whatever happens to the lists meanwhile.
    AppState *state = m_state;
    // The state is the timer's context object, so the launch is dropped if the state is destroyed
    // before the delay ends. The fade takes 140 ms of the 160, which leaves about 20 ms between
    // its end and the launch.
    QTimer::singleShot(launchDelayMs, state, [state, item] { state->launch(item); });
}

void RingItemActions::remove(const AppItem &item)
{
    AnimatedEdit animated(m_animatedEdit);
    m_state->remove(item);
    if (m_itemRemoved)
        m_itemRemoved(item.id);
}

void RingItemActions::hoverName(const AppItem &item, const std::optional<QString> &name)
{
    if (m_hover)
        m_hover->report(item.id, name);
}

void RingItemActions::setTint(const AppItem &item, const std::optional<QString> &tint)
{
    m_state->setFolderTint(item.id, tint);
}

void RingItemActions::rename(const AppItem &item, const QString &text)
{
    m_state->renameItem(item.id, text);
}

void RingItemActions::moveTo(const AppItem &item, const MoveDestination &d)
{
    AnimatedEdit animated(m_animatedEdit);
    if (m_state->openSubListID()) {
        // With a group open the item is taken out of that group, so the source needs no naming. A
        // group as destination is given by its own id and a list id, a list by one id.
        if (d.isGroup)
            m_state->moveItemFromOpenSubList(item.id, d.id, d.listID);
        else
            m_state->moveItemFromOpenSubList(item.id, d.id);
        return;
    }
    if (d.isGroup) {
        m_state->moveTopLevelItem(item.id, d.id, d.listID);
    } else if (!m_state->lists().isEmpty()) {
        // A move between lists names its source as well, here the active list. The check for an
        // empty store guards at(), which must not be given an index outside the list.
        m_state->moveItem(item.id, m_state->lists().at(m_state->safeIndex()).id, d.id);
    }
}

QList<MoveDestination> RingItemActions::moveDestinations(const AppItem &item) const
{
    return MoveDestination::ringMoveDestinations(item, m_state->lists(), m_state->safeIndex(),
                                                 m_state->openSubListID());
}
