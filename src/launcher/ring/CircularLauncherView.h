#pragma once

#include "launcher/look/LayerPicture.h"
#include "launcher/ring/LauncherGeometry.h"
#include "launcher/ring/RingLook.h"
#include "launcher/ring/RingTileDelegate.h"
#include "model/AppItem.h"

#include <QDialog>
#include <QHash>
#include <QImage>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AppState;
class CenterContentView;
class DraggingIconOverlay;
class EasedValue;
class EscapeCapture;
class HoverLabelView;
class HoverModel;

class QLineEdit;
class RingRoundButton;
class SpringAnimation;

// The drag as the ring shows it; written by the tiles' drag logic through setDragState.
struct RingDragView
{
    QUuid draggingID;                        // null: no drag
    QPointF dragPoint;                       // the dragged icon's centre, from the ring's centre
    std::optional<QList<QUuid>> liveOrder;   // provisional order of the current items
    QUuid dropTargetGroupID;
    QUuid dropTargetItemID;
    QImage dragFavicon;                      // a link's icon, once its lookup delivered one
};

// The whole content of the launcher panel: the ring of the current items around its centre.
// One custom-painted widget draws the ring background, the drop marker and the tiles (through
// a RingTileDelegate); the layers above are child widgets in this order: the centre, the two
// round buttons, the hover label, the manage panel and the dragged-icon overlay. An invisible
// Escape capture sits beneath them all.
class CircularLauncherView : public QWidget
{
    Q_OBJECT
public:
    CircularLauncherView(AppState *state, std::function<void()> onDismiss, QWidget *parent = nullptr);
    ~CircularLauncherView() override;

    AppState *state() const { return m_state; }
    HoverModel *hoverModel() const { return m_hoverModel; }

    // ---- geometry (evaluated afresh on every call) ----
    double scale() const;
    LauncherGeometry geometry() const;
    double radius() const { return geometry().radius(); }
    double ringDiameter() const { return geometry().ringDiameter(); }
    double holeDiameter() const { return geometry().holeDiameter(); }
    double iconSize() const { return geometry().iconSize(); }
    double manageOffsetX() const { return geometry().manageOffsetX(); }
    static constexpr double ringStartAngle = LauncherGeometry::ringStartAngle;
    static constexpr double managePanelWidth = LauncherGeometry::managePanelWidth;
    // Slot centre from the ring's centre, for the shown order's count.
    QPointF iconPosition(int index) const;
    QHash<QUuid, QPointF> iconPositionsByID() const;
    QPointF ringCentre() const { return QPointF(width() / 2.0, height() / 2.0); }

    // "<activeListIndex>-<open group id in upper case>" or "<activeListIndex>-main".
    QString ringIdentity() const;
    // liveOrder during a drag, else the store's current items.
    QList<AppItem> shownOrder() const;
    std::optional<AppItem> draggedItem() const;
    QList<RingTileSlot> tileSlots() const;

    // ---- tiles and their drag ----
    // The tiles' painter and input, made and owned by the view; another one replaces them (the
    // ring benchmark paints the ring without tiles).
    void setTileDelegate(std::unique_ptr<RingTileDelegate> delegate);
    RingTileDelegate *tileDelegate() const { return m_tiles.get(); }
    void setDragState(const RingDragView &drag);
    const RingDragView &dragState() const { return m_drag; }
    bool isDragging() const { return !m_drag.draggingID.isNull(); }
    // The dragged icon's picture and glow colour.
    QImage icon(const AppItem &item) const;
    QColor tint(const AppItem &item) const;

    // ---- navigation ----
    // Escape, a click on the empty background and the centre's back capsule all come here.
    void backOrDismiss();
    void switchList(int index);
    void setManage(bool open);
    bool showManage() const { return m_showManage; }
    bool settingsOpen() const { return m_settingsOpen; }
    // Makes the manage panel (owned by the view, shown while showManage is set) the first time
    // the manage mode opens: most sessions never open it, and a start that shows the launcher
    // at once need not wait for it.
    void setManagePanelFactory(std::function<QWidget *()> make);
    // Null until the manage mode first opened.
    QWidget *managePanel() const { return m_managePanel; }
    // The manage panel's own close request.
    void managePanelClosed();

    // After a merge: asks for the new group's name, pre-filled.
    void beginNamingNewGroup(const QUuid &groupID, const QString &name);
    std::optional<QUuid> newGroupRenameID() const { return m_newGroupRenameID; }
    QDialog *namingAlert() const { return m_namingAlert; }

    // ---- show and hide ----
    void launcherWillShow();
    // A ring shown before it was ever drawn makes its picture in its first frame. Its
    // background, the costliest layer, is painted from here on another thread meanwhile, and
    // the centre measures its text: call once the window is on its way to the screen.
    void readyFirstFrame();
    void launcherWillHide(double duration);
    double appearScale() const;

