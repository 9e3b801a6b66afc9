/*
 * Exercises ListsTransfer and BackupFile on lists built in memory and on files made in a temporary
 * folder. Slots ending in _data fill a table, and Qt Test runs the slot of the same name once per
 * row, so the column names and types must match the QFETCH calls. The tests of whole lists hand
 * fixture lists to a transfer function and inspect what comes back, two of them through the visit
 * helpers, which also reach group members and saved copies. The slots share no state, so each can
 * run alone.
 */
#include "common/ListFixtures.h"
#include "model/listsfile/BackupFile.h"
#include "model/listsfile/ListsTransfer.h"

#include <QtTest>
#include <QTemporaryDir>

#include <sys/stat.h>

// The portable form of the lists, taking them back in, and reading a chosen backup file.
class TestListsTransfer : public QObject
{
    Q_OBJECT

    static void visit(const QList<AppItem> &items, const std::function<void(const AppItem &)> &f)
    {
        // Calls f on a group before its members, then descends to whatever depth the groups have.
        // An absent subItems ends the descent, and an empty one adds no calls.
        for (const AppItem &item : items) {
            f(item);
            if (item.subItems)
                visit(*item.subItems, f);
        }
    }

    static void visit(const QList<AppList> &lists, const std::function<void(const AppItem &)> &f)
    {
        // Covers the snapshot as well as the items, so an item present in both is passed to f
        // twice.
        for (const AppList &list : lists) {
            visit(list.items, f);
            visit(list.snapshot, f);
        }
    }

private Q_SLOTS:
    void abbreviation_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("exported");

