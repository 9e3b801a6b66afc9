/*
 * Converts a language choice between its forms: the stored text, the picker's label, the override
 * code and, for the automatic choice, a concrete language. The raw value is the hub: stored text
 * is matched against it, and so are the first two characters of the session's locale names.
 * storedChoice() may give back system, which fromSystem() resolves to a real language;
 * applyToFrameworks() carries a choice into the preferences and Qt.
 */
#include "l10n/AppLanguage.h"

#include "l10n/FrameworkTranslations.h"
#include "l10n/L10n.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QtGlobal>

QString AppLanguage::rawValue() const
{
    switch (m_value) {
    case system: return QStringLiteral("system");
    case en: return QStringLiteral("en");
    case it: return QStringLiteral("it");
    case es: return QStringLiteral("es");
    case fr: return QStringLiteral("fr");
    case de: return QStringLiteral("de");
    case zh: return QStringLiteral("zh");
    case ja: return QStringLiteral("ja");
    }
    return QStringLiteral("system");
}

std::optional<AppLanguage> AppLanguage::fromRawValue(QStringView raw)
{
    // Searching through rawValue() keeps reading and writing in step, but the raw text of a
    // language left out of allCases() would not be recognised.
    for (AppLanguage language : allCases()) {
        if (raw == language.rawValue())
            return language;
    }
    return std::nullopt;
}

const QList<AppLanguage> &AppLanguage::allCases()
{
    static const QList<AppLanguage> cases{system, en, it, es, fr, de, zh, ja};
    return cases;
}

const QList<AppLanguage> &AppLanguage::interfaceLanguages()
{
    static const QList<AppLanguage> cases{en, it, es, fr, de, zh, ja};
    return cases;
}

QString AppLanguage::flag() const
{
    switch (m_value) {
    case system: return QStringLiteral(u"\U0001F310");
    case en: return QStringLiteral(u"\U0001F1EC\U0001F1E7");
    case it: return QStringLiteral(u"\U0001F1EE\U0001F1F9");
    case es: return QStringLiteral(u"\U0001F1EA\U0001F1F8");
    case fr: return QStringLiteral(u"\U0001F1EB\U0001F1F7");
    case de: return QStringLiteral(u"\U0001F1E9\U0001F1EA");
    case zh: return QStringLiteral(u"\U0001F1E8\U0001F1F3");
    case ja: return QStringLiteral(u"\U0001F1EF\U0001F1F5");
    }
    return {};
}

QString AppLanguage::nativeName() const
{
    switch (m_value) {
    case system: return L::automatic();
    case en: return QStringLiteral("English");
    case it: return QStringLiteral("Italiano");
    case es: return QStringLiteral(u"Español");
    case fr: return QStringLiteral(u"Français");
    case de: return QStringLiteral("Deutsch");
    case zh: return QStringLiteral(u"中文");
    case ja: return QStringLiteral(u"日本語");
    }
    return {};
}

QString AppLanguage::overrideCode() const
{
    switch (m_value) {
    case system: return {};
    // The raw value stays "zh"; only the override names the script, so the locale built from it is
    // Simplified Chinese.
    case zh: return QStringLiteral("zh-Hans");
    default: return rawValue();
    }
}

QString AppLanguage::menuTitle() const
{
    return flag() + QStringLiteral("  ") + nativeName();
}

AppLanguage AppLanguage::fromLanguageList(const QStringList &languages)
{
    for (const QString &entry : languages) {
        // Locale names need no parsing: "de_DE.UTF-8" gives "de", while "C" matches nothing. With
        // "pt_BR" then "fr_FR" the second entry wins and the result is fr.
        const QStringView prefix = QStringView(entry).left(2);
        for (AppLanguage language : interfaceLanguages()) {
            if (prefix == language.rawValue())
                return language;
        }
    }
    return en;
}

QStringList AppLanguage::systemLanguageList()
{
    // gettext's order: LANGUAGE is a priority list; the locale variables name one locale.
    const QString priority = qEnvironmentVariable("LANGUAGE");
    if (!priority.isEmpty())
        return priority.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    // The first variable with text decides alone, even if its language is not offered: LC_ALL=C
    // beside LANG=de_DE.UTF-8 gives the list "C", and so English.
    for (const char *name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const QString locale = qEnvironmentVariable(name);
        if (!locale.isEmpty())
            return {locale};
    }
    return {};
}

AppLanguage AppLanguage::fromSystem()
{
    return fromLanguageList(systemLanguageList());
}

AppLanguage AppLanguage::storedChoice()
{
    const std::optional<QString> stored = Preferences::stored(PreferenceKeys::appLanguage);
    if (!stored)
        return system;
    return fromRawValue(*stored).value_or(system);
}

void AppLanguage::applyToFrameworks(AppLanguage language)
{
    const QString code = language.overrideCode();
    // Written only when it differs: every start comes here, and a write rewrites the file.
    const std::optional<QStringList> stored = Preferences::stored(PreferenceKeys::appleLanguages);
    if (code.isEmpty()) {
        if (stored)
            Preferences::remove(PreferenceKeys::appleLanguages);
    } else if (stored != QStringList{code}) {
        // An absent preference also compares unequal to the list, so it is written the first time
        // too.
        Preferences::set(PreferenceKeys::appleLanguages, QStringList{code});
    }
    // Runs even when the preference was already right, because the translator and the default
    // locale last only as long as the process.
    FrameworkTranslations::apply(code);
}
