#include "platform/session/ProcessMemory.h"

#include <cstdint>
#include <cstdlib> // defines __GLIBC__ where the C library is glibc
#include <sys/mman.h>
#include <unistd.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void ProcessMemory::returnFreedPages()
{
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

std::jthread ProcessMemory::mapInAhead(const void *start, std::size_t length)
{
#if defined(MADV_POPULATE_WRITE)
    if (!start || length == 0)
        return {};
    // From the start of the buffer's first page: the system takes whole pages.
    const auto page = std::uintptr_t(::sysconf(_SC_PAGESIZE));
    const auto first = std::uintptr_t(start) & ~(page - 1);
    const std::size_t span = std::uintptr_t(start) + length - first;
    // The system faults the pages in as a write would, without writing; a range no longer
    // mapped is refused, not touched. Systems before Linux 5.14 refuse it too: the first
    // writer then maps the pages in as before.
    return std::jthread([first, span] { ::madvise(reinterpret_cast<void *>(first), span, MADV_POPULATE_WRITE); });
#else
    (void)start;
    (void)length;
    return {};
#endif
}
