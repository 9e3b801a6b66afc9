#include "support/ProgramUnderTest.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"
#include "support/WaylandDesktop.h"

#include "l10n/L10n.h"
#include "launcher/look/LauncherFont.h"

#include <QDir>
#include <QFile>
#include <QFontMetricsF>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include <cmath>

Q_DECLARE_METATYPE(WaylandDesktop::Compositor)

// The running program in the Wayland sessions desktops start (GNOME's mutter, sway, weston),
// as an X11 client through XWayland, driven by real input through the compositor. There it
// sees neither the whole pointer nor the whole keyboard: a second start toggles the launcher,
// and the focus moving to another window dismisses it.
class TestE2eWaylandSession : public QObject
{
    Q_OBJECT

    static constexpr int kLists = 3;
    QByteArray m_display;
    QByteArray m_xauthority;

    static QString shotPath(const QString &name) { return QDir::temp().filePath("wrenhollow-e2e-wayland/" + name); }

    // The launcher's window on the session's X display: a mapped square titled "Wrenhollow".
    static ShownWindows::Window panel()
    {
        for (const ShownWindows::Window &w : ShownWindows::allTitled(QStringLiteral("Wrenhollow"))) {
            if (w.geometry.width() == w.geometry.height() && w.geometry.width() > 400)
                return w;
        }
        return {};
    }
    static bool panelHasKeyboard()
    {
        const quint32 id = panel().id;
        return id && ShownWindows::isWithin(ShownWindows::focusWindow(), id);
    }
    // The centre of list row i in the ring's centre.
    static QPoint row(const QRect &panel, int i)
    {
        const double text = std::max(QFontMetricsF(launcherFont(12)).height(),
                                     QFontMetricsF(launcherFont(12, QFont::DemiBold)).height());
        const double pitch = text + 2 * 4 + 7;
        return panel.center() + QPoint(0, int(std::lround((i - (kLists - 1) / 2.0) * pitch)));
    }

    static QJsonObject list(const QString &name, const QString &theme)
    {
        const QJsonArray link{QJsonObject{{"id", newID()},
                                          {"name", "site"}, {"appPath", "https://example.org/"}, {"bundleIdentifier", ""},
                                          {"isFolder", false}, {"isURL", true}, {"isSubList", false}}};
        return {{"id", newID()}, {"name", name}, {"theme", theme},
                {"items", link}, {"snapshot", QJsonArray{}}};
    }

    // A second start shows the launcher: it comes up, gets the keyboard and shows on screen.
    static void showByStart(ProgramUnderTest &program)
    {
        program.skipTrace();
        QCOMPARE(program.runAgain(), 0);
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.panel: shown")));
        QVERIFY(QTest::qWaitFor([] { return panel().id != 0; }, ProgramUnderTest::eventTimeoutMs));
        QVERIFY2(QTest::qWaitFor(&panelHasKeyboard, ProgramUnderTest::eventTimeoutMs), "the launcher has no keyboard");
        program.skipTrace();
    }
    static void expectHidden(ProgramUnderTest &program, const char *what)
    {
        QVERIFY2(program.waitForTrace(QStringLiteral("wrenhollow.panel: hidden")), what);
        QVERIFY(QTest::qWaitFor([] { return panel().id == 0; }, ProgramUnderTest::eventTimeoutMs));
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_display = qgetenv("DISPLAY");
        m_xauthority = qgetenv("XAUTHORITY");
        if (m_display.isEmpty())
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        QDir(shotPath(QString())).removeRecursively();
        QDir().mkpath(shotPath(QString()));
    }
    // The X tools the test looks with went to XWayland meanwhile.
    void cleanup()
    {
        qputenv("DISPLAY", m_display);
        qputenv("XAUTHORITY", m_xauthority);
    }

