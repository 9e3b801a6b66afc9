/*
 * Judges by the path's ending alone, without touching the disk.
 */
#include "model/ApplicationPath.h"

bool isApplicationPath(const QString &path)
{
    return path.endsWith(QLatin1String(".desktop"), Qt::CaseSensitive)
        || path.endsWith(QLatin1String(".app"), Qt::CaseSensitive);
}
