/*
 * Builds real push buttons, applies a look to each and reads colours, sizes and clicks back from
 * them. The static helpers render a widget to an image and pick sample pixels, which near()
 * compares with an expected colour. Qt Test calls initTestCase first, and it must succeed because
 * it sets the folder in m_out that save() writes to. The tests make their own buttons, so m_out is
 * the only state they share. A function whose name ends in _data fills the table from which its
 * namesake fetches.
 */
#include <QtTest>

#include "launcher/look/WrenhollowButtonStyle.h"
#include "launcher/look/WrenhollowDestructiveButtonStyle.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>

// The two shared button looks, checked on rendered pixels: fill and its pressed change, label
// and edge colours, the disabled destructive look, one line against wrapping, full width and
// the clickable area. The pictures go to $WH_STYLE_PICTURES, else "style-pictures" in the
// temporary folder.
class TestButtonStyles : public QObject
{
    Q_OBJECT

    QDir m_out;

    // The button alone on a transparent ground, so its own colours and opacities can be read.
    static QImage render(QWidget &w)
    {
        // The image keeps the default pixel ratio of 1, so one image pixel is one widget pixel.
        // The fixed offsets in the helpers and tests below rely on that.
        QImage image(w.size(), QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        // The default flags would include DrawWindowBackground, which paints the palette's ground
        // behind the button and would hide how transparent a fill is. An empty region means the
        // whole widget.
        w.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        // Premultiplied storage keeps a green of 59 at alpha 26 as 6. Converting divides the alpha
        // out again and gives about 59; this rounding is one reason the comparisons need a
        // tolerance.
        return image.convertToFormat(QImage::Format_ARGB32);
    }

    // A point of the fill clear of the label and the edge: right end of a wide button.
    static QColor fillAt(const QImage &image) { return image.pixelColor(image.width() - 4, image.height() / 2); }

    // The most opaque pixel of the label area, which is a label pixel at full coverage.
    static QColor strongestLabelPixel(const QImage &image, const QColor &fill)
    {
        QColor best(0, 0, 0, 0);
        // Starting at -1 lets the first pixel win even at distance 0, so an area that is all fill
        // returns the fill and not transparent black.
        int bestDistance = -1;
        // The margins keep the button's edge out of the search. An image at most 8 px high or 20
        // px wide leaves nothing to search, and the transparent start value comes back.
        for (int y = 4; y < image.height() - 4; ++y)
            for (int x = 10; x < image.width() - 10; ++x) {
                const QColor c = image.pixelColor(x, y);
                // The choice goes by distance from the fill over all four channels, not by alpha
                // alone. Against an opaque 59, 130, 246 a white pixel scores 196 + 125 + 9 + 0 =
                // 330, and a half-covered one at a glyph's rim scores less.
                const int d = std::abs(c.red() - fill.red()) + std::abs(c.green() - fill.green())
                              + std::abs(c.blue() - fill.blue()) + std::abs(c.alpha() - fill.alpha());
                if (d > bestDistance) {
                    bestDistance = d;
                    best = c;
                }
            }
        return best;
    }

    // Compares channel by channel, alpha included. A failing QVERIFY2 returns from this helper
    // only: the failure is recorded, but the calling test goes on with its next line.
    static void near(const QColor &actual, const QColor &expected, int tolerance = 4)
    {
        const QString text = QStringLiteral("got rgba(%1,%2,%3,%4), want rgba(%5,%6,%7,%8)")
                                 .arg(actual.red()).arg(actual.green()).arg(actual.blue()).arg(actual.alpha())
                                 .arg(expected.red()).arg(expected.green()).arg(expected.blue()).arg(expected.alpha());
        QVERIFY2(std::abs(actual.red() - expected.red()) <= tolerance
                     && std::abs(actual.green() - expected.green()) <= tolerance
                     && std::abs(actual.blue() - expected.blue()) <= tolerance
                     && std::abs(actual.alpha() - expected.alpha()) <= tolerance,
                 qPrintable(text));
    }

    // The destructive red at a given opacity: red(0.1) has alpha 26 and red(0.2) has alpha 51.
    static QColor red(double alpha) { return QColor(255, 59, 48, int(std::lround(alpha * 255))); }

private Q_SLOTS:
    void initTestCase()
    {
        const QString dir = qEnvironmentVariableIsSet("WH_STYLE_PICTURES")
                                ? qEnvironmentVariable("WH_STYLE_PICTURES")
                                : QDir::temp().filePath(QStringLiteral("style-pictures"));
        // mkpath also succeeds when the folder is already there. If it fails, Qt Test runs none of
        // the test functions.
        QVERIFY(QDir().mkpath(dir));
        m_out.setPath(dir);
    }

    // Follows one click in steps, rendering the button released, held down and released again.
    void ordinaryFillDimsWhilePressed()
    {
        QPushButton button(QStringLiteral("Save"));
        const QColor tint(0x3B, 0x82, 0xF6);
        WrenhollowButtonStyle{tint, Qt::white}.applyTo(&button);
        // At 160 px wide, fillAt reads at x = 156, well to the right of the short centred label.
        button.resize(160, button.sizeHint().height());
        button.show();

        const QImage released = render(button);
        near(fillAt(released), tint);
        const QColor label = strongestLabelPixel(released, tint);

        // Press and release are sent separately so that the held-down button can be rendered in
        // between. Both must land on the button, or it emits no click.
        QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QVERIFY(button.isDown());
        const QImage pressed = render(button);
        // Only the alpha of the fill changes: 0.55 * 255 = 140.25, so 140 is expected.
        near(fillAt(pressed), QColor(tint.red(), tint.green(), tint.blue(), int(std::lround(0.55 * 255))));
        // The label stays as it was.
        near(strongestLabelPixel(pressed, fillAt(pressed)), label, 12);

        // The spy can be made after the press because clicked comes with the release.
        QSignalSpy clicked(&button, &QPushButton::clicked);
        QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(5, 5));
        QCOMPARE(clicked.size(), 1);
        near(fillAt(render(button)), tint);
        // The tolerance is wide because thin antialiased strokes may have no pixel that is fully
        // covered.
        near(label, Qt::white, 30);
    }

