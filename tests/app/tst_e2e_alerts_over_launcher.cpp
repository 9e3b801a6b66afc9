/*
 * Drives the running program with real pointer and key input and checks window stacking, keyboard
 * focus and the stored lists. init() gives each test its own window manager, home folder and
 * freshly started program with the launcher open. The tests then click at positions computed from
 * the launcher's geometry, wait for lines in the program's trace before sending more input, and
 * read lists.json to see what was saved. The layout helpers and the data written in init() must
 * agree: kItems and kLists are counts of that data.
 */
#include "support/DesktopRig.h"
#include "support/MirroredSettings.h"
#include "support/ProgramUnderTest.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"

#include "l10n/L10n.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/ring/LauncherGeometry.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <QTest>

#include <cmath>

// Every alert of the running program comes above the launcher with the keyboard under a
// stacking window manager (openbox), the launcher goes back on top when it closes, and an
// alert that blocks the launcher is cancelled when the launcher hides, so the reopened
// launcher takes clicks.
class TestE2eAlertsOverLauncher : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest> program;
    std::unique_ptr<DesktopRig> rig;
    // Also the number of slots in slot() and gear(): a change to the items written in init() has
    // to change this count, or the clicks miss.
    static constexpr int kItems = 5;   // a.txt, b.txt, c.txt, the group, a file that is gone
    static constexpr int kLists = 3;

    QString home(const QString &rel) const { return program->home(rel); }
    // A QVERIFY in a helper marks the test as failed but returns from the helper alone; the caller
    // goes on.
    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }

    QJsonObject fileItem(const QString &path) const
    {
        return {{"id", newID()}, {"name", QFileInfo(path).fileName()}, {"appPath", path}, {"bundleIdentifier", ""},
                {"isFolder", false}, {"isURL", false}, {"isSubList", false}};
    }

    QJsonArray storedLists() const
    {
        // Read anew on each call, so the QTRY checks see the program's latest save. A file that is
        // absent or does not parse gives an empty array, and the lookups built on it then give
        // empty values, so the checks simply try again.
        QFile f(home("data/Wrenhollow/lists.json"));
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).array();
    }
    QJsonArray storedItems() const { return storedLists().at(0).toObject().value("items").toArray(); }
    // The first item of the first list with this name, or an empty object, which the tests detect
    // with isEmpty().
    QJsonObject storedItem(const QString &name) const
    {
        for (const QJsonValue &v : storedItems())
            if (v.toObject().value("name").toString() == name)
                return v.toObject();
        return {};
    }


    // Slot i of the ring (radius 178 at scale 1), in screen coordinates.
    static QPoint slot(int i)
    {
        // Slot 0 lies straight left of the centre and the rest follow clockwise, 72 degrees apart
        // with five items. Slot 0 is at (-178, 0) from the centre, slot 1 at (-55, -169) and slot
        // 3, the group, at (144, 105).
        const double a = -M_PI + i * 2 * M_PI / kItems;
        return ProgramUnderTest::visiblePanel().center()
               + QPoint(int(std::lround(178 * std::cos(a))), int(std::lround(178 * std::sin(a))));
    }
    // The centre of list row i in the ring's centre.
    static QPoint row(int i)
    {
        // The taller of the two font weights sets the height of a row.
        const double text = std::max(QFontMetricsF(launcherFont(12)).height(),
                                     QFontMetricsF(launcherFont(12, QFont::DemiBold)).height());
        // With a text height of 16 the pitch is 16 + 8 + 7 = 31. Of the three rows, row 1 is then
        // at the centre, and rows 0 and 2 are 31 above and below it.
        const double pitch = text + 2 * 4 + 7;
        return ProgramUnderTest::visiblePanel().center() + QPoint(0, int(std::lround((i - (kLists - 1) / 2.0) * pitch)));
    }
    static QPoint gear()
    {
        const QRect panel = ProgramUnderTest::visiblePanel();
        const QRect screen = ProgramUnderTest::screenGeometry();
        // The radius the screen leaves room for, kept between 178 and 434. A height of 1080 gives
        // 540 - 69.5 - 8 = 462.5, cut to 434; a height of 720 gives 282.5, which stays.
        const double maxRadius = std::min(std::max(screen.height() / 2.0 - (26 + 87 / 2.0) - 8, 178.0), 434.0);
        const LauncherGeometry g(kItems, kLists, false, 1.0, maxRadius);
        // The gear is left of the centre at a distance that grows with the hole: a diameter of 200
        // puts it 82 pixels away.
        return panel.center() - QPoint(int(std::lround(0.31 * g.holeDiameter() + 20)), 0);
    }

    void openPanel()
    {
        QVERIFY(program->showLauncher());
    }

    static QString shotPath(const QString &name) { return QDir::temp().filePath("wrenhollow-e2e-alerts/" + name); }

    // The window titled `title` is on screen (unless that was seen already), comes above the
    // launcher and gets the keyboard; a picture of it.
    ShownWindows::Window expectAboveWithKeyboard(const QString &title, const QString &shot, bool shownSeen = false)
    {
        // A caller that has already waited for this trace line passes shownSeen, so that it is not
        // waited for a second time. Failures are reported with qFail() because QVERIFY cannot
        // return a value; the caller gets an empty Window and checks its id.
        if (!shownSeen && !program->waitForTrace("wrenhollow.windows: shown " + title)) {
            QTest::qFail(qPrintable("no window \"" + title + "\" on screen"), __FILE__, __LINE__);
            return {};
        }
        ShownWindows::Window alert;
        const bool shown = QTest::qWaitFor([&] { return (alert = ShownWindows::titled(title)).id != 0; }, ProgramUnderTest::eventTimeoutMs);
        const quint32 panel = ShownWindows::panel();
        if (!shown || !panel) {
            QTest::qFail(qPrintable("no window \"" + title + "\" over the launcher"), __FILE__, __LINE__);
            return {};
        }
        // A higher stacking index is nearer the top. Both this and the focus are polled, since the
        // window manager restacks and moves the focus some time after the window appears.
        const bool above = QTest::qWaitFor([&] {
            return ShownWindows::stackingIndex(alert.id) > ShownWindows::stackingIndex(panel);
        }, ProgramUnderTest::eventTimeoutMs);
        const bool focused = QTest::qWaitFor([&] { return ShownWindows::isWithin(ShownWindows::focusWindow(), alert.id); }, ProgramUnderTest::eventTimeoutMs);
        // Taken before the result is judged, so a failing run leaves its picture too.
        ProgramUnderTest::screenshot(shotPath(shot));
        if (!above || !focused) {
            QTest::qFail(qPrintable(QStringLiteral("\"%1\": above %2, keyboard %3").arg(title).arg(above).arg(focused)),
                         __FILE__, __LINE__);
            return {};
        }
        return alert;
    }

    void expectLauncherOnTopAgain(quint32 window)
    {
        // Passes once the alert is out of the stacking order, for which the index is negative, or
        // the launcher is above it. As the first case says nothing about the launcher,
        // panelShown() is checked separately.
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::stackingIndex(window) < 0
                                     || ShownWindows::stackingIndex(ShownWindows::panel())
                                            > ShownWindows::stackingIndex(window), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(panelShown());
    }

    void typeName(const QString &name)
    {
        // Selects the name already in the field, so that the typed one replaces it instead of
        // being added to it.
        xdo({"key", "ctrl+a"});
        xdo({"type", "--delay", "30", name});
        xdo({"key", "Return"});
    }

    void openRenameListAlert()
    {
        // A right click on the middle row, the list "Two". The keys must wait for the menu to be
        // shown, or they would go to the launcher; one Down then reaches the first entry.
        clickAt(row(1), "3");
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
        xdo({"key", "Down"});
        xdo({"key", "Return"}); // Rename…
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const char *why = DesktopRig::whyNoDesktop())
            QSKIP(why);
        // Clears the pictures of an earlier run, so those found afterwards belong to this one.
        QDir(shotPath(QString())).removeRecursively();
    }

    void init()
    {
        rig = std::make_unique<DesktopRig>();
        QVERIFY(rig->startWindowManager());
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        // Settings, files and lists are written before the program starts, so it finds them when
        // it loads.
        write(home("config/Wrenhollow/Wrenhollow.conf"), ProgramUnderTest::quietSettings);
        QJsonArray items;
        for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
            write(home(QString::fromLatin1(name)), "text\n");
            items.append(fileItem(home(QString::fromLatin1(name))));
        }
        write(home("inner.txt"), "text\n");
        // Begins as a file item with an empty path; the name, the isSubList flag and the subItems
        // turn it into a group.
        QJsonObject group = fileItem(QString());
        group["name"] = "G";
        group["isSubList"] = true;
        group["subItems"] = QJsonArray{fileItem(home("inner.txt"))};
        items.append(group);
        // This file is deliberately not created: it is the missing item in slot 4.
        items.append(fileItem(home("gone.txt")));
        auto list = [](const QString &name, const QString &theme, const QJsonArray &items) {
            return QJsonObject{{"id", newID()}, {"name", name}, {"theme", theme}, {"items", items}, {"snapshot", QJsonArray{}}};
        };
        const QJsonArray link{QJsonObject{{"id", newID()}, {"name", "site"}, {"appPath", "https://example.org/"},
                                          {"bundleIdentifier", ""}, {"isFolder", false}, {"isURL", true},
                                          {"isSubList", false}}};
        write(home("data/Wrenhollow/lists.json"),
              QJsonDocument(QJsonArray{list("One", "blue", items), list("Two", "purple", link), list("Three", "green", link)})
                  .toJson());
        QVERIFY(program->start());
        openPanel();
    }

    void cleanup()
    {
        // If the merge test stops halfway, the button is still held down on the display and would
        // spoil the next test.
        ProgramUnderTest::xdotool({"mouseup", "1"});
        // The program ends before the window manager it runs under is taken down.
        program.reset();
        rig.reset();
    }

    void renameListAlert()
    {
        openRenameListAlert();
        const auto alert = expectAboveWithKeyboard(L::renameList(), "rename-list.png");
        QVERIFY(alert.id);
        typeName("Errands");
        QTRY_COMPARE_WITH_TIMEOUT(storedLists().at(1).toObject().value("name").toString(), QStringLiteral("Errands"), ProgramUnderTest::eventTimeoutMs);
        expectLauncherOnTopAgain(alert.id);
    }

    void renameGroupAlert()
    {
        clickAt(slot(3), "3");
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
        // Rename is the second entry in a group's menu, so it takes two steps where a list's menu
        // takes one.
        xdo({"key", "Down"});
        xdo({"key", "Down"});
        xdo({"key", "Return"}); // Rename…
        const auto alert = expectAboveWithKeyboard(L::renameGroup(), "rename-group.png");
        QVERIFY(alert.id);
        typeName("Bag");
        QTRY_VERIFY_WITH_TIMEOUT(!storedItem("Bag").isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(storedItem("Bag").value("isSubList").toBool());
        expectLauncherOnTopAgain(alert.id);
    }

    void mergeNamingAlert()
    {
        const QPoint from = slot(0);
        const QPoint onB = slot(1) + QPoint(3, 0);
        moveTo(from);
        xdo({"mousedown", "1"});
        const QPointF way = onB - from;
        // A first short step of 7 pixels towards b.txt starts the drag. With a way of (126, -169),
        // about 211 long, it comes to (4, -6). The trace then confirms that it is a.txt being
        // dragged.
        moveTo(from + (way / std::hypot(way.x(), way.y()) * 7).toPoint());
        QVERIFY(program->waitForTrace("wrenhollow.drag: started " + storedItems().at(0).toObject().value("id").toString()));
        // Straight onto b.txt in one movement, where the pointer rests, but for a tremor that
        // lets the drag judge the rest: that holds it for merging.
        moveTo(onB);
        const QString b = storedItems().at(1).toObject().value("id").toString();
        QDeadlineTimer deadline(ProgramUnderTest::eventTimeoutMs);
        // Moves the pointer between onB and one pixel to its right, waiting up to 50 ms for the
        // trace after each movement, so the drag keeps getting events while the pointer
        // practically rests.
        for (int k = 1; !program->waitForTrace("wrenhollow.drag: merge candidate " + b, 50) && !deadline.hasExpired(); ++k)
            moveTo(onB + QPoint(k % 2, 0));
        QVERIFY(program->waitForTrace("wrenhollow.drag: merge target armed " + b));
        ProgramUnderTest::screenshot(shotPath("merge-hold.png"));
        xdo({"mouseup", "1"});
        // Two files have become one group, so five items are now four. The group is stored before
        // it is named, which is why this is checked ahead of the alert.
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), kItems - 1, ProgramUnderTest::eventTimeoutMs);
        const auto alert = expectAboveWithKeyboard(L::nameNewGroup(), "merge-naming.png");
        QVERIFY(alert.id);
        typeName("Pair");
        QTRY_VERIFY_WITH_TIMEOUT(!storedItem("Pair").isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(storedItem("Pair").value("subItems").toArray().size(), 2);
        expectLauncherOnTopAgain(alert.id);
    }

    // The launcher hides as the missing item is launched; opened again while the alert
    // asks, it comes under the alert, and so does the Locate picker chosen there.
    void missingItemAlertAndLocatePicker()
    {
        clickAt(slot(4));
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown Wrenhollow"));
        // The launcher has to be gone first; otherwise openPanel() would not be opening it again.
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), ProgramUnderTest::eventTimeoutMs);
        openPanel();
        const auto alert = expectAboveWithKeyboard("Wrenhollow", "missing-item.png", true);
        QVERIFY(alert.id);
        // Created just now, so that the item is truly missing when clicked and the picker has a
        // file to find.
        write(home("found.txt"), "text\n");
        xdo({"key", "Return"}); // Locate…
        ShownWindows::Window picker;
        // Titled with the item it looks for.
        const QString locating = L::itemNotFound(QStringLiteral("gone.txt"));
        // Comparing with the alert's id makes sure that the picker is a window of its own and not
        // the alert found again.
        QTRY_VERIFY_WITH_TIMEOUT((picker = ShownWindows::titled(locating)).id != 0 && picker.id != alert.id, ProgramUnderTest::eventTimeoutMs);
        expectAboveWithKeyboard(locating, "locate-picker.png");
        // Typed as a name in its folder, which is listed before the picker is said to be on
        // screen: its completion comes up at once, and never later to take the Return.
        xdo({"type", "--delay", "30", "found.txt"});
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown popover"));
        xdo({"key", "Return"});
        // The item keeps its place at index 4 and gets the new path.
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().at(4).toObject().value("appPath").toString(), home("found.txt"), ProgramUnderTest::eventTimeoutMs);
        expectLauncherOnTopAgain(picker.id);
    }

    void importConfirmation()
    {
        write(home("incoming.json"), QJsonDocument(QJsonArray{QJsonObject{
                                                       {"id", newID()}, {"name", "Imported"}, {"theme", "red"},
                                                       {"items", QJsonArray{}}, {"snapshot", QJsonArray{}}}})
                                         .toJson());
        clickAt(gear());
        ShownWindows::Window settings;
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown Wrenhollow — Settings"));
        QTRY_VERIFY_WITH_TIMEOUT((settings = ShownWindows::titled("Wrenhollow — Settings")).id != 0, ProgramUnderTest::eventTimeoutMs);

        // Where its Import button is, from the same window built here off screen.
        QTemporaryDir mirrorDir;
        // Set in the test's own process, so that the mirrored settings window uses a temporary
        // configuration folder and not that of the user running the tests.
        qputenv("XDG_CONFIG_HOME", mirrorDir.filePath("config").toLocal8Bit());
        // The offset of the button in the mirrored window is applied to the geometry of the real
        // one; a null point means that the part was not found.
        const QPoint import = settingsPartOnScreen(settings.geometry, "importLists");
        QVERIFY(!import.isNull());
        clickAt(import);

        ShownWindows::Window chooser;
        QTRY_VERIFY_WITH_TIMEOUT((chooser = ShownWindows::titled(L::importPanelTitle())).id != 0, ProgramUnderTest::eventTimeoutMs);
        expectAboveWithKeyboard(L::importPanelTitle(), "import-file-dialog.png");
        xdo({"type", "--delay", "30", "incoming.json"});
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown popover"));
        xdo({"key", "Return"});
        const auto confirmation = expectAboveWithKeyboard(L::importLists(), "import-confirmation.png");
        QVERIFY(confirmation.id);
        // It has the keyboard: Escape answers it (Cancel), and nothing is imported.
        xdo({"key", "Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(ShownWindows::titled(L::importLists()).id, 0u, ProgramUnderTest::eventTimeoutMs);
        // The count is unchanged, so cancelling left the imported list out.
        QCOMPARE(storedLists().size(), kLists);
        QVERIFY(panelShown());
    }

    // Hidden by a click elsewhere while the rename alert is open: the alert goes with it, and
    // the launcher opened again takes clicks at once.
    void hideWithAlertOpenLeavesNothingBehind()
    {
        openRenameListAlert();
        QVERIFY(expectAboveWithKeyboard(L::renameList(), "before-hide.png").id);
        // A point near the left edge of the screen, away from the launcher and the alert.
        clickAt(ProgramUnderTest::screenGeometry().topLeft() + QPoint(20, 300));
        QTRY_VERIFY_WITH_TIMEOUT(!panelShown(), ProgramUnderTest::eventTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(ShownWindows::titled(L::renameList()).id, 0u, ProgramUnderTest::eventTimeoutMs);
        // The old name is still stored, so the alert was cancelled and not accepted. The second
        // rename below then shows that nothing invisible still blocks the launcher.
        QCOMPARE(storedLists().at(1).toObject().value("name").toString(), QStringLiteral("Two"));

        openPanel();
        openRenameListAlert();
        QVERIFY(expectAboveWithKeyboard(L::renameList(), "after-reopen.png").id);
        typeName("Again");
        QTRY_COMPARE_WITH_TIMEOUT(storedLists().at(1).toObject().value("name").toString(), QStringLiteral("Again"), ProgramUnderTest::eventTimeoutMs);
    }
};

// A full application, unlike a guiless one, is needed here: the test measures fonts and builds the
// mirrored settings window itself.
QTEST_MAIN(TestE2eAlertsOverLauncher)
#include "tst_e2e_alerts_over_launcher.moc"
