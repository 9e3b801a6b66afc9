/*
 * Makes a bookmark record of a file or folder, takes the item away from its recorded path in some
 * way, and checks whether resolving the record finds it again. The order matters: the record must
 * be made while the item still exists, because it captures the item's identity and not just its
 * path. Each test row starts in a new home folder set up by init. The negative cases keep a
 * tempting candidate within reach, so that "not found" shows a deliberate refusal. The last test
 * drives MovedFileSearch directly to count the entries it looks at.
 */
#include "platform/desktop/BookmarkRecord.h"
#include "platform/desktop/MovedFileSearch.h"

#include <QDir>
#include <QFile>
#include <QStorageInfo>
#include <QTemporaryDir>
#include <QTest>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

// Finding a file or folder again after its recorded path is gone, in a fixture home whose
// Documents folder is set through user-dirs.dirs: where the search looks, and where it must
// not (deeper folders, hidden folders, symbolic links, the trash, other file systems).
class TestMovedFileSearch : public QObject
{
    Q_OBJECT
    std::unique_ptr<QTemporaryDir> m_root;

    QString path(const QString &relative) const { return m_root->filePath(relative); }
    QString home(const QString &relative) const { return path(QStringLiteral("home/") + relative); }

    // Creates missing parent folders and replaces an existing file in place, which keeps its
    // inode. It must return void because QVERIFY leaves with a bare return; on failure the test is
    // marked failed, but the caller carries on.
    void write(const QString &file, const QByteArray &text = "contents")
    {
        QDir().mkpath(QFileInfo(file).absolutePath());
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(text);
    }

    // Gives the number of the file system a file lies on, or 0 when it cannot be examined. Two
    // paths with equal numbers are on the same file system.
    static dev_t device(const QString &file)
    {
        struct stat st = {};
        return ::stat(QFile::encodeName(file).constData(), &st) == 0 ? st.st_dev : 0;
    }

    // Moves within one file system by renaming; across file systems QFile copies and deletes,
    // as a file manager does.
    static bool move(const QString &from, const QString &to)
    {
        // The target's folder may not exist yet, as with Papers/Taxes. The rename itself never
        // overwrites: it returns false if the target is already there.
        QDir().mkpath(QFileInfo(to).absolutePath());
        return QFile::rename(from, to);
    }

private Q_SLOTS:
    void init()
    {
        // Replacing the pointer deletes the previous row's folder with all its contents. HOME
        // therefore changes with each row, and the searching code has to read the settings anew
        // instead of keeping the first ones.
        m_root = std::make_unique<QTemporaryDir>();
        QVERIFY(m_root->isValid());
        qputenv("HOME", path(QStringLiteral("home")).toUtf8());
        qputenv("XDG_CONFIG_HOME", home(QStringLiteral(".config")).toUtf8());
        qputenv("XDG_DATA_HOME", home(QStringLiteral(".local/share")).toUtf8());
        write(home(QStringLiteral(".config/user-dirs.dirs")), "XDG_DOCUMENTS_DIR=\"$HOME/Papers\"\n");
        for (const char *folder : {"Papers", "Desktop", "Downloads", "Projects", ".local/share"})
            QVERIFY(QDir().mkpath(home(QString::fromLatin1(folder))));
    }

    void userFoldersFollowTheSettings()
    {
        // Home itself comes first. Desktop is expected although user-dirs.dirs does not name it,
        // while Papers takes the place of the default Documents.
        const QStringList folders = MovedFileSearch::userFolders();
        QCOMPARE(folders.first(), path(QStringLiteral("home")));
        QVERIFY(folders.contains(home(QStringLiteral("Papers"))));
        QVERIFY(!folders.contains(home(QStringLiteral("Documents"))));
        QVERIFY(folders.contains(home(QStringLiteral("Desktop"))));
    }

