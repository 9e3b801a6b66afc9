// Adding, removing, renaming, recolouring, switching and reordering lists.
#include "model/AppState.h"

#include "model/ListArrangement.h"

// Changes the set of lists while keeping the active index in step with it. Adding, removing and
// reordering alter m_lists first and set the index afterwards, because the new index is only
// meaningful for the changed array; save() comes last. A bad index or a full set of lists ends the
// call before any signal or write. Switching lists does not call save() itself.
void AppState::addList(const QString &name, ListTheme theme)
{
    if (m_lists.size() >= ListArrangement::maxLists)
        return;
    AppList list;
    list.id = QUuid::createUuid();
    list.name = name;
    list.theme = theme;
    m_lists.append(list);
    Q_EMIT listsChanged();
    // The new list is the last one: added to three lists, it gets index 3.
    setActiveListIndex(int(m_lists.size()) - 1);
    save();
}

void AppState::removeList(int at)
{
    const std::optional<int> active = ListArrangement::removeList(m_lists, at, m_activeListIndex);
    if (!active)
        return;
    Q_EMIT listsChanged();
    setActiveListIndex(*active);
    postActiveListChanged();
    save();
}

void AppState::renameList(int at, const QString &name)
{
    if (!ListArrangement::isValidIndex(at, m_lists.size()))
        return;
    m_lists[at].name = name;
    Q_EMIT listsChanged();
    save();
}

void AppState::setTheme(ListTheme theme, int at)
{
    if (!ListArrangement::isValidIndex(at, m_lists.size()))
        return;
    m_lists[at].theme = theme;
    Q_EMIT listsChanged();
    save();
}

void AppState::switchToList(int index)
{
    if (!ListArrangement::isValidIndex(index, m_lists.size()))
        return;
    // The open group belongs to the list being left, so it is closed before the index moves.
    setOpenSubListID(std::nullopt);
    setActiveListIndex(index);
    postActiveListChanged();
}

void AppState::reorderList(int from, int to)
{
    const std::optional<int> active =
        ListArrangement::reorderList(m_lists, from, to, m_activeListIndex);
    if (!active)
        return;
    Q_EMIT listsChanged();
    setActiveListIndex(*active);
    save();
}