    // Whether the background and the tiles rest, so that they are drawn as one picture.
    bool isRingStill();
    // What the ring background shows now, on its way to the current look.
    RingLook displayedLook() const;
    // The spring the ring's size follows when a tile menu removes or moves an item.
    SpringAnimation *resizeAnimation() const { return m_resize; }
    // While on, changes of the items come from a tile menu's remove or move, the edits that
    // resize the ring on their spring.
    void setAnimatedEdit(bool on) { m_inAnimatedEdit = on; }

    // The layers, for the shell and for tests.
    EscapeCapture *escapeCapture() const { return m_escapeCapture; }
    CenterContentView *centerContent() const { return m_center; }
    RingRoundButton *manageButton() const { return m_manageButton; }
    RingRoundButton *settingsButton() const { return m_settingsButton; }
    HoverLabelView *hoverLabel() const { return m_hoverLabel; }
    DraggingIconOverlay *dragOverlay() const { return m_dragOverlay; }

    QSize sizeHint() const override;

Q_SIGNALS:
    // The manage panel has finished sliding in (true) or out (false).
    void manageSettled(bool shown);

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;
    void leaveEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    struct LeavingRing
    {
        QList<AppItem> items;
        QList<RingTileSlot> slots;
    };

    void storeChanged(double lookSeconds);
    // Tells the window the disc the ring draws now, so its cut and blur follow it.
    void publishRingDisc();
    void relayout();
    RingLook targetLook() const;
    double lookProgress() const;
    bool lookAnimating() const;
    void updateLook(double seconds);
    void resizeLook();
    bool checkIdentity();
    void updateDragLayers();
    void makeManagePanel();
    void toggleSettings();
    void closeNamingAlert();
    void setAppearScale(double scale);
    void paintTiles(QPainter &p, const QList<AppItem> &items, const QList<RingTileSlot> &slots, double progress,
                    bool entering);
    // The background, the drop marker and the tiles, from the one still picture when they rest.
    void paintRing(QPainter &p, const QRegion &region);
    // Where the background comes from: its kept picture, or its layers painted afresh (into
    // the picture of the ring at rest, which keeps them itself, unless the background's own
    // picture is made or being made already).
    enum class BackgroundFrom { picture, layers };
    void paintRingLayers(QPainter &p, const QList<AppItem> &items, const QList<RingTileSlot> &slots, double progress,
                         bool changing, BackgroundFrom background);
    QRect stillRingArea() const;
    // What the still picture shows, while the background and the tiles rest.
    std::optional<quint64> stillRingKey(const QList<AppItem> &items, const QList<RingTileSlot> &slots);

    AppState *m_state; // the store outlives every view
    std::function<void()> m_onDismiss;
    HoverModel *m_hoverModel;
    std::unique_ptr<RingTileDelegate> m_tiles;
    RingDragView m_drag;

    EscapeCapture *m_escapeCapture;
    CenterContentView *m_center;
    RingRoundButton *m_manageButton;
    RingRoundButton *m_settingsButton;
    HoverLabelView *m_hoverLabel;
    std::function<QWidget *()> m_makeManagePanel;
    QPointer<QWidget> m_managePanel;
    DraggingIconOverlay *m_dragOverlay;

    bool m_showManage = false;
    bool m_settingsOpen = false;
    SpringAnimation *m_managePresence;
    EasedValue *m_appear;
    class AppearScaleEffect;
    QPointer<AppearScaleEffect> m_appearEffect;

    RingBackgroundCache m_backgroundCache;
    LayerPicture m_stillRing;     // background and resting tiles together
    RingLook m_fromLook;
    RingLook m_toLook;
    EasedValue *m_lookProgress;   // a change of list or group, eased
    SpringAnimation *m_resize;    // a change of the items, on the spring of their edits
    bool m_resizing = false;      // the look follows m_resize, not m_lookProgress
    bool m_inAnimatedEdit = false; // a remove or move from a tile's menu is under way

    QString m_identity;
    LeavingRing m_leaving;
    QList<AppItem> m_lastItems;
    QList<RingTileSlot> m_lastSlots;
    SpringAnimation *m_identityProgress;

    bool m_backgroundPressed = false;
    QPointF m_backgroundPressAt; // on the screen: a press that drags the whole panel is no click
    QRect m_markerArea; // where the drop marker was last drawn

    std::optional<QUuid> m_newGroupRenameID;
    QString m_newGroupName;
    QPointer<QDialog> m_namingAlert;
    QPointer<QWidget> m_watchedSettingsWindow;
};
