/*
 * Keeps what the user has entered in the manage panel's inline form and turns it into store
 * operations. A form is opened, its fields are filled from outside, and add hands them over and
 * closes it. Operations on the store check the rules themselves, so a call that comes when they do
 * not hold changes nothing.
 */
#include "launcher/manage/ManagePanelState.h"

#include "launcher/manage/ManagePanelRules.h"
#include "model/AppState.h"
#include "model/SpaceTrimming.h"

void ManagePanelState::openForm(FormKind kind)
{
    // Link, group and list forms share these fields, so without clearing, a name typed for a link
    // would turn up in the next group.
    nameField.clear();
    urlField.clear();
    newListTheme = ListTheme::blue;
    newGroupTint.reset();
    form = kind;
}

void ManagePanelState::closeForm()
{
    form = FormKind::none;
}

bool ManagePanelState::isFilled(const QString &field)
{
    return !trimmedOfSpaces(field).isEmpty();
}

bool ManagePanelState::addEnabled() const
{
    switch (form) {
    case FormKind::link:
        // The name is not asked for here: a link with an address and an empty name can be added.
        return isFilled(urlField);
    case FormKind::sub:
    case FormKind::list:
        return isFilled(nameField);
    case FormKind::none:
        break;
    }
    return false;
}

void ManagePanelState::add(AppState &state)
{
    if (!addEnabled())
        return;
    switch (form) {
    case FormKind::link:
        state.addURL(urlField, nameField);
        break;
    case FormKind::sub:
        state.addSubList(nameField, newGroupTint);
        break;
    case FormKind::list:
        state.addList(nameField, newListTheme);
        break;
    // Not reached, since addEnabled is false without a form; it keeps the switch complete.
    case FormKind::none:
        break;
    }
    closeForm();
}

void ManagePanelState::ringFullClicked(const AppState &state)
{
    if (ManagePanelRules::canAddSub(state))
        openForm(FormKind::sub);
}

void ManagePanelState::pickTheme(AppState &state, ListTheme theme)
{
    // With no list there is nothing to colour, but the swatch row is still marked as closed below.
    if (!state.lists().isEmpty())
        state.setTheme(theme, state.safeIndex());
    showColorPicker = false;
}

void ManagePanelState::deleteCurrentList(AppState &state)
{
    if (!ManagePanelRules::showsDeleteButton(state) || !ManagePanelRules::canDeleteList(state))
        return;
    state.removeList(state.safeIndex());
    // Deleting from inside an empty group removes the group with its list; the store keeps the
    // group's id, which would leave groups refused and the ring treating a group as open.
    if (state.openSubListID() && !state.openSubList())
        state.setOpenSubListID(std::nullopt);
}
