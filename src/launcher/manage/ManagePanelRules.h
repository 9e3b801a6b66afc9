#pragma once

#include <QList>
#include <QString>

class AppState;

// What the manage panel shows and allows for the store as it is now. Plain rules without
// pixels, read afresh on every call; the panel asks again whenever the store changes.
class ManagePanelRules
{
public:
    // From this many current items on, the ring is full and the panel suggests a group.
    static constexpr int ringFullCount = 16;

    enum class AddAction { pickApp, pickFolder, pickFile, linkForm, groupForm };
    struct AddButton
    {
        AddAction action;
        QString symbol;
        QString caption;
        QString tooltip;
        bool enabled;
    };

    // The caption above the add buttons: the open group, else the active list, else "Add".
    static QString contextLabel(const AppState &state);
    // Groups exist one level deep: a group can be added only while none is open.
    static bool canAddSub(const AppState &state);
    // The five add buttons, left to right.
    static QList<AddButton> addButtons(const AppState &state);

    static bool showsRingFull(const AppState &state);
    static QString ringFullText(const AppState &state);

    // The current list's colour button and its swatch row need a list to colour.
    static bool showsThemeButton(const AppState &state);
    static bool showsThemePicker(const AppState &state, bool pickerOpen);
    static QString themeButtonTooltip(const AppState &state);
    static QString themeButtonHint(bool pickerOpen);

    static bool canAddList(const AppState &state);
    static QString newListTooltip(const AppState &state);

    // Deleting is offered with two lists or more, and allowed once the active list itself
    // is empty. An open group that is empty does not count: the list still holds the group
    // (and whatever else sits beside it), which one click must never throw away.
    static bool showsDeleteButton(const AppState &state);
    static bool canDeleteList(const AppState &state);
    static QString deleteTooltip(const AppState &state);
};
