/*
 * Checks that a bounded read returns at most one byte more than its limit, which lets a caller
 * tell from the size alone whether the input fitted. A table of sizes and limits is run against a
 * temporary file; a second test reads a buffer from its middle and the output of a finished
 * process.
 */
#include "model/listsfile/BoundedRead.h"

#include <QTemporaryFile>
#include <QtTest>

// Reading up to a limit: the whole of what fits, one byte past the limit of what does not.
class TestBoundedRead : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void readsUpToOneBytePastTheLimit_data()
    {
        QTest::addColumn<qint64>("fileSize");
        QTest::addColumn<qint64>("limit");
        QTest::addColumn<qint64>("expected");
        // That is 196 613 bytes. In the last row to use it the limit is 196 612, so the one byte
        // past the limit is also the file's last.
        const qint64 chunks = 3 * 64 * 1024 + 5; // more than one read's worth
        QTest::newRow("empty") << qint64(0) << qint64(10) << qint64(0);
        QTest::newRow("small") << qint64(7) << qint64(10) << qint64(7);
        QTest::newRow("exactly the limit") << qint64(10) << qint64(10) << qint64(10);
        QTest::newRow("one byte over") << qint64(11) << qint64(10) << qint64(11);
        QTest::newRow("far over") << qint64(5000) << qint64(10) << qint64(11);
        QTest::newRow("several reads, fits") << chunks << chunks << chunks;
        QTest::newRow("several reads, over") << chunks << chunks - 1 << chunks;
        QTest::newRow("limit zero") << qint64(3) << qint64(0) << qint64(1);
    }

    void readsUpToOneBytePastTheLimit()
    {
        QFETCH(qint64, fileSize);
        QFETCH(qint64, limit);
        QFETCH(qint64, expected);
        QByteArray contents(fileSize, Qt::Uninitialized);
        // Letters repeat every 26 bytes and 64 KiB is no multiple of 26, so a block read twice or
        // skipped shows in the comparison.
        for (qint64 i = 0; i < fileSize; ++i)
            contents[i] = char('a' + i % 26);
        QTemporaryFile file;
        QVERIFY(file.open());
        QCOMPARE(file.write(contents), fileSize);
        // Writing leaves the position at the end, and the read starts where the device stands.
        QVERIFY(file.seek(0));

        const QByteArray bytes = BoundedRead::upTo(file, limit);
        QCOMPARE(bytes.size(), expected);
        QCOMPARE(bytes, contents.left(expected));
        QCOMPARE(file.error(), QFileDevice::NoError);
    }

    // A device read part-way gives what is left, and a sequential one with no known size reads
    // the same way.
    void startsWhereTheDeviceStands()
    {
        QBuffer buffer;
        buffer.setData("headerbody");
        QVERIFY(buffer.open(QIODevice::ReadOnly));
        QVERIFY(buffer.seek(6));
        QCOMPARE(BoundedRead::upTo(buffer, 100), QByteArray("body"));

        QProcess cat;
        cat.start(QStringLiteral("cat"));
        QVERIFY(cat.waitForStarted());
        cat.write(QByteArray(300, 'x'));
        // cat ends only when its input is closed; without this the wait below would time out.
        cat.closeWriteChannel();
        QVERIFY(cat.waitForFinished());
        QVERIFY(cat.isSequential());
        QCOMPARE(BoundedRead::upTo(cat, 100), QByteArray(101, 'x'));
    }
};

QTEST_GUILESS_MAIN(TestBoundedRead)
#include "tst_bounded_read.moc"
