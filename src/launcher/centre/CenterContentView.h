#pragma once

#include "launcher/look/LayerPicture.h"
#include "launcher/centre/ListColorPopover.h"
#include "launcher/centre/ListRenameAlert.h"
#include "model/ListTheme.h"

#include <QHash>
#include <QMenu>
#include <QPointer>
#include <QUuid>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class AppState;
class EasedValue;
class HoverModel;
class SpringAnimation;

// The round centre of the ring. Shows, by precedence: the hovered name in a bubble (only when
// the ring asks for that), nothing during a drag, the open group's header with its back
// capsule, the only list's name, and otherwise the list switcher: one clickable row per list,
// the active one in its theme's accent colour with a glow. It covers the ring's hole and lets
// clicks that hit none of its controls through to the ring behind it.
//
// The switcher's rows also edit the lists: a row dragged up or down moves its list in the
// order, and a row's context menu renames the list (through an alert), recolours it (through
// a popover that holds one auto-dismiss suspension while it is open) or deletes it once it is
// empty. Every change goes through the store, which saves it.
class CenterContentView : public QWidget
{
    Q_OBJECT
public:
    enum class Status { Nothing, HoverBubble, GroupHeader, SingleTitle };

    CenterContentView(AppState *state, HoverModel *hoverModel, QWidget *parent = nullptr);
    ~CenterContentView() override;

    void setInputs(double holeDiameter, bool isDragging, bool hoverAtCenter);
    double holeDiameter() const { return m_holeDiameter; }
    // Measures and places the switcher's rows where they rest, once: by the first paint at the
    // latest. Measuring the text loads the fonts, so a first show calls this once its window
    // is on its way to the screen rather than before.
    void placeRows();

    std::function<void(int)> onSwitchList;
    std::function<void()> onCloseSubList;

    Status status() const;
    bool showsSwitcher() const;

    // Where things sit at rest, in this widget's coordinates.
    QRectF rowRect(int index) const;
    int rowAt(QPointF pos) const; // -1 when no row is there
    QRectF switcherRect() const;
    QRectF backButtonRect() const;
    // Height of the tallest row (0 without rows) and the row-to-row pitch.
    double rowHeight() const;
    double rowPitch() const;

    std::optional<QUuid> hoveredListID() const { return m_hoveredListID; }
    bool backHovered() const { return m_backHovered; }

    // A row being dragged to reorder the lists: drawn larger, above its neighbours, moved by
    // `offset` points from its place; no row shows the hover mark meanwhile.
    void setRowDrag(std::optional<QUuid> listID, double offset);
    std::optional<QUuid> draggingListID() const { return m_draggingListID; }
    int dragStartListIndex() const { return m_dragStartListIndex; }
    // The dragged row's offset from its place as drawn now (it springs to 0 after a release).
    double dotDragOffset() const;

    // ---- editing from the row menu ----
    // The menu of the row at index, as a secondary click opens it; none without a switcher.
    QMenu *rowMenu() const { return m_rowMenu; }
    // Opens the rename alert for the list at index, holding its current name.
    void beginRenameList(int index);
    std::optional<int> renamingListIndex() const { return m_renamingListIndex; }
    QString renameListText() const { return m_renameListText; }
    ListRenameAlert *renameAlert() const { return m_renameAlert; }
    // Opens the colour popover on the row of that list, or closes it (none).
    void setColorListID(std::optional<QUuid> listID);
    std::optional<QUuid> colorListID() const { return m_colorListID; }
    ListColorPopover *colorPopover() const { return m_colorPopover; }
    // The popover's pick: recolours the list with that id (when it still exists) and closes.
    void pickListTheme(const QUuid &listID, ListTheme theme);
    // Deletes the list with that id when it still exists and has no items.
    void deleteList(const QUuid &listID);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void contextMenuEvent(QContextMenuEvent *event) override;

private:
    struct Row;
    struct Layout;
    struct StatusText;

    double scale() const;
    const Layout &layout() const;
    Layout computeLayout() const;
    void invalidateLayout() { m_layoutValid = false; }
    Row &rowState(const QUuid &id);
    void syncRows(bool animate);
    void syncStatus();
    void setHoveredList(std::optional<QUuid> id);
    void setBackHovered(bool hovered);
    void updatePointer(QPointF pos);
    StatusText currentStatusText(Status status) const;
    int listIndex(const QUuid &id) const;
    void rowDragChanged(const QUuid &listID, int index, double translation);
    void rowDragEnded();
    void cancelRowDrag();
    void openRowMenu(int index, const QPoint &globalPos);
    void openColorPopover();
    void finishRename(bool accepted);

    void paintSwitcher(QPainter &p, const Layout &l, double opacity);
    void paintStatus(QPainter &p, const StatusText &text, double opacity);
    quint64 paintKey() const;

    AppState *m_state; // the store outlives every view
    HoverModel *m_hoverModel;
    double m_holeDiameter = 0;
    bool m_isDragging = false;
    bool m_hoverAtCenter = false;

    // The rows take their places the first time they are shown or drawn: a panel built ahead
    // of its first show measures no text until then, and rows never seen have nowhere to move
    // from.
    bool m_rowsPlaced = false;
    double m_rowHeight = 0;
    std::optional<QUuid> m_hoveredListID;
    bool m_backHovered = false;
    std::optional<QUuid> m_draggingListID;
    SpringAnimation *m_dotDragOffset;
    int m_dragStartListIndex = 0;
    int m_rowDragGeneration = 0; // tells a settling drag's end from a later one
    std::optional<int> m_renamingListIndex;
    QString m_renameListText;
    std::optional<QUuid> m_colorListID;
    QPointer<QMenu> m_rowMenu;
    QPointer<ListRenameAlert> m_renameAlert;
    QPointer<ListColorPopover> m_colorPopover;

    QHash<QUuid, Row *> m_rows;
    // The switcher's layout, kept until a list, the hover or drag mark or a size changes.
    mutable std::unique_ptr<Layout> m_layout;
    mutable bool m_layoutValid = false;
    std::unique_ptr<StatusText> m_shownStatus;
    std::unique_ptr<StatusText> m_leavingStatus;
    EasedValue *m_statusFade;
    EasedValue *m_switcherPresence;
    EasedValue *m_backGrow;
    LayerPicture m_picture;

    enum class Pressed { None, Row, Back };
    Pressed m_pressed = Pressed::None;
    int m_pressedRow = -1;
    QUuid m_pressedListID;
    QPointF m_pressPos;
    bool m_rowGesture = false; // the press on a row became a drag
};
