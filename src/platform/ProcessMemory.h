#pragma once

// Hands memory the program has freed back to the system. After a big picture is let go, the C
// library keeps the pages for later; where the program settles into a long idle (start-up done,
// the launcher hidden) nothing is coming that would reuse them.
namespace ProcessMemory {
void returnFreedPages();
}
