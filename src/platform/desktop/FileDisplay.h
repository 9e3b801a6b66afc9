#pragma once

#include <QString>
#include <QStringList>

// How the desktop shows a file or folder, asked of GIO.
class FileDisplay
{
public:
    // The name the file manager shows; empty when nothing exists at the path.
    static QString displayName(const QString &path);
    // Icon theme names for the file's type ("folder-documents", "text-plain", ...), best
    // first; empty when nothing exists at the path.
    static QStringList iconNames(const QString &path);
};
