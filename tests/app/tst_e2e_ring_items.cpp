#include "support/ProgramUnderTest.h"
#include "support/ScreenSteps.h"
#include "support/ShownWindows.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <cmath>

// The ring in the running program: clicks open files through the desktop's default handler
// (a fixture that records what it was given), drags reorder the lists file, merge items into
// a named group and drop items into groups.
class TestE2eRingItems : public QObject
{
    Q_OBJECT

    std::unique_ptr<ProgramUnderTest> program;
    QString log;
    QStringList ids; // a.txt, b.txt, c.txt, the group

    QString home(const QString &rel) const { return program->home(rel); }

    void write(const QString &path, const QByteArray &bytes) { QVERIFY(ProgramUnderTest::writeFile(path, bytes)); }

    static QJsonObject fileItem(const QString &id, const QString &path)
    {
        return {{"id", id}, {"name", QFileInfo(path).fileName()}, {"appPath", path}, {"bundleIdentifier", ""},
                {"isFolder", false}, {"isURL", false}, {"isSubList", false}};
    }

    QJsonArray storedItems() const
    {
        QFile f(program->homePath() + "/data/Wrenhollow/lists.json");
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QJsonDocument::fromJson(f.readAll()).array().at(0).toObject().value("items").toArray();
    }
    QStringList storedIds() const
    {
        QStringList out;
        for (const QJsonValue &v : storedItems())
            out << v.toObject().value("id").toString();
        return out;
    }

    // Slot i of n on the ring (radius 178 at scale 1, one list), in screen coordinates.
    QPoint slot(int i, int n, double factor = 1.0) const
    {
        const QRect panel = ProgramUnderTest::visiblePanel();
        const double a = -M_PI + i * 2 * M_PI / n;
        return panel.center() + QPoint(int(std::lround(178 * factor * std::cos(a))),
                                       int(std::lround(178 * factor * std::sin(a))));
    }

    static void mouse(const QStringList &args) { QVERIFY(ProgramUnderTest::xdotool(args)); }
    static void moveTo(QPoint p)
    {
        ProgramUnderTest::xdotool({"mousemove", QString::number(p.x()), QString::number(p.y())});
    }
    // The drag's trace line that names an item, e.g. "merge candidate <id>".
    static QString dragLine(const QString &what, const QString &id = {})
    {
        return QStringLiteral("wrenhollow.drag: ") + what + (id.isEmpty() ? QString() : QLatin1Char(' ') + id);
    }
    // Presses on `from` and moves to `to` in small steps, as a hand does, at whatever pace the
    // machine allows; the drag has begun once the program says so.
    void dragTo(QPoint from, QPoint to)
    {
        moveTo(from);
        mouse({"mousedown", "1"});
        // The drag begins at the first movement past its threshold, a few pixels on.
        const QPointF way = to - from;
        moveTo(from + (way / std::hypot(way.x(), way.y()) * 7).toPoint());
        QVERIFY(program->waitForTrace(dragLine("started", ids[0])));
        for (int k = 1; k <= 12; ++k)
            moveTo(from + (to - from) * k / 12);
    }
    // Keeps the pointer on `p` with a tremor of a pixel, far inside the pause's tolerance,
    // until the program traces `line`: the drag judges its pause and its reorder hold only
    // when the pointer moves.
    void trembleUntil(QPoint p, const QString &line)
    {
        QDeadlineTimer deadline(ProgramUnderTest::eventTimeoutMs);
        for (int k = 0; !deadline.hasExpired(); ++k) {
            moveTo(p + QPoint(k % 2, 0));
            if (program->waitForTrace(line, 50))
                return;
        }
        QFAIL(qPrintable(QStringLiteral("no \"%1\" in %2").arg(line, program->traceSinceMark().join(" | "))));
    }

private Q_SLOTS:
    void init()
    {
        program = std::make_unique<ProgramUnderTest>();
        QVERIFY(program->isValid());
        log = home("opened.log");
        // The default handler for text files: a script that records the file it is given.
        const QString recorder = home("recorder.sh");
        write(recorder, QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$1\" >> '%1'\n").arg(log).toUtf8());
        QFile::setPermissions(recorder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        write(home("data/applications/whrecorder.desktop"),
              QStringLiteral("[Desktop Entry]\nType=Application\nName=Recorder\nExec=%1 %f\nMimeType=text/plain;\n")
                  .arg(recorder).toUtf8());
        write(home("config/mimeapps.list"), "[Default Applications]\ntext/plain=whrecorder.desktop\n");
        write(home("config/Wrenhollow/Wrenhollow.conf"),
              "[General]\nlanguageStepShown=true\nappLanguage=en\nlauncherScale=1\n");

        ids.clear();
        QJsonArray items;
        for (const char *name : {"a.txt", "b.txt", "c.txt"}) {
            const QString path = home(QString::fromLatin1(name));
            write(path, "text\n");
            ids << newID();
            items.append(fileItem(ids.last(), path));
        }
        write(home("inner.txt"), "text\n");
        ids << newID();
        QJsonObject group{{"id", ids.last()}, {"name", "G"}, {"appPath", ""}, {"bundleIdentifier", ""},
                          {"isFolder", false}, {"isURL", false}, {"isSubList", true},
                          {"subItems", QJsonArray{fileItem(newID(),
                                                           home("inner.txt"))}}};
        items.append(group);
        const QJsonArray lists{QJsonObject{{"id", newID()},
                                           {"name", "Test"}, {"theme", "blue"}, {"items", items},
                                           {"snapshot", QJsonArray{}}}};
        write(home("data/Wrenhollow/lists.json"), QJsonDocument(lists).toJson());

        QVERIFY(program->start());
        QVERIFY(program->showLauncher());
    }
    void cleanup()
    {
        ProgramUnderTest::xdotool({"mouseup", "1"});
        program.reset();
    }

