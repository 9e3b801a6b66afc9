#include "support/ProgramUnderTest.h"

#include "model/listsfile/ListsCodec.h"
#include "platform/desktop/BookmarkRecord.h"

#include <QDir>
#include <QFile>
#include <QtMath>
#include <QTest>

// Items whose files are gone never hold the launcher up: the program looks for a moved file
// only once the launcher is on screen, in the background, and the item then follows the file
// it found; a file not found is not looked for again in that run, so opening its item asks
// about it at once.
class TestEndToEndMissingItems : public QObject
{
    Q_OBJECT
    QRect m_screen;

    static QByteArray readFile(const QString &path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Where the ring of radius 178 puts slot `index` of `count` on the panel shown now.
    static QPoint slotOnScreen(int index, int count)
    {
        const QRect panel = ProgramUnderTest::visiblePanel();
        const double angle = -M_PI + index * 2 * M_PI / count;
        return panel.center() + QPoint(qRound(178 * std::cos(angle)), qRound(178 * std::sin(angle)));
    }

private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
        m_screen = ProgramUnderTest::screenGeometry();
    }

    void goneFilesAreLookedForOnceTheLauncherIsUp()
    {
        ProgramUnderTest program;
        QVERIFY(program.isValid());
        // Recorded by an earlier run, then moved and deleted while the program was not running.
        const QString plan = program.home(QStringLiteral("Documents/Projects/plan.txt"));
        const QString gone = program.home(QStringLiteral("Documents/gone.txt"));
        QVERIFY(ProgramUnderTest::writeFile(plan, "plan\n"));
        QVERIFY(ProgramUnderTest::writeFile(gone, "gone\n"));
        AppList list;
        list.name = QStringLiteral("Mine");
        for (const QString &path : {plan, gone}) {
            AppItem item;
            item.name = QFileInfo(path).completeBaseName();
            item.appPath = path;
            item.bookmarkData = BookmarkRecord::make(path);
            QVERIFY(item.bookmarkData);
            list.items.append(item);
        }
        list.snapshot = list.items;
        const QString listsFile = program.home(QStringLiteral("data/Wrenhollow/lists.json"));
        QVERIFY(ProgramUnderTest::writeFile(listsFile, ListsCodec::encodeLists({list})));
        const QString moved = program.home(QStringLiteral("Documents/plan final.txt"));
        QVERIFY(QFile::rename(plan, moved));
        QVERIFY(QFile::remove(gone));

        QVERIFY(program.start());
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("mousemove"), QString::number(m_screen.center().x()),
                                           QString::number(m_screen.center().y())}));
        QVERIFY(program.showLauncher());
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());

        // Both searches end after the launcher was up, and the moved file's item follows it.
        QTRY_VERIFY_WITH_TIMEOUT(program.standardError().contains(QLatin1String("wrenhollow.files: search found the file"))
                                     && program.standardError().contains(QLatin1String("wrenhollow.files: search found nothing")),
                                 ProgramUnderTest::eventTimeoutMs);
        const QString trace = program.standardError();
        const qsizetype shown = trace.indexOf(QLatin1String("wrenhollow.panel: shown"));
        QVERIFY(shown >= 0);
        QVERIFY2(trace.indexOf(QLatin1String("wrenhollow.files:")) > shown,
                 "a moved file was looked for before the launcher was up");
        const std::optional<QList<AppList>> onDisk = ListsCodec::decodeLists(readFile(listsFile));
        QVERIFY(onDisk);
        QCOMPARE(onDisk->first().items[0].appPath, moved);
        QCOMPARE(onDisk->first().items[1].appPath, gone);

        // The gone file was looked for once: its item asks at once, with no second search.
        program.skipTrace();
        QVERIFY(ProgramUnderTest::click(slotOnScreen(1, 2)));
        const QStringList untilAsked = program.traceUntil(QStringLiteral("wrenhollow.windows: shown Wrenhollow"));
        QVERIFY(!untilAsked.isEmpty());
        QVERIFY(!untilAsked.join(QLatin1Char('\n')).contains(QLatin1String("wrenhollow.files:")));
        QTRY_VERIFY_WITH_TIMEOUT(!ProgramUnderTest::visibleOrdinaryWindow().isEmpty(), ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/screenshots/missing-item-after-search.png"));
        QVERIFY(ProgramUnderTest::xdotool({QStringLiteral("key"), QStringLiteral("Escape")}));
        QTRY_VERIFY_WITH_TIMEOUT(ProgramUnderTest::visibleOrdinaryWindow().isEmpty(), ProgramUnderTest::eventTimeoutMs);
    }
};

QTEST_MAIN(TestEndToEndMissingItems)
#include "tst_e2e_missing_items.moc"
