/*
 * Exercises BookmarkRecord on real files in a temporary folder: make() turns a path into bytes,
 * read() parses them, and resolve() leads back to a path with a stale flag. A record is lines of
 * text, a version header and a file URL, followed in the second version by identity fields. The
 * tests go from intact records to files changed behind their record, then to older and damaged
 * bytes. One folder serves the whole run, so files written by one test are still there for the
 * next.
 */
#include "platform/desktop/BookmarkRecord.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// Bookmark records: made for existing files with the file's identity, resolved while the file
// is there (stale once another file took its place), records of the first version still read,
// and foreign or malformed bytes never resolved. Finding moved files is tst_moved_file_search.
class TestBookmarkRecord : public QObject
{
    Q_OBJECT
    QTemporaryDir m_root;

    // Builds a path inside m_root, which is removed with its contents when the test object is
    // destroyed.
    QString path(const QString &relative) const { return m_root.filePath(relative); }

    // Creates missing parent folders first, because opening a file does not. Truncate rewrites an
    // existing file in place, which the "edited in place" case relies on. The file is closed on
    // return, so its content can be seen by the calls that follow.
    void write(const QString &relative, const QByteArray &text = {})
    {
        QDir().mkpath(QFileInfo(path(relative)).absolutePath());
        QFile f(path(relative));
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // A first version record is just the header and the encoded URL, with no identity lines and no
    // line break at the end.
    static QByteArray firstVersion(const QString &file)
    {
        return "WHBM1\n" + QUrl::fromLocalFile(file).toEncoded();
    }

private Q_SLOTS:
    // Qt Test runs this once before the first test, so the environment is set before a record is
    // resolved.
    void initTestCase()
    {
        QVERIFY(m_root.isValid());
        // Searches for gone files stay inside the fixture.
        qputenv("HOME", path(QStringLiteral("home")).toUtf8());
        qputenv("XDG_CONFIG_HOME", path(QStringLiteral("config")).toUtf8());
        qputenv("XDG_DATA_HOME", path(QStringLiteral("data")).toUtf8());
        QDir().mkpath(path(QStringLiteral("home")));
    }

    void roundTrip_data()
    {
        QTest::addColumn<QString>("file");
        QTest::newRow("plain file") << "notes.txt";
        QTest::newRow("spaces and accents") << "Mes documents/r\u00e9sum\u00e9 final.txt";
        QTest::newRow("percent and hash") << "100% #1?.txt";
        QTest::newRow("line break in the name") << "two\nlines.txt";
        QTest::newRow("folder") << "Folder/";
    }
    void roundTrip()
    {
        QFETCH(QString, file);
        // A trailing slash in the row marks a folder, which is created with mkpath() instead of
        // being written.
        const bool folder = file.endsWith(QLatin1Char('/'));
        if (folder)
            QVERIFY(QDir().mkpath(path(file)));
        else
            write(file, "some text");
        const QString full = QFileInfo(path(file)).absoluteFilePath();
        const auto record = BookmarkRecord::make(full);
        QVERIFY(record);
        QVERIFY(record->startsWith("WHBM2\nfile:///"));
        // Splitting on line breaks is sound because the URL is percent-encoded. The break in
        // "two\nlines.txt" must not show up as a further line, or the count below would be off by
        // one.
        const QList<QByteArray> lines = record->split('\n');
        // A birth time where the file system keeps one.
        const bool born = FileIdentity::of(full)->createdUsec >= 0;
        // A file has seven lines: header, URL, id, fs, type, size and time. A folder lacks the
        // last two, which leaves five. A birth time adds one, so a file with it has eight and a
        // folder six.
        QCOMPARE(lines.size(), (folder ? 5 : 7) + (born ? 1 : 0));
        // The birth time comes last when there is one. The record has no final line break,
        // otherwise the last element would be empty.
        QCOMPARE(lines.last().startsWith("btime="), born);
        QVERIFY(lines[2].startsWith("id=l"));
        QVERIFY(lines[3].startsWith("fs=l"));

        const auto contents = BookmarkRecord::read(*record);
        QVERIFY(contents && contents->identity);
        QCOMPARE(contents->path, full);
        QCOMPARE(*contents->identity, FileIdentity::of(full).value());
        // "some text" is 9 bytes long.
        if (!folder)
            QCOMPARE(contents->identity->size, 9);

        const auto resolved = BookmarkRecord::resolve(*record);
        QVERIFY(resolved);
        QCOMPARE(resolved->path, full);
        QVERIFY(!resolved->isStale);
    }

    void noBookmarkOfNothing()
    {
        // A missing file and a null path both give an empty result, not a record without identity.
        QVERIFY(!BookmarkRecord::make(path(QStringLiteral("gone.txt"))));
        QVERIFY(!BookmarkRecord::make(QString()));
    }

    // Another file at the recorded path (an editor that saves by replacing the file, or one
    // that was edited in place) is what the item names now; its record is made anew.
    void anotherFileAtThePathIsStale_data()
    {
        QTest::addColumn<bool>("replace");
        QTest::newRow("replaced by a new file") << true;
        QTest::newRow("edited in place") << false;
    }
    void anotherFileAtThePathIsStale()
    {
        QFETCH(bool, replace);
        const QString file = path(QStringLiteral("saved.txt"));
        write(QStringLiteral("saved.txt"), "first");
        const auto record = BookmarkRecord::make(file);
        QVERIFY(record);
        if (replace) {
            // The new file has the same text, so size and content cannot tell the two apart. It is
            // created while the old one still exists, so both have different inode numbers;
            // removing the old one first could let the number be reused.
            write(QStringLiteral("saved.txt.new"), "first");
            // QFile::rename() does not overwrite an existing file, so the old one has to go first.
            QVERIFY(QFile::remove(file));
            QVERIFY(QFile::rename(file + QStringLiteral(".new"), file));
        } else {
            // The same file is rewritten, and its size goes from 5 bytes to 14.
            write(QStringLiteral("saved.txt"), "second version");
        }
        const auto resolved = BookmarkRecord::resolve(*record);
        QVERIFY(resolved);
        QCOMPARE(resolved->path, file);
        QVERIFY(resolved->isStale);
    }

    // Records written before the identity was kept: they name their path while something is
    // there, and are stale so that the store writes them anew with the identity.
    void firstVersionRecordsStillResolve()
    {
        write(QStringLiteral("old.txt"));
        const auto resolved = BookmarkRecord::resolve(firstVersion(path(QStringLiteral("old.txt"))));
        QVERIFY(resolved);
        QCOMPARE(resolved->path, path(QStringLiteral("old.txt")));
        QVERIFY(resolved->isStale);

        // With neither a file at the path nor an identity to search by, the record resolves to
        // nothing.
        QVERIFY(!BookmarkRecord::resolve(firstVersion(path(QStringLiteral("never-there.txt")))));
    }

    void foreignBytesDoNotResolve_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        // The file really exists, so rows naming it are refused for their form and not because the
        // file is missing.
        write(QStringLiteral("there.txt"), "x");
        const QByteArray there = QUrl::fromLocalFile(path(QStringLiteral("there.txt"))).toEncoded();
        const QByteArray record = BookmarkRecord::make(path(QStringLiteral("there.txt"))).value();
        const QList<QByteArray> lines = record.split('\n');
        // Starts at the line break before "id=", so it can be appended directly to a URL to
        // complete a second version record.
        const QByteArray identity = record.mid(record.indexOf("\nid="));
        // The length is given because the data contains zero bytes; without it the array would end
        // after "book".
        QTest::newRow("macOS bookmark") << QByteArray("book\0\0\0\0mark\0\0\0\0", 16);
        QTest::newRow("empty") << QByteArray();
        QTest::newRow("header only") << QByteArray("WHBM1\n");
        QTest::newRow("other version") << "WHBM3\n" + there + identity;
        QTest::newRow("CR LF header") << "WHBM1\r\n" + there;
        QTest::newRow("no header") << there;
        QTest::newRow("trailing line") << "WHBM1\n" + there + "\n";
        QTest::newRow("web address") << QByteArray("WHBM1\nhttps://example.org/x");
        QTest::newRow("remote host") << QByteArray("WHBM1\nfile://example.org/etc/hostname");
        QTest::newRow("relative") << QByteArray("WHBM1\nthere.txt");
        QTest::newRow("query") << "WHBM1\n" + there + "?x=1";
        QTest::newRow("invalid encoding") << QByteArray("WHBM1\nfile:///tmp/%zz");
        // The same body is accepted under the WHBM1 header, but the second version requires its
        // identity lines.
        QTest::newRow("second version, no identity") << "WHBM2\n" + there;
        QTest::newRow("second version, remote host") << "WHBM2\nfile://example.org/etc/hostname" + identity;
        QTest::newRow("trailing line after the identity") << record + "\n";
        QTest::newRow("unknown field") << record + "\nowner=1000";
        QTest::newRow("field twice") << record + "\n" + lines[2];
        // replace() changes the array it is called on, so each of these rows works on its own copy
        // of the record.
        QTest::newRow("no id") << QByteArray(record).replace(lines[2] + "\n", "");
        QTest::newRow("empty id") << QByteArray(record).replace(lines[2], "id=");
        QTest::newRow("size not a number") << QByteArray(record).replace(lines[5], "size=12kB");
        QTest::newRow("negative size") << QByteArray(record).replace(lines[5], "size=-1");
        // Removes the preceding line break as well, so the row tests a missing field and not an
        // empty line.
        QTest::newRow("file without its time") << QByteArray(record).replace("\n" + lines[6], "");
        // Only the type changes. The size and time lines stay, and a folder must not have them.
        QTest::newRow("folder with a size") << QByteArray(record).replace(lines[4], "type=2");
    }
    void foreignBytesDoNotResolve()
    {
        QFETCH(QByteArray, bytes);
        // Both are checked, so that resolve() cannot fall back on the path in bytes that read()
        // refuses.
        QVERIFY(!BookmarkRecord::read(bytes));
        QVERIFY(!BookmarkRecord::resolve(bytes));
    }
};

QTEST_GUILESS_MAIN(TestBookmarkRecord)
#include "tst_bookmark_record.moc"
