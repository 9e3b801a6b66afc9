#pragma once

#include <QWidget>

class QPainterPath;

// A small popover that points at a list row in the ring's centre and holds a colour choice.
// It is a popup window: a click elsewhere or Escape closes it, and so does close(). It sits
// beside the row's trailing edge with its arrow pointing at the row, and moves to the other
// side when the screen has no room there.
class ListColorPopover : public QWidget
{
    Q_OBJECT
public:
    // Takes ownership of content, shown with 12 points of space on every side.
    ListColorPopover(QWidget *content, QWidget *parent);

    // Opens pointing at anchor, a rectangle in global coordinates.
    void popUp(const QRect &anchor);
    bool arrowOnLeft() const { return m_arrowOnLeft; }

    static constexpr int margin = 12;
    static constexpr int arrowLength = 8;
    static constexpr int arrowHalfWidth = 9;

Q_SIGNALS:
    // Whatever closed it.
    void closed();

protected:
    void paintEvent(QPaintEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    QPainterPath outline() const;
    void placeContent();

    QWidget *m_content;
    bool m_arrowOnLeft = true;
    bool m_closedSent = false;
};
