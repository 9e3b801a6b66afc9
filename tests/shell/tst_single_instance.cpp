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
    void secondStartHandsOverItsRequest_data()
    {
        QTest::addColumn<StartRequest>("request");
        QTest::newRow("toggle") << StartRequest::toggle;
        QTest::newRow("toggle tray") << StartRequest::toggleTray;
        QTest::newRow("settings") << StartRequest::settings;
        QTest::newRow("quit") << StartRequest::quit;
    }
    void secondStartHandsOverItsRequest()
    {
        QFETCH(StartRequest, request);
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.becomePrimary());
        QVERIFY(first.listen());
        QVERIFY(QFileInfo(first.socketPath()).exists());

        SingleInstance second(dir.path());
        QVERIFY(!second.becomePrimary());
        QSignalSpy requested(&first, &SingleInstance::requested);
        // The sender blocks, so it runs beside the event loop that serves the request.
        bool delivered = false;
        QThread *sender = QThread::create([&] { delivered = second.sendToPrimary(request); });
        sender->start();
        QTRY_COMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().value<StartRequest>(), request);
        QVERIFY(sender->wait(5000));
        delete sender;
        QVERIFY(delivered);
    }

    void otherRequestsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown word") << QByteArray("restart\n");
        QTest::newRow("option instead of word") << QByteArray("--quit\n");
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
        QSignalSpy requested(&first, &SingleInstance::requested);
        QLocalSocket socket;
        socket.connectToServer(first.socketPath());
        QVERIFY(socket.waitForConnected(1000));
        socket.write(message);
        socket.flush();
        QTest::qWait(100);
        QCOMPARE(requested.count(), 0);
    }

    void nobodyListeningFailsInTime()
    {
        QTemporaryDir dir;
        SingleInstance lone(dir.path());
        QElapsedTimer timer;
        timer.start();
        QVERIFY(!lone.sendToPrimary(StartRequest::toggle, 300));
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
