/*
 * Answers what the manage panel shows, enables and writes on its buttons, computed from the store
 * on each call and with nothing kept in between. Whether a button is shown and whether it may act
 * are separate answers, so a caller that changes the store has to ask both. The active list is
 * looked up through safeIndex, and the functions that do so first make sure there is a list at
 * all.
 */
#include "launcher/manage/ManagePanelRules.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "model/ListArrangement.h"

QString ManagePanelRules::contextLabel(const AppState &state)
{
    // An open group wins over the list. If the id is set but no group comes back for it, the label
    // falls through to the list.
    if (const std::optional<AppItem> group = state.openSubList())
        return L::addToGroup(group->name);
    if (state.lists().isEmpty())
        return L::add();
    return L::addTo(state.lists()[state.safeIndex()].name);
}

bool ManagePanelRules::canAddSub(const AppState &state)
{
    // Asks for the id, not the group, so an id whose group is gone still blocks new groups.
    return !state.openSubListID().has_value();
}

QList<ManagePanelRules::AddButton> ManagePanelRules::addButtons(const AppState &state)
{
    const bool sub = canAddSub(state);
    // "App" reads the same in every language.
    const QString app = QStringLiteral("App");
    // The order matters: the panel pairs these entries by index with its button widgets and their
    // object names.
    return {
        {AddAction::pickApp, QStringLiteral("plus.square"), app, app, true},
        {AddAction::pickFolder, QStringLiteral("folder.badge.plus"), L::kindFolder(), L::kindFolder(), true},
        {AddAction::pickFile, QStringLiteral("doc.badge.plus"), L::kindFile(), L::kindFile(), true},
        {AddAction::linkForm, QStringLiteral("link.badge.plus"), L::kindLink(), L::kindLink(), true},
        {AddAction::groupForm, QStringLiteral("circle.grid.2x2"), L::kindSub(),
         sub ? L::kindSub() : L::subListsCantBeNested(), sub},
    };
}

bool ManagePanelRules::showsRingFull(const AppState &state)
{
    // With the limit at 16, 15 items show no notice and 16 do.
    return state.currentItems().size() >= ringFullCount;
}

QString ManagePanelRules::ringFullText(const AppState &state)
{
    return L::ringFull(int(state.currentItems().size()));
}

bool ManagePanelRules::showsThemeButton(const AppState &state)
{
    return !state.lists().isEmpty();
}

bool ManagePanelRules::showsThemePicker(const AppState &state, bool pickerOpen)
{
    return pickerOpen && !state.lists().isEmpty();
}

QString ManagePanelRules::themeButtonTooltip(const AppState &state)
{
    if (state.lists().isEmpty())
        return {};
    return L::listColor(state.lists()[state.safeIndex()].theme.displayName());
}

QString ManagePanelRules::themeButtonHint(bool pickerOpen)
{
    return pickerOpen ? L::closesColorPicker() : L::opensColorPicker();
}

bool ManagePanelRules::canAddList(const AppState &state)
{
    return state.lists().size() < ListArrangement::maxLists;
}

QString ManagePanelRules::newListTooltip(const AppState &state)
{
    return canAddList(state) ? L::newList() : L::maxLists(ListArrangement::maxLists);
}

bool ManagePanelRules::showsDeleteButton(const AppState &state)
{
    return state.lists().size() >= 2;
}

bool ManagePanelRules::canDeleteList(const AppState &state)
{
    // The emptiness test comes first because the index is only usable when a list exists. This is
    // also true for a single empty list, which is why showsDeleteButton must be asked as well.
    return !state.lists().isEmpty() && state.lists()[state.safeIndex()].items.isEmpty();
}

QString ManagePanelRules::deleteTooltip(const AppState &state)
{
    return canDeleteList(state) ? L::deleteCurrentList() : L::emptyListBeforeDeleting();
}
