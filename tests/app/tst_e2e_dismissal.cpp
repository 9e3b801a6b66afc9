#include "support/DesktopRig.h"
#include "support/MirroredSettings.h"
#include "support/ProgramUnderTest.h"
#include "support/ScreenReadback.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"

#include "l10n/L10n.h"
#include "launcher/look/LauncherFont.h"
#include "launcher/ring/LauncherGeometry.h"
#include "platform/x11/XcbRoundTrip.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>

#include <xcb/xcb.h>

#include <cmath>

namespace {

enum class State {
    Plain,
    GroupOpen,
    ManageOpen,
    ColourPopover,
    ListColourPopover,
    SettingsFromLauncher,
    AlertOpen,
    // The Shortcut drop-down open in the settings window, opened from the launcher or by a
    // second start.
    DropDownFromLauncher,
    DropDownBySecondStart,
};
enum class Trigger { Escape, OutsideClick, BackgroundClick, GlobalEscape };
// What a trigger must do: hide the launcher, step back out of the group or the manage panel
// and keep the launcher, or leave everything as it was.
enum class Outcome { Hides, LeavesGroup, ClosesManage, Stays };

const QString settingsTitle = QStringLiteral("Wrenhollow — Settings");

// Another program: a window of its own, away from the launcher, that can take the keyboard.
class OtherProgram
{
public:
    OtherProgram() : m_c(xcb_connect(nullptr, nullptr))
    {
        xcb_screen_t *screen = xcb_setup_roots_iterator(xcb_get_setup(m_c)).data;
        m_window = xcb_generate_id(m_c);
        const uint32_t values[] = {screen->white_pixel, 1};
        const QRect r = geometry();
        xcb_create_window(m_c, XCB_COPY_FROM_PARENT, m_window, screen->root, r.x(), r.y(), r.width(), r.height(), 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, XCB_CW_BACK_PIXEL | XCB_CW_OVERRIDE_REDIRECT,
                          values);
        xcb_map_window(m_c, m_window);
        xcbRoundTrip(m_c);
    }
    ~OtherProgram() { xcb_disconnect(m_c); }

    static QRect geometry() { return {20, 20, 300, 300}; }
    QPoint inside() const { return geometry().center(); }
    void takeKeyboard()
    {
        xcb_set_input_focus(m_c, XCB_INPUT_FOCUS_POINTER_ROOT, m_window, XCB_CURRENT_TIME);
        xcbRoundTrip(m_c);
    }

private:
    xcb_connection_t *m_c;
    xcb_window_t m_window;
};

} // namespace

// Escape, clicks outside and clicks on the ring's empty background in the running program,
// in every state that changes what they do. Seen from outside: whether the launcher is mapped
// and, read back from the screen, whether its ring shows the list or the open group.
class TestE2eDismissal : public QObject
{
    Q_OBJECT

    std::unique_ptr<DesktopRig> rig;
    std::unique_ptr<ScreenReadback::PaintedDesktop> desktop;
    std::unique_ptr<OtherProgram> other;
    std::unique_ptr<ProgramUnderTest> program;
    static constexpr int kItems = 4; // the Pictures folder, b.txt, c.txt, the group

