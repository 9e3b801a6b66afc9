#include "shell/input/HotkeyInUseLink.h"

#include "model/AppState.h"

void HotkeyInUseLink::publish(bool inUse)
{
    AppState::shared()->setHotkeyInUse(inUse);
}

bool HotkeyInUseLink::current()
{
    return AppState::shared()->hotkeyInUse();
}
