/*
 * Paints ring tiles into images and checks them by their pixels: average colours, shadow strength
 * and sharpness, next to plain checks of sizes and tint choices. ItemIconProvider reads pictures
 * in the background, so a first painting may show only a placeholder; the helpers paint, wait
 * until loading ends and paint again. The provider is one shared object for the whole run, so
 * tests that depend on a fresh read clear it first. Before any test, initTestCase writes a desktop
 * entry with a red icon into a temporary home and points the XDG variables there. Pictures are
 * saved to disk only when WH_SHOTS names a folder.
 */
#include <QtTest>

#include "launcher/look/SoftShadow.h"
#include "launcher/ring/AppIconView.h"
#include "launcher/ring/ItemIconProvider.h"
#include "model/FolderTintPreset.h"

#include <QElapsedTimer>
#include <QTemporaryDir>
#include <sys/stat.h>
#include <climits>
#include <cmath>

// Tiles drawn for real: pictures from a fixture desktop entry and real files, tints and
// dimming measured on the pixels.
class TestAppIconView : public QObject
{
    Q_OBJECT

    QTemporaryDir home;
    // Written by initTestCase below the temporary home, so it exists only as long as this object
    // does.
    QString desktopFile;
    QString textFile;

    // Leaves the flags for folder, link and group at their defaults; a test that wants one of
    // those kinds sets the flag itself.
    static AppItem item(const QString &name, const QString &path)
    {
        AppItem it;
        it.name = name;
        it.appPath = path;
        return it;
    }

    // The tile's pictures once they have been read (a placeholder stands in meanwhile).
    static QImage painted(const AppItem &it, const AppIconState &state)
    {
        // The tile is centred on (100, 100), and averageIcon counts on that same point when it
        // looks for the icon.
        QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
        const auto paint = [&] {
            // Cleared on every pass, or the second painting would blend over the placeholder and
            // shadow of the first.
            canvas.fill(Qt::transparent);
            QPainter p(&canvas);
            AppIconView::paint(p, QPointF(100, 100), it, state);
        };
        paint();
        // Waiting runs the event loop, which lets finished pictures arrive. If loading takes more
        // than ten seconds the first painting is returned as it is, and the caller's colour check
        // has to notice.
        if (QTest::qWaitFor([] { return !ItemIconProvider::shared().isLoading(); }, 10000))
            paint();
        return canvas;
    }

