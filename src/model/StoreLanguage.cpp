/*
 * Passes the store's language and text requests straight on to the catalog, keeping no state here
 * that could fall out of step with it.
 */
#include "model/StoreLanguage.h"

#include "l10n/L10n.h"

AppLanguage StoreLanguage::current()
{
    return L::language();
}

void StoreLanguage::apply(AppLanguage language)
{
    // The catalog, then "appLanguage", then the platform's own texts.
    L::applyChoice(language);
}

QString StoreTexts::listFolders() { return L::listFolders(); }
QString StoreTexts::folderDocuments() { return L::folderDocuments(); }
QString StoreTexts::folderMusic() { return L::folderMusic(); }
QString StoreTexts::folderMovies() { return L::folderMovies(); }
