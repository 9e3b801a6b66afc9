#pragma once

#include <QString>

// Texts of the update window and the About footer, in the seven interface languages. Like the
// main catalog, every call reads the current language afresh.
class WindowTexts
{
public:
    WindowTexts() = delete;

    static QString aboutFooter();

    static QString checkingForUpdates();
    static QString updateAvailable();
    // "Wrenhollow 1.2 is available. You have 1.1."
    static QString updateAvailableMessage(const QString &newVersion, const QString &currentVersion);
    static QString releaseNotes();
    static QString openReleasePage();
    static QString updateCheckFailed();
    static QString feedUnreachable();
    static QString feedUnreadable();
};