        QTest::newRow("file in home") << "/home/ann" << "/home/ann/Documents/a.txt" << "~/Documents/a.txt";
        QTest::newRow("home itself") << "/home/ann" << "/home/ann" << "~";
        QTest::newRow("home with a slash") << "/home/ann/" << "/home/ann/x" << "~/x";
        QTest::newRow("outside home") << "/home/ann" << "/usr/share/applications/a.desktop"
                                       << "/usr/share/applications/a.desktop";
        // A bare prefix test would turn this into "~a/x"; the match has to end at a path separator
        // or at the end of the path.
        QTest::newRow("a longer name beside home") << "/home/ann" << "/home/anna/x" << "/home/anna/x";
        // With "/" as home every absolute path would count as inside it, so the path is expected
        // back unabbreviated.
        QTest::newRow("root as home") << "/" << "/etc/x" << "/etc/x";
    }

    void abbreviation()
    {
        QFETCH(QString, home);
        QFETCH(QString, path);
        QFETCH(QString, exported);
        QCOMPARE(ListsTransfer::abbreviatedWithTilde(path, home), exported);
    }

    void expansion_data()
    {
        QTest::addColumn<QString>("home");
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("imported");

        QTest::newRow("in home") << "/home/bob" << "~/Documents/a.txt" << "/home/bob/Documents/a.txt";
        QTest::newRow("home itself") << "/home/bob" << "~" << "/home/bob";
        QTest::newRow("absolute") << "/home/bob" << "/home/ann/a.txt" << "/home/ann/a.txt";
        // Only a "~" that stands alone or is followed by "/" means the home folder here; "~ann" is
        // kept as text.
        QTest::newRow("another user's tilde stays") << "/home/bob" << "~ann/a" << "~ann/a";
        QTest::newRow("tilde inside") << "/home/bob" << "/srv/~/a" << "/srv/~/a";
        // Joining "/" and "/x" plainly would give "//x"; the expected result has a single slash.
        QTest::newRow("root as home") << "/" << "~/x" << "/x";
    }

    void expansion()
    {
        QFETCH(QString, home);
        QFETCH(QString, path);
        QFETCH(QString, imported);
        QCOMPARE(ListsTransfer::expandedTilde(path, home), imported);
    }

    void exportReachesEveryItem()
    {
        AppItem file = fixtureItem("F", "/home/ann/f.txt");
        file.bookmarkData = QByteArray("bm");
        AppItem member = fixtureItem("M", "/home/ann/m");
        member.bookmarkData = QByteArray("bm");
        AppItem group = fixtureGroup("G", {member});
        AppItem link = fixtureLink("L", "https://example.org/home/ann");
        AppItem outside = fixtureItem("O", "/opt/o");
        outside.bookmarkData = QByteArray("bm");
        AppList list = fixtureList("one", {file, group, link, outside});
        list.snapshot = list.items;

        const QList<AppList> exported = ListsTransfer::forExport({list}, "/home/ann");
        int seen = 0;
        // The count goes up before the check, and a failed QVERIFY returns from the lambda only,
        // so the walk still reaches the remaining items.
        visit(exported, [&](const AppItem &item) {
            ++seen;
            QVERIFY(!item.bookmarkData);
        });
        // Five items, namely F, G, its member M, L and O, seen once in the items and once in the
        // snapshot, make 10. A smaller number would mean the export lost some of them.
        QCOMPARE(seen, 10);
        for (const QList<AppItem> &items : {exported[0].items, exported[0].snapshot}) {
            QCOMPARE(items[0].appPath, QStringLiteral("~/f.txt"));
            QCOMPARE((*items[1].subItems)[0].appPath, QStringLiteral("~/m"));
            QCOMPARE(items[1].appPath, QString());
            // The address contains "/home/ann" but belongs to a link, so it must come through
            // unchanged.
            QCOMPARE(items[2].appPath, QStringLiteral("https://example.org/home/ann"));
            QCOMPARE(items[3].appPath, QStringLiteral("/opt/o"));
        }

        // Expanding with a different home shows that the exported form carries no trace of the
        // first one: "/home/ann/f.txt" becomes "~/f.txt" and then "/home/bob/f.txt".
        const QList<AppList> back = ListsTransfer::withHomeExpanded(exported, "/home/bob");
        QCOMPARE(back[0].items[0].appPath, QStringLiteral("/home/bob/f.txt"));
        QCOMPARE((*back[0].snapshot[1].subItems)[0].appPath, QStringLiteral("/home/bob/m"));
        QCOMPARE(back[0].items[2].appPath, QStringLiteral("https://example.org/home/ann"));
    }

    void linkStartingWithTildeIsNotExpanded()
    {
        // The text looks like a path in the home folder, so the result depends on the item being a
        // link and not on how its appPath begins.
        AppList list = fixtureList("one", {fixtureLink("L", "~/not-a-path")});
        QCOMPARE(ListsTransfer::withHomeExpanded({list}, "/home/bob")[0].items[0].appPath,
                 QStringLiteral("~/not-a-path"));
    }

    void addingTakesTheRoomLeft_data()
    {
        QTest::addColumn<int>("present");
        QTest::addColumn<int>("inFile");
        QTest::addColumn<int>("taken");
        // Eight lists are the most there can be: with 6 present there is room for 2, so 2 of the 5
        // are taken.
        QTest::newRow("6 present, 5 in the file") << 6 << 5 << 2;
        QTest::newRow("7 present") << 7 << 3 << 1;
        QTest::newRow("8 present") << 8 << 1 << 0;
        QTest::newRow("1 present, 3 in the file") << 1 << 3 << 3;
    }

    void addingTakesTheRoomLeft()
    {
        QFETCH(int, present);
        QFETCH(int, inFile);
        QFETCH(int, taken);
        QList<AppList> file;
        for (int i = 0; i < inFile; ++i)
            file.append(fixtureList(QString::number(i)));
        const QList<AppList> result = ListsTransfer::takenForAdding(file, present);
        QCOMPARE(result.size(), taken);
        // The names are the positions in the file, so this also proves that the first lists are
        // taken, in their order.
        for (int i = 0; i < taken; ++i)
            QCOMPARE(result[i].name, QString::number(i));
    }

    void replacingKeepsTheFirstEight()
    {
        QList<AppList> file;
        for (int i = 0; i < 10; ++i)
            file.append(fixtureList(QString::number(i)));
        const QList<AppList> result = ListsTransfer::takenForReplacing(file);
        QCOMPARE(result, file.mid(0, 8));
    }

    void addingRenewsIdsConsistently()
    {
        AppItem a = fixtureItem("A");
        AppItem twin = fixtureItem("A twin");
        // Two items of one list share an id, which has to become one new id for both, not two.
        twin.id = a.id;
        AppItem group = fixtureGroup("G", {fixtureItem("X")});
        AppItem emptyGroup = fixtureGroup("E", {});
        AppItem bareGroup = fixtureGroup("N", {});
        // A group with no subItems at all differs from one with an empty list; both forms must
        // survive the copying.
        bareGroup.subItems.reset();
        AppList list = fixtureList("one", {a, group, twin, emptyGroup, bareGroup});
        // The snapshot holds the same ids in another order, so snapshot[0] pairs with items[1] and
        // snapshot[1] with items[0] in the checks below.
        list.snapshot = {group, a};

        const QList<AppList> first = ListsTransfer::takenForAdding({list}, 1);
        const QList<AppList> second = ListsTransfer::takenForAdding({list}, 2);
        QSet<QUuid> oldIDs{list.id, a.id, group.id, (*group.subItems)[0].id, emptyGroup.id,
                           bareGroup.id};
        for (const QList<AppList> &taken : {first, second}) {
            const AppList &l = taken[0];
            QVERIFY(!oldIDs.contains(l.id));
            visit(taken, [&](const AppItem &item) { QVERIFY(!oldIDs.contains(item.id)); });
            QCOMPARE(l.items[0].id, l.items[2].id);                 // shared before, shared now
            QCOMPARE(l.snapshot[0].id, l.items[1].id);              // saved copy of G
            QCOMPARE((*l.snapshot[0].subItems)[0].id, (*l.items[1].subItems)[0].id);
            QCOMPARE(l.snapshot[1].id, l.items[0].id);
            QVERIFY(l.items[3].subItems && l.items[3].subItems->isEmpty());
            QVERIFY(!l.items[4].subItems);
            QCOMPARE(shapeOf(l.items), shapeOf(list.items));
        }
        // Taking the same list twice must give separate ids, otherwise adding one file two times
        // would leave two lists with equal ids.
        QVERIFY(first[0].id != second[0].id);
        QVERIFY(first[0].items[0].id != second[0].items[0].id);
    }

    void backupFileRead_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("readable");
        QTest::newRow("small file") << "small" << true;
        QTest::newRow("empty file") << "empty" << true;
        QTest::newRow("exactly the limit") << "limit" << true;
        QTest::newRow("one byte over the limit") << "over" << false;
        QTest::newRow("link to a file") << "link" << true;
        QTest::newRow("directory") << "dir" << false;
        QTest::newRow("named pipe") << "fifo" << false;
        QTest::newRow("missing") << "missing" << false;
        QTest::newRow("device") << "device" << false;
    }

    void backupFileRead()
    {
        QFETCH(QString, kind);
        QFETCH(bool, readable);
        QTemporaryDir dir;
        QString path = dir.filePath("backup.json");
        QByteArray content;
        // Captures path by reference, so it writes to the value path has at the time of the call,
        // and it keeps the bytes for the comparison at the end.
        auto write = [&](const QByteArray &bytes) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(bytes);
            content = bytes;
        };
        if (kind == "small") {
            write("[]");
        } else if (kind == "empty") {
            write({});
        } else if (kind == "limit") {
            write(QByteArray(BackupFile::maxSize, ' '));
        } else if (kind == "over") {
            write(QByteArray(BackupFile::maxSize + 1, ' '));
        } else if (kind == "link") {
            write("[1]");
            const QString link = dir.filePath("link.json");
            QVERIFY(QFile::link(path, link));
            // Reassigned only after the write, so the content sits in the target and the read has
            // to go through the link.
            path = link;
        } else if (kind == "dir") {
            QVERIFY(QDir(dir.path()).mkdir("backup.json"));
        } else if (kind == "fifo") {
            // Nobody opens the pipe for writing, so a plain blocking open for reading would wait
            // forever instead of failing.
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        } else if (kind == "device") {
            // This device never reaches an end of file, so reading until the end would not finish.
            path = "/dev/zero";
        }
        const auto data = BackupFile::read(path);
        QCOMPARE(bool(data), readable);
        // An empty file still yields a value, with no bytes in it, which keeps it apart from a
        // refused read; data is dereferenced only when a value is expected.
        if (readable)
            QCOMPARE(*data, content);
    }
};

// Starts a QCoreApplication, so the tests need no display. The moc include after it is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestListsTransfer)
#include "tst_lists_transfer.moc"
