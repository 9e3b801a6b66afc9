/*
 * Keeps the interface language chosen for this run and builds the two texts that need more than a
 * single lookup. The getters and both setters work on one function-local value, seeded from the
 * preferences. Each setter stores the new value before it signals, so a listener that asks for a
 * text again already gets the new wording. The colour lookup and the import message pick their
 * wording at call time and keep no language of their own.
 */
#include "l10n/L10n.h"

#include "l10n/Translations.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <array>
#include <utility>

namespace {
// Hands out a reference, so the setters assign to the very object the getters read; a returned
// copy would swallow their writes.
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
    // Has to come before the assignment, after which both sides would be equal and no signal would
    // go out.
    const bool changed = language != currentLanguage();
    currentLanguage() = language;
    if (changed)
        Q_EMIT notifier()->languageChanged(language);
}

void L::applyChoice(AppLanguage language)
{
    // On a first call this also loads the stored choice, so it must run before the preference is
    // written; otherwise the new value would be compared with itself.
    const bool changed = language != currentLanguage();
    currentLanguage() = language;
    // Runs even for an unchanged choice, so picking the current language again still rewrites the
    // preference and reapplies the override.
    Preferences::set(PreferenceKeys::appLanguage, language.rawValue());
    AppLanguage::applyToFrameworks(language);
    // The signal carries the choice, which may be `system`; a listener that needs a concrete
    // language asks effectiveLanguage().
    if (changed)
        Q_EMIT notifier()->languageChanged(language);
}

AppLanguage L::effectiveLanguage()
{
    // The automatic choice is resolved on each call and not written back, so language() goes on
    // reporting `system`.
    const AppLanguage chosen = currentLanguage();
    return chosen == AppLanguage::system ? AppLanguage::fromSystem() : chosen;
}

// Built on the first call and owned here: callers connect to it and must not delete it.
LanguageNotifier *L::notifier()
{
    static LanguageNotifier instance;
    return &instance;
}

QString L::colorName(const QString &englishName)
{
    // Keys match exactly, case included: in German "Teal" gives "Blaugrün", while "teal" comes
    // back as passed. The 11 has to grow with the table.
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

QString L::importChoice(int incoming, int have, int max, int room)
{
    const Translations oneList{
        .en = u"The file contains %1 list. You currently have %2 (max %3).",
        .it = u"Il file contiene %1 lista. Ora ne hai %2 (massimo %3).",
        .es = u"El archivo contiene %1 lista. Ahora tienes %2 (máximo %3).",
        .fr = u"Le fichier contient %1 liste. Vous en avez actuellement %2 (%3 au maximum).",
        .de = u"Die Datei enthält %1 Liste. Du hast derzeit %2 (höchstens %3).",
        .zh = u"文件包含 %1 个列表。你目前有 %2 个（最多 %3 个）。",
        .ja = u"ファイルには %1 個のリストがあります。現在 %2 個あります（最大 %3 個）。"};
    const Translations manyLists{
        .en = u"The file contains %1 lists. You currently have %2 (max %3).",
        .it = u"Il file contiene %1 liste. Ora ne hai %2 (massimo %3).",
        .es = u"El archivo contiene %1 listas. Ahora tienes %2 (máximo %3).",
        .fr = u"Le fichier contient %1 listes. Vous en avez actuellement %2 (%3 au maximum).",
        .de = u"Die Datei enthält %1 Listen. Du hast derzeit %2 (höchstens %3).",
        .zh = u"文件包含 %1 个列表。你目前有 %2 个（最多 %3 个）。",
        .ja = u"ファイルには %1 個のリストがあります。現在 %2 個あります（最大 %3 個）。"};
    // The quoted verb is the one in replaceAllLists, and that of addNote the one in addToMyLists;
    // change them together.
    const Translations replaceNote{
        .en = u"“Replace” overwrites your current lists.",
        .it = u"“Sostituisci” sovrascrive le liste attuali.",
        .es = u"“Reemplazar” sobrescribe tus listas actuales.",
        .fr = u"«\u00A0Remplacer\u00A0» écrase vos listes actuelles.",
        .de = u"„Ersetzen“ überschreibt deine aktuellen Listen.",
        .zh = u"“替换”会覆盖你当前的列表。",
        .ja = u"「置き換える」を選ぶと現在のリストが上書きされます。"};
    const Translations addNote{
        .en = u"“Add” appends the imported ones (up to %1 more).",
        .it = u"“Aggiungi” accoda quelle importate (fino a %1 in più).",
        .es = u"“Añadir” agrega las importadas (hasta %1 más).",
        .fr = u"«\u00A0Ajouter\u00A0» ajoute les listes importées (jusqu’à %1 de plus).",
        .de = u"„Hinzufügen“ hängt die importierten an (bis zu %1 weitere).",
        .zh = u"“添加”会追加导入的列表（最多再加 %1 个）。",
        .ja = u"「追加」を選ぶと読み込んだリストが追加されます（あと %1 個まで）。"};
    const Translations noRoomNote{
        .en = u"“Add” won't work: no free slots.",
        .it = u"“Aggiungi” non è possibile: non ci sono posti liberi.",
        .es = u"“Añadir” no funcionará: no hay huecos libres.",
        .fr = u"«\u00A0Ajouter\u00A0» est impossible\u00A0: aucune place libre.",
        .de = u"„Hinzufügen“ geht nicht: kein Platz frei.",
        .zh = u"无法“添加”：没有空位。",
        .ja = u"空きがないため「追加」はできません。"};

    // Only 1 takes the singular. One arg() call fills all three markers: 3, 5 and 8 give "The file
    // contains 3 lists. You currently have 5 (max 8)."
    const QString count = (incoming == 1 ? oneList : manyLists)
                              .current()
                              .arg(QString::number(incoming), QString::number(have), QString::number(max));
    // `room` is used as given, not worked out from `max` and `have`: 3 yields "up to 3 more", 0 or
    // less the note without a number.
    const QString addOrNot = room >= 1 ? addNote.current().arg(QString::number(room)) : noRoomNote.current();
    return count + QStringLiteral("\n\n") + replaceNote.current() + QLatin1Char(' ') + addOrNot;
}
