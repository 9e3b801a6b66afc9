#pragma once

#include <QString>
#include <QUrl>

// Opens things the way the desktop does, through GIO and never through a shell: addresses
// and files with the user's default handler, applications by their desktop entry (field
// codes, Terminal=, D-Bus activation and Path= are GIO's business). The answer only says
// whether the request was handed over.
class DesktopLauncher
{
public:
    static bool openUrl(const QUrl &url);
    static bool openFile(const QString &path);
    // Starts the application whose desktop file lies at this path, only when that file is the
    // installed entry for its desktop ID in one of the XDG applications folders. A desktop
    // file from anywhere else (an imported list, a download) is never run.
    static bool openApplication(const QString &desktopFilePath);

    // The desktop ID an installed entry at this path answers to; empty for any other path.
    static QString installedDesktopId(const QString &desktopFilePath);
};
