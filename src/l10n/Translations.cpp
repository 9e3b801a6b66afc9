/*
 * Turns a catalog entry into a QString; current() asks for the effective language on each call and
 * passes it to in().
 */
#include "l10n/Translations.h"

#include "l10n/L10n.h"

QString Translations::in(AppLanguage language) const
{
    // Starting from English keeps the pointer valid for a value that no case matches.
    const char16_t *text = en.text;
    switch (language) {
    case AppLanguage::system:
    case AppLanguage::en: text = en.text; break;
    case AppLanguage::it: text = it.text; break;
    case AppLanguage::es: text = es.text; break;
    case AppLanguage::fr: text = fr.text; break;
    case AppLanguage::de: text = de.text; break;
    case AppLanguage::zh: text = zh.text; break;
    case AppLanguage::ja: text = ja.text; break;
    }
    return QString::fromUtf16(text);
}

QString Translations::current() const
{
    return in(L::effectiveLanguage());
}
