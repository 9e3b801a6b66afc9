/*
 * Drives the running program with real X input and tray choices, and checks its settings, About,
 * picker and alert windows from outside: by trace lines, geometry, stacking order, keyboard focus
 * and the files it stores. A fresh program object with its own home is made for each test row and
 * filled with settings and one list, but not started. The test first adds its own files,
 * environment, window manager or tray host, then starts it. After an action the trace or a polled
 * window lookup tells when to go on, so checks that don't poll belong after one that does.
 */
#include "support/DesktopRig.h"
#include "support/OtherProgramWindow.h"
#include "support/ProgramUnderTest.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"
#include "support/TrayMenuHost.h"

#include "l10n/AppLanguage.h"
#include "l10n/L10n.h"
#include "launcher/ring/CircularLauncherView.h"
#include "launcher/ring/LauncherGeometry.h"
#include "launcher/manage/ManagePanelView.h"
#include "launcher/ring/RingRoundButton.h"
#include "model/AppState.h"
#include "model/UnconfiguredStore.h"

#include <QClipboard>
#include <QDir>
#include <QGuiApplication>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMap>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>


namespace {
using ShownWindows::stackingIndex;

// Used both to look the window up by title and as the tail of the "shown" trace line, so it has to
// match the program's title to the letter.
const QString settingsTitle = QStringLiteral("Wrenhollow — Settings");

QString shotPath(const QString &name)
{
    // An empty name gives the folder itself, which is how initTestCase() clears it.
    return QDir::tempPath() + QStringLiteral("/wrenhollow-e2e-windows/") + name;
}
} // namespace

// The settings and About windows in the running program: from the ring's gear, above the
// launcher that stays open beneath them, and from the tray item's menu.
class TestE2eWindows : public QObject
{
    Q_OBJECT
private:
    // Set by init() and dropped by cleanup(); home() and write() depend on it, so they can't be
    // used outside a test.
    std::unique_ptr<ProgramUnderTest> m_program;
    // Both the number of files prepareHome() writes and the tile count gear() computes with. If
    // the two differed, the click would be aimed at another ring's gear.
    static constexpr int kItems = 4;

    QString home(const QString &rel) const { return m_program->home(rel); }

    // A failed QVERIFY in a helper marks the test as failed but by default returns from the helper
    // alone, so the calling test runs on.
    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }

    // One list of four files at launcher size 1, so the ring's geometry is known.
    void prepareHome()
    {
        // launcherScale=1 belongs with the 1.0 given to LauncherGeometry in gear(), and
        // appLanguage=en with the English titles the tests look for.
        write(home("config/Wrenhollow/Wrenhollow.conf"),
              "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\n");
        QJsonArray items;
        for (int i = 0; i < kItems; ++i) {
            // The files file0.txt to file3.txt are really created, so the items point at something
            // that exists.
            const QString path = home(QStringLiteral("file%1.txt").arg(i));
            write(path, "text\n");
            items.append(QJsonObject{{"id", newID()},
                                     {"name", QFileInfo(path).fileName()}, {"appPath", path},
                                     {"bundleIdentifier", ""}, {"isFolder", false}, {"isURL", false},
                                     {"isSubList", false}});
        }
        // The name "Test" comes back in the application picker's title, which
        // applicationPickerFromTheManagePanel() searches for.
        const QJsonArray lists{QJsonObject{{"id", newID()},
                                           {"name", "Test"}, {"theme", "blue"}, {"items", items},
                                           {"snapshot", QJsonArray{}}}};
        write(home("data/Wrenhollow/lists.json"), QJsonDocument(lists).toJson());
    }

    // Computes where the gear is instead of asking the program. It starts from the panel on
    // screen, so the launcher has to be shown first.
    QPoint gear() const
    {
        const QRect panel = ProgramUnderTest::visiblePanel();
        const QRect screen = ProgramUnderTest::screenGeometry();
        // Half the screen height less 77.5, held between 178 and 434. A height of 768 gives 306.5;
        // 1080 would give 462.5 and is cut to 434; 480 would give 162.5 and is raised to 178.
        const double maxRadius = std::min(std::max(screen.height() / 2.0 - (26 + 87 / 2.0) - 8, 178.0), 434.0);
        const LauncherGeometry g(kItems, 1, false, 1.0, maxRadius);
        // The gear is level with the panel's centre and to its left, by a distance that grows with
        // the hole: a hole 200 across would put it 62 + 20 = 82 px away.
        return panel.center() - QPoint(int(std::lround(0.31 * g.holeDiameter() + 20)), 0);
    }

    void openPanel()
    {
        // The program must have been started. As in write(), a failure here ends the helper and
        // not the test.
        QVERIFY(m_program->showLauncher());
    }

