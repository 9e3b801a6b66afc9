/*
 * Captures pixels of the X root window, measures how dark, how desktop-coloured and how varied
 * they are, and can paint the root in one flat colour to measure against. isDrawn() and share() go
 * through grab(), which opens a fresh X connection for each call, while look() works on an image
 * already in hand. The painted desktop instead keeps one connection open until it is destroyed. A
 * failed capture is a null image, which the measuring functions count as zero pixels.
 */
#include "support/ScreenReadback.h"

#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbReply.h"
#include "platform/x11/XcbRoundTrip.h"

#include <QSet>

#include <xcb/xcb.h>

#include <cstdlib>
#include <cstring>

namespace ScreenReadback {
namespace {
// Leaves out the alpha byte: red 0xff, green 0x00, blue 0xc8 becomes 0xff00c8.
quint32 pixelOf(const QColor &colour) { return colour.rgb() & 0xffffffu; }
} // namespace

QImage grab(const QRect &region)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    QImage result;
    if (xcb_connection_has_error(c) == 0) {
        const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
        const QRect area = region.intersected(QRect(0, 0, screen->width_in_pixels, screen->height_in_pixels));
        // A region wholly off the screen leaves an empty area: no request is sent and the result
        // stays a null image.
        const XcbReply<xcb_get_image_reply_t> reply{area.isEmpty()
            ? nullptr
            : xcb_get_image_reply(c,
                                  xcb_get_image(c, XCB_IMAGE_FORMAT_Z_PIXMAP, screen->root, int16_t(area.x()),
                                                int16_t(area.y()), uint16_t(area.width()), uint16_t(area.height()),
                                                ~0u),
                                  nullptr)};
        // A 24- or 32-bit root keeps 4 bytes a pixel, rows unpadded beyond that.
        if (reply && xcb_get_image_data_length(reply.get()) >= area.width() * area.height() * 4) {
            const QImage view(xcb_get_image_data(reply.get()), area.width(), area.height(), area.width() * 4,
                              QImage::Format_RGB32);
            // The view only points into the reply's memory, so the result needs a deep copy to
            // outlive the reply.
            result = view.copy();
        }
    }
    xcb_disconnect(c);
    return result;
}

QColor desktopColour() { return QColor(0xff, 0x00, 0xc8); }

QString Look::describe() const
{
    return QStringLiteral("%1% black, %2% desktop, %3 colours")
        .arg(qRound(blackShare * 100))
        .arg(qRound(desktopShare * 100))
        .arg(colours);
}

Look look(const QImage &pixels, const QColor &desktop)
{
    Look result;
    const qint64 total = qint64(pixels.width()) * pixels.height();
    if (total == 0)
        return result;
    qint64 black = 0, shown = 0;
    QSet<quint32> colours;
    const QImage image = pixels.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            // The sum of the channels decides: (3, 4, 4) adds up to 11 and counts as black, (4, 4,
            // 4) adds up to 12 and does not.
            if (qRed(p) + qGreen(p) + qBlue(p) < 12)
                ++black;
            if (qAbs(qRed(p) - desktop.red()) < 8 && qAbs(qGreen(p) - desktop.green()) < 8
                && qAbs(qBlue(p) - desktop.blue()) < 8)
                ++shown;
            // Keeps the top four bits of each channel, so slight shading does not count as a new
            // colour: 0x12 and 0x1f fall together, 0x20 is separate.
            colours.insert(p & 0xf0f0f0u);
        }
    }
    result.blackShare = double(black) / double(total);
    result.desktopShare = double(shown) / double(total);
    result.colours = int(colours.size());
    return result;
}

// A null capture has no colours and so counts as not drawn. `why` is filled in on success too.
bool isDrawn(const QRect &region, QString *why)
{
    const QImage pixels = grab(region);
    const Look seen = look(pixels);
    // A menu or window of ours has a background, text or icons and a frame: several colours,
    // and neither a black box nor the desktop over most of it.
    const bool drawn = !pixels.isNull() && seen.blackShare < 0.9 && seen.desktopShare < 0.5 && seen.colours >= 3;
    if (why)
        *why = pixels.isNull() ? QStringLiteral("nothing read back") : seen.describe();
    return drawn;
}

