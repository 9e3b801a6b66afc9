#include "shell/SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QThread>

class TestSingleInstance : public QObject
{
    Q_OBJECT
private Q_SLOTS:
    void secondStartHandsOverToggle()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.becomePrimary());
        QVERIFY(first.listen());
        QVERIFY(QFileInfo(first.socketPath()).exists());

        SingleInstance second(dir.path());
        QVERIFY(!second.becomePrimary());
        QSignalSpy toggled(&first, &SingleInstance::toggleRequested);
        // The sender blocks, so it runs beside the event loop that serves the request.
        bool delivered = false;
        QThread *sender = QThread::create([&] { delivered = second.sendToPrimary(QStringLiteral("toggle")); });
        sender->start();
        QTRY_COMPARE(toggled.count(), 1);
        QVERIFY(sender->wait(5000));
        delete sender;
        QVERIFY(delivered);
    }

    void otherRequestsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown word") << QByteArray("quit\n");
        QTest::newRow("toggle with junk") << QByteArray("toggle now\n");
        QTest::newRow("endless line") << QByteArray(4096, 'x');
    }
    void otherRequestsAreIgnored()
    {
        QFETCH(QByteArray, message);
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.becomePrimary());
        QVERIFY(first.listen());
        QSignalSpy toggled(&first, &SingleInstance::toggleRequested);
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        QVERIFY(socket.waitForConnected(1000));
        socket.write(message);
        socket.flush();
        QTest::qWait(100);
        QCOMPARE(toggled.count(), 0);
    }

    void nobodyListeningFailsInTime()
    {
        QTemporaryDir dir;
        SingleInstance lone(dir.path());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!lone.sendToPrimary(QStringLiteral("toggle"), 300));
        QVERIFY(timer.elapsed() < 3000);
    }

    void lockOfAnEndedProgramIsTakenOver()
    {
        QTemporaryDir dir;
        SingleInstance probe(dir.path());
        QFile lock(probe.lockPath());
        QVERIFY(lock.open(QIODevice::WriteOnly));
        // A process id that cannot be running, on this host.
        lock.write("2147483646\nwrenhollow\n" + QSysInfo::machineHostName().toUtf8() + "\n");
        lock.close();
        QVERIFY(probe.becomePrimary());
        QVERIFY(probe.listen());
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
