#include "common/SettledPicture.h"
#include "support/DesktopRig.h"
#include "support/MirroredLauncher.h"
#include "support/ProgramUnderTest.h"
#include "support/ScreenReadback.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"

#include "l10n/L10n.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/LauncherGeometry.h"
#include "launcher/ring/RingRoundButton.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineF>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>
#include <QtMath>

#include <cmath>

// What the ring shows on the screen as items move, read back from the root window: a tile
// that comes into a ring from another (moved to a list, merged or dropped into a group) is
// drawn on its slot; the window's cut follows the ring as it shrinks and grows; the hover
// label says a renamed item's new name and leaves a tile the pointer is no longer over.
// Under openbox without a compositor, where the window is cut to the ring.
class TestE2eRingOnScreen : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopRig> rig;
    std::unique_ptr<ProgramUnderTest> program;
    QTemporaryDir mirrorDir;

    QString home(const QString &rel) const { return program->home(rel); }
    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }
    static QString shotPath(const QString &name) { return QDir::temp().filePath("wrenhollow-e2e-ring-on-screen/" + name); }

    QJsonObject fileItem(const QString &name)
    {
        const QString path = home(name);
        [&] { write(path, "text\n"); }();
        return {{"id", newID()}, {"name", name}, {"appPath", path}, {"bundleIdentifier", ""},
                {"isFolder", false}, {"isURL", false}, {"isSubList", false}};
    }
    static QJsonObject group(const QString &name, const QJsonArray &members)
    {
        return {{"id", newID()}, {"name", name}, {"appPath", ""}, {"bundleIdentifier", ""}, {"isFolder", false},
                {"isURL", false}, {"isSubList", true}, {"subItems", members}};
    }
    static QJsonObject list(const QString &name, const QString &theme, const QJsonArray &items)
    {
        return {{"id", newID()}, {"name", name}, {"theme", theme}, {"items", items}, {"snapshot", QJsonArray{}}};
    }

    QJsonArray storedLists() const
    {
        QFile f(home("data/Wrenhollow/lists.json"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).array();
    }
    QJsonArray storedItems(int list = 0) const { return storedLists().at(list).toObject().value("items").toArray(); }
    QString storedID(const QString &name, int list = 0) const
    {
        for (const QJsonValue &v : storedItems(list))
            if (v.toObject().value("name").toString() == name)
                return v.toObject().value("id").toString();
        return {};
    }

    void startWith(const QJsonArray &lists)
    {
        write(home("config/Wrenhollow/Wrenhollow.conf"), ProgramUnderTest::quietSettings);
        write(home("data/Wrenhollow/lists.json"), QJsonDocument(lists).toJson());
        QVERIFY(program->start());
        QVERIFY(program->showLauncher());
    }

    // The ring's geometry as the program has it: the same rule, on this screen at scale 1.
    static LauncherGeometry geometry(int items, int lists, bool groupOpen)
    {
        const double h = ProgramUnderTest::screenGeometry().height();
        const double maxRadius = std::min(std::max(h / 2 - (26 + 87 / 2.0) - 8, 178.0), 434.0);
        return LauncherGeometry(items, lists, groupOpen, 1.0, maxRadius);
    }
    static QPointF centre() { return QRectF(ProgramUnderTest::visiblePanel()).center(); }
    static QPoint slot(int i, int n, int lists, bool groupOpen = false)
    {
        return (centre() + geometry(n, lists, groupOpen).iconPosition(i, n)).toPoint();
    }
    // The middle of list row i of `lists` in the ring's centre.
    static QPoint row(int i, int lists)
    {
        const double text = std::max(QFontMetricsF(launcherFont(12)).height(),
                                     QFontMetricsF(launcherFont(12, QFont::DemiBold)).height());
        const double pitch = text + 2 * 4 + 7;
        return (centre() + QPointF(0, (i - (lists - 1) / 2.0) * pitch)).toPoint();
    }

    // A text file's tile is a light page on the ring's colour: on screen, the middle of its
    // slot is mostly light. An empty slot shows only the ring.
    static double lightShare(QPoint at)
    {
        const QImage pixels = ScreenReadback::grab(QRect(at - QPoint(20, 24), QSize(40, 40)));
        qint64 light = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x) {
                const QRgb p = pixels.pixel(x, y);
                light += qRed(p) > 190 && qGreen(p) > 190 && qBlue(p) > 190;
            }
        return pixels.isNull() ? 0 : double(light) / double(pixels.width() * pixels.height());
    }
    static bool tileDrawn(QPoint at) { return lightShare(at) > 0.3; }
    void expectTilesDrawn(const QList<QPoint> &slots, const QString &shot)
    {
        const bool drawn = QTest::qWaitFor([&] { return std::all_of(slots.cbegin(), slots.cend(), tileDrawn); },
                                           ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath(shot));
        if (!drawn) {
            QStringList seen;
            for (const QPoint &p : slots)
                seen << QStringLiteral("(%1,%2): %3% light").arg(p.x()).arg(p.y()).arg(qRound(lightShare(p) * 100));
            QTest::qFail(qPrintable("a tile is not drawn on its slot, see " + shotPath(shot) + ": " + seen.join(", ")),
                         __FILE__, __LINE__);
        }
    }


    // Presses on `from`, starts a drag and moves to `to` in `steps` movements; holds there with
    // a tremor until the program traces `line`. Onto a tile to merge with, one movement: at a
    // slow machine's pace the order would change first and move the tile away.
    void dragUntil(QPoint from, QPoint to, const QString &draggedID, const QString &line, int steps = 12)
    {
        moveTo(from);
        xdo({"mousedown", "1"});
        const QPointF way = to - from;
        moveTo(from + (way / std::hypot(way.x(), way.y()) * 7).toPoint());
        QVERIFY(program->waitForTrace("wrenhollow.drag: started " + draggedID));
        for (int k = 1; k <= steps; ++k)
            moveTo(from + (to - from) * k / steps);
        QDeadlineTimer deadline(ProgramUnderTest::eventTimeoutMs);
        for (int k = 0; !program->waitForTrace(line, 50); ++k) {
            if (deadline.hasExpired())
                QFAIL(qPrintable("no \"" + line + "\""));
            moveTo(to + QPoint(k % 2, 0));
        }
    }

    // Whether two pictures of the same region show the same thing, but for a few pixels.
    static bool sameLook(const QImage &a, const QImage &b)
    {
        if (a.isNull() || a.size() != b.size())
            return false;
        qint64 differing = 0;
        for (int y = 0; y < a.height(); ++y)
            for (int x = 0; x < a.width(); ++x) {
                const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
                differing += qAbs(qRed(p) - qRed(q)) > 16 || qAbs(qGreen(p) - qGreen(q)) > 16 || qAbs(qBlue(p) - qBlue(q)) > 16;
            }
        return differing * 50 < qint64(a.width()) * a.height();
    }
    // Waits until a region of the screen has stopped changing, and gives its picture.
    static QImage settled(const QRect &region)
    {
        return settledPicture([&] { return ScreenReadback::grab(region); }, ProgramUnderTest::eventTimeoutMs);
    }
    // A point on the screen at `radius` from the ring's centre, at `angle`.
    static QPoint polar(double radius, double angle)
    {
        return (centre() + QPointF(radius * std::cos(angle), radius * std::sin(angle))).toPoint();
    }
    static QRect around(QPoint p, int half = 5) { return QRect(p - QPoint(half, half), QSize(2 * half, 2 * half)); }

    // Right-clicks a tile once it has come to rest on its slot (a text file's tile: drawn
    // there), and picks an entry of its menu.
    void chooseFromMenu(QPoint tile, int menuSteps, bool textFile = true)
    {
        if (textFile)
            expectTilesDrawn({tile}, "before-menu.png");
        if (QTest::currentTestFailed())
            return;
        settled(around(tile, 40));
        // A press that came while the tile was still on its way finds nothing: press again.
        clickAt(tile, "3");
        for (int again = 0; !program->waitForTrace("wrenhollow.windows: shown menu", 3000); ++again) {
            QVERIFY2(again < 5, "no menu for the tile");
            clickAt(tile, "3");
        }
        for (int k = 0; k < menuSteps; ++k)
            xdo({"key", "Down"});
        xdo({"key", "Return"});
    }

    // The bounding box of the blur the launcher window asks for (KWin's property), in window
    // pixels, or an empty rect.
    static QRect requestedBlur()
    {
        const QString out = ProgramUnderTest::run("xprop", {"-id", QString::number(ShownWindows::panel()),
                                                            "_KDE_NET_WM_BLUR_BEHIND_REGION"});
        const int equals = out.indexOf(QLatin1Char('='));
        if (equals < 0)
            return {};
        QList<int> v;
        for (const QString &n : out.mid(equals + 1).split(QLatin1Char(','), Qt::SkipEmptyParts))
            v << n.trimmed().toInt();
        QRect box;
        for (int i = 0; i + 3 < v.size(); i += 4)
            box |= QRect(v[i], v[i + 1], v[i + 2], v[i + 3]);
        return box;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const char *why = DesktopRig::whyNoDesktop())
            QSKIP(why);
        // The mirror reads preferences too: keep them away from the user's own.
        qputenv("XDG_CONFIG_HOME", mirrorDir.filePath("config").toLocal8Bit());
        L::setLanguage(AppLanguage::en);
        QDir(shotPath(QString())).removeRecursively();
    }

    void init()
    {
        rig = std::make_unique<DesktopRig>();
        QVERIFY(rig->startWindowManager());
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
    }

    void cleanup()
    {
        ProgramUnderTest::xdotool({"mouseup", "1"});
        ProgramUnderTest::run("xprop", {"-root", "-remove", "_KDE_NET_WM_BLUR_BEHIND_REGION"});
        program.reset();
        rig.reset();
    }

    // Items removed and added while the launcher is open, without a compositor: the window's
    // cut follows the ring, so the desktop shows where the larger ring was, and a ring that
    // grows is not cut short.
    void windowCutFollowsRing()
    {
        ScreenReadback::PaintedDesktop desktop;
        QJsonArray items;
        for (int i = 1; i <= 14; ++i)
            items.append(fileItem(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
        startWith({list("One", "blue", items)});
        if (QTest::currentTestFailed())
            return;
        // Up and to the right, between slots and clear of the manage panel on the left.
        const double angle = -1.12;
        const double big = geometry(14, 1, false).outerRadius();
        const QPoint onBigRing = polar(big - 12, angle);
        QTRY_VERIFY_WITH_TIMEOUT(ScreenReadback::share(around(onBigRing), ScreenReadback::desktopColour()) < 0.05,
                                 ProgramUnderTest::eventTimeoutMs);

        // Open, then Remove from launcher: five of them, one after the other.
        for (int n = 14; n > 9; --n) {
            chooseFromMenu(slot(0, n, 1), 2);
            QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), n - 1, ProgramUnderTest::eventTimeoutMs);
        }
        const double small = geometry(9, 1, false).outerRadius();
        const QPoint wasRing = polar((big + small) / 2, angle);
        const bool desktopShows = QTest::qWaitFor([&] {
            return ScreenReadback::share(around(wasRing), ScreenReadback::desktopColour()) > 0.95;
        }, ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath("ring-shrunk.png"));
        QVERIFY2(desktopShows, qPrintable(QStringLiteral("where the larger ring was: %1")
                                              .arg(ScreenReadback::look(ScreenReadback::grab(around(wasRing))).describe())));

        // A group added from the manage panel grows the ring by one slot.
        MirroredLauncher mirror(home("data/Wrenhollow/lists.json"));
        QVERIFY(mirror.openManagePanelIn(*program));
        QWidget *addGroup = mirror.managePart("addGroup");
        clickAt(mirror.onScreen(addGroup));
        QVERIFY(program->waitForTrace("wrenhollow.manage: form shown"));
        QTest::mouseClick(addGroup, Qt::LeftButton, {}, addGroup->rect().center());
        QTRY_VERIFY(mirror.managePart("nameField") && mirror.managePart("nameField")->isVisible()
                    && !mirror.managePart("formBox")->graphicsEffect());
        clickAt(mirror.onScreen(mirror.managePart("nameField")));
        xdo({"type", "--delay", "30", "Bag"});
        clickAt(mirror.onScreen(mirror.managePart("formAddButton")));
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), 10, ProgramUnderTest::eventTimeoutMs);
        const double grown = geometry(10, 1, false).outerRadius();
        const QPoint newRing = polar((small + grown) / 2, angle);
        const bool ringShows = QTest::qWaitFor([&] {
            return ScreenReadback::share(around(newRing, 3), ScreenReadback::desktopColour()) < 0.05;
        }, ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath("ring-grown.png"));
        QVERIFY2(ringShows, qPrintable(QStringLiteral("where the ring grew: %1")
                                           .arg(ScreenReadback::look(ScreenReadback::grab(around(newRing, 3))).describe())));
    }

    // Without a compositor the window is cut to the ring by a one-bit shape, which cannot
    // blend. The ring's own edge, antialiased, lies inside the cut: on the screen, read along
    // rays from the centre, the desktop gives way to the ring through blended colours at most
    // angles, never in a single step, and no desktop shows inside the ring's disc.
    void ringEdgeIsSmooth_data()
    {
        QTest::addColumn<QColor>("desktop");
        QTest::addColumn<int>("items");
        QTest::newRow("light desktop") << QColor(228, 226, 220) << 8;
        QTest::newRow("dark desktop") << QColor(30, 32, 36) << 8;
        QTest::newRow("coloured desktop, other size") << QColor(60, 150, 70) << 13;
    }
    void ringEdgeIsSmooth()
    {
        static constexpr double compass[] = {0, M_PI / 2, M_PI, 3 * M_PI / 2};
        QFETCH(QColor, desktop);
        QFETCH(int, items);
        ScreenReadback::PaintedDesktop painted(desktop);
        QJsonArray files;
        for (int i = 1; i <= items; ++i)
            files.append(fileItem(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
        startWith({list("One", "blue", files)});
        if (QTest::currentTestFailed())
            return;
        moveTo(ProgramUnderTest::screenGeometry().topLeft() + QPoint(4, 4));
        const double r = geometry(items, 1, false).outerRadius();
        // Grown to its full size (it scales up as it appears) before it is looked at closely.
        QTRY_VERIFY_WITH_TIMEOUT(std::all_of(std::begin(compass), std::end(compass), [&](double a) {
            return ScreenReadback::share(around(polar(r - 3, a), 1), desktop) == 0;
        }), ProgramUnderTest::eventTimeoutMs);
        const QPoint corner = (centre() - QPointF(r + 6, r + 6)).toPoint();
        const QImage shot = settled(QRect(corner, QSize(int(2 * r) + 12, int(2 * r) + 12)));
        QDir().mkpath(shotPath(QString()));
        shot.save(shotPath(QStringLiteral("edge, %1.png").arg(QString::fromLatin1(QTest::currentDataTag()))));
        const QPointF c = centre() - QPointF(corner);

        auto far = [](QRgb a, QRgb b, int by) {
            return qAbs(qRed(a) - qRed(b)) > by || qAbs(qGreen(a) - qGreen(b)) > by || qAbs(qBlue(a) - qBlue(b)) > by;
        };
        const QRgb outside = desktop.rgb();
        int rays = 0, blended = 0;
        QStringList stepped, holes;
        for (int degree = 0; degree < 360; degree += 2) {
            const double angle = qDegreesToRadians(double(degree));
            // The pixels a ray crosses, outside in, from 3 beyond the edge to 4 inside it.
            QList<QPoint> pixels;
            for (double d = r + 3; d >= r - 4; d -= 0.25) {
                const QPoint p(int(std::floor(c.x() + d * std::cos(angle))), int(std::floor(c.y() + d * std::sin(angle))));
                if (pixels.isEmpty() || pixels.last() != p)
                    pixels.append(p);
            }
            const QRgb ring = shot.pixel(pixels.last());
            ++rays;
            // Between the last desktop pixel and the first of the ring's: neither colour.
            qsizetype k = 0;
            while (k < pixels.size() && !far(shot.pixel(pixels[k]), outside, 24))
                ++k;
            if (k < pixels.size() && far(shot.pixel(pixels[k]), ring, 40))
                ++blended;
            else
                stepped << QString::number(degree);
            for (const QPoint &p : pixels)
                if (QLineF(QPointF(p) + QPointF(0.5, 0.5), c).length() < r - 1 && !far(shot.pixel(p), outside, 24))
                    holes << QStringLiteral("%1° (%2,%3)").arg(degree).arg(p.x()).arg(p.y());
        }
        QVERIFY2(holes.isEmpty(), qPrintable("the desktop shows inside the ring at " + holes.join(", ")));
        QVERIFY2(blended * 10 >= rays * 9,
                 qPrintable(QStringLiteral("%1 of %2 rays meet the ring in a single step, at %3°")
                                .arg(stepped.size()).arg(rays).arg(stepped.join(", "))));
    }

    // Where the window manager blurs behind windows (KWin, which announces it on the root
    // window; the announcement is made here, under picom), the blurred disc follows the ring as
    // an item is removed while the launcher is open.
    void blurFollowsRing()
    {
        if (!DesktopRig::hasCompositor())
            QSKIP("picom is not installed");
        QVERIFY(rig->startCompositor());
        ProgramUnderTest::run("xprop", {"-root", "-f", "_KDE_NET_WM_BLUR_BEHIND_REGION", "32c", "-set",
                                        "_KDE_NET_WM_BLUR_BEHIND_REGION", "0"});
        QJsonArray items;
        for (int i = 1; i <= 12; ++i)
            items.append(fileItem(QStringLiteral("f%1.txt").arg(i, 2, 10, QLatin1Char('0'))));
        startWith({list("One", "blue", items)});
        if (QTest::currentTestFailed())
            return;
        const QSize side = ProgramUnderTest::visiblePanel().size();
        auto disc = [&](int n) {
            const int r = int(std::floor(geometry(n, 1, false).outerRadius())) - 1;
            return QRect(side.width() / 2 - r, side.height() / 2 - r, 2 * r, 2 * r);
        };
        // The disc's edge, rasterised, may lie a pixel inside the square around it.
        auto near = [](const QRect &a, const QRect &b) {
            return qAbs(a.left() - b.left()) <= 2 && qAbs(a.top() - b.top()) <= 2 && qAbs(a.right() - b.right()) <= 2
                   && qAbs(a.bottom() - b.bottom()) <= 2;
        };
        auto blurOn = [&](int n) {
            if (!QTest::qWaitFor([&] { return near(requestedBlur(), disc(n)); }, ProgramUnderTest::eventTimeoutMs))
                QFAIL(qPrintable(QStringLiteral("blur behind (%1,%2 %3×%4), the ring's disc (%5,%6 %7×%8)")
                                     .arg(requestedBlur().x()).arg(requestedBlur().y()).arg(requestedBlur().width())
                                     .arg(requestedBlur().height()).arg(disc(n).x()).arg(disc(n).y())
                                     .arg(disc(n).width()).arg(disc(n).height())));
        };
        blurOn(12);
        if (QTest::currentTestFailed())
            return;
        chooseFromMenu(slot(0, 12, 1), 2);
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), 11, ProgramUnderTest::eventTimeoutMs);
        blurOn(11);
    }

    // The hover label says a renamed item's new name, and goes when a menu that held the
    // pointer closes with the pointer elsewhere.
    void hoverLabelFollowsNameAndPointer()
    {
        startWith({list("One", "blue", {fileItem("a.txt"), fileItem("b.txt"), group("G", {fileItem("inner.txt")})})});
        if (QTest::currentTestFailed())
            return;
        const QPoint g = slot(2, 3, 1);
        // The label's place: centred 58.5 points above the icon's centre.
        const QRect label(g - QPoint(90, 76), QSize(180, 36));
        moveTo(ProgramUnderTest::screenGeometry().topLeft() + QPoint(4, 4));
        const QImage none = settled(label);
        moveTo(g);
        QTRY_VERIFY_WITH_TIMEOUT(!sameLook(ScreenReadback::grab(label), none), ProgramUnderTest::eventTimeoutMs);
        const QImage oldName = settled(label);

        // Renamed through its menu (Open, Rename…) with the keyboard; the pointer stays.
        chooseFromMenu(g, 2, false);
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown " + L::renameGroup()));
        xdo({"key", "ctrl+a"});
        xdo({"type", "--delay", "30", "A group with a much longer name"});
        xdo({"key", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!storedID("A group with a much longer name").isEmpty(), ProgramUnderTest::eventTimeoutMs);
        const bool renamed = QTest::qWaitFor([&] {
            const QImage now = settled(label);
            return !sameLook(now, oldName) && !sameLook(now, none);
        }, ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath("hover-renamed.png"));
        QVERIFY2(renamed, "the hover label does not show the new name");

        // The menu holds the pointer while it moves off the tile; closed, the label goes.
        clickAt(g, "3");
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
        moveTo(g + QPoint(70, 45));
        xdo({"key", "Escape"});
        const bool gone = QTest::qWaitFor([&] { return sameLook(settled(label), none); }, ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath("hover-after-menu.png"));
        QVERIFY2(gone, "the hover label stays over a tile the pointer has left");
    }

    // With a compositor the window is the whole square: a press well outside the ring drags
    // the launcher, which stays open when the button is released.
    void draggingByTheEdgeKeepsItOpen()
    {
        if (!DesktopRig::hasCompositor())
            QSKIP("picom is not installed");
        QVERIFY(rig->startCompositor());
        startWith({list("One", "blue", {fileItem("a.txt"), fileItem("b.txt"), fileItem("c.txt")})});
        if (QTest::currentTestFailed())
            return;
        const QRect before = ProgramUnderTest::visiblePanel();
        const QPoint press = polar(geometry(3, 1, false).outerRadius() + 40, 0);
        moveTo(press);
        xdo({"mousedown", "1"});
        for (int k = 1; k <= 10; ++k)
            moveTo(press + QPoint(6 * k, 4 * k));
        xdo({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(ProgramUnderTest::visiblePanel().topLeft(), before.topLeft() + QPoint(60, 40),
                                  ProgramUnderTest::eventTimeoutMs);
        // Still open: a tile's menu comes up, and nothing hid the launcher before it.
        clickAt(slot(0, 3, 1), "3");
        const QStringList trace = program->traceUntil("wrenhollow.windows: shown menu");
        QVERIFY2(!trace.isEmpty(), "no menu: the launcher went");
        QCOMPARE(ProgramUnderTest::showHideSteps(trace), QStringList());
    }

    // Moved to another list, dropped into an empty group, merged into a new one: each time the
    // item's tile is drawn in the ring it lands in.
    void tilesThatChangeRingsAreDrawn()
    {
        startWith({list("One", "blue", {fileItem("a.txt"), fileItem("b.txt"), fileItem("c.txt"), fileItem("d.txt"),
                                        group("Empty", {})}),
                   list("Two", "green", {fileItem("x.txt")})});
        if (QTest::currentTestFailed())
            return;
        expectTilesDrawn({slot(0, 5, 2), slot(1, 5, 2), slot(2, 5, 2), slot(3, 5, 2)}, "start.png");

        // a.txt: Move to › Two, then switch to Two.
        clickAt(slot(0, 5, 2), "3");
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
        xdo({"key", "Down"});
        xdo({"key", "Down"});
        xdo({"key", "Right"});
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
        xdo({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(storedItems(1).size(), 2, ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(storedItems(1).at(1).toObject().value("name").toString(), QStringLiteral("a.txt"));
        clickAt(row(1, 2));
        expectTilesDrawn({slot(0, 2, 2), slot(1, 2, 2)}, "moved-to-list.png");

        // b.txt dropped into the empty group, which then opens.
        clickAt(row(0, 2));
        expectTilesDrawn({slot(0, 4, 2), slot(1, 4, 2), slot(2, 4, 2)}, "back.png");
        const QString empty = storedID("Empty");
        dragUntil(slot(0, 4, 2), slot(3, 4, 2) + QPoint(0, 3), storedID("b.txt"), "wrenhollow.drag: group target " + empty);
        xdo({"mouseup", "1"});
        QVERIFY(program->waitForTrace("wrenhollow.drag: released into group " + empty));
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), 3, ProgramUnderTest::eventTimeoutMs);
        clickAt(slot(2, 3, 2));
        expectTilesDrawn({slot(0, 1, 2, true)}, "dropped-into-group.png");
        clickAt(slot(0, 1, 2, true) + QPoint(0, 130)); // the ring's background closes the group

        // c.txt held on d.txt merges both into a new group, named and then opened.
        expectTilesDrawn({slot(0, 3, 2), slot(1, 3, 2)}, "group-closed.png");
        const QString d = storedID("d.txt");
        dragUntil(slot(0, 3, 2), slot(1, 3, 2) + QPoint(3, 0), storedID("c.txt"), "wrenhollow.drag: merge candidate " + d, 1);
        QVERIFY(program->waitForTrace("wrenhollow.drag: merge target armed " + d));
        xdo({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), 2, ProgramUnderTest::eventTimeoutMs);
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown " + L::nameNewGroup()));
        xdo({"key", "ctrl+a"});
        xdo({"type", "--delay", "30", "Pair"});
        xdo({"key", "Return"});
        QTRY_VERIFY_WITH_TIMEOUT(!storedID("Pair").isEmpty(), ProgramUnderTest::eventTimeoutMs);
        int pair = 0;
        while (storedItems().at(pair).toObject().value("name").toString() != QLatin1String("Pair"))
            ++pair;
        clickAt(slot(pair, 2, 2));
        expectTilesDrawn({slot(0, 2, 2, true), slot(1, 2, 2, true)}, "merged-group-open.png");
    }
};

QTEST_MAIN(TestE2eRingOnScreen)
#include "tst_e2e_ring_on_screen.moc"
