/*
 * Supplies the fixed wordings of the interface, one function per text. A call builds a
 * Translations value with the seven wordings, lets current() pick one and returns it as a QString;
 * entries that take a name, path, number or reason fill the %1 and %2 markers after the pick, so
 * each wording can place them where its grammar wants. The functions keep no state and can be
 * called in any order. A caller that holds on to a returned string keeps the old language and has
 * to ask again after a language change.
 */
#include "l10n/L10n.h"

#include "l10n/Translations.h"

// The catalog's texts. Each entry names all seven languages; a missing one does not compile.

// Language and first start

QString L::automatic()
{
    // The temporary lives until the end of the whole return expression, so current() can be called
    // on it directly. The Italian and Spanish forms differ from those of appearanceAuto, which is
    // why the two entries cannot be merged.
    return Translations{
        .en = u"Automatic (System)",
        .it = u"Automatica (lingua di sistema)",
        .es = u"Automático (sistema)",
        .fr = u"Automatique (système)",
        .de = u"Automatisch (System)",
        .zh = u"自动（系统）",
        .ja = u"自動（システム）"
    }.current();
}

// Follows the effective language like any other entry: while the choice is automatic, the question
// appears in the session's language.
QString L::chooseLanguage()
{
    return Translations{
        .en = u"Choose your language",
        .it = u"Scegli la tua lingua",
        .es = u"Elige tu idioma",
        .fr = u"Choisissez votre langue",
        .de = u"Wähle deine Sprache",
        .zh = u"选择你的语言",
        .ja = u"言語を選択してください"
    }.current();
}

// `continue` is a C++ keyword and could not serve as the function's name, so the entry carries a
// suffix.
QString L::continueLabel()
{
    return Translations{
        .en = u"Continue",
        .it = u"Continua",
        .es = u"Continuar",
        .fr = u"Continuer",
        .de = u"Weiter",
        .zh = u"继续",
        .ja = u"続ける"
    }.current();
}

// Names the setting itself; the wording for its automatic value is automatic().
QString L::languageLabel()
{
    return Translations{
        .en = u"Language",
        .it = u"Lingua",
        .es = u"Idioma",
        .fr = u"Langue",
        .de = u"Sprache",
        .zh = u"语言",
        .ja = u"言語"
    }.current();
}


// Appearance

QString L::appearanceLabel()
{
    // Names the setting whose three values are the next three entries. Its gender matters to them:
    // it is feminine in Spanish and masculine in Italian.
    return Translations{
        .en = u"Appearance",
        .it = u"Aspetto",
        .es = u"Apariencia",
        .fr = u"Apparence",
        .de = u"Erscheinungsbild",
        .zh = u"外观",
        .ja = u"外観"
    }.current();
}

// Reads the same as automatic() in English, French, German and Japanese, but not in the others:
// Italian has "Automatico" here and "Automatica" there, and Spanish has the two genders the other
// way round. Chinese differs in the part in brackets.
QString L::appearanceAuto()
{
    return Translations{
        .en = u"Automatic (System)",
        .it = u"Automatico (sistema)",
        .es = u"Automática (sistema)",
        .fr = u"Automatique (système)",
        .de = u"Automatisch (System)",
        .zh = u"自动（跟随系统）",
        .ja = u"自動（システム）"
    }.current();
}

// Means light as opposed to dark, not light in weight; a new wording has to keep that sense, as
// "Chiaro" and "Hell" do.
QString L::appearanceLight()
{
    return Translations{
        .en = u"Light",
        .it = u"Chiaro",
        .es = u"Claro",
        .fr = u"Clair",
        .de = u"Hell",
        .zh = u"浅色",
        .ja = u"ライト"
    }.current();
}

// The counterpart of appearanceLight; the two should stay a matching pair of adjectives in each
// language.
QString L::appearanceDark()
{
    return Translations{
        .en = u"Dark",
        .it = u"Scuro",
        .es = u"Oscuro",
        .fr = u"Sombre",
        .de = u"Dunkel",
        .zh = u"深色",
        .ja = u"ダーク"
    }.current();
}


// Common words

QString L::cancel()
{
    // Gives no hint of what is being cancelled, so it fits any dialog that can be left without
    // effect.
    return Translations{
        .en = u"Cancel",
        .it = u"Annulla",
        .es = u"Cancelar",
        .fr = u"Annuler",
        .de = u"Abbrechen",
        .zh = u"取消",
        .ja = u"キャンセル"
    }.current();
}

// The same verb is quoted in the notes of importChoice ("“Add” appends the imported ones"). A new
// wording here should be carried over there and to addToMyLists.
QString L::add()
{
    return Translations{
        .en = u"Add",
        .it = u"Aggiungi",
        .es = u"Añadir",
        .fr = u"Ajouter",
        .de = u"Hinzufügen",
        .zh = u"添加",
        .ja = u"追加"
    }.current();
}

// The bare word. Where the field may be left empty or belongs to a given kind of thing,
// nameOptional, groupName and listName say so.
QString L::name()
{
    return Translations{
        .en = u"Name",
        .it = u"Nome",
        .es = u"Nombre",
        .fr = u"Nom",
        .de = u"Name",
        .zh = u"名称",
        .ja = u"名前"
    }.current();
}

// Stands for taking an entry out of the launcher, and most languages keep it apart from deleting:
// Spanish has "Quitar" here and "Eliminar" in deleteList, French "Retirer" and "Supprimer".
// Japanese uses one word for both.
QString L::remove()
{
    return Translations{
        .en = u"Remove",
        .it = u"Rimuovi",
        .es = u"Quitar",
        .fr = u"Retirer",
        .de = u"Entfernen",
        .zh = u"移除",
        .ja = u"削除"
    }.current();
}

// Names the settings as a whole. The messages about saving and reading them use the same noun in
// each language, for instance "Ajustes" and "tus ajustes" in Spanish.
QString L::settings()
{
    return Translations{
        .en = u"Settings",
        .it = u"Impostazioni",
        .es = u"Ajustes",
        .fr = u"Paramètres",
        .de = u"Einstellungen",
        .zh = u"设置",
        .ja = u"設定"
    }.current();
}


// Missing items and saving

QString L::itemNotFound(const QString &name)
{
    return Translations{
        .en = u"“%1” can’t be found",
        .it = u"Impossibile trovare “%1”",
        .es = u"No se encuentra “%1”",
        .fr = u"«\u00A0%1\u00A0» est introuvable",
        .de = u"„%1“ wurde nicht gefunden",
        .zh = u"找不到“%1”",
        .ja = u"「%1」が見つかりません"
    }.current().arg(name);
}

// Explains itemNotFound and offers two ways out, finding the item again or removing it;
// locateEllipsis and remove are the matching labels. It takes no name, because the heading already
// carries it.
QString L::itemNotFoundMessage()
{
    return Translations{
        .en = u"It may have been moved, renamed or deleted. You can find it again or remove it from Wrenhollow.",
        .it = u"Potrebbe essere stato spostato, rinominato o eliminato. Puoi ritrovarlo o rimuoverlo da Wrenhollow.",
        .es = u"Puede que se haya movido, renombrado o eliminado. Puedes volver a buscarlo o quitarlo de Wrenhollow.",
        .fr = u"Il a peut-être été déplacé, renommé ou supprimé. Vous pouvez le retrouver ou le retirer de Wrenhollow.",
        .de = u"Es wurde möglicherweise verschoben, umbenannt oder gelöscht. Du kannst es erneut suchen oder aus Wrenhollow entfernen.",
        .zh = u"它可能已被移动、重命名或删除。你可以重新找到它，或将它从 Wrenhollow 中移除。",
        .ja = u"移動、名前の変更、または削除された可能性があります。もう一度探すか、Wrenhollow から削除できます。"
    }.current();
}

// Ends in the single character "…", not three dots. Code that compares or trims labels has to look
// for that character.
QString L::locateEllipsis()
{
    return Translations{
        .en = u"Locate…",
        .it = u"Trova…",
        .es = u"Buscar…",
        .fr = u"Localiser…",
        .de = u"Suchen…",
        .zh = u"查找…",
        .ja = u"場所を指定…"
    }.current();
}

