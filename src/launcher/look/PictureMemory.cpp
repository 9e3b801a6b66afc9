#include "launcher/look/PictureMemory.h"

#include <algorithm>
#include <sys/mman.h>

namespace {

constexpr size_t kLargePage = size_t(2) << 20;
constexpr size_t kPage = 4096;

struct Mapping
{
    void *start;
    size_t length;
};

void unmap(void *info)
{
    auto *mapping = static_cast<Mapping *>(info);
    munmap(mapping->start, mapping->length);
    delete mapping;
}

QImage ordinaryImage(QSize devicePixels)
{
    QImage image(devicePixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    return image;
}

} // namespace

QImage newPictureImage(QSize devicePixels)
{
    if (devicePixels.isEmpty())
        return {};
    const qsizetype bytesPerLine = qsizetype(devicePixels.width()) * 4;
    const size_t bytes = size_t(bytesPerLine) * size_t(devicePixels.height());
    // Large pages over the whole picture where rounding it up to them costs at most an eighth
    // more memory; else over the whole large pages inside it, the rest in small ones. The
    // picture is written whole, so it holds no more memory than that.
    const size_t roundedUp = (bytes + kLargePage - 1) & ~(kLargePage - 1);
    const size_t advised = roundedUp - bytes <= bytes / 8 ? roundedUp : bytes & ~(kLargePage - 1);
    if (advised == 0)
        return ordinaryImage(devicePixels);
    const size_t length = std::max((bytes + kPage - 1) & ~(kPage - 1), advised);
    // Mapped with a large page's worth to spare, so that the picture can start on a 2 MB
    // boundary; the spare ends are given back. New anonymous memory reads as zero: blank.
    void *mapped = mmap(nullptr, length + kLargePage, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (mapped == MAP_FAILED)
        return ordinaryImage(devicePixels);
    auto *base = static_cast<uchar *>(mapped);
    auto *start = reinterpret_cast<uchar *>((reinterpret_cast<quintptr>(base) + kLargePage - 1) & ~quintptr(kLargePage - 1));
    if (start > base)
        munmap(base, size_t(start - base));
    if (uchar *end = base + length + kLargePage; start + length < end)
        munmap(start + length, size_t(end - (start + length)));
    // Only advice: without it (or where large pages are off) the memory comes in small pages.
    madvise(start, advised, MADV_HUGEPAGE);
    return QImage(start, devicePixels.width(), devicePixels.height(), bytesPerLine, QImage::Format_ARGB32_Premultiplied,
                  unmap, new Mapping{start, length});
}
