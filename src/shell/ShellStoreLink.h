#pragma once

#include <QObject>
#include <functional>

class QWidget;

// The few things the shell reads from and writes to the shared store and the launcher views,
// in one place.
class ShellStoreLink
{
public:
    struct Corner { bool isRight = true; bool isTop = true; };

    static void start();
    static void onActiveListChanged(QObject *context, std::function<void()> handler);

    static double launcherScale();
    static Corner hotCorner();
    static double ringOuterRadius();
    static void setLauncherMaxRadius(double radius);
    static void clearOpenGroup();
    // Closes the open group; false when none was open.
    static bool closeOpenGroup();

    static QWidget *makeLauncherContent(std::function<void()> onDismiss);
};