    // Average colour of the opaque pixels inside a tile's icon square.
    static QColor averageIcon(const AppItem &it, const AppIconState &state)
    {
        return averageIcon(painted(it, state), it, state);
    }
    // Measures a canvas that is already painted and does not wait, so a test can judge the very
    // first painting with it.
    static QColor averageIcon(const QImage &canvas, const AppItem &it, const AppIconState &state)
    {
        // The icon need not sit in the middle of its tile, so the sampled square of 40 by 40
        // pixels is moved to the icon's own centre.
        const QPointF c = QPointF(100, 100) + AppIconView::iconCentreOffset(it, state.iconSize);
        double r = 0, g = 0, b = 0;
        int n = 0;
        for (int y = int(c.y()) - 20; y < int(c.y()) + 20; ++y)
            for (int x = int(c.x()) - 20; x < int(c.x()) + 20; ++x) {
                const QColor px = QColor::fromRgba(canvas.pixel(x, y));
                // Leaves out the shadow, soft edges and the faint placeholder, which would pull
                // the average away from the icon's colour.
                if (px.alpha() < 250)
                    continue;
                r += px.red(); g += px.green(); b += px.blue();
                ++n;
            }
        // With no opaque pixel the colour is invalid, not black. Tests use isValid() to tell a
        // real picture from the placeholder.
        return n ? QColor(int(r / n), int(g / n), int(b / n)) : QColor();
    }

private Q_SLOTS:
    // Tile, drop-marker and dragged-icon shadows blur by the same rule as the ring's and the
    // capsules': a radius R gives a Gaussian edge of deviation R / 2. Across a straight edge that
    // is half strength on the edge and 0.159 of it one deviation outside.
    void shadowsBlurByOneRule_data()
    {
        QTest::addColumn<double>("radius");
        QTest::newRow("resting tile, 8") << 8.0;
        QTest::newRow("drop target, 20") << 20.0;
        QTest::newRow("dragged icon, 22") << 22.0;
        QTest::newRow("pulsing target, 32") << 32.0;
    }
    void shadowsBlurByOneRule()
    {
        QFETCH(double, radius);
        // Large enough for the middle row to act like a straight, endless edge: at radius 32 the
        // deviation is 16, and the nearest corner is 60 pixels away, nearly four deviations.
        QImage square(120, 120, QImage::Format_ARGB32_Premultiplied);
        square.fill(Qt::black);
        const double sigma = SoftShadow::sigmaFor(radius);
        QCOMPARE(sigma, radius / 2);
        const QImage shadow = ItemIconProvider::shared().shadow(square, sigma, Qt::black);
        // The shadow picture reaches beyond the square by the same margin on each side.
        const int margin = (shadow.width() - square.width()) / 2;
        // Also keeps the samples below inside the picture, since they go one deviation beyond the
        // edge plus a neighbouring pixel.
        QVERIFY(margin >= int(std::ceil(2 * sigma)));
        const int row = shadow.height() / 2;
        // Pixel centres: the edge lies between the last pixel of the square and the first beyond.
        auto alphaAt = [&](double outside) {
            // For outside = 0 this is margin + 119.5, halfway between pixel margin + 119, the last
            // of the square, and margin + 120. With t = 0.5 the result is the mean of the two.
            const double x = margin + square.width() - 0.5 + outside;
            const int left = int(std::floor(x)), right = left + 1;
            const double t = x - left;
            return (1 - t) * qAlpha(shadow.pixel(left, row)) + t * qAlpha(shadow.pixel(right, row));
        };
        QVERIFY2(std::abs(alphaAt(0) - 127.5) < 16, qPrintable(QString::number(alphaAt(0))));
        // The share of a Gaussian that lies more than one deviation out is 0.5 × erfc(1/√2), about
        // 0.159, so the expected alpha is about 40.5 of 255.
        const double oneSigma = 255 * 0.5 * std::erfc(1 / std::sqrt(2.0));
        QVERIFY2(std::abs(alphaAt(sigma) - oneSigma) < 12,
                 qPrintable(QStringLiteral("%1 one deviation out, not %2").arg(alphaAt(sigma)).arg(oneSigma)));
    }
    void initTestCase()
    {
        QVERIFY(home.isValid());
        // Becomes the applications folder of XDG_DATA_HOME below, where a desktop entry can also
        // be found by its ID alone.
        const QString apps = home.filePath("data/applications");
        QDir().mkpath(apps);
        QFile in(QStringLiteral(WH_FIXTURES "/tiles/applications/org.example.Red.desktop"));
        QVERIFY(in.open(QIODevice::ReadOnly));
        QByteArray entry = in.readAll();
        // The entry in the source tree carries a marker where the icon belongs. The absolute path
        // is known only from the build's WH_FIXTURES, so it is filled in here.
        entry.replace("@ICON@", QByteArrayLiteral(WH_FIXTURES "/tiles/red-icon.png"));
        desktopFile = apps + "/org.example.Red.desktop";
        QFile out(desktopFile);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(entry);
        // Closing flushes the buffered text, so that a reader finds the whole entry on disk.
        out.close();
        textFile = home.filePath("notes.txt");
        QFile f(textFile);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("hello\n");
        qputenv("XDG_DATA_HOME", home.filePath("data").toUtf8());
        // Keeps the system's icon themes within reach, which the folder and generic application
        // tiles draw on, and shuts out other data folders of the machine.
        qputenv("XDG_DATA_DIRS", "/usr/share");
    }

