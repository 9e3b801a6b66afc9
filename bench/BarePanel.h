#pragma once

#include <QColor>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace bench {

// The bare program the figures are held against: one frameless 1067 px panel, painted with a
// plain colour, like the launcher's window before anything is drawn on it.
class BarePanel : public QWidget
{
public:
    BarePanel()
        : QWidget(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint
                               | Qt::X11BypassWindowManagerHint)
    {
        setWindowTitle(QStringLiteral("Bare"));
        resize(1067, 1067);
    }
    std::function<void()> painted;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), QColor(40, 60, 90));
        if (painted)
            painted();
    }
};

} // namespace bench
