#include "platform/desktop/ApplicationIndexWarmUp.h"

#include <gio/gdesktopappinfo.h>

std::jthread ApplicationIndexWarmUp::start()
{
    return std::jthread([] {
        // No entry has this ID, so every applications folder is listed and nothing is kept.
        if (GDesktopAppInfo *info = g_desktop_app_info_new("wrenhollow-index-warm-up.desktop"))
            g_object_unref(info);
    });
}
