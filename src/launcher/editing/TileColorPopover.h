#pragma once

#include "model/AppItem.h"

#include <QColor>
#include <QList>
#include <QPainterPath>
#include <QWidget>
#include <functional>
#include <optional>

class QAbstractButton;
class SwatchDot;

// The colour popover of a folder or group tile: a "Default" row (for a group "Theme", in the
// list's colour) with a check mark while the item has no tint, a divider, then one swatch per
// tint preset, five to a row, the item's tint selected. A choice reports the preset's hex (or
// none for the default row) and closes the popover; a click elsewhere closes it too.
// While it is shown it holds one auto-dismiss suspension of the launcher, so Escape and
// clicks outside the panel leave the launcher open. Deletes itself when closed.
class TileColorPopover : public QWidget
{
    Q_OBJECT
public:
    TileColorPopover(const AppItem &item, const QColor &subListTint,
                     std::function<void(const std::optional<QString> &)> onSetTint, QWidget *parent);
    ~TileColorPopover() override;

    // Shows the popover beside a tile (its frame in global coordinates): to its right, with
    // the arrow pointing at it, or to its left when the screen has no room on the right.
    void popUp(const QRect &tileFrame);

    static constexpr int contentWidth = 210;
    static constexpr int arrowLength = 8;
    // The default row's colour for items without a preset: sRGB 0.38, 0.62, 1.0.
    static QColor defaultTint();

    QAbstractButton *defaultRow() const { return m_defaultRow; }
    const QList<SwatchDot *> &swatches() const { return m_swatches; }
    bool defaultChecked() const { return m_defaultChecked; }
    bool arrowOnLeft() const { return m_arrowOnLeft; }

Q_SIGNALS:
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void choose(const std::optional<QString> &tint);
    QPainterPath outline() const;
    void setSuspended(bool suspended);

    std::function<void(const std::optional<QString> &)> m_onSetTint;
    QAbstractButton *m_defaultRow = nullptr;
    QList<SwatchDot *> m_swatches;
    bool m_defaultChecked = false;
    bool m_arrowOnLeft = true;
    int m_arrowY = 0;
    bool m_suspended = false;
};
