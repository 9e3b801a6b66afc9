#pragma once

#include <QWidget>

class AppState;
class SettingsBackupSection;
class SettingsGeneralSection;

// The settings window's content: every preference, the shortcut and hot-corner status, and the
// saved-order and backup rows. Each control writes its preference the moment it changes; the
// program follows from there. 440 wide, as tall as its content.
class SettingsView : public QWidget
{
    Q_OBJECT
public:
    explicit SettingsView(AppState *state, QWidget *parent = nullptr);

    // "Wrenhollow — " and the settings title in the current language.
    static QString windowTitle();

    SettingsGeneralSection *generalSection() const { return m_general; }
    SettingsBackupSection *backupSection() const { return m_backup; }

    // 440 wide and as tall as the content needs at that width (wrapped texts included).
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    AppState *m_state;
    SettingsGeneralSection *m_general;
    SettingsBackupSection *m_backup;
};
