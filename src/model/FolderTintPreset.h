#pragma once

#include <QList>
#include <QString>
#include <QUuid>

// A named tint for folder and group icons.
struct FolderTintPreset
{
    // Made anew on every run, only to tell the entries apart in views; never stored.
    QUuid id;
    // English colour name; shown through the catalog's colour names.
    QString name;
    // "#" and six upper-case hex digits; exactly what an item's folderTint holds.
    QString hex;
    double hueRotation; // degrees
    double saturation;
};

// The nine presets, in the order the pickers show them, built once on first use.
const QList<FolderTintPreset> &folderTintPresets();
