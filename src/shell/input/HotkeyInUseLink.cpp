#include "shell/input/HotkeyInUseLink.h"

#include "model/AppState.h"
#include "shell/dialogs/ShellStoreLink.h"

void HotkeyInUseLink::publish(bool inUse)
{
    // Reaches a store not yet made when it is: the settings window shows it from there.
    ShellStoreLink::whenStoreMade([inUse](AppState *state) { state->setHotkeyInUse(inUse); });
}
