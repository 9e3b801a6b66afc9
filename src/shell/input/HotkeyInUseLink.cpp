#include "shell/input/HotkeyInUseLink.h"

#include "model/AppState.h"

void HotkeyInUseLink::publish(bool inUse)
{
    // Reaches a store not yet made when it is: the settings window shows it from there.
    AppState::whenSharedMade([inUse](AppState *state) { state->setHotkeyInUse(inUse); });
}
