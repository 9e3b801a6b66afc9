#include "support/DesktopRig.h"
#include "support/MirroredLauncher.h"
#include "support/ProgramUnderTest.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"

#include "l10n/L10n.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/LauncherGeometry.h"
#include "launcher/ring/RingRoundButton.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <cmath>

// Under a window manager (openbox), whatever window of ours closes over the launcher gives the
// keyboard back to it: the X focus is in the launcher once the window manager has dealt with
// the close, and a name typed then lands in the launcher's form. A settings window left
// behind the launcher stays there. One program start serves every case.
class TestE2eKeyboardAfterWindows : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopRig> rig;
    std::unique_ptr<ProgramUnderTest> program;
    QTemporaryDir mirrorDir;
    int wmSyncs = 0;

    QString home(const QString &rel) const { return program->home(rel); }
    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }
    static QString shotPath(const QString &name) { return QDir::temp().filePath("wrenhollow-e2e-keyboard/" + name); }

    QJsonObject fileItem(const QString &name) const
    {
        return {{"id", newID()}, {"name", name}, {"appPath", home(name)}, {"bundleIdentifier", ""},
                {"isFolder", false}, {"isURL", false}, {"isSubList", false}};
    }
    QByteArray storedBytes() const
    {
        QFile f(home("data/Wrenhollow/lists.json"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QJsonArray storedLists() const { return QJsonDocument::fromJson(storedBytes()).array(); }
    QStringList storedListNames() const
    {
        QStringList names;
        for (const QJsonValue &v : storedLists())
            names << v.toObject().value("name").toString();
        return names;
    }
    int storedItemCount(int list = 0) const { return int(storedLists().at(list).toObject().value("items").toArray().size()); }


    static QPointF centre() { return QRectF(ProgramUnderTest::visiblePanel()).center(); }
    LauncherGeometry geometry(int list) const
    {
        const double h = ProgramUnderTest::screenGeometry().height();
        const double maxRadius = std::min(std::max(h / 2 - (26 + 87 / 2.0) - 8, 178.0), 434.0);
        return LauncherGeometry(storedItemCount(list), int(storedLists().size()), false, 1.0, maxRadius);
    }
    // Tile i of a list shown in the ring.
    QPoint tile(int i, int list = 0) const
    {
        return (centre() + geometry(list).iconPosition(i, storedItemCount(list))).toPoint();
    }
    QPoint row(int i) const
    {
        const double text = std::max(QFontMetricsF(launcherFont(12)).height(),
                                     QFontMetricsF(launcherFont(12, QFont::DemiBold)).height());
        const double pitch = text + 2 * 4 + 7;
        return (centre() + QPointF(0, (i - (storedLists().size() - 1) / 2.0) * pitch)).toPoint();
    }

    // The window manager has dealt with everything that came before: it has answered a request
    // sent after it (the number of workspaces, which it publishes on the root window).
    void syncWithWindowManager()
    {
        const QString count = QString::number(2 + (++wmSyncs % 2));
        xdo({"set_num_desktops", count});
        QTRY_COMPARE_WITH_TIMEOUT(ProgramUnderTest::run("xdotool", {"get_num_desktops"}).trimmed(), count,
                                  ProgramUnderTest::eventTimeoutMs);
    }

    bool launcherHasKeyboard() const
    {
        const quint32 panel = ShownWindows::panel();
        return panel && ShownWindows::isWithin(ShownWindows::focusWindow(), panel);
    }

    // Opens the manage panel in the program (unless it is open) and clicks one of its parts.
    void clickInManagePanel(const char *name)
    {
        MirroredLauncher mirror(home("data/Wrenhollow/lists.json"));
        if (manageOpen) {
            QVERIFY(mirror.openManagePanel());
        } else {
            QVERIFY(mirror.openManagePanelIn(*program));
            manageOpen = true;
        }
        pickerTitle = addingTo();
        clickAt(mirror.onScreen(mirror.managePart(name)));
    }
    bool manageOpen = false;
    QString pickerTitle; // of the last picker the manage panel was asked for
    // A picker is titled with where it adds: the list the program shows.
    QString addingTo() const
    {
        const QSettings settings(home("config/Wrenhollow/Wrenhollow.conf"), QSettings::IniFormat);
        const QStringList names = storedListNames();
        const int active = settings.value("activeListIndex", 0).toInt();
        return L::addTo(names.value(std::clamp(active, 0, int(names.size()) - 1)));
    }

    // The window titled `title` comes up with the keyboard; Escape cancels it; it goes.
    void openedThenCancelled(const QString &title, const QString &shot)
    {
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown " + title));
        ShownWindows::Window window;
        QTRY_VERIFY_WITH_TIMEOUT((window = ShownWindows::titled(title)).id != 0, ProgramUnderTest::eventTimeoutMs);
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::isWithin(ShownWindows::focusWindow(), window.id), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath(shot));
        xdo({"key", "Escape"});
        QTRY_COMPARE_WITH_TIMEOUT(ShownWindows::titled(title).id, 0u, ProgramUnderTest::eventTimeoutMs);
    }

    void expectKeyboardInLauncher()
    {
        syncWithWindowManager();
        QTRY_VERIFY_WITH_TIMEOUT(launcherHasKeyboard(), ProgramUnderTest::eventTimeoutMs);
        // Still there once the window manager has answered whatever the focus change led to.
        syncWithWindowManager();
        QVERIFY2(launcherHasKeyboard(), qPrintable(QStringLiteral("the keyboard is in window %1").arg(ShownWindows::focusWindow())));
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

        rig = std::make_unique<DesktopRig>();
        QVERIFY(rig->startWindowManager());
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        write(home("config/Wrenhollow/Wrenhollow.conf"), ProgramUnderTest::quietSettings);
        for (const char *name : {"a.txt", "b.txt", "inner.txt"})
            write(home(QString::fromLatin1(name)), "text\n");
        const QJsonObject group{{"id", newID()}, {"name", "G"}, {"appPath", ""}, {"bundleIdentifier", ""},
                                {"isFolder", false}, {"isURL", false}, {"isSubList", true},
                                {"subItems", QJsonArray{fileItem("inner.txt")}}};
        auto list = [](const QString &name, const QString &theme, const QJsonArray &items) {
            return QJsonObject{{"id", newID()}, {"name", name}, {"theme", theme}, {"items", items}, {"snapshot", QJsonArray{}}};
        };
        write(home("data/Wrenhollow/lists.json"),
              QJsonDocument(QJsonArray{list("One", "blue", {fileItem("a.txt"), group}), list("Two", "purple", {})}).toJson());
        QVERIFY(program->start());
        QVERIFY(program->showLauncher());
    }

    void cleanupTestCase()
    {
        ProgramUnderTest::xdotool({"mouseup", "1"});
        program.reset();
        rig.reset();
    }

    void keyboardBackAfterWindow_data()
    {
        QTest::addColumn<QString>("window");
        QTest::newRow("group rename alert") << "group rename";
        QTest::newRow("list rename alert") << "list rename";
        QTest::newRow("file picker") << "file picker";
        QTest::newRow("application picker") << "application picker";
    }

    void keyboardBackAfterWindow()
    {
        QFETCH(QString, window);
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
        if (window == QLatin1String("group rename")) {
            clickAt(tile(1), "3");
            QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
            xdo({"key", "Down"});
            xdo({"key", "Down"});
            xdo({"key", "Return"}); // Rename…
            openedThenCancelled(L::renameGroup(), "group-rename.png");
        } else if (window == QLatin1String("list rename")) {
            clickAt(row(1), "3");
            QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
            xdo({"key", "Down"});
            xdo({"key", "Return"}); // Rename…
            openedThenCancelled(L::renameList(), "list-rename.png");
        } else {
            clickInManagePanel(window == QLatin1String("file picker") ? "addFile" : "addApp");
            openedThenCancelled(pickerTitle, window + ".png");
        }
        if (QTest::currentTestFailed())
            return;
        expectKeyboardInLauncher();
    }

    // After a picker, a list name typed into the launcher's form is what the new list is called.
    void typedNameReachesLauncher()
    {
        clickInManagePanel("addFile");
        openedThenCancelled(pickerTitle, "picker-before-typing.png");
        if (QTest::currentTestFailed())
            return;
        MirroredLauncher mirror(home("data/Wrenhollow/lists.json"));
        QVERIFY(mirror.openManagePanel());
        QWidget *newList = mirror.managePart("newListButton");
        clickAt(mirror.onScreen(newList));
        QVERIFY(program->waitForTrace("wrenhollow.manage: form shown"));
        QTest::mouseClick(newList, Qt::LeftButton, {}, newList->rect().center());
        QTRY_VERIFY(mirror.managePart("nameField") && mirror.managePart("nameField")->isVisible()
                    && !mirror.managePart("formBox")->graphicsEffect());
        clickAt(mirror.onScreen(mirror.managePart("nameField")));
        xdo({"type", "--delay", "30", "Errands"});
        clickAt(mirror.onScreen(mirror.managePart("formAddButton")));
        QTRY_VERIFY_WITH_TIMEOUT(storedListNames().contains(QStringLiteral("Errands")), ProgramUnderTest::eventTimeoutMs);
    }

    // Settings open behind the launcher stays behind it after a picker chose a file.
    void settingsStaysBehindAfterPicker()
    {
        QCOMPARE(program->runAgain(), 0); // toggles the launcher away
        QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        manageOpen = false;
        const QString settingsTitle = QStringLiteral("Wrenhollow — ") + L::settings();
        QCOMPARE(program->runAgainWith({"--settings"}), 0);
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown " + settingsTitle));
        ShownWindows::Window settings;
        QTRY_VERIFY_WITH_TIMEOUT((settings = ShownWindows::titled(settingsTitle)).id != 0, ProgramUnderTest::eventTimeoutMs);
        QVERIFY(program->showLauncher());
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::stackingIndex(ShownWindows::panel()) > ShownWindows::stackingIndex(settings.id),
                                 ProgramUnderTest::eventTimeoutMs);
        QList<int> before;
        for (int i = 0; i < storedLists().size(); ++i)
            before << storedItemCount(i);
        clickInManagePanel("addFile");
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown " + pickerTitle));
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(pickerTitle), ProgramUnderTest::eventTimeoutMs);
        // Typed as a name in its folder, listed before the picker is said to be on screen.
        xdo({"type", "--delay", "30", "b.txt"});
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown popover"));
        xdo({"key", "Return"});
        int shown = -1; // the list the file went to, the one the ring shows
        QTRY_VERIFY_WITH_TIMEOUT([&] {
            for (int i = 0; i < before.size(); ++i)
                if (storedItemCount(i) == before[i] + 1)
                    shown = i;
            return shown >= 0;
        }(), ProgramUnderTest::eventTimeoutMs);
        expectKeyboardInLauncher();
        // The launcher has dealt with all that came before a click on one of its tiles (the
        // settings window's activation among it): the tile's menu shows, and Escape closes it.
        clickAt(tile(storedItemCount(shown) - 1, shown), "3");
        QVERIFY2(program->waitForTrace("wrenhollow.windows: shown menu"), "the tile is covered");
        xdo({"key", "Escape"});
        ProgramUnderTest::screenshot(shotPath("settings-behind.png"));
        QVERIFY2(ShownWindows::stackingIndex(ShownWindows::panel()) > ShownWindows::stackingIndex(settings.id),
                 "the settings window came above the launcher");
    }
};

QTEST_MAIN(TestE2eKeyboardAfterWindows)
#include "tst_e2e_keyboard_after_windows.moc"
