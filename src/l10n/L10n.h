#pragma once

#include "l10n/AppLanguage.h"
#include "l10n/LanguageNotifier.h"

#include <QString>

// Every text the program shows, in the seven interface languages. Each entry returns the text
// of the effective language at the moment it is called; nothing is cached, so a text read after
// a language change is already in the new language.
class L
{
public:
    L() = delete;

    // The current choice, `system` meaning automatic. Read from "appLanguage" on first use.
    static AppLanguage language();
    // Changes the current choice only (no preference write); announces a different value.
    static void setLanguage(AppLanguage language);
    // What the store does when the user picks a language: the choice, then "appLanguage",
    // then the override for what the platform draws; announces a different value last.
    static void applyChoice(AppLanguage language);
    // The chosen language, or the session's language for the automatic choice.
    static AppLanguage effectiveLanguage();
    static LanguageNotifier *notifier();

    // An English colour name ("Teal") in the interface language; any other text unchanged.
    static QString colorName(const QString &englishName);

    // Language and first start
    static QString automatic();
    static QString chooseLanguage();
    static QString continueLabel();
    static QString languageLabel();
};
