#include "common/GzipBomb.h"
#include "support/ProgramUnderTest.h"

#include "model/AppList.h"
#include "model/listsfile/ListsCodec.h"

#include <QFile>
#include <QTest>

#include <sys/stat.h>

// Applications in the lists whose entry or icon is not what it claims: a pipe, 2 GB of
// nothing, a picture that names a pipe, a compressed picture of hundreds of megabytes. The
// launcher still opens when asked, within its usual memory, and a request to quit still ends
// the program.
class TestE2EHostileItems : public QObject
{
    Q_OBJECT

    // The gzip bytes of an SVG of about `megabytes` MB, nearly all of it a comment of spaces.
    static QByteArray svgBomb(int megabytes)
    {
        return gzipBomb("<svg xmlns='http://www.w3.org/2000/svg' width='48' height='48'><!--", megabytes,
                        "--><rect width='48' height='48' fill='red'/></svg>");
    }

    // A process's peak resident memory so far, in MB.
    static qint64 peakMegabytes(qint64 pid)
    {
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            return -1;
        for (const QByteArray &line : status.readAll().split('\n'))
            if (line.startsWith("VmHWM:"))
                return line.mid(6).trimmed().split(' ').value(0).toLongLong() / 1024;
        return -1;
    }

    static QByteArray entryNaming(const QString &icon)
    {
        return "[Desktop Entry]\nType=Application\nName=Evil\nExec=true\nIcon=" + QFile::encodeName(icon) + "\n";
    }

private Q_SLOTS:
    void launcherOpensAndQuits_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("entry is a pipe") << "pipe entry";
        QTest::newRow("entry is 2 GB of nothing") << "sparse entry";
        QTest::newRow("icon draws a pipe") << "svg image pipe";
        QTest::newRow("icon unpacks to 300 MB") << "svgz bomb";
    }
    void launcherOpensAndQuits()
    {
        QFETCH(QString, kind);
        ProgramUnderTest program;
        QVERIFY(program.isValid());
        const QString entry = program.home(QStringLiteral("evil.desktop"));
        const QByteArray pipe = QFile::encodeName(program.home(QStringLiteral("pipe")));
        if (kind == QLatin1String("pipe entry")) {
            QCOMPARE(::mkfifo(QFile::encodeName(entry).constData(), 0600), 0);
        } else if (kind == QLatin1String("sparse entry")) {
            QFile sparse(entry);
            QVERIFY(sparse.open(QIODevice::WriteOnly));
            QVERIFY(sparse.resize(qint64(2) << 30));
        } else if (kind == QLatin1String("svg image pipe")) {
            QCOMPARE(::mkfifo(pipe.constData(), 0600), 0);
            const QString icon = program.home(QStringLiteral("icon.svg"));
            QVERIFY(ProgramUnderTest::writeFile(icon, "<svg xmlns='http://www.w3.org/2000/svg' "
                                                      "xmlns:xlink='http://www.w3.org/1999/xlink' width='48' height='48'>"
                                                      "<image xlink:href='" + pipe + "' width='48' height='48'/></svg>"));
            QVERIFY(ProgramUnderTest::writeFile(entry, entryNaming(icon)));
        } else {
            const QString icon = program.home(QStringLiteral("icon.svgz"));
            QVERIFY(ProgramUnderTest::writeFile(icon, svgBomb(300)));
            QVERIFY(ProgramUnderTest::writeFile(entry, entryNaming(icon)));
        }
        AppList list;
        list.name = QStringLiteral("Apps");
        AppItem item;
        item.name = QStringLiteral("Evil");
        item.appPath = entry;
        list.items << item;
        QVERIFY(ProgramUnderTest::writeFile(program.home(QStringLiteral("data/Wrenhollow/lists.json")),
                                            ListsCodec::encodeLists({list})));

        QVERIFY(program.start());
        QVERIFY(program.showLauncher());
        QVERIFY(!ProgramUnderTest::visiblePanel().isEmpty());
        // Nothing of the file was read beyond the limits (a whole read of the 2 GB entry took
        // that much memory).
        const qint64 peak = peakMegabytes(program.processId());
        qInfo("peak memory: %lld MB", peak);
        QVERIFY2(peak > 0 && peak < 400, qPrintable(QString::number(peak)));
        QCOMPARE(program.runAgainWith({QStringLiteral("--quit")}), 0);
        QVERIFY(program.waitForExit());
    }
};

QTEST_GUILESS_MAIN(TestE2EHostileItems)
#include "tst_e2e_hostile_items.moc"