    void destructiveLook_data()
    {
        // labelAlpha and edgeAlpha are the opacities expected of the label and the edge line, from
        // 0 to 1.
        QTest::addColumn<bool>("isDisabled");
        QTest::addColumn<double>("labelAlpha");
        QTest::addColumn<double>("edgeAlpha");
        QTest::newRow("enabled") << false << 0.85 << 0.3;
        QTest::newRow("disabled") << true << 0.35 << 0.15;
    }

    void destructiveLook()
    {
        QFETCH(bool, isDisabled);
        QFETCH(double, labelAlpha);
        QFETCH(double, edgeAlpha);
        QPushButton button(QStringLiteral("Delete list"));
        WrenhollowDestructiveButtonStyle{isDisabled}.applyTo(&button);
        // The style's flag and the widget's enabled state are set separately and have to be kept
        // in step by the caller. The look follows the flag: applyingAgainReplacesTheLook expects
        // the pale label on a button that stays enabled.
        button.setEnabled(!isDisabled);
        button.resize(200, button.sizeHint().height());
        button.show();

        const QImage image = render(button);
        // The fill ignores isDisabled.
        near(fillAt(image), red(0.1));
        // Label pixels at full coverage are red at the label's opacity (over the 10 % fill).
        const QColor label = strongestLabelPixel(image, fillAt(image));
        // Painting opacity a over opacity b gives a + b * (1 - a). Enabled, that is 0.85 + 0.1 *
        // 0.15 = 0.865, or alpha 221; disabled it is 0.35 + 0.1 * 0.65 = 0.415, or alpha 106. Both
        // layers are the same red, so the hue does not shift.
        const double a = labelAlpha + 0.1 * (1 - labelAlpha);
        near(label, QColor(255, 59, 48, int(std::lround(a * 255))), 10);
        // The edge: a 0.8 px line over the fill, at the middle of the top side.
        const QColor edge = image.pixelColor(image.width() / 2, 0);
        // A range is checked because a line of 0.8 px covers the top pixel row only in part. The
        // edge must be stronger than the bare fill, alpha 26, and at most the plain sum of both
        // opacities: 102 enabled, 64 disabled.
        QVERIFY2(edge.alpha() > red(0.1).alpha() && edge.alpha() <= int(std::lround((0.1 + edgeAlpha) * 255)),
                 qPrintable(QString::number(edge.alpha())));

        // A disabled button does not react to the mouse, so the pressed fill can be tested on the
        // enabled row only.
        if (!isDisabled) {
            QTest::mousePress(&button, Qt::LeftButton, {}, QPoint(100, 5));
            near(fillAt(render(button)), red(0.2));
            QTest::mouseRelease(&button, Qt::LeftButton, {}, QPoint(100, 5));
        }
    }

