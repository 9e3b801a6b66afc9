/*
 * Checks as a table how DisplaySession decides, from QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY,
 * whether an X server must be reached and what problem to report. Each row sets all three
 * variables and then asks both questions. Whether the server answers is passed in as a flag, so
 * the test needs no display.
 */
#include "shell/input/DisplaySession.h"

#include <QTest>

// Before Qt starts, the program says why it cannot show its windows rather than letting Qt end
// it; whether it must reach an X server first follows from the platform and the displays named.
class TestDisplaySession : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void problem_data()
    {
        QTest::addColumn<QByteArray>("platform");
        QTest::addColumn<QByteArray>("display");
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<bool>("xServerAnswers");
        QTest::addColumn<bool>("needsXServer");
        QTest::addColumn<QString>("problem"); // the start of it; empty for none

        // Beginnings of the messages; what follows them is left open.
        const QString noSession = QStringLiteral("needs a graphical session");
        const QString noDisplay = QStringLiteral("needs an X display for the xcb platform");
        const QString noAnswer = QStringLiteral("cannot open the X display that DISPLAY names (\":5\")");
        QTest::newRow("X answers") << QByteArray() << QByteArray(":5") << QByteArray() << true << true << QString();
        QTest::newRow("X does not answer") << QByteArray() << QByteArray(":5") << QByteArray() << false << true << noAnswer;
        QTest::newRow("no display at all") << QByteArray() << QByteArray() << QByteArray() << false << true << noSession;
        QTest::newRow("xcb chosen, no display") << QByteArray("xcb") << QByteArray() << QByteArray() << false << true << noSession;
        QTest::newRow("xcb chosen on Wayland only") << QByteArray("xcb") << QByteArray() << QByteArray("wayland-0") << false
                                                     << true << noDisplay;
        // Differs from the next row only in the platform: with the same two displays named,
        // choosing xcb makes a silent X server a problem, while with no platform chosen Wayland is
        // enough.
        QTest::newRow("xcb chosen, X silent") << QByteArray("xcb") << QByteArray(":5") << QByteArray("wayland-0") << false
                                               << true << noAnswer;
        QTest::newRow("Wayland, X not asked") << QByteArray() << QByteArray(":5") << QByteArray("wayland-0") << false
                                               << false << QString();
        QTest::newRow("Wayland chosen") << QByteArray("wayland") << QByteArray() << QByteArray("wayland-0") << false
                                         << false << QString();
        // No X server is needed here, yet there is still a problem, so the two answers are
        // independent.
        QTest::newRow("Wayland chosen, no display") << QByteArray("wayland") << QByteArray() << QByteArray() << false
                                                     << false << noSession;
        QTest::newRow("offscreen needs nothing") << QByteArray("offscreen") << QByteArray() << QByteArray() << false
                                                  << false << QString();
    }
    void problem()
    {
        QFETCH(QByteArray, platform);
        QFETCH(QByteArray, display);
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(bool, xServerAnswers);
        QFETCH(bool, needsXServer);
        QFETCH(QString, problem);
        // An empty value leaves the variable set but empty, so rows without a display rely on
        // empty counting as not named.
        qputenv("QT_QPA_PLATFORM", platform);
        qputenv("DISPLAY", display);
        qputenv("WAYLAND_DISPLAY", waylandDisplay);
        QCOMPARE(DisplaySession::needsXServer(), needsXServer);
        const QString found = DisplaySession::displayProblem(xServerAnswers);
        // An empty expectation needs a branch of its own, because every string starts with the
        // empty one and the check below would accept a wrong message.
        if (problem.isEmpty())
            QCOMPARE(found, QString());
        else
            QVERIFY2(found.startsWith(problem), qPrintable(found));
    }
};

// Runs with a plain QCoreApplication, which loads no platform plugin, so the odd values put into
// the environment cannot stop the test from starting.
QTEST_GUILESS_MAIN(TestDisplaySession)
#include "tst_display_session.moc"