    void findsMovedItems_data()
    {
        QTest::addColumn<QString>("item");     // the item's recorded path, made first
        QTest::addColumn<QString>("moveFrom"); // what is then moved (the item or a folder of it)
        QTest::addColumn<QString>("moveTo");
        QTest::addColumn<QString>("expected"); // where it is found; empty: not found
        QTest::newRow("renamed file") << "Projects/a.txt" << "Projects/a.txt" << "Projects/b.txt" << "Projects/b.txt";
        // The trailing slash on the item tells the test to create a folder instead of a file.
        QTest::newRow("renamed folder") << "Projects/Alpha/" << "Projects/Alpha" << "Projects/Beta" << "Projects/Beta";
        QTest::newRow("renamed hidden") << "Projects/c.txt" << "Projects/c.txt" << "Projects/.c.txt" << "Projects/.c.txt";
        // The recorded parent folder is gone too, so looking beside the old path is not enough:
        // the file turns up in a sibling of that folder.
        QTest::newRow("file in a renamed folder") << "Projects/Gamma/d.txt" << "Projects/Gamma" << "Projects/Delta"
                                                  << "Projects/Delta/d.txt";
        QTest::newRow("moved into Documents") << "Downloads/e.pdf" << "Downloads/e.pdf" << "Papers/e.pdf" << "Papers/e.pdf";
        QTest::newRow("moved into a folder in Documents")
            << "Downloads/f.pdf" << "Downloads/f.pdf" << "Papers/Taxes/f.pdf" << "Papers/Taxes/f.pdf";
        QTest::newRow("from deep down to the Desktop")
            << "Projects/x/y/z/g.txt" << "Projects/x/y/z/g.txt" << "Desktop/g.txt" << "Desktop/g.txt";
        QTest::newRow("into a folder of the home") << "Downloads/h.pdf" << "Downloads/h.pdf" << "Projects/h.pdf"
                                                   << "Projects/h.pdf";
        // One level below a user folder is the limit: Papers/Taxes/f.pdf above is found,
        // Papers/A/B/i.pdf is not.
        QTest::newRow("two levels into Documents") << "Downloads/i.pdf" << "Downloads/i.pdf" << "Papers/A/B/i.pdf" << "";
        // Hidden folders are not entered, although a file that is itself hidden, such as
        // Projects/.c.txt above, is found.
        QTest::newRow("into a hidden folder") << "Downloads/j.pdf" << "Downloads/j.pdf" << ".hideout/j.pdf" << "";
    }
    void findsMovedItems()
    {
        QFETCH(QString, item);
        QFETCH(QString, moveFrom);
        QFETCH(QString, moveTo);
        QFETCH(QString, expected);
        if (item.endsWith(QLatin1Char('/'))) {
            item.chop(1);
            QVERIFY(QDir().mkpath(home(item)));
        } else {
            write(home(item));
        }
        const QByteArray record = BookmarkRecord::make(home(item)).value();
        QVERIFY(move(home(moveFrom), home(moveTo)));

        const auto resolved = BookmarkRecord::resolve(record);
        if (expected.isEmpty()) {
            QVERIFY2(!resolved, qPrintable(resolved ? resolved->path : QString()));
            return;
        }
        QVERIFY(resolved);
        QCOMPARE(resolved->path, home(expected));
        // A path found by searching differs from the recorded one, and the result has to say so.
        QVERIFY(resolved->isStale);
    }