    void bothTakeTheFullWidthOffered()
    {
        QWidget box;
        auto *layout = new QVBoxLayout(&box);
        layout->setContentsMargins(10, 10, 10, 10);
        auto *ordinary = new QPushButton(QStringLiteral("Export"));
        auto *destructive = new QPushButton(QStringLiteral("Restore"));
        WrenhollowButtonStyle{QColor(0x3B, 0x82, 0xF6), Qt::white}.applyTo(ordinary);
        WrenhollowDestructiveButtonStyle{}.applyTo(destructive);
        layout->addWidget(ordinary);
        layout->addWidget(destructive);
        // Spare height in the 120 px must not stretch the buttons, which the height checks below
        // demand; only the width is to follow the box.
        box.resize(400, 120);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // The box's 400 px less the margins of 10 px on both sides.
        QCOMPARE(ordinary->width(), 380);
        QCOMPARE(destructive->width(), 380);
        // Both sit at their natural height: one line of text and 4 px above and below.
        QCOMPARE(ordinary->height(), ordinary->sizeHint().height());
        QCOMPARE(destructive->height(), destructive->sizeHint().height());

        // Natural width: the text plus 7 (ordinary) or 10 (destructive) px on each side.
        const int ordinaryText = ordinary->sizeHint().width() - 14;
        const int destructiveText = destructive->sizeHint().width() - 20;
        // Text widths depend on the font, so the bounds are loose. Each text must be over 20 px
        // wide once the padding is taken off, and the first word less than 30 px wider than the
        // second.
        QVERIFY(ordinaryText > 20 && destructiveText > 20);
        QVERIFY(ordinaryText < destructiveText + 30);
    }

    // Gives both looks the same text in a column far too narrow for it. The ordinary button must
    // keep its one-line height, while the destructive one grows taller.
    void longLabelCutInOrdinaryWrappedInDestructive()
    {
        const QString text = QStringLiteral("Restore the order saved for this list yesterday");
        QWidget box;
        auto *layout = new QVBoxLayout(&box);
        layout->setContentsMargins(0, 0, 0, 0);
        auto *ordinary = new QPushButton(text);
        auto *destructive = new QPushButton(text);
        WrenhollowButtonStyle{QColor(0x3B, 0x82, 0xF6), Qt::white}.applyTo(ordinary);
        WrenhollowDestructiveButtonStyle{}.applyTo(destructive);
        layout->addWidget(ordinary);
        layout->addWidget(destructive);
        // The stretch takes the height that is left over, so a taller button here comes from its
        // text and not from the layout.
        layout->addStretch();
        const int oneLine = ordinary->sizeHint().height();
        // A fixed width stops the layout's own minimum size from pushing the window wider than 110
        // px.
        box.setFixedWidth(110);
        box.resize(110, 200);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Two lines in one button share a single padding of 4 px above and below, hence 8 px less
        // than two buttons. With a one-line height of 24 the text takes 16, and two lines need 32
        // + 8 = 40 = 2 * 24 - 8. The check is repeated because the height may settle only after
        // further layout passes.
        QTRY_VERIFY(destructive->height() >= 2 * oneLine - 8);
        QCOMPARE(ordinary->width(), 110);
        QCOMPARE(ordinary->height(), oneLine);
        QCOMPARE(destructive->width(), 110);
        save(box, QStringLiteral("buttons-long-labels"));
    }

