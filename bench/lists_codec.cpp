// Encodes and decodes a lists document of 8 lists with 50, 500 and 5,000 items each (every
// tenth item a group of five, every third a bookmark record, every thirtieth a large opaque
// bookmark as made on macOS, saved orders as copies of the items)
// and prints the time and the throughput per size. Cost should grow linearly with size.
#include "model/listsfile/ListsCodec.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>

// Times a JSON encode and decode round trip over generated lists of growing size. makeDocument
// builds the same shape of input for each size, main runs both directions on it several times and
// keeps the fastest of each, and a decode that fails or returns another number of lists ends the
// program with status 1.
static QList<AppList> makeDocument(int itemsPerList)
{
    const QByteArray opaqueBookmark(600, '\x5a');
    // The opaque branch is reached only through group members, which pass their group's index: all
    // five members of item 30 get the 600 bytes, those of item 10 a path record.
    auto bookmark = [&](int i, const QString &path) {
        return i % 30 == 0 ? opaqueBookmark : QByteArray("WHBM1\nfile://") + path.toUtf8();
    };
    QList<AppList> lists;
    for (int l = 0; l < 8; ++l) {
        AppList list;
        list.name = QStringLiteral("List %1").arg(l);
        list.theme = ListTheme::allCases()[l % ListTheme::allCases().size()];
        for (int i = 0; i < itemsPerList; ++i) {
            AppItem item;
            item.name = QStringLiteral("Item %1 \u00e9").arg(i);
            // The order of the tests decides overlaps: item 70 becomes a group, not a URL, and
            // item 21 a URL without a bookmark.
            if (i % 10 == 0) {
                item.isSubList = true;
                item.folderTint = QStringLiteral("#22C55E");
                QList<AppItem> members;
                for (int m = 0; m < 5; ++m) {
                    AppItem member;
                    member.name = QStringLiteral("Member %1").arg(m);
                    member.appPath = QStringLiteral("/home/user/Documents/project-%1/file-%2.txt").arg(i).arg(m);
                    member.bookmarkData = bookmark(i, member.appPath);
                    members.append(member);
                }
                item.subItems = members;
            } else if (i % 7 == 0) {
                item.isURL = true;
                item.appPath = QStringLiteral("https://example.org/page/%1").arg(i);
            } else {
                item.appPath = QStringLiteral("/usr/share/applications/org.example.App%1.desktop").arg(i);
                item.bundleIdentifier = QStringLiteral("org.example.App%1.desktop").arg(i);
                if (i % 3 == 0)
                    item.bookmarkData = bookmark(i, item.appPath);
            }
            list.items.append(item);
        }
        // Has to follow the loop, since a copy taken earlier would lack the items appended later.
        list.snapshot = list.items;
        lists.append(list);
    }
    return lists;
}

int main()
{
    std::printf("%-12s %10s %12s %12s %12s %12s\n", "items/list", "bytes", "encode ms", "encode MB/s",
                "decode ms", "decode MB/s");
    for (int size : {50, 500, 5000}) {
        const QList<AppList> lists = makeDocument(size);
        // Larger documents get fewer runs, 50, 10 and 3 for the three sizes, to bound the total
        // time.
        const int runs = size >= 5000 ? 3 : (size >= 500 ? 10 : 50);
        double bestEncode = 1e18, bestDecode = 1e18;
        QByteArray json;
        for (int r = 0; r < runs; ++r) {
            QElapsedTimer timer;
            timer.start();
            json = ListsCodec::encodeLists(lists);
            // The minimum drops runs slowed by other activity on the machine.
            bestEncode = std::min(bestEncode, timer.nsecsElapsed() / 1e6);
            timer.restart();
            const auto decoded = ListsCodec::decodeLists(json);
            bestDecode = std::min(bestDecode, timer.nsecsElapsed() / 1e6);
            if (!decoded || decoded->size() != lists.size()) {
                std::fprintf(stderr, "round trip failed\n");
                return 1;
            }
        }
        // Megabytes are decimal, so 2,000,000 bytes in 4 ms print as 500 MB/s.
        const double mb = json.size() / 1e6;
        std::printf("%-12d %10lld %12.2f %12.1f %12.2f %12.1f\n", size, qint64(json.size()), bestEncode,
                    mb / (bestEncode / 1e3), bestDecode, mb / (bestDecode / 1e3));
    }
    return 0;
}
