#pragma once

#include "l10n/AppLanguage.h"
#include "l10n/LanguageNotifier.h"

#include <QString>

// Every text the program shows, in the seven interface languages. Each entry returns the text
// of the effective language at the moment it is called; nothing is cached, so a text read after
// a language change is already in the new language. Inserted names and numbers are plain text:
// callers show them as plain text too (never rich text, never with menu mnemonics).
class L
{
public:
    L() = delete;

    // The current choice, `system` meaning automatic. Read from "appLanguage" on first use.
    static AppLanguage language();
    // Changes the current choice only (no preference write); announces a different value.
    static void setLanguage(AppLanguage language);
    // What the store does when the user picks a language: the choice, then "appLanguage",
    // then the override for what the platform draws; announces a different value last.
    static void applyChoice(AppLanguage language);
    // The chosen language, or the session's language for the automatic choice.
    static AppLanguage effectiveLanguage();
    static LanguageNotifier *notifier();

    // An English colour name ("Teal") in the interface language; any other text unchanged.
    static QString colorName(const QString &englishName);

    // The import confirmation: how many lists the file holds against what the user has, then
    // what "Replace" and "Add" will do. `room` is how many more lists fit (0 or less: none).
    static QString importChoice(int incoming, int have, int max, int room);

    // Language and first start
    static QString automatic();
    static QString chooseLanguage();
    static QString continueLabel();
    static QString languageLabel();

    // Appearance
    static QString appearanceLabel();
    static QString appearanceAuto();
    static QString appearanceLight();
    static QString appearanceDark();

    // Common words
    static QString cancel();
    static QString add();
    static QString name();
    static QString remove();
    static QString settings();

    // Missing items and saving
    static QString itemNotFound(const QString &name);
    static QString itemNotFoundMessage();
    static QString locateEllipsis();
    static QString saveFailed();
    static QString saveFailedMessage(const QString &detail);
    // The same for a cause other than a full disk, which `detail` names.
    static QString saveFailedCauseMessage(const QString &detail);
    static QString listsSetAside();
    static QString listsSetAsideMessage(const QString &path);
    static QString notARegularFile(const QString &path);
    static QString settingsNotSaved();
    static QString settingsNotSavedMessage(const QString &reason);
    static QString settingsLeftAsTheyAre(const QString &path);
    static QString settingsSetAside();
    static QString settingsSetAsideMessage(const QString &path);
    // The same, when the lists of the earlier format's inputs are shown.
    static QString listsSetAsideMigratedMessage(const QString &path);

    // Built-in lists
    static QString listFolders();
    static QString folderDocuments();
    static QString folderMusic();
    static QString folderMovies();

    // Tray menu, About and update checks
    static QString aboutWrenhollow();
    static QString checkForUpdates();
    static QString sendFeedback();
    static QString noMailProgram();
    static QString noMailProgramMessage();
    static QString copyAddress();
    static QString quit();
    static QString upToDate();
    static QString latestVersionMessage(const QString &version);
    static QString byTessaron();
    static QString version(const QString &version, const QString &build);

    // Item tile and its menu
    static QString open();
    static QString renameEllipsis();
    static QString groupColor();
    static QString folderColor();
    static QString moveTo();
    static QString removeFromLauncher();
    static QString renameGroup();
    static QString themeColor();
    static QString defaultColor();
    static QString colorEllipsis();

    // Ring and ring centre
    static QString nameNewGroup();
    static QString defaultGroupName();
    static QString addAndManage();
    static QString back();
    static QString emptyGroup();
    static QString deleteList();
    static QString deleteListEmptyFirst();
    static QString renameList();

    // Manage panel and its forms
    static QString addToGroup(const QString &name);
    static QString addTo(const QString &name);
    static QString kindFolder();
    static QString kindFile();
    static QString kindLink();
    // Same texts as defaultGroupName.
    static QString kindSub();
    static QString subListsCantBeNested();
    static QString listColor(const QString &name);
    static QString closesColorPicker();
    static QString opensColorPicker();
    static QString newList();
    static QString maxLists(int n);
    static QString ringFull(int n);
    static QString deleteCurrentList();
    static QString emptyListBeforeDeleting();
    static QString nameOptional();
    static QString groupName();
    static QString listName();

    // Settings window
    static QString general();
    static QString showInMenuBar();
    static QString hideDockIcon();
    static QString openAtLogin();
    static QString moveToApplications();
    static QString hotCorner();
    static QString cornerOff();
    static QString cornerTopRight();
    static QString cornerTopLeft();
    static QString cornerBottomRight();
    static QString cornerBottomLeft();
    static QString shortcut();
    static QString shortcutNone();
    static QString shortcutInUse();
    static QString launcherSounds();
    static QString launcherSize();
    // What this desktop session cannot give the launcher, and the way around it.
    static QString shortcutUnavailable();
    static QString hotCornerUnavailable();
    static QString outsideClicksUnavailable();
    static QString startAgainToggles();

    // Saved order and backup
    static QString saveOrder();
    static QString saved();
    static QString restore();
    static QString noSavedOrder();
    static QString restoreItems(int n);
    static QString backup();
    static QString exportListsEllipsis();
    static QString importListsEllipsis();
    static QString exportPanelTitle();
    static QString importPanelTitle();
    static QString importPrompt();
    static QString importLists();
    static QString importFailed();
    static QString importFailedMessage();
    static QString exportFailed();
    static QString exportFailedMessage(const QString &detail);
    static QString replaceAllLists();
    static QString addToMyLists();
};