    void doesNotFind_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("moved to the trash") << "trash";
        QTest::newRow("moved to another file system") << "other file system";
        QTest::newRow("reached only through a symbolic link") << "symbolic link";
        QTest::newRow("copied, then the original deleted") << "copy";
        QTest::newRow("edited after the rename") << "edit";
    }
    void doesNotFind()
    {
        // Each branch removes the file from its recorded path in a different way; the check after
        // the branches is shared, except for the other file system.
        QFETCH(QString, how);
        const QString file = home(QStringLiteral("Downloads/report.pdf"));
        write(file);
        const QByteArray record = BookmarkRecord::make(file).value();
        if (how == QLatin1String("trash")) {
            QVERIFY(QFile::moveToTrash(file));
            // Shows that the trash lies inside the fixture home, so the file still exists there
            // and is passed over on purpose.
            QVERIFY(QFile::exists(home(QStringLiteral(".local/share/Trash/files/report.pdf"))));
        } else if (how == QLatin1String("other file system")) {
            QTemporaryDir elsewhere(QStringLiteral("/dev/shm/wh-moved-XXXXXX"));
            // Without a second file system the move would be a plain rename, and the case would
            // test nothing.
            if (!elsewhere.isValid() || device(elsewhere.path()) == device(file))
                QSKIP("needs /dev/shm on another file system than the temporary folder");
            QVERIFY(move(file, elsewhere.filePath(QStringLiteral("report.pdf"))));
            // The user's Pictures folder lives there too: it is not searched.
            write(home(QStringLiteral(".config/user-dirs.dirs")),
                  "XDG_PICTURES_DIR=\"" + elsewhere.path().toUtf8() + "\"\n");
            // Checked inside the branch because elsewhere is deleted when the branch ends.
            // Afterwards the moved file would be gone, and a failed search would prove nothing.
            QVERIFY(!BookmarkRecord::resolve(record));
            return;
        } else if (how == QLatin1String("symbolic link")) {
            // outside lies next to the home folder and not in it, so the link made below is the
            // only way in from there.
            QVERIFY(move(file, path(QStringLiteral("outside/report.pdf"))));
            QVERIFY(QFile::link(path(QStringLiteral("outside")), home(QStringLiteral("Linked"))));
            QVERIFY(QFile::exists(home(QStringLiteral("Linked/report.pdf"))));
        } else if (how == QLatin1String("copy")) {
            // Both files exist at once, so the copy must have an inode of its own. Equal name and
            // contents are not enough to be taken for the original.
            QVERIFY(QFile::copy(file, home(QStringLiteral("Papers/report.pdf"))));
            QVERIFY(QFile::remove(file));
        } else if (how == QLatin1String("edit")) {
            // The rename and the rewrite both keep the inode, but the contents grow from 8 to 14
            // bytes, so a matching inode alone must not count.
            QVERIFY(move(file, home(QStringLiteral("Downloads/final.pdf"))));
            write(home(QStringLiteral("Downloads/final.pdf")), "other contents");
        }
        QVERIFY(!BookmarkRecord::resolve(record));
    }

    // A deleted folder's inode number taken by an unrelated folder: the record must not follow
    // it. "reused" makes folders until the file system hands the number out again (ext4 does
    // within a few hundred); "same number, other birth" writes the record such a reuse leaves.
    void folderDoesNotFollowAReusedInode_data()
    {
        QTest::addColumn<bool>("forceReuse");
        QTest::newRow("reused by the file system") << true;
        QTest::newRow("same number, other birth") << false;
    }
    void folderDoesNotFollowAReusedInode()
    {
        QFETCH(bool, forceReuse);
        const QString lost = home(QStringLiteral("Projects/Alpha"));
        QVERIFY(QDir().mkpath(lost));
        if (FileIdentity::of(lost)->createdUsec < 0)
            QSKIP("this file system keeps no birth times, the one guard against a reused inode");
        QByteArray record;
        QString taker;
        if (forceReuse) {
            record = BookmarkRecord::make(lost).value();
            // Read before the folder is removed, since afterwards there is nothing left to ask.
            const QByteArray inode = FileIdentity::of(lost)->file;
            QVERIFY(QDir().rmdir(lost));
            ::sync(); // ext4 hands a freed inode out again once the deletion is committed
            // The folders are left in place, so each round uses up another inode number. They lie
            // directly in Papers, where the search does look, so the taker is a real candidate.
            for (int i = 0; i < 2000 && taker.isEmpty(); ++i) {
                const QString folder = home(QStringLiteral("Papers/other%1").arg(i));
                QVERIFY(QDir().mkpath(folder));
                if (FileIdentity::of(folder)->file == inode)
                    taker = folder;
            }
            if (taker.isEmpty())
                QSKIP("this file system handed out no freed inode number again");
        } else {
            taker = home(QStringLiteral("Papers/Unrelated"));
            QVERIFY(QDir().mkpath(taker));
            const FileIdentity identity = FileIdentity::of(taker).value();
            // The record of a folder that had the same number but was born a second earlier.
            record = BookmarkRecord::make(taker).value();
            // The record was made for the taker; exchanging the URL makes it name the lost folder
            // while keeping the taker's inode.
            record.replace(QUrl::fromLocalFile(taker).toEncoded(), QUrl::fromLocalFile(lost).toEncoded());
            const QByteArray born = "btime=" + QByteArray::number(identity.createdUsec);
            // replace does nothing when the text is absent. Without this check an unchanged birth
            // time would go unnoticed.
            QVERIFY(record.contains(born));
            // Birth times are in microseconds, so 1000000 is one second: btime=5000000 would
            // become btime=4000000.
            record.replace(born, "btime=" + QByteArray::number(identity.createdUsec - 1000000));
            QVERIFY(QDir().rmdir(lost));
        }
        // The record still reads as valid, so the refusal on the next line is not just a parsing
        // failure.
        QVERIFY(BookmarkRecord::read(record));
        QVERIFY(!BookmarkRecord::resolve(record));
        // A folder moved for real is still found.
        const QString moved = home(QStringLiteral("Projects/Beta"));
        QVERIFY(QDir().mkpath(moved));
        const QByteArray movedRecord = BookmarkRecord::make(moved).value();
        QVERIFY(move(moved, home(QStringLiteral("Desktop/Beta"))));
        QCOMPARE(BookmarkRecord::resolve(movedRecord).value().path, home(QStringLiteral("Desktop/Beta")));
    }

    // However many entries there are, one search looks at no more than its budget.
    void searchStopsAtItsBudget()
    {
        for (int i = 0; i < 40; ++i)
            write(home(QStringLiteral("Projects/file%1.txt").arg(i)));
        const QString lost = home(QStringLiteral("Projects/lost.txt"));
        write(lost);
        const FileIdentity identity = FileIdentity::of(lost).value();
        // With the file gone no entry can match, so the search cannot end early and has to run
        // until its budget or the entries are used up.
        QVERIFY(QFile::remove(lost));

        MovedFileSearch limited(identity, 25);
        QVERIFY(!limited.find(lost));
        // Projects alone holds 40 files, more than the budget of 25, so the count must stop at
        // exactly 25.
        QCOMPARE(limited.entriesSeen(), 25);
        QVERIFY(limited.budgetSpent());

        MovedFileSearch whole(identity);
        QVERIFY(!whole.find(lost));
        QVERIFY(!whole.budgetSpent());
        // With the default budget all 40 files are looked at and the search ends by itself.
        QVERIFY(whole.entriesSeen() >= 40);
    }
};

QTEST_GUILESS_MAIN(TestMovedFileSearch)
#include "tst_moved_file_search.moc"