// The heading for a failed write of the lists. The cause goes into saveFailedMessage or
// saveFailedCauseMessage, not here.
QString L::saveFailed()
{
    return Translations{
        .en = u"Wrenhollow can’t save your lists",
        .it = u"Wrenhollow non riesce a salvare le tue liste",
        .es = u"Wrenhollow no puede guardar tus listas",
        .fr = u"Wrenhollow ne peut pas enregistrer vos listes",
        .de = u"Wrenhollow kann deine Listen nicht speichern",
        .zh = u"Wrenhollow 无法保存你的列表",
        .ja = u"Wrenhollow はリストを保存できません"
    }.current();
}

QString L::saveFailedMessage(const QString &detail)
{
    // Contains the advice to check the free space, so it suits a full disk only;
    // saveFailedCauseMessage is the same text without that sentence. `detail` lands in brackets at
    // the end, and an empty one would leave a bare "()".
    return Translations{
        .en = u"Recent changes may be lost when you quit. Check the free space on your computer. (%1)",
        .it = u"Le ultime modifiche potrebbero andare perse alla chiusura. Controlla lo spazio libero sul computer. (%1)",
        .es = u"Los últimos cambios podrían perderse al salir. Comprueba el espacio libre del ordenador. (%1)",
        .fr = u"Les dernières modifications pourraient être perdues à la fermeture. Vérifiez l’espace libre sur votre ordinateur. (%1)",
        .de = u"Die letzten Änderungen könnten beim Beenden verloren gehen. Prüfe den freien Speicher deines Computers. (%1)",
        .zh = u"退出时最近的更改可能会丢失。请检查电脑的可用空间。（%1）",
        .ja = u"終了時に最近の変更が失われる可能性があります。コンピュータの空き容量を確認してください。（%1）"
    }.current().arg(detail);
}

// Has to stay in step with saveFailedMessage: the first sentence is the same in all seven
// languages. With "Permission denied" as `detail` the English reads "Recent changes may be lost
// when you quit. (Permission denied)".
QString L::saveFailedCauseMessage(const QString &detail)
{
    return Translations{
        .en = u"Recent changes may be lost when you quit. (%1)",
        .it = u"Le ultime modifiche potrebbero andare perse alla chiusura. (%1)",
        .es = u"Los últimos cambios podrían perderse al salir. (%1)",
        .fr = u"Les dernières modifications pourraient être perdues à la fermeture. (%1)",
        .de = u"Die letzten Änderungen könnten beim Beenden verloren gehen. (%1)",
        .zh = u"退出时最近的更改可能会丢失。（%1）",
        .ja = u"終了時に最近の変更が失われる可能性があります。（%1）"
    }.current().arg(detail);
}

// About reading, where saveFailed is about writing. It heads both listsSetAsideMessage and
// listsSetAsideMigratedMessage, since neither repeats that the lists could not be read.
QString L::listsSetAside()
{
    return Translations{
        .en = u"Wrenhollow can’t read your lists",
        .it = u"Wrenhollow non riesce a leggere le tue liste",
        .es = u"Wrenhollow no puede leer tus listas",
        .fr = u"Wrenhollow ne peut pas lire vos listes",
        .de = u"Wrenhollow kann deine Listen nicht lesen",
        .zh = u"Wrenhollow 无法读取你的列表",
        .ja = u"Wrenhollow はリストを読み込めません"
    }.current();
}

// Promises that the old file still exists, unchanged, under `path`. It is therefore only true once
// the file has been set aside, and `path` has to be the new name, not the usual one.
QString L::listsSetAsideMessage(const QString &path)
{
    // No wording puts a full stop after the path, so nothing can be mistaken for part of the file
    // name. Japanese has the path in the middle of the sentence, which is why a marker is used and
    // the path is not simply appended.
    return Translations{
        .en = u"The built-in lists are shown instead. Your lists file was kept, unchanged, as %1",
        .it = u"Al loro posto vengono mostrate le liste predefinite. Il file delle tue liste è stato conservato, invariato, come %1",
        .es = u"En su lugar se muestran las listas predeterminadas. El archivo de tus listas se ha conservado, sin cambios, como %1",
        .fr = u"Les listes par défaut sont affichées à la place. Votre fichier de listes a été conservé, inchangé, sous %1",
        .de = u"Stattdessen werden die mitgelieferten Listen angezeigt. Deine Listendatei wurde unverändert aufbewahrt als %1",
        .zh = u"现在显示的是内置列表。你的列表文件已原样保留为 %1",
        .ja = u"代わりに標準のリストを表示しています。リストのファイルは変更せずに %1 として保存してあります"
    }.current().arg(path);
}

// Tells the user that nothing was written, so it belongs to a write that was refused, not to one
// that failed halfway. A link is acceptable as long as it leads to a regular file.
QString L::notARegularFile(const QString &path)
{
    // Starts with the path and has no closing full stop in any language, so it also fits into the
    // brackets of a message such as settingsNotSavedMessage.
    return Translations{
        .en = u"%1 is not a regular file or a link to one, so nothing is written there",
        .it = u"%1 non è un file normale né un collegamento a un file normale, quindi lì non viene scritto nulla",
        .es = u"%1 no es un archivo normal ni un enlace a uno, así que no se escribe nada ahí",
        .fr = u"%1 n’est ni un fichier ordinaire ni un lien vers un tel fichier, donc rien n’y est écrit",
        .de = u"%1 ist weder eine normale Datei noch ein Link auf eine, daher wird dort nichts geschrieben",
        .zh = u"%1 不是普通文件，也不是指向普通文件的链接，因此不会向其中写入任何内容",
        .ja = u"%1 は通常のファイルでも通常のファイルへのリンクでもないため、何も書き込みません"
    }.current().arg(path);
}

// The settings' counterpart of saveFailed. They are separate sentences, not one with the noun
// inserted, because the possessive changes with the noun: German has "deine Einstellungen",
// Spanish "tus ajustes".
QString L::settingsNotSaved()
{
    return Translations{
        .en = u"Wrenhollow can’t save your settings",
        .it = u"Wrenhollow non riesce a salvare le tue impostazioni",
        .es = u"Wrenhollow no puede guardar tus ajustes",
        .fr = u"Wrenhollow ne peut pas enregistrer vos paramètres",
        .de = u"Wrenhollow kann deine Einstellungen nicht speichern",
        .zh = u"Wrenhollow 无法保存你的设置",
        .ja = u"Wrenhollow は設定を保存できません"
    }.current();
}

// Says that changes still take effect for the running program and are lost on quitting, so it
// suits a state in which settings are held in memory but cannot be written.
QString L::settingsNotSavedMessage(const QString &reason)
{
    // `reason` is put between brackets as it stands; a fragment without a full stop reads best
    // there.
    return Translations{
        .en = u"Changes to the settings last only until you quit. (%1)",
        .it = u"Le modifiche alle impostazioni valgono solo fino alla chiusura. (%1)",
        .es = u"Los cambios en los ajustes solo duran hasta que salgas. (%1)",
        .fr = u"Les modifications des paramètres ne durent que jusqu’à la fermeture. (%1)",
        .de = u"Änderungen an den Einstellungen gelten nur bis zum Beenden. (%1)",
        .zh = u"对设置的更改仅在退出前有效。（%1）",
        .ja = u"設定の変更は終了するまでしか保持されません。（%1）"
    }.current().arg(reason);
}

// For the case where both steps failed: the file could not be read and could not be moved out of
// the way either. The file stays under its own name, so `path` is the usual one here, unlike in
// settingsSetAsideMessage.
QString L::settingsLeftAsTheyAre(const QString &path)
{
    // Like notARegularFile, a clause that opens with the path and ends without a full stop.
    return Translations{
        .en = u"%1 can’t be read and could not be set aside, so it is left as it is",
        .it = u"%1 non può essere letto né messo da parte, quindi resta com’è",
        .es = u"%1 no se puede leer ni apartar, así que se deja como está",
        .fr = u"%1 ne peut être ni lu ni mis de côté, il est donc laissé tel quel",
        .de = u"%1 kann weder gelesen noch beiseitegelegt werden und bleibt daher unverändert",
        .zh = u"%1 无法读取，也无法移到一旁，因此保持原样",
        .ja = u"%1 は読み込むことも別の場所に移すこともできないため、そのままにしてあります"
    }.current().arg(path);
}

