#pragma once

#include <thread>

// Reads the desktop's list of installed applications on a second thread, ahead of the
// launcher's first show. The first lookup of an application (the built-in lists, the ring's
// icons) would otherwise set up GIO's type system and modules and list every applications
// folder on the way to the launcher. GIO guards that set-up: a lookup meanwhile waits for it.
namespace ApplicationIndexWarmUp {
// The thread is joined when the returned object goes.
[[nodiscard]] std::jthread start();
}
