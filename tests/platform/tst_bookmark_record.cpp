/*
 * Takes paths through BookmarkRecord::make() and back through resolve(), expecting the same
 * absolute path, or nothing for a missing file or malformed bytes. A good record is the line WHBM1
 * followed by the file's encoded URL, with no newline at the end. The files live in one temporary
 * folder that all the tests share.
 */
#include "platform/BookmarkRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Bookmark records: made for existing files, resolved while the file is there, and foreign
// or malformed bytes never resolved.
class TestBookmarkRecord : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;

    QString path(const QString &relative) const { return m_root.filePath(relative); }

    // A failing QVERIFY returns only from this helper: the test is marked failed, but the caller
    // runs on.
    void touch(const QString &relative)
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly));
    }

private Q_SLOTS:
    void roundTrip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("plain file") << "notes.txt";
        QTest::newRow("spaces and accents") << "Mes documents/r\u00e9sum\u00e9 final.txt";
        // Left unencoded in a URL, these characters would start an escape, a fragment and a query.
        QTest::newRow("percent and hash") << "100% #1?.txt";
        QTest::newRow("line break in the name") << "two\nlines.txt";
        // The slash at the end tells roundTrip() to make a folder instead of a file.
        QTest::newRow("folder") << "Folder/";
    }
    void roundTrip()
    {
        QFETCH(QString, file);
        if (file.endsWith(QLatin1Char('/')))
            QVERIFY(QDir().mkpath(path(file)));
        else
            touch(file);
        const QString full = QFileInfo(path(file)).absoluteFilePath();
        const auto record = BookmarkRecord::make(full);
        QVERIFY(record);
        QVERIFY(record->startsWith("WHBM1\nfile:///"));
        // The one newline ends the header, so the line break in "two\nlines.txt" has to be
        // encoded.
        QCOMPARE(record->count('\n'), 1);
        QCOMPARE(BookmarkRecord::resolve(*record), full);
    }

    void noBookmarkOfNothing()
    {
        QVERIFY(!BookmarkRecord::make(path(QStringLiteral("gone.txt"))));
        QVERIFY(!BookmarkRecord::make(QString()));
    }

    void stopsResolvingWhenTheFileIsGone()
    {
        touch(QStringLiteral("moving.txt"));
        const auto record = BookmarkRecord::make(path(QStringLiteral("moving.txt")));
        QVERIFY(record);
        // The file still exists under its new name, yet the record must not follow it there.
        QVERIFY(QFile::rename(path(QStringLiteral("moving.txt")), path(QStringLiteral("moved.txt"))));
        QVERIFY(!BookmarkRecord::resolve(*record));
    }

    void foreignBytesDoNotResolve_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The file has to exist, so that the rows built on its URL are refused for their form and
        // not for a missing file.
        touch(QStringLiteral("there.txt"));
        const QByteArray there = QUrl::fromLocalFile(path(QStringLiteral("there.txt"))).toEncoded();
        // The length is given because the literal contains zero bytes, at which a plain conversion
        // would stop: four groups of four make 16.
        QTest::newRow("macOS bookmark") << QByteArray("book\0\0\0\0mark\0\0\0\0", 16);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << QByteArray("WHBM1\n");
        QTest::newRow("other version") << "WHBM2\n" + there;
        QTest::newRow("CR LF header") << "WHBM1\r\n" + there;
        QTest::newRow("no header") << there;
        QTest::newRow("trailing line") << "WHBM1\n" + there + "\n";
        QTest::newRow("web address") << QByteArray("WHBM1\nhttps://example.org/x");
        QTest::newRow("remote host") << QByteArray("WHBM1\nfile://example.org/etc/hostname");
        QTest::newRow("relative") << QByteArray("WHBM1\nthere.txt");
        QTest::newRow("query") << "WHBM1\n" + there + "?x=1";
        QTest::newRow("invalid encoding") << QByteArray("WHBM1\nfile:///tmp/%zz");
    }
    void foreignBytesDoNotResolve()
    {
        QFETCH(QByteArray, bytes);
        QVERIFY(!BookmarkRecord::resolve(bytes));
    }
};

QTEST_GUILESS_MAIN(TestBookmarkRecord)
#include "tst_bookmark_record.moc"
