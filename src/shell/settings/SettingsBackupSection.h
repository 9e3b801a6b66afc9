#pragma once

#include <QWidget>

class AppState;
class ListsBackupActions;
class SaveRestoreRow;

// The lower part of the settings window, headed "Backup": export and import of all lists,
// then saving and restoring the item order.
class SettingsBackupSection : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsBackupSection(AppState *state, QWidget *parent = nullptr);

    ListsBackupActions *actions() const { return m_actions; }
    SaveRestoreRow *saveRestoreRow() const { return m_saveRestore; }

private:
    ListsBackupActions *m_actions;
    SaveRestoreRow *m_saveRestore;
};
