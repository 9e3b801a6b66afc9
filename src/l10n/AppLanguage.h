#pragma once

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>
#include <QStringView>
#include <optional>

// An interface language, or the automatic choice (`system`) that follows the user's
// session languages. Used like an enumeration (AppLanguage::de, switch, ==); its raw value
// is the case name, which is also how the choice is stored under "appLanguage".
class AppLanguage
{
public:
    // Declaration order is the order of every language picker.
    enum Value { system, en, it, es, fr, de, zh, ja };

    constexpr AppLanguage(Value value = system) : m_value(value) {}
    constexpr operator Value() const { return m_value; }
    constexpr Value value() const { return m_value; }

    QString rawValue() const;
    // Exact match against the eight raw texts, letter case included.
    static std::optional<AppLanguage> fromRawValue(QStringView raw);
    // All eight, `system` first.
    static const QList<AppLanguage> &allCases();
    // The seven real languages, in picker order.
    static const QList<AppLanguage> &interfaceLanguages();

    // Flag emoji (a globe for `system`) and the language's own name for itself.
    QString flag() const;
    QString nativeName() const;
    // The code written to the "AppleLanguages" override; empty for `system`.
    QString overrideCode() const;
    // Flag, two spaces, native name; `system` shows the catalog's "Automatic" text.
    QString menuTitle() const;

    // The language the automatic choice stands for right now; never `system`. Read afresh
    // from the session's language list on every call.
    static AppLanguage fromSystem();
    // Same rule on a given list: the first entry whose first two characters are one of the
    // seven codes (exact, letter case included) wins; an empty or unmatched list gives `en`.
    static AppLanguage fromLanguageList(const QStringList &languages);
    // The session's language list: LANGUAGE (colon-separated) when set and not empty,
    // else the first set one of LC_ALL, LC_MESSAGES and LANG.
    static QStringList systemLanguageList();

    // The choice stored under "appLanguage"; `system` when absent or not a raw text.
    static AppLanguage storedChoice();

    // Sets the override for what the platform draws: the "AppleLanguages" preference, Qt's
    // own translations and the default locale. `system` removes the override.
    static void applyToFrameworks(AppLanguage language);

private:
    Value m_value;
};

inline size_t qHash(AppLanguage language, size_t seed = 0)
{
    return ::qHash(int(language.value()), seed);
}

Q_DECLARE_METATYPE(AppLanguage)
