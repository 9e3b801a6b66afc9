/*
 * Checks the wording that the L functions return in each interface language, partly against exact
 * texts and partly through rules that a translation must keep. The language set with
 * L::setLanguage is shared state, so a test sets it first and only then asks for a text; cleanup()
 * puts it back to system afterwards. The data functions register one row per language and case,
 * and Qt Test runs the matching test once for each row. Two tables at the top feed these tests:
 * one holds calls with sample arguments, the other plain function pointers.
 */
#include "l10n/L10n.h"
#include "support/ScratchSettings.h"

#include <QLocale>
#include <QtTest>
#include <functional>

namespace {
// The no-break space looks like an ordinary one in source, so the French texts splice it in by
// name. The comparisons are exact, and an ordinary space in its place would fail.
const QString nb = QString(QChar(0x00A0));

using Entry = std::function<QString()>;

// The entries whose seven texts are fixed, with sample arguments.
const QMap<QString, Entry> &fixedEntries()
{
    // The lambdas put off the call until a test runs, so the text is built in the language set at
    // that moment and not when the map is filled. Each key must match the entry name given to
    // addRows(), because fixedTexts() looks the call up by that name.
    static const QMap<QString, Entry> entries{
        {u"itemNotFound"_qs, [] { return L::itemNotFound(u"Notes"_qs); }},
        {u"latestVersionMessage"_qs, [] { return L::latestVersionMessage(u"2.1.0"_qs); }},
        {u"version"_qs, [] { return L::version(u"2.1.0"_qs, u"57"_qs); }},
        {u"addToGroup"_qs, [] { return L::addToGroup(u"Work"_qs); }},
        {u"addTo"_qs, [] { return L::addTo(u"Apps"_qs); }},
        {u"listColor"_qs, [] { return L::listColor(u"Teal"_qs); }},
        {u"maxLists"_qs, [] { return L::maxLists(8); }},
        {u"ringFull"_qs, [] { return L::ringFull(24); }},
        {u"restoreItems"_qs, [] { return L::restoreItems(12); }},
        {u"saved"_qs, [] { return L::saved(); }},
        {u"shortcutInUse"_qs, [] { return L::shortcutInUse(); }},
        {u"automatic"_qs, [] { return L::automatic(); }},
        {u"appearanceAuto"_qs, [] { return L::appearanceAuto(); }},
    };
    return entries;
}

// Every plain entry, for the checks that hold across the whole catalog.
const QList<QPair<const char *, QString (*)()>> &plainEntries()
{
    // Holds pointers, not texts, so the same entry can be read again after each language switch.
    // The string beside each pointer is only a label for failure messages. A new entry without
    // arguments gets the catalog-wide checks only once it is listed here.
    static const QList<QPair<const char *, QString (*)()>> entries{
        {"automatic", &L::automatic}, {"chooseLanguage", &L::chooseLanguage},
        {"continueLabel", &L::continueLabel}, {"languageLabel", &L::languageLabel},
        {"appearanceLabel", &L::appearanceLabel}, {"appearanceAuto", &L::appearanceAuto},
        {"appearanceLight", &L::appearanceLight}, {"appearanceDark", &L::appearanceDark},
        {"cancel", &L::cancel}, {"add", &L::add}, {"name", &L::name}, {"remove", &L::remove},
        {"settings", &L::settings}, {"itemNotFoundMessage", &L::itemNotFoundMessage},
        {"locateEllipsis", &L::locateEllipsis}, {"saveFailed", &L::saveFailed},
        {"listFolders", &L::listFolders}, {"folderDocuments", &L::folderDocuments},
        {"folderMusic", &L::folderMusic}, {"folderMovies", &L::folderMovies},
        {"aboutWrenhollow", &L::aboutWrenhollow}, {"checkForUpdates", &L::checkForUpdates},
        {"sendFeedback", &L::sendFeedback},
        {"noMailProgram", &L::noMailProgram}, {"noMailProgramMessage", &L::noMailProgramMessage},
        {"copyAddress", &L::copyAddress}, {"quit", &L::quit}, {"upToDate", &L::upToDate},
        {"byTessaron", &L::byTessaron}, {"open", &L::open}, {"renameEllipsis", &L::renameEllipsis},
        {"groupColor", &L::groupColor}, {"folderColor", &L::folderColor}, {"moveTo", &L::moveTo},
        {"removeFromLauncher", &L::removeFromLauncher}, {"renameGroup", &L::renameGroup},
        {"themeColor", &L::themeColor}, {"defaultColor", &L::defaultColor},
        {"colorEllipsis", &L::colorEllipsis}, {"nameNewGroup", &L::nameNewGroup},
        {"defaultGroupName", &L::defaultGroupName}, {"addAndManage", &L::addAndManage},
        {"back", &L::back}, {"emptyGroup", &L::emptyGroup}, {"deleteList", &L::deleteList},
        {"deleteListEmptyFirst", &L::deleteListEmptyFirst}, {"renameList", &L::renameList},
        {"kindFolder", &L::kindFolder}, {"kindFile", &L::kindFile}, {"kindLink", &L::kindLink},
        {"kindSub", &L::kindSub}, {"subListsCantBeNested", &L::subListsCantBeNested},
        {"closesColorPicker", &L::closesColorPicker}, {"opensColorPicker", &L::opensColorPicker},
        {"newList", &L::newList}, {"deleteCurrentList", &L::deleteCurrentList},
        {"emptyListBeforeDeleting", &L::emptyListBeforeDeleting}, {"nameOptional", &L::nameOptional},
        {"groupName", &L::groupName}, {"listName", &L::listName}, {"general", &L::general},
        {"showInMenuBar", &L::showInMenuBar}, {"hideDockIcon", &L::hideDockIcon},
        {"openAtLogin", &L::openAtLogin}, {"moveToApplications", &L::moveToApplications},
        {"hotCorner", &L::hotCorner}, {"cornerOff", &L::cornerOff}, {"cornerTopRight", &L::cornerTopRight},
        {"cornerTopLeft", &L::cornerTopLeft}, {"cornerBottomRight", &L::cornerBottomRight},
        {"cornerBottomLeft", &L::cornerBottomLeft}, {"shortcut", &L::shortcut},
        {"shortcutNone", &L::shortcutNone}, {"shortcutInUse", &L::shortcutInUse},
        {"launcherSounds", &L::launcherSounds}, {"launcherSize", &L::launcherSize},
        {"saveOrder", &L::saveOrder}, {"saved", &L::saved}, {"restore", &L::restore},
        {"noSavedOrder", &L::noSavedOrder}, {"backup", &L::backup},
        {"exportListsEllipsis", &L::exportListsEllipsis}, {"importListsEllipsis", &L::importListsEllipsis},
        {"exportPanelTitle", &L::exportPanelTitle}, {"importPanelTitle", &L::importPanelTitle},
        {"importPrompt", &L::importPrompt}, {"importLists", &L::importLists},
        {"importFailed", &L::importFailed}, {"importFailedMessage", &L::importFailedMessage},
        {"replaceAllLists", &L::replaceAllLists}, {"addToMyLists", &L::addToMyLists},
        {"exportFailed", &L::exportFailed}, {"listsSetAside", &L::listsSetAside},
        {"settingsNotSaved", &L::settingsNotSaved}, {"settingsSetAside", &L::settingsSetAside},
    };
    return entries;
}
} // namespace

