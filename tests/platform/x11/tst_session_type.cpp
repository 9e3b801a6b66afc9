#include "platform/x11/SessionType.h"

#include <QTest>

// Which kind of session the program is in decides how the hot key is installed and whether the
// panel is a managed window; both ask this one question, so they cannot disagree.
class TestSessionType : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void wayland_data()
    {
        QTest::addColumn<QByteArray>("waylandDisplay");
        QTest::addColumn<QByteArray>("sessionType");
        QTest::addColumn<bool>("wayland");
        QTest::newRow("X11 session") << QByteArray() << QByteArray("x11") << false;
        QTest::newRow("nothing said") << QByteArray() << QByteArray() << false;
        QTest::newRow("Wayland display") << QByteArray("wayland-0") << QByteArray() << true;
        QTest::newRow("session type only") << QByteArray() << QByteArray("wayland") << true;
        // Some login managers write it with a capital.
        QTest::newRow("session type capitalised") << QByteArray() << QByteArray("Wayland") << true;
        QTest::newRow("session type upper case") << QByteArray() << QByteArray("WAYLAND") << true;
        QTest::newRow("tty with a Wayland display") << QByteArray("wayland-1") << QByteArray("tty") << true;
    }
    void wayland()
    {
        QFETCH(QByteArray, waylandDisplay);
        QFETCH(QByteArray, sessionType);
        QFETCH(bool, wayland);
        qputenv("WAYLAND_DISPLAY", waylandDisplay);
        qputenv("XDG_SESSION_TYPE", sessionType);
        QCOMPARE(isWayland(), wayland);
    }
};

QTEST_GUILESS_MAIN(TestSessionType)
#include "tst_session_type.moc"
