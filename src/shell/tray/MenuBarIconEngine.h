#pragma once

#include <QIconEngine>

// The tray icon: a ring with six coloured dots, drawn at whatever size the tray host asks for
// (22 × 22 design units scaled to the square), so it is crisp at every size. The ring takes
// the label colour of the desktop's light or dark appearance at the moment it is drawn.
class MenuBarIconEngine : public QIconEngine
{
public:
    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State state) override;
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State state, qreal scale) override;
    QList<QSize> availableSizes(QIcon::Mode mode, QIcon::State state) override;
    QIconEngine *clone() const override;
    QString key() const override;

    // The icon as the tray shows it.
    static QIcon icon();
};
