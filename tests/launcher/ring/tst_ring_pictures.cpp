#include <QtTest>

#include "common/SettledPicture.h"
#include "support/RingFixture.h"

#include "launcher/ring/AppIconView.h"
#include "launcher/centre/CenterContentView.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/HoverLabelView.h"
#include "launcher/ring/HoverModel.h"
#include "preferences/PreferenceKeys.h"
#include "preferences/Preferences.h"

#include <QDir>
#include <QLineF>
#include <QSet>
#include <QLinearGradient>
#include <QPainter>

// Renders the ring in the cases worth looking at and saves them as PNG files: every theme, the
// switcher with 2 and 8 lists, an open group's header (with and without members), the smallest
// and largest launcher sizes and a 2× screen. The folder is $WH_RING_PICTURES, else
// "ring-pictures" in the temporary folder. Each case also checks on the picture what it must
// hold: the theme's colour, where the rows, the header and the hover label are, how large a
// drop target is drawn and which tiles the dark appearance dims.
class TestRingPictures : public QObject
{
    Q_OBJECT

    QDir m_out;

    // Over a desktop-like backdrop, the way the panel is seen.
    static QImage render(CircularLauncherView &view, qreal dpr, bool backdrop = true)
    {
        view.resize(view.sizeHint());
        QImage image(view.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        {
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
        view.render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
        return image;
    }

    // How many pixels of a part of a picture stand out well above its darkest: text or a
    // symbol drawn there, not a background or a soft gradient.
    static int inkPixels(const QImage &image, const QRect &area)
    {
        const QRect inside = area & image.rect();
        int darkest = 255;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                darkest = std::min(darkest, image.pixelColor(x, y).lightness());
        int ink = 0;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x)
                ink += image.pixelColor(x, y).lightness() > darkest + 60;
        return ink;
    }

    void save(const QImage &image, const QString &name)
    {
        QVERIFY(image.save(m_out.filePath(name + QStringLiteral(".png"))));
    }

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
            const QPointF at = view.ringCentre() + QPointF(-r * std::cos(M_PI / 9), -r * std::sin(M_PI / 9));
            const QColor seen = plain.pixelColor(at.toPoint());
            const QColor primary = theme.primary();
            auto strongest = [](const QColor &c) {
                const double v[] = {c.redF(), c.greenF(), c.blueF()};
                return int(std::max_element(v, v + 3) - v);
            };
            if (theme != ListTheme::silver)
                QVERIFY2(strongest(seen) == strongest(primary), qPrintable(theme.rawValue() + seen.name()));
            QVERIFY(seen.alpha() == 255 && seen != QColor(Qt::black));
        }
    }

    // The switcher's rows sit inside the hole, one pitch apart, centred on the ring's centre,
    // and each row has its name drawn in it.
    void switcher()
    {
        for (int count : {2, 8}) {
            RingFixture fixture(RingFixture::linkLists(count, 10));
            fixture.state()->switchToList(1);
            CircularLauncherView view(fixture.state(), [] {});
            const QImage picture = render(view, 1);
            save(picture, QStringLiteral("switcher-%1-lists").arg(count));
            save(render(view, 2), QStringLiteral("switcher-%1-lists@2x").arg(count));

            CenterContentView *centre = view.centerContent();
            QVERIFY(centre->showsSwitcher());
            const QPointF offset = centre->geometry().topLeft();
            const QPointF c = view.ringCentre();
            const double hole = view.holeDiameter() / 2;
            QRectF rows;
            for (int i = 0; i < count; ++i) {
                const QRectF row = centre->rowRect(i).translated(offset);
                rows |= row;
                for (QPointF corner : {row.topLeft(), row.topRight(), row.bottomLeft(), row.bottomRight()})
                    QVERIFY2(QLineF(c, corner).length() <= hole, qPrintable(QStringLiteral("row %1 of %2").arg(i).arg(count)));
                if (i > 0)
                    QVERIFY(std::abs(row.center().y() - centre->rowRect(i - 1).translated(offset).center().y()
                                     - centre->rowPitch()) < 0.5);
                QVERIFY2(std::abs(row.center().x() - c.x()) < 1.5, qPrintable(QString::number(row.center().x() - c.x())));
                QVERIFY2(inkPixels(picture, row.toAlignedRect()) > 10, qPrintable(QStringLiteral("row %1 is empty").arg(i)));
            }
            QVERIFY2(std::abs(rows.center().y() - c.y()) < 1.5, qPrintable(QString::number(rows.center().y() - c.y())));
        }
    }

    // An open group's header: the title with the back capsule under it, the whole stack
    // centred in the hole; an empty group's hint joins the stack below the capsule, moving
    // it up so the stack stays centred.
    void openGroup()
    {
        QRectF placeWithMembers;
        for (bool members : {true, false}) {
            RingFixture fixture(withGroup(members));
            fixture.state()->switchToList(0);
            fixture.state()->openSubList(fixture.state()->currentItems().last().id);
            CircularLauncherView view(fixture.state(), [] {});
            const QImage picture = render(view, 1);
            save(picture, members ? QStringLiteral("group-header") : QStringLiteral("group-empty"));

            CenterContentView *centre = view.centerContent();
            QCOMPARE(centre->status(), CenterContentView::Status::GroupHeader);
            const QRectF back = centre->backButtonRect().translated(centre->geometry().topLeft());
            const QPointF c = view.ringCentre();
            for (QPointF corner : {back.topLeft(), back.topRight(), back.bottomLeft(), back.bottomRight()})
                QVERIFY(QLineF(c, corner).length() <= view.holeDiameter() / 2);
            QVERIFY(std::abs(back.center().x() - c.x()) < 1.5);
            QVERIFY(inkPixels(picture, back.toAlignedRect()) > 10);
            // The title, above the capsule.
            QVERIFY(inkPixels(picture, QRectF(c.x() - 60, back.top() - 34, 120, 30).toAlignedRect()) > 40);
            // Below the capsule: the empty group's symbol and hint, else the hole's plain gradient.
            const QRect below = QRectF(c.x() - 60, back.bottom() + 6, 120, 40).toAlignedRect();
            QCOMPARE(inkPixels(picture, below) > 10, !members);
            if (members) {
                placeWithMembers = back;
                QVERIFY2(back.top() > c.y() - 8 && back.top() < c.y() + 20, qPrintable(QString::number(back.top() - c.y())));
            } else {
                QVERIFY(back.center().y() < placeWithMembers.center().y() - 10);
            }
        }
    }

    // At the smallest and the largest launcher sizes the hover label sits 15·s above the
    // hovered icon's square, centred on it, and grows with the size.
    void sizesAndHover()
    {
        QList<double> heights;
        for (double size : {0.8, 1.4}) {
            Preferences::set(PreferenceKeys::launcherScale, size);
            RingFixture fixture(RingFixture::linkLists(4, 12));
            CircularLauncherView view(fixture.state(), [] {});
            const AppItem item = fixture.state()->currentItems()[3];
            view.hoverModel()->report(item.id, item.name);
            // Once the label has faded in.
            const QImage picture = settledPicture([&] { return render(view, 1); });
            save(picture, QStringLiteral("size-%1").arg(int(size * 100)));
            save(render(view, 2), QStringLiteral("size-%1@2x").arg(int(size * 100)));

            HoverLabelView *label = view.hoverLabel();
            QVERIFY(label->isShowing());
            const QRectF capsule = label->capsuleRect().translated(label->geometry().topLeft());
            const QPointF icon = view.ringCentre() + view.iconPositionsByID().value(item.id);
            QVERIFY2(std::abs(capsule.center().x() - icon.x()) < 1, qPrintable(QString::number(capsule.center().x() - icon.x())));
            const double expectedY = icon.y() - (15 * size + view.iconSize() / 2);
            QVERIFY2(std::abs(capsule.center().y() - expectedY) < 1, qPrintable(QString::number(capsule.center().y() - expectedY)));
            QVERIFY(inkPixels(picture, capsule.toAlignedRect()) > 10);
            heights << capsule.height();
        }
        QVERIFY2(std::abs(heights[1] / heights[0] - 1.4 / 0.8) < 0.15, qPrintable(QString::number(heights[1] / heights[0])));
        Preferences::remove(PreferenceKeys::launcherScale);
    }

    // A drop target's icon is drawn 1.26 to 1.42 times its size as the pulse swings, also
    // while hovered; measured on the picture as the width of the drawn site icon.
    void dropTargetPulse_data()
    {
        QTest::addColumn<double>("pulse");
        QTest::addColumn<bool>("hovered");
        QTest::addColumn<double>("scale");
        QTest::newRow("pulse low") << 0.0 << false << 1.26;
        QTest::newRow("pulse half-way") << 0.5 << false << 1.34;
        QTest::newRow("pulse high") << 1.0 << false << 1.42;
        QTest::newRow("hovered drop target") << 0.0 << true << 1.26;
    }
    void dropTargetPulse()
    {
        QFETCH(double, pulse);
        QFETCH(bool, hovered);
        QFETCH(double, scale);
        QImage solid(64, 64, QImage::Format_ARGB32_Premultiplied);
        solid.fill(QColor(250, 20, 20));
        AppItem link = RingFixture::link(QStringLiteral("Target"));
        AppIconState state;
        state.subListTint = QColor(0x3B, 0x82, 0xF6);
        state.favicon = solid;
        state.dropTarget = 1;
        state.dropPulse = pulse;
        state.hovered = hovered;
        state.hover = hovered ? 1 : 0;
        QImage canvas(300, 300, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::white);
        {
            QPainter p(&canvas);
            AppIconView::paint(p, QPointF(150, 150), link, state);
        }
        int width = 0;
        for (int x = 0; x < canvas.width(); ++x) {
            const QColor px = canvas.pixelColor(x, 150);
            width += px.red() > 200 && px.green() < 90 && px.blue() < 90;
        }
        QVERIFY2(std::abs(width - 77 * scale) <= 2, qPrintable(QStringLiteral("%1 px for %2").arg(width).arg(77 * scale)));
    }

    // In the dark icon appearance every tile not under the pointer is dimmed, except groups,
    // whose previews are drawn as they are.
    void groupsAreNeverDimmed_data()
    {
        QTest::addColumn<bool>("group");
        QTest::addColumn<bool>("dimmed");
        QTest::newRow("group") << true << false;
        QTest::newRow("link") << false << true;
    }
    void groupsAreNeverDimmed()
    {
        QFETCH(bool, group);
        QFETCH(bool, dimmed);
        const AppItem item = group ? RingFixture::group(QStringLiteral("Tools"), {RingFixture::link(QStringLiteral("A"))})
                                   : RingFixture::link(QStringLiteral("Site"));
        auto brightness = [&](bool dark) {
            AppIconState state;
            state.subListTint = QColor(0x3B, 0x82, 0xF6);
            state.iconDark = dark;
            QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::black);
            {
                QPainter p(&canvas);
                AppIconView::paint(p, QPointF(100, 100), item, state);
            }
            const QPointF c = QPointF(100, 100) + AppIconView::iconCentreOffset(item, state.iconSize);
            double sum = 0;
            for (int y = int(c.y()) - 30; y < int(c.y()) + 30; ++y)
                for (int x = int(c.x()) - 30; x < int(c.x()) + 30; ++x)
                    sum += canvas.pixelColor(x, y).valueF();
            return sum / 3600;
        };
        const double light = brightness(false), dark = brightness(true);
        QVERIFY2(light > 0.05, qPrintable(QString::number(light)));
        if (dimmed)
            QVERIFY2(dark < light * 0.9, qPrintable(QStringLiteral("%1 → %2").arg(light).arg(dark)));
        else
            QCOMPARE(dark, light);
    }
};

QTEST_MAIN(TestRingPictures)
#include "tst_ring_pictures.moc"