    void wholeButtonTakesClicks_data()
    {
        QTest::addColumn<bool>("destructive");
        QTest::newRow("ordinary") << false;
        QTest::newRow("destructive") << true;
    }

    void wholeButtonTakesClicks()
    {
        QFETCH(bool, destructive);
        QPushButton button(QStringLiteral("Import"));
        if (destructive)
            WrenhollowDestructiveButtonStyle{}.applyTo(&button);
        else
            WrenhollowButtonStyle{Qt::darkGray, Qt::white}.applyTo(&button);
        button.resize(150, button.sizeHint().height());
        button.show();
        QSignalSpy clicked(&button, &QPushButton::clicked);
        // The points lie within 2 px of the left, right and top sides, away from the label, so a
        // clickable area that covered only the text would miss them.
        for (const QPoint p : {QPoint(2, button.height() / 2), QPoint(148, button.height() / 2), QPoint(75, 1)})
            QTest::mouseClick(&button, Qt::LeftButton, {}, p);
        QCOMPARE(clicked.size(), 3);
    }

    void applyingAgainReplacesTheLook()
    {
        QPushButton button(QStringLiteral("Delete list"));
        WrenhollowDestructiveButtonStyle{true}.applyTo(&button);
        button.resize(200, button.sizeHint().height());
        // The button is never shown in this test; QWidget::render also works on a hidden widget.
        const QColor pale = strongestLabelPixel(render(button), red(0.1));
        WrenhollowDestructiveButtonStyle{false}.applyTo(&button);
        const QColor strong = strongestLabelPixel(render(button), red(0.1));
        // At full coverage the label's alpha is about 221 against 106, a gap of 115. Asking for
        // more than 60 leaves room for strokes that cover their pixels only in part.
        QVERIFY(strong.alpha() > pale.alpha() + 60);

        WrenhollowButtonStyle{QColor(0x22, 0xC5, 0x5E), Qt::black}.applyTo(&button);
        near(fillAt(render(button)), QColor(0x22, 0xC5, 0x5E));
        // Three looks have been applied by now. If each left its style object behind as a child of
        // the button, this would count 3.
        QCOMPARE(button.findChildren<QStyle *>(QString(), Qt::FindDirectChildrenOnly).size(), 1);

        // A width the caller set stays through later applications.
        button.setFixedWidth(90);
        WrenhollowDestructiveButtonStyle{true}.applyTo(&button);
        // setFixedWidth sets both limits to 90. Both are read back, since a look that raised the
        // maximum to fill the width offered would undo the caller's choice.
        QCOMPARE(button.minimumWidth(), 90);
        QCOMPARE(button.maximumWidth(), 90);
    }