// The heading for unreadable settings; settingsSetAsideMessage goes on from it with what is used
// instead.
QString L::settingsSetAside()
{
    return Translations{
        .en = u"Wrenhollow can’t read your settings",
        .it = u"Wrenhollow non riesce a leggere le tue impostazioni",
        .es = u"Wrenhollow no puede leer tus ajustes",
        .fr = u"Wrenhollow ne peut pas lire vos paramètres",
        .de = u"Wrenhollow kann deine Einstellungen nicht lesen",
        .zh = u"Wrenhollow 无法读取你的设置",
        .ja = u"Wrenhollow は設定を読み込めません"
    }.current();
}

// Holds only after the file has been kept under another name, which is what `path` must give. The
// second sentence is built like that of listsSetAsideMessage, so a change of tone should be made
// in both.
QString L::settingsSetAsideMessage(const QString &path)
{
    return Translations{
        .en = u"The default settings are used instead. Your settings file was kept, unchanged, as %1",
        .it = u"Al loro posto vengono usate le impostazioni predefinite. Il file delle tue impostazioni è stato conservato, invariato, come %1",
        .es = u"En su lugar se usan los ajustes predeterminados. El archivo de tus ajustes se ha conservado, sin cambios, como %1",
        .fr = u"Les paramètres par défaut sont utilisés à la place. Votre fichier de paramètres a été conservé, inchangé, sous %1",
        .de = u"Stattdessen werden die Standardeinstellungen verwendet. Deine Einstellungsdatei wurde unverändert aufbewahrt als %1",
        .zh = u"现在使用的是默认设置。你的设置文件已原样保留为 %1",
        .ja = u"代わりに標準の設定を使用しています。設定ファイルは変更せずに %1 として保存してあります"
    }.current().arg(path);
}

// Differs from listsSetAsideMessage in the first sentence only: the lists on screen come from the
// earlier format and are not the built-in ones. Choosing the wrong one would tell the user that
// their own lists are defaults.
QString L::listsSetAsideMigratedMessage(const QString &path)
{
    // The second sentence repeats the one in listsSetAsideMessage word for word in each language,
    // and the two have to be edited together.
    return Translations{
        .en = u"The lists read from the earlier format are shown instead. Your lists file was kept, unchanged, as %1",
        .it = u"Al loro posto vengono mostrate le liste lette dal formato precedente. Il file delle tue liste è stato conservato, invariato, come %1",
        .es = u"En su lugar se muestran las listas leídas del formato anterior. El archivo de tus listas se ha conservado, sin cambios, como %1",
        .fr = u"Les listes lues dans l’ancien format sont affichées à la place. Votre fichier de listes a été conservé, inchangé, sous %1",
        .de = u"Stattdessen werden die Listen aus dem früheren Format angezeigt. Deine Listendatei wurde unverändert aufbewahrt als %1",
        .zh = u"现在显示的是从旧格式读取的列表。你的列表文件已原样保留为 %1",
        .ja = u"代わりに以前の形式から読み込んだリストを表示しています。リストのファイルは変更せずに %1 として保存してあります"
    }.current().arg(path);
}


// Built-in lists

QString L::listFolders()
{
    // The plural, as a list's title. German, Chinese and Japanese write it the same as kindFolder,
    // but the other four do not, so both entries are needed.
    return Translations{
        .en = u"Folders",
        .it = u"Cartelle",
        .es = u"Carpetas",
        .fr = u"Dossiers",
        .de = u"Ordner",
        .zh = u"文件夹",
        .ja = u"フォルダ"
    }.current();
}

// A display name only. It is translated here, so it must not be used to build the path of a folder
// on disk.
QString L::folderDocuments()
{
    return Translations{
        .en = u"Documents",
        .it = u"Documenti",
        .es = u"Documentos",
        .fr = u"Documents",
        .de = u"Dokumente",
        .zh = u"文档",
        .ja = u"書類"
    }.current();
}

// Like folderDocuments, a string fixed at the moment of the call: if it is saved as an item's
// name, it stays in that language after a switch.
QString L::folderMusic()
{
    return Translations{
        .en = u"Music",
        .it = u"Musica",
        .es = u"Música",
        .fr = u"Musique",
        .de = u"Musik",
        .zh = u"音乐",
        .ja = u"ミュージック"
    }.current();
}

// The wordings are the ones for video files, as in Italian "Filmati", and not for going to the
// cinema.
QString L::folderMovies()
{
    return Translations{
        .en = u"Movies",
        .it = u"Filmati",
        .es = u"Películas",
        .fr = u"Films",
        .de = u"Filme",
        .zh = u"影片",
        .ja = u"ムービー"
    }.current();
}


// Tray menu, About and update checks

QString L::aboutWrenhollow()
{
    // The program's name is spelled alike in all seven wordings; only its place changes, and
    // Japanese puts it first.
    return Translations{
        .en = u"About Wrenhollow",
        .it = u"Informazioni su Wrenhollow",
        .es = u"Acerca de Wrenhollow",
        .fr = u"À propos de Wrenhollow",
        .de = u"Über Wrenhollow",
        .zh = u"关于 Wrenhollow",
        .ja = u"Wrenhollow について"
    }.current();
}

// A command, in the imperative or infinitive that the language uses for menus. The answer when
// there is nothing newer is given by upToDate and latestVersionMessage.
QString L::checkForUpdates()
{
    return Translations{
        .en = u"Check for Updates",
        .it = u"Controlla aggiornamenti",
        .es = u"Buscar actualizaciones",
        .fr = u"Rechercher des mises à jour",
        .de = u"Nach Updates suchen",
        .zh = u"检查更新",
        .ja = u"アップデートを確認"
    }.current();
}

// If no mail program can take the message, noMailProgram, noMailProgramMessage and copyAddress
// supply the texts for the way around.
QString L::sendFeedback()
{
    return Translations{
        .en = u"Send Feedback",
        .it = u"Invia feedback",
        .es = u"Enviar comentarios",
        .fr = u"Envoyer des commentaires",
        .de = u"Feedback senden",
        .zh = u"发送反馈",
        .ja = u"フィードバックを送信"
    }.current();
}

// The heading; it states the situation, and noMailProgramMessage tells the user what to do.
QString L::noMailProgram()
{
    return Translations{
        .en = u"No mail program is set up",
        .it = u"Nessun programma di posta è configurato",
        .es = u"No hay ningún programa de correo configurado",
        .fr = u"Aucun programme de messagerie n’est configuré",
        .de = u"Kein E-Mail-Programm ist eingerichtet",
        .zh = u"未设置邮件程序",
        .ja = u"メールプログラムが設定されていません"
    }.current();
}

// Ends in a colon in every language and has no marker: the address is not part of the text, and
// the caller has to show it right after.
QString L::noMailProgramMessage()
{
    // The French colon is preceded by a no-break space, so it cannot slip to the start of the next
    // line.
    return Translations{
        .en = u"Write to this address from any mail program:",
        .it = u"Scrivi a questo indirizzo da qualsiasi programma di posta:",
        .es = u"Escribe a esta dirección desde cualquier programa de correo:",
        .fr = u"Écrivez à cette adresse depuis n’importe quel programme de messagerie\u00A0:",
        .de = u"Schreiben Sie aus einem beliebigen E-Mail-Programm an diese Adresse:",
        .zh = u"请用任意邮件程序写信到此地址：",
        .ja = u"任意のメールプログラムから次のアドレスへお送りください："
    }.current();
}

// Offers the address that noMailProgramMessage introduces for pasting into another mail program.
QString L::copyAddress()
{
    return Translations{
        .en = u"Copy Address",
        .it = u"Copia indirizzo",
        .es = u"Copiar dirección",
        .fr = u"Copier l’adresse",
        .de = u"Adresse kopieren",
        .zh = u"复制地址",
        .ja = u"アドレスをコピー"
    }.current();
}