    void launcherInSession_data()
    {
        QTest::addColumn<WaylandDesktop::Compositor>("compositor");
        QTest::newRow("weston") << WaylandDesktop::Compositor::weston;
        QTest::newRow("sway") << WaylandDesktop::Compositor::sway;
        QTest::newRow("mutter") << WaylandDesktop::Compositor::mutter;
    }
    void launcherInSession()
    {
        QFETCH(WaylandDesktop::Compositor, compositor);
        if (const QString missing = WaylandDesktop::missing(compositor); !missing.isEmpty())
            QSKIP(qPrintable(missing));
        WaylandDesktop desktop(compositor);
        QVERIFY2(desktop.start(), qPrintable(desktop.error()));
        qputenv("DISPLAY", desktop.x11Display().toLocal8Bit());
        qputenv("XAUTHORITY", desktop.xauthority().toLocal8Bit());

        ProgramUnderTest program;
        QVERIFY(program.isValid());
        QVERIFY(ProgramUnderTest::writeFile(program.home("config/Wrenhollow/Wrenhollow.conf"),
                                            "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\n"
                                            "launcherSoundsEnabled=false\n"));
        QVERIFY(ProgramUnderTest::writeFile(
            program.home("data/Wrenhollow/lists.json"),
            QJsonDocument(QJsonArray{list("One", "blue"), list("Two", "purple"), list("Three", "green")}).toJson()));
        desktop.join(program);
        QVERIFY(program.start());
        const QString tag = QString::fromLatin1(QTest::currentDataTag());
        const QRect wholeScreen(0, 0, 1920, 1080);
        const QImage before = desktop.screen(wholeScreen);

        // Shown by a second start, it stays up with the keyboard, and shows on the screen.
        showByStart(program);
        if (QTest::currentTestFailed())
            return;
        const QRect shownAt = panel().geometry;
        QTest::qWait(2000); // the behaviour asked for: still up 2 s later
        QVERIFY2(!ProgramUnderTest::showHideSteps(program.traceSinceMark()).contains(QStringLiteral("hide")),
                 qPrintable(program.traceSinceMark().join(QLatin1Char('\n'))));
        QCOMPARE(panel().geometry, shownAt);
        QVERIFY(panelHasKeyboard());
        // The ring's centre, where the compositor put the window, is no longer the desktop.
        if (const QImage after = desktop.screen(wholeScreen); !after.isNull()) {
            after.save(shotPath(tag + "-shown.png"));
            const QRect centre(shownAt.center() - QPoint(40, 40), QSize(80, 80));
            QVERIFY2(after.copy(centre) != before.copy(centre), "the screen shows no launcher");
        }

        // Escape typed on the session's keyboard closes it.
        QVERIFY(desktop.key(QStringLiteral("Escape")));
        expectHidden(program, "Escape did not close the launcher");
        if (QTest::currentTestFailed())
            return;

        // A second start toggles it: open, then closed.
        showByStart(program);
        if (QTest::currentTestFailed())
            return;
        program.skipTrace();
        QCOMPARE(program.runAgain(), 0);
        expectHidden(program, "a second start did not close the launcher");
        if (QTest::currentTestFailed())
            return;

        // A click on another window closes it.
        QProcess other;
        other.setProcessEnvironment(desktop.x11Environment());
        // As wide as the screen: beside the launcher wherever the compositor puts that.
        other.start(QStringLiteral("xmessage"), {QStringLiteral("-geometry"), QStringLiteral("1880x200+10+400"),
                                                 QStringLiteral("another window")});
        QVERIFY(other.waitForStarted(5000));
        ShownWindows::Window message;
        QVERIFY(QTest::qWaitFor([&] { return (message = ShownWindows::titled(QStringLiteral("xmessage"))).id != 0; },
                                ProgramUnderTest::eventTimeoutMs));
        showByStart(program);
        if (QTest::currentTestFailed())
            return;
        // Where the window manager put it, in its frame, by now.
        message = ShownWindows::titled(QStringLiteral("xmessage"));
        const QRect launcher = panel().geometry;
        const int y = message.geometry.center().y();
        const QPoint left((message.geometry.left() + launcher.left()) / 2, y);
        const QPoint right((launcher.right() + message.geometry.right()) / 2, y);
        const QPoint elsewhere = launcher.left() - message.geometry.left() > message.geometry.right() - launcher.right() ? left : right;
        QVERIFY2(!launcher.contains(elsewhere) && message.geometry.contains(elsewhere), "the other window lies under the launcher");
        QVERIFY(desktop.click(elsewhere));
        expectHidden(program, "a click on another window did not close the launcher");
        if (QTest::currentTestFailed())
            return;
        other.kill();
        other.waitForFinished();

        // A start the desktop gave a startup id hands it on: the launcher's window carries it
        // for the window manager as it shows.
        const QString startupId = QStringLiteral("wh-e2e-%1-start").arg(tag);
        program.setEnvironmentVariable(QStringLiteral("DESKTOP_STARTUP_ID"), startupId);
        showByStart(program);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(ProgramUnderTest::run(QStringLiteral("xprop"), {QStringLiteral("-id"), QString::number(panel().id),
                                                                QStringLiteral("_NET_STARTUP_ID")})
                    .contains(QLatin1Char('"') + startupId + QLatin1Char('"')));

        // A naming alert opened from it takes what is typed.
        QVERIFY(desktop.click(row(panel().geometry, 1), 3));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.windows: shown menu")));
        QVERIFY(desktop.key(QStringLiteral("Down")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QVERIFY(program.waitForTrace(QStringLiteral("wrenhollow.windows: shown ") + L::renameList()));
        QVERIFY2(QTest::qWaitFor([] { return ShownWindows::hasKeyboard(L::renameList()); }, ProgramUnderTest::eventTimeoutMs),
                 "the alert has no keyboard");
        if (const QImage alert = desktop.screen(QRect(0, 0, 1920, 1080)); !alert.isNull())
            alert.save(shotPath(tag + "-alert.png"));
        QVERIFY(desktop.key(QStringLiteral("ctrl+a")));
        QVERIFY(desktop.type(QStringLiteral("Errands")));
        QVERIFY(desktop.key(QStringLiteral("Return")));
        QTRY_COMPARE_WITH_TIMEOUT(
            [&] {
                QFile f(program.home("data/Wrenhollow/lists.json"));
                return f.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(f.readAll()).array().at(1).toObject().value("name").toString()
                                                   : QString();
            }(),
            QStringLiteral("Errands"), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(program.isRunning());
    }
};

QTEST_MAIN(TestE2eWaylandSession)
#include "tst_e2e_wayland_session.moc"