    QString home(const QString &rel) const { return program->home(rel); }
    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }

    QJsonObject fileItem(const QString &path, bool folder = false) const
    {
        return {{"id", newID()}, {"name", QFileInfo(path).fileName()}, {"appPath", path}, {"bundleIdentifier", ""},
                {"isFolder", folder}, {"isURL", false}, {"isSubList", false}};
    }

    static QPoint centre() { return ProgramUnderTest::visiblePanel().center(); }
    // Slot i of the ring (radius 178 at scale 1), in screen coordinates.
    static QPoint slot(int i)
    {
        const double a = -M_PI + i * 2 * M_PI / kItems;
        return centre() + QPoint(int(std::lround(178 * std::cos(a))), int(std::lround(178 * std::sin(a))));
    }
    // On the ring between c.txt and the group: no tile there, in the list or in the group.
    static QPoint background() { return centre() + QPoint(126, 126); }
    static QPoint gear()
    {
        const QRect screen = ProgramUnderTest::screenGeometry();
        const double maxRadius = std::min(std::max(screen.height() / 2.0 - (26 + 87 / 2.0) - 8, 178.0), 434.0);
        const LauncherGeometry g(kItems, 1, false, 1.0, maxRadius);
        return centre() - QPoint(int(std::lround(0.31 * g.holeDiameter() + 20)), 0);
    }
    // The switcher's first row (the shown list), of its two, in the ring's centre.
    static QPoint firstListRow()
    {
        const double text = std::max(QFontMetricsF(launcherFont(12)).height(),
                                     QFontMetricsF(launcherFont(12, QFont::DemiBold)).height());
        const double pitch = text + 2 * 4 + 7;
        return centre() - QPoint(0, int(std::lround(pitch / 2)));
    }
    static QPoint manageButton()
    {
        const QPoint g = gear();
        return centre() + (centre() - g);
    }
    // Where b.txt sits in the list; in the open group (one member, at the left) the ring's
    // empty band.
    static QRect bTile() { return QRect(slot(1) - QPoint(30, 30), QSize(60, 60)); }

    // The small override-redirect window of ours beside the panel: a menu or the colour popover.
    static QRect popup()
    {
        for (const QRect &r : ProgramUnderTest::overrideWindows())
            if (r.width() < 600 && r.width() > 50 && r != OtherProgram::geometry())
                return r;
        return {};
    }

    // How far apart two pictures of the same region are: the mean difference per channel.
    static double difference(const QImage &a, const QImage &b)
    {
        if (a.size() != b.size() || a.isNull())
            return 255;
        const QImage x = a.convertToFormat(QImage::Format_RGB32), y = b.convertToFormat(QImage::Format_RGB32);
        double sum = 0;
        for (int row = 0; row < x.height(); ++row)
            for (int col = 0; col < x.width(); ++col) {
                const QRgb p = x.pixel(col, row), q = y.pixel(col, row);
                sum += std::abs(qRed(p) - qRed(q)) + std::abs(qGreen(p) - qGreen(q)) + std::abs(qBlue(p) - qBlue(q));
            }
        return sum / (3.0 * x.width() * x.height());
    }

    QImage listLook, groupLook;
    // Whether the screen shows the ring with the list (not the group) where b.txt is.
    bool showsList() const
    {
        const QImage now = ScreenReadback::grab(bTile());
        return difference(now, listLook) < 8 && difference(now, groupLook) > 8;
    }
    bool showsGroup() const
    {
        const QImage now = ScreenReadback::grab(bTile());
        return difference(now, groupLook) < 8 && difference(now, listLook) > 8;
    }

    void openGroup()
    {
        moveTo(slot(3));
        xdo({"click", "1"});
        moveTo(background());
        QTRY_VERIFY_WITH_TIMEOUT(showsGroup(), ProgramUnderTest::eventTimeoutMs);
    }

    // Where a part of the settings window is on screen: found in a copy of the window made
    // here, placed where the program's own window is.
    static QPoint settingsPart(const char *name)
    {
        const ShownWindows::Window on = ShownWindows::titled(settingsTitle);
        return on.id ? settingsPartOnScreen(on.geometry, name) : QPoint();
    }

    void openShortcutDropDown()
    {
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(settingsTitle), ProgramUnderTest::eventTimeoutMs);
        const QPoint at = settingsPart("shortcutPicker");
        QVERIFY(!at.isNull());
        program->skipTrace();
        QVERIFY(ProgramUnderTest::click(at));
        QVERIFY(program->waitForTrace("wrenhollow.windows: shown popover"));
        QTRY_VERIFY_WITH_TIMEOUT(!popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
    }

    void enter(State state)
    {
        switch (state) {
        case State::Plain:
            break;
        case State::GroupOpen:
            openGroup();
            break;
        case State::ManageOpen:
            QVERIFY(ProgramUnderTest::click(manageButton()));
            QVERIFY(program->waitForTrace("wrenhollow.manage: shown"));
            break;
        case State::ColourPopover:
            moveTo(slot(0));
            xdo({"click", "3"});
            QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
            // Open, Move to (the group), Folder color…, Remove from launcher: the third entry.
            key("Down");
            key("Down");
            key("Down");
            key("Return");
            QTRY_VERIFY_WITH_TIMEOUT(popup().width() == 218, ProgramUnderTest::eventTimeoutMs);
            break;
        case State::ListColourPopover: {
            moveTo(firstListRow());
            xdo({"click", "3"});
            QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
            QRect menu;
            QTRY_VERIFY_WITH_TIMEOUT(!(menu = popup()).isEmpty(), ProgramUnderTest::eventTimeoutMs);
            // Rename…, Color…
            key("Down");
            key("Down");
            key("Return");
            QTRY_VERIFY_WITH_TIMEOUT(!popup().isEmpty() && popup() != menu, ProgramUnderTest::eventTimeoutMs);
            break;
        }
        case State::DropDownFromLauncher:
            enter(State::SettingsFromLauncher);
            if (!QTest::currentTestFailed())
                openShortcutDropDown();
            break;
        case State::DropDownBySecondStart:
            program->skipTrace();
            QCOMPARE(program->runAgainWith({"--settings"}), 0);
            QVERIFY(program->waitForTrace("wrenhollow.windows: shown " + settingsTitle));
            openShortcutDropDown();
            break;
        case State::SettingsFromLauncher: {
            QVERIFY(ProgramUnderTest::click(gear()));
            QVERIFY(program->waitForTrace("wrenhollow.windows: shown " + settingsTitle));
            ShownWindows::Window settings;
            QTRY_VERIFY_WITH_TIMEOUT((settings = ShownWindows::titled(settingsTitle)).id != 0,
                                     ProgramUnderTest::eventTimeoutMs);
            // Off the ring, so that the ring's background can be clicked.
            xdo({"windowmove", QString::number(settings.id), "1450", "100"});
            QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::titled(settingsTitle).geometry.left() >= 1450,
                                     ProgramUnderTest::eventTimeoutMs);
            QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(settingsTitle), ProgramUnderTest::eventTimeoutMs);
            break;
        }
        case State::AlertOpen:
            moveTo(slot(3));
            xdo({"click", "3"});
            QVERIFY(program->waitForTrace("wrenhollow.windows: shown menu"));
            key("Down");
            key("Down");
            key("Return"); // Rename…
            QVERIFY(program->waitForTrace("wrenhollow.windows: shown Rename group"));
            QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard("Rename group"), ProgramUnderTest::eventTimeoutMs);
            break;
        }
    }

    void pull(Trigger trigger)
    {
        switch (trigger) {
        case Trigger::Escape:
            key("Escape");
            break;
        case Trigger::OutsideClick:
            QVERIFY(ProgramUnderTest::click(other->inside()));
            break;
        case Trigger::BackgroundClick:
            QVERIFY(ProgramUnderTest::click(background()));
            break;
        case Trigger::GlobalEscape:
            other->takeKeyboard();
            key("Escape");
            break;
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (const char *why = DesktopRig::whyNoDesktop())
            QSKIP(why);
        desktop = std::make_unique<ScreenReadback::PaintedDesktop>();
        rig = std::make_unique<DesktopRig>();
        QVERIFY(rig->startWindowManager());
        other = std::make_unique<OtherProgram>();
    }

    void init()
    {
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        write(home("config/Wrenhollow/Wrenhollow.conf"), ProgramUnderTest::quietSettings);
        QDir().mkpath(home("Pictures"));
        QJsonArray items{fileItem(home("Pictures"), true)};
        for (const char *name : {"b.txt", "c.txt", "inner.txt"})
            write(home(QString::fromLatin1(name)), "text\n");
        items.append(fileItem(home("b.txt")));
        items.append(fileItem(home("c.txt")));
        QJsonObject group = fileItem(QString());
        group["name"] = "G";
        group["isSubList"] = true;
        group["subItems"] = QJsonArray{fileItem(home("inner.txt"))};
        items.append(group);
        // A second list, so that the centre shows the list switcher.
        const QJsonArray lists{QJsonObject{{"id", newID()}, {"name", "Test"}, {"theme", "blue"}, {"items", items},
                                           {"snapshot", QJsonArray{}}},
                               QJsonObject{{"id", newID()}, {"name", "Other"}, {"theme", "green"},
                                           {"items", QJsonArray{}}, {"snapshot", QJsonArray{}}}};
        write(home("data/Wrenhollow/lists.json"), QJsonDocument(lists).toJson());
        QVERIFY(program->start());
        QVERIFY(program->showLauncher());

        // What the ring shows where b.txt is, with the list and with the group open.
        moveTo(background());
        listLook = ScreenReadback::grab(bTile());
        moveTo(slot(3));
        xdo({"click", "1"});
        moveTo(background());
        QVERIFY(QTest::qWaitFor([&] { return difference(ScreenReadback::grab(bTile()), listLook) > 8; },
                                ProgramUnderTest::eventTimeoutMs));
        // Still while the group's tiles move in: take the picture once two in a row agree.
        QImage last;
        QVERIFY(QTest::qWaitFor([&] {
            const QImage now = ScreenReadback::grab(bTile());
            const bool settled = difference(now, last) < 1;
            last = now;
            return settled;
        }, ProgramUnderTest::eventTimeoutMs));
        groupLook = last;
        QVERIFY(ProgramUnderTest::click(background()));
        QTRY_VERIFY_WITH_TIMEOUT(showsList(), ProgramUnderTest::eventTimeoutMs);
    }

    void cleanup()
    {
        ProgramUnderTest::xdotool({"mouseup", "1"});
        program.reset();
    }

    void cleanupTestCase()
    {
        other.reset();
        rig.reset();
        desktop.reset();
    }

    void triggers_data()
    {
        QTest::addColumn<State>("state");
        QTest::addColumn<Trigger>("trigger");
        QTest::addColumn<Outcome>("outcome");
        // The trace line that says the program has dealt with the trigger when nothing is
        // to be seen; empty where it has none.
        QTest::addColumn<QString>("handled");

        const QString keptByEscape = QStringLiteral("wrenhollow.panel: kept open (escape)");
        const QString keptByClick = QStringLiteral("wrenhollow.panel: kept open (outside click)");

        QTest::newRow("plain, Escape") << State::Plain << Trigger::Escape << Outcome::Hides << QString();
        QTest::newRow("plain, outside click") << State::Plain << Trigger::OutsideClick << Outcome::Hides << QString();
        QTest::newRow("plain, background click") << State::Plain << Trigger::BackgroundClick << Outcome::Hides << QString();
        QTest::newRow("plain, global Escape") << State::Plain << Trigger::GlobalEscape << Outcome::Hides << QString();

        QTest::newRow("group, Escape") << State::GroupOpen << Trigger::Escape << Outcome::LeavesGroup << QString();
        QTest::newRow("group, outside click") << State::GroupOpen << Trigger::OutsideClick << Outcome::Hides << QString();
        QTest::newRow("group, background click") << State::GroupOpen << Trigger::BackgroundClick << Outcome::LeavesGroup << QString();
        QTest::newRow("group, global Escape") << State::GroupOpen << Trigger::GlobalEscape << Outcome::LeavesGroup << QString();

        QTest::newRow("manage, Escape") << State::ManageOpen << Trigger::Escape << Outcome::Stays << keptByEscape;
        QTest::newRow("manage, outside click") << State::ManageOpen << Trigger::OutsideClick << Outcome::Stays << keptByClick;
        QTest::newRow("manage, background click") << State::ManageOpen << Trigger::BackgroundClick << Outcome::ClosesManage << QString();
        QTest::newRow("manage, global Escape") << State::ManageOpen << Trigger::GlobalEscape << Outcome::Stays << keptByEscape;

        QTest::newRow("popover, Escape") << State::ColourPopover << Trigger::Escape << Outcome::Stays << QString();
        QTest::newRow("popover, outside click") << State::ColourPopover << Trigger::OutsideClick << Outcome::Stays << keptByClick;
        QTest::newRow("popover, background click") << State::ColourPopover << Trigger::BackgroundClick << Outcome::Stays << QString();
        QTest::newRow("list popover, Escape") << State::ListColourPopover << Trigger::Escape << Outcome::Stays << QString();
        QTest::newRow("list popover, outside click") << State::ListColourPopover << Trigger::OutsideClick << Outcome::Stays
                                                     << keptByClick;
        QTest::newRow("list popover, background click") << State::ListColourPopover << Trigger::BackgroundClick
                                                        << Outcome::Stays << QString();
        // No global Escape: a popover holds the keyboard, so no other program gets a key
        // while it is open, and one given the focus by force closes it.

        QTest::newRow("settings, Escape") << State::SettingsFromLauncher << Trigger::Escape << Outcome::Stays << keptByEscape;
        QTest::newRow("settings, outside click") << State::SettingsFromLauncher << Trigger::OutsideClick << Outcome::Stays << keptByClick;
        QTest::newRow("settings, background click") << State::SettingsFromLauncher << Trigger::BackgroundClick << Outcome::Hides << QString();
        QTest::newRow("settings, global Escape") << State::SettingsFromLauncher << Trigger::GlobalEscape << Outcome::Stays << keptByEscape;

        // The drop-down takes the Escape for itself and closes; the launcher never sees it.
        QTest::newRow("settings drop-down, Escape") << State::DropDownFromLauncher << Trigger::Escape << Outcome::Stays
                                                    << QString();
        QTest::newRow("drop-down of a second start's settings, Escape")
            << State::DropDownBySecondStart << Trigger::Escape << Outcome::Stays << QString();

        // An alert holds no suspension: it takes Escape for itself (Cancel), blocks clicks on
        // the ring, and goes with the launcher.
        QTest::newRow("alert, Escape") << State::AlertOpen << Trigger::Escape << Outcome::Stays << QString();
        QTest::newRow("alert, outside click") << State::AlertOpen << Trigger::OutsideClick << Outcome::Hides << QString();
        QTest::newRow("alert, background click") << State::AlertOpen << Trigger::BackgroundClick << Outcome::Stays << QString();
        QTest::newRow("alert, global Escape") << State::AlertOpen << Trigger::GlobalEscape << Outcome::Hides << QString();
    }

    void triggers()
    {
        QFETCH(State, state);
        QFETCH(Trigger, trigger);
        QFETCH(Outcome, outcome);
        QFETCH(QString, handled);

        enter(state);
        if (QTest::currentTestFailed())
            return;
        program->skipTrace();
        pull(trigger);
        if (QTest::currentTestFailed())
            return;

        switch (outcome) {
        case Outcome::Hides:
            QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
            QVERIFY(!panelShown());
            return;
        case Outcome::LeavesGroup:
            moveTo(background());
            QTRY_VERIFY_WITH_TIMEOUT(showsList() || !panelShown(), ProgramUnderTest::eventTimeoutMs);
            QVERIFY2(panelShown(), "the launcher hid instead of leaving the group");
            break;
        case Outcome::ClosesManage:
            QVERIFY(program->waitForTrace("wrenhollow.manage: hidden"));
            break;
        case Outcome::Stays:
            if (state == State::DropDownFromLauncher || state == State::DropDownBySecondStart) {
                QTRY_VERIFY_WITH_TIMEOUT(popup().isEmpty(), ProgramUnderTest::eventTimeoutMs);
                // Nothing to wait for when nothing happens: a while for a wrong hide to show.
                QTest::qWait(600);
                // Not even considered: the Escape was the drop-down's alone.
                QVERIFY(!program->traceSinceMark().contains("wrenhollow.panel: kept open (escape)"));
                QVERIFY2(ShownWindows::titled(settingsTitle).id != 0, "the settings window closed too");
            } else if (!handled.isEmpty()) {
                QVERIFY(program->waitForTrace(handled));
            } else {
                // Nothing to wait for when nothing happens: a while for a wrong hide to show.
                QTest::qWait(600);
            }
            break;
        }
        QCOMPARE(ProgramUnderTest::showHideSteps(program->traceSinceMark()), QStringList());
        QVERIFY(panelShown());
        if (state == State::Plain || state == State::GroupOpen || state == State::ManageOpen) {
            moveTo(background());
            QVERIFY2(showsList(), "the ring does not show the list");
        }
    }
};

QTEST_MAIN(TestE2eDismissal)
#include "tst_e2e_dismissal.moc"