// The wordings for ending the program, not for closing a window; the messages that warn "when you
// quit" refer to this action.
QString L::quit()
{
    return Translations{
        .en = u"Quit",
        .it = u"Esci",
        .es = u"Salir",
        .fr = u"Quitter",
        .de = u"Beenden",
        .zh = u"退出",
        .ja = u"終了"
    }.current();
}

// The short result of an update check, with the version left to latestVersionMessage.
QString L::upToDate()
{
    return Translations{
        .en = u"You're up to date",
        .it = u"Hai già la versione più recente",
        .es = u"Ya tienes la última versión",
        .fr = u"Vous êtes à jour",
        .de = u"Du bist auf dem neuesten Stand",
        .zh = u"已是最新版本",
        .ja = u"最新の状態です"
    }.current();
}

// `version` is inserted as passed, without a "v" or any other prefix being added or removed. With
// "2.1" the English ends in "2.1 is the latest version."
QString L::latestVersionMessage(const QString &version)
{
    return Translations{
        .en = u"Wrenhollow %1 is the latest version.",
        .it = u"Wrenhollow %1 è l'ultima versione.",
        .es = u"Wrenhollow %1 es la última versión.",
        .fr = u"Wrenhollow %1 est la dernière version.",
        .de = u"Wrenhollow %1 ist die neueste Version.",
        .zh = u"Wrenhollow %1 是最新版本。",
        .ja = u"Wrenhollow %1 は最新バージョンです。"
    }.current().arg(version);
}

// The company's name does not change; the word that links it does. Chinese places that word after
// the name, so the line cannot be put together from a translated "by" and the name.
QString L::byTessaron()
{
    return Translations{
        .en = u"by Tessaron Labs",
        .it = u"di Tessaron Labs",
        .es = u"por Tessaron Labs",
        .fr = u"par Tessaron Labs",
        .de = u"von Tessaron Labs",
        .zh = u"Tessaron Labs 出品",
        .ja = u"開発：Tessaron Labs"
    }.current();
}

// The first parameter has the same name as the function and hides it inside the body, so `version`
// below is the string.
QString L::version(const QString &version, const QString &build)
{
    // Both values go in with a single arg() call. Two chained calls would search the already
    // filled text again, so a "%2" inside `version` would be replaced as well. "2.1" and "45" give
    // "Version 2.1 (45)".
    return Translations{
        .en = u"Version %1 (%2)",
        .it = u"Versione %1 (%2)",
        .es = u"Versión %1 (%2)",
        .fr = u"Version %1 (%2)",
        .de = u"Version %1 (%2)",
        .zh = u"版本 %1 (%2)",
        .ja = u"バージョン %1 (%2)"
    }.current().arg(version, build);
}


// Item tile and its menu

QString L::open()
{
    // The command for an item. The setting for starting with the session has its own sentence in
    // openAtLogin, even though English begins both with the same word.
    return Translations{
        .en = u"Open",
        .it = u"Apri",
        .es = u"Abrir",
        .fr = u"Ouvrir",
        .de = u"Öffnen",
        .zh = u"打开",
        .ja = u"開く"
    }.current();
}

// Renames a single item; groups and lists have renameGroup and renameList, which name their object
// and have no "…".
QString L::renameEllipsis()
{
    return Translations{
        .en = u"Rename…",
        .it = u"Rinomina…",
        .es = u"Renombrar…",
        .fr = u"Renommer…",
        .de = u"Umbenennen…",
        .zh = u"重命名…",
        .ja = u"名前を変更…"
    }.current();
}

// Names the thing to be coloured, as folderColor does. In Italian, Spanish and French the article
// changes with the noun ("del gruppo", "della cartella"), so the noun cannot be a marker in one
// shared text.
QString L::groupColor()
{
    return Translations{
        .en = u"Group color…",
        .it = u"Colore del gruppo…",
        .es = u"Color del grupo…",
        .fr = u"Couleur du groupe…",
        .de = u"Gruppenfarbe…",
        .zh = u"群组颜色…",
        .ja = u"グループの色…"
    }.current();
}

// The folder version of groupColor. German joins the two words into one, "Ordnerfarbe", another
// reason for separate full wordings.
QString L::folderColor()
{
    return Translations{
        .en = u"Folder color…",
        .it = u"Colore della cartella…",
        .es = u"Color de la carpeta…",
        .fr = u"Couleur du dossier…",
        .de = u"Ordnerfarbe…",
        .zh = u"文件夹颜色…",
        .ja = u"フォルダの色…"
    }.current();
}

// Left open on purpose of grammar: the destination has to follow as a separate text, and there is
// no marker for it. Japanese uses a noun that means the destination.
QString L::moveTo()
{
    return Translations{
        .en = u"Move to",
        .it = u"Sposta in",
        .es = u"Mover a",
        .fr = u"Déplacer vers",
        .de = u"Verschieben nach",
        .zh = u"移动到",
        .ja = u"移動先"
    }.current();
}

// Says where the item is removed from, so that it is not read as deleting the file. The verb is
// the same as in remove().
QString L::removeFromLauncher()
{
    return Translations{
        .en = u"Remove from launcher",
        .it = u"Rimuovi dal launcher",
        .es = u"Quitar del lanzador",
        .fr = u"Retirer du lanceur",
        .de = u"Aus dem Launcher entfernen",
        .zh = u"从启动器中移除",
        .ja = u"ランチャーから削除"
    }.current();
}

// The group counterpart of renameList. Neither takes the current name, so the label stays the same
// for every group.
QString L::renameGroup()
{
    return Translations{
        .en = u"Rename group",
        .it = u"Rinomina gruppo",
        .es = u"Renombrar grupo",
        .fr = u"Renommer le groupe",
        .de = u"Gruppe umbenennen",
        .zh = u"重命名群组",
        .ja = u"グループ名を変更"
    }.current();
}

// The choice of following the theme, offered as a colour. The seven colour words proper come from
// colorName, which does not know this one and would return it untranslated.
QString L::themeColor()
{
    return Translations{
        .en = u"Theme",
        .it = u"Tema",
        .es = u"Tema",
        .fr = u"Thème",
        .de = u"Thema",
        .zh = u"主题",
        .ja = u"テーマ"
    }.current();
}

// `default` is a keyword, so the name has to say more. The Italian and Spanish adjectives are
// masculine to agree with the word for colour, and would be wrong beside a feminine noun.
QString L::defaultColor()
{
    return Translations{
        .en = u"Default",
        .it = u"Predefinito",
        .es = u"Predeterminado",
        .fr = u"Par défaut",
        .de = u"Standard",
        .zh = u"默认",
        .ja = u"デフォルト"
    }.current();
}

// The general form for places where the object is clear from the context; groupColor and
// folderColor spell it out.
QString L::colorEllipsis()
{
    return Translations{
        .en = u"Color…",
        .it = u"Colore…",
        .es = u"Color…",
        .fr = u"Couleur…",
        .de = u"Farbe…",
        .zh = u"颜色…",
        .ja = u"色…"
    }.current();
}


// Ring and ring centre

QString L::nameNewGroup()
{
    // A request to the user, shown while a name is being asked for. The name used without an
    // answer is a different entry, defaultGroupName.
    return Translations{
        .en = u"Name the new group",
        .it = u"Dai un nome al nuovo gruppo",
        .es = u"Ponle nombre al nuevo grupo",
        .fr = u"Nommez le nouveau groupe",
        .de = u"Benenne die neue Gruppe",
        .zh = u"为新群组命名",
        .ja = u"新しいグループに名前を付けてください"
    }.current();
}

// Also supplies kindSub, so a new wording changes both places. The result is an ordinary string:
// once it is stored as a group's name, it no longer follows the interface language.
QString L::defaultGroupName()
{
    return Translations{
        .en = u"Group",
        .it = u"Gruppo",
        .es = u"Grupo",
        .fr = u"Groupe",
        .de = u"Gruppe",
        .zh = u"群组",
        .ja = u"グループ"
    }.current();
}

