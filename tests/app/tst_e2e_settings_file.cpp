/*
 * Puts something unreadable as settings in the place of the settings file, runs the program on it,
 * and compares that thing before and after. Each data row names what to put there and whether it
 * should end up renamed or stay in place. The body builds it before the start, waits for the
 * windows, asks for the end through a second start, and looks at the folder only after the exit.
 */
#include "common/LinkFixtures.h"
#include "support/ProgramUnderTest.h"
#include "support/ShownWindows.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <sys/stat.h>

// The whole program started on a settings file it cannot use: it starts at once, says so
// in an alert, leaves the file (or what a link leads to) as it was, and ends when asked.
class TestEndToEndSettingsFile : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void initTestCase()
    {
        if (qEnvironmentVariableIsEmpty("DISPLAY"))
            QSKIP("needs an X display (ctest gives each whole-program test one of its own)");
    }

    void unusableSettingsFile_data()
    {
        QTest::addColumn<QString>("inPlace");
        QTest::addColumn<bool>("movedAside");
        QTest::newRow("a pipe") << "pipe" << true;
        QTest::newRow("a 2 GB sparse file") << "sparse" << true;
        QTest::newRow("a link to a device node") << "link to device" << false;
    }
    void unusableSettingsFile()
    {
        QFETCH(QString, inPlace);
        QFETCH(bool, movedAside);
        ProgramUnderTest program;
        QVERIFY(program.isValid());
        const QString settings = program.home("config/Wrenhollow/Wrenhollow.conf");
        QVERIFY(QFile::remove(settings));
        // The path described before the start: the settings path itself, except for the link row,
        // where it becomes the link's target.
        QString made = settings;
        if (inPlace == "pipe") {
            QVERIFY(::mkfifo(QFile::encodeName(settings).constData(), 0600) == 0);
        } else if (inPlace == "sparse") {
            QFile big(settings);
            QVERIFY(big.open(QIODevice::WriteOnly));
            QVERIFY(big.write("[General]\nlanguageStepShown=true\n") > 0);
            // Growing the file leaves a hole, so 2147483648 bytes take hardly any disk space; the
            // cast keeps the product from overflowing a 32-bit int.
            QVERIFY(big.resize(qint64(2) * 1024 * 1024 * 1024));
        } else {
            const LinkFixtures::Made link = LinkFixtures::make(LinkFixtures::Leads::toDevice, settings, program.home("elsewhere"));
            // Skips this row only; the other rows still run.
            if (!link.skipReason.isEmpty())
                QSKIP(qPrintable(link.skipReason));
            made = link.target;
        }
        const QString before = LinkFixtures::describe(made);

        QVERIFY2(program.start(), qPrintable(program.standardError()));
        // The alert, over the first start's language window (the settings start afresh).
        QTRY_COMPARE_WITH_TIMEOUT(ShownWindows::allTitled(QStringLiteral("Wrenhollow")).size(), 2,
                                  ProgramUnderTest::eventTimeoutMs);
        ProgramUnderTest::screenshot(QCoreApplication::applicationDirPath()
                                     + QStringLiteral("/screenshots/settings-file-%1.png").arg(QString(QTest::currentDataTag()).replace(' ', '-')));

        QCOMPARE(program.runAgainWith({QStringLiteral("--quit")}), 0);
        QVERIFY(program.waitForExit());
        if (movedAside) {
            // QDir::System is needed for the pipe, which is neither a regular file nor a folder
            // and would otherwise be left out of the list.
            const QStringList kept = QDir(program.home("config/Wrenhollow"))
                                         .entryList({QStringLiteral("Wrenhollow-corrupt-*.conf")}, QDir::AllEntries | QDir::System);
            QCOMPARE(kept.size(), 1);
            QCOMPARE(LinkFixtures::describe(program.home("config/Wrenhollow/") + kept[0]), before);
            QVERIFY(QFileInfo(settings).isFile()); // the settings written afresh
        } else {
            // Here the target must be unchanged and the settings path must still be a link, not a
            // file written over it.
            QCOMPARE(LinkFixtures::describe(made), before);
            QVERIFY(QFileInfo(settings).isSymLink());
        }
    }
};

QTEST_MAIN(TestEndToEndSettingsFile)
#include "tst_e2e_settings_file.moc"
