#include "launcher/look/PanelLayerShape.h"
#include "shell/panel/WrenhollowPanel.h"

#include <QTest>
#include <QWindow>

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