// English and German contain a real "&". A control that reads mnemonics would take it as a marker
// and not show it, so the text has to be set as plain text or the sign doubled.
QString L::addAndManage()
{
    return Translations{
        .en = u"Add items & manage lists",
        .it = u"Aggiungi elementi e gestisci le liste",
        .es = u"Añadir elementos y gestionar listas",
        .fr = u"Ajouter des éléments et gérer les listes",
        .de = u"Elemente hinzufügen & Listen verwalten",
        .zh = u"添加项目并管理列表",
        .ja = u"項目の追加とリストの管理"
    }.current();
}

// Means returning to the previous level. It is the direction and not the noun, as "Indietro" and
// "Zurück" show.
QString L::back()
{
    return Translations{
        .en = u"Back",
        .it = u"Indietro",
        .es = u"Atrás",
        .fr = u"Retour",
        .de = u"Zurück",
        .zh = u"返回",
        .ja = u"戻る"
    }.current();
}

// Two lines in one string: the state first, then what to do about it.
QString L::emptyGroup()
{
    // "\n" is a line break in plain text only; rich text would fold it into a space. The ✎ sign is
    // the same in all languages because it points at a button by its picture, so it has to change
    // if that button's sign does.
    return Translations{
        .en = u"Empty group\nAdd items with the ✎ button",
        .it = u"Gruppo vuoto\nAggiungi elementi con il pulsante ✎",
        .es = u"Grupo vacío\nAñade elementos con el botón ✎",
        .fr = u"Groupe vide\nAjoutez des éléments avec le bouton ✎",
        .de = u"Leere Gruppe\nFüge Elemente mit der Schaltfläche ✎ hinzu",
        .zh = u"空群组\n使用 ✎ 按钮添加项目",
        .ja = u"空のグループ\n✎ ボタンで項目を追加"
    }.current();
}

// The wording for a list that can be deleted now; deleteListEmptyFirst is the one for a list that
// still holds items.
QString L::deleteList()
{
    return Translations{
        .en = u"Delete list",
        .it = u"Elimina lista",
        .es = u"Eliminar lista",
        .fr = u"Supprimer la liste",
        .de = u"Liste löschen",
        .zh = u"删除列表",
        .ja = u"リストを削除"
    }.current();
}

// Begins with the text of deleteList and adds the condition in brackets, so a reader sees why the
// action is not open yet. Keep the first part equal in both.
QString L::deleteListEmptyFirst()
{
    return Translations{
        .en = u"Delete list (empty it first)",
        .it = u"Elimina lista (prima svuotala)",
        .es = u"Eliminar lista (vacíala primero)",
        .fr = u"Supprimer la liste (videz-la d’abord)",
        .de = u"Liste löschen (zuerst leeren)",
        .zh = u"删除列表（请先清空）",
        .ja = u"リストを削除（先に空にしてください）"
    }.current();
}

// Follows the pattern of renameGroup, with the noun as the only difference, so that the two
// commands read alike.
QString L::renameList()
{
    return Translations{
        .en = u"Rename list",
        .it = u"Rinomina lista",
        .es = u"Renombrar lista",
        .fr = u"Renommer la liste",
        .de = u"Liste umbenennen",
        .zh = u"重命名列表",
        .ja = u"リスト名を変更"
    }.current();
}


// Manage panel and its forms

QString L::addToGroup(const QString &name)
{
    // The name goes in after the language is picked, and arg() does not search the inserted text
    // again: a group called "%1" would appear literally as that. German needs words on both sides
    // of the name, which rules out appending it.
    return Translations{
        .en = u"Add to group “%1”",
        .it = u"Aggiungi al gruppo “%1”",
        .es = u"Añadir al grupo “%1”",
        .fr = u"Ajouter au groupe «\u00A0%1\u00A0»",
        .de = u"Zur Gruppe „%1“ hinzufügen",
        .zh = u"添加到群组“%1”",
        .ja = u"グループ「%1」に追加"
    }.current().arg(name);
}

// Without the word "group", for a target that is a list or needs no kind. For a target called
// "Work" the English is “Add to “Work””, with the inner marks coming from the wording.
QString L::addTo(const QString &name)
{
    return Translations{
        .en = u"Add to “%1”",
        .it = u"Aggiungi a “%1”",
        .es = u"Añadir a “%1”",
        .fr = u"Ajouter à «\u00A0%1\u00A0»",
        .de = u"Zu „%1“ hinzufügen",
        .zh = u"添加到“%1”",
        .ja = u"「%1」に追加"
    }.current().arg(name);
}

// Singular, for the kind of a single item; listFolders is the plural.
QString L::kindFolder()
{
    return Translations{
        .en = u"Folder",
        .it = u"Cartella",
        .es = u"Carpeta",
        .fr = u"Dossier",
        .de = u"Ordner",
        .zh = u"文件夹",
        .ja = u"フォルダ"
    }.current();
}

// One of the kinds an item can have. Italian keeps the English word, so equal texts in the two
// languages are intended.
QString L::kindFile()
{
    return Translations{
        .en = u"File",
        .it = u"File",
        .es = u"Archivo",
        .fr = u"Fichier",
        .de = u"Datei",
        .zh = u"文件",
        .ja = u"ファイル"
    }.current();
}

// Here the word means an item that leads to an address, whereas in notARegularFile it means a link
// in the file system.
QString L::kindLink()
{
    return Translations{
        .en = u"Link",
        .it = u"Link",
        .es = u"Enlace",
        .fr = u"Lien",
        .de = u"Link",
        .zh = u"链接",
        .ja = u"リンク"
    }.current();
}

// Calls the other entry and does not repeat its seven words, so that a kind shown in the form and
// the name given to a new group cannot drift apart.
QString L::kindSub() { return defaultGroupName(); }

// What the code calls a sub-list is a group for the user, as in kindSub; the wording must keep to
// that word.
QString L::subListsCantBeNested()
{
    return Translations{
        .en = u"Groups can't be nested",
        .it = u"I gruppi non possono essere annidati",
        .es = u"Los grupos no se pueden anidar",
        .fr = u"Les groupes ne peuvent pas être imbriqués",
        .de = u"Gruppen können nicht verschachtelt werden",
        .zh = u"群组不能嵌套",
        .ja = u"グループは入れ子にできません"
    }.current();
}

// The name is inserted as passed and not translated here. With "Teal" the Italian would read
// "Colore lista: Teal", so the caller should run it through colorName first, which gives "Colore
// lista: Verde acqua".
QString L::listColor(const QString &name)
{
    return Translations{
        .en = u"List color: %1",
        .it = u"Colore lista: %1",
        .es = u"Color de la lista: %1",
        .fr = u"Couleur de la liste\u00A0: %1",
        .de = u"Listenfarbe: %1",
        .zh = u"列表颜色：%1",
        .ja = u"リストの色：%1"
    }.current().arg(name);
}

// Describes what the control will do, in the third person, and is not a command. It belongs to the
// state in which the picker is open; opensColorPicker is for the other one.
QString L::closesColorPicker()
{
    return Translations{
        .en = u"Closes the color picker",
        .it = u"Chiude la scelta del colore",
        .es = u"Cierra el selector de color",
        .fr = u"Ferme le sélecteur de couleur",
        .de = u"Schließt die Farbauswahl",
        .zh = u"关闭颜色选择器",
        .ja = u"カラーピッカーを閉じます"
    }.current();
}

// The opposite of closesColorPicker, with the same noun in each language, so that only the verb
// changes when the picker opens or closes.
QString L::opensColorPicker()
{
    return Translations{
        .en = u"Opens the color picker",
        .it = u"Apre la scelta del colore",
        .es = u"Abre el selector de color",
        .fr = u"Ouvre le sélecteur de couleur",
        .de = u"Öffnet die Farbauswahl",
        .zh = u"打开颜色选择器",
        .ja = u"カラーピッカーを開きます"
    }.current();
}