// Each test sets the language it needs and does not rely on what an earlier test left behind.
// Tests with a _data twin get their arguments from its rows; the others loop over the languages
// themselves or pick a few.
class TestCatalog : public QObject
{
    Q_OBJECT
    ScratchSettings m_settings;

    // Adds one row per language for a single entry, pairing texts[i] with the language at the same
    // index. The texts must therefore follow the order of interfaceLanguages(): English, Italian,
    // Spanish, French, German, Chinese, Japanese. For "saved", index 1 pairs "Salvato!" with
    // Italian. The three columns must exist before the first call.
    void addRows(const QString &entry, const QStringList &texts)
    {
        const QList<AppLanguage> languages = AppLanguage::interfaceLanguages();
        // Stops a list with a text too few or too many before the loop indexes both lists
        // together. A failure here returns from addRows() only, not from the data function that
        // called it.
        QCOMPARE(texts.size(), languages.size());
        for (int i = 0; i < texts.size(); ++i) {
            // The language is stored as an int because its column is declared as int, and QFETCH
            // must ask for the declared type. The test casts it back to AppLanguage::Value.
            QTest::addRow("%s/%s", qPrintable(entry), qPrintable(languages[i].rawValue()))
                << entry << int(languages[i].value()) << texts[i];
        }
    }

private Q_SLOTS:
    // Qt Test calls this after each test and after each data row, also when a comparison has
    // failed and returned early. A language set by one row therefore does not leak into the next.
    void cleanup() { L::setLanguage(AppLanguage::system); }

