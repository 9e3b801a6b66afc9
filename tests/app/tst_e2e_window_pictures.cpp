#include "support/DesktopRig.h"
#include "support/MirroredLauncher.h"
#include "support/MirroredSettings.h"
#include "support/ProgramUnderTest.h"
#include "support/ScreenReadback.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"

#include "l10n/L10n.h"
#include "model/AppState.h"
#include "launcher/look/ContrastRatio.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/ring/LauncherGeometry.h"
#include "model/AppState.h"
#include "platform/x11/XcbAtom.h"
#include "platform/x11/XcbRoundTrip.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <xcb/xcb.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <functional>

// Every kind of window of ours, read back from the screen (the root window's pixels) the moment
// the trace says it is shown and again a while later: drawn, neither a black box nor the
// desktop showing through, under openbox without a compositor and with picom. One program
// start serves every row of a desktop; the rows run in the order they are listed, each one
// leaving the launcher open with nothing over it.
class TestE2eWindowPictures : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopRig> rig;
    std::unique_ptr<ScreenReadback::PaintedDesktop> desktop;
    std::unique_ptr<ProgramUnderTest> program;
    bool composited = false;
    int items = 0; // on the first list's ring; the merge takes one away
    QTemporaryDir mirrorConfig;
    static constexpr int kLists = 3;
    static constexpr int kApp = 0, kFile = 1, kFolder = 3, kLink = 4, kGroup = 5;
    const QString settingsTitle = QStringLiteral("Wrenhollow — Settings");

    // What a row opened: where it is on screen now (a window may grow as its contents come),
    // and how to close it again.
    struct Opened
    {
        std::function<QRect()> where;
        std::function<void()> close;
        bool isOpen() const { return where && !where().isEmpty(); }
    };

    QString home(const QString &rel) const { return program->home(rel); }
    static QString shotPath(const QString &name) { return QDir::temp().filePath("wrenhollow-e2e-window-pictures/" + name); }

    QJsonObject fileItem(const QString &path, bool folder = false) const
    {
        return {{"id", newID()}, {"name", QFileInfo(path).fileName()}, {"appPath", path}, {"bundleIdentifier", ""},
                {"isFolder", folder}, {"isURL", false}, {"isSubList", false}};
    }

    QJsonArray storedItems() const
    {
        QFile f(home("data/Wrenhollow/lists.json"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).array().at(0).toObject().value("items").toArray();
    }

    // An application, a file, a second file, a folder, a link, a group and a file that is
    // gone, in three lists.
    bool writeHome()
    {
        auto write = [](const QString &path, const QByteArray &bytes) { return ProgramUnderTest::writeFile(path, bytes); };
        bool ok = write(home("config/Wrenhollow/Wrenhollow.conf"), ProgramUnderTest::quietSettings)
                  && write(home("data/applications/wh-e2e-pictures.desktop"),
                           "[Desktop Entry]\nType=Application\nName=Quill\nExec=true\n")
                  && write(home("a.txt"), "text\n") && write(home("b.txt"), "text\n") && write(home("inner.txt"), "text\n")
                  && QDir().mkpath(home("Pictures"));
        QJsonObject app = fileItem(home("data/applications/wh-e2e-pictures.desktop"));
        app["name"] = "Quill";
        const QJsonObject link{{"id", newID()}, {"name", "site"}, {"appPath", "https://example.org/"},
                               {"bundleIdentifier", ""}, {"isFolder", false}, {"isURL", true}, {"isSubList", false}};
        QJsonObject group = fileItem(QString());
        group["name"] = "G";
        group["isSubList"] = true;
        group["subItems"] = QJsonArray{fileItem(home("inner.txt"))};
        const QJsonArray first{app, fileItem(home("a.txt")), fileItem(home("b.txt")), fileItem(home("Pictures"), true),
                               link, group, fileItem(home("gone.txt"))};
        items = int(first.size());
        auto list = [](const QString &name, const QString &theme, const QJsonArray &items) {
            return QJsonObject{{"id", newID()}, {"name", name}, {"theme", theme}, {"items", items}, {"snapshot", QJsonArray{}}};
        };
        // A list to import, and a file that is no list at all.
        ok = ok && write(home("incoming.json"), QJsonDocument(QJsonArray{list("Imported", "red", QJsonArray{})}).toJson())
             && write(home("broken.json"), "{ not lists\n");
        return ok && write(home("data/Wrenhollow/lists.json"),
                           QJsonDocument(QJsonArray{list("One", "blue", first), list("Two", "purple", QJsonArray{link}),
                                                    list("Three", "green", QJsonArray{link})})
                               .toJson());
    }

    // --- Where things are -----------------------------------------------------------------

    static QRect panel() { return ProgramUnderTest::visiblePanel(); }
    QPoint slot(int i) const
    {
        const double a = LauncherGeometry::ringStartAngle + i * 2 * M_PI / items;
        return panel().center() + QPoint(int(std::lround(178 * std::cos(a))), int(std::lround(178 * std::sin(a))));
    }
    static QPoint row(int i)
    {
        const double text = std::max(QFontMetricsF(launcherFont(12)).height(),
                                     QFontMetricsF(launcherFont(12, QFont::DemiBold)).height());
        const double pitch = text + 2 * 4 + 7;
        return panel().center() + QPoint(0, int(std::lround((i - (kLists - 1) / 2.0) * pitch)));
    }
    // The override-redirect window of ours that is not the launcher (the largest, if shown):
    // a menu or popover.
    static QRect popup()
    {
        QList<QRect> windows = ProgramUnderTest::overrideWindows();
        windows.removeIf([](const QRect &r) { return r.width() <= 20 || r.height() <= 20; });
        const auto largest = std::max_element(windows.cbegin(), windows.cend(), [](const QRect &a, const QRect &b) {
            return a.width() * a.height() < b.width() * b.height();
        });
        if (largest != windows.cend() && largest->width() >= LauncherGeometry::baseViewSide - 1)
            windows.removeAt(largest - windows.cbegin());
        return windows.value(0);
    }

    static bool key(const QString &keys) { return ProgramUnderTest::xdotool(QStringList{"key"} + keys.split(' ')); }
    static bool clickAt(QPoint p, const char *button = "1") { return ProgramUnderTest::click(p, QString::fromLatin1(button)); }

    // Asks a window to close as its frame's close button does (WM_DELETE_WINDOW).
    static void closeWindow(quint32 window)
    {
        xcb_connection_t *c = xcb_connect(nullptr, nullptr);
        auto atom = [c](const char *name) { return internAtom(c, name); };
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = window;
        message.type = atom("WM_PROTOCOLS");
        message.data.data32[0] = atom("WM_DELETE_WINDOW");
        message.data.data32[1] = XCB_CURRENT_TIME;
        xcb_send_event(c, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char *>(&message));
        xcbRoundTrip(c);
        xcb_disconnect(c);
    }

    // --- Opening each kind ------------------------------------------------------------------

    bool shownTrace(const QString &what) { return program->waitForTrace("wrenhollow.windows: shown " + what); }

    // A popup opened by `open`: its place once the trace says it is shown; Escape closes it.
    Opened openPopup(const std::function<bool()> &open, const QString &what = QStringLiteral("menu"))
    {
        program->skipTrace();
        if (!open() || !shownTrace(what))
            return {};
        return {&popup, [] {
                    key("Escape");
                    QTRY_VERIFY_WITH_TIMEOUT(popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
                }};
    }

    Opened tileMenu(int i)
    {
        return openPopup([&] { return clickAt(slot(i), "3"); });
    }

    // An entry of a menu by the keys that reach it, then what it opens.
    Opened fromMenu(const QPoint &at, const QString &keys, const std::function<Opened()> &then)
    {
        program->skipTrace();
        if (!clickAt(at, "3") || !shownTrace("menu") || !key(keys))
            return {};
        return then();
    }

    // Our ordinary window with this title, other than `besides`, once shown; closed as its
    // frame's button does.
    Opened window(const QString &title, quint32 besides = 0, bool traced = false)
    {
        if (!traced && !shownTrace(title))
            return {};
        ShownWindows::Window found;
        const bool seen = QTest::qWaitFor([&] {
            for (const ShownWindows::Window &w : ShownWindows::allTitled(title))
                if (w.id != besides)
                    found = w;
            return found.id != 0;
        }, ProgramUnderTest::eventTimeoutMs);
        if (!seen)
            return {};
        const quint32 id = found.id;
        auto where = [title, id] {
            for (const ShownWindows::Window &w : ShownWindows::allTitled(title))
                if (w.id == id)
                    return w.geometry;
            return QRect();
        };
        auto gone = [where] { QTRY_VERIFY_WITH_TIMEOUT(where().isEmpty(), ProgramUnderTest::eventTimeoutMs); };
        return {where, [id, gone] {
                    closeWindow(id);
                    gone();
                }};
    }
    // The same, closed by Escape (an alert's Cancel, a picker's).
    Opened alert(const QString &title, quint32 besides = 0)
    {
        Opened opened = window(title, besides);
        if (opened.isOpen()) {
            const auto where = opened.where;
            opened.close = [where] {
                key("Escape");
                QTRY_VERIFY_WITH_TIMEOUT(where().isEmpty(), ProgramUnderTest::eventTimeoutMs);
            };
        }
        return opened;
    }

    Opened mergeNamingAlert()
    {
        const QPoint from = slot(kFile);
        const QPoint onto = slot(kFile + 1) + QPoint(3, 0);
        const QString fromId = storedItems().at(kFile).toObject().value("id").toString();
        const QString ontoId = storedItems().at(kFile + 1).toObject().value("id").toString();
        program->skipTrace();
        ProgramUnderTest::xdotool({"mousemove", QString::number(from.x()), QString::number(from.y())});
        ProgramUnderTest::xdotool({"mousedown", "1"});
        const QPointF way = onto - from;
        const QPoint start = from + (way / std::hypot(way.x(), way.y()) * 7).toPoint();
        ProgramUnderTest::xdotool({"mousemove", QString::number(start.x()), QString::number(start.y())});
        if (!program->waitForTrace("wrenhollow.drag: started " + fromId))
            return {};
        // Held still over the other tile but for a tremor, so the drag judges it a hold.
        QDeadlineTimer deadline(ProgramUnderTest::eventTimeoutMs);
        for (int k = 0; !program->waitForTrace("wrenhollow.drag: merge target armed " + ontoId, 50) && !deadline.hasExpired(); ++k)
            ProgramUnderTest::xdotool({"mousemove", QString::number(onto.x() + k % 2), QString::number(onto.y())});
        ProgramUnderTest::xdotool({"mouseup", "1"});
        if (deadline.hasExpired())
            return {};
        --items;
        return alert(L::nameNewGroup());
    }

    Opened missingItemAlert()
    {
        program->skipTrace();
        if (!clickAt(slot(items - 1)))
            return {};
        // The launcher hides as the item is launched; the alert asks where the file went.
        return alert(QStringLiteral("Wrenhollow"));
    }

    // The manage panel's add buttons, found on the same ring built here off screen.
    Opened managePicker(const char *button)
    {
        MirroredLauncher mirror(home("data/Wrenhollow/lists.json"));
        program->skipTrace();
        if (!mirror.openManagePanelIn(*program))
            return {};
        QWidget *add = mirror.managePart(button);
        if (!add || !clickAt(mirror.onScreen(add)))
            return {};
        // Titled with where it adds: the list the program shows.
        const QSettings settings(home("config/Wrenhollow/Wrenhollow.conf"), QSettings::IniFormat);
        const QList<AppList> lists = mirror.state()->lists();
        const int active = std::clamp(settings.value("activeListIndex", 0).toInt(), 0, int(lists.size()) - 1);
        Opened opened = alert(L::addTo(lists.value(active).name));
        QWidget *close = mirror.managePart("closeButton");
        const QPoint closeAt = close ? mirror.onScreen(close) : QPoint();
        opened.close = [this, closeAt, cancel = opened.close] {
            if (cancel)
                cancel();
            program->skipTrace();
            QVERIFY(clickAt(closeAt));
            QVERIFY(program->waitForTrace("wrenhollow.manage: hidden"));
        };
        return opened;
    }

    // The settings window, opened once and left open for the rows after it.
    ShownWindows::Window settings()
    {
        ShownWindows::Window found = ShownWindows::titled(settingsTitle);
        if (found.id)
            return found;
        program->skipTrace();
        const int rc = program->runAgainWith({"--settings"});
        if (rc != 0 || !shownTrace(settingsTitle))
            return {};
        const bool seen = QTest::qWaitFor([&] { return (found = ShownWindows::titled(settingsTitle)).id != 0; },
                                          ProgramUnderTest::eventTimeoutMs);
        return seen ? found : ShownWindows::Window{};
    }
    // A part of the settings window on screen, from the same window built here off screen.
    QPoint settingsPart(const char *name)
    {
        const ShownWindows::Window on = settings();
        return on.id ? settingsPartOnScreen(on.geometry, name) : QPoint();
    }
    Opened settingsDropDown(const char *picker)
    {
        const QPoint at = settingsPart(picker);
        return openPopup([at] { return !at.isNull() && clickAt(at); }, QStringLiteral("popover"));
    }
    Opened settingsWindow(const char *button, const QString &title)
    {
        const QPoint at = settingsPart(button);
        program->skipTrace();
        if (at.isNull() || !clickAt(at))
            return {};
        return window(title);
    }
    // The import picker, and what choosing `file` there brings.
    Opened importPicker()
    {
        const QPoint at = settingsPart("importLists");
        program->skipTrace();
        if (at.isNull() || !clickAt(at))
            return {};
        return alert(L::importPanelTitle());
    }
    Opened imported(const QString &file, const QString &title)
    {
        const Opened picker = importPicker();
        if (!picker.isOpen())
            return {};
        // Typed as a name in its folder; its completion shows before the Return.
        ProgramUnderTest::xdotool({"type", "--delay", "30", file});
        if (!shownTrace("popover") || !key("Return"))
            return {};
        return alert(title);
    }

    Opened open(const QString &kind)
    {
        if (kind == "tile menu, app")
            return tileMenu(kApp);
        if (kind == "tile menu, file")
            return tileMenu(kFile);
        if (kind == "tile menu, folder")
            return tileMenu(kFolder);
        if (kind == "tile menu, link")
            return tileMenu(kLink);
        if (kind == "tile menu, group")
            return tileMenu(kGroup);
        if (kind == "list-row menu")
            return openPopup([] { return clickAt(row(1), "3"); });
        // Open, Move to, Folder color…
        if (kind == "tile colour popover")
            return fromMenu(slot(kFolder), "Down Down Down Return", [this] { return openPopup([] { return true; }, "popover"); });
        // Rename…, Color…
        if (kind == "list colour popover")
            return fromMenu(row(1), "Down Down Return", [this] { return openPopup([] { return true; }, "popover"); });
        // Open, Rename…
        if (kind == "group rename alert")
            return fromMenu(slot(kGroup), "Down Down Return", [this] { return alert(L::renameGroup()); });
        if (kind == "list rename alert")
            return fromMenu(row(1), "Down Return", [this] { return alert(L::renameList()); });
        if (kind == "group naming alert")
            return mergeNamingAlert();
        if (kind == "missing-item alert")
            return missingItemAlert();
        if (kind == "application picker")
            return managePicker("addApp");
        if (kind == "folder picker")
            return managePicker("addFolder");
        if (kind == "file picker")
            return managePicker("addFile");
        if (kind == "settings drop-down, shortcut")
            return settingsDropDown("shortcutPicker");
        if (kind == "settings drop-down, hot corner")
            return settingsDropDown("hotCornerPicker");
        if (kind == "settings drop-down, appearance")
            return settingsDropDown("appearancePicker");
        if (kind == "About")
            return settingsWindow("trayNoteAbout", L::aboutWrenhollow());
        if (kind == "update window")
            return settingsWindow("trayNoteUpdates", L::checkForUpdates());
        if (kind == "import picker")
            return importPicker();
        if (kind == "import confirmation")
            return imported("incoming.json", L::importLists());
        if (kind == "import-failed alert")
            return imported("broken.json", L::importFailed());
        return {};
    }

    // --- The desktop --------------------------------------------------------------------------

    // Openbox, with or without picom, and the program started on it with the launcher open;
    // the rows from the settings window on need no launcher.
    void useDesktop(bool withCompositor, bool launcher = true)
    {
        if (program && composited == withCompositor && program->isRunning()) {
            if (launcher && panel().isEmpty())
                QVERIFY(program->showLauncher());
            return;
        }
        program.reset();
        if (!rig) {
            rig = std::make_unique<DesktopRig>();
            QVERIFY(rig->startWindowManager());
            desktop = std::make_unique<ScreenReadback::PaintedDesktop>();
        }
        composited = withCompositor;
        if (withCompositor)
            QVERIFY(rig->startCompositor());
        else
            rig->stopCompositor();
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        QVERIFY(writeHome());
        QVERIFY(program->start());
        QVERIFY(program->showLauncher());
    }

    static QStringList kinds()
    {
        // In this order: the merge takes a tile away, the missing item hides the launcher, the
        // settings window stays open for the rows after it.
        return {"tile menu, app", "tile menu, file", "tile menu, folder", "tile menu, link", "tile menu, group",
                "list-row menu", "tile colour popover", "list colour popover", "group rename alert",
                "list rename alert", "group naming alert", "missing-item alert", "application picker",
                "folder picker", "file picker", "settings drop-down, shortcut", "settings drop-down, hot corner",
                "settings drop-down, appearance", "About", "update window", "import picker",
                "import confirmation", "import-failed alert"};
    }

    // Whether the region reads as drawn, with a picture of it either way.
    static bool drawnNow(const QRect &where, const QString &picture, QString *why)
    {
        const bool drawn = ScreenReadback::isDrawn(where, why);
        QDir().mkpath(shotPath(QString()));
        ScreenReadback::grab(where).save(shotPath(picture));
        return drawn;
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        if (!DesktopRig::hasWindowManager() || !DesktopRig::hasCompositor())
            QSKIP("openbox and picom are needed");
        QDir(shotPath(QString())).removeRecursively();
        // The views built here to find things read preferences: keep them away from the user's.
        QVERIFY(mirrorConfig.isValid());
        qputenv("XDG_CONFIG_HOME", mirrorConfig.path().toLocal8Bit());
        L::setLanguage(AppLanguage::en);
    }

    // Highlighted, "Remove from launcher" reads on screen: its text reaches the contrast of
    // the highlighted-text colour against the highlight, where the red was about 1.04:1.
    void highlightedRemoveReads()
    {
        useDesktop(false);
        if (QTest::currentTestFailed())
            return;
        const Opened menu = tileMenu(kFile);
        QVERIFY(menu.isOpen());
        // The last entry: Remove from launcher.
        QVERIFY(key("Up"));
        const QRect where = menu.where();
        // Its row, the menu's last (about 24 px), right of the symbol and clear of the frame.
        const QRect text(where.left() + where.width() / 5, where.bottom() - 22, where.width() * 3 / 4 - 4, 18);
        QImage row;
        QColor highlight;
        // The highlight comes with the next frame after the key.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     row = ScreenReadback::grab(text);
                                     QHash<QRgb, int> counts;
                                     for (int y = 0; y < row.height(); ++y)
                                         for (int x = 0; x < row.width(); ++x)
                                             ++counts[row.pixel(x, y) & 0xffffffu];
                                     highlight = QColor::fromRgb(std::max_element(counts.cbegin(), counts.cend()).key());
                                     return highlight.saturation() > 80; // the highlight, not the menu's grey
                                 }()),
                                 ProgramUnderTest::eventTimeoutMs);
        QDir().mkpath(shotPath(QString()));
        ScreenReadback::grab(where).save(shotPath("remove-highlighted.png"));
        int readable = 0;
        for (int y = 0; y < row.height(); ++y)
            for (int x = 0; x < row.width(); ++x)
                readable += contrastRatio(row.pixelColor(x, y), highlight) >= 2.5;
        menu.close();
        QVERIFY2(readable > 60, qPrintable(QStringLiteral("%1 pixels read against %2").arg(readable).arg(highlight.name())));
    }

    void cleanupTestCase()
    {
        program.reset();
        desktop.reset();
        rig.reset();
    }

    void windowIsDrawn_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("compositor");
        for (bool compositor : {false, true})
            for (const QString &kind : kinds())
                QTest::newRow(qPrintable(kind + (compositor ? " / picom" : " / no compositor"))) << kind << compositor;
    }
    void windowIsDrawn()
    {
        QFETCH(QString, kind);
        QFETCH(bool, compositor);
        useDesktop(compositor, kinds().indexOf(kind) < kinds().indexOf("settings drop-down, shortcut"));
        if (QTest::currentTestFailed())
            return;
        const Opened opened = open(kind);
        QVERIFY2(opened.isOpen(), qPrintable(kind + " did not open"));
        const QString name = QString::fromLatin1(QTest::currentDataTag()).toLower().replace(QRegularExpression("[^a-z0-9]+"), "-");
        QString why;
        // Without a compositor what the trace says is shown is on the screen; a compositor
        // composes it in its next frame.
        const int compose = compositor ? 2000 : 0;
        QVERIFY2(QTest::qWaitFor([&] { return drawnNow(opened.where(), name + ".png", &why); }, compose)
                     || drawnNow(opened.where(), name + ".png", &why),
                 qPrintable(kind + " as shown: " + why));
        // Menus were seen black 2 to 4 s after they opened: for them a bounded wait, to see
        // that nothing covers or clears them later (nothing happens to wait on).
        if (kind.contains(QLatin1String("menu"))) {
            QTest::qWait(3000);
            QVERIFY2(drawnNow(opened.where(), name + "-later.png", &why), qPrintable(kind + " later: " + why));
        }
        opened.close();
    }
};

QTEST_MAIN(TestE2eWindowPictures)
#include "tst_e2e_window_pictures.moc"
