#pragma once

#include "shell/StartRequest.h"

#include <QList>

// What this start does first, decided once before anything starts: main() readies the
// launcher's pictures early only when the delegate will show the launcher at once.
struct StartupPlan
{
    // This start's own request, then those of later starts that came while it started.
    QList<StartRequest> requests;
    // The first-start language window comes up (AppDelegate::firstStartLanguageDue()).
    bool languageWindowDue = false;
    // The first request asks for the launcher and nothing comes before it. A language window
    // that is due comes first: it would come up over the launcher and take the keyboard, so
    // the launcher is then asked for like any later request.
    bool launcherAtOnce = false;

    static StartupPlan make(QList<StartRequest> requests);
};
