#pragma once

#include <QIcon>
#include <QString>

// The program's own icon (a ring of coloured dots on a round blue card), named by the
// program's id as the desktop entry and the installed icon theme files are. Every window and
// the About view show it.
class AppIcon
{
public:
    AppIcon() = delete;

    // "org.wrenhollow.Wrenhollow": the desktop file's name, the icon's name, the metainfo id.
    static QString id();
    // The icon theme's picture when one is installed under that name, else the SVG the
    // program carries; looked up when first drawn.
    static QIcon icon();
    static QIcon bundled();
    // For a window that no taskbar lists: one without an icon of its own would be given the
    // program's, drawn at several sizes when the window is made.
    static QIcon blank();
};
