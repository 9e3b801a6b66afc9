// Toggle to the launcher's first frame when items are missing: a home of 30,000 entries (30
// folders of 1,000 files in Documents) and a list of ten files of it, deleted after their
// bookmarks were made, against the same home and list with every file in place. The toggle
// goes to the program's socket half a second after it started, as a shortcut pressed soon
// after login would; the time runs from that request until the panel's first frame reaches
// the display. Each sample is a fresh process; the two homes take turns. Needs an X display
// (Xvfb) with the DAMAGE extension. Prints the figures; asserts nothing.
//   bench_missing_items_toggle [program]   (another build of the program, to hold two apart)
#include "PanelWatch.h"
#include "ProgramRun.h"

#include "model/listsfile/ListsCodec.h"
#include "platform/desktop/BookmarkRecord.h"

#include <QElapsedTimer>
#include <cstdio>

#include <xcb/damage.h>

namespace {

constexpr int kFolders = 30;
constexpr int kFilesPerFolder = 1000;
constexpr int kItems = 10;
constexpr int kPairs = 11;

bool touch(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write("x") == 1;
}

// Fills the home and writes the lists file: ten file items spread over the folders, their
// files deleted when `missing`.
bool prepareHome(const bench::ProgramHome &home, bool missing)
{
    const QString documents = home.path() + QStringLiteral("/Documents");
    for (int f = 0; f < kFolders; ++f) {
        const QString folder = documents + QStringLiteral("/folder%1").arg(f);
        if (!QDir().mkpath(folder))
            return false;
        for (int i = 0; i < kFilesPerFolder; ++i)
            if (!touch(folder + QStringLiteral("/file%1.dat").arg(i)))
                return false;
    }
    AppList list;
    list.name = QStringLiteral("Files");
    for (int i = 0; i < kItems; ++i) {
        AppItem item;
        item.name = QStringLiteral("Report %1").arg(i);
        item.appPath = documents + QStringLiteral("/folder%1/report%2.txt").arg(i * 3).arg(i);
        if (!touch(item.appPath))
            return false;
        // Without the birth time, as records were first written, so that builds from before
        // it was kept read them too and can be held against this one.
        QByteArray record = BookmarkRecord::make(item.appPath).value_or(QByteArray());
        if (const qsizetype born = record.indexOf("\nbtime="); born >= 0)
            record.truncate(born);
        item.bookmarkData = record;
        if (missing && !QFile::remove(item.appPath))
            return false;
        list.items.append(item);
    }
    list.snapshot = list.items;
    QDir().mkpath(home.path() + QStringLiteral("/data/Wrenhollow"));
    QFile lists(home.path() + QStringLiteral("/data/Wrenhollow/lists.json"));
    return lists.open(QIODevice::WriteOnly) && lists.write(ListsCodec::encodeLists({list})) > 0;
}

// Milliseconds from the toggle request until the panel's first frame shows, or -1 when it
// does not come within ten seconds. Every window the program makes is watched for drawing
// from the moment it exists; the first frame is the first drawing after which the panel's
// middle differs from what it was at the map.
double toggleToFirstFrame(xcb_connection_t *c, uint8_t damageEvent, const QString &program,
                          const bench::ProgramHome &home)
{
    QProcess p;
    p.setProcessEnvironment(home.environment());
    QElapsedTimer sinceStart;
    sinceStart.start();
    p.start(program, {});
    QElapsedTimer sinceToggle;
    bench::FirstFrameWatch watch(c, damageEvent, sinceToggle);
    while (watch.firstFrameMs < 0 && sinceStart.elapsed() < 15000) {
        if (!sinceToggle.isValid() && sinceStart.elapsed() >= 500 && bench::sendToggle(home.socketPath()))
            sinceToggle.start();
        watch.poll();
        if (watch.firstFrameMs < 0)
            QThread::usleep(250);
    }
    watch.finish();
    stopProcess(p);
    watch.drain();
    return watch.firstFrameMs;
}

} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const bench::DamageDisplay display = bench::openDamageDisplay();
    if (!display.c)
        return 1;
    xcb_connection_t *c = display.c;
    const uint8_t damageEvent = display.damageEvent;

    const QString program = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(WRENHOLLOW_PROGRAM);
    bench::SessionBus bus;
    bench::ProgramHome missingHome, completeHome;
    missingHome.useSessionBus(bus.address());
    completeHome.useSessionBus(bus.address());
    if (!prepareHome(missingHome, true) || !prepareHome(completeHome, false)) {
        std::printf("could not make the homes\n");
        return 1;
    }
    std::vector<double> missing, complete, difference;
    for (int i = 0; i < kPairs; ++i) {
        double m, n;
        if (i % 2 == 0) {
            m = toggleToFirstFrame(c, damageEvent, program, missingHome);
            n = toggleToFirstFrame(c, damageEvent, program, completeHome);
        } else {
            n = toggleToFirstFrame(c, damageEvent, program, completeHome);
            m = toggleToFirstFrame(c, damageEvent, program, missingHome);
        }
        if (i == 0 || m < 0 || n < 0)
            continue; // the first pair warms the caches
        missing.push_back(m);
        complete.push_back(n);
        difference.push_back(m - n);
    }
    std::printf("toggle to first frame, %d missing items in a %d-entry home (median of %zu pairs)\n", kItems,
                kFolders * kFilesPerFolder, missing.size());
    std::printf("  with the items missing: %.1f ms\n", bench::median(missing));
    std::printf("  with every item there:  %.1f ms\n", bench::median(complete));
    std::printf("  difference:             %.1f ms (pairwise median; one frame is 16.7 ms)\n",
                bench::median(difference));
    xcb_disconnect(c);
    return 0;
}
