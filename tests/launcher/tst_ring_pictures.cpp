/*
 * Draws the launcher view off screen from RingFixture stores and writes the results as PNG files
 * to a folder chosen in initTestCase. A case builds its lists, starts a fixture, opens a list or
 * group where it needs one, then makes the view and passes it through render and save. everyTheme
 * also renders over plain black and compares the strongest channel of one ring pixel with that of
 * the theme.
 */
#include <QtTest>

#include "support/RingFixture.h"

#include "launcher/CircularLauncherView.h"
#include "launcher/HoverModel.h"
#include "model/Preferences.h"

#include <QDir>
#include <QLinearGradient>
#include <QPainter>

// Renders the ring in the cases worth looking at and saves them as PNG files: every theme, the
// switcher with 2 and 8 lists, an open group's header (with and without members), the smallest
// and largest launcher sizes and a 2× screen. The folder is $WH_RING_PICTURES, else
// "ring-pictures" in the temporary folder. The checks here only catch a ring that is not drawn
// in its theme; the pictures are for eyes.
class TestRingPictures : public QObject
{
    Q_OBJECT

    QDir m_out;

    // Over a desktop-like backdrop, the way the panel is seen.
    static QImage render(CircularLauncherView &view, qreal dpr, bool backdrop = true)
    {
        // The size is settled first because the image is measured from it. At a ratio of 2 the
        // image has twice the pixels each way but the same logical size.
        view.resize(view.sizeHint());
        QImage image(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        {
            // The image starts with undefined contents, so both branches fill it whole. The inner
            // scope ends this painter before the view paints on the same image, as a paint device
            // takes one active painter at a time.
            QPainter p(&image);
            if (backdrop) {
                QLinearGradient g(0, 0, view.width(), view.height());
                g.setColorAt(0, QColor(58, 66, 84));
                g.setColorAt(1, QColor(24, 28, 38));
                p.fillRect(QRect(QPoint(), view.size()), g);
            } else {
                p.fillRect(QRect(QPoint(), view.size()), Qt::black);
            }
        }
        // With DrawChildren alone the view's window background is left out, so the backdrop
        // painted above stays visible.
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    void save(const QImage &image, const QString &name)
    {
        QVERIFY(image.save(m_out.filePath(name + QStringLiteral(".png"))));
    }

    // The group comes last in the first list, after seven links, and openGroup relies on that.
    // Without members it still has an empty list of them, not an absent one.
    static QList<AppList> withGroup(bool members)
    {
        QList<AppList> lists = RingFixture::linkLists(3, 7);
        lists[0].items << RingFixture::group(QStringLiteral("Design tools"),
                                             members ? QList<AppItem>{RingFixture::link(QStringLiteral("Figma")),
                                                                      RingFixture::link(QStringLiteral("Icons"))}
                                                     : QList<AppItem>{});
        return lists;
    }

private Q_SLOTS:
    void initTestCase()
    {
        RingFixture::isolateUserFolders();
        const QByteArray dir = qgetenv("WH_RING_PICTURES");
        m_out.setPath(dir.isEmpty() ? QDir::temp().filePath(QStringLiteral("ring-pictures")) : QString::fromLocal8Bit(dir));
        QVERIFY(m_out.mkpath(QStringLiteral(".")));
        qInfo("pictures in %s", qPrintable(m_out.absolutePath()));
    }

    void everyTheme()
    {
        for (int t = 0; t < ListTheme::allCases().size(); ++t) {
            const ListTheme theme = ListTheme::allCases()[t];
            QList<AppList> lists = RingFixture::linkLists(3, 9);
            lists[0].theme = theme;
            RingFixture fixture(lists);
            fixture.state()->switchToList(0);
            CircularLauncherView view(fixture.state(), [] {});
            save(render(view, 1), QStringLiteral("theme-") + theme.rawValue());

            // Between slots 0 and 1 the ring shows its own colours; over black its strongest
            // channel is the theme's.
            const QImage plain = render(view, 1, false);
            const double r = view.radius();
            // Nine items stand 40 degrees apart, so half a step is pi/9, or 20 degrees. The point
            // lies about 0.94 r to the left of the centre and 0.34 r above it.
            const QPointF at = view.ringCentre() + QPointF(-r * std::cos(M_PI / 9), -r * std::sin(M_PI / 9));
            const QColor seen = plain.pixelColor(at.toPoint());
            const QColor primary = theme.primary();
            // Index of the largest channel: 0 red, 1 green, 2 blue. The earlier one wins a tie.
            auto strongest = [](const QColor &c) {
                const double v[] = {c.redF(), c.greenF(), c.blueF()};
                return int(std::max_element(v, v + 3) - v);
            };
            // Silver skips the channel comparison but must still differ from the black backdrop
            // below.
            if (theme != ListTheme::silver)
                QVERIFY2(strongest(seen) == strongest(primary), qPrintable(theme.rawValue() + seen.name()));
            QVERIFY(seen.alpha() == 255 && seen != QColor(Qt::black));
        }
    }

    void switcher()
    {
        for (int count : {2, 8}) {
            RingFixture fixture(RingFixture::linkLists(count, 10));
            fixture.state()->switchToList(1);
            CircularLauncherView view(fixture.state(), [] {});
            save(render(view, 1), QStringLiteral("switcher-%1-lists").arg(count));
            save(render(view, 2), QStringLiteral("switcher-%1-lists@2x").arg(count));
        }
    }

    void openGroup()
    {
        for (bool members : {true, false}) {
            RingFixture fixture(withGroup(members));
            fixture.state()->switchToList(0);
            // Opened before the view is made, so the first picture already shows the group.
            fixture.state()->openSubList(fixture.state()->currentItems().last().id);
            CircularLauncherView view(fixture.state(), [] {});
            save(render(view, 1), members ? QStringLiteral("group-header") : QStringLiteral("group-empty"));
        }
    }

    void sizesAndHover()
    {
        for (double size : {0.8, 1.4}) {
            // Set before the view is made. The scale also names the files: 0.8 gives size-80 and
            // 1.4 gives size-140.
            Preferences::setDouble(QStringLiteral("launcherScale"), size);
            RingFixture fixture(RingFixture::linkLists(4, 12));
            CircularLauncherView view(fixture.state(), [] {});
            const AppItem item = fixture.state()->currentItems()[3];
            view.hoverModel()->report(item.id, item.name);
            QTest::qWait(200); // the label's fade
            save(render(view, 1), QStringLiteral("size-%1").arg(int(size * 100)));
            save(render(view, 2), QStringLiteral("size-%1@2x").arg(int(size * 100)));
        }
        // Removed so that later views are back at the default scale.
        Preferences::remove(QStringLiteral("launcherScale"));
    }
};

QTEST_MAIN(TestRingPictures)
#include "tst_ring_pictures.moc"
