#include "l10n/L10n.h"

#include "l10n/Translations.h"
#include "model/Preferences.h"

#include <array>
#include <utility>

namespace {
AppLanguage &currentLanguage()
{
    // Created on the first read, from the stored choice.
    static AppLanguage language = AppLanguage::storedChoice();
    return language;
}
} // namespace

AppLanguage L::language() { return currentLanguage(); }

void L::setLanguage(AppLanguage language)
{
    const bool changed = language != currentLanguage();
    currentLanguage() = language;
    if (changed)
        Q_EMIT notifier()->languageChanged(language);
}

void L::applyChoice(AppLanguage language)
{
    const bool changed = language != currentLanguage();
    currentLanguage() = language;
    Preferences::setString(QStringLiteral("appLanguage"), language.rawValue());
    AppLanguage::applyToFrameworks(language);
    if (changed)
        Q_EMIT notifier()->languageChanged(language);
}

AppLanguage L::effectiveLanguage()
{
    const AppLanguage chosen = currentLanguage();
    return chosen == AppLanguage::system ? AppLanguage::fromSystem() : chosen;
}

LanguageNotifier *L::notifier()
{
    static LanguageNotifier instance;
    return &instance;
}

QString L::colorName(const QString &englishName)
{
    static const std::array<std::pair<const char16_t *, Translations>, 11> names{{
        {u"Blue", {.en = u"Blue", .it = u"Blu", .es = u"Azul", .fr = u"Bleu", .de = u"Blau", .zh = u"蓝色", .ja = u"ブルー"}},
        {u"Purple", {.en = u"Purple", .it = u"Viola", .es = u"Morado", .fr = u"Violet", .de = u"Lila", .zh = u"紫色", .ja = u"パープル"}},
        {u"Green", {.en = u"Green", .it = u"Verde", .es = u"Verde", .fr = u"Vert", .de = u"Grün", .zh = u"绿色", .ja = u"グリーン"}},
        {u"Orange", {.en = u"Orange", .it = u"Arancione", .es = u"Naranja", .fr = u"Orange", .de = u"Orange", .zh = u"橙色", .ja = u"オレンジ"}},
        {u"Red", {.en = u"Red", .it = u"Rosso", .es = u"Rojo", .fr = u"Rouge", .de = u"Rot", .zh = u"红色", .ja = u"レッド"}},
        {u"Teal", {.en = u"Teal", .it = u"Verde acqua", .es = u"Verde azulado", .fr = u"Bleu sarcelle", .de = u"Blaugrün", .zh = u"蓝绿色", .ja = u"ティール"}},
        {u"Cyan", {.en = u"Cyan", .it = u"Ciano", .es = u"Cian", .fr = u"Cyan", .de = u"Cyan", .zh = u"青色", .ja = u"シアン"}},
        {u"Yellow", {.en = u"Yellow", .it = u"Giallo", .es = u"Amarillo", .fr = u"Jaune", .de = u"Gelb", .zh = u"黄色", .ja = u"イエロー"}},
        {u"Pink", {.en = u"Pink", .it = u"Rosa", .es = u"Rosa", .fr = u"Rose", .de = u"Rosa", .zh = u"粉色", .ja = u"ピンク"}},
        {u"Silver", {.en = u"Silver", .it = u"Argento", .es = u"Plata", .fr = u"Argent", .de = u"Silber", .zh = u"银色", .ja = u"シルバー"}},
        {u"Grey", {.en = u"Grey", .it = u"Grigio", .es = u"Gris", .fr = u"Gris", .de = u"Grau", .zh = u"灰色", .ja = u"グレー"}},
    }};
    for (const auto &[key, translations] : names) {
        if (englishName == QStringView(key))
            return translations.current();
    }
    return englishName;
}

QString L::automatic()
{
    return Translations{.en = u"Automatic (System)", .it = u"Automatica (lingua di sistema)",
                        .es = u"Automático (sistema)", .fr = u"Automatique (système)",
                        .de = u"Automatisch (System)", .zh = u"自动（系统）", .ja = u"自動（システム）"}
        .current();
}

QString L::chooseLanguage()
{
    return Translations{.en = u"Choose your language", .it = u"Scegli la tua lingua",
                        .es = u"Elige tu idioma", .fr = u"Choisissez votre langue",
                        .de = u"Wähle deine Sprache", .zh = u"选择你的语言", .ja = u"言語を選択してください"}
        .current();
}

QString L::continueLabel()
{
    return Translations{.en = u"Continue", .it = u"Continua", .es = u"Continuar", .fr = u"Continuer",
                        .de = u"Weiter", .zh = u"继续", .ja = u"続ける"}
        .current();
}

QString L::languageLabel()
{
    return Translations{.en = u"Language", .it = u"Lingua", .es = u"Idioma", .fr = u"Langue",
                        .de = u"Sprache", .zh = u"语言", .ja = u"言語"}
        .current();
}
