/*
 * Drives one running program through a whole test class: initTestCase builds a home with handler
 * scripts, desktop entries and a six-item list, starts the program on it, and the tests then click
 * ring slots with xdotool. What was opened is read back from a log that a shell script appends to,
 * and what was saved is read from lists.json. The program and its home are shared by the tests,
 * while the log is deleted before each one. Order matters: the sound test relies on earlier
 * launches, and the last test renames a fixture file.
 */
#include "support/ProgramUnderTest.h"

#include "model/listsfile/ListsCodec.h"

#include <QDir>
#include <QFile>
#include <QtMath>
#include <QTest>

#include <algorithm>

// Launching from the ring in the whole program: a link, a file, a folder and an application
// open through GIO (a fixture default handler and desktop entry record what they were asked
// to open), an item whose file was renamed opens from its new name, and an item whose file
// is gone raises the Locate… / Remove / Cancel alert.
class TestEndToEndLaunch : public QObject
{
    Q_OBJECT
private:
    // Owned here: created in initTestCase and deleted in cleanupTestCase. home() dereferences it,
    // so no path can be built before it exists.
    ProgramUnderTest *m_program = nullptr;
    // The file record.sh appends to, one line per run of the script.
    QString m_log;
    QRect m_screen;

    QString home(const QString &relative) const { return m_program->homePath() + QLatin1Char('/') + relative; }

    void write(const QString &relative, const QByteArray &text, bool executable = false)
    {
        QDir().mkpath(QFileInfo(home(relative)).absolutePath());
        QFile f(home(relative));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
        f.close();
        if (executable)
            f.setPermissions(f.permissions() | QFileDevice::ExeOwner);
    }

    // Builds one lists.json item by plain concatenation. Nothing is escaped, so names and paths
    // must not contain quotes or backslashes.
    QByteArray item(const char *id, const QString &name, const QString &path, bool isURL, bool isFolder)
    {
        return QByteArray("{\"appPath\":\"") + path.toUtf8() + "\",\"bundleIdentifier\":\"\",\"id\":\"" + id
            + "\",\"isFolder\":" + (isFolder ? "true" : "false") + ",\"isSubList\":false,\"isURL\":"
            + (isURL ? "true" : "false") + ",\"name\":\"" + name.toUtf8() + "\"}";
    }

    QStringList logged() const
    {
        QFile f(m_log);
        // init() deletes the log, so a missing file is the normal state until something is opened
        // and reads as an empty list.
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }

