#include "support/ProgramUnderTest.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTest>
#include <QUuid>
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
    // Presses on `from` and moves to `to` in small steps, as a hand does.
    static void dragTo(QPoint from, QPoint to)
    {
        moveTo(from);
        QTest::qWait(100);
        ProgramUnderTest::xdotool({"mousedown", "1"});
        // The drag begins at the first movement past its threshold, a few pixels on.
        const QPointF way = to - from;
        moveTo(from + (way / std::hypot(way.x(), way.y()) * 7).toPoint());
        QTest::qWait(15);
        for (int k = 1; k <= 12; ++k) {
            moveTo(from + (to - from) * k / 12);
            QTest::qWait(15);
        }
    }

    void openPanel()
    {
        QCOMPARE(program->runAgain(), 0);
        QTRY_VERIFY_WITH_TIMEOUT(!ProgramUnderTest::visiblePanel().isEmpty(), 5000);
        QTest::qWait(700); // the fade and the appear scaling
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
            ids << QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            items.append(fileItem(ids.last(), path));
        }
        write(home("inner.txt"), "text\n");
        ids << QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
        QJsonObject group{{"id", ids.last()}, {"name", "G"}, {"appPath", ""}, {"bundleIdentifier", ""},
                          {"isFolder", false}, {"isURL", false}, {"isSubList", true},
                          {"subItems", QJsonArray{fileItem(QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper(),
                                                           home("inner.txt"))}}};
        items.append(group);
        const QJsonArray lists{QJsonObject{{"id", QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()},
                                           {"name", "Test"}, {"theme", "blue"}, {"items", items},
                                           {"snapshot", QJsonArray{}}}};
        write(home("data/Wrenhollow/lists.json"), QJsonDocument(lists).toJson());

        QVERIFY(program->start());
        QTest::qWait(800);
        openPanel();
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
        QTest::qWait(100);
        mouse({"click", "1"});
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visiblePanel().isEmpty(), 3000);
        QTest::qWait(1500);
        QVERIFY(QFile::exists(log));
        QFile f(log);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(QString::fromUtf8(f.readAll()).trimmed(), home("b.txt"));
    }

    void clickOpensGroup()
    {
        moveTo(slot(3, 4));
        QTest::qWait(100);
        mouse({"click", "1"});
        QTest::qWait(600);
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
        // Inside the group (one member, at the left) nothing lies where b.txt was: a click
        // there is on the background and closes the group, so the panel stays. Had the
        // group not opened, it would have launched b.txt and hidden the panel.
        moveTo(slot(1, 4));
        QTest::qWait(100);
        mouse({"click", "1"});
        QTest::qWait(800);
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
    }

    void dragReorders()
    {
        const QPoint target = slot(2, 4, 1.6); // beyond c.txt, clear of merging
        dragTo(slot(0, 4), target);
        QTest::qWait(300);
        moveTo(target + QPoint(0, 2));
        QTest::qWait(100);
        mouse({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(storedIds(), (QStringList{ids[1], ids[2], ids[0], ids[3]}), 3000);
    }

    void holdMergesIntoNamedGroup()
    {
        const QPoint onB = slot(1, 4) + QPoint(3, 0);
        dragTo(slot(0, 4), onB);
        QTest::qWait(150);
        moveTo(onB + QPoint(1, 0));
        QTest::qWait(300);
        mouse({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), 3, 3000);
        auto merged = [this] {
            for (const QJsonValue &v : storedItems())
                if (v.toObject().value("isSubList").toBool() && v.toObject().value("id").toString() != ids[3])
                    return v.toObject();
            return QJsonObject();
        };
        QCOMPARE(merged().value("subItems").toArray().size(), 2);
        // The naming alert comes up pre-filled and focused: type a name and confirm.
        QTest::qWait(500);
        QVERIFY(ProgramUnderTest::xdotool({"key", "ctrl+a"}));
        QVERIFY(ProgramUnderTest::xdotool({"type", "Pair"}));
        QVERIFY(ProgramUnderTest::xdotool({"key", "Return"}));
        QTRY_COMPARE_WITH_TIMEOUT(merged().value("name").toString(), QStringLiteral("Pair"), 3000);
    }

    void dropIntoGroup()
    {
        const QPoint onGroup = slot(3, 4) + QPoint(0, 3);
        dragTo(slot(0, 4), onGroup);
        QTest::qWait(150);
        moveTo(onGroup + QPoint(1, 0));
        QTest::qWait(100);
        mouse({"mouseup", "1"});
        QTRY_COMPARE_WITH_TIMEOUT(storedItems().size(), 3, 3000);
        const QJsonObject group = storedItems().at(2).toObject();
        QCOMPARE(group.value("id").toString(), ids[3]);
        QCOMPARE(group.value("subItems").toArray().size(), 2);
    }
};

QTEST_MAIN(TestE2eRingItems)
#include "tst_e2e_ring_items.moc"
