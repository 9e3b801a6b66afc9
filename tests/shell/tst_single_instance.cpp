#include "shell/SingleInstance.h"

#include <QFile>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QSysInfo>
#include <QTemporaryDir>
#include <QTest>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#include <csignal>
#include <cstring>
#include <memory>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <time.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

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

    // A start that the desktop gave an activation token hands it on just before its request;
    // one without hands on none.
    void secondStartHandsOnItsActivationToken_data()
    {
        QTest::addColumn<QByteArray>("token");
        QTest::addColumn<QByteArray>("heard");
        QTest::newRow("startup id") << QByteArray("gnome-shell-1234-host-wrenhollow-0_TIME81234") << QByteArray("gnome-shell-1234-host-wrenhollow-0_TIME81234");
        QTest::newRow("activation token") << QByteArray("6c2e1f0a-9d1b-4f7e-8a55-2f6f0f1c3b2a") << QByteArray("6c2e1f0a-9d1b-4f7e-8a55-2f6f0f1c3b2a");
        QTest::newRow("none") << QByteArray() << QByteArray();
        QTest::newRow("not plausible") << QByteArray("two words") << QByteArray();
    }
    void secondStartHandsOnItsActivationToken()
    {
        QFETCH(QByteArray, token);
        QFETCH(QByteArray, heard);
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.becomePrimary());
        QVERIFY(first.listen());
        SingleInstance second(dir.path());
        QVERIFY(!second.becomePrimary());
        QList<QByteArray> order;
        connect(&first, &SingleInstance::activationTokenHeard, this, [&](const QByteArray &t) { order << t; });
        connect(&first, &SingleInstance::requested, this, [&](StartRequest) { order << "request"; });
        bool delivered = false;
        QThread *sender = QThread::create([&] { delivered = second.sendToPrimary(StartRequest::toggle, 3000, token); });
        sender->start();
        QTRY_VERIFY(order.contains("request"));
        QVERIFY(sender->wait(5000));
        delete sender;
        QVERIFY(delivered);
        const QList<QByteArray> expected = heard.isEmpty() ? QList<QByteArray>{"request"} : QList<QByteArray>{heard, "request"};
        QCOMPARE(order, expected);
    }

    void otherRequestsAreIgnored_data()
    {
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("unknown word") << QByteArray("restart\n");
        QTest::newRow("option instead of word") << QByteArray("--quit\n");
        QTest::newRow("toggle with junk") << QByteArray("toggle now\n");
        QTest::newRow("endless line") << QByteArray(4096, 'x');
        QTest::newRow("word in an overlong line") << QByteArray("toggle" + QByteArray(400, ' ') + "\n");
        QTest::newRow("token with a space") << QByteArray("toggle token=a b\n");
        QTest::newRow("empty token") << QByteArray("toggle token=\n");
        QTest::newRow("token before the word") << QByteArray("token=abc toggle\n");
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
        // A fixed time on purpose: it checks that no request is made of it.
        QTest::qWait(100);
        QCOMPARE(requested.count(), 0);
    }

    // A later start that comes while the first is still starting (bound, not yet serving) is
    // held by the system, and what it asked for is taken before the event loop runs; one whose
    // line is not complete yet is served by the event loop once it is.
    void requestsSentDuringStartAreTakenAtOnce()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.becomePrimary());
        QVERIFY(first.bindSocket());
        QCOMPARE(QFileInfo(first.socketPath()).permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ReadOther | QFile::WriteOther),
                 QFile::Permissions());

        QVERIFY(!first.callerWaiting());

        SingleInstance second(dir.path());
        QVERIFY(!second.becomePrimary());
        QVERIFY(second.sendToPrimary(StartRequest::settings, 1000));
        QVERIFY(first.callerWaiting());
        QVERIFY(second.sendToPrimary(StartRequest::toggle, 1000));
        auto send = [&](const QByteArray &bytes) {
            auto *socket = new QLocalSocket(this);
            socket->connectToServer(first.socketPath());
            if (socket->waitForConnected(1000) && !bytes.isEmpty()) {
                socket->write(bytes);
                socket->waitForBytesWritten(1000);
            }
            return socket;
        };
        std::unique_ptr<QLocalSocket> unknown(send("restart\n"));
        std::unique_ptr<QLocalSocket> silent(send({}));
        std::unique_ptr<QLocalSocket> halfway(send("tog"));

        QVERIFY(first.listen());
        QSignalSpy requested(&first, &SingleInstance::requested);
        QCOMPARE(first.takeWaitingRequests(), (QList<StartRequest>{StartRequest::settings, StartRequest::toggle}));
        QCOMPARE(requested.count(), 0);
        QVERIFY(!first.callerWaiting());

        halfway->write("gle\n");
        QTRY_COMPARE(requested.count(), 1);
        QCOMPARE(requested.first().first().value<StartRequest>(), StartRequest::toggle);
        silent->write("quit\n");
        QTRY_COMPARE(requested.count(), 2);
        QCOMPARE(requested.last().first().value<StartRequest>(), StartRequest::quit);
        QCOMPARE(first.takeWaitingRequests(), QList<StartRequest>{});
    }

    // The socket of a program that ended without removing it is replaced; ours goes when we end.
    void leftoverSocketIsReplacedAndOursRemoved()
    {
        QTemporaryDir dir;
        {
            // Bound and closed without removing its name, as a killed program leaves it.
            SingleInstance probe(dir.path());
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            const QByteArray path = QFile::encodeName(probe.socketPath());
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            QCOMPARE(::bind(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)), 0);
            ::close(fd);
            QVERIFY(QFileInfo::exists(probe.socketPath()));
        }
        {
            SingleInstance first(dir.path());
            QVERIFY(first.becomePrimary());
            QVERIFY(first.listen());
            QLocalSocket socket;
            socket.connectToServer(first.socketPath());
            QVERIFY(socket.waitForConnected(1000));
        }
        SingleInstance probe(dir.path());
        QVERIFY(!QFileInfo::exists(probe.socketPath()));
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
        // The longer leftover is replaced by our process id alone.
        QVERIFY(lock.open(QIODevice::ReadOnly));
        QCOMPARE(lock.readAll(), QByteArray::number(qint64(::getpid())) + '\n');
    }

    // A program that is killed leaves nothing that keeps the next start from taking over, and
    // while it runs nobody else can.
    // Hundreds of callers that connect and never send a word, with the program short of
    // descriptors: a real start that comes after them is still heard, and the program does not
    // spin meanwhile.
    void floodOfSilentCallersDoesNotShutOutAStart()
    {
        QTemporaryDir dir;
        SingleInstance first(dir.path());
        QVERIFY(first.becomePrimary());
        QVERIFY(first.listen());
        QSignalSpy heard(&first, &SingleInstance::requested);
        const QByteArray path = QFile::encodeName(first.socketPath());
        const auto connectTo = [&path] {
            const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
            sockaddr_un address{};
            address.sun_family = AF_UNIX;
            std::memcpy(address.sun_path, path.constData(), size_t(path.size()));
            return ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof(address)) == 0 ? fd : -1;
        };
        // The flood: its own process, so its descriptors are not ours. It connects until the
        // queue is full and holds every connection until it is ended.
        const pid_t flood = ::fork();
        QVERIFY(flood >= 0);
        if (flood == 0) {
            for (int i = 0; i < 400; ++i) {
                if (connectTo() < 0)
                    break;
            }
            ::pause();
            ::_exit(0);
        }
        // The program may hold only a few dozen more descriptors than it has now.
        rlimit before{};
        QCOMPARE(::getrlimit(RLIMIT_NOFILE, &before), 0);
        int open = 0;
        for (int fd = 0; fd < int(before.rlim_cur); ++fd)
            open += ::fcntl(fd, F_GETFD) != -1;
        rlimit tight = before;
        tight.rlim_cur = rlim_t(open + 40);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &tight), 0);
        // Let the program take what it can of the flood: a fixed time, as the flood has no end
        // to wait on.
        QTest::qWait(500);
        timespec cpuBefore{}, cpuAfter{};
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuBefore);
        // The span the CPU time is measured over.
        QTest::qWait(1000);
        ::clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &cpuAfter);
        const double cpuShare = (cpuAfter.tv_sec - cpuBefore.tv_sec) + (cpuAfter.tv_nsec - cpuBefore.tv_nsec) / 1e9;
        qInfo("CPU while flooded: %.0f %%", cpuShare * 100);
        // A real start, queued behind the flood.
        const pid_t start = ::fork();
        QVERIFY(start >= 0);
        if (start == 0) {
            const int fd = connectTo();
            const bool sent = fd >= 0 && ::write(fd, "settings\n", 9) == 9;
            ::_exit(sent ? 0 : 1);
        }
        const bool served = QTest::qWaitFor([&] { return !heard.isEmpty(); }, 20000);
        ::kill(flood, SIGKILL);
        ::kill(start, SIGKILL);
        ::waitpid(flood, nullptr, 0);
        ::waitpid(start, nullptr, 0);
        QCOMPARE(::setrlimit(RLIMIT_NOFILE, &before), 0);
        QVERIFY(served);
        QCOMPARE(heard.first().first().value<StartRequest>(), StartRequest::settings);
        QVERIFY2(cpuShare < 0.5, qPrintable(QString::number(cpuShare)));
    }

    void killedProgramsLockIsFreeAtOnce()
    {
        QTemporaryDir dir;
        int ready[2];
        QVERIFY(::pipe(ready) == 0);
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            SingleInstance holder(dir.path());
            const char answer = holder.becomePrimary() ? 'y' : 'n';
            if (::write(ready[1], &answer, 1) != 1)
                ::_exit(1);
            ::pause();
            ::_exit(0);
        }
        ::close(ready[1]);
        char answer = 0;
        QCOMPARE(::read(ready[0], &answer, 1), ssize_t(1));
        ::close(ready[0]);
        QCOMPARE(answer, 'y');
        SingleInstance second(dir.path());
        QVERIFY(!second.becomePrimary());
        ::kill(child, SIGKILL);
        QCOMPARE(::waitpid(child, nullptr, 0), child);
        QVERIFY(second.becomePrimary());
    }

    // Programs started while the lock is held (what the launcher opens) do not hold it on.
    void startedProgramsDoNotKeepTheLock()
    {
        QTemporaryDir dir;
        QProcess started;
        {
            SingleInstance first(dir.path());
            QVERIFY(first.becomePrimary());
            started.start(QStringLiteral("sleep"), {QStringLiteral("30")});
            QVERIFY(started.waitForStarted());
        }
        SingleInstance next(dir.path());
        QVERIFY(next.becomePrimary());
        started.kill();
        started.waitForFinished();
    }
};

QTEST_GUILESS_MAIN(TestSingleInstance)
#include "tst_single_instance.moc"