private Q_SLOTS:
    void initTestCase()
    {
        // A skip in initTestCase() skips the whole class, so no test has to check for a display
        // itself.
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        // Pictures left by an earlier run would otherwise pass for this run's.
        QDir(shotPath(QString())).removeRecursively();
    }

    // Qt Test calls this before each data row too, so rows share neither settings nor lists.
    // Starting is left to the test, because files and environment variables have to be in place by
    // then.
    void init()
    {
        m_program = std::make_unique<ProgramUnderTest>();
        QVERIFY(m_program->isValid());
        prepareHome();
    }

    // Runs after a failed or skipped test as well, so no program is carried into the next one.
    void cleanup() { m_program.reset(); }

    // Without a window manager, and under a reparenting one (where a newly mapped window's
    // frame would otherwise land under the launcher, which bypasses the manager).
    void gearOpensSettingsAboveTheLauncher_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("no window manager") << false;
        QTest::newRow("openbox") << true;
    }
    void gearOpensSettingsAboveTheLauncher()
    {
        QFETCH(bool, windowManager);
        DesktopRig rig;
        // Skips this row alone; the row without a window manager still runs.
        if (windowManager && !DesktopRig::hasWindowManager())
            QSKIP("openbox is not installed");
        // Started before the program, so that the launcher and the settings window are both mapped
        // under it.
        if (windowManager)
            QVERIFY(rig.startWindowManager());
        QVERIFY(m_program->start());
        openPanel();
        const quint32 panel = ShownWindows::panel();
        QVERIFY(panel);

        // Worked out once and kept for the second click on the gear further down.
        const QPoint gearAt = gear();
        QVERIFY(ProgramUnderTest::click(gearAt));
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.windows: shown ") + settingsTitle));
        ShownWindows::Window settings;
        // The trace line and the list of windows are separate sources, so the list is polled even
        // though the trace has already said "shown".
        QTRY_VERIFY_WITH_TIMEOUT((settings = ShownWindows::titled(settingsTitle)).id != 0, ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(settings.geometry.width(), 440);
        QVERIFY(settings.geometry.height() >= 200);
        // The launcher stays, directly under the settings window.
        QVERIFY(panelShown());
        // A higher index is nearer the top. Polled, since a window manager may restack after the
        // window is mapped.
        QTRY_VERIFY2_WITH_TIMEOUT(stackingIndex(settings.id) > stackingIndex(panel),
                                  qPrintable(QStringLiteral("%1 %2").arg(stackingIndex(settings.id)).arg(stackingIndex(panel))),
                                  ProgramUnderTest::eventTimeoutMs);
        // "no window manager" becomes "no-window-manager", which gives each row a picture of its
        // own.
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        const QImage shot = ProgramUnderTest::screenshot(shotPath(QStringLiteral("settings-from-gear-%1.png").arg(tag)));
        // The window's own dark blue, at its edge (content may tint it slightly).
        const QColor edge(shot.pixel(settings.geometry.bottomLeft() + QPoint(1, -1)));
        // About (33, 56, 122) in 8-bit channels. The three differences are added up and may come
        // to 24: (41, 64, 130) is off by 8 + 8 + 8 and just passes.
        const QColor blue = QColor::fromRgbF(0.13f, 0.22f, 0.48f);
        QVERIFY2(std::abs(edge.red() - blue.red()) + std::abs(edge.green() - blue.green())
                         + std::abs(edge.blue() - blue.blue()) <= 24,
                 qPrintable(edge.name()));

        // A click elsewhere leaves the launcher open while the settings window is.
        m_program->skipTrace();
        // Near the screen's corner, away from both the launcher and the settings window.
        QVERIFY(ProgramUnderTest::click(QPoint(8, 8)));
        // The trace was skipped just before the click, so this holds what the click caused.
        // Comparing with a list of exactly one line also rules out a hide followed by a show.
        QCOMPARE(m_program->traceUntil(QStringLiteral("wrenhollow.panel: kept open (outside click)")).filter("wrenhollow.panel:"),
                 QStringList{QStringLiteral("wrenhollow.panel: kept open (outside click)")});
        QVERIFY(panelShown());

        // The gear again (the window, centred like the launcher, is moved off it first): the
        // window closes, the launcher stays, and goes back on top.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("windowmove"), QString::number(settings.id),
                                           QStringLiteral("40"), QStringLiteral("40")}));
        // Until the move has taken effect, a click at the gear's place would land on the settings
        // window.
        QTRY_VERIFY_WITH_TIMEOUT(!ShownWindows::titled(settingsTitle).geometry.contains(gearAt), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(ProgramUnderTest::click(gearAt));
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::titled(settingsTitle).id == 0, ProgramUnderTest::eventTimeoutMs);
        // Uses the id saved before the window closed, since a lookup by title now gives 0.
        QTRY_VERIFY_WITH_TIMEOUT(stackingIndex(panel) > stackingIndex(settings.id), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(panelShown());
        // Now a click elsewhere dismisses it.
        QVERIFY(ProgramUnderTest::click(QPoint(8, 8)));
        // The same click that was ignored above now hides the launcher, because the settings
        // window is gone. Waiting for the trace line lets the next check go without polling.
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.panel: hidden")));
        QVERIFY(!panelShown());
    }

    // The manage panel's App button: the application picker comes above the launcher (under a
    // window manager too), and the application typed into its search is added to the list.
    void applicationPickerFromTheManagePanel()
    {
        DesktopRig rig;
        if (!DesktopRig::hasWindowManager())
            QSKIP("openbox is not installed");
        QVERIFY(rig.startWindowManager());
        // Written before the start so that the program can find it. The search below types just
        // "Quillpad", while the stored item has to carry the full name.
        write(home("data/applications/wh-e2e-quill.desktop"),
              "[Desktop Entry]\nType=Application\nName=Quillpad Zeta\nExec=true\n");
        QVERIFY(m_program->start());
        openPanel();
        const quint32 panel = ShownWindows::panel();
        QVERIFY(panel);

        // Where to click, from the same ring built here off screen with the same lists.
        QTemporaryDir mirrorDir;
        // Set after the program has started, whose environment is its own by now; this steers the
        // views built in this process.
        qputenv("XDG_CONFIG_HOME", mirrorDir.filePath(QStringLiteral("config")).toLocal8Bit());
        L::setLanguage(AppLanguage::en);
        QDir().mkpath(mirrorDir.filePath(QStringLiteral("store")));
        // The same lists give the mirrored ring the same tiles. It works on a copy, so it can't
        // write to the file the program is using.
        QFile::copy(home("data/Wrenhollow/lists.json"), mirrorDir.filePath(QStringLiteral("store/lists.json")));
        UnconfiguredStoreServices services;
        UnconfiguredStorePrompts prompts;
        // The services and prompts are passed by address and declared first, so they outlive the
        // state, as the state outlives the ring.
        AppState state(mirrorDir.filePath(QStringLiteral("store")), &services, &prompts);
        CircularLauncherView ring(&state, [] {});
        ManagePanelView::install(&ring, &state);
        // Has to be set before show(): the ring is then laid out as a visible widget without a
        // window appearing on the screen.
        ring.setAttribute(Qt::WA_DontShowOnScreen);
        // At the same size as the real panel, a position in this ring is also a position in the
        // program's.
        ring.resize(ProgramUnderTest::visiblePanel().size());
        ring.show();
        // Maps the part's centre into the ring and adds the real panel's corner: a centre at (50,
        // 60) with the panel at (400, 200) gives (450, 260).
        auto onScreen = [&ring](QWidget *part) {
            return ProgramUnderTest::visiblePanel().topLeft() + part->mapTo(&ring, part->rect().center());
        };

        // The button is pressed twice, in the program and in the mirror, because the mirror's
        // manage panel must be open too before addApp can be located in it.
        QVERIFY(ProgramUnderTest::click(onScreen(ring.manageButton())));
        QTest::mouseClick(ring.manageButton(), Qt::LeftButton, {}, ring.manageButton()->rect().center());
        QWidget *managePanel = ring.managePanel();
        QVERIFY(managePanel);
        // Positions are read once the mirrored panel is visible and its graphics effect has been
        // taken off.
        QTRY_VERIFY(managePanel->isVisible() && !managePanel->graphicsEffect());
        // The mirror being ready says nothing about the program, so its own panel is waited for
        // before the click on addApp.
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.manage: shown")));
        QWidget *addApp = managePanel->findChild<QWidget *>(QStringLiteral("addApp"));
        QVERIFY(addApp);
        QVERIFY(ProgramUnderTest::click(onScreen(addApp)));

        // The picker is our ordinary window titled with where it adds, above the launcher, with
        // the keyboard.
        const QString title = L::addTo(QStringLiteral("Test"));
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.windows: shown ") + title));
        // xdotool prints one window id per line. The pattern allows for quotation marks or other
        // text around "Test", the launcher's own window is passed over, and no match gives 0, on
        // which the caller keeps polling.
        auto findPicker = [panel] {
            const QStringList ids = ProgramUnderTest::run(QStringLiteral("xdotool"),
                                                          {QStringLiteral("search"), QStringLiteral("--onlyvisible"),
                                                           QStringLiteral("--name"), QStringLiteral("^Add to .*Test.*$")})
                                        .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
            quint32 found = 0;
            for (const QString &id : ids)
                if (id.toUInt() != panel)
                    found = id.toUInt();
            return found;
        };
        quint32 picker = 0;
        QTRY_VERIFY_WITH_TIMEOUT((picker = findPicker()) != 0, ProgramUnderTest::eventTimeoutMs);
        QTRY_VERIFY2_WITH_TIMEOUT(stackingIndex(picker) > stackingIndex(panel),
                                  qPrintable(QStringLiteral("%1 %2").arg(stackingIndex(picker)).arg(stackingIndex(panel))),
                                  ProgramUnderTest::eventTimeoutMs);
        // The focus may be on a window inside the picker, so containment is tested and not
        // equality. The typing below goes to whichever window has the focus, so this must come
        // first.
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::isWithin(ShownWindows::focusWindow(), picker), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath(QStringLiteral("application-picker.png")));

        // Type to find it, Return to add it.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"),
                                           QStringLiteral("Quillpad")}));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visibleOrdinaryWindow().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        // Reads the stored file afresh on each call and finds the item by the end of its path,
        // leaving the name to be compared separately. A file that is missing, empty or not yet
        // valid JSON gives an empty object, so the caller can poll.
        auto added = [this] {
            QFile f(home("data/Wrenhollow/lists.json"));
            if (!f.open(QIODevice::ReadOnly))
                return QJsonObject();
            for (const QJsonValue &v : QJsonDocument::fromJson(f.readAll()).array().at(0).toObject().value("items").toArray())
                if (v.toObject().value("appPath").toString().endsWith(QLatin1String("/wh-e2e-quill.desktop")))
                    return v.toObject();
            return QJsonObject();
        };
        QTRY_VERIFY_WITH_TIMEOUT(!added().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(added().value("name").toString(), QStringLiteral("Quillpad Zeta"));
        // The launcher stayed open through it all and is on top again.
        QTRY_VERIFY_WITH_TIMEOUT(stackingIndex(panel) > stackingIndex(picker) || stackingIndex(picker) < 0,
                                 ProgramUnderTest::eventTimeoutMs);
        QVERIFY(panelShown());
        QCOMPARE(m_program->traceSinceMark().filter("wrenhollow.panel: hide"), QStringList());
    }

    // From the tray menu, each window comes up with the keyboard, under a window manager too
    // (which gives the focus only to a request it can tie to the user's click), over a window of
    // another program that had the focus.
    void trayMenuOpensSettingsAndAbout_data()
    {
        QTest::addColumn<bool>("windowManager");
        QTest::newRow("no window manager") << false;
        QTest::newRow("openbox") << true;
    }
    void trayMenuOpensSettingsAndAbout()
    {
        QFETCH(bool, windowManager);
        DesktopRig rig;
        if (windowManager && !DesktopRig::hasWindowManager())
            QSKIP("openbox is not installed");
        if (windowManager)
            QVERIFY(rig.startWindowManager());
        TrayMenuHost tray;
        // The tray host is started and given the program before the program starts; the wait for
        // the item comes after. The other tray tests keep the same order.
        QVERIFY(tray.start());
        tray.serve(*m_program);
        QVERIFY(m_program->start());
        QVERIFY(tray.waitForItem());
        QVERIFY2(tray.entries().contains(QStringLiteral("Settings")) && tray.entries().contains(QStringLiteral("About Wrenhollow")),
                 qPrintable(QStringList(tray.entries().keys()).join(QLatin1Char(','))));

        // Another program's window has the keyboard.
        OtherProgramWindow other;
        QVERIFY(other.showWithFocus());

        QVERIFY(tray.choose(QStringLiteral("Settings")));
        ShownWindows::Window settings;
        QTRY_VERIFY_WITH_TIMEOUT((settings = ShownWindows::titled(settingsTitle)).id != 0, ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(settings.geometry.width(), 440);
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(settingsTitle), ProgramUnderTest::eventTimeoutMs);
        // Not polled: the settings window already has the keyboard at this point.
        QVERIFY(stackingIndex(settings.id) > stackingIndex(other.id()));

        // Chosen again while it is open behind the other program's window: brought back with the
        // keyboard.
        QVERIFY(other.showWithFocus());
        // A second click on the gear closes the settings window, but a second choice from the tray
        // must bring it back.
        QVERIFY(tray.choose(QStringLiteral("Settings")));
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(settingsTitle), ProgramUnderTest::eventTimeoutMs);

        // From here the trace belongs to the About window, so the list read below starts at that
        // choice.
        m_program->skipTrace();
        QVERIFY(tray.choose(QStringLiteral("About Wrenhollow")));
        const QStringList said = m_program->traceUntil(QStringLiteral("wrenhollow.windows: shown About Wrenhollow"));
        QVERIFY(!said.isEmpty());
        ShownWindows::Window about;
        QTRY_VERIFY_WITH_TIMEOUT((about = ShownWindows::titled(QStringLiteral("About Wrenhollow"))).id != 0, ProgramUnderTest::eventTimeoutMs);
        QCOMPARE(about.geometry.width(), 320);
        QVERIFY(about.geometry.height() >= 220);
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(QStringLiteral("About Wrenhollow")), ProgramUnderTest::eventTimeoutMs);
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        ProgramUnderTest::screenshot(shotPath(QStringLiteral("tray-settings-and-about-%1.png").arg(tag)));
        // Neither window brought the launcher with it.
        QCOMPARE(ProgramUnderTest::showHideSteps(said), QStringList());
        QVERIFY(!panelShown());
        // Stopped here while the tray host and the other window still exist: both are locals and
        // are gone before cleanup() runs.
        m_program->stop();
    }

    // Send Feedback from the tray menu. With no mail program, an alert says so, with the
    // keyboard, in the interface language, and its default button copies the address; with
    // one, the mail opens there and nothing else shows.
    void sendFeedback_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("mailProgram");
        QTest::newRow("no mail program") << "en" << false;
        QTest::newRow("no mail program, German") << "de" << false;
        QTest::newRow("a mail program") << "en" << true;
    }
    void sendFeedback()
    {
        QFETCH(QString, language);
        QFETCH(bool, mailProgram);
        DesktopRig rig;
        if (!DesktopRig::hasWindowManager())
            QSKIP("openbox is not installed");
        QVERIFY(rig.startWindowManager());
        // Replaces the settings from prepareHome(), so that the program starts in the row's
        // language.
        write(home("config/Wrenhollow/Wrenhollow.conf"),
              "[General]\nlanguageStepShown=true\nlauncherScale=1\nappLanguage=" + language.toUtf8() + "\n");
        // Only the applications of the private home: none of the machine's handles mail.
        QDir().mkpath(home("share"));
        m_program->setEnvironmentVariable(QStringLiteral("XDG_DATA_DIRS"), home("share"));
        const QString mailed = home("mailed.txt");
        if (mailProgram) {
            const QString mailer = home("mailer.sh");
            // Stands in for a mail program by saving its first argument. The text goes through
            // '%s' because it contains %20, which printf would misread in a format, and no newline
            // is added, so it can be compared exactly.
            write(mailer, "#!/bin/sh\nprintf '%s' \"$1\" > " + mailed.toUtf8() + "\n");
            QVERIFY(QFile::setPermissions(mailer, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner));
            // %u is replaced by the link being opened, which becomes the script's $1. The MimeType
            // line declares the entry as able to handle mailto links.
            write(home("data/applications/wh-e2e-mailer.desktop"),
                  "[Desktop Entry]\nType=Application\nName=Mailer\nExec=" + mailer.toUtf8()
                      + " %u\nMimeType=x-scheme-handler/mailto;\n");
            // Makes that entry the default for mailto links.
            write(home("config/mimeapps.list"), "[Default Applications]\nx-scheme-handler/mailto=wh-e2e-mailer.desktop\n");
        }
        TrayMenuHost tray;
        QVERIFY(tray.start());
        tray.serve(*m_program);
        QVERIFY(m_program->start());
        QVERIFY(tray.waitForItem());
        // The tray entry is found by its label, so the test takes on the program's language for
        // this one lookup and then goes back to English. The rows must use values AppLanguage
        // knows, as the result is dereferenced.
        L::setLanguage(*AppLanguage::fromRawValue(language));
        const QString entry = L::sendFeedback();
        L::setLanguage(AppLanguage::en);
        QVERIFY2(tray.entries().contains(entry), qPrintable(QStringList(tray.entries().keys()).join(QLatin1Char(','))));
        // An address left by an earlier row would otherwise satisfy the clipboard check at the
        // end.
        QGuiApplication::clipboard()->clear();

        m_program->skipTrace();
        QVERIFY(tray.choose(entry));
        const QString address = QStringLiteral("feedback@wrenhollow.org");
        if (mailProgram) {
            // Empty until the script has written its file, so the comparison below can poll.
            auto mailedText = [&] {
                QFile file(mailed);
                return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
            };
            QTRY_COMPARE_WITH_TIMEOUT(mailedText(), QStringLiteral("mailto:") + address + QStringLiteral("?subject=Wrenhollow%20Feedback"),
                                      ProgramUnderTest::eventTimeoutMs);
            // Checked after the mail has arrived, when an alert would have had its chance to show.
            QCOMPARE(m_program->traceSinceMark().filter(QStringLiteral("wrenhollow.windows: shown")), QStringList());
            QCOMPARE(ShownWindows::titled(QStringLiteral("Wrenhollow")).id, 0u);
            return;
        }
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.windows: shown Wrenhollow")));
        ShownWindows::Window alert;
        QTRY_VERIFY_WITH_TIMEOUT((alert = ShownWindows::titled(QStringLiteral("Wrenhollow"))).id != 0, ProgramUnderTest::eventTimeoutMs);
        // Return goes to the window with the focus, so the alert must have it before the key is
        // sent.
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(QStringLiteral("Wrenhollow")), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath(QStringLiteral("no-mail-program-%1.png").arg(language)));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Return")}));
        QTRY_COMPARE_WITH_TIMEOUT(ShownWindows::titled(QStringLiteral("Wrenhollow")).id, 0u, ProgramUnderTest::eventTimeoutMs);
        // On X11 the program that copied a text hands it over on request, so this is read while
        // the program is still running.
        QTRY_COMPARE_WITH_TIMEOUT(QGuiApplication::clipboard()->text(), address, ProgramUnderTest::eventTimeoutMs);
        QVERIFY(!panelShown());
    }

    // "Hide from the taskbar" applies at once to every window of ours already open, the
    // update window and those made before included, as the window manager reads it.
    void hideFromTaskbarAppliesToOpenWindows()
    {
        DesktopRig rig;
        if (!DesktopRig::hasWindowManager())
            QSKIP("openbox is not installed");
        QVERIFY(rig.startWindowManager());
        // hideDockIcon=false is the starting point for the first skipping() check, and the key in
        // which the box's changes are followed.
        write(home("config/Wrenhollow/Wrenhollow.conf"),
              "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\nshowInMenuBar=true\nhideDockIcon=false\n");
        TrayMenuHost tray;
        QVERIFY(tray.start());
        tray.serve(*m_program);
        QVERIFY(m_program->start());
        QVERIFY(tray.waitForItem());

        // skipping() gathers titles in this order and its result is compared with the whole list,
        // so the order matters.
        const QStringList titles{QStringLiteral("About Wrenhollow"), QStringLiteral("Check for Updates"), settingsTitle};
        QVERIFY(tray.choose(QStringLiteral("About Wrenhollow")));
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.windows: shown About Wrenhollow")));
        QVERIFY(tray.choose(QStringLiteral("Check for Updates")));
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.windows: shown Check for Updates")));
        // The second start passes its request to the running program and exits with 0. Settings is
        // opened last so that it ends up with the keyboard.
        QCOMPARE(m_program->runAgainWith({QStringLiteral("--settings")}), 0);
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.windows: shown ") + settingsTitle));
        for (const QString &title : titles)
            QTRY_VERIFY2_WITH_TIMEOUT(ShownWindows::titled(title).id != 0, qPrintable(title), ProgramUnderTest::eventTimeoutMs);
        // The windows are followed by id, so the checks are about these very windows and not
        // others with the same title.
        QMap<QString, quint32> ids;
        for (const QString &title : titles)
            ids.insert(title, ShownWindows::titled(title).id);
        // Gives the titles whose _NET_WM_STATE holds the skip-taskbar state: an empty list means
        // that none is hidden, and a list equal to titles that all three are.
        auto skipping = [&] {
            QStringList out;
            for (const QString &title : titles)
                if (ShownWindows::netWmState(ids.value(title)).contains(QStringLiteral("_NET_WM_STATE_SKIP_TASKBAR")))
                    out << title;
            return out;
        };
        QCOMPARE(skipping(), QStringList());
        // The word after "hideDockIcon=" in the settings file. It is empty when the file can't be
        // opened or lacks the key, which matches neither "true" nor "false" and keeps the caller
        // polling.
        auto stored = [this] {
            QFile file(home("config/Wrenhollow/Wrenhollow.conf"));
            if (!file.open(QIODevice::ReadOnly))
                return QString();
            const auto match = QRegularExpression(QStringLiteral("hideDockIcon=(\\w+)")).match(QString::fromUtf8(file.readAll()));
            return match.captured(1);
        };

        // The settings window opens with the keyboard on its first box, "Show in menu bar";
        // the next one is "Hide from the taskbar".
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(settingsTitle), ProgramUnderTest::eventTimeoutMs);
        // Tab moves from the first box to the second, and space ticks it.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Tab"), QStringLiteral("space")}));
        QTRY_COMPARE_WITH_TIMEOUT(stored(), QStringLiteral("true"), ProgramUnderTest::eventTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(skipping(), titles, ProgramUnderTest::eventTimeoutMs);

        // And back, at once too.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("space")}));
        // The focus is still on the same box, so space alone unticks it.
        QTRY_COMPARE_WITH_TIMEOUT(stored(), QStringLiteral("false"), ProgramUnderTest::eventTimeoutMs);
        QTRY_COMPARE_WITH_TIMEOUT(skipping(), QStringList(), ProgramUnderTest::eventTimeoutMs);

        // A window made before and closed since comes back as the preference now says.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("space")}));
        QTRY_COMPARE_WITH_TIMEOUT(stored(), QStringLiteral("true"), ProgramUnderTest::eventTimeoutMs);
        const quint32 about = ShownWindows::titled(QStringLiteral("About Wrenhollow")).id;
        // Closed as its title bar's close button does, through the window manager.
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("windowactivate"), QStringLiteral("--sync"), QString::number(about)}));
        // alt+F4 closes the active window, so About must have the keyboard first, or another
        // window would be closed.
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(QStringLiteral("About Wrenhollow")), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("alt+F4")}));
        QTRY_COMPARE_WITH_TIMEOUT(ShownWindows::titled(QStringLiteral("About Wrenhollow")).id, 0u, ProgramUnderTest::eventTimeoutMs);
        // Brings the settings window, still open, back to the keyboard. The next space reaches the
        // box because the focus within the window has stayed on it.
        QCOMPARE(m_program->runAgainWith({QStringLiteral("--settings")}), 0);
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(settingsTitle), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("space")}));
        // The preference changes back while About is closed, so About missed the change and has to
        // pick it up when it is shown again.
        QTRY_COMPARE_WITH_TIMEOUT(stored(), QStringLiteral("false"), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(tray.choose(QStringLiteral("About Wrenhollow")));
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::titled(QStringLiteral("About Wrenhollow")).id != 0, ProgramUnderTest::eventTimeoutMs);
        // The reopened window may have a new id, and skipping() would otherwise ask about the old
        // one.
        ids.insert(QStringLiteral("About Wrenhollow"), ShownWindows::titled(QStringLiteral("About Wrenhollow")).id);
        QTRY_COMPARE_WITH_TIMEOUT(skipping(), QStringList(), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(shotPath(QStringLiteral("taskbar-windows.png")));
    }
};

QTEST_MAIN(TestE2eWindows)
#include "tst_e2e_windows.moc"
