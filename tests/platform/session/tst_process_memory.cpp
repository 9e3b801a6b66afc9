#include <QtTest>

#include "platform/session/ProcessMemory.h"

#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {
const std::size_t kPage = std::size_t(::sysconf(_SC_PAGESIZE));

// How many pages of [start, start + length) have memory behind them now.
std::size_t residentPages(void *start, std::size_t length)
{
    std::vector<unsigned char> pages((length + kPage - 1) / kPage);
    if (::mincore(start, length, pages.data()) != 0)
        return 0;
    std::size_t resident = 0;
    for (unsigned char page : pages)
        resident += page & 1;
    return resident;
}
} // namespace

// A window buffer is shared memory the display server reads: mapping it in ahead gives every
// page its memory, keeps what is in it, and is harmless once the buffer is gone.
class TestProcessMemory : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void mapsInEveryPageOfASharedBufferAndKeepsItsContents()
    {
        const std::size_t length = 64 * kPage;
        auto *buffer = static_cast<unsigned char *>(
            ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0));
        QVERIFY(buffer != MAP_FAILED);
        buffer[3 * kPage + 5] = 0x5a; // one page written already, as a first writer would
        QCOMPARE(residentPages(buffer, length), std::size_t(1));

        // From inside its first page to the end: the whole of that page counts.
        ProcessMemory::mapInAhead(buffer + 16, length - 16).join();
        QCOMPARE(residentPages(buffer, length), 64u);
        QCOMPARE(buffer[3 * kPage + 5], 0x5a);
        QCOMPARE(buffer[0], 0);
        QCOMPARE(buffer[length - 1], 0);
        ::munmap(buffer, length);
    }

    void aBufferGoneOrEmptyIsLeftAlone()
    {
        const std::size_t length = 8 * kPage;
        void *buffer = ::mmap(nullptr, length, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        QVERIFY(buffer != MAP_FAILED);
        ::munmap(buffer, length);
        ProcessMemory::mapInAhead(buffer, length).join();
        QVERIFY(!ProcessMemory::mapInAhead(nullptr, length).joinable());
        QVERIFY(!ProcessMemory::mapInAhead(&length, 0).joinable());
    }
};

QTEST_GUILESS_MAIN(TestProcessMemory)
#include "tst_process_memory.moc"
