#pragma once

// What the add-items picker lets the user choose, in the order of the manage panel's three
// add buttons.
enum class LauncherAddKind { app = 0, folder = 1, file = 2 };