    // Shows the panel centred and clicks slot `index` of `count` on the ring of radius 178.
    void clickSlot(int index, int count)
    {
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(m_screen.center().x()),
                                           QString::number(m_screen.center().y())}));
        QVERIFY(m_program->showLauncher());
        const QRect panel = ProgramUnderTest::visiblePanel();
        // Slot 0 lies at the left and the slots run clockwise on screen, where y grows downwards.
        // With six slots, index 0 gives the offset (-178, 0), index 1 has the angle -2π/3 and
        // gives (-89, -154), and index 3 gives (178, 0).
        const double angle = -M_PI + index * 2 * M_PI / count;
        const QPoint at = panel.center() + QPoint(qRound(178 * std::cos(angle)), qRound(178 * std::sin(angle)));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(at.x()), QString::number(at.y())}));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("click"), QStringLiteral("1")}));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        m_screen = ProgramUnderTest::screenGeometry();
        m_program = new ProgramUnderTest;
        m_log = home(QStringLiteral("opened.log"));
        // The script joins its arguments into one line and appends it, so two launches in one test
        // would leave two lines instead of overwriting each other.
        write(QStringLiteral("record.sh"), "#!/bin/sh\necho \"$@\" >> '" + m_log.toUtf8() + "'\n", true);
        const QByteArray exec = "Exec=" + home(QStringLiteral("record.sh")).toUtf8();
        // The word "handler" before %u marks lines that came through a default handler, which
        // tells them apart from the application's own "tool-started".
        write(QStringLiteral("data/applications/recorder.desktop"),
              "[Desktop Entry]\nType=Application\nName=Recorder\nNoDisplay=true\n" + exec
                  + " handler %u\nMimeType=x-scheme-handler/https;text/plain;inode/directory;\n");
        // There is no field code in this Exec line, so starting the tool logs exactly
        // "tool-started".
        write(QStringLiteral("data/applications/org.example.Tool.desktop"),
              "[Desktop Entry]\nType=Application\nName=Tool\n" + exec + " tool-started\n");
        write(QStringLiteral("config/mimeapps.list"),
              "[Default Applications]\nx-scheme-handler/https=recorder.desktop\ntext/plain=recorder.desktop\n"
              "inode/directory=recorder.desktop\n");
        write(QStringLiteral("notes.txt"), "hello\n");
        write(QStringLiteral("Drafts/draft.txt"), "first draft\n");
        QDir().mkpath(home(QStringLiteral("Projects")));
        const QByteArray items = item("11111111-1111-4111-8111-111111111111", QStringLiteral("Example"), QStringLiteral("example.org/page"), true, false)
            + "," + item("22222222-2222-4222-8222-222222222222", QStringLiteral("Notes"), home(QStringLiteral("notes.txt")), false, false)
            + "," + item("33333333-3333-4333-8333-333333333333", QStringLiteral("Projects"), home(QStringLiteral("Projects")), false, true)
            + "," + item("44444444-4444-4444-8444-444444444444", QStringLiteral("Tool"), home(QStringLiteral("data/applications/org.example.Tool.desktop")), false, false)
            + "," + item("55555555-5555-4555-8555-555555555555", QStringLiteral("Gone"), home(QStringLiteral("gone.txt")), false, false)
            + "," + item("66666666-6666-4666-8666-666666666666", QStringLiteral("Draft"), home(QStringLiteral("Drafts/draft.txt")), false, false);
        write(QStringLiteral("data/Wrenhollow/lists.json"),
              "[{\"id\":\"AAAAAAAA-AAAA-4AAA-8AAA-AAAAAAAAAAAA\",\"name\":\"Mine\",\"theme\":\"blue\",\"items\":[" + items + "]}]");
        QVERIFY(m_program->start());
        QVERIFY2(m_program->isRunning(), qPrintable(m_program->standardError()));
    }

    void cleanupTestCase() { delete m_program; }

    // Qt Test calls this before each data row too, so every row of launches() starts with an empty
    // log.
    void init() { QFile::remove(m_log); }

    void launches_data()
    {
        QTest::addColumn<int>("slot");
        QTest::addColumn<QString>("expected");
        QTest::newRow("link") << 0 << QStringLiteral("handler https://example.org/page");
        QTest::newRow("file") << 1 << QStringLiteral("handler %1/notes.txt");
        QTest::newRow("folder") << 2 << QStringLiteral("handler %1/Projects");
        QTest::newRow("application") << 3 << QStringLiteral("tool-started");
    }
    void launches()
    {
        QFETCH(int, slot);
        QFETCH(QString, expected);
        // Only the file and folder rows hold a %1; calling arg() on a string without a place
        // marker makes Qt print a warning.
        if (expected.contains(QLatin1String("%1")))
            expected = expected.arg(m_program->homePath());
        clickSlot(slot, 6);
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visiblePanel().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        // The handler is a separate process and may write after the panel has gone, so the log is
        // polled.
        QTRY_COMPARE_WITH_TIMEOUT(logged(), QStringList{expected}, ProgramUnderTest::eventTimeoutMs);
    }

    // Each launch above played the launcher's sound, which opened the sound library then; on a
    // machine without a sound card it says nothing on standard error.
    void soundsPlayQuietly()
    {
        // Qt Test runs the slots in declaration order, so launches() has already run. The library
        // is looked for among the files mapped into the live process.
        const QStringList mapped = ProgramUnderTest::mappedFiles(m_program->processId());
        QVERIFY2(std::any_of(mapped.begin(), mapped.end(), [](const QString &f) { return f.contains(QLatin1String("libcanberra")); }),
                 qPrintable(mapped.join(QLatin1Char('\n'))));
        const QString said = m_program->standardError();
        QVERIFY2(!said.contains(QLatin1String("ALSA")), qPrintable(said));
    }

    void missingItemAsks()
    {
        // The bytes are taken before the click, so the comparison at the end shows that dismissing
        // the alert changed nothing in the file.
        const QByteArray before = [&] {
            QFile f(home(QStringLiteral("data/Wrenhollow/lists.json")));
            f.open(QIODevice::ReadOnly);
            return f.readAll();
        }();
        clickSlot(4, 6);
        QVERIFY(m_program->waitForTrace(QStringLiteral("wrenhollow.windows: shown Wrenhollow")));
        // Escape is sent only once the alert's window is visible, so that the key is not typed
        // before there is an alert to receive it.
        QTRY_VERIFY_WITH_TIMEOUT(!ProgramUnderTest::visibleOrdinaryWindow().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots/missing-item.png"));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visibleOrdinaryWindow().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(logged().isEmpty());
        QFile f(home(QStringLiteral("data/Wrenhollow/lists.json")));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QCOMPARE(f.readAll(), before);
    }

    // The program recorded the file at start; renamed afterwards, it opens from its new name
    // and the lists file follows it.
    void renamedFileOpensFromItsNewName()
    {
        const QString lists = home(QStringLiteral("data/Wrenhollow/lists.json"));
        // Reads the file afresh on each call, so it can be polled. An unreadable or undecodable
        // file, or a list with fewer than six items, yields a default AppItem; a decoded file must
        // hold at least one list, because first() is called on it.
        const auto draftOnDisk = [&] {
            QFile f(lists);
            const auto decoded = f.open(QIODevice::ReadOnly) ? ListsCodec::decodeLists(f.readAll()) : std::nullopt;
            return decoded ? decoded->first().items.value(5) : AppItem();
        };
        // The rename must wait until the bookmark is on disk, since before that only the old path
        // is stored.
        QTRY_VERIFY_WITH_TIMEOUT(draftOnDisk().bookmarkData.has_value(), ProgramUnderTest::eventTimeoutMs);
        QVERIFY(QFile::rename(home(QStringLiteral("Drafts/draft.txt")), home(QStringLiteral("Drafts/final.txt"))));

        clickSlot(5, 6);
        QTRY_COMPARE_WITH_TIMEOUT(logged(), QStringList{QStringLiteral("handler ") + home(QStringLiteral("Drafts/final.txt"))}, ProgramUnderTest::eventTimeoutMs);
        // Checked once without polling, so the new path has to be saved by the time the handler's
        // line is in the log. The item keeps its name "Draft" although the file is now final.txt.
        QCOMPARE(draftOnDisk().appPath, home(QStringLiteral("Drafts/final.txt")));
        QCOMPARE(draftOnDisk().name, QStringLiteral("Draft"));
    }
};

QTEST_MAIN(TestEndToEndLaunch)
#include "tst_e2e_launch.moc"
