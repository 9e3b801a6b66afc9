#include "launcher/look/PanelLayerShape.h"
#include "shell/panel/WrenhollowPanel.h"

#include <QDir>
#include <QGuiApplication>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QWindow>

namespace {
// The ring as the panel's content sees it: a disc of one colour, antialiased, out to the radius.
class Disc : public QWidget
{
public:
    static constexpr double radius = 300;
    static QColor colour() { return QColor(40, 90, 200); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(colour());
        p.drawEllipse(QRectF(rect()).center(), radius, radius);
    }
};

// A window of one flat colour over the whole screen, standing for the desktop.
class FlatDesktop : public QWidget
{
public:
    static QColor colour() { return QColor(230, 200, 40); }
    FlatDesktop()
    {
        setAutoFillBackground(true);
        QPalette pal = palette();
        pal.setColor(QPalette::Window, colour());
        setPalette(pal);
        setGeometry(QGuiApplication::primaryScreen()->geometry());
    }
};

int distance(QRgb a, const QColor &b)
{
    return std::max({std::abs(qRed(a) - b.red()), std::abs(qGreen(a) - b.green()), std::abs(qBlue(a) - b.blue())});
}
} // namespace

// On a real display without a compositor: a layer that reaches beyond the ring (the manage panel) stays uncut when the window is cut to
// the ring, and presses on it belong to it rather than starting to drag the window.
class TestE2ePanelLayers : public QObject
{
    Q_OBJECT

    struct Fixture
    {
        Fixture()
            : content(new QWidget)
            , panel([] { return 300.0; }, content)
        {
            layer = new QWidget(content);
            layer->setGeometry(20, 430, 200, 160);
            panel.resize(1067, 1067);
            panel.show();
            publishPanelLayerShape(layer, QRegion(layer->rect()));
        }
        QWidget *content;
        WrenhollowPanel panel;
        QWidget *layer;
    };

private Q_SLOTS:
    void maskKeepsVisibleLayers()
    {
        Fixture f;
        if (f.panel.isTranslucent())
            QSKIP("a compositor runs: the window is not cut");
        const QPoint onLayer(40, 500);
        QTRY_VERIFY(f.panel.mask().contains(onLayer));
        QVERIFY(f.panel.mask().contains(QPoint(533, 533))); // the ring itself
        QVERIFY(!f.panel.mask().contains(QPoint(40, 40)));

        f.layer->hide();
        publishPanelLayerShape(f.layer, QRegion(f.layer->rect()));
        QTRY_VERIFY(!f.panel.mask().contains(onLayer));
    }

    void firstShowAfterPreparingIsCutBeforeItMaps()
    {
        // As start-up does: the hidden panel's window is made and readied, then shown later.
        auto *content = new QWidget;
        WrenhollowPanel panel([] { return 300.0; }, content);
        auto *layer = new QWidget(content);
        layer->setGeometry(20, 430, 200, 160);
        publishPanelLayerShape(layer, QRegion(layer->rect()));
        panel.resize(1067, 1067);
        panel.winId();
        panel.prepareNativeWindow();
        if (panel.isTranslucent())
            QSKIP("a compositor runs: the window is not cut");
        panel.show();
        // Cut as it shows, not a turn later: its first frame never shows the uncut square.
        QVERIFY(panel.mask().contains(QPoint(40, 500)));
        QVERIFY(panel.mask().contains(QPoint(533, 533)));
        QVERIFY(!panel.mask().contains(QPoint(40, 40)));
        QCOMPARE(panel.size(), QSize(1067, 1067));
    }

    // Without a compositor the window is cut by a one-bit mask, yet the ring's edge as the screen
    // shows it is smooth: pixels along it blend the ring's colour with what lies beneath.
    void cutEdgeIsAntialiased()
    {
        FlatDesktop desktop;
        desktop.show();
        QVERIFY(QTest::qWaitForWindowExposed(&desktop));
        QScreen *screen = QGuiApplication::primaryScreen();
        QTRY_COMPARE(QColor(screen->grabWindow(0, 600, 600, 1, 1).toImage().pixel(0, 0)), FlatDesktop::colour());

        WrenhollowPanel panel([] { return Disc::radius; }, new Disc);
        panel.setGeometry(100, 10, 1067, 1067);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        if (panel.isTranslucent())
            QSKIP("a compositor runs: the window is not cut");
        const QPoint centre = panel.geometry().center();
        // The screen shows the ring's middle and the desktop beyond its edge.
        QTRY_VERIFY(distance(screen->grabWindow(0, centre.x(), centre.y(), 1, 1).toImage().pixel(0, 0), Disc::colour()) < 8);

        // Along the edge at 45° (where a circle's edge crosses pixels at every fraction),
        // pixels that are neither the ring's colour nor the desktop's.
        const int reach = int(Disc::radius / std::sqrt(2.0));
        const QRect corner(centre.x() + reach - 12, centre.y() + reach - 12, 24, 24);
        const QImage edge = screen->grabWindow(0, corner.x(), corner.y(), corner.width(), corner.height()).toImage();
        QVERIFY(edge.save(QDir::temp().filePath(QStringLiteral("ring-edge-without-compositor.png"))));
        int blended = 0, ring = 0, beyond = 0;
        for (int y = 0; y < edge.height(); ++y)
            for (int x = 0; x < edge.width(); ++x) {
                const QRgb p = edge.pixel(x, y);
                if (distance(p, Disc::colour()) < 12)
                    ++ring;
                else if (distance(p, FlatDesktop::colour()) < 12)
                    ++beyond;
                else
                    ++blended;
            }
        QVERIFY2(ring > 100 && beyond > 100, qPrintable(QStringLiteral("%1 ring, %2 desktop").arg(ring).arg(beyond)));
        QVERIFY2(blended >= 15, qPrintable(QStringLiteral("%1 blended pixels on the edge").arg(blended)));
    }

    void pressOnALayerDoesNotDragTheWindow()
    {
        Fixture f;
        QWindow *w = f.panel.windowHandle();
        const QPoint before = f.panel.pos();
        const QPoint press(60, 500); // far outside the ring, on the layer
        QTest::mousePress(w, Qt::LeftButton, {}, press);
        QTest::mouseMove(w, press + QPoint(40, 30));
        QTest::mouseRelease(w, Qt::LeftButton, {}, press + QPoint(40, 30));
        QCOMPARE(f.panel.pos(), before);

        // Beside the layer the edge still drags.
        const QPoint edge(60, 60);
        QTest::mousePress(w, Qt::LeftButton, {}, edge);
        QTest::mouseMove(w, edge + QPoint(40, 30));
        QTest::mouseRelease(w, Qt::LeftButton, {}, edge);
        QCOMPARE(f.panel.pos(), before + QPoint(40, 30));
    }
};

QTEST_MAIN(TestE2ePanelLayers)
#include "tst_e2e_panel_layers.moc"
