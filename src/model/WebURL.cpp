/*
 * Completes a typed web address, trimming first so that blank text stays empty, not a bare scheme.
 */
#include "model/WebURL.h"

QString webURLNormalized(const QString &text)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.contains(QLatin1String("://"))
        || trimmed.toLower().startsWith(QLatin1String("mailto:")))
        return trimmed;
    return QLatin1String("https://") + trimmed;
}
