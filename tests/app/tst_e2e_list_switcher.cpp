#include "support/ProgramUnderTest.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"

#include "launcher/look/LauncherFont.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>

// The list switcher in the ring's centre of the running program: a row dragged to another
// place reorders lists.json, the row menu renames a list through its alert, and while the
// colour popover is open Escape closes only the popover, not the launcher.
class TestE2eListSwitcher : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest> program;

    QString home(const QString &rel) const { return program->home(rel); }

    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }


    static QJsonObject list(const QString &name, const QString &theme, bool withLink)
    {
        QJsonArray items;
        if (withLink)
            items.append(QJsonObject{{"id", newID()}, {"name", name + " site"}, {"appPath", "https://example.org/"},
                                     {"bundleIdentifier", ""}, {"isFolder", false}, {"isURL", true},
                                     {"isSubList", false}});
        return {{"id", newID()}, {"name", name}, {"theme", theme}, {"items", items}, {"snapshot", QJsonArray{}}};
    }

    QJsonArray storedLists() const
    {
        QFile f(program->homePath() + "/data/Wrenhollow/lists.json");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).array();
    }
    QStringList storedNames() const
    {
        QStringList out;
        for (const QJsonValue &v : storedLists())
            out << v.toObject().value("name").toString();
        return out;
    }

    // The centre of switcher row i of n, in screen coordinates: the rows stand one pitch
    // apart around the ring's centre.
    static QPoint row(int i, int n)
    {
        const QRect panel = ProgramUnderTest::visiblePanel();
        return panel.center() + QPoint(0, int(std::lround((i - (n - 1) / 2.0) * pitch())));
    }
    static double pitch()
    {
        const double text = std::max(QFontMetricsF(launcherFont(12)).height(),
                                     QFontMetricsF(launcherFont(12, QFont::DemiBold)).height());
        return text + 2 * 4 + 7;
    }


    // The small override-redirect window above the panel (a menu or a popover), if one shows.
    static QRect popup()
    {
        for (const QRect &r : ProgramUnderTest::overrideWindows())
            if (r.width() < 600 && r.width() > 50)
                return r;
        return {};
    }

    void openRowMenu(int i)
    {
        moveTo(row(i, 3));
        xdo({"click", "3"});
        // Keys typed before the menu holds the keyboard would go to the launcher.
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
        QTRY_VERIFY_WITH_TIMEOUT(!popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
    }

    // From the open row menu: its "Color…" entry, and then the popover in place of the menu.
    void openColourPopover()
    {
        const QRect menu = popup();
        xdo({"key", "Down"});
        xdo({"key", "Down"});
        xdo({"key", "Return"}); // Color…
        QTRY_VERIFY_WITH_TIMEOUT(!popup().isEmpty() && popup() != menu, ProgramUnderTest::eventTimeoutMs);
    }

    // Nothing to wait for when nothing happens: a while for a wrong hide to show, then the
    // launcher must still be there.
    void launcherStaysShown()
    {
        QTest::qWait(600);
        QCOMPARE(ProgramUnderTest::showHideSteps(program->traceSinceMark()), QStringList());
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
    }

private Q_SLOTS:
    void init()
    {
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        write(home("config/Wrenhollow/Wrenhollow.conf"),
              "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\n");
        const QJsonArray lists{list("One", "blue", true), list("Two", "purple", true), list("Three", "green", false)};
        write(home("data/Wrenhollow/lists.json"), QJsonDocument(lists).toJson());
        QVERIFY(program->start());
        QVERIFY(program->showLauncher());
    }
    void cleanup()
    {
        ProgramUnderTest::xdotool({"mouseup", "1"});
        program.reset();
    }

    void rowDragReordersTheLists()
    {
        const QPoint from = row(0, 3);
        const QPoint to = row(2, 3);
        moveTo(from);
        xdo({"mousedown", "1"});
        // Where the row is let go decides, not how fast it got there.
        for (int k = 1; k <= 12; ++k)
            moveTo(from + (to - from) * k / 12);
        xdo({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(storedNames(), (QStringList{"Two", "Three", "One"}), ProgramUnderTest::eventTimeoutMs);
        launcherStaysShown(); // a row drag never dismisses
        ProgramUnderTest::screenshot(QDir::temp().filePath("e2e-list-switcher/after-drag.png"));
    }

    void renameFromTheRowMenu()
    {
        openRowMenu(1);
        ProgramUnderTest::screenshot(QDir::temp().filePath("e2e-list-switcher/row-menu.png"));
        xdo({"key", "Down"});
        xdo({"key", "Return"}); // Rename…
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(QStringLiteral("Rename list")), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(QDir::temp().filePath("e2e-list-switcher/rename-alert.png"));
        xdo({"key", "ctrl+a"});
        xdo({"type", "  Errands "});
        xdo({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(storedNames(), (QStringList{"One", "Errands", "Three"}), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
    }

    void colourPopoverHoldsEscapeBack()
    {
        openRowMenu(2);
        openColourPopover();
        ProgramUnderTest::screenshot(QDir::temp().filePath("e2e-list-switcher/colour-popover.png"));
        program->skipTrace();
        xdo({"key", "Escape"}); // closes the popover only
        QTRY_VERIFY_WITH_TIMEOUT(popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        launcherStaysShown();
        xdo({"key", "Escape"}); // now the launcher
        QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());
        QCOMPARE(storedLists().at(2).toObject().value("theme").toString(), QStringLiteral("green"));
    }

    void colourPopoverHoldsAClickOutside()
    {
        openRowMenu(0);
        openColourPopover();
        const QRect screen = ProgramUnderTest::screenGeometry();
        moveTo(screen.topLeft() + QPoint(40, 40));
        program->skipTrace();
        xdo({"click", "1"}); // closes the popover only
        QTRY_VERIFY_WITH_TIMEOUT(popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        launcherStaysShown();
        xdo({"click", "1"}); // now the launcher
        QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());
    }

    void deleteTheEmptyListFromTheMenu()
    {
        openRowMenu(2);
        xdo({"key", "Up"}); // the last entry: Delete list
        xdo({"key", "Return"});
        QTRY_COMPARE_WITH_TIMEOUT(storedNames(), (QStringList{"One", "Two"}), ProgramUnderTest::eventTimeoutMs);
    }
};

QTEST_MAIN(TestE2eListSwitcher)
#include "tst_e2e_list_switcher.moc"
