// Prints how long the ring's tiles take to paint: the first frame (pictures looked up and
// effects applied) and later frames (everything from the caches), for a ring of twelve
// items of every kind, some tinted, dimmed and hovered.
#include "launcher/AppIconView.h"
#include "launcher/ItemIconProvider.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <cstdio>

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
    QImage canvas(1067, 1067, QImage::Format_ARGB32_Premultiplied);
    auto frame = [&](bool dark) {
        canvas.fill(Qt::transparent);
        QPainter p(&canvas);
        p.setRenderHint(QPainter::Antialiasing);
        for (int i = 0; i < items.size(); ++i) {
            const double a = -M_PI + i * 2 * M_PI / items.size();
            AppIconState s;
            s.subListTint = QColor(0x3B, 0x82, 0xF6);
            s.iconDark = dark;
            s.hovered = i == 3;
            s.hover = i == 3 ? 1 : 0;
            AppIconView::paint(p, QPointF(533 + 245 * std::cos(a), 533 + 245 * std::sin(a)), items[i], s);
        }
    };
    QElapsedTimer t;
    t.start();
    frame(true);
    const double cold = t.nsecsElapsed() / 1e6;
    const int frames = 120;
    t.restart();
    for (int k = 0; k < frames; ++k)
        frame(true);
    const double warm = t.nsecsElapsed() / 1e6 / frames;
    std::printf("tile_paint: first frame of 12 tiles %.2f ms; later frames %.3f ms each\n", cold, warm);
    return 0;
}
