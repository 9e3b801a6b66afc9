#pragma once

#include "launcher/manage/ManagePanelState.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class AppState;
class CircularLauncherView;
class ListThemeSwatchRow;
class ManageAddButton;
class ManageCloseButton;
class NewListButton;
class QBoxLayout;
class QHBoxLayout;
class QLabel;
class QPushButton;
class QVBoxLayout;
class RingFullNotice;
class SwatchDot;
class ThemeColourButton;

// The launcher's editing panel beside the ring: adds applications, folders, files, links and
// groups to the current list or open group, creates lists, recolours the current list and
// deletes it once it is empty. It reads the store and changes it only through the store's
// operations; what it shows and allows comes from ManagePanelRules, its own state (the open
// inline form, what is typed, the colours chosen) from ManagePanelState.
class ManagePanelView : public QWidget
{
    Q_OBJECT
public:
    ManagePanelView(AppState *state, double width, std::function<void()> onClose, QWidget *parent = nullptr);

    // Gives the ring its manage panel, made when the ring's manage mode first opens; the panel
    // starts afresh each time the mode opens and ends that mode from its close button.
    static void install(CircularLauncherView *view, AppState *state);

    const ManagePanelState &panelState() const { return m_ui; }
    // Drops whatever was typed or chosen: no form, empty fields, swatch row hidden.
    void reset();

    QSize sizeHint() const override;

protected:
    bool event(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    void refresh();
    void fitToContent();
    void addClicked(int index);
    void openForm(ManagePanelState::FormKind kind);
    void closeForm();
    void showForm(bool animated);
    void buildForm();
    QWidget *formField(const QString &placeholder, QString ManagePanelState::*field);
    QHBoxLayout *formActions();
    void refreshForm();
    void setColorPicker(bool open);

    AppState *m_state;
    double m_width;
    std::function<void()> m_onClose;
    ManagePanelState m_ui;

    ManageCloseButton *m_closeButton;
    QLabel *m_caption;
    QList<ManageAddButton *> m_addButtons;
    RingFullNotice *m_ringFull;
    ThemeColourButton *m_themeButton;
    NewListButton *m_newListButton;
    QPushButton *m_deleteButton;
    QWidget *m_pickerBox;
    ListThemeSwatchRow *m_picker;
    QWidget *m_formBox;
    QVBoxLayout *m_formLayout;

    // The open form's parts that follow the state.
    ManagePanelState::FormKind m_builtForm = ManagePanelState::FormKind::none;
    QPointer<QPushButton> m_formAdd;
    QPointer<SwatchDot> m_themeTintDot;
    QList<QPointer<SwatchDot>> m_presetDots;
    QPointer<QHBoxLayout> m_tintRow;
    QPointer<ListThemeSwatchRow> m_listThemeRow;
};
