/*
 * Hands out one shared list of presets, built by a lambda at the first call. Later calls return
 * the same reference, so the random ids hold still for the rest of the run.
 */
#include "model/FolderTintPreset.h"

const QList<FolderTintPreset> &folderTintPresets()
{
    static const QList<FolderTintPreset> presets = [] {
        // The texts are read as Latin-1, so names must stay within it.
        auto preset = [](const char *name, const char *hex, double hue, double saturation) {
            return FolderTintPreset{QUuid::createUuid(), QString::fromLatin1(name),
                                    QString::fromLatin1(hex), hue, saturation};
        };
        return QList<FolderTintPreset>{
            preset("Blue", "#3B82F6", 0, 1.0),     preset("Cyan", "#06B6D4", -18, 1.0),
            preset("Green", "#22C55E", -63, 1.1),  preset("Yellow", "#EAB308", -158, 1.2),
            preset("Orange", "#F97316", -178, 1.1), preset("Red", "#EF4444", 158, 1.1),
            preset("Pink", "#EC4899", 127, 1.0),   preset("Purple", "#A855F7", 78, 1.0),
            preset("Grey", "#6B7280", 0, 0.0),
        };
    }();
    return presets;
}
