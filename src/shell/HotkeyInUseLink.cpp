/*
 * Holds the last published flag; it reads false until the first publish().
 */
#include "shell/HotkeyInUseLink.h"

namespace {
bool s_inUse = false;
}

void HotkeyInUseLink::publish(bool inUse)
{
    s_inUse = inUse;
}

bool HotkeyInUseLink::current()
{
    return s_inUse;
}
