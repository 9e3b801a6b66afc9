#include "launcher/ring/EscapeCapture.h"

#include <QKeyEvent>

EscapeCapture::EscapeCapture(QWidget *parent)
    : QWidget(parent)
{
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_NoSystemBackground);
    setObjectName(QStringLiteral("EscapeCapture"));
}

void EscapeCapture::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Claim the focus each time the ring is put into a window; a field or dialog that takes
    // it later keeps it.
    setFocus(Qt::OtherFocusReason);
}

void EscapeCapture::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape) {
        event->accept(); // swallowed even with no callback
        if (onEscape)
            onEscape();
        return;
    }
    QWidget::keyPressEvent(event);
}