    void frameAndLabel_data()
    {
        // The number selects a case in the switch of frameAndLabel, which turns it into flags and
        // a path.
        QTest::addColumn<int>("kind");
        QTest::addColumn<bool>("label");
        QTest::newRow("folder") << 0 << true;
        QTest::newRow("link") << 1 << false;
        QTest::newRow("group") << 2 << true;
        QTest::newRow("application") << 3 << false;
        QTest::newRow("file") << 4 << true;
        QTest::newRow("empty path: a file") << 5 << true;
        // The folder flag wins over the path: without it the ending .app might pass for an
        // application, which has no label.
        QTest::newRow("folder named like an application") << 6 << true;
    }
    void frameAndLabel()
    {
        QFETCH(int, kind);
        QFETCH(bool, label);
        AppItem it = item("x", "/some/where");
        switch (kind) {
        case 0: it.isFolder = true; break;
        case 1: it.isURL = true; it.appPath = "https://example.org"; break;
        case 2: it.isSubList = true; it.appPath.clear(); break;
        // Cases 3 to 5 set no flag, so the path alone separates an application from a file.
        case 3: it.appPath = "/usr/share/applications/x.desktop"; break;
        case 4: it.appPath = "/home/u/a.pdf"; break;
        case 5: it.appPath.clear(); break;
        case 6: it.isFolder = true; it.appPath = "/home/u/Thing.app"; break;
        }
        QCOMPARE(AppIconView::showsNameLabel(it), label);
        const QRectF frame = AppIconView::frameRect(it, 87);
        // For an icon size of 87 the frame is 26 wider, 113. A name label adds 12 to the height
        // only, and as the frame stays centred on the origin it grows by 6 at the top and 6 at the
        // bottom.
        QCOMPARE(frame.width(), 113.0);
        QCOMPARE(frame.height(), label ? 125.0 : 113.0);
        QCOMPARE(frame.center(), QPointF(0, 0));
    }

    void iconDark_data()
    {
        QTest::addColumn<QString>("raw");
        QTest::addColumn<bool>("systemDark");
        QTest::addColumn<bool>("dark");
        QTest::newRow("dark, light system") << "dark" << false << true;
        QTest::newRow("light, dark system") << "light" << true << false;
        QTest::newRow("auto follows dark") << "auto" << true << true;
        QTest::newRow("auto follows light") << "auto" << false << false;
        // The match is exact, so a capital letter makes the value unknown. This row and the next
        // show that it then follows the system in both directions.
        QTest::newRow("other text counts as auto") << "Dark" << true << true;
        QTest::newRow("other text, light system") << "Dark" << false << false;
    }
    void iconDark()
    {
        QFETCH(QString, raw);
        QFETCH(bool, systemDark);
        QFETCH(bool, dark);
        QCOMPARE(AppIconView::isIconDark(raw, systemDark), dark);
    }

    void tintPresetIsExact()
    {
        AppItem folder = item("F", "/tmp");
        folder.isFolder = true;
        folder.folderTint = "#F97316";
        QCOMPARE(AppIconView::tintPreset(folder)->name, QString("Orange"));
        folder.folderTint = "#f97316"; // letter case differs: no preset
        QVERIFY(!AppIconView::tintPreset(folder));
        AppItem group = item("G", "");
        group.isSubList = true;
        // A tint outside the presets is not used as a colour; the tint passed in by the caller
        // takes its place.
        group.folderTint = "#123456";
        QCOMPARE(AppIconView::groupTint(group, Qt::green), QColor(Qt::green));
        QCOMPARE(AppIconView::dragTint(group, Qt::green), QColor(Qt::green));
        group.folderTint = "#EF4444";
        QCOMPARE(AppIconView::dragTint(group, Qt::green), QColor(0xEF, 0x44, 0x44));
        AppItem link = item("L", "https://x.org");
        link.isURL = true;
        // The same text that coloured the group is ignored on a link, which falls back to the
        // colour passed in.
        link.folderTint = "#EF4444";
        QCOMPARE(AppIconView::dragTint(link, Qt::green), QColor(Qt::green));
    }