    // Registers 13 entries in seven languages, 91 rows in all. The arguments inside the expected
    // texts, such as “Notes” or 2.1.0, must match those in fixedEntries(); change one and the
    // other has to follow.
    void fixedTexts_data()
    {
        QTest::addColumn<QString>("entry");
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("expected");
        // The quotation marks belong to the translation, not to the name: curly in English,
        // low-high in German, guillemets with no-break spaces in French and corner brackets in
        // Japanese.
        addRows(u"itemNotFound"_qs, {u"“Notes” can’t be found"_qs, u"Impossibile trovare “Notes”"_qs,
                                     u"No se encuentra “Notes”"_qs, u"«"_qs + nb + u"Notes"_qs + nb + u"» est introuvable"_qs,
                                     u"„Notes“ wurde nicht gefunden"_qs, u"找不到“Notes”"_qs, u"「Notes」が見つかりません"_qs});
        // The Italian text here has a straight apostrophe, while the Italian shortcutInUse text
        // below has curly ones. The comparison sees the difference, so take care when retyping
        // either.
        addRows(u"latestVersionMessage"_qs,
                {u"Wrenhollow 2.1.0 is the latest version."_qs, u"Wrenhollow 2.1.0 è l'ultima versione."_qs,
                 u"Wrenhollow 2.1.0 es la última versión."_qs, u"Wrenhollow 2.1.0 est la dernière version."_qs,
                 u"Wrenhollow 2.1.0 ist die neueste Version."_qs, u"Wrenhollow 2.1.0 是最新版本。"_qs,
                 u"Wrenhollow 2.1.0 は最新バージョンです。"_qs});
        addRows(u"version"_qs, {u"Version 2.1.0 (57)"_qs, u"Versione 2.1.0 (57)"_qs, u"Versión 2.1.0 (57)"_qs,
                                u"Version 2.1.0 (57)"_qs, u"Version 2.1.0 (57)"_qs, u"版本 2.1.0 (57)"_qs,
                                u"バージョン 2.1.0 (57)"_qs});
        addRows(u"addToGroup"_qs, {u"Add to group “Work”"_qs, u"Aggiungi al gruppo “Work”"_qs,
                                   u"Añadir al grupo “Work”"_qs, u"Ajouter au groupe «"_qs + nb + u"Work"_qs + nb + u"»"_qs,
                                   u"Zur Gruppe „Work“ hinzufügen"_qs, u"添加到群组“Work”"_qs, u"グループ「Work」に追加"_qs});
        addRows(u"addTo"_qs, {u"Add to “Apps”"_qs, u"Aggiungi a “Apps”"_qs, u"Añadir a “Apps”"_qs,
                              u"Ajouter à «"_qs + nb + u"Apps"_qs + nb + u"»"_qs, u"Zu „Apps“ hinzufügen"_qs,
                              u"添加到“Apps”"_qs, u"「Apps」に追加"_qs});
        // The separator changes with the language too: French puts a no-break space before the
        // colon, and Chinese and Japanese use the full-width colon with no space after it.
        addRows(u"listColor"_qs, {u"List color: Teal"_qs, u"Colore lista: Teal"_qs, u"Color de la lista: Teal"_qs,
                                  u"Couleur de la liste"_qs + nb + u": Teal"_qs, u"Listenfarbe: Teal"_qs,
                                  u"列表颜色：Teal"_qs, u"リストの色：Teal"_qs});
        // The number moves within the sentence: it comes first in French, last in English before
        // the noun, and in the middle in Chinese. A translation must place the number itself and
        // cannot be glued on after a fixed prefix.
        addRows(u"maxLists"_qs, {u"Maximum of 8 lists"_qs, u"Massimo 8 liste"_qs, u"Máximo 8 listas"_qs,
                                 u"8 listes au maximum"_qs, u"Höchstens 8 Listen"_qs, u"最多 8 个列表"_qs,
                                 u"リストは最大 8 個"_qs});
        addRows(u"ringFull"_qs, {u"24 icons: the ring is full. Create a new group."_qs,
                                 u"24 icone: l'anello è pieno. Crea un nuovo gruppo."_qs,
                                 u"24 iconos: el anillo está lleno. Crea un grupo nuevo."_qs,
                                 u"24 icônes : l'anneau est plein. Créez un nouveau groupe."_qs,
                                 u"24 Symbole: Der Ring ist voll. Lege eine neue Gruppe an."_qs,
                                 u"已有 24 个图标：圆环已满，请新建一个群组。"_qs,
                                 u"アイコンが 24 個：リングがいっぱいです。新しいグループを作成してください。"_qs});
        addRows(u"restoreItems"_qs, {u"Restore (12 items)"_qs, u"Ripristina (12 elementi)"_qs,
                                     u"Restaurar (12 elementos)"_qs, u"Restaurer (12 éléments)"_qs,
                                     u"Wiederherstellen (12 Elemente)"_qs, u"恢复（12 个项目）"_qs, u"復元（12 項目）"_qs});
        addRows(u"saved"_qs, {u"Saved!"_qs, u"Salvato!"_qs, u"¡Guardado!"_qs, u"Enregistré"_qs + nb + u"!"_qs,
                              u"Gespeichert!"_qs, u"已保存！"_qs, u"保存しました！"_qs});
        addRows(u"shortcutInUse"_qs,
                {u"This shortcut is used by another app: choose another one."_qs,
                 u"Questa scorciatoia è usata da un’altra app: scegline un’altra."_qs,
                 u"Otra app usa este atajo: elige otro."_qs,
                 u"Ce raccourci est utilisé par une autre app"_qs + nb + u": choisissez-en un autre."_qs,
                 u"Dieser Kurzbefehl wird von einer anderen App verwendet: Wähle einen anderen."_qs,
                 u"此快捷键已被其他应用使用，请另选一个。"_qs,
                 u"このショートカットは他のアプリで使われています。別のものを選んでください。"_qs});
        // This entry and appearanceAuto below read the same in English, French, German and
        // Japanese but differ in Italian, Spanish and Chinese. For example, Spanish has
        // “Automático” here and “Automática” there, so the two cannot share one text.
        addRows(u"automatic"_qs, {u"Automatic (System)"_qs, u"Automatica (lingua di sistema)"_qs,
                                  u"Automático (sistema)"_qs, u"Automatique (système)"_qs, u"Automatisch (System)"_qs,
                                  u"自动（系统）"_qs, u"自動（システム）"_qs});
        addRows(u"appearanceAuto"_qs, {u"Automatic (System)"_qs, u"Automatico (sistema)"_qs,
                                       u"Automática (sistema)"_qs, u"Automatique (système)"_qs,
                                       u"Automatisch (System)"_qs, u"自动（跟随系统）"_qs, u"自動（システム）"_qs});
    }
    // Sets the language of the row, looks up the stored call by name and compares its result
    // character by character with the expected text.
    void fixedTexts()
    {
        QFETCH(QString, entry);
        QFETCH(int, language);
        QFETCH(QString, expected);
        L::setLanguage(AppLanguage::Value(language));
        // value() returns an empty function for an unknown key, and calling that throws
        // std::bad_function_call. A name used in fixedTexts_data() must therefore also be in
        // fixedEntries().
        QCOMPARE(fixedEntries().value(entry)(), expected);
    }

