#include "support/ProgramUnderTest.h"
#include "support/ScreenSteps.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QTest>
#include <cmath>

// A tile's context menu and colour popover in the running program: the popover keeps the
// launcher open against Escape, and gives that back once it closes; a swatch tints the folder
// in the lists file.
class TestE2eTileMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest> program;

    QString home(const QString &rel) const { return program->home(rel); }

    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }

    QJsonObject storedFolder() const
    {
        QFile f(program->homePath() + "/data/Wrenhollow/lists.json");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).array().at(0).toObject().value("items").toArray().at(0).toObject();
    }

    static QRect panel()
    {
        for (const QRect &r : ProgramUnderTest::overrideWindows())
            if (r.width() >= 600)
                return r;
        return {};
    }

    // The small window that is neither the panel nor larger than a popover.
    static QRect popup()
    {
        for (const QRect &r : ProgramUnderTest::overrideWindows())
            if (r.width() < 600 && r.width() > 50)
                return r;
        return {};
    }


    // The folder's tile: the first of three on the ring (radius 178 at scale 1), left of the centre.
    QPoint folderTile() const { return panel().center() + QPoint(-178, 0); }

    void openFolderColour()
    {
        const QPoint p = folderTile();
        QVERIFY(ProgramUnderTest::xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())}));
        QVERIFY(ProgramUnderTest::xdotool({"click", "3"}));
        QTRY_VERIFY_WITH_TIMEOUT(!popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        // Open, Folder color…, Remove from launcher: the second entry.
        key("Down");
        key("Down");
        key("Return");
        QTRY_VERIFY_WITH_TIMEOUT(popup().width() == 218, ProgramUnderTest::eventTimeoutMs);
    }

private Q_SLOTS:
    void init()
    {
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        write(home("config/Wrenhollow/Wrenhollow.conf"), ProgramUnderTest::quietSettings);
        QDir().mkpath(home("Pictures"));
        QJsonArray items{QJsonObject{{"id", newID()}, {"name", "Pictures"}, {"appPath", home("Pictures")},
                                     {"bundleIdentifier", ""}, {"isFolder", true}, {"isURL", false},
                                     {"isSubList", false}}};
        for (const char *name : {"a.txt", "b.txt"}) {
            write(home(name), "text\n");
            items.append(QJsonObject{{"id", newID()}, {"name", name}, {"appPath", home(name)}, {"bundleIdentifier", ""},
                                     {"isFolder", false}, {"isURL", false}, {"isSubList", false}});
        }
        const QJsonArray lists{QJsonObject{{"id", newID()}, {"name", "Test"}, {"theme", "blue"}, {"items", items},
                                           {"snapshot", QJsonArray{}}}};
        write(home("data/Wrenhollow/lists.json"), QJsonDocument(lists).toJson());
        QVERIFY(program->start());
        QVERIFY(program->showLauncher());
    }

    void cleanup() { program.reset(); }

    void escapeClosesThePopoverFirstThenTheLauncher()
    {
        openFolderColour();
        // Beside the folder's tile, to its right.
        const QRect pop = popup();
        QVERIFY2(std::abs(pop.left() - folderTile().x()) < 100, qPrintable(QString::number(pop.left())));
        ProgramUnderTest::screenshot(QDir::temp().filePath("style-pictures/e2e-tile-popover.png"));

        program->skipTrace();
        key("Escape");
        QTRY_VERIFY_WITH_TIMEOUT(popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        // Nothing to wait for when nothing happens: a while for a wrong hide to show.
        QTest::qWait(600);
        QCOMPARE(ProgramUnderTest::showHideSteps(program->traceSinceMark()), QStringList());
        QVERIFY(!panel().isEmpty());

        key("Escape");
        QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        QVERIFY(panel().isEmpty());
        QVERIFY(program->isRunning());
    }

    void swatchTintsTheFolder()
    {
        openFolderColour();
        const QRect pop = popup();
        // The first swatch: past the arrow (8) and the margin (14), the grid centred in the
        // 182 px row; below the default row (20), the spacing (10), the divider and the spacing.
        const QPoint blue = pop.topLeft() + QPoint(8 + 14 + 10 + 13, 14 + 20 + 10 + 1 + 10 + 12);
        QVERIFY(ProgramUnderTest::xdotool({"mousemove", QString::number(blue.x()), QString::number(blue.y())}));
        QVERIFY(ProgramUnderTest::xdotool({"click", "1"}));
        QTRY_COMPARE_WITH_TIMEOUT(storedFolder().value("folderTint").toString(), QStringLiteral("#3B82F6"),
                                  ProgramUnderTest::eventTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        // The suspension is gone with the popover: Escape closes the launcher.
        key("Escape");
        QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        QVERIFY(panel().isEmpty());
    }
};

QTEST_MAIN(TestE2eTileMenu)
#include "tst_e2e_tile_menu.moc"
