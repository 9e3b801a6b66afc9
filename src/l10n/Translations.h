#pragma once

#include "l10n/AppLanguage.h"

#include <QString>

// One catalog text. It has no default constructor on purpose: a Translations initialiser
// that leaves out a language does not compile.
struct Phrase
{
    constexpr Phrase(const char16_t *text) : text(text) {}
    const char16_t *text;
};

// The same text in the seven interface languages, written with designated initialisers
// (.en = u"…", …, .ja = u"…") in this order.
struct Translations
{
    Phrase en;
    Phrase it;
    Phrase es;
    Phrase fr;
    Phrase de;
    Phrase zh;
    Phrase ja;

    // The text in `language`; English for `system`, which callers resolve first.
    QString in(AppLanguage language) const;
    // The text in the effective interface language, read afresh.
    QString current() const;
};