    // The save failure names the free space on the computer, in every language.
    void saveFailedMessageKeepsDetail()
    {
        L::setLanguage(AppLanguage::en);
        QCOMPARE(L::saveFailedMessage(u"No space left on device"_qs),
                 u"Recent changes may be lost when you quit. Check the free space on your computer. (No space left on device)"_qs);
        // Chinese expects full-width brackets around the detail, where English and German have
        // ordinary ones with a space before them.
        L::setLanguage(AppLanguage::zh);
        QCOMPARE(L::saveFailedMessage(u"x"_qs), u"退出时最近的更改可能会丢失。请检查电脑的可用空间。（x）"_qs);
        L::setLanguage(AppLanguage::de);
        // Only the ending is checked for German, so the sentence before it can be reworded as long
        // as the detail stays last, in brackets.
        QVERIFY(L::saveFailedMessage(u"x"_qs).endsWith(u" (x)"_qs));
    }

    // The alerts that carry a reason or a place keep it whole, in every language.
    void detailsAreKeptInEveryLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("message");
        // Walks the enum by number from en to ja, so each value in between becomes a language with
        // eight rows. A language placed outside that range would get none.
        for (int language = AppLanguage::en; language <= AppLanguage::ja; ++language) {
            const QByteArray name = AppLanguage(AppLanguage::Value(language)).rawValue().toUtf8();
            // The last number of each row is an index into the messages array of the test below.
            // The order here and there must stay the same, or a row would check a different
            // message from the one it names.
            QTest::newRow(name + " export failed") << language << 0;
            QTest::newRow(name + " lists set aside") << language << 1;
            QTest::newRow(name + " not a regular file") << language << 2;
            QTest::newRow(name + " settings not saved") << language << 3;
            QTest::newRow(name + " settings left as they are") << language << 4;
            QTest::newRow(name + " settings set aside") << language << 5;
            QTest::newRow(name + " save failed") << language << 6;
            QTest::newRow(name + " lists set aside, earlier format") << language << 7;
        }
    }
    // Builds the same message twice, in English and in the language of the row. The English text
    // serves as the reference for telling whether a translation exists.
    void detailsAreKeptInEveryLanguage()
    {
        QFETCH(int, language);
        QFETCH(int, message);
        // A long path with slashes, hyphens and dots, so a message that shortened or reformatted
        // its argument would no longer contain it.
        const QString detail = u"/home/ann/.local/share/Wrenhollow/lists-corrupt-20260101-120000.json"_qs;
        const std::function<QString(const QString &)> messages[] = {
            &L::exportFailedMessage,     &L::listsSetAsideMessage,  &L::notARegularFile,
            &L::settingsNotSavedMessage, &L::settingsLeftAsTheyAre, &L::settingsSetAsideMessage,
            &L::saveFailedCauseMessage,  &L::listsSetAsideMigratedMessage};
        L::setLanguage(AppLanguage::en);
        // The reference has to be read before the next language switch, since the function answers
        // in whatever language is current at the call.
        const QString english = messages[message](detail);
        L::setLanguage(AppLanguage::Value(language));
        const QString text = messages[message](detail);
        QVERIFY2(text.contains(detail), qPrintable(text));
        // The sample path contains no %1, so finding one here means that a placeholder in the
        // message was left unfilled.
        QVERIFY(!text.contains(u"%1"_qs));
        // English is left out because it would be compared with itself. In the other languages, a
        // text equal to the English one means it was not translated.
        if (language != AppLanguage::en)
            QVERIFY2(text != english, qPrintable(text));
    }

    // Each row gives the number of lists in the file, the number already there, the maximum and
    // the free room, then the full text. Room is passed in and not worked out by the test; in
    // these rows it equals max minus have, so 8 - 7 gives 1. The rows vary singular and plural,
    // and room above zero against none.
    void importChoice_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<int>("incoming");
        QTest::addColumn<int>("have");
        QTest::addColumn<int>("max");
        QTest::addColumn<int>("room");
        QTest::addColumn<QString>("expected");
        // A plain int, because streaming the enumerator itself would store another type than the
        // column declares. The rows for other languages use int(...) for the same reason.
        const int en = AppLanguage::en;
        QTest::newRow("one list, no room")
            << en << 1 << 8 << 8 << 0
            << u"The file contains 1 list. You currently have 8 (max 8).\n\n“Replace” overwrites your current lists. “Add” won't work: no free slots."_qs;
        // Only a count of exactly 1 takes “list”; zero reads “0 lists”.
        QTest::newRow("zero lists take the plural")
            << en << 0 << 2 << 8 << 6
            << u"The file contains 0 lists. You currently have 2 (max 8).\n\n“Replace” overwrites your current lists. “Add” appends the imported ones (up to 6 more)."_qs;
        // Three lists arrive but just one fits, and the text still offers “Add”, limited to “up to
        // 1 more”. The incoming count does not decide between the two endings, the room does.
        QTest::newRow("room of one")
            << en << 3 << 7 << 8 << 1
            << u"The file contains 3 lists. You currently have 7 (max 8).\n\n“Replace” overwrites your current lists. “Add” appends the imported ones (up to 1 more)."_qs;
        // Having 9 lists with a maximum of 8 leaves a room of -1. It must read like a room of 0,
        // without the negative number showing up in the text.
        QTest::newRow("negative room")
            << en << 2 << 9 << 8 << -1
            << u"The file contains 2 lists. You currently have 9 (max 8).\n\n“Replace” overwrites your current lists. “Add” won't work: no free slots."_qs;
        QTest::newRow("italian singular")
            << int(AppLanguage::it) << 1 << 3 << 8 << 5
            << u"Il file contiene 1 lista. Ora ne hai 3 (massimo 8).\n\n“Sostituisci” sovrascrive le liste attuali. “Aggiungi” accoda quelle importate (fino a 5 in più)."_qs;
        QTest::newRow("spanish no room")
            << int(AppLanguage::es) << 4 << 8 << 8 << 0
            << u"El archivo contiene 4 listas. Ahora tienes 8 (máximo 8).\n\n“Reemplazar” sobrescribe tus listas actuales. “Añadir” no funcionará: no hay huecos libres."_qs;
        QTest::newRow("french add")
            << int(AppLanguage::fr) << 2 << 1 << 8 << 7
            << u"Le fichier contient 2 listes. Vous en avez actuellement 1 (8 au maximum).\n\n«"_qs + nb
                   + u"Remplacer"_qs + nb + u"» écrase vos listes actuelles. «"_qs + nb + u"Ajouter"_qs + nb
                   + u"» ajoute les listes importées (jusqu’à 7 de plus)."_qs;
        // Covers the singular “1 liste” and the ending without room together. No-break spaces are
        // expected inside both pairs of guillemets and before the last colon.
        QTest::newRow("french no room")
            << int(AppLanguage::fr) << 1 << 8 << 8 << 0
            << u"Le fichier contient 1 liste. Vous en avez actuellement 8 (8 au maximum).\n\n«"_qs + nb
                   + u"Remplacer"_qs + nb + u"» écrase vos listes actuelles. «"_qs + nb + u"Ajouter"_qs + nb
                   + u"» est impossible"_qs + nb + u": aucune place libre."_qs;
        QTest::newRow("german singular")
            << int(AppLanguage::de) << 1 << 2 << 8 << 6
            << u"Die Datei enthält 1 Liste. Du hast derzeit 2 (höchstens 8).\n\n„Ersetzen“ überschreibt deine aktuellen Listen. „Hinzufügen“ hängt die importierten an (bis zu 6 weitere)."_qs;
        QTest::newRow("german no room")
            << int(AppLanguage::de) << 5 << 8 << 8 << 0
            << u"Die Datei enthält 5 Listen. Du hast derzeit 8 (höchstens 8).\n\n„Ersetzen“ überschreibt deine aktuellen Listen. „Hinzufügen“ geht nicht: kein Platz frei."_qs;
        // The sentences about replacing and adding are joined by an ordinary space even after the
        // full-width stop. The Japanese rows expect the same.
        QTest::newRow("chinese, ordinary space between notes")
            << int(AppLanguage::zh) << 1 << 3 << 8 << 5
            << u"文件包含 1 个列表。你目前有 3 个（最多 8 个）。\n\n“替换”会覆盖你当前的列表。 “添加”会追加导入的列表（最多再加 5 个）。"_qs;
        QTest::newRow("chinese no room")
            << int(AppLanguage::zh) << 2 << 8 << 8 << 0
            << u"文件包含 2 个列表。你目前有 8 个（最多 8 个）。\n\n“替换”会覆盖你当前的列表。 无法“添加”：没有空位。"_qs;
        QTest::newRow("japanese")
            << int(AppLanguage::ja) << 2 << 3 << 8 << 5
            << u"ファイルには 2 個のリストがあります。現在 3 個あります（最大 8 個）。\n\n「置き換える」を選ぶと現在のリストが上書きされます。 「追加」を選ぶと読み込んだリストが追加されます（あと 5 個まで）。"_qs;
        // The reason comes before the quoted “Add” word here, whereas the row above starts its
        // last sentence with that word. The two endings are separate sentences, not one with a
        // changed tail.
        QTest::newRow("japanese no room")
            << int(AppLanguage::ja) << 1 << 8 << 8 << 0
            << u"ファイルには 1 個のリストがあります。現在 8 個あります（最大 8 個）。\n\n「置き換える」を選ぶと現在のリストが上書きされます。 空きがないため「追加」はできません。"_qs;
    }
    void importChoice()
    {
        QFETCH(int, language);
        QFETCH(int, incoming);
        QFETCH(int, have);
        QFETCH(int, max);
        QFETCH(int, room);
        QFETCH(QString, expected);
        L::setLanguage(AppLanguage::Value(language));
        QCOMPARE(L::importChoice(incoming, have, max, room), expected);
    }

    // Numbers are plain digits whatever the locale: no grouping, a leading minus.
    void numbersArePlainDigits()
    {
        // German groups thousands with a dot, so a number formatted through the default locale
        // would come out as 12.345. Expecting 12345 shows that the locale has no influence.
        QLocale::setDefault(QLocale(QLocale::German));
        L::setLanguage(AppLanguage::de);
        QCOMPARE(L::restoreItems(12345), u"Wiederherstellen (12345 Elemente)"_qs);
        L::setLanguage(AppLanguage::en);
        QCOMPARE(L::maxLists(-3), u"Maximum of -3 lists"_qs);
        // This entry has no singular form: 1 still gives “1 items”, unlike importChoice(), which
        // does distinguish.
        QCOMPARE(L::restoreItems(1), u"Restore (1 items)"_qs);
        // The first 56 characters end just after “(m”, which takes in both thousands and leaves
        // the rest of the message out of this check.
        QCOMPARE(L::importChoice(1000, 1000, 8, -992).left(56), u"The file contains 1000 lists. You currently have 1000 (m"_qs);
        // The default locale holds for the whole process and cleanup() resets only the language,
        // so the C locale is put back here.
        QLocale::setDefault(QLocale::c());
    }

    // Inserted names are taken as they are, even when they look like placeholders or markup.
    void argumentsAreInsertedUnchanged()
    {
        L::setLanguage(AppLanguage::en);
        QCOMPARE(L::itemNotFound(u"100%1 & <b>%2</b>"_qs), u"“100%1 & <b>%2</b>” can’t be found"_qs);
        // Each argument looks like the other's placeholder. With a template such as “Version %1
        // (%2)”, chained arg() calls would first give “Version %2 (%2)” and then “Version %1
        // (%1)”. Both values have to be inserted in one pass.
        QCOMPARE(L::version(u"%2"_qs, u"%1"_qs), u"Version %2 (%1)"_qs);
        // A null name leaves an empty pair of quotation marks; the text around it stays as it is.
        QCOMPARE(L::addTo(QString()), u"Add to “”"_qs);
        L::setLanguage(AppLanguage::fr);
        QCOMPARE(L::listColor(u"%1"_qs), u"Couleur de la liste"_qs + nb + u": %1"_qs);
    }

    // Two separate entries must give the same word in each language, so a change to one
    // translation has to be made in the other as well.
    void groupKindAndDefaultGroupNameAgree()
    {
        for (AppLanguage language : AppLanguage::interfaceLanguages()) {
            L::setLanguage(language);
            QCOMPARE(L::kindSub(), L::defaultGroupName());
        }
    }

    // Exactly one line break and the pencil sign must survive translation. English is also
    // compared in full at the end; the other languages are free in their wording.
    void emptyGroupKeepsLineBreakAndPencil()
    {
        for (AppLanguage language : AppLanguage::interfaceLanguages()) {
            L::setLanguage(language);
            QCOMPARE(L::emptyGroup().count(u'\n'), 1);
            QVERIFY(L::emptyGroup().contains(u'✎'));
        }
        L::setLanguage(AppLanguage::en);
        QCOMPARE(L::emptyGroup(), u"Empty group\nAdd items with the ✎ button"_qs);
    }

    // Across the whole catalog: a text in every language, the ellipsis kept, and no text that
    // speaks of another platform's places.
    void everyEntryInEveryLanguage()
    {
        for (const auto &[name, entry] : plainEntries()) {
            // The inner loop leaves the last language active, so English has to be set again for
            // each entry before its text is taken as the reference.
            L::setLanguage(AppLanguage::en);
            const QString english = entry();
            const bool ellipsis = english.endsWith(u'…');
            for (AppLanguage language : AppLanguage::interfaceLanguages()) {
                L::setLanguage(language);
                const QString text = entry();
                // Joins the entry and the language into one label, since this single test runs
                // through the whole table and a failure would otherwise not say where it happened.
                const QByteArray where = QByteArray(name) + '/' + language.rawValue().toUtf8();
                QVERIFY2(!text.trimmed().isEmpty(), where);
                // Works in both directions: a translation must end in the ellipsis when English
                // does, and must not when English does not. The next check also rejects three
                // separate dots in its place.
                QVERIFY2(text.endsWith(u'…') == ellipsis, where);
                QVERIFY2(!text.endsWith(u"..."_qs), where);
                // The search is case-sensitive and also matches inside longer words, so a text
                // with any word containing “Mac” fails too. Only the texts are searched, not the
                // entry names.
                for (const QString &word : {u"Mac"_qs, u"Dock"_qs, u"/Applications"_qs})
                    QVERIFY2(!text.contains(word), where + " names " + word.toUtf8());
            }
        }
    }

    // With no supported language in the session, the automatic choice reads English.
    void unsupportedSessionReadsEnglish()
    {
        // Neither Portuguese nor Korean is among the interface languages. The object is a named
        // local, so it lives until the end of the test, through each switch back to system.
        LanguageEnvironment env("pt_BR:ko_KR", {}, {}, "pt_BR.UTF-8");
        L::setLanguage(AppLanguage::system);
        for (const auto &[name, entry] : plainEntries()) {
            const QString automatic = entry();
            L::setLanguage(AppLanguage::en);
            QCOMPARE(automatic, entry());
            // Without this switch back, the next round would read its “automatic” text in English
            // by explicit choice, and the comparison would prove nothing.
            L::setLanguage(AppLanguage::system);
        }
        // The loop ends with system active, so this too is the automatic choice, now for a text
        // with arguments. The first 25 characters are exactly the first sentence.
        QCOMPARE(L::importChoice(1, 8, 8, 0).left(25), u"The file contains 1 list."_qs);
    }
};

// These tests only handle strings, so a main without a GUI application is enough. The .moc include
// after it is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestCatalog)
#include "tst_catalog.moc"