// Names the thing to be created. Once the limit is reached, maxLists has the explanation.
QString L::newList()
{
    return Translations{
        .en = u"New list",
        .it = u"Nuova lista",
        .es = u"Nueva lista",
        .fr = u"Nouvelle liste",
        .de = u"Neue Liste",
        .zh = u"新建列表",
        .ja = u"新規リスト"
    }.current();
}

// The limit comes from the caller, so this text needs no change when it does. With 8 the English
// reads "Maximum of 8 lists".
QString L::maxLists(int n)
{
    // QString::number writes plain digits without group separators, whatever the locale. The
    // number stands first in French and near the end in Japanese.
    return Translations{
        .en = u"Maximum of %1 lists",
        .it = u"Massimo %1 liste",
        .es = u"Máximo %1 listas",
        .fr = u"%1 listes au maximum",
        .de = u"Höchstens %1 Listen",
        .zh = u"最多 %1 个列表",
        .ja = u"リストは最大 %1 個"
    }.current().arg(QString::number(n));
}

// States the limit and the way out at once: a new group takes one place and can hold further
// items. With 12 the English begins "12 icons: the ring is full."
QString L::ringFull(int n)
{
    return Translations{
        .en = u"%1 icons: the ring is full. Create a new group.",
        .it = u"%1 icone: l'anello è pieno. Crea un nuovo gruppo.",
        .es = u"%1 iconos: el anillo está lleno. Crea un grupo nuevo.",
        .fr = u"%1 icônes : l'anneau est plein. Créez un nouveau groupe.",
        .de = u"%1 Symbole: Der Ring ist voll. Lege eine neue Gruppe an.",
        .zh = u"已有 %1 个图标：圆环已满，请新建一个群组。",
        .ja = u"アイコンが %1 個：リングがいっぱいです。新しいグループを作成してください。"
    }.current().arg(QString::number(n));
}

// Speaks of the list on display, where deleteList leaves open which one is meant.
// emptyListBeforeDeleting explains the case in which it cannot be done.
QString L::deleteCurrentList()
{
    return Translations{
        .en = u"Delete current list",
        .it = u"Elimina la lista attuale",
        .es = u"Eliminar la lista actual",
        .fr = u"Supprimer la liste actuelle",
        .de = u"Aktuelle Liste löschen",
        .zh = u"删除当前列表",
        .ja = u"現在のリストを削除"
    }.current();
}

// The instruction on its own, for a place where the command is already visible;
// deleteListEmptyFirst combines the two in a single label.
QString L::emptyListBeforeDeleting()
{
    return Translations{
        .en = u"Empty the list before deleting",
        .it = u"Svuota la lista prima di eliminarla",
        .es = u"Vacía la lista antes de eliminarla",
        .fr = u"Videz la liste avant de la supprimer",
        .de = u"Leere die Liste vor dem Löschen",
        .zh = u"删除前请先清空列表",
        .ja = u"削除する前にリストを空にしてください"
    }.current();
}

// Tells the user that the field may stay empty, so it must only be used where the code accepts an
// empty name.
QString L::nameOptional()
{
    return Translations{
        .en = u"Name (optional)",
        .it = u"Nome (facoltativo)",
        .es = u"Nombre (opcional)",
        .fr = u"Nom (facultatif)",
        .de = u"Name (optional)",
        .zh = u"名称（可选）",
        .ja = u"名前（省略可）"
    }.current();
}

// For a group. It differs from the request in nameNewGroup in being a noun, fit for a field's
// label or placeholder.
QString L::groupName()
{
    return Translations{
        .en = u"Group name",
        .it = u"Nome del gruppo",
        .es = u"Nombre del grupo",
        .fr = u"Nom du groupe",
        .de = u"Gruppenname",
        .zh = u"群组名称",
        .ja = u"グループ名"
    }.current();
}

// The same form as groupName, for a list.
QString L::listName()
{
    return Translations{
        .en = u"List name",
        .it = u"Nome della lista",
        .es = u"Nombre de la lista",
        .fr = u"Nom de la liste",
        .de = u"Listenname",
        .zh = u"列表名称",
        .ja = u"リスト名"
    }.current();
}


// Settings window

QString L::general()
{
    // The title of a section of the settings. It is an adjective in several languages, and Italian
    // puts it in the plural.
    return Translations{
        .en = u"General",
        .it = u"Generali",
        .es = u"General",
        .fr = u"Général",
        .de = u"Allgemein",
        .zh = u"通用",
        .ja = u"一般"
    }.current();
}

// A statement of the switched-on state: ticked means shown. hideDockIcon works the other way
// round, so the two must not be wired alike.
QString L::showInMenuBar()
{
    return Translations{
        .en = u"Show in menu bar",
        .it = u"Mostra nella barra dei menu",
        .es = u"Mostrar en la barra de menús",
        .fr = u"Afficher dans la barre des menus",
        .de = u"In der Menüleiste anzeigen",
        .zh = u"在菜单栏中显示",
        .ja = u"メニューバーに表示"
    }.current();
}

// The wording speaks of the taskbar, whatever the function's name suggests. It is phrased as a
// negative: ticked means that the program is hidden there.
QString L::hideDockIcon()
{
    return Translations{
        .en = u"Hide from the taskbar",
        .it = u"Nascondi dalla barra delle applicazioni",
        .es = u"Ocultar de la barra de tareas",
        .fr = u"Masquer dans la barre des tâches",
        .de = u"In der Taskleiste ausblenden",
        .zh = u"在任务栏中隐藏",
        .ja = u"タスクバーに表示しない"
    }.current();
}

// Refers to the program itself and to the start of the user's session, not to starting the
// computer.
QString L::openAtLogin()
{
    return Translations{
        .en = u"Open at login",
        .it = u"Apri all’accesso",
        .es = u"Abrir al iniciar sesión",
        .fr = u"Ouvrir à l’ouverture de session",
        .de = u"Beim Anmelden öffnen",
        .zh = u"登录时打开",
        .ja = u"ログイン時に開く"
    }.current();
}

// The text asks the user to install the program; it does not mention moving anything. It explains
// why a setting is not open yet, so it has to stand beside that setting, because "this feature"
// names nothing.
QString L::moveToApplications()
{
    return Translations{
        .en = u"Install Wrenhollow to enable this feature",
        .it = u"Installa Wrenhollow per attivare questa funzione",
        .es = u"Instala Wrenhollow para activar esta función",
        .fr = u"Installez Wrenhollow pour activer cette fonction",
        .de = u"Installiere Wrenhollow, um diese Funktion zu aktivieren",
        .zh = u"安装 Wrenhollow 后即可启用此功能",
        .ja = u"この機能を使うには Wrenhollow をインストールしてください"
    }.current();
}

// Names the setting whose values are the five entries that follow. Its gender decides the form of
// cornerOff.
QString L::hotCorner()
{
    return Translations{
        .en = u"Hot corner",
        .it = u"Angolo attivo",
        .es = u"Esquina activa",
        .fr = u"Coin actif",
        .de = u"Aktive Ecke",
        .zh = u"触发角",
        .ja = u"ホットコーナー"
    }.current();
}

// Agrees with the word for corner: feminine "Desactivada" in Spanish, masculine "Disattivato" in
// Italian. It should not be borrowed for another setting that can be off.
QString L::cornerOff()
{
    return Translations{
        .en = u"Off",
        .it = u"Disattivato",
        .es = u"Desactivada",
        .fr = u"Désactivé",
        .de = u"Aus",
        .zh = u"关闭",
        .ja = u"オフ"
    }.current();
}

// The four corners are written out in full and not joined from "top" and "right", because the
// order differs: Chinese and Japanese name the side before the height.
QString L::cornerTopRight()
{
    return Translations{
        .en = u"Top right",
        .it = u"In alto a destra",
        .es = u"Arriba a la derecha",
        .fr = u"En haut à droite",
        .de = u"Oben rechts",
        .zh = u"右上角",
        .ja = u"右上"
    }.current();
}

// The mirror image of cornerTopRight; a mix-up of the two would compile and only show on screen.
QString L::cornerTopLeft()
{
    return Translations{
        .en = u"Top left",
        .it = u"In alto a sinistra",
        .es = u"Arriba a la izquierda",
        .fr = u"En haut à gauche",
        .de = u"Oben links",
        .zh = u"左上角",
        .ja = u"左上"
    }.current();
}