    // Reads one pixel near the right side after a mouse click and again after keyboard navigation,
    // and expects it to move towards the label's colour.
    void keyboardFocusShowsARing()
    {
        QWidget box;
        auto *layout = new QVBoxLayout(&box);
        auto *first = new QPushButton(QStringLiteral("Export"));
        auto *second = new QPushButton(QStringLiteral("Import"));
        const QColor tint(0x3B, 0x82, 0xF6);
        WrenhollowButtonStyle{tint, Qt::white}.applyTo(first);
        WrenhollowButtonStyle{tint, Qt::white}.applyTo(second);
        layout->addWidget(first);
        layout->addWidget(second);
        box.resize(200, 80);
        box.show();
        QVERIFY(QTest::qWaitForWindowExposed(&box));
        // Keyboard focus works in the active window only, so the window is activated before any
        // key is sent.
        box.activateWindow();
        QTest::mouseClick(first, Qt::LeftButton);
        const QImage clicked = render(*first);
        // A click gives focus without the ring; Tab shows it.
        near(clicked.pixelColor(clicked.width() - 2, clicked.height() / 2), tint, 40);
        // The button already has the focus from the click and would get no new focus event. Tab
        // moves on to the second button and Backtab returns, so this time the focus arrives by
        // keyboard.
        QTest::keyClick(first, Qt::Key_Tab);
        QTest::keyClick(second, Qt::Key_Backtab);
        QTRY_VERIFY(first->hasFocus());
        const QImage tabbed = render(*first);
        const QColor before = clicked.pixelColor(clicked.width() - 2, clicked.height() / 2);
        const QColor after = tabbed.pixelColor(tabbed.width() - 2, tabbed.height() / 2);
        const QColor highlight(Qt::white); // the label's colour
        auto distance = [](const QColor &a, const QColor &b) {
            return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
        };
        // The plain tint is 330 away from white by this measure, so from there the pixel must come
        // down below 300.
        QVERIFY2(distance(after, highlight) + 30 < distance(before, highlight),
                 qPrintable(QStringLiteral("%1 -> %2, label %3").arg(before.name(), after.name(), highlight.name())));
        save(box, QStringLiteral("buttons-keyboard-focus"));
    }

    // Checks no colours; it draws the variants into one picture to be looked at, and fails only
    // when the window does not appear or the file cannot be written.
    void picture()
    {
        QWidget panel;
        panel.setAttribute(Qt::WA_StyledBackground);
        QPalette pal = panel.palette();
        pal.setColor(QPalette::Window, QColor(34, 38, 50));
        panel.setPalette(pal);
        panel.setAutoFillBackground(true);
        auto *layout = new QVBoxLayout(&panel);
        layout->setSpacing(8);
        layout->setContentsMargins(14, 14, 14, 14);
        auto add = [&](const QString &text, auto style, bool enabled = true, bool pressed = false) {
            // Made without a parent: addWidget hands the button to the panel, which deletes it at
            // the end of the test.
            auto *b = new QPushButton(text);
            style.applyTo(b);
            b->setEnabled(enabled);
            // Shows the pressed look without any mouse event, so no click is emitted.
            b->setDown(pressed);
            layout->addWidget(b);
        };
        add(QStringLiteral("Save order"), WrenhollowButtonStyle{QColor(0x3B, 0x82, 0xF6), Qt::white});
        add(QStringLiteral("Export… (pressed)"), WrenhollowButtonStyle{QColor(0x3B, 0x82, 0xF6), Qt::white}, true, true);
        add(QStringLiteral("Import…"), WrenhollowButtonStyle{QColor(255, 255, 255, 30), Qt::white});
        add(QStringLiteral("Restore saved order"), WrenhollowDestructiveButtonStyle{false});
        add(QStringLiteral("Delete list (pressed)"), WrenhollowDestructiveButtonStyle{false}, true, true);
        add(QStringLiteral("Delete list (disabled)"), WrenhollowDestructiveButtonStyle{true}, false);
        panel.resize(260, panel.sizeHint().height());
        panel.show();
        QVERIFY(QTest::qWaitForWindowExposed(&panel));
        save(panel, QStringLiteral("buttons"));
    }

private:
    void save(QWidget &w, const QString &name)
    {
        // Twice the pixels at a ratio of 2 keeps the layout and sharpens the drawing: a panel 260
        // px wide gives a file 520 px wide.
        QImage image(w.size() * 2, QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(2);
        image.fill(QColor(34, 38, 50));
        // Unlike render(), this keeps the default flags, so the widget's window background is
        // painted too.
        w.render(&image);
        QVERIFY(image.save(m_out.filePath(name + QStringLiteral(".png"))));
    }
};

// Widgets need a QApplication, which QTEST_MAIN creates. The moc output is included below because
// the Q_OBJECT class is defined in a source file and not in a header.
QTEST_MAIN(TestButtonStyles)
#include "tst_button_styles.moc"
