#pragma once

#include <cstddef>
#include <thread>

namespace ProcessMemory {
// Hands memory the program has freed back to the system. After a big picture is let go, the C
// library keeps the pages for later; where the program settles into a long idle (start-up done,
// the launcher hidden) nothing is coming that would reuse them.
void returnFreedPages();

// Has the system give a new buffer its pages on a thread of its own, ahead of the first writes:
// a big buffer otherwise stops its first writer once per page. Changes nothing in the buffer,
// and is harmless if the buffer goes meanwhile. The thread is joined when the returned object
// goes.
[[nodiscard]] std::jthread mapInAhead(const void *start, std::size_t length);
}