// Chinese adds the word for corner to each of the four, while the other languages give the
// position alone.
QString L::cornerBottomRight()
{
    return Translations{
        .en = u"Bottom right",
        .it = u"In basso a destra",
        .es = u"Abajo a la derecha",
        .fr = u"En bas à droite",
        .de = u"Unten rechts",
        .zh = u"右下角",
        .ja = u"右下"
    }.current();
}

// The last of the four positions; they follow no numeric order that code could rely on, since each
// is a function of its own.
QString L::cornerBottomLeft()
{
    return Translations{
        .en = u"Bottom left",
        .it = u"In basso a sinistra",
        .es = u"Abajo a la izquierda",
        .fr = u"En bas à gauche",
        .de = u"Unten links",
        .zh = u"左下角",
        .ja = u"左下"
    }.current();
}

// Means a key combination, not a link to a file. German uses "Kurzbefehl" for it throughout, also
// in the messages below.
QString L::shortcut()
{
    return Translations{
        .en = u"Shortcut",
        .it = u"Scorciatoia",
        .es = u"Atajo",
        .fr = u"Raccourci",
        .de = u"Kurzbefehl",
        .zh = u"快捷键",
        .ja = u"ショートカット"
    }.current();
}

// The value for no shortcut at all. It agrees with the word for shortcut, feminine in Italian
// ("Nessuna") and masculine in Spanish, French and German, so it does not suit other settings.
QString L::shortcutNone()
{
    return Translations{
        .en = u"None",
        .it = u"Nessuna",
        .es = u"Ninguno",
        .fr = u"Aucun",
        .de = u"Keiner",
        .zh = u"无",
        .ja = u"なし"
    }.current();
}

// Means that the combination is taken, and that another one will help. Where shortcuts do not work
// at all, shortcutUnavailable is the right text, as trying others would be pointless.
QString L::shortcutInUse()
{
    return Translations{
        .en = u"This shortcut is used by another app: choose another one.",
        .it = u"Questa scorciatoia è usata da un’altra app: scegline un’altra.",
        .es = u"Otra app usa este atajo: elige otro.",
        .fr = u"Ce raccourci est utilisé par une autre app\u00A0: choisissez-en un autre.",
        .de = u"Dieser Kurzbefehl wird von einer anderen App verwendet: Wähle einen anderen.",
        .zh = u"此快捷键已被其他应用使用，请另选一个。",
        .ja = u"このショートカットは他のアプリで使われています。別のものを選んでください。"
    }.current();
}

// Concerns the sounds of the launcher only, which is why the launcher is named and the label is
// not just "Sounds".
QString L::launcherSounds()
{
    return Translations{
        .en = u"Launcher sounds",
        .it = u"Suoni del launcher",
        .es = u"Sonidos del lanzador",
        .fr = u"Sons du lanceur",
        .de = u"Launcher-Töne",
        .zh = u"启动器音效",
        .ja = u"ランチャーのサウンド"
    }.current();
}

// A label without a value or unit; whatever shows the chosen size has to come from the control
// beside it.
QString L::launcherSize()
{
    return Translations{
        .en = u"Launcher size",
        .it = u"Dimensione del launcher",
        .es = u"Tamaño del lanzador",
        .fr = u"Taille du lanceur",
        .de = u"Launcher-Größe",
        .zh = u"启动器大小",
        .ja = u"ランチャーのサイズ"
    }.current();
}

// Ties the limit to the session, not to the computer: another desktop session may well offer
// shortcuts. startAgainToggles gives the way around.
QString L::shortcutUnavailable()
{
    return Translations{
        .en = u"Global shortcuts are not available in this session.",
        .it = u"Le scorciatoie globali non sono disponibili in questa sessione.",
        .es = u"Los atajos globales no están disponibles en esta sesión.",
        .fr = u"Les raccourcis globaux ne sont pas disponibles dans cette session.",
        .de = u"Globale Kurzbefehle sind in dieser Sitzung nicht verfügbar.",
        .zh = u"此会话中无法使用全局快捷键。",
        .ja = u"このセッションではグローバルショートカットを使用できません。"
    }.current();
}

// The same sentence as shortcutUnavailable with the hot corner as its subject. They are separate
// because one session may lack one and not the other.
QString L::hotCornerUnavailable()
{
    return Translations{
        .en = u"The hot corner is not available in this session.",
        .it = u"L’angolo attivo non è disponibile in questa sessione.",
        .es = u"La esquina activa no está disponible en esta sesión.",
        .fr = u"Le coin actif n’est pas disponible dans cette session.",
        .de = u"Die aktive Ecke ist in dieser Sitzung nicht verfügbar.",
        .zh = u"此会话中无法使用触发角。",
        .ja = u"このセッションではホットコーナーを使用できません。"
    }.current();
}

// States the cause and leaves the effect to the reader: a click in another program cannot make the
// launcher react.
QString L::outsideClicksUnavailable()
{
    return Translations{
        .en = u"Clicks in other apps are not seen in this session.",
        .it = u"In questa sessione i clic nelle altre app non vengono rilevati.",
        .es = u"En esta sesión no se detectan los clics en otras apps.",
        .fr = u"Dans cette session, les clics dans les autres apps ne sont pas détectés.",
        .de = u"Klicks in anderen Apps werden in dieser Sitzung nicht erkannt.",
        .zh = u"此会话中无法检测到其他应用中的点击。",
        .ja = u"このセッションでは他のアプリでのクリックを検出できません。"
    }.current();
}

// Describes a second start as a switch: it shows a hidden launcher and hides a visible one. A
// desktop shortcut that starts the program can thus replace a global one, and the sentence stays
// true only while a second start behaves like that.
QString L::startAgainToggles()
{
    return Translations{
        .en = u"Starting Wrenhollow again shows or hides the launcher: you can give it a shortcut in your desktop’s keyboard settings.",
        .it = u"Avviare di nuovo Wrenhollow mostra o nasconde il launcher: puoi assegnargli una scorciatoia nelle impostazioni della tastiera del desktop.",
        .es = u"Abrir Wrenhollow de nuevo muestra u oculta el lanzador: puedes asignarle un atajo en los ajustes de teclado de tu escritorio.",
        .fr = u"Relancer Wrenhollow affiche ou masque le lanceur\u00A0: vous pouvez lui attribuer un raccourci dans les réglages du clavier de votre bureau.",
        .de = u"Ein erneuter Start von Wrenhollow blendet den Launcher ein oder aus: Du kannst dafür in den Tastatureinstellungen deines Desktops einen Kurzbefehl festlegen.",
        .zh = u"再次启动 Wrenhollow 即可显示或隐藏启动器：你可以在桌面的键盘设置中为它指定快捷键。",
        .ja = u"Wrenhollow をもう一度起動するとランチャーの表示と非表示が切り替わります。デスクトップのキーボード設定でショートカットを割り当てられます。"
    }.current();
}


// Saved order and backup

QString L::saveOrder()
{
    // Stores the present order; restore brings it back. Both act on the order, not on the lists'
    // backup further down.
    return Translations{
        .en = u"Save order",
        .it = u"Salva ordine",
        .es = u"Guardar orden",
        .fr = u"Enregistrer l’ordre",
        .de = u"Reihenfolge speichern",
        .zh = u"保存顺序",
        .ja = u"順序を保存"
    }.current();
}

// A brief confirmation. The French exclamation mark is held to the word by a no-break space, and
// Spanish needs its opening mark as well.
QString L::saved()
{
    return Translations{
        .en = u"Saved!",
        .it = u"Salvato!",
        .es = u"¡Guardado!",
        .fr = u"Enregistré\u00A0!",
        .de = u"Gespeichert!",
        .zh = u"已保存！",
        .ja = u"保存しました！"
    }.current();
}

// Without a number; restoreItems is the same verb with the count of saved items.
QString L::restore()
{
    return Translations{
        .en = u"Restore",
        .it = u"Ripristina",
        .es = u"Restaurar",
        .fr = u"Restaurer",
        .de = u"Wiederherstellen",
        .zh = u"恢复",
        .ja = u"復元"
    }.current();
}

