/*
 * Compares a tray click with the last outside dismissal, which counts for one click only.
 */
#include "shell/tray/TrayClickGuard.h"

bool TrayClickGuard::shouldToggle(bool launcherVisible, qint64 nowMs)
{
    const bool sameClick = m_pending && !launcherVisible && nowMs >= m_dismissedAt
                           && nowMs - m_dismissedAt <= sameClickWindowMs;
    m_pending = false;
    return !sameClick;
}
