#pragma once

#include <QColor>
#include <QImage>
#include <QRect>
#include <QString>

#include <memory>

// What a person sees, read back from the X server: the root window's pixels, which include
// every window on top as the screen shows it (with a compositor, what it composited). Never a
// window's own contents, which the server keeps even while the screen shows something else.
namespace ScreenReadback {

// The screen's pixels inside `region` (screen coordinates), clipped to the screen.
QImage grab(const QRect &region);

// The colour a PaintedDesktop shows: one that no window of ours draws.
QColor desktopColour();

// How a region of the screen looks.
struct Look
{
    double blackShare = 0;   // pixels that are pure black, or nearly
    double desktopShare = 0; // pixels of the desktop's colour: the region shows through
    int colours = 0;         // distinct colours, coarsely quantised
    QString describe() const;
};
Look look(const QImage &pixels, const QColor &desktop = desktopColour());

// Whether the region shows something drawn there: not a black box, not the desktop showing
// through, and more than a flat fill. `why` says what it showed otherwise.
bool isDrawn(const QRect &region, QString *why = nullptr);
// The share of the region's pixels within `tolerance` of `colour` on every channel.
double share(const QRect &region, const QColor &colour, int tolerance = 24);

// The desktop painted a flat colour for the life of this object (the root window's background
// and the root pixmap a compositor draws), so that a see-through window shows it. Restores a
// plain root when it goes.
class PaintedDesktop
{
public:
    explicit PaintedDesktop(const QColor &colour = desktopColour());
    ~PaintedDesktop();
    PaintedDesktop(const PaintedDesktop &) = delete;
    PaintedDesktop &operator=(const PaintedDesktop &) = delete;

private:
    struct Connection;
    std::unique_ptr<Connection> m_connection;
};

} // namespace ScreenReadback
