/*
 * Reads the preference afresh at each use and writes it as the X11 skip-taskbar state.
 * applyToAll() picks the windows and apply() marks one, doing nothing for null or without X11.
 */
#include "shell/windows/TaskbarPolicy.h"

#include "platform/x11/X11Windows.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QApplication>
#include <QList>
#include <QWidget>

bool TaskbarPolicy::hidesWindows()
{
    return Preferences::get(PreferenceKeys::hideDockIcon);
}

void TaskbarPolicy::applyToAll()
{
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows) {
        const Qt::WindowType type = window->windowType();
        const bool ordinary = type == Qt::Window || type == Qt::Dialog;
        // Windows without a native one yet are passed over, because winId() in apply() would force
        // its creation.
        if (ordinary && window->testAttribute(Qt::WA_WState_Created)
            && !window->testAttribute(Qt::WA_DontShowOnScreen)
            && !window->windowFlags().testFlag(Qt::X11BypassWindowManagerHint))
            apply(window);
    }
}

void TaskbarPolicy::apply(QWidget *window)
{
    if (window && X11Windows::available())
        X11Windows::setSkipTaskbar(quint32(window->winId()), window->isVisible(), hidesWindows());
}
