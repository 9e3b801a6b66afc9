// Prints how long the ring's tiles take to paint: the first frame (pictures looked up and
// effects applied), later still frames (everything from the caches) and frames while one tile
// grows and another pulses as a drop target, for a ring of twelve items of every kind, some
// tinted, dimmed and hovered, on a 1× and a 2× surface.
#include "launcher/ring/AppIconView.h"
#include "launcher/ring/ItemIconProvider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>
#include <ctime>

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QList<AppItem> items;
    for (int i = 0; i < 12; ++i) {
        AppItem it;
        it.name = QStringLiteral("Item %1").arg(i);
        switch (i % 4) {
        case 0: it.appPath = QDir::homePath(); it.isFolder = true; it.folderTint = QStringLiteral("#F97316"); break;
        case 1: it.appPath = QStringLiteral("/etc/hostname"); break;
        case 2: it.appPath = QStringLiteral("https://example.org"); it.isURL = true; break;
        case 3:
            it.isSubList = true;
            it.subItems = QList<AppItem>{items.value(0), items.value(1), items.value(2)};
            break;
        }
        items << it;
    }
    auto cpuMs = [] {
        timespec ts{};
        clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
        return ts.tv_sec * 1e3 + ts.tv_nsec / 1e6;
    };
    for (qreal dpr : {1.0, 2.0}) {
        QImage canvas(QSize(1067, 1067) * dpr, QImage::Format_ARGB32_Premultiplied);
        canvas.setDevicePixelRatio(dpr);
        // `phase` moves the hovered tile's growth and a drop target's pulse, as while animating.
        // The canvas is cleared once: drawing over the last frame costs the same, and a clear of
        // a 2× canvas would take longer than the tiles.
        canvas.fill(Qt::transparent);
        auto frame = [&](bool dark, double phase) {
            QPainter p(&canvas);
            p.setRenderHint(QPainter::Antialiasing);
            for (int i = 0; i < items.size(); ++i) {
                const double a = -M_PI + i * 2 * M_PI / items.size();
                AppIconState s;
                s.subListTint = QColor(0x3B, 0x82, 0xF6);
                s.iconDark = dark;
                s.hovered = i == 3;
                s.hover = i == 3 ? (phase < 0 ? 1 : phase) : 0;
                if (i == 7 && phase >= 0) {
                    s.dropTarget = 1;
                    s.dropPulse = phase;
                }
                AppIconView::paint(p, QPointF(533 + 245 * std::cos(a), 533 + 245 * std::sin(a)), items[i], s);
            }
        };
        ItemIconProvider::shared().clear();
        QElapsedTimer t;
        t.start();
        frame(true, -1);
        const double cold = t.nsecsElapsed() / 1e6;
        const int frames = 120;
        auto run = [&](bool animate) {
            QElapsedTimer wall;
            wall.start();
            const double cpu = cpuMs();
            for (int k = 0; k < frames; ++k)
                frame(true, animate ? std::abs(std::sin(k * 0.07)) : -1);
            return std::make_pair(wall.nsecsElapsed() / 1e6 / frames, (cpuMs() - cpu) / frames);
        };
        run(true); // the animation's steps, made once
        const auto still = run(false);
        const auto moving = run(true);
        std::printf("tile_paint %gx: first frame of 12 tiles %.2f ms; later frames %.3f ms each (cpu %.3f ms); "
                    "while one grows and one pulses %.3f ms (cpu %.3f ms)\n",
                    dpr, cold, still.first, still.second, moving.first, moving.second);
    }
    return 0;
}
