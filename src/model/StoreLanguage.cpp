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

QString StoreTexts::listFolders() { return QStringLiteral("Folders"); }
QString StoreTexts::folderDocuments() { return QStringLiteral("Documents"); }
QString StoreTexts::folderMusic() { return QStringLiteral("Music"); }
QString StoreTexts::folderMovies() { return QStringLiteral("Movies"); }
