/*
 * Wraps a content widget in a popup card with an arrow and shows it beside a given rectangle. The
 * constructor sizes the window from the content; popUp then picks a side, and that choice, kept in
 * m_arrowOnLeft, steers where the content sits, what outline is painted and what the mask cuts
 * away. Hiding ends in hideEvent, which reports the closing.
 */
#include "launcher/centre/ListColorPopover.h"

#include "launcher/editing/PopoverCard.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScreen>

ListColorPopover::ListColorPopover(QWidget *content, QWidget *parent)
    : QWidget(parent, Qt::Popup | Qt::FramelessWindowHint | Qt::NoDropShadowWindowHint)
    , m_content(content)
{
    setObjectName(QStringLiteral("listColorPopover"));
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_DeleteOnClose);
    PopoverCard::follow(this); // light or dark with the desktop
    m_content->setParent(this);
    m_content->adjustSize();
    const QSize inner = m_content->sizeHint().expandedTo(m_content->size());
    // The arrow's strip is counted whichever side it ends up on, so changing sides keeps the size:
    // content of 100 by 50 gives 132 by 74.
    resize(inner.width() + 2 * margin + arrowLength, inner.height() + 2 * margin);
    placeContent();
}

void ListColorPopover::popUp(const QRect &anchor)
{
    // Beside the trailing edge, centred on the row; the leading side when the screen ends.
    QScreen *screen = QGuiApplication::screenAt(anchor.center());
    const QRect area = screen ? screen->availableGeometry() : QRect();
    QPoint at(anchor.right() + 1, anchor.center().y() - height() / 2);
    m_arrowOnLeft = true;
    // right() is the last pixel inside, hence the + 1. On a screen ending at 1919, a 132 wide
    // popover starting at 1900 would reach 2032 > 1920 and goes left, provided it fits there;
    // otherwise it stays on the right.
    if (area.isValid() && at.x() + width() > area.right() + 1 && anchor.left() - width() >= area.left()) {
        at.setX(anchor.left() - width());
        m_arrowOnLeft = false;
    }
    // std::max keeps the bounds in the order std::clamp requires; a popover taller than the screen
    // keeps its top in view.
    if (area.isValid())
        at.setY(std::clamp(at.y(), area.top(), std::max(area.top(), area.bottom() + 1 - height())));
    // Changing sides causes no resize event, so the content is moved here.
    placeContent();
    move(at);
    setMask(QRegion(outline().toFillPolygon().toPolygon()));
    show();
}

QPainterPath ListColorPopover::outline() const
{
    const QRectF body = m_arrowOnLeft ? QRectF(arrowLength, 0, width() - arrowLength, height())
                                      : QRectF(0, 0, width() - arrowLength, height());
    QPainterPath path;
    path.addRoundedRect(body.adjusted(0.5, 0.5, -0.5, -0.5), 10, 10);
    const double y = height() / 2.0;
    QPainterPath arrow;
    if (m_arrowOnLeft) {
        // The base reaches into the body, so united() joins both without a seam.
        arrow.moveTo(arrowLength + 1, y - arrowHalfWidth);
        arrow.lineTo(0.5, y);
        arrow.lineTo(arrowLength + 1, y + arrowHalfWidth);
    } else {
        arrow.moveTo(width() - arrowLength - 1, y - arrowHalfWidth);
        arrow.lineTo(width() - 0.5, y);
        arrow.lineTo(width() - arrowLength - 1, y + arrowHalfWidth);
    }
    arrow.closeSubpath();
    return path.united(arrow);
}

void ListColorPopover::placeContent()
{
    const QSize inner = m_content->sizeHint().expandedTo(m_content->size());
    m_content->setGeometry((m_arrowOnLeft ? arrowLength : 0) + margin, margin, inner.width(), inner.height());
}

void ListColorPopover::paintEvent(QPaintEvent *)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // The same card as the tiles' colour popover.
    const QPainterPath shape = outline();
    p.fillPath(shape, palette().color(QPalette::Window));
    p.strokePath(shape, QPen(PopoverCard::current().edge, 1));
}

void ListColorPopover::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

void ListColorPopover::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // The flag stays set, so a second hide sends nothing.
    if (!std::exchange(m_closedSent, true))
        Q_EMIT closed();
}

void ListColorPopover::resizeEvent(QResizeEvent *)
{
    placeContent();
}
