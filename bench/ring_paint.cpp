// Time to paint one frame of the ring: 8 lists, 40 items, at launcher sizes 100 % and 140 %,
// on a 1× and a 2× surface. Prints milliseconds per frame (median of many frames): wall time,
// and the processor time the frame took (all threads), which a busy machine disturbs less.
// Arguments, all optional: the number of frames to time (200); one size and ratio such as
// "1.4x2" to time that case alone; and "whole", "ring", "background" or "appear" (a frame of
// the show animation) to time that figure alone. Few frames of one figure suit an instruction
// counter on a machine too busy for wall times: valgrind --tool=callgrind --toggle-collect='QWidget::render*' bench_ring_paint 20 1x2 whole
#include "LinkRing.h"

#include "launcher/ring/CircularLauncherView.h"
#include "launcher/look/PanelLayerShape.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

// Paints no tiles, to tell the ring's own cost from the tiles'.
class NoTiles : public RingTileDelegate
{
public:
    void paintTile(QPainter &, const AppItem &, const RingTileSlot &) override {}
    std::optional<quint64> stillKey(const QList<AppItem> &, const QList<RingTileSlot> &) override { return 0; }
};

double threadCpuMs()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
}

struct FrameTimes
{
    double wall;
    double cpu;
};

FrameTimes medianFrameMs(CircularLauncherView &view, qreal dpr, int frames,
                         QWidget::RenderFlags flags = QWidget::DrawChildren)
{
    QImage target(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
    target.setDevicePixelRatio(dpr);
    std::vector<double> wall, cpu;
    for (int i = 0; i < frames; ++i) {
        target.fill(Qt::transparent);
        QElapsedTimer t;
        t.start();
        const double c = threadCpuMs();
        view.render(&target, QPoint(), QRegion(), flags);
        cpu.push_back(threadCpuMs() - c);
        wall.push_back(t.nsecsElapsed() / 1e6);
    }
    std::sort(wall.begin(), wall.end());
    std::sort(cpu.begin(), cpu.end());
    return {wall[wall.size() / 2], cpu[cpu.size() / 2]};
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir home;
    qputenv("XDG_CONFIG_HOME", home.filePath(QStringLiteral("config")).toLocal8Bit());
    QApplication app(argc, argv);
    bench::LinkRingStore store(home, 8, 40);
    AppState *state = store.state();

    const int frames = argc > 1 ? std::max(1, QByteArray(argv[1]).toInt()) : 200;
    const QList<QByteArray> only = argc > 2 ? QByteArray(argv[2]).split('x') : QList<QByteArray>();
    std::printf("ring frame, 8 lists, 40 items (median of %d frames)\n", frames);
    for (double size : {1.0, 1.4}) {
        if (!only.isEmpty() && only.value(0).toDouble() != size)
            continue;
        Preferences::set(PreferenceKeys::launcherScale, size);
        CircularLauncherView view(state, [] {});
        CircularLauncherView bare(state, [] {});
        bare.setTileDelegate(std::make_unique<NoTiles>());
        // Caught at the start of its appear animation, scaled to 0.94 (no event loop runs it on).
        CircularLauncherView appearing(state, [] {});
        appearing.launcherWillShow();
        for (CircularLauncherView *v : {&view, &bare, &appearing}) {
            v->resize(v->sizeHint());
            // On a cleared image, as in the see-through launcher window.
            v->setProperty(panelClearBackdropProperty, true);
        }
        for (qreal dpr : {1.0, 2.0}) {
            if (only.size() > 1 && only.value(1).toDouble() != dpr)
                continue;
            const QByteArray figure = argc > 3 ? QByteArray(argv[3]) : QByteArray();
            auto timed = [&](const char *name, CircularLauncherView &v, QWidget::RenderFlags flags) {
                if (!figure.isEmpty() && figure != name)
                    return FrameTimes{0, 0};
                medianFrameMs(v, dpr, 5, flags); // warm the caches
                return medianFrameMs(v, dpr, frames, flags);
            };
            const FrameTimes whole = timed("whole", view, QWidget::DrawChildren);
            const FrameTimes ring = timed("ring", bare, QWidget::DrawChildren);
            // The background picture alone: the ring view without its centre, buttons and labels.
            const FrameTimes background = timed("background", bare, {});
            const FrameTimes appear = timed("appear", appearing, QWidget::DrawChildren);
            std::printf("  size %3d %%, %gx: %.2f ms, cpu %.2f ms (ring without tiles %.2f ms, cpu %.2f ms; "
                        "its background alone %.2f ms, cpu %.2f ms; a frame of the appear animation %.2f ms, "
                        "cpu %.2f ms)\n",
                        int(size * 100), dpr, whole.wall, whole.cpu, ring.wall, ring.cpu, background.wall,
                        background.cpu, appear.wall, appear.cpu);
        }
    }
    return 0;
}
