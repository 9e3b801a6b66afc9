/*
 * Puts the first installed emoji family from a fixed list ahead of the base family, or returns the
 * base font unchanged when none is found.
 */
#include "l10n/ui/EmojiFont.h"

#include <QFontDatabase>
#include <QStringList>

QFont emojiFont(const QFont &base)
{
    QFont font = base;
    // Looked up once, on the first call, then reused for the rest of the run.
    static const QString emojiFamily = [] {
        for (const QString &family : {QStringLiteral("Noto Color Emoji"), QStringLiteral("Twemoji"),
                                      QStringLiteral("EmojiOne Color"), QStringLiteral("Symbola")}) {
            if (QFontDatabase::hasFamily(family))
                return family;
        }
        return QString();
    }();
    if (!emojiFamily.isEmpty())
        font.setFamilies({emojiFamily, base.family()});
    return font;
}
