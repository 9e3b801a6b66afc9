// Loading a large lists file into the store, and one save after a change.
// Prints the median of several runs; run from the build folder: ./bench_store_load
#include "model/AppState.h"
#include "model/listsfile/ListsCodec.h"
#include "platform/desktop/GioStoreServices.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <algorithm>

// Builds synthetic lists, encodes them once per size and times the store on the result, in process
// and with no event loop running. Each run gets its own temporary folder and its own AppState, so
// no run sees files or changes left by another. Within a run the order matters: the document is
// written and closed, the constructor loads it, then a save, a bare encoding and a rename are
// timed on that same state. A separate block before that times starts in empty folders, with GIO
// services passed in.
static QList<AppList> makeLists(int listCount, int itemsPerList)
{
    QList<AppList> lists;
    for (int l = 0; l < listCount; ++l) {
        AppList list;
        list.name = QStringLiteral("List %1").arg(l);
        // The index wraps, so there may be more lists than themes.
        list.theme = ListTheme::allCases()[l % ListTheme::allCases().size()];
        for (int i = 0; i < itemsPerList; ++i) {
            AppItem item;
            item.name = QStringLiteral("Item %1.%2").arg(l).arg(i);
            // Five kinds of item take turns, so 50 items give ten of each kind, and the ten
            // sub-lists add 30 members that the item count in the printed figures leaves out.
            switch (i % 5) {
            case 0:
                item.isURL = true;
                item.appPath = QStringLiteral("https://example.org/page/%1").arg(i);
                break;
            case 1:
                item.appPath = QStringLiteral("/nonexistent/apps/org.example.App%1.desktop").arg(i);
                item.bundleIdentifier = QStringLiteral("org.example.App%1.desktop").arg(i);
                item.bookmarkData = QByteArray("WHBM1\nfile:///nonexistent/apps/") + QByteArray::number(i);
                break;
            case 2:
                item.isFolder = true;
                item.appPath = QStringLiteral("/nonexistent/folders/%1").arg(i);
                item.folderTint = QStringLiteral("#3B82F6");
                break;
            case 3: {
                item.isSubList = true;
                QList<AppItem> members;
                for (int m = 0; m < 3; ++m) {
                    AppItem member;
                    member.name = QStringLiteral("Member %1").arg(m);
                    member.appPath = QStringLiteral("/nonexistent/files/%1-%2.txt").arg(i).arg(m);
                    members.append(member);
                }
                item.subItems = members;
                break;
            }
            default:
                item.appPath = QStringLiteral("/nonexistent/files/%1.pdf").arg(i);
                break;
            }
            list.items.append(item);
        }
        // Taken after the item loop, so that the snapshot holds the complete list.
        list.snapshot = list.items;
        lists.append(list);
    }
    return lists;
}

// Takes its own copy, so sorting leaves the caller's run order alone and starts.first() is still
// the first run. The list must not be empty. Seven values give index 3, three give index 1; an
// even count would give the upper of the middle two.
static double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTemporaryDir home;
    // Set before any services or store exist, so that they see the temporary home. With
    // XDG_DATA_HOME unset, the XDG default under HOME applies.
    qputenv("HOME", home.path().toUtf8());
    qputenv("XDG_CONFIG_HOME", (home.path() + "/config").toUtf8());
    qunsetenv("XDG_DATA_HOME");
    QTextStream out(stdout);

    // The first start with no lists file: built-in lists looked up through GIO in this
    // machine's system applications folders.
    {
        GioStoreServices services;
        QList<double> starts;
        for (int run = 0; run < 7; ++run) {
            QTemporaryDir support;
            QElapsedTimer timer;
            timer.start();
            AppState state(support.path(), &services, nullptr);
            // Read while the state is still alive, so its destruction is not counted.
            starts.append(timer.nsecsElapsed() / 1e6);
        }
        out << QStringLiteral("store, first start with built-in lists: %1 ms (first run %2 ms)\n")
                   .arg(median(starts), 0, 'f', 2)
                   .arg(starts.first(), 0, 'f', 2);
        out.flush();
    }

    for (int perList : {50, 500, 5000}) {
        const QByteArray document = ListsCodec::encodeLists(makeLists(8, perList));
        QList<double> loads, saves, changes, encodes;
        // Both counts are odd, so the median is a measured middle value.
        const int runs = perList >= 5000 ? 3 : 7;
        for (int run = 0; run < runs; ++run) {
            QTemporaryDir support;
            QFile file(support.path() + "/lists.json");
            if (!file.open(QIODevice::WriteOnly) || file.write(document) != document.size())
                return 1;
            // Closing flushes QFile's buffer; the load below could otherwise read an incomplete
            // file.
            file.close();

            QElapsedTimer timer;
            timer.start();
            AppState state(support.path(), nullptr, nullptr);
            loads.append(timer.nsecsElapsed() / 1e6);
            // Stops the benchmark if the load did not yield the eight lists written.
            if (state.lists().size() != 8)
                return 1;

            timer.restart();
            state.save();
            saves.append(timer.nsecsElapsed() / 1e6);

            timer.restart();
            // Encodes in memory only, before the rename, so it handles the same lists as the save
            // just timed.
            const QByteArray encoded = ListsCodec::encodeLists(state.lists());
            encodes.append(timer.nsecsElapsed() / 1e6);

            // A change, which saves the whole file before it returns.
            timer.restart();
            state.renameList(0, QStringLiteral("Renamed %1").arg(run));
            changes.append(timer.nsecsElapsed() / 1e6);
        }
        out << QStringLiteral("store, 8 lists x %1 items (%2 KiB): load %3 ms, save %4 ms, "
                              "rename+save %5 ms (of a save, encoding %6 ms)\n")
                   .arg(perList)
                   .arg(document.size() / 1024)
                   .arg(median(loads), 0, 'f', 2)
                   .arg(median(saves), 0, 'f', 2)
                   .arg(median(changes), 0, 'f', 2)
                   .arg(median(encodes), 0, 'f', 2);
        out.flush();
    }
    return 0;
}
