/*
 * Checks how an argument list becomes an outcome and a request, and how a request is turned into a
 * word and back. The parse cases are rows of a table, with lists passed in directly and not taken
 * from a real command line. Nothing is started or sent: these are plain function calls on values.
 */
#include "shell/StartRequest.h"

#include <QTest>

// The program's options: what each start asks for, and the word that carries it to a
// program already running.
class TestCommandLine : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void parse_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("request");
        // The enums are held as int, so a failed comparison prints their numbers.
        const int run = int(CommandLine::Outcome::run);
        const int help = int(CommandLine::Outcome::help);
        const int invalid = int(CommandLine::Outcome::invalid);
        QTest::newRow("none") << QStringList{} << run << int(StartRequest::toggle);
        QTest::newRow("toggle tray") << QStringList{"--toggle-tray"} << run << int(StartRequest::toggleTray);
        QTest::newRow("settings") << QStringList{"--settings"} << run << int(StartRequest::settings);
        QTest::newRow("quit") << QStringList{"--quit"} << run << int(StartRequest::quit);
        // Help and invalid lines carry toggle too, the same request as a start without options, so
        // the outcome must be looked at before the request.
        QTest::newRow("help") << QStringList{"--help"} << help << int(StartRequest::toggle);
        QTest::newRow("short help") << QStringList{"-h"} << help << int(StartRequest::toggle);
        QTest::newRow("unknown option") << QStringList{"--bogus"} << invalid << int(StartRequest::toggle);
        QTest::newRow("capitals") << QStringList{"--Settings"} << invalid << int(StartRequest::toggle);
        QTest::newRow("bare word") << QStringList{"settings"} << invalid << int(StartRequest::toggle);
        // Each option is valid alone, but a start makes a single request, so neither wins.
        QTest::newRow("two options") << QStringList{"--settings", "--quit"} << invalid << int(StartRequest::toggle);
        // An empty argument is not the same as no argument, which means toggle.
        QTest::newRow("empty argument") << QStringList{""} << invalid << int(StartRequest::toggle);
        // QGuiApplication takes its own options out of the arguments it is given; parse knows none
        // of them and refuses them like any unknown option.
        QTest::newRow("a Qt option") << QStringList{"-platform"} << invalid << int(StartRequest::toggle);
    }
    void parse()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, outcome);
        QFETCH(int, request);
        const CommandLine line = CommandLine::parse(arguments);
        QCOMPARE(int(line.outcome), outcome);
        QCOMPARE(int(line.request), request);
    }

    void usageIsOneLine()
    {
        const QString usage = CommandLine::usage();
        // Not even a line break at the end is allowed.
        QVERIFY(!usage.contains(QLatin1Char('\n')));
        for (const char *option : {"--toggle-tray", "--settings", "--quit"})
            QVERIFY2(usage.contains(QLatin1String(option)), option);
    }

    void wordsGoBothWays()
    {
        for (StartRequest request : {StartRequest::toggle, StartRequest::toggleTray, StartRequest::settings,
                                     StartRequest::quit})
            QCOMPARE(startRequestFromWord(startRequestWord(request)), std::optional<StartRequest>(request));
        // The round trip would hold for any set of distinct words, so one is also checked
        // literally.
        QCOMPARE(startRequestWord(StartRequest::toggle), QByteArray("toggle"));
        // Words are matched with their case, and an empty one gives no request instead of falling
        // back to toggle.
        QVERIFY(!startRequestFromWord("Quit").has_value());
        QVERIFY(!startRequestFromWord("").has_value());
    }
};

// No application object is made, as nothing here needs an event loop.
QTEST_APPLESS_MAIN(TestCommandLine)
#include "tst_command_line.moc"
