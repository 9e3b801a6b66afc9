#pragma once

#include "l10n/AppLanguage.h"

#include <QString>

// The store's link to the text catalog's language: what the catalog speaks now, and the
// effects of choosing a language (catalog, stored "appLanguage", platform texts).
class StoreLanguage
{
public:
    static AppLanguage current();
    static void apply(AppLanguage language);
};

// The catalog texts the store writes into lists it makes itself.
class StoreTexts
{
public:
    static QString listFolders();
    static QString folderDocuments();
    static QString folderMusic();
    static QString folderMovies();
};
