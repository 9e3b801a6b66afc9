#pragma once

#include "model/ListTheme.h"

#include <QString>
#include <optional>

class AppState;

// The manage panel's own state: which inline form is open, what is typed in it, the colours
// chosen in it and whether the current list's swatch row is shown; plus what the panel's
// buttons do with it. Plain C++, so the rules are tested without a window. Each time the
// panel opens it starts from a fresh state.
class ManagePanelState
{
public:
    enum class FormKind { none, link, sub, list };

    FormKind form = FormKind::none;
    QString nameField; // the link's, the group's or the list's name
    QString urlField;  // the link's address
    ListTheme newListTheme = ListTheme::blue;
    std::optional<QString> newGroupTint; // a tint preset's hex; none: the list's colour
    bool showColorPicker = false;

    // Clears the fields and colour choices, then opens `kind` (also when it is already open).
    void openForm(FormKind kind);
    // Closes the form; the fields keep their text until the next openForm.
    void closeForm();

    // A field counts as filled when something is left after trimming spaces and tabs.
    static bool isFilled(const QString &field);
    // The link needs an address (its name may stay empty); a group and a list need a name.
    bool addEnabled() const;
    // Hands the fields, exactly as typed, to the open form's store operation and closes the
    // form; does nothing while Add is disabled. What the store refuses simply does not appear.
    void add(AppState &state);

    // The ring-full notice opens the group form, but only where a group can be added.
    void ringFullClicked(const AppState &state);
    void toggleColorPicker() { showColorPicker = !showColorPicker; }
    // Recolours the current list and hides the swatch row.
    void pickTheme(AppState &state, ListTheme theme);
    // Removes the active list when the rules allow it (its current items are empty).
    void deleteCurrentList(AppState &state);
};