// Explains why there is nothing to restore, for the time before saveOrder has been used.
QString L::noSavedOrder()
{
    return Translations{
        .en = u"No saved order",
        .it = u"Nessun ordine salvato",
        .es = u"No hay ningún orden guardado",
        .fr = u"Aucun ordre enregistré",
        .de = u"Keine gespeicherte Reihenfolge",
        .zh = u"没有已保存的顺序",
        .ja = u"保存された順序はありません"
    }.current();
}

// With 12 the English reads "Restore (12 items)". The wordings have a plural noun only, and the
// verb is that of restore().
QString L::restoreItems(int n)
{
    return Translations{
        .en = u"Restore (%1 items)",
        .it = u"Ripristina (%1 elementi)",
        .es = u"Restaurar (%1 elementos)",
        .fr = u"Restaurer (%1 éléments)",
        .de = u"Wiederherstellen (%1 Elemente)",
        .zh = u"恢复（%1 个项目）",
        .ja = u"復元（%1 項目）"
    }.current().arg(QString::number(n));
}

// The title over export and import. Italian keeps the English word, while Spanish uses three
// words, so the space for it should not be cut to the English width.
QString L::backup()
{
    return Translations{
        .en = u"Backup",
        .it = u"Backup",
        .es = u"Copia de seguridad",
        .fr = u"Sauvegarde",
        .de = u"Sicherung",
        .zh = u"备份",
        .ja = u"バックアップ"
    }.current();
}

// The menu or button form, with "…" because a file has still to be chosen; the title for that step
// is exportPanelTitle.
QString L::exportListsEllipsis()
{
    return Translations{
        .en = u"Export lists…",
        .it = u"Esporta liste…",
        .es = u"Exportar listas…",
        .fr = u"Exporter les listes…",
        .de = u"Listen exportieren…",
        .zh = u"导出列表…",
        .ja = u"リストを書き出す…"
    }.current();
}

// The importing partner of exportListsEllipsis. French uses "des listes" here but "les listes"
// there, since an import brings some lists and an export covers them all.
QString L::importListsEllipsis()
{
    return Translations{
        .en = u"Import lists…",
        .it = u"Importa liste…",
        .es = u"Importar listas…",
        .fr = u"Importer des listes…",
        .de = u"Listen importieren…",
        .zh = u"导入列表…",
        .ja = u"リストを読み込む…"
    }.current();
}

// Names the program, because a file panel may be seen apart from its window.
QString L::exportPanelTitle()
{
    return Translations{
        .en = u"Export Wrenhollow lists",
        .it = u"Esporta le liste di Wrenhollow",
        .es = u"Exportar listas de Wrenhollow",
        .fr = u"Exporter les listes Wrenhollow",
        .de = u"Wrenhollow-Listen exportieren",
        .zh = u"导出 Wrenhollow 列表",
        .ja = u"Wrenhollow のリストを書き出す"
    }.current();
}

// Built like exportPanelTitle, with the program's name in it. importPrompt is the short verb that
// goes with it.
QString L::importPanelTitle()
{
    return Translations{
        .en = u"Import Wrenhollow lists",
        .it = u"Importa liste di Wrenhollow",
        .es = u"Importar listas de Wrenhollow",
        .fr = u"Importer des listes Wrenhollow",
        .de = u"Wrenhollow-Listen importieren",
        .zh = u"导入 Wrenhollow 列表",
        .ja = u"Wrenhollow のリストを読み込む"
    }.current();
}

// One word only, for a place where the title already says what is imported.
QString L::importPrompt()
{
    return Translations{
        .en = u"Import",
        .it = u"Importa",
        .es = u"Importar",
        .fr = u"Importer",
        .de = u"Importieren",
        .zh = u"导入",
        .ja = u"読み込む"
    }.current();
}

// Not simply importListsEllipsis without its last character: Japanese has a noun phrase here and a
// verb there, so neither can be made from the other.
QString L::importLists()
{
    return Translations{
        .en = u"Import lists",
        .it = u"Importa liste",
        .es = u"Importar listas",
        .fr = u"Importer des listes",
        .de = u"Listen importieren",
        .zh = u"导入列表",
        .ja = u"リストの読み込み"
    }.current();
}

// The heading for an import that could not be done, with importFailedMessage below it.
QString L::importFailed()
{
    return Translations{
        .en = u"Import failed",
        .it = u"Importazione non riuscita",
        .es = u"No se pudo importar",
        .fr = u"Échec de l’importation",
        .de = u"Import fehlgeschlagen",
        .zh = u"导入失败",
        .ja = u"読み込みに失敗しました"
    }.current();
}

// Takes no reason, unlike exportFailedMessage, so a file that is damaged and one of another kind
// get the same explanation. It does not say whether the lists changed.
QString L::importFailedMessage()
{
    return Translations{
        .en = u"The selected file could not be read as a Wrenhollow configuration.",
        .it = u"Il file selezionato non può essere letto come configurazione di Wrenhollow.",
        .es = u"No se ha podido leer el archivo seleccionado como configuración de Wrenhollow.",
        .fr = u"Le fichier sélectionné n’a pas pu être lu comme configuration Wrenhollow.",
        .de = u"Die ausgewählte Datei konnte nicht als Wrenhollow-Konfiguration gelesen werden.",
        .zh = u"无法将所选文件读取为 Wrenhollow 配置。",
        .ja = u"選択したファイルを Wrenhollow の設定として読み込めませんでした。"
    }.current();
}

// Pairs with importFailed in form. exportFailedMessage adds what it means for the user.
QString L::exportFailed()
{
    return Translations{
        .en = u"Export failed",
        .it = u"Esportazione non riuscita",
        .es = u"No se pudo exportar",
        .fr = u"Échec de l’exportation",
        .de = u"Export fehlgeschlagen",
        .zh = u"导出失败",
        .ja = u"書き出しに失敗しました"
    }.current();
}

// States that no backup exists, so it must not be used when the file was in fact written. `detail`
// gives the cause in the closing brackets, full-width ones in Chinese and Japanese.
QString L::exportFailedMessage(const QString &detail)
{
    return Translations{
        .en = u"Your lists were not written to the chosen file, so no backup was made. (%1)",
        .it = u"Le tue liste non sono state scritte nel file scelto, quindi non è stato creato alcun backup. (%1)",
        .es = u"Tus listas no se han escrito en el archivo elegido, así que no se ha hecho ninguna copia. (%1)",
        .fr = u"Vos listes n’ont pas été écrites dans le fichier choisi : aucune sauvegarde n’a été faite. (%1)",
        .de = u"Deine Listen wurden nicht in die gewählte Datei geschrieben, es wurde also keine Sicherung angelegt. (%1)",
        .zh = u"你的列表未写入所选文件，因此没有生成备份。（%1）",
        .ja = u"リストは選択したファイルに書き込まれなかったため、バックアップは作成されていません。（%1）"
    }.current().arg(detail);
}

// Says "all my lists" to make plain that the present ones go. importChoice quotes the verb of this
// label, and the two have to match in each language.
QString L::replaceAllLists()
{
    return Translations{
        .en = u"Replace all my lists",
        .it = u"Sostituisci tutte le mie liste",
        .es = u"Reemplazar todas mis listas",
        .fr = u"Remplacer toutes mes listes",
        .de = u"Alle meine Listen ersetzen",
        .zh = u"替换我的所有列表",
        .ja = u"すべてのリストを置き換える"
    }.current();
}

// The choice that keeps the present lists. How many more fit is told by importChoice, which quotes
// this verb and has a separate sentence for when there is no room.
QString L::addToMyLists()
{
    return Translations{
        .en = u"Add to my lists",
        .it = u"Aggiungi alle mie liste",
        .es = u"Añadir a mis listas",
        .fr = u"Ajouter à mes listes",
        .de = u"Zu meinen Listen hinzufügen",
        .zh = u"添加到我的列表",
        .ja = u"自分のリストに追加"
    }.current();
}