// The tolerance is inclusive: at 24, a channel of 200 matches 176 to 224. grab() already returns
// Format_RGB32, so the rows can be read as QRgb without converting. Gives 0 when nothing was
// captured.
double share(const QRect &region, const QColor &colour, int tolerance)
{
    const QImage image = grab(region);
    const qint64 total = qint64(image.width()) * image.height();
    if (total == 0)
        return 0;
    qint64 matching = 0;
    for (int y = 0; y < image.height(); ++y) {
        const QRgb *row = reinterpret_cast<const QRgb *>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = row[x];
            if (qAbs(qRed(p) - colour.red()) <= tolerance && qAbs(qGreen(p) - colour.green()) <= tolerance
                && qAbs(qBlue(p) - colour.blue()) <= tolerance)
                ++matching;
        }
    }
    return double(matching) / double(total);
}

// The server frees a client's pixmaps when its connection closes, so the connection that made the
// pixmap must stay open as long as the desktop shows it.
struct PaintedDesktop::Connection
{
    xcb_connection_t *c = nullptr;
    xcb_window_t root = XCB_WINDOW_NONE;
    xcb_pixmap_t pixmap = XCB_NONE;
};

PaintedDesktop::PaintedDesktop(const QColor &colour)
    : m_connection(std::make_unique<Connection>())
{
    xcb_connection_t *c = m_connection->c = xcb_connect(nullptr, nullptr);
    if (xcb_connection_has_error(c))
        return;
    const xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
    const xcb_window_t root = m_connection->root = screen->root;
    // A compositor draws the desktop from the root pixmap it finds in _XROOTPMAP_ID; without one
    // the server fills exposed parts of the root with its background. The pixmap serves both.
    const xcb_pixmap_t pixmap = m_connection->pixmap = xcb_generate_id(c);
    // A background pixmap must have the same depth as its window, hence the root's own depth.
    xcb_create_pixmap(c, screen->root_depth, pixmap, root, screen->width_in_pixels, screen->height_in_pixels);
    const xcb_gcontext_t gc = xcb_generate_id(c);
    const uint32_t foreground = pixelOf(colour);
    xcb_create_gc(c, gc, pixmap, XCB_GC_FOREGROUND, &foreground);
    const xcb_rectangle_t all{0, 0, screen->width_in_pixels, screen->height_in_pixels};
    xcb_poly_fill_rectangle(c, pixmap, gc, 1, &all);
    xcb_free_gc(c, gc);
    xcb_change_window_attributes(c, root, XCB_CW_BACK_PIXMAP, &pixmap);
    for (const char *name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
        xcb_change_property(c, XCB_PROP_MODE_REPLACE, root, internAtom(c, name), XCB_ATOM_PIXMAP, 32, 1, &pixmap);
    // A new background is not drawn by itself; clearing paints it. Width and height 0 mean up to
    // the window's far edges.
    xcb_clear_area(c, 0, root, 0, 0, 0, 0);
    // A round trip, so the desktop is painted before the test goes on.
    xcbRoundTrip(c);
}

PaintedDesktop::~PaintedDesktop()
{
    xcb_connection_t *c = m_connection->c;
    if (!c)
        return;
    if (!xcb_connection_has_error(c)) {
        // On a root window, a background pixmap of None brings back the server's default
        // background.
        const uint32_t none = XCB_BACK_PIXMAP_NONE;
        xcb_change_window_attributes(c, m_connection->root, XCB_CW_BACK_PIXMAP, &none);
        // The properties go before the pixmap is freed, so that they do not name a pixmap that no
        // longer exists.
        for (const char *name : {"_XROOTPMAP_ID", "ESETROOT_PMAP_ID"})
            xcb_delete_property(c, m_connection->root, internAtom(c, name));
        xcb_clear_area(c, 0, m_connection->root, 0, 0, 0, 0);
        xcb_free_pixmap(c, m_connection->pixmap);
        xcbRoundTrip(c);
    }
    xcb_disconnect(c);
}

} // namespace ScreenReadback
