#pragma once

#include <QWidget>

class AppState;
class QPushButton;
class QVariantAnimation;

// Saves the item order of every list and restores the saved order of the current list (the
// open group's members while a group is open). Save shows "Saved!" for 1.8 seconds; restore
// is offered only when a saved order exists and differs from what the ring shows. Both play
// the launcher's sound whatever the sound setting says: they are the user's own clicks.
class SaveRestoreRow : public QWidget
{
    Q_OBJECT
public:
    static constexpr int savedLookMs = 1800;

    explicit SaveRestoreRow(AppState *state, QWidget *parent = nullptr);

    QPushButton *saveButton() const { return m_save; }
    QPushButton *restoreButton() const { return m_restore; }
    bool snapshotSaved() const { return m_snapshotSaved; }

    // Whether restoring would change nothing: no saved order, or it equals the current one.
    static bool restoreUnavailable(const AppState &state);

private:
    void saveOrder();
    void restoreOrder();
    void setSnapshotSaved(bool saved);
    void refresh();
    void paintSaveButton(double savedAmount);

    AppState *m_state;
    QPushButton *m_save;
    QPushButton *m_restore;
    QVariantAnimation *m_savedLook;
    bool m_snapshotSaved = false;
};
