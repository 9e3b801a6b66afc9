#pragma once

#include "l10n/AppLanguage.h"

#include <QObject>

// Announces a new interface language choice. Views that show catalog texts are rebuilt on it
// (LanguageRoot); nothing else needs to listen, since every text is read afresh anyway.
class LanguageNotifier : public QObject
{
    Q_OBJECT
Q_SIGNALS:
    void languageChanged(AppLanguage language);
};