    // The application's picture comes from the Icon its desktop entry names.
    void applicationIconFromDesktopEntry()
    {
        AppItem app = item("Red Tool", desktopFile);
        app.bundleIdentifier = "org.example.Red.desktop";
        AppIconState state;
        const QColor avg = averageIcon(app, state);
        QVERIFY2(avg.red() > 180 && avg.green() < 80 && avg.blue() < 80, qPrintable(avg.name()));
        // Same picture by desktop ID when the desktop file path is stale.
        ItemIconProvider::shared().clear();
        // Nothing exists at this path, so the entry can only be found through bundleIdentifier in
        // the applications folder of the temporary home.
        app.appPath = home.filePath("gone/org.example.Red.desktop");
        const QColor byId = averageIcon(app, state);
        QVERIFY2(byId.red() > 180 && byId.green() < 80, qPrintable(byId.name()));
    }

    // Applications whose entry or icon is a pipe: the tile is drawn at once, with a placeholder,
    // and shows the generic application icon once the entry has been looked at.
    void hostileApplicationDoesNotHoldThePainter_data()
    {
        QTest::addColumn<QString>("pipe");
        QTest::addColumn<QByteArray>("entry");
        // An empty entry text means that the pipe itself is the tile's path. In the other row the
        // text ends in Icon= and the test appends the path of the pipe. Different pipe names keep
        // mkfifo from meeting a file that already exists.
        QTest::newRow("entry is a pipe") << "pipe.desktop" << QByteArray();
        QTest::newRow("icon is a pipe") << "pipe.png" << QByteArray("[Desktop Entry]\nType=Application\nName=P\nExec=true\nIcon=");
    }
    void hostileApplicationDoesNotHoldThePainter()
    {
        QFETCH(QString, pipe);
        QFETCH(QByteArray, entry);
        // Opening a pipe for reading normally blocks until someone opens it for writing, which
        // nobody does here. Code that simply opened it while painting would hang.
        QCOMPARE(::mkfifo(QFile::encodeName(home.filePath(pipe)).constData(), 0600), 0);
        QString path = home.filePath(pipe);
        if (!entry.isEmpty()) {
            path = home.filePath(pipe + ".desktop");
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(entry + QFile::encodeName(home.filePath(pipe)) + "\n");
        }
        const AppItem app = item("Pipe", path);
        AppIconState state;
        QElapsedTimer clock;
        clock.start();
        QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            // Painted directly, since the painted() helper would wait for the loader and hide a
            // slow first painting.
            QPainter p(&canvas);
            AppIconView::paint(p, QPointF(100, 100), app, state);
        }
        QVERIFY2(clock.elapsed() < 1000, qPrintable(QString::number(clock.elapsed())));
        // Retries while events are handled. A loader stuck on the pipe would stay in the loading
        // state and fail here.
        QTRY_VERIFY(!ItemIconProvider::shared().isLoading());
        // The generic icon of the desktop's theme, opaque where the placeholder was faint.
        const QColor avg = averageIcon(app, state);
        QVERIFY2(avg.isValid(), "no opaque pixel: still the placeholder");
    }

    // A hovered tile grows through a size a step, each read afresh: meanwhile the picture
    // already read at rest stands in, so the icon never blinks to the faint placeholder.
    void growingTileKeepsItsPicture()
    {
        ItemIconProvider::shared().clear();
        const AppItem app = item("Red Tool", desktopFile);
        AppIconState state;
        // Reads the picture at the rest size, the only one that can stand in during the steps
        // below.
        QVERIFY(averageIcon(app, state).isValid());
        for (const double hover : {0.35, 0.7, 1.0}) {
            state.hovered = true;
            state.hover = hover;
            QImage canvas(200, 200, QImage::Format_ARGB32_Premultiplied);
            canvas.fill(Qt::transparent);
            {
                QPainter p(&canvas);
                AppIconView::paint(p, QPointF(100, 100), app, state);
            }
            // Shows that this step really asked for a size not yet read. If the picture were
            // already there, the colour check below would pass without proving anything.
            QVERIFY2(ItemIconProvider::shared().isLoading(), "this size was read before: nothing to stand in for");
            const QColor first = averageIcon(canvas, app, state);
            QVERIFY2(first.isValid() && first.red() > 180 && first.green() < 80,
                     qPrintable(QStringLiteral("hover %1: %2").arg(hover).arg(first.isValid() ? first.name() : "the placeholder")));
        }
    }

    void dimmingFollowsAppearanceAndHover()
    {
        AppItem app = item("Red Tool", desktopFile);
        AppIconState state;
        const QColor bright = averageIcon(app, state);
        state.iconDark = true;
        const QColor dimmed = averageIcon(app, state);
        QVERIFY2(dimmed.red() < bright.red() - 35, qPrintable(dimmed.name() + bright.name()));
        state.hovered = true;
        state.hover = 1;
        // Full hover lifts the dimming entirely although iconDark is still set, so the red is
        // equal to the undimmed value and not merely close to it.
        QCOMPARE(averageIcon(app, state).red(), bright.red());
    }

    void folderTintTurnsHue()
    {
        // The path is the temporary home, a folder that really exists.
        AppItem folder = item("Docs", home.path());
        folder.isFolder = true;
        AppIconState state;
        const QColor plain = averageIcon(folder, state);
        QVERIFY2(plain.blue() > plain.red(), qPrintable(plain.name())); // the theme's folder is blue
        folder.folderTint = "#F97316"; // orange
        const QColor tinted = averageIcon(folder, state);
        QVERIFY2(tinted.red() > tinted.blue(), qPrintable(tinted.name()));
        folder.folderTint = "#6B7280"; // grey: saturation 0
        const QColor grey = averageIcon(folder, state);
        QVERIFY(std::abs(grey.red() - grey.blue()) < 6);
    }

    void scaleFollowsHoverAndDropTarget()
    {
        AppIconState s;
        QCOMPARE(AppIconView::iconScale(s), 1.0);
        s.hover = 1;
        QCOMPARE(AppIconView::iconScale(s), 1.18);
        s.dropTarget = 1;
        // Hover is still 1 here, yet the result is 1.26 and not 1.18 × 1.26 = 1.49: growing as a
        // drop target replaces growing on hover.
        QCOMPARE(AppIconView::iconScale(s), 1.26);
        s.dropPulse = 1;
        // The pulse adds to the drop target's size, taking it from 1.26 to 1.42.
        QCOMPARE(AppIconView::iconScale(s), 1.42);
    }

    // A grown tile (hover 1.18, drop target 1.26, pulse 1.42) on a 2× screen is drawn from
    // its source at the grown size, pixel for pixel, not as a picture of the rest size
    // stretched: a fine checkerboard must come out exactly as the source drawn at that size.
    void grownTilesAreCrispAt2x_data()
    {
        QTest::addColumn<double>("hover");
        QTest::addColumn<double>("drop");
        QTest::addColumn<double>("pulse");
        QTest::newRow("hovered 1.18") << 1.0 << 0.0 << 0.0;
        QTest::newRow("drop target 1.26") << 0.0 << 1.0 << 0.0;
        QTest::newRow("drop pulse 1.42") << 0.0 << 1.0 << 1.0;
    }
    void grownTilesAreCrispAt2x()
    {
        QFETCH(double, hover);
        QFETCH(double, drop);
        QFETCH(double, pulse);
        // Cells of six pixels in strongly different colours: scaling the picture a second time
        // would smear their edges and show up as large differences.
        QImage checker(256, 256, QImage::Format_ARGB32_Premultiplied);
        for (int y = 0; y < 256; ++y)
            for (int x = 0; x < 256; ++x)
                checker.setPixel(x, y, ((x / 6 + y / 6) % 2) ? qRgb(230, 40, 40) : qRgb(30, 60, 220));
        AppItem link = item("Checks", "https://checks.example");
        link.isURL = true;
        AppIconState state;
        state.subListTint = QColor(0x3B, 0x82, 0xF6);
        // The picture is handed over with the state, so the test can compare a single painting
        // without waiting.
        state.favicon = checker;
        state.hovered = hover > 0;
        state.hover = hover;
        state.dropTarget = drop;
        state.dropPulse = pulse;

        constexpr double dpr = 2;
        QImage canvas(600, 600, QImage::Format_ARGB32_Premultiplied);
        // 600 device pixels at ratio 2 are 300 logical ones, so the tile painted at (150, 150) has
        // its centre at device pixel (300, 300).
        canvas.setDevicePixelRatio(dpr);
        canvas.fill(Qt::transparent);
        {
            QPainter p(&canvas);
            AppIconView::paint(p, QPointF(150, 150), link, state);
        }
        // The picture's side in device pixels: 10 less than the icon size, times the ratio and the
        // growth. For an icon size of 87 on full hover that is 77 × 2 × 1.18 = 181.72, rounded to
        // 182.
        const int grown = int(std::lround((state.iconSize - 10) * dpr * AppIconView::iconScale(state)));
        const QImage source = AppIconView::iconPart(link, state, grown, false);
        QCOMPARE(source.width(), grown);
        // The drawn icon's top left corner in device pixels, within a pixel of the centre.
        int best = INT_MAX;
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx) {
                // Rounding, above all with an odd side, can move the corner by a pixel, so nine
                // positions around the computed one are tried.
                const QPoint origin(300 - grown / 2 + dx, 300 - grown / 2 + dy);
                int worst = 0;
                // Samples every third pixel in the middle half of the icon, well away from its
                // edges.
                for (int y = grown / 4; y < 3 * grown / 4; y += 3)
                    for (int x = grown / 4; x < 3 * grown / 4; x += 3) {
                        const QRgb a = canvas.pixel(origin + QPoint(x, y)), b = source.pixel(x, y);
                        // The two cell colours lie far apart in red and blue but only 20 apart in
                        // green, so green is left out.
                        worst = std::max({worst, std::abs(qRed(a) - qRed(b)), std::abs(qBlue(a) - qBlue(b))});
                    }
                // For each position the worst pixel counts, and the best position wins. One that
                // fits everywhere is enough, but it has to fit at every sampled pixel.
                best = std::min(best, worst);
            }
        QVERIFY2(best <= 2, qPrintable(QStringLiteral("differs by %1").arg(best)));
        // The last word of the row's name becomes part of the file name: "hovered 1.18" is saved
        // as grown-2x-1.18.png.
        if (const QString dir = qEnvironmentVariable("WH_SHOTS"); !dir.isEmpty())
            canvas.save(dir + QStringLiteral("/grown-2x-%1.png").arg(QString::fromLatin1(QTest::currentDataTag()).section(' ', -1)));
    }

    // A group of six shows four thumbnails; without members, the grid symbol.
    void groupPreview()
    {
        AppItem group = item("Six", "");
        group.isSubList = true;
        QList<AppItem> members;
        // The last two members are folders, which look different from the four red icons, so
        // drawing either of them would change the picture.
        for (int i = 0; i < 6; ++i)
            members.append(item(QString::number(i), i < 4 ? desktopFile : home.path()));
        group.subItems = members;
        // Only asks for the members' pictures; its result may still hold placeholders and is
        // dropped. The glyph to check is drawn once loading has ended.
        AppIconView::groupGlyph(group, QColor(0x3B, 0x82, 0xF6), 77);
        QTRY_VERIFY(!ItemIconProvider::shared().isLoading());
        const QImage four = AppIconView::groupGlyph(group, QColor(0x3B, 0x82, 0xF6), 77);
        // Thumbnails of the red icon sit in the four quarters.
        const int d = int(77 / 2.0 - 0.205 * 77);
        for (QPoint at : {QPoint(77 / 2 - d, 77 / 2 - d), QPoint(77 / 2 + d, 77 / 2 + d)}) {
            const QColor px = QColor::fromRgba(four.pixel(at));
            QVERIFY2(px.red() > 150 && px.green() < 90, qPrintable(px.name()));
        }
        group.subItems = members.mid(0, 4);
        // With only the first four members the picture must be identical, so the fifth and sixth
        // leave no trace in it.
        QCOMPARE(AppIconView::groupGlyph(group, QColor(0x3B, 0x82, 0xF6), 77), four);
        group.subItems.reset();
        const QImage empty = AppIconView::groupGlyph(group, QColor(0x3B, 0x82, 0xF6), 77);
        // The point (31, 31), a little up and left of the middle, where the grid symbol is
        // expected to be white.
        const QColor centre = QColor::fromRgba(empty.pixel(77 / 2 - 7, 77 / 2 - 7));
        QVERIFY2(centre.red() > 200 && centre.green() > 200, qPrintable(centre.name())); // white grid
    }

    // Writes a picture of every kind of tile when WH_SHOTS names a folder.
    void screenshot()
    {
        const QString dir = qEnvironmentVariable("WH_SHOTS");
        if (dir.isEmpty())
            QSKIP("set WH_SHOTS to a folder to get the picture");
        QList<QPair<AppItem, AppIconState>> tiles;
        AppIconState base;
        base.subListTint = QColor(0x3B, 0x82, 0xF6);
        AppItem app = item("Red Tool", desktopFile);
        tiles.append({app, base});
        AppItem file = item("notes.txt", textFile);
        tiles.append({file, base});
        AppItem folder = item("Documents", home.path());
        folder.isFolder = true;
        tiles.append({folder, base});
        for (const QString hex : {"#F97316", "#22C55E", "#EC4899", "#6B7280"}) {
            AppItem f = folder;
            f.folderTint = hex;
            f.name = hex;
            tiles.append({f, base});
        }
        AppItem link = item("example.org", "https://example.org");
        link.isURL = true;
        tiles.append({link, base});
        AppItem group = item("Tools", "");
        group.isSubList = true;
        group.subItems = QList<AppItem>{app, folder, file, link, app};
        tiles.append({group, base});
        AppItem empty = group;
        empty.name = "Empty";
        empty.subItems.reset();
        empty.folderTint = "#A855F7";
        tiles.append({empty, base});
        AppIconState hovered = base;
        hovered.hover = 1;
        hovered.hovered = true;
        tiles.append({app, hovered});
        AppIconState dark = base;
        dark.iconDark = true;
        tiles.append({folder, dark});
        AppIconState target = base;
        target.dropTarget = 1;
        target.dropPulse = 1;
        tiles.append({group, target});
        // Painting each tile once with a wait loads its pictures, so the sheet below can be drawn
        // in a single pass. The images returned here are dropped.
        for (const auto &[tile, state] : std::as_const(tiles))
            painted(tile, state);
        // Six columns and three rows give 18 places for the 13 tiles; a list grown beyond 18 would
        // run off the bottom edge.
        QImage canvas(6 * 160, 3 * 180, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(QColor(40, 50, 70));
        QPainter p(&canvas);
        // Fills the sheet row by row: tile 7 comes to column 1 of row 1, with its centre at (240,
        // 270).
        for (int i = 0; i < tiles.size(); ++i)
            AppIconView::paint(p, QPointF(80 + (i % 6) * 160, 90 + (i / 6) * 180), tiles[i].first, tiles[i].second);
        // Ends the painting before the image is saved, while the painter is still in scope.
        p.end();
        QVERIFY(canvas.save(dir + "/tiles.png"));
    }
};

// Starts a GUI application, which drawing text and using icon themes need.
QTEST_MAIN(TestAppIconView)
#include "tst_app_icon_view.moc"
