/*
 * Publishes, withdraws and reads back the window property that lists the rectangles to blur.
 * apply() consults available() for a non-empty region and keeps no state here, so a caller has to
 * apply again when the region, the scale or the compositor changes. The atom is looked up but not
 * created: until some client has made it, there is nothing to set, delete or read.
 */
#include "platform/x11/BlurBehind.h"

#include "platform/x11/CompositorStatus.h"
#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbReply.h"
#include "platform/x11/XcbWindowManager.h"

#include <QGuiApplication>
#include <QWindow>

#include <string_view>
#include <vector>

namespace {
constexpr std::string_view kBlurAtom = "_KDE_NET_WM_BLUR_BEHIND_REGION";

xcb_connection_t *x11Connection()
{
    return QGuiApplication::platformName() == QLatin1String("xcb") ? qtXcbConnection() : nullptr;
}

// The atom when some client has already made it (the effect announcing itself does).
xcb_atom_t existingAtom(xcb_connection_t *c)
{
    return internAtom(c, kBlurAtom, true);
}
} // namespace

bool BlurBehind::available()
{
    xcb_connection_t *c = x11Connection();
    if (!c || !compositorRunning())
        return false;
    const xcb_atom_t atom = existingAtom(c);
    if (atom == XCB_ATOM_NONE)
        return false;
    // The atom existing is not enough, since any client may have made it: the property must be on
    // the root window now.
    XcbReply<xcb_list_properties_reply_t> list(xcb_list_properties_reply(c, xcb_list_properties(c, rootWindow(c)), nullptr));
    if (!list)
        return false;
    const xcb_atom_t *atoms = xcb_list_properties_atoms(list.get());
    for (int i = 0; i < xcb_list_properties_atoms_length(list.get()); ++i)
        if (atoms[i] == atom)
            return true;
    return false;
}

bool BlurBehind::apply(QWindow *window, const QRegion &region)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window)
        return false;
    const auto id = xcb_window_t(window->winId());
    // An empty region skips the questions available() puts to the display.
    const bool wanted = !region.isEmpty() && available();
    const xcb_atom_t atom = existingAtom(c);
    if (!wanted) {
        if (atom != XCB_ATOM_NONE)
            xcb_delete_property(c, id, atom);
        xcb_flush(c);
        return false;
    }
    const double dpr = window->devicePixelRatio();
    std::vector<uint32_t> rects;
    for (const QRect &r : region) {
        // Edges are scaled rather than sizes, so adjoining rectangles still meet after rounding.
        // QRect's right() is inclusive, hence + 1 before scaling and - 1 after: at 1.5, left 0 and
        // width 3 become 0 to 4, and a neighbour starting at 3 starts at 5.
        const QRect device(QPoint(qRound(r.left() * dpr), qRound(r.top() * dpr)),
                           QPoint(qRound((r.right() + 1) * dpr) - 1, qRound((r.bottom() + 1) * dpr) - 1));
        rects.insert(rects.end(), {uint32_t(device.x()), uint32_t(device.y()), uint32_t(device.width()),
                                   uint32_t(device.height())});
    }
    xcb_change_property(c, XCB_PROP_MODE_REPLACE, id, atom, XCB_ATOM_CARDINAL, 32, uint32_t(rects.size()),
                        rects.data());
    xcb_flush(c);
    return true;
}

QRegion BlurBehind::requested(QWindow *window)
{
    xcb_connection_t *c = x11Connection();
    if (!c || !window)
        return {};
    const xcb_atom_t atom = existingAtom(c);
    if (atom == XCB_ATOM_NONE)
        return {};
    XcbReply<xcb_get_property_reply_t> reply(xcb_get_property_reply(
        c, xcb_get_property(c, 0, xcb_window_t(window->winId()), atom, XCB_ATOM_CARDINAL, 0, 1 << 20), nullptr));
    if (!reply || reply->format != 32)
        return {};
    const auto *values = static_cast<const uint32_t *>(xcb_get_property_value(reply.get()));
    // The length is in bytes: 32 bytes are 8 values, or two rectangles. The loop leaves out an
    // incomplete last group.
    const int n = xcb_get_property_value_length(reply.get()) / 4;
    QRegion out;
    for (int i = 0; i + 3 < n; i += 4)
        out += QRect(int(values[i]), int(values[i + 1]), int(values[i + 2]), int(values[i + 3]));
    return out;
}
