/*
 * Keeps each text as a table with one entry per language, built and resolved anew at every call.
 * current() picks the entry, and updateAvailableMessage() then fills in the versions. Nothing is
 * cached here, so a caller showing a text must ask again after a language change. The entries are
 * designated initialisers, which must follow the order of the fields in Translations; one left out
 * still compiles, so a new text needs all seven checked by eye.
 */
#include "shell/windows/WindowTexts.h"

#include "l10n/Translations.h"

QString WindowTexts::aboutFooter()
{
    // The Japanese entry repeats the English wording. The year and the name stand in all seven
    // strings and must be changed together.
    return Translations{
        .en = u"© 2026 Tessaron Labs. All rights reserved.",
        .it = u"© 2026 Tessaron Labs. Tutti i diritti riservati.",
        .es = u"© 2026 Tessaron Labs. Todos los derechos reservados.",
        .fr = u"© 2026 Tessaron Labs. Tous droits réservés.",
        .de = u"© 2026 Tessaron Labs. Alle Rechte vorbehalten.",
        .zh = u"© 2026 Tessaron Labs。保留所有权利。",
        .ja = u"© 2026 Tessaron Labs. All rights reserved."
    }.current();
}

QString WindowTexts::checkingForUpdates()
{
    // The ellipsis is the single character, not three dots, and German puts a space before it.
    return Translations{
        .en = u"Checking for updates…",
        .it = u"Ricerca di aggiornamenti…",
        .es = u"Buscando actualizaciones…",
        .fr = u"Recherche de mises à jour…",
        .de = u"Suche nach Updates …",
        .zh = u"正在检查更新…",
        .ja = u"アップデートを確認しています…"
    }.current();
}

QString WindowTexts::updateAvailable()
{
    // Names no version; updateAvailableMessage() carries the numbers.
    return Translations{
        .en = u"A new version of Wrenhollow is available",
        .it = u"È disponibile una nuova versione di Wrenhollow",
        .es = u"Hay una nueva versión de Wrenhollow",
        .fr = u"Une nouvelle version de Wrenhollow est disponible",
        .de = u"Eine neue Version von Wrenhollow ist verfügbar",
        .zh = u"Wrenhollow 有新版本可用",
        .ja = u"Wrenhollow の新しいバージョンがあります"
    }.current();
}

QString WindowTexts::updateAvailableMessage(const QString &newVersion, const QString &currentVersion)
{
    // Both versions go into one arg() call, which fills the markers in a single pass: a version
    // text that itself held "%2" would be left as it is, where chained calls would replace it. A
    // translation may put %1 and %2 in either order, but leaving one out would drop that version
    // from the sentence.
    return Translations{
        .en = u"Wrenhollow %1 is available. You have %2.",
        .it = u"Wrenhollow %1 è disponibile. Hai la versione %2.",
        .es = u"Wrenhollow %1 está disponible. Tienes la versión %2.",
        .fr = u"Wrenhollow %1 est disponible. Vous avez la version %2.",
        .de = u"Wrenhollow %1 ist verfügbar. Du hast Version %2.",
        .zh = u"Wrenhollow %1 已推出。你当前的版本是 %2。",
        .ja = u"Wrenhollow %1 が利用できます。現在のバージョンは %2 です。"
    }.current().arg(newVersion, currentVersion);
}

QString WindowTexts::releaseNotes()
{
    return Translations{
        .en = u"Release notes",
        .it = u"Note di rilascio",
        .es = u"Notas de la versión",
        .fr = u"Notes de version",
        .de = u"Versionshinweise",
        .zh = u"版本说明",
        .ja = u"リリースノート"
    }.current();
}

QString WindowTexts::openReleasePage()
{
    // The English entry has title capitals, unlike releaseNotes(); the other languages keep
    // sentence capitals.
    return Translations{
        .en = u"Open Release Page",
        .it = u"Apri la pagina della versione",
        .es = u"Abrir la página de la versión",
        .fr = u"Ouvrir la page de la version",
        .de = u"Versionsseite öffnen",
        .zh = u"打开版本页面",
        .ja = u"リリースページを開く"
    }.current();
}

QString WindowTexts::updateCheckFailed()
{
    // Says only that the check failed; feedUnreachable() and feedUnreadable() word two separate
    // causes.
    return Translations{
        .en = u"Couldn't check for updates",
        .it = u"Impossibile cercare aggiornamenti",
        .es = u"No se pudieron buscar actualizaciones",
        .fr = u"Impossible de rechercher des mises à jour",
        .de = u"Suche nach Updates fehlgeschlagen",
        .zh = u"无法检查更新",
        .ja = u"アップデートを確認できませんでした"
    }.current();
}

QString WindowTexts::feedUnreachable()
{
    // Italian, Spanish and German address the user informally here, French with "vous", as in
    // updateAvailableMessage(); new texts should match.
    return Translations{
        .en = u"The update server could not be reached. Check your connection and try again later.",
        .it = u"Impossibile raggiungere il server degli aggiornamenti. Controlla la connessione e riprova più tardi.",
        .es = u"No se pudo acceder al servidor de actualizaciones. Comprueba la conexión y vuelve a intentarlo más tarde.",
        .fr = u"Le serveur de mises à jour est injoignable. Vérifiez votre connexion et réessayez plus tard.",
        .de = u"Der Update-Server ist nicht erreichbar. Prüfe deine Verbindung und versuche es später noch einmal.",
        .zh = u"无法连接到更新服务器。请检查网络连接，稍后再试。",
        .ja = u"アップデートサーバーに接続できませんでした。接続を確認して、しばらくしてからもう一度お試しください。"
    }.current();
}

QString WindowTexts::feedUnreadable()
{
    // Leaves out the advice to check the connection, since the trouble told here is with the
    // information and not with reaching the server.
    return Translations{
        .en = u"The update information could not be read. Try again later.",
        .it = u"Impossibile leggere le informazioni sugli aggiornamenti. Riprova più tardi.",
        .es = u"No se pudo leer la información de actualización. Vuelve a intentarlo más tarde.",
        .fr = u"Les informations de mise à jour sont illisibles. Réessayez plus tard.",
        .de = u"Die Update-Informationen konnten nicht gelesen werden. Versuche es später noch einmal.",
        .zh = u"无法读取更新信息。请稍后再试。",
        .ja = u"アップデート情報を読み取れませんでした。しばらくしてからもう一度お試しください。"
    }.current();
}
