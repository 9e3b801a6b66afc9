// Any bytes as a lists file and as a legacy item array. Whatever decodes is written in a form
// that reads back and is written again byte for byte (a file never drifts from start to
// start), and lists that may be written stay readable after a start repairs their saved
// orders.
#include "model/listsfile/ListsCodec.h"
#include "model/listsfile/ListsLimits.h"
#include "model/SavedOrder.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));

    if (const std::optional<QList<AppList>> lists = ListsCodec::decodeLists(bytes)) {
        const QByteArray encoded = ListsCodec::encodeLists(*lists);
        const std::optional<QList<AppList>> again = ListsCodec::decodeLists(encoded);
        if (!again || ListsCodec::encodeLists(*again) != encoded)
            std::abort(); // the writer made something the reader refuses or reads otherwise
        if (!ListsLimits::fitsOnDisk(*lists, encoded.size())) {
            QList<AppList> repaired = *lists;
            SavedOrder::repairStale(repaired);
            const QByteArray next = ListsCodec::encodeLists(repaired);
            if (next.size() > ListsLimits::maxFileBytes || !ListsCodec::decodeLists(next))
                std::abort(); // the next start would write a file the one after refuses
        }
    }
    if (const std::optional<QList<AppItem>> items = ListsCodec::decodeItems(bytes)) {
        const QByteArray encoded = ListsCodec::encodeItems(*items);
        const std::optional<QList<AppItem>> again = ListsCodec::decodeItems(encoded);
        if (!again || ListsCodec::encodeItems(*again) != encoded)
            std::abort();
    }
    return 0;
}
