/*
 * Measures single swatches on enlarged renderings, then checks the row built from them: order,
 * spacing, selection, clicks and tooltips. The row tests find a dot by its theme's numeric value,
 * so the order of swatches() must match those values. isWhite() decides what counts as ring or
 * check mark, and ringReach() builds on it. initTestCase sets the folder that picture() writes to.
 */
#include <QtTest>

#include "l10n/L10n.h"
#include "launcher/look/ListThemeSwatchRow.h"
#include "launcher/look/SwatchDot.h"

#include <QDir>
#include <QHBoxLayout>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

// The colour swatch and the row of list themes: the white ring and check mark as drawn, the
// seven themes in order with exactly one selected, clicks and the translated tooltip.
class TestSwatches : public QObject
{
    Q_OBJECT

    QDir m_out;

    // Rendered at 4× so ring widths can be measured in quarter pixels.
    static QImage render(QWidget &w, qreal dpr = 4)
    {
        // A 24 px dot becomes an image of 96 x 96 pixels.
        QImage image(w.size() * dpr, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(dpr);
        image.fill(Qt::transparent);
        w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    // Alpha counts too, so a translucent white or a pixel blended at the ring's rim is not taken
    // for white.
    static bool isWhite(const QColor &c) { return c.red() > 245 && c.green() > 245 && c.blue() > 245 && c.alpha() > 245; }

    // How far the white ring reaches in from the disc's left edge along the middle row,
    // in px (0 when there is no white there).
    static double ringReach(const QImage &image, double dpr)
    {
        const int y = image.height() / 2;
        int x = 0;
        // Skips what lies in front of the ring, such as the outline and the softened rim of the
        // disc.
        while (x < image.width() / 2 && !isWhite(image.pixelColor(x, y)))
            ++x;
        // No white up to the middle means there is no ring.
        if (x >= image.width() / 2)
            return 0;
        int end = x;
        while (end < image.width() / 2 && isWhite(image.pixelColor(end, y)))
            ++end;
        // Counted from the image's left side and not from the first white pixel, so the outline is
        // part of the result. For a ring of 2.5 px the white should end at pixel 10, and 10 / 4 =
        // 2.5.
        return end / dpr;
    }

private Q_SLOTS:
    void initTestCase()
    {
        const QString dir = qEnvironmentVariableIsSet("WH_STYLE_PICTURES")
                                ? qEnvironmentVariable("WH_STYLE_PICTURES")
                                : QDir::temp().filePath(QStringLiteral("style-pictures"));
        QVERIFY(QDir().mkpath(dir));
        m_out.setPath(dir);
    }

    void ringAndCheck_data()
    {
        QTest::addColumn<double>("diameter");
        QTest::addColumn<bool>("selected");
        QTest::addColumn<bool>("showCheck");
        QTest::addColumn<double>("ring");   // width of the white ring, px
        QTest::addColumn<bool>("check");    // a white check mark at the centre
        // The expected widths fit 0.115 of the diameter, with 2.5 as the least: 18 gives 2.07 and
        // so 2.5, 24 gives 2.76 and 40 gives 4.6.
        QTest::newRow("18 selected: the 2.5 minimum") << 18.0 << true << false << 2.5 << false;
        QTest::newRow("24 selected with check") << 24.0 << true << true << 2.76 << true;
        QTest::newRow("24 selected without check") << 24.0 << true << false << 2.76 << false;
        // showCheck is on here, yet without being selected the dot shows neither ring nor check
        // mark.
        QTest::newRow("24 unselected") << 24.0 << false << true << 0.0 << false;
        QTest::newRow("40 selected") << 40.0 << true << false << 4.6 << false;
    }

    void ringAndCheck()
    {
        QFETCH(double, diameter);
        QFETCH(bool, selected);
        QFETCH(bool, showCheck);
        QFETCH(double, ring);
        QFETCH(bool, check);

        SwatchDot dot(QColor(0x8B, 0x5C, 0xF6), selected, diameter, showCheck, {});
        QCOMPARE(dot.sizeHint(), QSize(int(std::ceil(diameter)), int(std::ceil(diameter))));
        dot.resize(dot.sizeHint());
        const QImage image = render(dot);

        QCOMPARE(SwatchDot::ringWidth(diameter, selected), ring);
        // The ring starts at the disc's edge (under the faint outline) and lies wholly inside it.
        QVERIFY2(std::abs(ringReach(image, 4) - ring) <= 0.5, qPrintable(QString::number(ringReach(image, 4))));

        // Where the check mark's strokes cross: just left of and below the centre.
        const double d = diameter * 4;
        bool anyWhiteInside = false;
        // Searches the middle 40 % in both directions. For 24 px that is pixels 28 to 66 of 96,
        // while the ring ends near pixel 11, so white found here can only be the check mark.
        for (int y = int(d * 0.3); y < int(d * 0.7); ++y)
            for (int x = int(d * 0.3); x < int(d * 0.7); ++x)
                anyWhiteInside |= isWhite(image.pixelColor(x, y));
        QCOMPARE(anyWhiteInside, check);
        if (check)
            QCOMPARE(SwatchDot::checkSize(diameter, selected, showCheck), 0.42 * diameter);
        // The disc itself is the colour.
        const QColor inside = image.pixelColor(int(d * 0.5), int(d * 0.2));
        // The sample lies between the ring and the searched middle: for 24 px it is row 19, below
        // the ring's 11 and above 28.
        QCOMPARE(inside.rgb(), QColor(0x8B, 0x5C, 0xF6).rgb());
    }

    void clickCallsTheAction()
    {
        int calls = 0;
        SwatchDot dot(Qt::red, true, 24, true, [&] { ++calls; });
        dot.resize(dot.sizeHint());
        dot.show();
        QTest::mouseClick(&dot, Qt::LeftButton, {}, QPoint(12, 12));
        // This point is about 15.6 px from the centre of a disc with a radius of 12, so the
        // corners of the square take clicks too.
        QTest::mouseClick(&dot, Qt::LeftButton, {}, QPoint(1, 1));
        QCOMPARE(calls, 2);
    }

    void rowShowsEveryThemeInOrder()
    {
        ListThemeSwatchRow row(ListTheme::teal, 18, 6, {});
        const QList<SwatchDot *> &dots = row.swatches();
        QCOMPARE(dots.size(), 7);
        const QList<ListTheme> order{ListTheme::blue, ListTheme::purple, ListTheme::green, ListTheme::orange,
                                     ListTheme::red, ListTheme::teal, ListTheme::silver};
        for (int i = 0; i < 7; ++i) {
            QCOMPARE(dots[i]->color(), order[i].primary());
            // Exactly the teal dot may be selected.
            QCOMPARE(dots[i]->selected(), order[i] == ListTheme::teal);
            QCOMPARE(dots[i]->showCheck(), false);
            QCOMPARE(dots[i]->diameter(), 18.0);
        }
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        for (int i = 1; i < 7; ++i)
            QCOMPARE(dots[i]->x() - dots[i - 1]->geometry().right() - 1, 6);
        // Seven dots of 18 px and six gaps of 6 px make 162 px.
        QCOMPARE(row.sizeHint(), QSize(7 * 18 + 6 * 6, 18));

        // Moves the selection on the dots already there; the list read before stays in use.
        row.setCurrent(ListTheme::blue);
        for (int i = 0; i < 7; ++i)
            QCOMPARE(dots[i]->selected(), i == 0);
    }

    void rowClickPicksThatTheme_data()
    {
        QTest::addColumn<int>("index");
        // One row for each theme in allCases(), so a new theme is tested without a change here.
        for (const ListTheme theme : ListTheme::allCases())
            QTest::newRow(qPrintable(theme.rawValue())) << int(theme.value());
    }

    void rowClickPicksThatTheme()
    {
        QFETCH(int, index);
        QList<ListTheme> picked;
        // The current theme is green: clicking it again still reports it.
        ListThemeSwatchRow row(ListTheme::green, 20, 4, [&](ListTheme t) { picked.append(t); });
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // Relies on the dots standing in the order of the themes' numeric values.
        QTest::mouseClick(row.swatches().at(index), Qt::LeftButton);
        // Comparing the whole list also shows that one click is reported once.
        QCOMPARE(picked, QList<ListTheme>{ListTheme(ListTheme::Value(index))});
    }

    void tooltipIsTheColourNameInTheInterfaceLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("name");
        QTest::newRow("en") << int(AppLanguage::en) << QStringLiteral("Teal");
        QTest::newRow("de") << int(AppLanguage::de) << QStringLiteral("Blaugrün");
        QTest::newRow("ja") << int(AppLanguage::ja) << QStringLiteral("ティール");
    }

    void tooltipIsTheColourNameInTheInterfaceLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, name);
        ListThemeSwatchRow row(ListTheme::blue, 18, 6, {});
        row.show();
        QVERIFY(QTest::qWaitForWindowExposed(&row));
        // The row is built first: the name is read when the tooltip shows.
        L::setLanguage(AppLanguage(AppLanguage::Value(language)));
        SwatchDot *teal = row.swatches().at(int(ListTheme::teal));
        // Sending the help event directly avoids hovering and waiting for the tooltip delay. The
        // point 9, 9 is the middle of an 18 px dot.
        QHelpEvent help(QEvent::ToolTip, QPoint(9, 9), teal->mapToGlobal(QPoint(9, 9)));
        QCoreApplication::sendEvent(teal, &help);
        QTRY_COMPARE(QToolTip::text(), name);
        QToolTip::hideText();
        // The language applies beyond this row of the table, so it is set back for whatever runs
        // next.
        L::setLanguage(AppLanguage::system);
    }

    void picture()
    {
        QWidget panel;
        QPalette pal = panel.palette();
        pal.setColor(QPalette::Window, QColor(34, 38, 50));
        panel.setPalette(pal);
        panel.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&panel);
        layout->setContentsMargins(14, 14, 14, 14);
        layout->setSpacing(12);
        // The rows and dots are made without a parent; adding them to the panel's layouts hands
        // them to the panel, which deletes them.
        layout->addWidget(new ListThemeSwatchRow(ListTheme::orange, 18, 8, {}));
        layout->addWidget(new ListThemeSwatchRow(ListTheme::silver, 24, 10, {}));
        auto *dots = new QHBoxLayout;
        dots->setSpacing(8);
        dots->addWidget(new SwatchDot(QColor(0x3B, 0x82, 0xF6), true, 24, true, {}));
        dots->addWidget(new SwatchDot(QColor(0xEF, 0x44, 0x44), false, 24, true, {}));
        dots->addWidget(new SwatchDot(QColor(0xE5, 0xE7, 0xEB), true, 24, true, {}));
        dots->addWidget(new SwatchDot(QColor(0x22, 0xC5, 0x5E), true, 40, true, {}));
        dots->addStretch();
        layout->addLayout(dots);
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        // The image is not cleared first, because the panel fills its whole area with its Window
        // colour.
        QImage image(panel.size() * 3, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(3);
        panel.render(&image);
        QVERIFY(image.save(m_out.filePath(QStringLiteral("swatches.png"))));
    }
};

QTEST_MAIN(TestSwatches)
#include "tst_swatches.moc"
