#include "platform/ApplicationIndexWarmUp.h"

#include <gio/gdesktopappinfo.h>

ApplicationIndexWarmUp::ApplicationIndexWarmUp()
{
    m_thread = std::thread([] {
        // No entry has this ID, so every applications folder is listed and nothing is kept.
        if (GDesktopAppInfo *info = g_desktop_app_info_new("wrenhollow-index-warm-up.desktop"))
            g_object_unref(info);
    });
}

ApplicationIndexWarmUp::~ApplicationIndexWarmUp()
{
    if (m_thread.joinable())
        m_thread.join();
}
