#pragma once

#include "launcher/editing/MoveDestination.h"
#include "model/AppItem.h"

#include <QList>
#include <QString>
#include <functional>
#include <optional>

class AppState;
class HoverModel;

// What a ring tile's clicks and menu entries do to the store: open a group, launch an item
// (the panel fades out first), remove, tint, rename and move items. Views call these; the
// store does the work and saves.
class RingItemActions
{
public:
    static constexpr double hideDuration = 0.14;   // the panel's fade when an item launches
    static constexpr int launchDelayMs = 160;      // launch this long after the hide request

    // isDragging tells whether a drag is in progress; dragEnded is told of a removal of the
    // item being dragged.
    RingItemActions(AppState *state, HoverModel *hover, std::function<bool()> isDragging,
                    std::function<void(const QUuid &removed)> itemRemoved);

    // A click on the tile: nothing during a drag; otherwise the sound (when on), then a
    // group opens in the ring, and anything else hides the panel and launches 0.16 s later.
    void tap(const AppItem &item);
    void remove(const AppItem &item);
    void hoverName(const AppItem &item, const std::optional<QString> &name);
    void setTint(const AppItem &item, const std::optional<QString> &tint);
    void rename(const AppItem &item, const QString &text);
    void moveTo(const AppItem &item, const MoveDestination &destination);
    // Told true before and false after the edits the ring animates on their spring (removing
    // and moving an item); other changes of the items show at once.
    void setAnimatedEdit(std::function<void(bool)> animatedEdit) { m_animatedEdit = std::move(animatedEdit); }
    QList<MoveDestination> moveDestinations(const AppItem &item) const;

    // "launcherSoundsEnabled", on unless a Boolean false is stored.
    static bool soundsEnabled();
    // Plays the launcher sound when sounds are on.
    static void playSound();

private:
    AppState *m_state;
    HoverModel *m_hover;
    std::function<bool()> m_isDragging;
    std::function<void(const QUuid &)> m_itemRemoved;
    std::function<void(bool)> m_animatedEdit;
};
