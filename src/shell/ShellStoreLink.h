#pragma once

#include "l10n/AppLanguage.h"

#include <QObject>
#include <functional>

class QWidget;

// The few things the shell reads from and writes to the shared store and the launcher views,
// in one place.
class ShellStoreLink
{
public:
    struct Corner { bool isRight = true; bool isTop = true; };

    // Readies the shared store; it is made on first use.
    static void start();
    static void onActiveListChanged(QObject *context, std::function<void()> handler);

    static double launcherScale();
    static Corner hotCorner();
    static double ringOuterRadius();
    static void setLauncherMaxRadius(double radius);
    static void clearOpenGroup();
    // Closes the open group; false when none was open.
    static bool closeOpenGroup();

    // The panel's notices, posted through the shared store where the views listen.
    static void announceWillShow();
    static void announceWillHide(double duration);
    // The panel is on its way to the screen: what the launcher's first frame needs gets ready
    // meanwhile.
    static void launcherShowing(QWidget *content);
    // The launcher is up: the store may now look for the files of items whose paths are gone.
    static void launcherShown();

    // The user's pick in the language chooser: the store stores and applies it.
    static void setLanguage(AppLanguage language);
    // The same in the first-start language window, where the built-in lists made at this
    // start take the language chosen too.
    static void chooseFirstStartLanguage(AppLanguage language);

    static QWidget *makeLauncherContent(std::function<void()> onDismiss);
};