    void clickOpensFileAndHides()
    {
        const QPoint c = slot(1, 4); // b.txt, above the centre
        moveTo(c);
        mouse({"click", "1"});
        QVERIFY(program->waitForTrace("wrenhollow.panel: hidden"));
        QVERIFY(ProgramUnderTest::visiblePanel().isEmpty());
        auto opened = [this] {
            QFile f(log);
            return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()).trimmed() : QString();
        };
        QTRY_COMPARE_WITH_TIMEOUT(opened(), home("b.txt"), ProgramUnderTest::eventTimeoutMs);
    }

    void clickOpensGroup()
    {
        moveTo(slot(3, 4));
        mouse({"click", "1"});
        // Nothing to wait for when nothing happens: a while for a wrong hide to show.
        QTest::qWait(600);
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
        // Inside the group (one member, at the left) nothing lies where b.txt was: a click
        // there is on the background and closes the group, so the panel stays. Had the
        // group not opened, it would have launched b.txt and hidden the panel.
        moveTo(slot(1, 4));
        mouse({"click", "1"});
        // Nothing to wait for when nothing happens: a while for a wrong hide to show.
        QTest::qWait(800);
        QCOMPARE(ProgramUnderTest::showHideSteps(program->traceSinceMark()), QStringList());
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
    }

    void dragReorders()
    {
        const QPoint target = slot(2, 4, 1.6); // beyond c.txt, clear of merging
        dragTo(slot(0, 4), target);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(program->waitForTrace(dragLine("order proposed")));
        // The new order shows once it has been proposed unchanged for a while.
        trembleUntil(target, dragLine("order shown"));
        if (QTest::currentTestFailed())
            return;
        mouse({"mouseup", "1"});
        QVERIFY(program->waitForTrace(dragLine("released to keep the order")));
        QTRY_COMPARE_WITH_TIMEOUT(storedIds(), (QStringList{ids[1], ids[2], ids[0], ids[3]}),
                                  ProgramUnderTest::eventTimeoutMs);
    }

    void holdMergesIntoNamedGroup()
    {
        const QPoint onB = slot(1, 4) + QPoint(3, 0);
        // At a hand's pace up to just short of half-way between a.txt and b.txt, where the
        // order a release would keep is still the stored one...
        const double shortOfHalfWay = -M_PI + M_PI / 4 - 0.15;
        const QPoint approach = ProgramUnderTest::visiblePanel().center()
                                + QPoint(int(std::lround(178 * std::cos(shortOfHalfWay))),
                                         int(std::lround(178 * std::sin(shortOfHalfWay))));
        dragTo(slot(0, 4), approach);
        if (QTest::currentTestFailed())
            return;
        // ...then onto b.txt in one quick movement. Crossing that half at a slow machine's
        // pace would hold the new order long enough to show it (b.txt making room) before
        // the icon ever rests on b.txt.
        moveTo(onB);
        QVERIFY(program->waitForTrace(dragLine("order proposed")));
        // Resting on b.txt makes it the partner, and holding on arms the merge.
        trembleUntil(onB, dragLine("merge candidate", ids[1]));
        if (QTest::currentTestFailed())
            return;
        QVERIFY(program->waitForTrace(dragLine("merge target armed", ids[1])));
        // Held on for longer, with the hand's tremor, the merge stays armed.
        for (QDeadlineTimer longer(1200); !longer.hasExpired();)
            moveTo(onB + QPoint(int(longer.remainingTime() / 100 % 2), 0));
        mouse({"mouseup", "1"});
        const QStringList held = program->traceUntil(dragLine("released to merge with", ids[1]));
        QCOMPARE(held.filter("wrenhollow.drag:").size(), 1); // nothing changed before the release
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), 3, ProgramUnderTest::eventTimeoutMs);
        auto merged = [this] {
            for (const QJsonValue &v : storedItems())
                if (v.toObject().value("isSubList").toBool() && v.toObject().value("id").toString() != ids[3])
                    return v.toObject();
            return QJsonObject();
        };
        QCOMPARE(merged().value("subItems").toArray().size(), 2);
        // The naming alert comes up pre-filled and focused: type a name and confirm.
        QTRY_VERIFY_WITH_TIMEOUT(ShownWindows::hasKeyboard(QStringLiteral("Name the new group")), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(ProgramUnderTest::xdotool({"key", "ctrl+a"}));
        QVERIFY(ProgramUnderTest::xdotool({"type", "Pair"}));
        QVERIFY(ProgramUnderTest::xdotool({"key", "Return"}));
        QTRY_COMPARE_WITH_TIMEOUT(merged().value("name").toString(), QStringLiteral("Pair"),
                                  ProgramUnderTest::eventTimeoutMs);
    }

    void dropIntoGroup()
    {
        const QPoint onGroup = slot(3, 4) + QPoint(0, 3);
        dragTo(slot(0, 4), onGroup);
        if (QTest::currentTestFailed())
            return;
        QVERIFY(program->waitForTrace(dragLine("group target", ids[3])));
        mouse({"mouseup", "1"});
        QVERIFY(program->waitForTrace(dragLine("released into group", ids[3])));
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), 3, ProgramUnderTest::eventTimeoutMs);
        const QJsonObject group = storedItems().at(2).toObject();
        QCOMPARE(group.value("id").toString(), ids[3]);
        QCOMPARE(group.value("subItems").toArray().size(), 2);
    }
};

QTEST_MAIN(TestE2eRingItems)
#include "tst_e2e_ring_items.moc"
