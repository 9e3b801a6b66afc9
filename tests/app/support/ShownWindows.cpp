/*
 * Finds windows by title with xdotool, reads their state and geometry from xwininfo's text, and
 * asks the X server directly about stacking, focus and window manager states. The functions that
 * talk to the server open a connection of their own and close it before returning, so no state is
 * kept between calls and each answer is a snapshot. Window ids pass between the two halves as
 * plain numbers, with 0 for no window.
 */
#include "support/ShownWindows.h"

#include "support/ProgramUnderTest.h"

#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbReply.h"

#include <QRegularExpression>

#include <xcb/xcb.h>

namespace ShownWindows {
namespace {
QString windowInfo(const QString &id) { return ProgramUnderTest::run(QStringLiteral("xwininfo"), {QStringLiteral("-id"), id}); }

// Picks the numbers out of xwininfo's labelled lines; a position may be negative, for a window
// partly off the screen. A label that is not found reads as 0.
QRect geometryFrom(const QString &info)
{
    auto number = [&](const char *label) {
        const auto m = QRegularExpression(QString::fromLatin1(label) + QStringLiteral(":\\s+(-?\\d+)")).match(info);
        return m.hasMatch() ? m.captured(1).toInt() : 0;
    };
    return QRect(number("Absolute upper-left X"), number("Absolute upper-left Y"), number("Width"), number("Height"));
}

// xdotool takes the name as a regular expression, so the title is escaped and anchored at both
// ends: "Settings" does not also find "Settings 2". It prints one id a line.
QStringList visibleIds(const QString &title)
{
    return ProgramUnderTest::run(QStringLiteral("xdotool"),
                                 {QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                                  QLatin1Char('^') + QRegularExpression::escape(title) + QLatin1Char('$')})
        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

// Gives XCB_WINDOW_NONE both for the root, which has no parent, and for a window the server no
// longer knows; in the second case `root` is left untouched.
xcb_window_t parentOf(xcb_connection_t *c, xcb_window_t window, xcb_window_t *root = nullptr)
{
    const XcbReply<xcb_query_tree_reply_t> tree(xcb_query_tree_reply(c, xcb_query_tree(c, window), nullptr));
    if (tree && root)
        *root = tree->root;
    return tree ? tree->parent : xcb_window_t(XCB_WINDOW_NONE);
}
} // namespace

QList<Window> allTitled(const QString &title)
{
    QList<Window> result;
    for (const QString &id : visibleIds(title)) {
        const QString info = windowInfo(id);
        // Override-redirect windows are left to panel(), which can carry the same title.
        if (info.contains(QStringLiteral("IsViewable")) && !info.contains(QStringLiteral("Override Redirect State: yes")))
            result.append({id.toUInt(), geometryFrom(info)});
    }
    return result;
}

Window titled(const QString &title)
{
    const QList<Window> all = allTitled(title);
    return all.isEmpty() ? Window{} : all.first();
}

quint32 panel()
{
    for (const QString &id : visibleIds(QStringLiteral("Wrenhollow"))) {
        const QString info = windowInfo(id);
        if (info.contains(QStringLiteral("IsViewable")) && info.contains(QStringLiteral("Override Redirect State: yes")))
            return id.toUInt();
    }
    return 0;
}

// A window manager may put the window inside a frame, so this climbs until the parent is the root
// and looks for that ancestor. With a window in a frame on the root, the first pass moves to the
// frame and the second stops there. A higher index is nearer the top.
int stackingIndex(quint32 window)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    xcb_window_t root = XCB_WINDOW_NONE;
    for (int depth = 0; depth < 16; ++depth) {
        const xcb_window_t parent = parentOf(c, window, &root);
        if (parent == XCB_WINDOW_NONE || parent == root)
            break;
        window = parent;
    }
    int index = -1;
    if (const XcbReply<xcb_query_tree_reply_t> tree{xcb_query_tree_reply(c, xcb_query_tree(c, root), nullptr)}) {
        const xcb_window_t *children = xcb_query_tree_children(tree.get());
        for (int i = 0; i < xcb_query_tree_children_length(tree.get()); ++i)
            if (children[i] == window)
                index = i;
    }
    xcb_disconnect(c);
    return index;
}

quint32 focusWindow()
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    const XcbReply<xcb_get_input_focus_reply_t> focus(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    const quint32 window = focus ? focus->focus : 0;
    xcb_disconnect(c);
    return window;
}

// Climbs from `window` through its parents, so a window is within itself. The root's missing
// parent ends the climb, and 16 levels bound it.
bool isWithin(quint32 window, quint32 inside)
{
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    bool within = false;
    for (int depth = 0; depth < 16 && window != XCB_WINDOW_NONE; ++depth) {
        if (window == inside) {
            within = true;
            break;
        }
        window = parentOf(c, window);
    }
    xcb_disconnect(c);
    return within;
}

bool hasKeyboard(const QString &title)
{
    const quint32 window = titled(title).id;
    // The focus may be on a child of the titled window, so ancestry is tested, not equality.
    return window != 0 && isWithin(focusWindow(), window);
}
QStringList netWmState(quint32 window)
{
    QStringList names;
    if (!window)
        return names;
    xcb_connection_t *c = xcb_connect(nullptr, nullptr);
    if (const xcb_atom_t state = internAtom(c, "_NET_WM_STATE", true); state != XCB_ATOM_NONE) {
        const XcbReply<xcb_get_property_reply_t> reply(
            xcb_get_property_reply(c, xcb_get_property(c, 0, window, state, XCB_ATOM_ATOM, 0, 64), nullptr));
        // A window without the property gets a reply of format 0, not 32.
        if (reply && reply->format == 32) {
            const auto *atoms = static_cast<const xcb_atom_t *>(xcb_get_property_value(reply.get()));
            // The length is in bytes and an atom takes four: 12 bytes are three states.
            for (int i = 0; i < xcb_get_property_value_length(reply.get()) / 4; ++i) {
                const XcbReply<xcb_get_atom_name_reply_t> atomName(
                    xcb_get_atom_name_reply(c, xcb_get_atom_name(c, atoms[i]), nullptr));
                // The name in the reply has no terminating zero, so its length is passed along.
                if (atomName)
                    names << QString::fromLatin1(xcb_get_atom_name_name(atomName.get()),
                                                 xcb_get_atom_name_name_length(atomName.get()));
            }
        }
    }
    xcb_disconnect(c);
    return names;
}
} // namespace ShownWindows
